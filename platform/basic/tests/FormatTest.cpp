/*
 * Checks the text vb::Format makes of a value and a mask: numbers, percentages, texts, Null,
 * Booleans and dates, then overflow and the remembering of results. The tests of plain results
 * hand expectAll a table of value, mask and expected text. The last two call Format directly,
 * because they need exceptions or the same call made twice.
 */
#include "platform/basic/Format.h"
#include "platform/basic/RuntimeError.h"

#include <gtest/gtest.h>

using vb::Variant;

namespace {

struct FormatCase {
    // The literal's type in a table matters, since it decides the kind of Variant: 1.005 and
    // 1.005f are two different cases.
    Variant value;
    const char *mask;
    const char *expected;
};

// Masks and expected texts are read as UTF-8 for the pound sign. A failure names the mask and the
// value as formatted without one.
void expectAll(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase &c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.mask << " of " << vb::Format(c.value).toStdString();
}

} // namespace

TEST(FormatTest, AmountMasksGroupThousandsAndRoundHalfAwayFromZero)
{
    // A "#" shows no digit for a zero, so 0 and 0.4 (rounded to 0) vanish under "#,###", while
    // literal characters such as the pound sign stay. A minus goes before the literal. A comma at
    // the end of the mask divides by a thousand: 1234567 becomes 1234.567 and shows as 1,235.
    expectAll({
        {1234.5, "#,##0", "1,235"},
        {2.5, "#,##0", "3"},
        {-2.5, "0", "-3"},
        {1234567.0, "#,##0", "1,234,567"},
        {0.0, "#,##0", "0"},
        {0.0, "#,###", ""},
        {0.4, "#,###", ""},
        {999.5, "#,###", "1,000"},
        {1234.4, "###,#", "1,234"},
        {5.0, "###,###,##0", "5"},
        {12345678901.0, "###,###,###,##0", "12,345,678,901"},
        {0.0, "£###,###,###", "£"},
        {1234.5, "£#,##0", "£1,235"},
        {-1234.5, "£#,##0", "-£1,235"},
        {1234.5, "£#,##0.00", "£1,234.50"},
        {1234.5, "£###,###,###.00", "£1,234.50"},
        {987654.0, "£###,###,##0", "£987,654"},
        {1234567.0, "#,##0,", "1,235"},
        {1.0, "#.##", "1."},
    });
}

TEST(FormatTest, DecimalsAndPercentagesRoundOnSignificantDigits)
{
    // 2.675 is stored as a double slightly below that value, so rounding the binary number would
    // give 2.67. The expected 2.68 needs rounding on the decimal digits. Percentages are scaled
    // first: 0.0575 is 5.75, then 5.8%.
    expectAll({
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {1.005f, "0.00", "1.01"},
        {1.5, "#0.00", "1.50"},
        {12.3456f, "0.00", "12.35"},
        {87.5f, "0.0", "87.5"},
        {0.125, "0.0%", "12.5%"},
        {0.0575, "0.0%", "5.8%"},
        {0.125f, "0.0%", "12.5%"},
        {1.25, "0.0#", "1.25"},
        {1.2, "0.0#", "1.2"},
    });
}

TEST(FormatTest, TextsSectionsAndNull)
{
    // Sections stand for positive, negative, zero and Null in that order. The negative one
    // supplies its own sign, so -5 shows as (5) without a minus. Text that reads as a number is
    // formatted as one, and other text passes through unchanged.
    expectAll({
        {"abc", "#,##0", "abc"},
        {"", "#,###", ""},
        {"£1,234.4", "#,##0", "1,234"},
        {" 2500 ", "#,###", "2,500"},
        {-5.0, "0;(0)", "(5)"},
        {5.0, "0;(0)", "5"},
        {0.0, "0;(0);\"zero\"", "zero"},
        {Variant::null(), "0;;;\"n/a\"", "n/a"},
        {Variant::null(), "#,##0", ""},
        {true, "0", "-1"},
        {2.5, "", "2.5"},
    });
}

