#pragma once

#include "platform/ui/Prompt.h"

#include <QString>
#include <QUrl>

namespace ui {

/**
 * Whoever answers the program's prompts: the user through real dialogs, or a test script.
 * Installed in the interaction service; the program never talks to it directly.
 */
class Answerer {
public:
    virtual ~Answerer() = default;

    // Returns the answer to a message box (vbOK ... vbNo).
    virtual int answerMessage(const Prompt &prompt) = 0;
    // Returns the text of an input box or the path picked in a chooser; empty when cancelled.
    virtual QString answerText(const Prompt &prompt) = 0;
    // Opens a file or web address with the desktop's program for it; false when that failed.
    virtual bool openUrl(const QUrl &url) = 0;
    // Returns whether a default printer is installed and reachable.
    virtual bool hasDefaultPrinter() = 0;
};

} // namespace ui
