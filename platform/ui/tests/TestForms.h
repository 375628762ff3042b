/*
 * Lets a test shape a form through optional function members instead of writing a subclass. The
 * form's life-cycle overrides record an event, where they record one, before calling the test's
 * function, so the order is kept even when that function throws.
 */
#pragma once

#include "platform/ui/Form.h"

#include <functional>
#include <vector>

// A form whose design and handlers each test supplies, recording the life-cycle events it sees.
class TestForm : public ui::Form {
public:
    explicit TestForm(QString name = QStringLiteral("frmTest")) : Form(std::move(name)) {}

    std::function<void(TestForm &)> design;
    std::function<void()> onLoad;
    std::function<void(bool &, int)> onQueryUnload;
    std::function<void(bool &)> onUnload;
    std::function<void()> onResize;
    std::vector<QString> events;
    int loads = 0;

    void makeMdiChild() { setMDIChild(true); }

protected:
    void Design() override
    {
        // Sizes the form before the test's design runs, so a design may still choose another size.
        Move(0, 0, 6000, 4500);
        if (design)
            design(*this);
    }
    void Form_Load() override
    {
        ++loads;
        events.push_back(QStringLiteral("Load"));
        if (onLoad)
            onLoad();
    }
    void Form_Activate() override { events.push_back(QStringLiteral("Activate")); }
    void Form_Deactivate() override { events.push_back(QStringLiteral("Deactivate")); }
    void Form_Resize() override
    {
        // Resizes are passed on but not put in events, so they cannot disturb an expected
        // sequence.
        if (onResize)
            onResize();
    }
    void Form_QueryUnload(bool &Cancel, int UnloadMode) override
    {
        events.push_back(QStringLiteral("QueryUnload %1").arg(UnloadMode));
        if (onQueryUnload)
            onQueryUnload(Cancel, UnloadMode);
    }
    void Form_Unload(bool &Cancel) override
    {
        events.push_back(QStringLiteral("Unload"));
        if (onUnload)
            onUnload(Cancel);
    }
};
