#include "startup/modSetupGlobal.h"

#include "activestate/clsActiveDetails.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/ProgramEnd.h"
#include "shell/frmSplash.h"
#include "startup/modSettingsCheck.h"

#include <QApplication>

namespace modSetupGlobal {

namespace {

// Lets go of what the run holds: the database closes with the active-details object, and the
// update checker goes while the application object still exists.
void EndRun()
{
    objActiveDetails.reset();
    ReleaseUpdateChecker();
}

// Runs one statement of Main under its standard error box; false when the user chose Abort.
bool RunStep(const std::function<void()> &step)
{
    const int answer = ui::runWithErrorBox(strProcName, step);
    if (answer != 0)
        intResponse = static_cast<qint16>(answer);
    return answer != ui::vbAbort;
}

} // namespace

int Main()
{
    strProcName = QStringLiteral("Main()");
    bool british = false;
    // Under any regional settings but British ones the program ends before any window exists.
    if (!RunStep([&] { british = modSettingsCheck::CheckRegionalSettings(true); }) || !british)
        return 0;
    int exitCode = 0;
    try {
        // The splash window's load step runs the installer check and the set-up; the event loop
        // then runs the program until the main window has closed.
        if (RunStep([] { frmSplash().Show(); }))
            exitCode = QApplication::exec();
    } catch (const ProgramEnd &end) {
        // A start-up check ended the run.
        exitCode = end.status();
    }
    // The windows go while the application object still exists.
    ui::FormRegistry::resetAll();
    EndRun();
    return exitCode;
}

} // namespace modSetupGlobal
