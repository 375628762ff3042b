#pragma once

#include "platform/ui/MdiForm.h"
#include "shell/frmMDI.h"

// The main window that holds the acquisition windows, or null when they live in another MDI
// window. An acquisition window acts only on the main window it lives in: reaching it through
// frmMDI() would create and load one (its clean-up queries, its open dialog) where there is none.
inline class frmMDI *HostMainWindow()
{
    return dynamic_cast<class frmMDI *>(ui::MdiForm::instance());
}
