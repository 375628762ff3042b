/*
 * Turns the date box's mask into a Qt input mask and tells the owner about focus. Under a mask
 * Qt's text() leaves the blanks out, so boxText reads displayText to keep each character at its
 * position.
 */
#include "components/datetext/DateEditBox.h"

#include <QFocusEvent>

namespace prjDateTB {

namespace {

// "#" is an optional digit ("0" in Qt's notation, which also takes the blank); separators are literal.
QString qtMask(const QString &mask)
{
    if (mask.isEmpty())
        return QString();
    QString out;
    for (const QChar c : mask) {
        if (c == u'#') {
            out += u'0';
        } else {
            // Escaped so that Qt takes the character as a literal: ##/##/#### becomes
            // 00\/00\/0000.
            out += u'\\';
            out += c;
        }
    }
    // The part after the semicolon makes a blank the prompt for empty positions.
    return out + QStringLiteral("; ");
}

} // namespace

DateEditBox::DateEditBox(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("txtDate"));
}

void DateEditBox::setDateMask(const QString &mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    setInputMask(qtMask(mask));
}

QString DateEditBox::boxText() const
{
    return m_mask.isEmpty() ? text() : displayText();
}

void DateEditBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (focusTaken)
        focusTaken(event->reason());
}

} // namespace prjDateTB
