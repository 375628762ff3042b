/*
 * Pins down the conversions between variants, numbers, dates and text as tables of inputs and
 * expected results. Most tests loop over such a table and print the failing input or its index;
 * failures are compared by error number through one helper that turns a thrown error into an
 * integer. The expected values assume British settings, with "£", a "," separator and day-first
 * dates, so another locale can make cases fail.
 */
#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"

#include <gtest/gtest.h>

#include <functional>

using vb::Variant;

namespace {

// Gives 0 when nothing is thrown, so a missing error shows up as a mismatch in the table.
// Exceptions of other types pass through.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(ConversionsTest, WholeNumbersRoundHalfToEven)
{
    struct Case { Variant in; int expected; };
    // A tie goes to the even neighbour whatever the source type: text "2.5", the currency amount
    // 25000 / 10000 and the date 37352.5 all round down here, while 3.5 goes up to 4.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5f, 2},
        {"2.5", 2}, {" 1,234.5 ", 1234}, {"£12,345", 12345}, {"(3)", -3}, {"3-", -3},
        {true, -1}, {false, 0}, {Variant(), 0}, {vb::Currency::fromScaled(25000), 2},
        {vb::Date(37352.5), 37352},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::CLng(c.in), c.expected) << vb::CStr(c.in).toStdString();
    // The range applies to the rounded value: -32768.5 lies outside 16 bits but rounds to the even
    // -32768, which fits.
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    EXPECT_EQ(vb::CInt(-32768.5), -32768);
    EXPECT_EQ(vb::CByte(254.5), 254);
}

