// The programmers' test form, and the developer entries that show it.
#include "shell/tests/VerificationFixture.h"

#include "shell/frmMDI.h"
#include "shell/frmTest.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class frmTestTest : public pelmartest::VerificationTest {};

TEST_F(frmTestTest, TheMoneyBoxGroupsTheDigitsAsTheyAreTyped)
{
    class frmTest &form = frmTest();
    form.Show();
    EXPECT_EQ(form.Caption(), "Programmers Test Form");
    form.txtMoney.SetFocus();
    QStringList shown;
    // The keys are sent one at a time because the text is regrouped after each: the fourth digit
    // turns 123 into 1,234, and the seventh gives two commas.
    for (const QChar digit : QStringLiteral("1234567")) {
        QTest::keyClicks(form.txtMoney.widget(), QString(digit));
        shown << form.txtMoney.Text();
    }
    EXPECT_EQ(shown, (QStringList{"1", "12", "123", "1,234", "12,345", "123,456", "1,234,567"}));
    // Seven digits and two commas make nine characters, so 9 is the end of the text. The caret has
    // to move with the inserted commas, or the next digit would land inside the number.
    EXPECT_EQ(form.txtMoney.SelStart(), 9);
}

struct ValueControl {
    const char *name;
    std::function<void(class frmTest &)> move;
    const char *shown;
};

// GoogleTest finds this through the parameter's namespace, so it has to stay beside ValueControl.
// It makes a failure print the control's name instead of raw bytes.
void PrintTo(const ValueControl &c, std::ostream *os)
{
    *os << c.name;
}

class frmTestValueTest : public frmTestTest, public ::testing::WithParamInterface<ValueControl> {};

TEST_P(frmTestValueTest, MovingAValueControlShowsItsNameAndValue)
{
    class frmTest &form = frmTest();
    form.Show();
    // Queued before the move, because the box comes up while the value is being changed. A pending
    // count of 0 afterwards proves that it appeared.
    env.answers().expect(GetParam().shown, ui::vbOK);
    GetParam().move(form);
    EXPECT_EQ(env.answers().pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, frmTestValueTest,
    ::testing::Values(ValueControl{"FlatScrollBar1", [](class frmTest &f) { f.FlatScrollBar1.setValue(7); }, "FlatScrollBar1: 7"},
                      ValueControl{"ScrollBar1", [](class frmTest &f) { f.ScrollBar1.setValue(40); }, "ScrollBar1: 40"},
                      ValueControl{"VScroll1", [](class frmTest &f) { f.VScroll1.setValue(3); }, "VScroll1: 3"},
                      ValueControl{"SpinButton1", [](class frmTest &f) { f.SpinButton1.stepUp(); }, "SpinButton1: 1"},
                      ValueControl{"UpDown1", [](class frmTest &f) { f.UpDown1.stepUp(); }, "UpDown1: 1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(frmTestTest, BothDeveloperEntriesShowTheTestFormNotModally)
{
    showMainWindow();
    for (ui::Menu *entry : {&frmMDI().mnuTestForm, &frmMDI().mnuTesting}) {
        ASSERT_TRUE(entry->Visible() && entry->Enabled());
        entry->trigger();
        EXPECT_TRUE(frmTest().Visible());
        EXPECT_FALSE(frmTest().Modal());
        // Unloaded in each turn, so that the second entry cannot pass on the window the first one
        // left open.
        frmTest().Unload();
    }
    EXPECT_TRUE(frmMDI().mnuTestInfo.Enabled());
}

} // namespace
