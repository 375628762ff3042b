/*
 * Supplies the answers that fit a message box's buttons and a readable text for a prompt. Both
 * work by a plain switch and keep no state.
 */
#include "platform/ui/Prompt.h"

namespace ui {

QList<int> answersOf(int buttons)
{
    // Expects the button part alone, as buttonsOf gives it. A whole style such as vbCritical +
    // vbYesNo, 20, matches no case and yields just vbOK.
    switch (buttons) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString describe(const Prompt &prompt)
{
    switch (prompt.kind) {
    case PromptKind::Message:
        return QStringLiteral("message box \"%1\" titled \"%2\" (buttons %3, icon %4, default %5)")
            .arg(prompt.text, prompt.title)
            .arg(prompt.buttons)
            .arg(prompt.icon)
            .arg(prompt.defaultButton);
    case PromptKind::Input:
        // One arg call fills the three places in a single pass, so a "%1" inside the user's text
        // is not replaced.
        return QStringLiteral("input box \"%1\" titled \"%2\" proposing \"%3\"")
            .arg(prompt.text, prompt.title, prompt.defaultText);
    case PromptKind::OpenFile:
        return QStringLiteral("open-file chooser \"%1\" at \"%2\"").arg(prompt.text, prompt.defaultText);
    case PromptKind::SaveFile:
        return QStringLiteral("save-file chooser \"%1\" at \"%2\"").arg(prompt.text, prompt.defaultText);
    case PromptKind::Folder:
        return QStringLiteral("folder chooser \"%1\" at \"%2\"").arg(prompt.text, prompt.defaultText);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return prompt.text;
}

} // namespace ui
