#pragma once

#include "platform/ui/Control.h"

namespace ui {

/**
 * A one-line text box (QLineEdit). Writing Text raises Change when the text differs, exactly as a
 * user's edit does; every keystroke that changes the text raises Change once.
 *
 * Mask gives the masked-edit behaviour: "#" is a digit position, any other character a literal
 * ("##/##/####"); empty positions show the prompt character (a blank by default), and Text then holds the
 * literals and prompts as shown ("12/  /    ").
 */
class TextBox : public Control {
public:
    TextBox(Form *form, QString name, int index = -1);

    QString Text() const;
    void setText(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret).
    void setSelText(const QString &text);
    int MaxLength() const;
    // 0 means no limit.
    void setMaxLength(int length);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    QString Mask() const { return m_mask; }
    void setMask(const QString &mask);
    QChar PromptChar() const { return m_prompt; }
    void setPromptChar(QChar prompt);
    QChar PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(QChar character);

    std::function<void()> Change;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    void copyDesign(const Control &other) override;
    void copyContent(const Control &other) override;
    void release() override;

private:
    void textChangedByWidget();
    QString widgetText() const;
    void applyMask();

    QString m_lastText;
    QString m_mask;
    QChar m_prompt = QLatin1Char(' ');
    QChar m_passwordChar;
    int m_alignment = 0;
    bool m_locked = false;
};

} // namespace ui
