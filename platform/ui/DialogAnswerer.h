#pragma once

#include "platform/ui/Answerer.h"

namespace ui {

/** Answers prompts through real Qt dialogs, shown modally over the active window. */
class DialogAnswerer : public Answerer {
public:
    int answerMessage(const Prompt &prompt) override;
    QString answerText(const Prompt &prompt) override;
    bool openUrl(const QUrl &url) override;
    bool hasDefaultPrinter() override;
};

} // namespace ui
