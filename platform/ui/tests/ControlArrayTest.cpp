/*
 * Tests control arrays, menus and timers on a TestForm whose design callback creates or sets up
 * the controls at load. Using a control loads the form when needed, so several tests never call
 * Load on it, and use after an unload runs the design again. Handlers are attached outside the
 * design and record what they receive; expected failures are compared by error number.
 */
#include "TestForms.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"

#include <QAction>
#include <QEventLoop>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the number of the RuntimeError that f throws, or 0 if it returns normally; other
// exceptions pass through to the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

class ControlArrayTest : public ::testing::Test {
protected:
    TestForm form;
    ui::ControlArray<ui::Label> lblIndexGain{&form, "lblIndexGain"};
    ui::ControlArray<ui::CommandButton> cmdDelete{&form, "cmdDelete"};
    std::vector<int> clicked;

    void SetUp() override
    {
        form.design = [this](TestForm &f) {
            lblIndexGain.Create(0, f, 120, 120, 2000, 255).setCaption("Gain:");
            lblIndexGain.Create(1, f, 2200, 120, 1200, 255).setCaption("£0");
            cmdDelete.Create(0, f, 120, 600, 900, 300).setCaption("Delete");
        };
        // Attached once to the array, not to an element; buttons loaded later report their own
        // index through it.
        cmdDelete.On(&ui::CommandButton::Click, [this](int Index) { clicked.push_back(Index); });
    }
    // The arrays are declared after form and destroyed before it, so the form is unloaded while
    // they still exist.
    void TearDown() override { form.Unload(); }
};

TEST_F(ControlArrayTest, DesignedElementsAreReachedByIndex)
{
    EXPECT_EQ(lblIndexGain[1].Caption(), "£0");
    EXPECT_EQ(lblIndexGain[0].Caption(), "Gain:");
    EXPECT_EQ(lblIndexGain[1].Index(), 1);
    EXPECT_EQ(lblIndexGain[1].Name(), "lblIndexGain");
    EXPECT_EQ(lblIndexGain.LBound(), 0);
    EXPECT_EQ(lblIndexGain.UBound(), 1);
    EXPECT_EQ(lblIndexGain.Count(), 2);
    // Index 2 lies past the designed elements 0 and 1, so access must fail instead of creating an
    // element.
    EXPECT_EQ(errorOf([this] { lblIndexGain[2].Caption(); }), 340);
}

TEST_F(ControlArrayTest, LoadAddsAHiddenElementLikeTheFirstWithItsEvents)
{
    ui::CommandButton &next = cmdDelete.Load(1);
    EXPECT_FALSE(next.Visible());
    EXPECT_EQ(next.Caption(), "Delete");
    EXPECT_DOUBLE_EQ(next.Left(), cmdDelete[0].Left());
    EXPECT_DOUBLE_EQ(next.Height(), cmdDelete[0].Height());
    // Load copied the position of element 0, so the new button is moved down by one height to lie
    // below it.
    next.setTop(cmdDelete[0].Top() + cmdDelete[0].Height());
    next.setVisible(true);
    form.Show();
    QTest::mouseClick(next.widget(), Qt::LeftButton);
    QTest::mouseClick(cmdDelete[0].widget(), Qt::LeftButton);
    EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
    EXPECT_EQ(cmdDelete.UBound(), 1);
    EXPECT_EQ(errorOf([this] { cmdDelete.Load(1); }), 360);
}

TEST_F(ControlArrayTest, UnloadRemovesOnlyElementsLoadedAtRunTime)
{
    cmdDelete.Load(1);
    cmdDelete.Load(2);
    cmdDelete.Unload(2);
    EXPECT_EQ(cmdDelete.UBound(), 1);
    // Element 0 comes from the design and is refused with 362, while 5 does not exist at all and
    // gives 340.
    EXPECT_EQ(errorOf([this] { cmdDelete.Unload(0); }), 362);
    EXPECT_EQ(errorOf([this] { cmdDelete.Unload(5); }), 340);
}

TEST_F(ControlArrayTest, UnloadingTheFormDropsLoadedElements)
{
    cmdDelete.Load(1);
    form.Unload();
    // Count loads the form a second time, which runs the design again, so it must come before the
    // check of loads.
    EXPECT_EQ(cmdDelete.Count(), 1) << "the next load has only the designed element";
    EXPECT_EQ(form.loads, 2);
}

