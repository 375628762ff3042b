#pragma once

#include "reports/ShowDataForm.h"

#include <QString>

/**
 * The rate-table window shown modally over the taper workings, for the table a part of the relief
 * was taken from. Its information line stays empty.
 *
 *     frmShowDataModal().DisplayDataName(TaperDetails->TaperTableUsed().value(0));
 */
class frmShowDataModal : public ShowDataForm {
public:
    frmShowDataModal();

    // Fills the window with the table (one of the viewer's own names) and shows it modally; returns
    // when it has closed.
    void DisplayDataName(const QString &DataTable);
};

// The modal rate-table window of the run.
class frmShowDataModal &frmShowDataModal();
