#pragma once

#include "reports/ShowDataForm.h"

#include <QString>

/**
 * The rate-table window that lives beside the acquisition windows in the main window, opened from the
 * Data menu. One window, re-used: a further table refills it, keeping the grid's column widths and
 * fixed column from the table before.
 *
 *     frmShowDataMDI().DisplayDataName("tblTaperNBacqLatest", "");
 */
class frmShowDataMDI : public ShowDataForm {
public:
    frmShowDataMDI();

    // Fills the window with the table (one of the viewer's own names) and the information text,
    // shows it and gives it the focus.
    void DisplayDataName(const QString &DataTable, const QString &InformationText);
};

// The rate-table child window of the run.
class frmShowDataMDI &frmShowDataMDI();
