/*
 * Turns a Prompt into a blocking Qt dialog and the user's choice back into the VB answer number or
 * text. The two helpers map VB numbers to Qt's buttons and icons; answerMessage relies on the
 * order of the list from answersOf to map the clicked button back.
 */
#include "platform/ui/DialogAnswerer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>

namespace ui {

namespace {

// Numbers without a case of their own, vbOK among them, become the Ok button.
QMessageBox::StandardButton standardButtonOf(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon qtIconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int DialogAnswerer::answerMessage(const Prompt &prompt)
{
    QMessageBox box(qtIconOf(prompt.icon), prompt.title, prompt.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<int> answers = answersOf(prompt.buttons);
    // Kept in step with `answers`, so that one index names both a button and its answer wherever
    // the dialog places the button.
    QList<QAbstractButton *> buttons;
    for (int answer : answers)
        buttons.append(box.addButton(standardButtonOf(answer)));
    // defaultButton counts from 1 and is held within the buttons present: with three answers, 5
    // becomes 3 and so index 2, while 0 becomes 1 and so index 0.
    const int defaultIndex = qBound(1, prompt.defaultButton, int(answers.size())) - 1;
    box.setDefaultButton(static_cast<QPushButton *>(buttons.at(defaultIndex)));
    box.exec();
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    // A box closed without a button gives its Cancel, or its only button.
    if (chosen < 0)
        return answers.contains(vbCancel) ? vbCancel : answers.last();
    return answers.at(chosen);
}

QString DialogAnswerer::answerText(const Prompt &prompt)
{
    QWidget *owner = QApplication::activeWindow();
    switch (prompt.kind) {
    case PromptKind::Input: {
        bool ok = false;
        const QString text = QInputDialog::getText(owner, prompt.title, prompt.text, QLineEdit::Normal,
                                                   prompt.defaultText, &ok);
        return ok ? text : QString();
    }
    // These dialogs take prompt.text as their caption. They return a null string on cancel, as the
    // input case does, so callers meet one form of refusal.
    case PromptKind::OpenFile:
        return QFileDialog::getOpenFileName(owner, prompt.text, prompt.defaultText, prompt.filter);
    case PromptKind::SaveFile:
        return QFileDialog::getSaveFileName(owner, prompt.text, prompt.defaultText, prompt.filter);
    case PromptKind::Folder:
        return QFileDialog::getExistingDirectory(owner, prompt.text, prompt.defaultText);
    case PromptKind::Message:
        break;
    }
    return QString();
}

bool DialogAnswerer::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool DialogAnswerer::hasDefaultPrinter()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A default printer that reports an error counts as none.
    return !printer.isNull() && printer.state() != QPrinter::Error;
}

} // namespace ui
