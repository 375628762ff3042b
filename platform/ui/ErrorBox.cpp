/*
 * Runs a step and lets the user's answer to the error box decide whether to repeat it, go on or
 * give up.
 */
#include "platform/ui/ErrorBox.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/Interaction.h"

namespace ui {

namespace {

constexpr int kMaxAttempts = 3;

QString errorText(const QString &procName, const vb::RuntimeError &error)
{
    return QStringLiteral("Error occured in ") + procName + QLatin1Char('\n')
           + QString::number(error.number()) + QStringLiteral(": ") + error.description();
}

} // namespace

int runWithErrorBox(const QString &procName, const std::function<void()> &step)
{
    int answer = 0;
    // Only a Retry before the last attempt reaches another pass; everything else returns or throws
    // out of the loop.
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            // Still 0 on the first pass; after a Retry it holds vbRetry from the box before.
            return answer;
        } catch (const vb::RuntimeError &error) {
            const QString text = errorText(procName, error);
            answer = MsgBox(text, vbCritical + vbAbortRetryIgnore);
            if (answer == vbIgnore) {
                MsgBox(QStringLiteral("Please note that instabilities may occur in the application."),
                       vbInformation + vbOKOnly, QStringLiteral("Error Ignored"));
                return vbIgnore;
            }
            if (answer != vbRetry)
                return vbAbort;
            // Tested after the answer: Retry on attempts 1 and 2 loops, on attempt 3 it ends here.
            if (attempt == kMaxAttempts) {
                // The step keeps failing: stop retrying and tell the user once more.
                MsgBox(text, vbCritical + vbOKOnly);
                return vbAbort;
            }
        }
    }
}

} // namespace ui
