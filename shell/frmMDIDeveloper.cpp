// The main window's developer command that records results for the verification tools.
#include "shell/frmMDI.h"

#include "activestate/clsActiveDetails.h"
#include "entry/frmAcq.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Screen.h"
#include "shell/ActiveDetails.h"
#include "shell/VerificationDatabase.h"
#include "shell/frmVerification2.h"
#include "startup/modSetupGlobal.h"

namespace {

QStringList SavedAcquisitionNames()
{
    QStringList names;
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(QStringLiteral("Select strSaveTitle from tblAcquisition"));
    for (; !rs.EOF_(); rs.MoveNext())
        names << modSetupGlobal::NullToString(rs.Fields(0).Value());
    rs.Close();
    return names;
}

// Opens the acquisition, records what its window shows and closes the window again, also when the
// recording fails (a missing verification database): the failure then ends the command.
void RecordAcquisition(const QString &name)
{
    ActiveDetails().OpenAcquisition(name);
    frmAcq *window = ActiveDetails().ActiveAcquisition();
    if (!window)
        return;
    try {
        window->recordResults();
    } catch (...) {
        window->Unload();
        throw;
    }
    window->Unload();
}

} // namespace

void frmMDI::mnuRecordResults_Click()
{
    ui::Screen::setMousePointer(ui::vbHourglass);
    try {
        for (const QString &name : SavedAcquisitionNames())
            RecordAcquisition(name);
    } catch (...) {
        ui::Screen::setMousePointer(ui::vbDefault);
        throw;
    }
    ui::Screen::setMousePointer(ui::vbDefault);
    ui::MsgBox(QStringLiteral("Results Recorded"), ui::vbInformation, QStringLiteral("Verification Routine"));
    ShowVariations();
}

void frmMDI::ShowVariations()
{
    // Before the window loads: a load that fails would leave it loaded with an empty list.
    if (!frmVerification2().Loaded())
        VerificationDatabase::Open().Close();
    frmVerification2().Show();
}
