/*
 * Translates between Qt's input values and the vb constants that handlers work with, for keys,
 * modifiers, mouse buttons and cursors. The functions are stateless and independent of each other,
 * apart from keyCode(), which tries the keypad table first, then the ranges of letters, digits and
 * function keys, then the named keys, and last the punctuation table. Values without a counterpart
 * get a neutral result, such as 0 or the arrow cursor, rather than an error.
 */
#include "platform/ui/Mapping.h"

#include "platform/ui/UiConstants.h"

#include <QKeyEvent>

namespace ui::mapping {

namespace {

// Qt names a key by the character it yields, so the shifted and the plain character of one key are
// listed together: both `;` and `:` give 186. The result 0 is also keyCode()'s answer for an
// unknown key.
int oemKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

// Codes for keys pressed on the numeric keypad, which differ from those of the same characters
// elsewhere: 7 gives vbKeyNumpad0 + 7 here but vbKey0 + 7 in keyCode(). The result -1 tells the
// caller to go on with its general tables.
int keypadKeyCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKeyNumpad0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return vbKeyMultiply;
    case Qt::Key_Plus: return vbKeyAdd;
    case Qt::Key_Minus: return vbKeySubtract;
    // Which of the two characters the decimal key yields depends on the keyboard layout, so both
    // count as that key.
    case Qt::Key_Period: case Qt::Key_Comma: return vbKeyDecimal;
    case Qt::Key_Slash: return vbKeyDivide;
    default: return -1;
    }
}

} // namespace

int keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    // This has to come before the digit range and the punctuation table, which would otherwise
    // claim keypad digits and operators. Keypad Enter has no entry there and falls through to
    // vbKeyReturn.
    if (event->modifiers() & Qt::KeypadModifier) {
        const int code = keypadKeyCode(key);
        if (code >= 0)
            return code;
    }
    // The offsets rely on both sets of constants running without gaps. Qt reports the same key for
    // `a` and `A`; the shift state is obtained separately through shiftState().
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return vbKeyA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vbKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Qt reports Shift+Tab as Key_Backtab, which is still the Tab key here.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: return oemKeyCode(key);
    }
}

// Upper and lower case give the same key, so `q` and `Q` both return Key_Q; a caller that needs
// the case must carry the character along with it.
Qt::Key keyForAscii(int ascii)
{
    if (ascii >= 'a' && ascii <= 'z')
        return static_cast<Qt::Key>(Qt::Key_A + (ascii - 'a'));
    if (ascii >= 'A' && ascii <= 'Z')
        return static_cast<Qt::Key>(Qt::Key_A + (ascii - 'A'));
    // For these four control characters the key code equals the character code, which is why vbKey
    // constants can be matched against a character.
    switch (ascii) {
    case vbKeyBack: return Qt::Key_Backspace;
    case vbKeyReturn: return Qt::Key_Return;
    case vbKeyEscape: return Qt::Key_Escape;
    case vbKeyTab: return Qt::Key_Tab;
    default: break;
    }
    // Printable ASCII characters share their code with the Qt key.
    if (ascii >= 0x20 && ascii < 0x7F)
        return static_cast<Qt::Key>(ascii);
    // Reached by 0, other control characters, 0x7F and anything beyond ASCII.
    return Qt::Key_unknown;
}

// The bits add up, so Shift with Ctrl gives vbShiftMask | vbCtrlMask. Other modifiers, the keypad
// flag among them, are dropped.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

// Takes a set of buttons, so several held at once combine into one value; buttons beyond these
// three contribute nothing.
int mouseButton(Qt::MouseButtons buttons)
{
    int button = 0;
    if (buttons & Qt::LeftButton)
        button |= vbLeftButton;
    if (buttons & Qt::RightButton)
        button |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        button |= vbMiddleButton;
    return button;
}

Qt::CursorShape cursorShape(int pointer)
{
    switch (pointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    // Qt names diagonals after the slash they resemble: SizeBDiagCursor runs like `/`, from
    // north-east to south-west, and SizeFDiagCursor like `\`.
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace ui::mapping
