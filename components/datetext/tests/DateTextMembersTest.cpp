/*
 * Checks the date box through its public members, on a host form that also holds a second text
 * box. No settings are saved for the box, so it starts with "/" as default separator, all three
 * separators allowed and the range 01/01/1900 to 01/01/2051. Tests that never call show() rely on
 * the first use of a member to load the host. Those that count events call it first, because it
 * also clears what loading recorded. Typed input goes through enter(), type() and leave(), and it
 * is leaving that completes the date.
 */
#include "DateTextHost.h"

#include "platform/basic/DateParsing.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

using namespace prjDateTB;

namespace {

class DateTextMembersTest : public DateTextFixture {};

// Only for texts that name a date: the result is dereferenced without a check.
vb::Date day(const char *text)
{
    return *vb::readDateText(QLatin1String(text));
}

TEST_F(DateTextMembersTest, ReadsDateTextsAndTheirDayNumbers)
{
    DateText &dtx = host.dtxDate;
    EXPECT_TRUE(dtx.IsActualDate("12.03.2004"));
    // With an empty separator no character is turned into "/", so the dotted text stays
    // unreadable.
    EXPECT_FALSE(dtx.IsActualDate("12.03.2004", ""));
    EXPECT_TRUE(dtx.IsActualDate(" 1 - 3 - 04 "));
    EXPECT_FALSE(dtx.IsActualDate("29/02/2003"));
    EXPECT_TRUE(dtx.IsActualDate("29/02/2004"));
    EXPECT_EQ(dtx.CActualDateLong("12.03.2004"), 38058);
    // Counting from 30/12/1899 as day 0, 31/12/1899 is 1 and 01/01/1900 is 2.
    EXPECT_EQ(dtx.CActualDateLong("01/01/1900"), 2);
    EXPECT_EQ(dtx.CActualDateLong("06/04/2002"), 37352);
    EXPECT_EQ(dtx.CActualDateLong("01/01/2051"), 55154);
    try {
        // The text has the right shape, but February has no 31st day, so the error comes from the
        // calendar and not the layout.
        dtx.CActualDateLong("31/02/2004");
        ADD_FAILURE() << "31/02/2004 read as a date";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), vb::ErrTypeMismatch);
    }
}

TEST_F(DateTextMembersTest, TextReadsOnlyACompleteDate)
{
    DateText &dtx = host.dtxDate;
    EXPECT_EQ(dtx.Text(), "");
    dtx.setText("12/03/2004");
    EXPECT_EQ(dtx.Text(), "12/03/2004");
    dtx.setText("12/0");
    EXPECT_EQ(dtx.Text(), "");
    dtx.setText("12.03.2004");
    EXPECT_EQ(dtx.Text(), "12.03.2004");
    // Digits alone are laid out with separators, but a written text keeps its two-digit year; the
    // century is added on losing the focus.
    dtx.setText("120304");
    EXPECT_EQ(dtx.Text(), "12/03/04");
}

TEST_F(DateTextMembersTest, TextWriteRaisesChangeOnlyForANewText)
{
    DateText &dtx = host.dtxDate;
    show();
    dtx.setText("12/03/2004");
    // At least one Change is required, not an exact number; the repeated write below must raise
    // none.
    EXPECT_GE(host.count("Change"), 1);
    host.events.clear();
    dtx.setText("12/03/2004");
    EXPECT_TRUE(host.events.empty());
}

TEST_F(DateTextMembersTest, TextWriteChecksTheRangeOfAFullDateOnly)
{
    DateText &dtx = host.dtxDate;
    show();
    // One year past the default maximum: the range event comes before Change, and the date stays
    // in the box.
    dtx.setText("01/01/2052");
    EXPECT_EQ(host.count("DateTooHighError"), 1);
    EXPECT_EQ(host.events.back(), "Change");
    EXPECT_EQ(dtx.Text(), "01/01/2052");
    host.events.clear();
    // Day 1, just below the default minimum, which is day 2.
    dtx.setText("31/12/1899");
    EXPECT_EQ(host.count("DateTooLowError"), 1);
    host.events.clear();
    // Six characters that name a date go in without a range check.
    dtx.setMinimumDate(day("01/01/2010"));
    // 2004 lies below the new minimum of 2010, so a range check would have raised the event.
    dtx.setText("1/3/04");
    EXPECT_EQ(host.count("DateTooLowError"), 0);
    EXPECT_EQ(host.events.back(), "Change");
    // Eight characters are written with the default separator and a two-digit year, then checked.
    host.events.clear();
    dtx.setText("01-03-04");
    EXPECT_EQ(host.count("DateTooLowError"), 1);
    EXPECT_EQ(dtx.Text(), "01/03/2004");
}

