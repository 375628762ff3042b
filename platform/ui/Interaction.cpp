/*
 * Turns each question to the user into a call on one current Answerer, mostly by filling a Prompt.
 * The installed answerer takes the call, or a shared DialogAnswerer when none is installed, so
 * callers need not know which one replies.
 */
#include "platform/ui/Interaction.h"

#include "platform/files/Application.h"
#include "platform/ui/DialogAnswerer.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>
#include <QUrl>

namespace ui {

namespace {

// Returns a reference to the pointer, so installAnswerer can assign through it.
Answerer *&installed()
{
    static Answerer *answerer = nullptr;
    return answerer;
}

Answerer &answerer()
{
    static DialogAnswerer dialogs;
    return installed() ? *installed() : dialogs;
}

QString titleOrProgramTitle(const QString &title)
{
    return title.isEmpty() ? files::Application::title() : title;
}

// The start path travels in defaultText, the field that InputBox uses for its initial text.
QString chooseWith(PromptKind kind, const QString &caption, const QString &startPath, const QString &filter)
{
    Prompt prompt;
    prompt.kind = kind;
    prompt.text = caption;
    prompt.defaultText = startPath;
    prompt.filter = filter;
    return answerer().answerText(prompt);
}

} // namespace

int MsgBox(const QString &text, int style, const QString &title)
{
    Prompt prompt;
    prompt.text = text;
    prompt.title = titleOrProgramTitle(title);
    // One style number holds three choices: 18, for example, is the critical icon (16) plus the
    // abort, retry and ignore buttons (2).
    prompt.buttons = buttonsOf(style);
    prompt.icon = iconOf(style);
    prompt.defaultButton = defaultButtonOf(style);
    return answerer().answerMessage(prompt);
}

QString InputBox(const QString &text, const QString &title, const QString &defaultText)
{
    Prompt prompt;
    prompt.kind = PromptKind::Input;
    prompt.text = text;
    prompt.title = titleOrProgramTitle(title);
    prompt.defaultText = defaultText;
    return answerer().answerText(prompt);
}

QString chooseOpenFile(const QString &caption, const QString &startPath, const QString &filter)
{
    return chooseWith(PromptKind::OpenFile, caption, startPath, filter);
}

QString chooseSaveFile(const QString &caption, const QString &startPath, const QString &filter)
{
    return chooseWith(PromptKind::SaveFile, caption, startPath, filter);
}

QString chooseFolder(const QString &caption, const QString &startPath)
{
    return chooseWith(PromptKind::Folder, caption, startPath, QString());
}

bool openUrl(const QString &fileOrAddress)
{
    // An existing file wins over reading the text as an address. StrictMode makes malformed text
    // an invalid URL, which returns false below without reaching the answerer, as does empty text.
    const QUrl url = QFileInfo::exists(fileOrAddress) ? QUrl::fromLocalFile(fileOrAddress)
                                                      : QUrl(fileOrAddress, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return false;
    return answerer().openUrl(url);
}

bool hasDefaultPrinter()
{
    return answerer().hasDefaultPrinter();
}

Answerer *installAnswerer(Answerer *replacement)
{
    // Returning the previous pointer lets installs nest: a caller puts back what it got when it is
    // done.
    Answerer *previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace ui
