// The form layer's guard around the handlers of a form that asks for it: a failing handler that the
// user started ends with the standard error box, and the form and its work stay.
#include "TestForms.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MsgBoxConstants.h"
#include "platform/ui/TextBox.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Differs from TestForm only in asking for the guard, before any handler is attached.
class GuardedForm : public TestForm {
public:
    explicit GuardedForm(QString name) : TestForm(std::move(name)) { setGuardsHandlers(true); }
};

class EventGuardTest : public pelmartest::PelmarTest {
protected:
    // Wires the two boxes so that one handler sets off the other: typing in the amount box runs
    // its Change, which writes the copy box and so runs that box's Change inside it.
    EventGuardTest()
    {
        form.design = [this](TestForm &f) {
            txtAmount.Create(f, 120, 120, 1500, 300);
            txtCopy.Create(f, 120, 500, 1500, 300);
            cmdOpen.Create(f, 120, 900, 1500, 300);
        };
        // Typing a "9" overflows; the copy box fails on a "9" too, written by the amount's handler.
        txtAmount.Change = [this] {
            // Counted before anything can fail, so failing runs and retries are included.
            ++changes;
            if (txtAmount.Text().endsWith(QLatin1Char('9')))
                vb::RuntimeError::raise(vb::ErrOverflow);
            txtCopy.setText(txtAmount.Text());
        };
        txtCopy.Change = [this] {
            if (txtCopy.Text().contains(QLatin1Char('8')))
                vb::RuntimeError::raise(vb::ErrOverflow);
        };
        form.Show();
    }
    // A test that ends early may leave its hook set, and that hook refers to the test's local
    // variables.
    ~EventGuardTest() override { ui::ModalHook::clear(); }

    // The text the guard's box should show. The place is the form and control, as in
    // \"frmGuarded.txtAmount\", or the form and its own event.
    static QString overflowIn(const char *where)
    {
        return QStringLiteral("Error occured in ") + QLatin1String(where) + QStringLiteral("\n6: Overflow");
    }

    GuardedForm form{QStringLiteral("frmGuarded")};
    ui::TextBox txtAmount{&form, "txtAmount"};
    ui::TextBox txtCopy{&form, "txtCopy"};
    ui::CommandButton cmdOpen{&form, "cmdOpen"};
    int changes = 0;
};

TEST_F(EventGuardTest, AHandlerTheUserStartedEndsWithTheErrorBoxAndTheFormStays)
{
    txtAmount.SetFocus();
    QTest::keyClicks(txtAmount.widget(), QStringLiteral("12"));
    // Queued before the key is sent, because the box is answered while keyClicks is still running.
    env.answers().expect(overflowIn("frmGuarded.txtAmount"), ui::vbAbort).icon(ui::vbCritical);
    QTest::keyClicks(txtAmount.widget(), QStringLiteral("9"));
    EXPECT_TRUE(form.Loaded());
    EXPECT_EQ(txtAmount.Text(), QStringLiteral("129"));
    // The handler raised before its write to the copy box, so that still holds the text from the
    // last good key.
    EXPECT_EQ(txtCopy.Text(), QStringLiteral("12"));
    // Retry runs the handler again.
    env.answers().expect(overflowIn("frmGuarded.txtAmount"), ui::vbRetry);
    env.answers().expect(overflowIn("frmGuarded.txtAmount"), ui::vbAbort);
    QTest::keyClicks(txtAmount.widget(), QStringLiteral("9"));
    // Two good keys make 2, the first \"9\" makes 3, and the second \"9\" runs twice because of
    // the Retry, which makes 5.
    EXPECT_EQ(changes, 5);
}

TEST_F(EventGuardTest, AFailureInAHandlerRaisedByAnotherShowsOneBoxNamingTheOuter)
{
    txtAmount.SetFocus();
    env.answers().expect(overflowIn("frmGuarded.txtAmount"), ui::vbAbort);
    // The amount's handler accepts \"8\" and writes the copy box, whose handler raises. The error
    // passes up through the amount's handler, so the single box names the control the user typed
    // in.
    QTest::keyClicks(txtAmount.widget(), QStringLiteral("8"));
    EXPECT_EQ(env.answers().prompts().size(), 1);
    EXPECT_TRUE(form.Loaded());
}

TEST_F(EventGuardTest, TheHandlersOfAModalFormOpenedByAHandlerAreGuardedThemselves)
{
    GuardedForm dialog{QStringLiteral("frmDialog")};
    ui::TextBox txtEntry{&dialog, "txtEntry"};
    dialog.design = [&](TestForm &f) { txtEntry.Create(f, 120, 120, 1500, 300); };
    txtEntry.Change = [] { vb::RuntimeError::raise(vb::ErrOverflow); };
    bool afterDialog = false;
    cmdOpen.Click = [&] {
        dialog.Show(ui::vbModal);
        afterDialog = true;
    };
    // Runs while the dialog is open and plays the user's part; Show returns after the hook has
    // unloaded it.
    ui::ModalHook::set([&](ui::Form &) {
        ui::ModalHook::clear();
        txtEntry.SetFocus();
        env.answers().expect(overflowIn("frmDialog.txtEntry"), ui::vbAbort);
        QTest::keyClicks(txtEntry.widget(), QStringLiteral("1"));
        EXPECT_TRUE(dialog.Loaded());
        dialog.Unload();
    });
    QTest::mouseClick(cmdOpen.widget(), Qt::LeftButton);
    // The error ended inside the dialog's own handler, so the Click handler that opened the dialog
    // carried on after Show.
    EXPECT_TRUE(afterDialog);
}

TEST_F(EventGuardTest, AFailingUnloadKeepsTheForm)
{
    form.onUnload = [](bool &) { vb::RuntimeError::raise(vb::ErrOverflow); };
    env.answers().expect(overflowIn("frmGuarded.Form_Unload"), ui::vbAbort);
    // The error is treated as a refusal, so the window reports that it did not close.
    EXPECT_FALSE(form.window()->close());
    EXPECT_TRUE(form.Loaded());
    // Removed so that the form can unload when the test is over.
    form.onUnload = nullptr;
}

} // namespace