TEST_F(DateTextMembersTest, RangeVerdictOfTheBox)
{
    struct Case {
        const char *text;
        DataValid verdict;
    };
    // Both bounds belong to the range: 01/01/2051 is valid and the next day too high, 01/01/1900
    // is valid and the day before too low.
    const Case cases[] = {
        {"01/01/2051", Valid}, {"02/01/2051", TooHigh}, {"31/12/1899", TooLow},
        {"01/01/1900", Valid}, {"12/0", NotADate},     {"12.03.2004", Valid},
    };
    DateText &dtx = host.dtxDate;
    for (const Case &c : cases) {
        dtx.setText(QLatin1String(c.text));
        EXPECT_EQ(dtx.IsDateValid(), c.verdict) << c.text;
        EXPECT_EQ(dtx.DateTooHigh(), c.verdict == TooHigh) << c.text;
        EXPECT_EQ(dtx.DateTooLow(), c.verdict == TooLow) << c.text;
    }
    // The lower bound wins when both are broken.
    dtx.setMinimumDate(day("01/01/2060"));
    // 2055 is above the maximum of 2051 and below the minimum of 2060 at once.
    dtx.setText("01/06/2055");
    EXPECT_EQ(dtx.IsDateValid(), TooLow);
}

TEST_F(DateTextMembersTest, DefaultSeperatorChangesTheDisplayFormat)
{
    DateText &dtx = host.dtxDate;
    dtx.setText("12/03/2004");
    // Switched off first, so that the check below shows the new default allowing its own separator
    // again.
    dtx.setDashAllowable(false);
    dtx.setDefaultSeperator(Dash);
    EXPECT_TRUE(dtx.DashAllowable());
    EXPECT_EQ(dtx.DefaultSeperator(), Dash);
    EXPECT_EQ(dtx.CurrentSeperator(), Dash);
    EXPECT_EQ(dtx.Text(), "12-03-2004");
    EXPECT_EQ(shown(), "12-03-2004");
    dtx.setDefaultSeperator(Dot);
    EXPECT_EQ(dtx.Text(), "12.03.2004");
    // A code outside the three is stored and changes nothing else.
    dtx.setDefaultSeperator(65);
    EXPECT_EQ(dtx.DefaultSeperator(), 65);
    EXPECT_EQ(dtx.Text(), "12.03.2004");
}

TEST_F(DateTextMembersTest, ATypedDateShowsTheNewSeperatorAsTextReadsIt)
{
    DateText &dtx = host.dtxDate;
    show();
    enter();
    // Digits only: the key rules step over the separator places at positions 2 and 5.
    type("12032004");
    leave();
    ASSERT_EQ(shown(), "12/03/2004");
    // Slash comes last because the edit after the loop expects its date with slashes.
    for (const auto &[seperator, text] : {std::pair{Dash, "12-03-2004"}, std::pair{Dot, "12.03.2004"},
                                          std::pair{Slash, "12/03/2004"}}) {
        dtx.setDefaultSeperator(seperator);
        EXPECT_EQ(dtx.Text(), text);
        EXPECT_EQ(shown(), text);
    }
    // A later edit still reads as a date under the mask now in force.
    enter();
    // Gaining the focus selected the whole date, so these keys replace it.
    type("01042005");
    leave();
    EXPECT_EQ(dtx.Text(), "01/04/2005");
    EXPECT_EQ(shown(), "01/04/2005");
}

