#pragma once

#include <Qt>

class QKeyEvent;

namespace ui::mapping {

// The system's key code (vbKeyA, vbKeyF1, ...) of a key event; 0 for keys it has no code for.
int keyCode(const QKeyEvent *event);
// The Qt key that types the character `ascii` (for a key press whose KeyAscii a handler changed).
Qt::Key keyForAscii(int ascii);
// vbShiftMask, vbCtrlMask and vbAltMask of Qt modifiers.
int shiftState(Qt::KeyboardModifiers modifiers);
// vbLeftButton, vbRightButton, vbMiddleButton of Qt mouse buttons.
int mouseButton(Qt::MouseButtons buttons);
// The Qt cursor of a MousePointer value.
Qt::CursorShape cursorShape(int pointer);

} // namespace ui::mapping
