/*
 * Places a new control's widget at the given pixel rectangle.
 */
#include "platform/ui/Container.h"

#include <QRect>
#include <QWidget>

namespace ui {

void Container::adopt(Control &, QWidget *widget, const QRect &pixels)
{
    widget->setGeometry(pixels);
}

} // namespace ui