TEST_F(DateTextMembersTest, TheLastAllowedSeperatorStaysOn)
{
    DateText &dtx = host.dtxDate;
    // Answers the one message box expected, from the third refusal. The first two calls move the
    // default from Slash to Dot and then to Dash without asking, which the prompt count at the end
    // confirms.
    env.answers().expect("Cannot set state to false when only remaining default", ui::vbOK).icon(ui::vbCritical);
    dtx.setSlashAllowable(false);
    EXPECT_EQ(dtx.DefaultSeperator(), Dot);
    dtx.setDotAllowable(false);
    EXPECT_EQ(dtx.DefaultSeperator(), Dash);
    dtx.setDashAllowable(false);
    EXPECT_TRUE(dtx.DashAllowable());
    EXPECT_FALSE(dtx.SlashAllowable());
    EXPECT_FALSE(dtx.DotAllowable());
    EXPECT_EQ(env.answers().prompts().size(), 1);
}

TEST_F(DateTextMembersTest, SmallMembers)
{
    DateText &dtx = host.dtxDate;
    EXPECT_EQ(dtx.Last21stCenturyYear(), 29);
    // 100 is the first value ignored, so the 29 from the defaults must survive; 99 is the highest
    // accepted.
    dtx.setLast21stCenturyYear(100);
    EXPECT_EQ(dtx.Last21stCenturyYear(), 29);
    dtx.setLast21stCenturyYear(99);
    EXPECT_EQ(dtx.Last21stCenturyYear(), 99);
    EXPECT_EQ(dtx.DaysInMonth(2, true), vb::Variant(std::int16_t{29}));
    EXPECT_EQ(dtx.DaysInMonth(2), vb::Variant(std::int16_t{28}));
    EXPECT_EQ(dtx.DaysInMonth(9), vb::Variant(std::int16_t{30}));
    EXPECT_EQ(dtx.DaysInMonth(12), vb::Variant(std::int16_t{31}));
    // An impossible month gives Empty, not an error or 0.
    EXPECT_TRUE(dtx.DaysInMonth(13).isEmpty());
    EXPECT_EQ(dtx.MinimumDate(), day("01/01/1900"));
    EXPECT_EQ(dtx.MaximumDate(), day("01/01/2051"));
}

TEST_F(DateTextMembersTest, KeepsItsSizeWhateverTheHostAsks)
{
    DateText &dtx = host.dtxDate;
    // The new position is taken while the requested size is dropped for 1290 x 315 twips.
    dtx.Move(300, 300, 4000, 900);
    EXPECT_EQ(dtx.widget()->width(), ui::twipsToPixelsX(1290));
    EXPECT_EQ(dtx.widget()->height(), ui::twipsToPixelsY(315));
    EXPECT_EQ(dtx.widget()->x(), ui::twipsToPixelsX(300));
}

TEST_F(DateTextMembersTest, YearRangesNeedTheMaximumAfterTheMinimum)
{
    DateText &dtx = host.dtxDate;
    EXPECT_NO_THROW(dtx.SetPrivateDateArray());
    // The maximum's year, 1899, now lies before the minimum's, 1900, which must raise the
    // subscript error.
    dtx.setMaximumDate(day("01/01/1899"));
    try {
        dtx.SetPrivateDateArray();
        ADD_FAILURE() << "a maximum before the minimum was accepted";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), vb::ErrSubscript);
    }
}

TEST_F(DateTextMembersTest, EnabledAndLockedGreyTheText)
{
    DateText &dtx = host.dtxDate;
    dtx.setLocked(true);
    EXPECT_EQ(dtx.ForeColour(), static_cast<std::int32_t>(ui::vbGrayText));
    dtx.setLocked(false);
    // Unlocking is expected to give the button text colour, not the window text colour used for a
    // missing FColour entry.
    EXPECT_EQ(dtx.ForeColour(), static_cast<std::int32_t>(ui::vbButtonText));
    dtx.setEnabled(false);
    EXPECT_FALSE(dtx.Enabled());
    EXPECT_FALSE(child()->isEnabled());
    EXPECT_EQ(dtx.ForeColour(), static_cast<std::int32_t>(ui::vbGrayText));
    dtx.setEnabled(true);
    EXPECT_TRUE(child()->isEnabled());
}

} // namespace

TEST_F(DateTextFixture, TheBoxShowsItsHostsFont)
{
    show();
    EXPECT_EQ(child()->font(), host.txtOther.widget()->font());
    host.dtxDate.setBorder(true);
    // Changing the border style must not disturb the font, so the comparison is repeated after it.
    host.dtxDate.setThreeDimensional(false);
    EXPECT_EQ(child()->font(), host.txtOther.widget()->font()) << "with a flat border too";
}
