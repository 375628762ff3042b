#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

// Places a window in the middle of the screen, where the program's windows start.
inline void CentreOnScreen(ui::Form &form)
{
    form.Move((ui::Screen::Width() - form.Width()) / 2, (ui::Screen::Height() - form.Height()) / 2);
}
