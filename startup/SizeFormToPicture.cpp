/*
 * Fits a window to its picture; automatic sizing is switched on first because the height and width
 * read next must be the picture's.
 */
#include "startup/StandardFunctions.h"

#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"

namespace StandardFunctions {

void SizeFormToPicture(ui::Form &form, ui::PictureBox &picture)
{
    picture.setAutoSize(true);
    form.setHeight(picture.Height());
    form.setWidth(picture.Width());
}

} // namespace StandardFunctions
