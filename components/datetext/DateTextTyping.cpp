// What the date box does while the user types in it, and as it gains and loses the focus.
#include "components/datetext/DateText.h"

#include "components/datetext/DateEditBox.h"
#include "components/datetext/DateTextRules.h"
#include "platform/basic/RuntimeError.h"
#include "platform/ui/Mapping.h"
#include "platform/ui/UiConstants.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace prjDateTB {

namespace rules = DateTextRules;

namespace {

bool isDigit(int k)
{
    return k >= '0' && k <= '9';
}

// A focus change that the program sees: not a list or menu opening, not another program's window.
bool realFocusChange(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    // A window change counts while some window of this program is active; when none is, the focus
    // went to another program and the date is left as typed.
    return !(reason == Qt::ActiveWindowFocusReason && !QApplication::activeWindow());
}

} // namespace

bool DateText::filterEvent(QObject *watched, QEvent *event)
{
    QWidget *child = inputWidget();
    if (watched == child && child) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Key presses do not go on to Control::filterEvent, since keyPressed raises KeyDown
            // and KeyPress itself.
            return keyPressed(watched, static_cast<QKeyEvent *>(event));
        case QEvent::FocusOut:
            // The box completes and checks its date before the host hears of the focus loss.
            if (m_hasFocus && realFocusChange(static_cast<QFocusEvent *>(event))) {
                // Cleared before the date is completed, so that a further focus loss during that
                // work does not run it a second time.
                m_hasFocus = false;
                txtDate_LostFocus();
            }
            break;
        default:
            break;
        }
    }
    const bool swallowed = Control::filterEvent(watched, event);
    if (watched == rawWidget() && event->type() == QEvent::MouseButtonRelease) {
        // The position is relative to the widget, so a button released outside the box raises no
        // Click.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && rawWidget()->rect().contains(mouse->position().toPoint()))
            raise(Click);
    }
    return swallowed;
}

bool DateText::keyPressed(QObject *watched, QKeyEvent *key)
{
    // The replacement key sent below comes back through this filter; it must reach the child
    // without raising the events again.
    if (m_resending)
        return false;
    int code = ui::mapping::keyCode(key);
    if (code) {
        raise(KeyDown, code, ui::mapping::shiftState(key->modifiers()));
        // A KeyDown handler can cancel a key by setting its code to 0. That ends only keys without
        // text; one that makes a character still goes through the KeyPress rules.
        if (code == 0 && key->text().isEmpty())
            return true;
    }
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    const int ascii = text.at(0).unicode();
    // Tab moves the focus and Delete edits: neither makes a character.
    if (ascii == ui::vbKeyTab || ascii == 0x7F || ascii == 0)
        return false;
    int keyAscii = ascii;
    // The box's own rules run first, so the host's KeyPress handler receives the key as they left
    // it, 0 for a refused one.
    if (txtDate_KeyPress(keyAscii))
        raise(KeyPress, keyAscii);
    if (keyAscii == 0)
        return true;
    // The child acts on the event it is given, so a changed character travels in a new event and
    // the original is swallowed.
    if (keyAscii != ascii) {
        QKeyEvent changed(QEvent::KeyPress, ui::mapping::keyForAscii(keyAscii), key->modifiers(),
                          QString(QChar(keyAscii)), key->isAutoRepeat());
        m_resending = true;
        QCoreApplication::sendEvent(watched, &changed);
        m_resending = false;
        return true;
    }
    return false;
}

// The key rules; returns whether KeyPress is raised (not while locked).
bool DateText::txtDate_KeyPress(int &KeyAscii)
{
    if (blnLocked) {
        KeyAscii = 0;
        return false;
    }
    DateEditBox *child = box();
    // With a selection, the typed character lands at its start, wherever the cursor stands.
    const int p = child->hasSelectedText() ? child->selectionStart() : child->cursorPosition();
    const int l = child->hasSelectedText() ? static_cast<int>(child->selectedText().size()) : 0;
    const int k = KeyAscii;
    // In "dd/mm/yyyy" positions 2 and 5 hold the separators, while 1 and 4 follow the first digit
    // of the day or month. An allowed "/" or "-" typed there ends a one-digit day or month early.
    const bool typedSeperator = (k == Slash && blnSlashAllowable) || (k == Dash && blnDashAllowable);
    if (((p == 1 || p == 4) && typedSeperator) || p == 2 || p == 5) {
        switch (k) {
        case Dash: applySeperatorMask(Dash, blnDashAllowable); break;
        case Dot: applySeperatorMask(Dot, blnDotAllowable); break;
        case Slash: applySeperatorMask(Slash, blnSlashAllowable); break;
        case ui::vbKeyBack: break;
        default: setBoxMask(rules::maskOf(lngDefaultSeperator)); break;
        }
        // Steps over the separator. KeyAscii is left alone, so the key still goes to the child: a
        // "3" typed at position 2 lands at position 3, as the month's first digit.
        child->setCursorPosition(p + 1);
        return true;
    }
    // Codes up to 31, such as Backspace, pass through; other characters that are not digits are
    // refused.
    if (k > 31 && !isDigit(k)) {
        KeyAscii = 0;
    } else if (l == 2 && p == 3 && isDigit(k)) {
        // The month is selected: the digit replaces it and leaves room for a second one.
        const QString ft = formattedText();
        // With "12/03/2004" and the key "1" the text becomes "12/1 /2004", and the cursor waits at
        // 4 for the second digit. The key is then set to 0 because its digit is already in the
        // text.
        setBoxText(ft.left(3) + QChar(k) + u' ' + ft.mid(5));
        child->setCursorPosition(4);
        KeyAscii = 0;
    }
    return true;
}

