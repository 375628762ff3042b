#pragma once

// The message box styles and answers with the values the system's code uses. They are plain
// ints, not enums, because callers add them together (vbCritical + vbAbortRetryIgnore).
namespace ui {

// Buttons: the low bits of a style.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;

// Icons: added to the buttons.
inline constexpr int vbNoIcon = 0;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

// Default button: added to the buttons and icon.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// The answer a message box returns.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Parts of a style.
constexpr int buttonsOf(int style) { return style & 0x0F; }
constexpr int iconOf(int style) { return style & 0xF0; }
// Returns the 1-based number of the default button.
constexpr int defaultButtonOf(int style) { return ((style & 0xF00) >> 8) + 1; }

} // namespace ui
