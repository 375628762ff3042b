#pragma once

#include <QStringList>

namespace ui {
class Form;
}

namespace pelmartest {

/**
 * The captions of a loaded form's labels, check boxes, option buttons and command buttons that do not
 * show whole, measured with the control's own font: wider or taller than the control (a label that
 * wraps must show all its lines; hidden controls count too, as the form may show them), or, for a
 * control in view, meeting a box or button beside it or a label stacked above it.
 *
 *     EXPECT_EQ(captionsCutOff(frmOpen()), QStringList());
 */
QStringList captionsCutOff(ui::Form &form);

// With PELMAR_PICTURES set to a folder, saves the form's window there as "<name>.png", for a person to
// look at; otherwise nothing.
void savePicture(ui::Form &form, const char *name);

} // namespace pelmartest
