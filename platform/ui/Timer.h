#pragma once

#include "platform/ui/FormMember.h"

#include <QPointer>
#include <functional>

class QTimer;

namespace ui {

/**
 * A timer (QTimer): while Enabled and Interval > 0 it raises Tick (the system's Timer event) every
 * Interval milliseconds. It stops when its form unloads.
 */
class Timer : public FormMember {
public:
    Timer(Form *form, QString name, int index = -1);
    ~Timer() override;

    // Timers need no placement; Create exists so that arrays of timers work like other controls.
    void Create() {}
    void CreateLike(const Timer &other);

    bool Enabled() const { ensureLoaded(); return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { ensureLoaded(); return m_interval; }
    void setInterval(int milliseconds);

    std::function<void()> Tick;

protected:
    void release() override;
    void designed() override { apply(); }

private:
    void apply();

    QTimer *m_timer = nullptr;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace ui
