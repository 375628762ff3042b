/*
 * Drives the date box with simulated keys, clicks and focus changes and checks its characters,
 * separator and recorded events. Typing builds the text and puts on a separator mask; leaving then
 * completes the date, empties the box or reports a date out of range. shown() gives the child's
 * raw characters, mask blanks included, while Text() can be empty with a bare mask still on show.
 * host.events gathers entries across steps, so a test clears it before comparing the whole list.
 */
#include "DateTextHost.h"

#include "platform/basic/DateParsing.h"

#include <gtest/gtest.h>

using namespace prjDateTB;

namespace {

class DateTextTypingTest : public DateTextFixture {};

// What a user types into an empty box, and what the box holds and gives once left.
struct TypingCase {
    const char *name;
    const char *keys;
    const char *whileTyping; // the child's characters before leaving
    const char *afterLeaving;
    std::int32_t seperator; // the current separator after typing
};

class DateTextTypedDates : public DateTextFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(DateTextTypedDates, GiveTheDateOnceLeft)
{
    const TypingCase &c = GetParam();
    show();
    enter();
    type(c.keys);
    EXPECT_EQ(shown(), QLatin1String(c.whileTyping));
    EXPECT_EQ(host.dtxDate.CurrentSeperator(), c.seperator);
    leave();
    EXPECT_EQ(host.dtxDate.Text(), QLatin1String(c.afterLeaving));
    EXPECT_EQ(host.count("DateTooHighError") + host.count("DateTooLowError"), 0);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. In "1/3/2004" each slash after a single digit pads it with a blank, giving "1 /3
// /2004", and leaving turns the blanks into leading zeros. A dot after a single digit is dropped
// instead, so "1.2.03.2004" reads as 12.03.2004.
INSTANTIATE_TEST_SUITE_P(
    Keys, DateTextTypedDates,
    ::testing::Values(
        TypingCase{"SlashesTyped", "12/03/2004", "12/03/2004", "12/03/2004", Slash},
        TypingCase{"DigitsOnlyPutOnTheDefaultMask", "12032004", "12/03/2004", "12/03/2004", Slash},
        TypingCase{"DotsTyped", "12.03.2004", "12.03.2004", "12.03.2004", Dot},
        TypingCase{"DashesTyped", "12-03-2004", "12-03-2004", "12-03-2004", Dash},
        TypingCase{"OneDigitDayAndMonthWithSlashes", "1/3/2004", "1 /3 /2004", "01/03/2004", Slash},
        TypingCase{"OneDigitDayAndMonthWithDashes", "1-3-2004", "1 -3 -2004", "01-03-2004", Dash},
        TypingCase{"TwoDigitYearUnderTheMask", "12/03/04", "12/03/04  ", "12/03/2004", Slash},
        TypingCase{"LettersAreSwallowed", "1a2/x03/2004", "12/03/2004", "12/03/2004", Slash},
        TypingCase{"DotAfterOneDigitIsSwallowed", "1.2.03.2004", "12.03.2004", "12.03.2004", Dot}),
    [](const ::testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

TEST_F(DateTextTypingTest, EachKeystrokeRaisesChangeAndKeyPress)
{
    std::vector<int> pressed;
    host.dtxDate.KeyPress = [&](int &KeyAscii) { pressed.push_back(KeyAscii); };
    show();
    enter();
    type("1x");
    // The letter still reaches the handler, but already as 0, and it causes no Change.
    EXPECT_EQ(pressed, (std::vector<int>{'1', 0}));
    EXPECT_EQ(host.count("Change"), 1);
    EXPECT_EQ(shown(), "1");
}

TEST_F(DateTextTypingTest, SeperatorKeysSwitchTheMask)
{
    DateText &dtx = host.dtxDate;
    show();
    enter();
    type("1-");
    EXPECT_EQ(dtx.CurrentSeperator(), Dash);
    // The dash pads the one-digit day to two places, so the month starts at index 3, just past the
    // separator at index 2.
    EXPECT_EQ(child()->cursorPosition(), 3);
    EXPECT_EQ(shown(), "1 -  -    ");
    host.txtOther.SetFocus();

    // With dash not allowed, "-" after one digit is swallowed; after two it puts on the default mask.
    dtx.setText("");
    dtx.setDashAllowable(false);
    enter();
    type("1-");
    EXPECT_EQ(shown(), "1");
    type("2-");
    EXPECT_EQ(shown(), "12/  /    ");
    EXPECT_EQ(dtx.CurrentSeperator(), Slash);
    EXPECT_EQ(child()->cursorPosition(), 3);
}

TEST_F(DateTextTypingTest, ADigitAtASeperatorPositionPutsOnTheDefaultMask)
{
    show();
    enter();
    type("12");
    EXPECT_EQ(shown(), "12");
    // Index 2 belongs to a separator, so the digit goes to index 3 as the first of the month and
    // the cursor ends at 4.
    type("0");
    EXPECT_EQ(shown(), "12/0 /    ");
    EXPECT_EQ(child()->cursorPosition(), 4);
}

TEST_F(DateTextTypingTest, LockedBoxTakesNoCharacters)
{
    DateText &dtx = host.dtxDate;
    std::vector<QString> keys;
    dtx.KeyPress = [&](int &) { keys.push_back("press"); };
    dtx.KeyDown = [&](int &, int) { keys.push_back("down"); };
    dtx.KeyUp = [&](int &, int) { keys.push_back("up"); };
    dtx.setText("12/03/2004");
    dtx.setLocked(true);
    show();
    enter();
    child()->setCursorPosition(10);
    type("5");
    QTest::keyClick(child(), Qt::Key_Backspace);
    EXPECT_EQ(shown(), "12/03/2004");
    // The digit and the backspace each give a down and an up but no press, so a locked box still
    // reports keys while its text stays.
    EXPECT_EQ(keys, (std::vector<QString>{"down", "up", "down", "up"}));
}

TEST_F(DateTextTypingTest, GainingTheFocusSelectsTheWholeDate)
{
    DateText &dtx = host.dtxDate;
    show();
    enter();
    EXPECT_FALSE(child()->hasSelectedText());
    leave();
    dtx.setText("12/03/2004");
    enter();
    EXPECT_EQ(child()->selectionStart(), 0);
    EXPECT_EQ(child()->selectedText(), "12/03/2004");
    type("1");
    EXPECT_EQ(shown(), "1");
}

TEST_F(DateTextTypingTest, LeavingAnIncompleteOrImpossibleDateEmptiesTheBox)
{
    // A half-typed month, a day April does not have and a missing year: none of them can be
    // completed to a date.
    for (const char *keys : {"12/0", "31/04/2004", "12/03/"}) {
        show();
        enter();
        type(keys);
        leave();
        EXPECT_EQ(shown(), "") << keys;
        EXPECT_EQ(host.dtxDate.CurrentSeperator(), Slash) << keys;
        EXPECT_EQ(host.count("DateTooHighError") + host.count("DateTooLowError"), 0) << keys;
        // The recorded entry carries the box's text, so nothing after the colon shows that the box
        // was emptied before LostFocus was raised.
        EXPECT_EQ(host.events.back(), "LostFocus:") << keys;
    }
}

TEST_F(DateTextTypingTest, LeavingChecksTheRangeAndKeepsTheDate)
{
    show();
    enter();
    type("31/12/2051");
    host.events.clear();
    leave();
    // The error comes before LostFocus, and the date past the maximum of 01/01/2051 is reported
    // but not wiped.
    EXPECT_EQ(host.events, (std::vector<QString>{"DateTooHighError", "LostFocus:31/12/2051"}));
    EXPECT_EQ(host.dtxDate.Text(), "31/12/2051");

    host.dtxDate.setMinimumDate(*vb::readDateText("06/04/1998"));
    host.dtxDate.setText("");
    enter();
    type("05/04/1998");
    leave();
    EXPECT_EQ(host.count("DateTooLowError"), 1);

    host.dtxDate.setText("");
    enter();
    // The maximum itself is within the range, so the bound is inclusive.
    type("01/01/2051");
    host.events.clear();
    leave();
    EXPECT_EQ(host.events.back(), "LostFocus:01/01/2051");
    EXPECT_EQ(host.count("DateTooHighError"), 0);
}

TEST_F(DateTextTypingTest, LeavingExpandsAShortYearByThePivot)
{
    DateText &dtx = host.dtxDate;
    show();
    // With the pivot at its default of 29, year 45 lies above it and becomes 1945; with the pivot
    // at 50 it becomes 2045, and 04 becomes 2004.
    dtx.setText("1/3/45");
    enter();
    leave();
    EXPECT_EQ(dtx.Text(), "01/03/1945");
    dtx.setLast21stCenturyYear(50);
    dtx.setText("1/3/45");
    enter();
    leave();
    EXPECT_EQ(dtx.Text(), "01/03/2045");
    dtx.setText("1/3/04");
    enter();
    leave();
    EXPECT_EQ(dtx.Text(), "01/03/2004");
}

TEST_F(DateTextTypingTest, EmptyingTheBoxBringsBackTheDefaultSeperator)
{
    DateText &dtx = host.dtxDate;
    show();
    enter();
    type("1-3-2004");
    ASSERT_EQ(dtx.CurrentSeperator(), Dash);
    dtx.setText("");
    EXPECT_EQ(dtx.CurrentSeperator(), Slash);
    EXPECT_EQ(shown(), "");
    EXPECT_GE(host.count("Change"), 1);
}

TEST_F(DateTextTypingTest, DeletingEveryDigitOfTheDefaultMaskEmptiesTheBox)
{
    show();
    enter();
    type("12/0");
    host.events.clear();
    child()->selectAll();
    QTest::keyClick(child(), Qt::Key_Delete);
    EXPECT_EQ(shown(), "");
    // Taking out the digits leaves only the bare default mask, which counts as empty, and the
    // whole step raises a single Change.
    EXPECT_EQ(host.events, (std::vector<QString>{"Change"}));
    EXPECT_EQ(host.dtxDate.Text(), "");
}

TEST_F(DateTextTypingTest, AnEmptyDashMaskUnderASlashDefaultIsNotEmpty)
{
    show();
    enter();
    type("1-");
    child()->selectAll();
    QTest::keyClick(child(), Qt::Key_Delete);
    // The dash differs from the default slash, so the bare mask stays on show, though Text() gives
    // an empty text.
    EXPECT_EQ(shown(), "  -  -    ");
    EXPECT_EQ(host.dtxDate.Text(), "");
    EXPECT_EQ(host.dtxDate.CurrentSeperator(), Dash);
}

TEST_F(DateTextTypingTest, TypingOverTheSelectedMonth)
{
    DateText &dtx = host.dtxDate;
    show();
    enter();
    type("12/03/2004");
    // Indexes 3 and 4 are the month; a single digit there leaves a blank at index 4, and leaving
    // turns the month into 07.
    child()->setSelection(3, 2);
    type("7");
    EXPECT_EQ(shown(), "12/7 /2004");
    leave();
    EXPECT_EQ(dtx.Text(), "12/07/2004");

    // Both digits of a two-digit month are kept.
    enter();
    child()->setSelection(3, 2);
    type("11");
    EXPECT_EQ(shown(), "12/11/2004");
}

TEST_F(DateTextTypingTest, AOneDigitMonthUnderTheDotMaskIsWrittenWithDots)
{
    // Under the dot and dash masks a date left with a blank in it is completed in the mask's own
    // separator; it is never wiped.
    for (const char *keys : {"12.03.2004", "12-03-2004"}) {
        DateText &dtx = host.dtxDate;
        show();
        dtx.setText("");
        enter();
        type(keys);
        // The separator under test is read from the third character, so one expected text serves
        // both masks.
        const QChar d = QLatin1Char(keys[2]);
        child()->setSelection(3, 2);
        type("7");
        leave();
        EXPECT_EQ(shown(), QStringLiteral("12") + d + QStringLiteral("07") + d + QStringLiteral("2004")) << keys;
        EXPECT_TRUE(dtx.IsActualDate(dtx.Text())) << keys;
        EXPECT_EQ(dtx.CActualDateLong(dtx.Text()), dtx.CActualDateLong("12/07/2004")) << keys;
    }
}

TEST_F(DateTextTypingTest, ClicksOnTheMarginRaiseClickAndInsideTheChildNothing)
{
    int clicks = 0;
    int downs = 0;
    host.dtxDate.Click = [&] { ++clicks; };
    host.dtxDate.MouseDown = [&](int, int, float, float) { ++downs; };
    show();
    QWidget *surface = host.dtxDate.widget();
    // Coordinates start at 0, so this is the bottom right pixel, which the child does not cover.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() - 1, surface->height() - 1));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    QTest::mouseClick(child(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

} // namespace
