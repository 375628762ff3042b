/*
 * Runs the program's set-up as a list of small steps behind a picture window, each step under the
 * error box, and then opens the main window. Form_Load works through the list and sets
 * blnSetupFinished right after the step that calls SetupDetails. The timer and the click on the
 * picture both test that flag and meet in HandOver. The timer is enabled as early as Design, so it
 * can tick while steps are still running; the flag, not the tick, decides when the main window may
 * open.
 */
#include "shell/frmSplash.h"

#include "platform/basic/RuntimeError.h"
#include "platform/files/Application.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "shell/VersionInformation.h"
#include "shell/frmMDI.h"
#include "startup/PelmarSettings.h"
#include "startup/StandardFunctions.h"
#include "startup/modSetupGlobal.h"

#include <functional>
#include <initializer_list>

namespace {

// The trailing space parts the name from the number that VistaPoint appends: point 3 reads
// "frmSplash:Form_Load 3".
const QString kLoadProcName = QStringLiteral("frmSplash:Form_Load ");

} // namespace

// The function hides the class of the same name, so the word class has to be written wherever the
// type is meant, as in the template argument below.
class frmSplash &frmSplash()
{
    return ui::FormRegistry::instance<class frmSplash>();
}

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash"))
{
    Timer1.Tick = [this] { HandlerGuard::RunQuietly([this] { Timer1_Timer(); }); };
    picSplash.Click = [this] { HandlerGuard::Run(QStringLiteral("picSplash_Click"), [this] { picSplash_Click(); }); };
}

frmSplash::~frmSplash() = default;

void frmSplash::Design()
{
    setCaption("Pelmar Almont");
    // A splash has no frame of its own: the picture is the whole window.
    window()->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Move(0, 0, 6015, 4275);
    CentreOnScreen(*this);
    picSplash.Create(*this, 0, 0, 6015, 4275);
    picSplash.setBorderStyle(0);
    picSplash.setPicture(QStringLiteral(":/shell/splash.png"));
    Label1.Create(picSplash, 360, 330, 5200, 600);
    Label1.setCaption("Pelmar Almont");
    Label1.setFontName("Tahoma");
    Label1.setFontSize(24);
    Label1.setFontBold(true);
    Label1.setBackStyle(0);
    Label1.setForeColor(0xFFFFFF);
    lblVersion.Create(picSplash, 390, 1000, 3000, 285);
    lblVersion.setCaption("version");
    lblVersion.setFontName("Small Fonts");
    lblVersion.setFontSize(9);
    lblVersion.setBackStyle(0);
    lblVersion.setForeColor(0x40CCFF);
    lblCopyright.Create(picSplash, 390, 1320, 4800, 285);
    lblCopyright.setBackStyle(0);
    lblCopyright.setForeColor(0xF0E0D0);
    Timer1.setInterval(8000);
    Timer1.setEnabled(true);
}

void frmSplash::VistaPoint(int number)
{
    if (blnVistaTest)
        ui::MsgBox(modSetupGlobal::strProcName + QString::number(number), ui::vbOKOnly);
}

void frmSplash::Form_Load()
{
    modSetupGlobal::strProcName = kLoadProcName;
    // One function per statement lets the loop below go on with the next statement after an error.
    // The order matters: the developer switch is read before the first VistaPoint tests it, and
    // the window is shown and redrawn before the update check and SetupDetails start.
    const std::initializer_list<std::function<void()>> steps = {
        [this] { blnVistaTest = !PelmarSettings::Get(QStringLiteral("Vista Test")).isEmpty(); },
        [this] { VistaPoint(1); },
        [this] { lblCopyright.setCaption(VersionInformation::LegalCopyright()); },
        [this] {
            // Major 3 and minor 12 give "Version: 3.12", which replaces the placeholder set in
            // Design.
            lblVersion.setCaption(QStringLiteral("Version: ") + QString::number(files::Application::major())
                                  + QLatin1Char('.') + QString::number(files::Application::minor()));
        },
        [] { modSetupGlobal::blnOpenFromMenu = false; },
        [this] { VistaPoint(2); },
        [this] { StandardFunctions::SizeFormToPicture(*this, picSplash); },
        [this] { VistaPoint(3); },
        [this] { Show(); },
        [this] { VistaPoint(4); },
        [this] { ZOrder(0); },
        [this] { VistaPoint(5); },
        [this] { Refresh(); },
        [this] { VistaPoint(6); },
        [] { modSetupGlobal::CheckForUpdateInstaller(); },
        [this] { VistaPoint(7); },
        [this] { Timer1.setEnabled(true); },
        [this] { VistaPoint(8); },
        [] { modSetupGlobal::SetupDetails(); },
        [this] { blnSetupFinished = true; },
        [this] { VistaPoint(9); },
        [this] {
            picSplash.setHeight(Height());
            picSplash.setWidth(Width());
        },
        [this] { VistaPoint(10); },
    };
    for (const auto &step : steps) {
        // The box names whoever set the procedure name last: this step, or SetupDetails.
        const int answer = ui::runWithErrorBox(modSetupGlobal::strProcName, step);
        // A zero leaves intResponse at the last answer given. Any answer but Abort moves on to the
        // next step, so blnSetupFinished is also set when an error in SetupDetails was answered
        // that way.
        if (answer != 0)
            modSetupGlobal::intResponse = static_cast<qint16>(answer);
        if (answer == ui::vbAbort)
            return;
    }
}

void frmSplash::Timer1_Timer()
{
    // Ticks while the set-up's own questions are up find it unfinished.
    if (blnSetupFinished)
        HandOver();
}

void frmSplash::picSplash_Click()
{
    if (blnSetupFinished)
        HandOver();
}

void frmSplash::HandOver()
{
    // The main window's load ends with the modal open dialog: a tick or click meanwhile must not
    // start a second hand-over.
    if (blnHandingOver)
        return;
    blnHandingOver = true;
    Timer1.setEnabled(false);
    try {
        frmMDI().Show();
    } catch (const vb::RuntimeError &) {
        // The splash goes whatever the main window's load did.
    }
    // Only RuntimeError is caught above: an exception of another type skips this line and goes on
    // to the caller.
    Unload();
}
