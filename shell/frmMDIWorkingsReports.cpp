// The hidden Reports entries of the workings sheets: each workings report of the active acquisition,
// and "All...", the main report shown and then the three workings.
#include "shell/frmMDI.h"

#include "engine/modRelief.h"
#include "entry/frmAcq.h"
#include "reports/clsReport.h"
#include "shell/ActiveDetails.h"
#include "startup/modSetupGlobal.h"

namespace {

clsReport &Report()
{
    if (!modSetupGlobal::objReport)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    return *modSetupGlobal::objReport;
}

frmAcq &ActiveWindow()
{
    frmAcq *window = ActiveDetails().ActiveAcquisition();
    if (!window)
        vb::RuntimeError::raise(vb::ErrObjectRequired);
    return *window;
}

void IndexationWorkings()
{
    Report().IndexationReport(ActiveDetails());
}

// The figures of the last retirement relief band calculation.
void RetirementWorkings()
{
    Report().RetirementReport(modRelief::lngFullGain, modRelief::lngFullRelief, modRelief::lng50PercentGain,
                              modRelief::lng50PercentRelief, modRelief::sngQualifyingProportion, ActiveDetails());
}

void TaperWorkings()
{
    Report().TaperReliefReport(ActiveWindow());
}

} // namespace

void frmMDI::BindWorkingsReports()
{
    mnuSubIndexation.Click = [this] { RunCommand(QStringLiteral("mnuSubIndexation_Click"), IndexationWorkings); };
    mnuSubRetirement.Click = [this] { RunCommand(QStringLiteral("mnuSubRetirement_Click"), RetirementWorkings); };
    mnuSubTaper.Click = [this] { RunCommand(QStringLiteral("mnuSubTaper_Click"), TaperWorkings); };
    mnuAllReports.Click = [this] {
        RunCommand(QStringLiteral("mnuAllReports_Click"), [] {
            Report().MainReport(ActiveWindow(), false);
            IndexationWorkings();
            RetirementWorkings();
            TaperWorkings();
        });
    };
}