TEST(FormatTest, DateMasks)
{
    // "mm" is the month in a date but the minutes after an hour, as in "h:mm AM/PM". A plain
    // number or a text that reads as a date takes a date mask too; "n/a" comes back as it is.
    const vb::Date saturday(37352.75); // 06/04/2002 18:00
    expectAll({
        {saturday, "dd/mm/yyyy", "06/04/2002"},
        {saturday, "d mmmm yyyy", "6 April 2002"},
        {saturday, "mmm yyyy", "Apr 2002"},
        {saturday, "dd-Mmm-yyyy", "06-Apr-2002"},
        {saturday, "dd.mm.yyyy", "06.04.2002"},
        {saturday, "dd-mm-yy", "06-04-02"},
        {saturday, "dddd", "Saturday"},
        {saturday, "Hh:Nn", "18:00"},
        {vb::Date(37352 + 18.0 / 24 + 5.0 / 1440), "h:mm AM/PM", "6:05 PM"},
        {37352.0, "dd/mm/yyyy", "06/04/2002"},
        {"6/4/02", "dd/mm/yyyy", "06/04/2002"},
        {"n/a", "dd/mm/yyyy", "n/a"},
        {vb::Date(37352), "yyyy", "2002"},
    });
}

// A percentage of a number near the largest double (as typed: "1E308") overflows instead of
// ending the program.
TEST(FormatTest, APercentageBeyondTheDoubleRangeIsAnOverflow)
{
    // Scaling 1e308 by 100 passes the largest double, about 1.8e308.
    for (const char *mask : {"0%", "0.#%", "#,##0.00%"}) {
        try {
            vb::Format(Variant(1e308), QString::fromLatin1(mask));
            // Reached only when nothing was raised. It records the failure without leaving the
            // test, so the remaining masks are still tried.
            ADD_FAILURE() << mask << " gave a text";
        } catch (const vb::RuntimeError &e) {
            EXPECT_EQ(e.number(), vb::ErrOverflow) << mask;
        }
    }
    // One below still shows its 303 digits.
    EXPECT_EQ(vb::Format(Variant(1e300), QStringLiteral("0%")).size(), 304);
}

// Results are remembered: each is the result of its own kind of value, mask and text, also past
// the bound on how many are kept, and a failure is never remembered as a result.
TEST(FormatTest, ARememberedResultIsThatOfItsOwnValueKindAndMask)
{
    // Widened to a double this is about 1.004999995, which rounds to 1.00 at two places, while the
    // seven digits of a Single read 1.005 and round to 1.01. Results remembered by numeric value
    // alone would mix the two up.
    const float single = 1.005f;
    // The second round repeats every call, so a result remembered from the first has to match as
    // well.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(vb::Format(Variant(single), QStringLiteral("0.00")), QStringLiteral("1.01"));
        // The same double, read as a Double: its digits past the seventh count.
        EXPECT_EQ(vb::Format(Variant(double(single)), QStringLiteral("0.00")), QStringLiteral("1.00"));
        EXPECT_EQ(vb::Format(Variant(double(single)), QStringLiteral("0.000")), QStringLiteral("1.005"));
        EXPECT_EQ(vb::Format(Variant(QStringLiteral("1.004")), QStringLiteral("0.00")), QStringLiteral("1.00"));
        EXPECT_EQ(vb::Format(Variant(QStringLiteral("1.006")), QStringLiteral("0.00")), QStringLiteral("1.01"));
        EXPECT_EQ(vb::Format(Variant::null(), QStringLiteral("0.00;;;\"none\"")), QStringLiteral("none"));
        // An Empty value formats as zero, while Null takes the fourth section, so these two must
        // be kept apart under the same mask.
        EXPECT_EQ(vb::Format(Variant(), QStringLiteral("0.00;;;\"none\"")), QStringLiteral("0.00"));
        EXPECT_THROW(vb::Format(Variant(1e308), QStringLiteral("0%")), vb::RuntimeError);
    }
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(vb::Format(Variant(double(i)), QStringLiteral("0")), QString::number(i));
    // 7 was formatted early in the loop, with thousands of other values after it, so its result
    // must be right whether it was kept or is worked out again.
    EXPECT_EQ(vb::Format(Variant(7.0), QStringLiteral("0")), QStringLiteral("7"));
}
