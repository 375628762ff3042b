#pragma once

#include "platform/ui/MsgBoxConstants.h"

#include <QList>
#include <QString>

namespace ui {

enum class PromptKind { Message, Input, OpenFile, SaveFile, Folder };

/** One question the program puts to the user: a message or input box, or a file or folder chooser. */
struct Prompt {
    PromptKind kind = PromptKind::Message;
    QString text;        // the message, the input box's prompt, or the chooser's caption
    QString title;       // the window title of a message or input box
    int buttons = vbOKOnly;
    int icon = vbNoIcon;
    int defaultButton = 1; // 1-based
    QString defaultText; // the input box's proposed answer, or the chooser's starting path
    QString filter;      // a file chooser's filter, e.g. "Databases (*.mdb)"
};

// Returns the answers a message box with these buttons can give, in the order shown.
QList<int> answersOf(int buttons);

// Returns a one-line description of a prompt for failure reports.
QString describe(const Prompt &prompt);

} // namespace ui
