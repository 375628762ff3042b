/*
 * Drives scroll bars and a date picker on a test form and checks three things: the values they
 * hold, the Change events they raise, and the state of the Qt widget behind each. SetUp only
 * stores the design and the handlers; the form runs the design itself. The handlers append to one
 * shared list, so a test compares the number and the order of events in one step.
 */
#include "TestForms.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ScrollBar.h"

#include <QDateEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class ScrollBarTest : public ::testing::Test {
protected:
    TestForm form;
    ui::ScrollBar hsbYears{&form, "hsbYears"};
    ui::ScrollBar vsbRate{&form, "vsbRate"};
    ui::DatePicker dtpFrom{&form, "dtpFrom"};
    std::vector<QString> raised;

    void SetUp() override
    {
        form.design = [this](TestForm &f) {
            hsbYears.Create(f, 120, 120, 3000, 255);
            hsbYears.setMax(10);
            vsbRate.setVertical(true);
            vsbRate.Create(f, 3300, 120, 255, 2000);
            vsbRate.setMin(100);
            vsbRate.setMax(0);
            dtpFrom.Create(f, 120, 600, 1800, 315);
        };
        hsbYears.Change = [this] { raised.push_back(QStringLiteral("years %1").arg(hsbYears.Value())); };
        vsbRate.Change = [this] { raised.push_back(QStringLiteral("rate %1").arg(vsbRate.Value())); };
        dtpFrom.Change = [this] { raised.push_back(QStringLiteral("from %1").arg(dtpFrom.Value().serial)); };
    }
    // Unloads while the controls and the list still exist; the members are destroyed only after
    // TearDown, the form last.
    void TearDown() override { form.Unload(); }
};

TEST_F(ScrollBarTest, AWriteAndAnArrowRaiseChangeOnceAndAnUnchangedWriteNothing)
{
    hsbYears.setSmallChange(2);
    hsbYears.setValue(3);
    hsbYears.setValue(3);
    // Steps the Qt widget directly, as a click on an arrow would: 3 plus the small change of 2
    // gives 5.
    static_cast<QScrollBar *>(hsbYears.widget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(hsbYears.Value(), 5);
    EXPECT_EQ(raised, (std::vector<QString>{"years 3", "years 5"}));
    try {
        hsbYears.setValue(11);
        ADD_FAILURE() << "no error for a value above Max";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_FALSE(static_cast<QScrollBar *>(hsbYears.widget())->orientation() == Qt::Vertical);
}

TEST_F(ScrollBarTest, AMaxBelowMinRunsTheBarTheOtherWay)
{
    EXPECT_EQ(vsbRate.Min(), 100);
    EXPECT_EQ(vsbRate.Max(), 0);
    // The range keeps the value inside it: 0 became 100 when Min was set.
    EXPECT_EQ(vsbRate.Value(), 100);
    // The earlier move from 0 to 100 during design is not expected in the list, only these two
    // writes.
    vsbRate.setValue(0);
    vsbRate.setValue(100);
    EXPECT_EQ(raised, (std::vector<QString>{"rate 0", "rate 100"}));
    EXPECT_TRUE(static_cast<QScrollBar *>(vsbRate.widget())->invertedControls());
    EXPECT_EQ(static_cast<QScrollBar *>(vsbRate.widget())->orientation(), Qt::Vertical);
}

TEST_F(ScrollBarTest, ADatePickerTakesAndGivesADayNumber)
{
    // Day numbers count from 30 December 1899, so 37352 is 6 April 2002.
    dtpFrom.setValue(vb::Date(37352));
    EXPECT_EQ(static_cast<QDateEdit *>(dtpFrom.widget())->date(), QDate(2002, 4, 6));
    EXPECT_EQ(dtpFrom.Value(), vb::Date(37352));
    EXPECT_EQ(raised, (std::vector<QString>{"from 37352"}));
}

} // namespace
