#pragma once

#include "platform/ui/MsgBoxConstants.h"

#include <QString>

namespace ui {

class Answerer;

/*
 * The one way the program asks the user anything: message and input boxes, file and folder
 * choosers, opening a file or address, and the default-printer check. By default real dialogs
 * answer; a test installs a scripted answerer instead.
 */

// Shows a message box and returns the answer (vbOK ... vbNo). style adds buttons, icon and
// default button (vbCritical + vbAbortRetryIgnore); an empty title gives the program's title.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

// Shows an input box; returns the text typed, empty when the user cancelled.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());

// Lets the user pick an existing file; returns its path, empty when cancelled.
QString chooseOpenFile(const QString &caption, const QString &startPath = QString(),
                       const QString &filter = QString());
// Lets the user name a file to write; returns its path, empty when cancelled.
QString chooseSaveFile(const QString &caption, const QString &startPath = QString(),
                       const QString &filter = QString());
// Lets the user pick a folder; returns its path, empty when cancelled.
QString chooseFolder(const QString &caption, const QString &startPath = QString());

// Opens a local file or a web address ("https://...") with the desktop's program for it.
bool openUrl(const QString &fileOrAddress);

// Returns whether a default printer is installed and reachable.
bool hasDefaultPrinter();

// Makes answerer answer every prompt from now on and returns the one it replaces (nullptr for
// the real dialogs). The answerer stays the caller's; nullptr brings the real dialogs back.
Answerer *installAnswerer(Answerer *answerer);

} // namespace ui
