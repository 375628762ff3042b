#pragma once

// The constants that form code passes to the control layer, with the values the system's code uses.
namespace ui {

// Form::Show
enum FormShowConstants { vbModeless = 0, vbModal = 1 };

// Form_QueryUnload's UnloadMode: why the form is closing.
enum QueryUnloadConstants {
    vbFormControlMenu = 0, // the user closed the window
    vbFormCode = 1,        // Unload from code
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,     // an MDI child closing because its MDI form closes
    vbFormOwner = 5,
};

enum WindowStateConstants { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// MdiForm::Arrange
enum ArrangeConstants { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

enum MousePointerConstants {
    vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbSizeAll = 5, vbSizeNESW = 6, vbSizeNS = 7,
    vbSizeNWSE = 8, vbSizeWE = 9, vbUpArrow = 10, vbHourglass = 11, vbNoDrop = 12, vbArrowHourglass = 13,
    vbArrowQuestion = 14, vbCustom = 99,
};

// CheckBox::Value
enum CheckBoxConstants { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// The Shift argument of key and mouse events.
enum ShiftConstants { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The Button argument of mouse events.
enum MouseButtonConstants { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// TextBox and Label Alignment
enum AlignmentConstants { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// ComboBox Style
enum ComboBoxStyle { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// PictureBox and Toolbar Align on an MDI form
enum AlignConstants { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3, vbAlignRight = 4 };

// ListView SortOrder and View
enum ListSortOrderConstants { lvwAscending = 0, lvwDescending = 1 };
enum ListViewConstants { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };

// Grid ColAlignment
enum GridAlignment {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6, flexAlignRightCenter = 7,
    flexAlignRightBottom = 8, flexAlignGeneral = 9,
};

// Key codes of KeyDown and KeyUp.
enum KeyCodeConstants {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90, vbKeyNumpad0 = 96, vbKeyNumpad9 = 105,
    vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF12 = 123,
};

} // namespace ui