// A separator that is not allowed brings in the default one's mask and leaves the display format
// and the current separator as they were.
void DateText::applySeperatorMask(std::int32_t seperator, bool allowed)
{
    if (!allowed) {
        setBoxMask(rules::maskOf(lngDefaultSeperator));
        return;
    }
    setBoxMask(rules::maskOf(seperator));
    setDisplayFormat(rules::displayFormatOf(seperator));
    lngCurrentSeperator = seperator;
}

void DateText::txtDate_Change()
{
    if (blnIgnoreNextChange)
        return;
    const QString t = boxText();
    const QChar d(lngDefaultSeperator);
    const QString trimmed = t.trimmed();
    // An empty mask still holds its separators: "  /  /    " trims to "/  /", which counts as
    // empty just as a blank text does.
    if (trimmed.isEmpty() || trimmed == QString(d) + QStringLiteral("  ") + d)
        emptyBox(!t.isEmpty() || m_clearingMask);
    else
        raise(Change);
}

void DateText::emptyBox(bool heldCharacters)
{
    // Taking the mask off and clearing the text each notify the box again; those are swallowed.
    blnIgnoreNextChange = true;
    setBoxMask(QString());
    if (!box()->text().isEmpty())
        box()->setText(QString());
    // Lifted before Change is raised, so that a handler writing to the box has its own change
    // noticed.
    blnIgnoreNextChange = false;
    lngCurrentSeperator = lngDefaultSeperator;
    if (heldCharacters)
        raise(Change);
}

void DateText::txtDate_GotFocus(Qt::FocusReason reason)
{
    // Mirrors realFocusChange: closing a menu or list is no new entry, so the user's cursor and
    // selection stay put.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || m_hasFocus)
        return;
    m_hasFocus = true;
    DateEditBox *child = box();
    child->setCursorPosition(0);
    if (!boxText().trimmed().isEmpty())
        child->setSelection(0, static_cast<int>(formattedText().size()));
}

void DateText::txtDate_LostFocus()
{
    // An incomplete or impossible date is wiped here, and neither range event is raised for it.
    if (boxText().trimmed().isEmpty() || !IsActualDate(formattedText())) {
        setBoxText(QString());
        return;
    }
    std::int32_t n = 0;
    try {
        expandTwoDigitYear();
        if (formattedText().contains(u' ')) {
            // A day or month of one digit: written out in the separator of the mask in force, so
            // that the date fits the mask and stays in the box.
            setBoxText(rules::writeDate(CActualDateLong(formattedText()), maskSeperator()));
        }
        if (rules::generalDate(formattedText()))
            setBoxText(formattedText());
        n = enteredDayNumber();
    } catch (const vb::RuntimeError &) {
        // A text that fails at any step above empties the box instead of passing the error to the
        // host.
        setBoxText(QString());
        return;
    }
    // floor drops any time of day from the bounds, so the days of the maximum and minimum
    // themselves are in range.
    if (n > std::floor(dtMaximumDate.serial))
        raise(DateTooHighError);
    if (n < std::floor(dtMinimumDate.serial))
        raise(DateTooLowError);
}

void DateText::expandTwoDigitYear()
{
    // Texts of seven characters or more keep their year; "1/3/04" and "120304" are short enough to
    // have theirs completed.
    if (boxText().size() >= 7)
        return;
    const QString ft = formattedText();
    const int yy = ft.right(2).toInt();
    const QString century = yy <= bytLast21stCenturyYear ? QStringLiteral("20") : QStringLiteral("19");
    // The formatted text already has a four-digit year, whose century is replaced by the box's own
    // rule: "01/03/2004" gives "01/03/" + "20" + "04" when the limit is 29.
    setBoxText(ft.left(ft.size() - 4) + century + ft.right(2));
}

std::int32_t DateText::enteredDayNumber() const
{
    const QString t = boxText();
    const QString ft = formattedText();
    // Both sides go through digitLayout, so "12032004" in the box equals the formatted
    // "12/03/2004".
    if (rules::digitLayout(t, true) == rules::digitLayout(ft, true))
        return CActualDateLong(ft);
    // Six characters may be ddmmyy or a short date such as "1/3/04", which digitLayout returns
    // unchanged for the general reading.
    if (t.size() == 6) {
        const std::optional<vb::Date> date = rules::generalDate(rules::digitLayout(t, false));
        if (!date)
            vb::RuntimeError::raise(vb::ErrTypeMismatch);
        return static_cast<std::int32_t>(std::lround(date->serial));
    }
    bool digitsOnly = !t.isEmpty();
    for (const QChar c : t)
        digitsOnly = digitsOnly && c.isDigit();
    if (!digitsOnly)
        return CActualDateLong(t);
    return CActualDateLong(rules::digitLayout(t, true));
}

} // namespace prjDateTB
