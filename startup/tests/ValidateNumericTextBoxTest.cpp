/*
 * Checks what ValidateNumericTextBox leaves in a text box after its text changes. The tests use a
 * small window whose Change handler calls the validation, so setting the text is enough to run it.
 * The table of cases covers which texts are kept and which are replaced, and the two tests at the
 * end cover the selection and the empty box.
 */
#include "startup/ValidateNumericTextBox.h"

#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <gtest/gtest.h>

namespace {

// A window with one amount box whose Change handler validates it, as the options dialog does.
class frmValidate : public ui::Form {
public:
    frmValidate() : Form("frmValidate")
    {
        // The handler reads the three options when it runs, not when it is set, so a test may
        // assign them after constructing the window.
        txtAmount.Change = [this] { StandardFunctions::ValidateNumericTextBox(txtAmount, allowMinus, disregard, zeroIfInvalid); };
    }
    ui::TextBox txtAmount{this, "txtAmount"};
    bool allowMinus = false;
    QStringList disregard;
    bool zeroIfInvalid = false;

protected:
    void Design() override { txtAmount.Create(*this, 120, 120, 1500, 300); }
};

struct ValidateCase {
    const char *name;
    const char *typed;
    bool allowMinus;
    QStringList disregard;
    bool zeroIfInvalid;
    const char *expected;
};

class ValidateNumericTextBoxTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateNumericTextBoxTest, KeepsValidTextAndReplacesInvalid)
{
    const ValidateCase &c = GetParam();
    frmValidate form;
    form.allowMinus = c.allowMinus;
    form.disregard = c.disregard;
    form.zeroIfInvalid = c.zeroIfInvalid;
    // The options must be set before this line, because the change of text runs the validation at
    // once.
    form.txtAmount.setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(form.txtAmount.Text(), QString::fromUtf8(c.expected));
}

// Disregarded characters are ignored in judging the text but stay in it: "1,234" passes as a
// number and keeps its comma. The minus flag matters only for a lone "-", since "-12" is kept
// either way.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateNumericTextBoxTest,
    ::testing::Values(
        ValidateCase{"LoneMinusBecomesMinusZero", "-", true, {}, false, "-0"},
        ValidateCase{"LoneMinusNotAllowedEmpties", "-", false, {}, false, ""},
        ValidateCase{"LoneMinusNotAllowedZero", "-", false, {}, true, "0"},
        ValidateCase{"LettersBecomeZero", "abc", false, {}, true, "0"},
        ValidateCase{"LettersEmpty", "abc", false, {}, false, ""},
        ValidateCase{"NegativeKeptWhenAllowed", "-12", true, {}, false, "-12"},
        ValidateCase{"NegativeIsANumberWithoutTheFlag", "-12", false, {}, false, "-12"},
        ValidateCase{"DisregardedSeparatorsKept", "1,234", false, {","}, false, "1,234"},
        ValidateCase{"SeveralDisregarded", "£1,234", false, {",", "£"}, false, "£1,234"},
        ValidateCase{"LocaleCurrencyReadsAsANumber", "£12", false, {}, false, "£12"},
        ValidateCase{"TextAfterDigitsEmpties", "12a", false, {}, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ValidateNumericTextBoxSelection, MinusZeroSelectsTheZeroForTheNextDigit)
{
    frmValidate form;
    form.allowMinus = true;
    form.txtAmount.setText("-");
    EXPECT_EQ(form.txtAmount.Text(), "-0");
    // In "-0" the selection starts after the minus and covers the zero, so typing 7 gives "-7" and
    // not "-07".
    EXPECT_EQ(form.txtAmount.SelStart(), 1);
    EXPECT_EQ(form.txtAmount.SelLength(), 1);
    form.txtAmount.setSelText("7"); // the next digit typed replaces the selection
    EXPECT_EQ(form.txtAmount.Text(), "-7");
}

TEST(ValidateNumericTextBoxSelection, EmptyBoxStaysEmpty)
{
    frmValidate form;
    // The box is filled first so that emptying it is a real change.
    form.txtAmount.setText("5");
    form.txtAmount.setText("");
    EXPECT_EQ(form.txtAmount.Text(), "");
}

} // namespace
