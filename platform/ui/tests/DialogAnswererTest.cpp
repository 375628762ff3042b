/*
 * Opens real message boxes through DialogAnswerer and checks that Enter returns the default
 * button's answer. A timer callback queued beforehand finds the open box, notes its title and
 * sends the key, while the test itself waits inside answerMessage.
 */
#include "platform/ui/DialogAnswerer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ui;

namespace {

struct EnterCase {
    const char *name;
    int buttons;
    // Position counted from 1: 2 with vbOKCancel means Cancel.
    int defaultButton;
    int expected;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const EnterCase &c, std::ostream *os) { *os << c.name; }


class DialogAnswererTest : public ::testing::TestWithParam<EnterCase> {};

// Presses Enter in the real box once it is up, as a user accepting the default button would.
TEST_P(DialogAnswererTest, EnterGivesTheDefaultButton)
{
    const EnterCase &c = GetParam();
    QString shownTitle;
    // Must be queued before answerMessage, which returns only once the box is closed; the box's
    // own event loop fires it.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read while the box is still open.
        shownTitle = box->windowTitle();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    });
    Prompt prompt;
    prompt.text = QStringLiteral("Question");
    prompt.title = QStringLiteral("Title");
    prompt.buttons = c.buttons;
    prompt.defaultButton = c.defaultButton;
    prompt.icon = vbQuestion;
    DialogAnswerer dialogs;
    EXPECT_EQ(dialogs.answerMessage(prompt), c.expected);
    EXPECT_EQ(shownTitle, QStringLiteral("Title"));
}

INSTANTIATE_TEST_SUITE_P(Boxes, DialogAnswererTest, ::testing::Values(
    EnterCase{"OKOnly", vbOKOnly, 1, vbOK},
    EnterCase{"OKCancelSecond", vbOKCancel, 2, vbCancel},
    EnterCase{"AbortRetryIgnoreSecond", vbAbortRetryIgnore, 2, vbRetry},
    EnterCase{"YesNoCancelThird", vbYesNoCancel, 3, vbCancel},
    EnterCase{"YesNoFirst", vbYesNo, 1, vbYes},
    EnterCase{"RetryCancelFirst", vbRetryCancel, 1, vbRetry}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