TEST(MenuTest, EntriesClickAndMenuArraysGrowInOrder)
{
    TestForm form;
    ui::Menu mnuFile{&form, "mnuFile"};
    ui::Menu mnuSave{&form, "mnuSave"};
    ui::ControlArray<ui::Menu> mnuLast{&form, "mnuLast"};
    ui::Menu mnuExit{&form, "mnuExit"};
    form.design = [&](TestForm &f) {
        mnuFile.Create(f, "&File");
        mnuSave.Create(mnuFile, "&Save");
        mnuSave.setEnabled(false);
        mnuLast.Create(0, mnuFile, "");
        mnuLast[0].setVisible(false);
        mnuExit.Create(mnuFile, "E&xit");
    };
    std::vector<QString> clicks;
    mnuSave.Click = [&] { clicks.emplace_back("save"); };
    mnuExit.Click = [&] { clicks.emplace_back("exit"); };
    mnuLast.On(&ui::Menu::Click, [&](int Index) { clicks.push_back(QStringLiteral("last %1").arg(Index)); });

    // The entry is still disabled here, so this call must record nothing; the expected list holds
    // "save" once.
    mnuSave.trigger();
    mnuSave.setEnabled(true);
    mnuSave.trigger();
    mnuLast.Load(1).setCaption("Alpha");
    mnuLast[1].setVisible(true);
    mnuLast.Load(2).setCaption("Beta");
    mnuLast[2].setVisible(true);
    mnuLast[2].trigger();
    mnuExit.trigger();
    EXPECT_EQ(clicks, (std::vector<QString>{"save", "last 2", "exit"}));

    QStringList order;
    for (QAction *a : mnuFile.menu()->actions())
        order << a->text();
    // Loaded entries go in after the last element of their array, not at the end of the menu, so
    // "E&xit" stays last. The hidden element 0 still holds its place, with an empty text.
    EXPECT_EQ(order, (QStringList{"&Save", "", "Alpha", "Beta", "E&xit"}));
    EXPECT_EQ(form.window()->findChild<QMenuBar *>()->actions().size(), 1);
}

TEST(MenuTest, ADashCaptionIsAPlainSeparatorLine)
{
    TestForm form;
    ui::Menu mnuFile{&form, "mnuFile"};
    ui::ControlArray<ui::Menu> mnuLine{&form, "mnuLine"};
    form.design = [&](TestForm &f) {
        mnuFile.Create(f, "&File");
        mnuLine.Create(0, mnuFile, "-");
    };
    form.Load();
    mnuLine.Load(1);
    for (int i : {0, 1}) {
        EXPECT_EQ(mnuLine[i].Caption(), QStringLiteral("-"));
        EXPECT_TRUE(mnuLine[i].action()->isSeparator());
        EXPECT_TRUE(mnuLine[i].action()->text().isEmpty()) << "styles draw a separator's text as a label";
    }
    // A caption other than a dash turns the line back into an ordinary entry.
    mnuLine[1].setCaption("Alpha");
    EXPECT_FALSE(mnuLine[1].action()->isSeparator());
    EXPECT_EQ(mnuLine[1].Caption(), QStringLiteral("Alpha"));
}

TEST(TimerTest, TicksWhileEnabledAndStopsWithItsForm)
{
    TestForm form;
    ui::Timer tmrHorrible{&form, "tmrHorrible"};
    form.design = [&](TestForm &) {
        tmrHorrible.setInterval(10);
        tmrHorrible.setEnabled(false);
    };
    int ticks = 0;
    QEventLoop loop;
    tmrHorrible.Tick = [&] {
        ++ticks;
        if (ticks == 2) {
            form.Unload();
            loop.quit();
        }
    };
    // Reading Enabled loads the form, so the design's false is seen here and not the default true.
    EXPECT_FALSE(tmrHorrible.Enabled());
    tmrHorrible.setEnabled(true);
    // Runs the event loop until the timer's own ticks end it; the single shot only guards a fault.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(form.Loaded());
}

} // namespace
