#pragma once

// The switching of the main window's toolbar buttons.
namespace modButtonCode {

// Enables or disables the main toolbar's button "Save"; then, when the developer switch "Who" is
// "Test", shows the box "acq loaded". Error 35601 when the toolbar has no such button.
void SetSaveButton(bool enabled);

} // namespace modButtonCode
