/*
 * Hands over the table name first, has ShowData() display that table, and then blocks in a modal
 * Show until the window has closed.
 */
#include "reports/frmShowDataModal.h"

#include "platform/ui/FormRegistry.h"
#include "reports/clsShowData.h"

class frmShowDataModal &frmShowDataModal()
{
    return ui::FormRegistry::instance<class frmShowDataModal>();
}

frmShowDataModal::frmShowDataModal()
    : ShowDataForm(QStringLiteral("frmShowDataModal"), QStringLiteral("MS Sans Serif"))
{
}

void frmShowDataModal::DisplayDataName(const QString &DataTable)
{
    ShowData().DisplayType(DataTable);
    ShowData().DisplayData();
    Show(ui::vbModal);
}
