/*
 * Shows a named data table with an information text in an MDI child window, setting both on the
 * ShowData object before the data is displayed and the window focused.
 */
#include "reports/frmShowDataMDI.h"

#include "platform/ui/FormRegistry.h"
#include "reports/clsShowData.h"

class frmShowDataMDI &frmShowDataMDI()
{
    return ui::FormRegistry::instance<class frmShowDataMDI>();
}

frmShowDataMDI::frmShowDataMDI() : ShowDataForm(QStringLiteral("frmShowDataMDI"), QStringLiteral("Tahoma"))
{
    setMDIChild(true);
}

void frmShowDataMDI::DisplayDataName(const QString &DataTable, const QString &InformationText)
{
    ShowData().DisplayType(DataTable);
    ShowData().InfoText = InformationText;
    ShowData().DisplayData();
    Show();
    SetFocus();
}