TEST(ConversionsTest, OutOfRangeOverflowsAndNonNumbersMismatch)
{
    struct Case { std::function<void()> f; int error; };
    // Limits are tested just past the edge: 32767.5 rounds to the even 32768 and no longer fits,
    // and 1e15 as currency would need 1e19, above the 64-bit maximum of about 9.2e18. "1e400" is a
    // well-formed number, so it gives overflow and not a type mismatch.
    const Case cases[] = {
        {[] { vb::CInt(32767.5); }, vb::ErrOverflow},
        {[] { vb::CInt(-32769.0); }, vb::ErrOverflow},
        {[] { vb::CByte(-1); }, vb::ErrOverflow},
        {[] { vb::CByte(256); }, vb::ErrOverflow},
        {[] { vb::CLng(2147483647.5); }, vb::ErrOverflow},
        {[] { vb::CLng("3000000000"); }, vb::ErrOverflow},
        {[] { vb::CSng(1e39); }, vb::ErrOverflow},
        {[] { vb::CCur(1e15); }, vb::ErrOverflow},
        {[] { vb::CDbl("1e400"); }, vb::ErrOverflow},
        {[] { vb::CInt("abc"); }, vb::ErrTypeMismatch},
        {[] { vb::CDbl(""); }, vb::ErrTypeMismatch},
        {[] { vb::CLng("12abc"); }, vb::ErrTypeMismatch},
        {[] { vb::CBool("yes"); }, vb::ErrTypeMismatch},
        {[] { vb::CDate("31/02/2004"); }, vb::ErrTypeMismatch},
        {[] { vb::CLng(Variant::null()); }, vb::ErrInvalidUseOfNull},
        {[] { vb::CStr(Variant::null()); }, vb::ErrInvalidUseOfNull},
        {[] { vb::CDate(Variant::null()); }, vb::ErrInvalidUseOfNull},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(errorOf(cases[i].f), cases[i].error) << "case " << i;
    EXPECT_EQ(vb::RuntimeError::standardDescription(94), QStringLiteral("Invalid use of Null"));
}

TEST(ConversionsTest, TextOfEachKind)
{
    struct Case { Variant in; const char *expected; };
    // Covers both sides of the change to exponent form, at 7 digits for a Single and 15 for a
    // Double. A date shows its time part only when it has one, but serial 0 shows the time alone.
    const Case cases[] = {
        {1.0f / 3.0f, "0.3333333"},
        {1.0 / 3.0, "0.333333333333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.1f, "0.1"},
        {1.231f, "1.231"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001f, "1E-05"},
        {-2.5, "-2.5"},
        {-0.0, "0"},
        {true, "True"},
        {false, "False"},
        {std::int16_t(-7), "-7"},
        {vb::Currency::fromScaled(15000), "1.5"},
        {vb::Currency::fromScaled(-1), "-0.0001"},
        {vb::Date(37352), "06/04/2002"},
        {vb::Date(0), "00:00:00"},
        {vb::Date(37352.75), "06/04/2002 18:00:00"},
        {Variant(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::CStr(c.in), QString::fromUtf8(c.expected));
}

TEST(ConversionsTest, IsNumericFollowsBritishSettings)
{
    struct Case { const char *text; bool numeric; };
    const Case cases[] = {
        {" 12 ", true}, {"1,234.5", true}, {"-3", true}, {"+3", true}, {"3-", true}, {"(3)", true},
        {"£5", true}, {"-£5", true}, {"5£", true}, {"1E3", true}, {"1.", true}, {".5", true},
        {"&HFF", true}, {"1,2,3", true},
        {"", false}, {" ", false}, {"-", false}, {"abc", false}, {"1.2.3", false}, {"12abc", false},
        {"5%", false}, {",5", false}, {"$5", false}, {"1E", false}, {"--3", false}, {"(3", false},
        {"1.2,3", false}, {"£", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vb::IsNumeric(c.text), c.numeric) << c.text;
    // An empty variant counts as numeric although the text "" does not, and a date does not count
    // although it holds a number.
    EXPECT_TRUE(vb::IsNumeric(Variant()));
    EXPECT_FALSE(vb::IsNumeric(Variant::null()));
    EXPECT_FALSE(vb::IsNumeric(vb::Date(5)));
    EXPECT_DOUBLE_EQ(vb::CDbl("&HFFFF"), -1);
    EXPECT_DOUBLE_EQ(vb::CDbl("1,234.5"), 1234.5);
}

TEST(ConversionsTest, ValReadsTheLeadingNumber)
{
    struct Case { const char *text; double expected; };
    // Unlike the strict reader, Val stops at the separator in "1,234" and finds no number in "£5".
    // &HFFFF and &H10000 straddle the change from 16-bit to 32-bit values.
    const Case cases[] = {
        {"12abc", 12}, {"1,234", 1}, {" 1 2 3", 123}, {"-3.5", -3.5}, {"&h1F", 31}, {"&HFFFF", -1},
        {"&H10000", 65536}, {"&O17", 15}, {"1e3x", 1000}, {"1e", 1}, {"", 0}, {"abc", 0}, {".5", 0.5},
        {"£5", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ConversionsTest, DatesReadDayFirst)
{
    struct Case { const char *text; double serial; };
    // Two-digit years split between 29 and 30: "1/1/29" is in 2029 and "1/1/30" in 1930. Mixed
    // separators and blanks around the parts are accepted.
    const Case cases[] = {
        {"06/04/2002", 37352}, {" 6 - 4 - 02 ", 37352}, {"01/01/1900", 2}, {"29/02/2004", 38046},
        {"1/1/29", 47119}, {"1/1/30", 10959}, {"\t06/04/2002\r\n", 37352}, {"6-4/2002", 37352}, {"06/04/ 2002", 37352},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(vb::IsDate(c.text)) << c.text;
        EXPECT_EQ(vb::CDate(c.text).serial, c.serial) << c.text;
    }
    for (const char *text : {"12.03.2004", "29/02/2005", "2004/03/12", "13/13/2004", "1/1/200", "", "006/04/2002",
                             "06/04/20022", "06/04/2002x", "06 04 2002", "06//04/2002", "0/04/2002", "06/04/0099",
                             "06/04/2002/"})
        EXPECT_FALSE(vb::IsDate(text)) << text;
    // IsDate refuses a plain number even though CDate converts the same value.
    EXPECT_FALSE(vb::IsDate(37352.0));
    EXPECT_EQ(vb::CDate(37352.0).serial, 37352);
}

TEST(ConversionsTest, CurrencyRoundsToFourPlacesHalfToEven)
{
    // 1.03125 and 1.09375 are exact in binary, so scaling gives the true ties 10312.5 and 10937.5,
    // which go to the even neighbours 10312 and 10938.
    EXPECT_EQ(vb::CCur(1.03125).scaled, 10312);
    EXPECT_EQ(vb::CCur(1.09375).scaled, 10938);
    EXPECT_EQ(vb::CCur(-1.23456).scaled, -12346);
    EXPECT_EQ(vb::CCur("£1,234.5").scaled, 12345000);
    EXPECT_DOUBLE_EQ(vb::Round(2.5), 2);
    EXPECT_DOUBLE_EQ(vb::Round(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(vb::Round(1.35, 1), 1.4);
    // Int goes down to the next lower whole number, while Fix cuts the fraction off towards zero;
    // they differ for negative values.
    EXPECT_DOUBLE_EQ(vb::Int(-2.5), -3);
    EXPECT_DOUBLE_EQ(vb::Fix(-2.5), -2);
}
