/*
 * Drives a QLineEdit as a form control whose text, mask, selection and limits can be set from
 * code. User edits reach textChangedByWidget through the textChanged signal; text and mask writes
 * by code block that signal, change the widget and then call the same method directly. It compares
 * the shown text with m_lastText, so both routes raise Change once per real difference. Mask,
 * prompt, password, alignment and locked settings are also kept in fields, from which createWidget
 * sets up a new widget.
 */
#include "platform/ui/TextBox.h"

#include "platform/ui/UiConstants.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {

namespace {

// The Qt input mask of a masked-edit mask: "#" a digit, "?" a letter, "A"/"a" a letter or digit,
// "&"/"C" any character, "\x" the literal x; every other character is a literal.
QString qtMask(const QString &mask, QChar prompt)
{
    // Characters with a meaning in a Qt mask; as literals they need a backslash, or Qt would read
    // them as input positions or case switches. A mask of "N#" therefore gives "\N0" before the
    // prompt is added.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            out += QLatin1Char('\\');
            out += mask.at(++i);
        } else if (c == QLatin1Char('#') || c == QLatin1Char('9')) {
            // The position types used here and below (0, a, n and x) permit a character without
            // requiring it, so positions may stay empty.
            out += QLatin1Char('0');
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('a');
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            out += QLatin1Char('n');
        } else if (c == QLatin1Char('&') || c == QLatin1Char('C')) {
            out += QLatin1Char('x');
        } else {
            if (qtSpecial.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    // Qt takes the character after the semicolon as the one shown for blanks: "##/##" with the
    // prompt "_" gives "00/00;_".
    return out + QLatin1Char(';') + prompt;
}

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

TextBox::TextBox(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *TextBox::createWidget(QWidget *parent)
{
    // Kept settings are those copied from another element of a control array.
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(m_locked);
    edit->setAlignment(qtAlignment(m_alignment));
    if (!m_mask.isEmpty())
        edit->setInputMask(qtMask(m_mask, m_prompt));
    if (!m_passwordChar.isNull())
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void TextBox::connectWidget(QObject *bridge)
{
    QObject::connect(as<QLineEdit>(), &QLineEdit::textChanged, bridge, [this] { textChangedByWidget(); });
    m_lastText = widgetText();
}

void TextBox::copyDesign(const Control &other)
{
    const auto &o = static_cast<const TextBox &>(other);
    m_mask = o.m_mask;
    m_prompt = o.m_prompt;
    m_passwordChar = o.m_passwordChar;
    m_alignment = o.m_alignment;
    m_locked = o.m_locked;
}

void TextBox::release()
{
    Control::release();
    m_lastText.clear();
    m_mask.clear();
    m_prompt = QLatin1Char(' ');
    m_passwordChar = QChar();
    m_alignment = 0;
    m_locked = false;
}

QString TextBox::widgetText() const
{
    auto *edit = static_cast<QLineEdit *>(rawWidget());
    if (!edit)
        return {};
    // With a mask the text holds its literals and a prompt for each empty position, as shown.
    return m_mask.isEmpty() ? edit->text() : edit->displayText();
}

void TextBox::textChangedByWidget()
{
    const QString now = widgetText();
    if (now == m_lastText)
        return;
    // Stored before raising, so that a handler that writes Text compares against the new text and
    // does not report the old difference again.
    m_lastText = now;
    raise(Change);
}

QString TextBox::Text() const
{
    // widgetText answers with an empty string when there is no widget, so the widget is requested
    // first.
    widget();
    return widgetText();
}

void TextBox::setText(const QString &text)
{
    auto *edit = as<QLineEdit>();
    if (text == widgetText())
        return;
    {
        // The change is raised here, once the widget has returned: a failing handler must not
        // unwind through the widget's own code.
        const QSignalBlocker quiet(edit);
        edit->setText(text);
    }
    // A write that the mask turns into the same text changes nothing, and raises nothing.
    textChangedByWidget();
}

int TextBox::SelStart() const
{
    auto *edit = as<QLineEdit>();
    // The caret may stand at either end of a selection, so its position alone would not give the
    // start.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TextBox::setSelStart(int start)
{
    auto *edit = as<QLineEdit>();
    edit->deselect();
    edit->setCursorPosition(std::clamp(start, 0, static_cast<int>(widgetText().size())));
}

int TextBox::SelLength() const
{
    auto *edit = as<QLineEdit>();
    return edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
}

void TextBox::setSelLength(int length)
{
    auto *edit = as<QLineEdit>();
    const int start = SelStart();
    // The end is kept inside the text: with "Hello", a start of 3 and a length of 10, it becomes 5
    // and two characters are selected. A negative length counts as 0 and leaves just the caret.
    const int end = std::clamp(start + std::max(length, 0), 0, static_cast<int>(widgetText().size()));
    if (end == start) {
        edit->deselect();
        edit->setCursorPosition(start);
    } else {
        edit->setSelection(start, end - start);
    }
}

QString TextBox::SelText() const
{
    return as<QLineEdit>()->selectedText();
}

void TextBox::setSelText(const QString &text)
{
    {
        const QSignalBlocker quiet(as<QLineEdit>());
        as<QLineEdit>()->insert(text);
    }
    textChangedByWidget();
}

int TextBox::MaxLength() const
{
    const int length = as<QLineEdit>()->maxLength();
    // 32767 is QLineEdit's own default limit and stands for no limit here, so it reads back as 0.
    return length >= 32767 ? 0 : length;
}

void TextBox::setMaxLength(int length)
{
    as<QLineEdit>()->setMaxLength(length <= 0 ? 32767 : length);
}

void TextBox::setLocked(bool locked)
{
    as<QLineEdit>()->setReadOnly(locked);
    m_locked = locked;
}

void TextBox::setAlignment(int alignment)
{
    as<QLineEdit>()->setAlignment(qtAlignment(alignment));
    m_alignment = alignment;
}

void TextBox::setMask(const QString &mask)
{
    widget();
    m_mask = mask;
    applyMask();
}

void TextBox::setPromptChar(QChar prompt)
{
    widget();
    m_prompt = prompt;
    applyMask();
}

void TextBox::applyMask()
{
    auto *edit = as<QLineEdit>();
    {
        const QSignalBlocker quiet(edit);
        edit->setInputMask(m_mask.isEmpty() ? QString() : qtMask(m_mask, m_prompt));
    }
    // A new mask can change the shown text by itself: "##/##" with the prompt "_" turns an empty
    // box into "__/__".
    textChangedByWidget();
}

void TextBox::setPasswordChar(QChar character)
{
    m_passwordChar = character;
    // Any character but null switches hiding on; the widget draws its style's symbol, not this
    // character.
    as<QLineEdit>()->setEchoMode(character.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::copyContent(const Control &other)
{
    const auto &o = static_cast<const TextBox &>(other);
    setText(o.Text());
}

} // namespace ui
