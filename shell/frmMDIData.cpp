// The main window's Data menu: the retail prices index and the eight taper tables, each shown in the
// rate-table child window.
#include "shell/frmMDI.h"

#include "reports/frmShowDataMDI.h"

namespace {

const QString kIndexationInfo = QStringLiteral(
    "Data taken from Dorvane, which is available from Quorvex Software and contains RPI details to the current tax year");

} // namespace

// A parent menu has to exist before its entries, since each Create takes the parent as an
// argument. Captions ending in "..." belong to the entries that BindDataMenu gives a handler;
// those without only open a submenu.
void frmMDI::DesignDataMenu()
{
    mnuData.Create(*this, "&Data");
    mnuIndexation.Create(mnuData, "&Indexation...");
    mnuTaper.Create(mnuData, "&Taper");
    mnuTaperB.Create(mnuTaper, "Business");
    mnuDisposalPre6April.Create(mnuTaperB, "Disposal before 6 April 2000");
    mnutblTaperBdisp05042000acq050498.Create(mnuDisposalPre6April, "Acquisition on or before 5 April 1998...");
    mnutblTaperBdisp05042000acqLatest.Create(mnuDisposalPre6April, "Acquisition after 5 April 1998...");
    mnuDisposalPost5April.Create(mnuTaperB, "Disposal between 6 April 2000 - 5 April 2002");
    mnutblTaperBdisp05042002acq050498.Create(mnuDisposalPost5April, "Acquisition on or before 5 April 1998...");
    mnutblTaperBdisp05042002acqLatest.Create(mnuDisposalPost5April, "Acquisition after 5 April 1998...");
    // Disposals from 6 April 2002 are not split by acquisition date, so this entry opens a table
    // itself where its two neighbours open submenus.
    mnuDisposalPost5April2002.Create(mnuTaperB, "Disposal on or after 6 April 2002...");
    mnuTaperNB.Create(mnuTaper, "Non-Business");
    mnuTaperNBAcq170398.Create(mnuTaperNB, "Acquisition before 18 March 1998...");
    mnuTaperNBacq050498.Create(mnuTaperNB, "Acquisition from 18 March 1998 - 5 April 1998...");
    mnuTaperNBacqPost050498.Create(mnuTaperNB, "Acquisition after 5 April 1998...");
}

void frmMDI::BindDataMenu()
{
    // Each pair is written out because a table name can't be derived from its entry's name:
    // mnuDisposalPost5April2002 shows "tblTaperBdispLatestacqLatest" and mnuTaperNBacqPost050498
    // shows "tblTaperNBacqLatest". A new leaf entry needs a row here as well as its Create call
    // above.
    const struct {
        ui::Menu *entry;
        const char *table;
    } entries[] = {
        {&mnuIndexation, "Indexation"},
        {&mnutblTaperBdisp05042000acq050498, "tblTaperBdisp05042000acq050498"},
        {&mnutblTaperBdisp05042000acqLatest, "tblTaperBdisp05042000acqLatest"},
        {&mnutblTaperBdisp05042002acq050498, "tblTaperBdisp05042002acq050498"},
        {&mnutblTaperBdisp05042002acqLatest, "tblTaperBdisp05042002acqLatest"},
        {&mnuDisposalPost5April2002, "tblTaperBdispLatestacqLatest"},
        {&mnuTaperNBAcq170398, "tblTaperNBacq170398"},
        {&mnuTaperNBacq050498, "tblTaperNBacq050498"},
        {&mnuTaperNBacqPost050498, "tblTaperNBacqLatest"},
    };
    for (const auto &e : entries) {
        const QString table = QLatin1String(e.table);
        // Only the index comes with a word on where its figures come from.
        const QString info = table == QStringLiteral("Indexation") ? kIndexationInfo : QString();
        // The name, table and text are captured by value because they are locals of the loop, gone
        // long before the first click. The inner lambda copies table and info again for the same
        // reason.
        e.entry->Click = [this, name = e.entry->Name(), table, info] {
            RunCommand(name + QStringLiteral("_Click"), [table, info] { frmShowDataMDI().DisplayDataName(table, info); });
        };
    }
}
