/*
 * Pins down conversions of numbers, dates, currency and text, mostly through tables of inputs and
 * results. Input that is out of range or of the wrong kind shows up either as a vb::RuntimeError
 * or as a fallback value, depending on the function. The functions are called directly, without a
 * fixture or queued answers.
 */
#include "platform/basic/RuntimeError.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

using namespace StandardFunctions;

TEST(StandardFunctionsTest, OrdinalTextEndings)
{
    struct Case { std::int32_t n; const char *expected; };
    // Numbers ending in 11, 12 or 13 take "th" in spite of their last digit: 112 gives 112th, but
    // 1002 gives 1002nd. Zero and -10 stay bare, while -1 does get an ending.
    const Case cases[] = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {10, "10th"}, {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {100, "100th"}, {101, "101st"},
        {111, "111th"}, {112, "112th"}, {113, "113th"}, {1002, "1002nd"}, {0, "0"}, {-10, "-10"},
        {-1, "-1st"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrdinalText(c.n), QString::fromLatin1(c.expected));
}

TEST(StandardFunctionsTest, RoundUpToLongIsTheCeiling)
{
    struct Case { double in; std::int32_t expected; };
    // The ceiling goes towards the higher number, so -2.7 becomes -2 and not -3.
    const Case cases[] = {{2.2, 3}, {2.5, 3}, {3.0, 3}, {-2.7, -2}, {1000.01, 1001}, {-0.5, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(RoundUpToLong(c.in), c.expected) << c.in;
    // This rounds up to the highest 32-bit value. The next input would need 2147483648, which no
    // longer fits, and so throws.
    EXPECT_EQ(RoundUpToLong(2147483646.5), 2147483647);
    EXPECT_THROW(RoundUpToLong(2147483647.5), vb::RuntimeError);
}

TEST(StandardFunctionsTest, NumericTextsAndTheirFallBack)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that is no number falls
    // back to 0, but a number too large for the result throws.
    EXPECT_EQ(NumericToLong(QStringLiteral("2.5")), 2);
    EXPECT_EQ(NumericToLong(QStringLiteral("3.5")), 4);
    EXPECT_EQ(NumericToLong(QStringLiteral("£1,234")), 1234);
    EXPECT_EQ(NumericToLong(QStringLiteral("abc")), 0);
    EXPECT_EQ(NumericToLong(QString()), 0);
    EXPECT_THROW(NumericToLong(QStringLiteral("3000000000")), vb::RuntimeError);
    EXPECT_FLOAT_EQ(NumericToSingle(QStringLiteral("12.5")), 12.5f);
    EXPECT_FLOAT_EQ(NumericToSingle(QStringLiteral("12.5%")), 0.0f);
}

TEST(StandardFunctionsTest, TaxYearStartsOnSixthApril)
{
    struct Case { const char *date; int year; };
    // The result is the year in which the tax year began: 5 April 2008 still belongs to 2007, the
    // next day to 2008. Texts are read day first.
    const Case cases[] = {
        {"05/04/2008", 2007}, {"06/04/2008", 2008}, {"05/04/2010", 2009}, {"06/04/2010", 2010},
        {"01/01/2010", 2009}, {"31/12/2010", 2010}, {"6-4-98", 1998},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TaxYearOf(QString::fromLatin1(c.date)), c.year) << c.date;
    // A try block is used because the error's number is checked as well as its type.
    try {
        TaxYearOf(QStringLiteral("31/02/2010"));
        ADD_FAILURE() << "no error for a text that is no date";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), vb::ErrTypeMismatch);
    }
}

TEST(StandardFunctionsTest, RoundUpCurrencyCutsTheTextAndAddsOneUnit)
{
    struct Case { float value; std::int16_t places; std::int64_t scaled; };
    // The scaled field counts ten-thousandths. 1.231 at two places is cut to 1.23 and one unit of
    // 0.01 is added, giving 1.24 or 12400; 1.23 loses nothing and stays. A negative value is cut
    // the same way and also moves up: -1.231 gives -1.23 + 0.01 = -1.22.
    const Case cases[] = {
        {1.231f, 2, 12400}, {1.23f, 2, 12300}, {1.5f, 2, 15000}, {7.0f, 2, 70000},
        {-1.231f, 2, -12200}, {2.01f, 0, 30000}, {2.0f, 0, 20000}, {1234.567f, 1, 12346000},
        {1e-10f, 2, 0}, {0.00001f, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundUpCurrency(c.value, c.places).scaled, c.scaled) << c.value << " " << c.places;
    EXPECT_THROW(RoundUpCurrency(1e20f, 2), vb::RuntimeError); // beyond the currency range
}

TEST(StandardFunctionsTest, FixExponentFormRoundsAwayTinyValues)
{
    float tiny = 1.5e-8f;
    FixExponentForm(tiny);
    EXPECT_EQ(tiny, 0.0f);
    float small = 0.00006f; // "6E-05" first loses its exponent at four places
    FixExponentForm(small);
    EXPECT_EQ(small, 0.0001f);
    float large = 1e20f;
    FixExponentForm(large);
    EXPECT_EQ(large, 1e20f);
}

TEST(StandardFunctionsTest, StandardColourAndNullToString)
{
    EXPECT_EQ(StandardColour(), vb::Variant(std::int32_t(6 + 70 * 256 + 141 * 65536)));
    EXPECT_EQ(modSetupGlobal::NullToString(vb::Variant::null()), QString());
    EXPECT_EQ(modSetupGlobal::NullToString(vb::Variant(2.5)), QStringLiteral("2.5"));
    // Date numbers count days from 30 December 1899, which makes 37352 the 6th of April 2002,
    // written day first.
    EXPECT_EQ(modSetupGlobal::NullToString(vb::Variant(vb::Date(37352))), QStringLiteral("06/04/2002"));
    // An empty Variant gives empty text just as a null one does.
    EXPECT_EQ(modSetupGlobal::NullToString(vb::Variant()), QString());
}
