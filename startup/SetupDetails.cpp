/*
 * Runs start-up as an ordered list of steps, each under its own error box, and builds the main
 * caption. The active details must be created first because the database steps work on them, and
 * the database path is settled before OpenMainDatabase reads it. OpenMainDatabase reports runtime
 * errors itself, so the list can go on after a failed open.
 */
#include "startup/modSetupGlobal.h"

#include "activestate/clsActiveDetails.h"
#include "platform/basic/Conversions.h"
#include "platform/basic/RuntimeError.h"
#include "platform/files/Application.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Interaction.h"
#include "startup/PelmarSettings.h"
#include "startup/RegKeys.h"

#include <vector>

namespace modSetupGlobal {

namespace {

clsActiveDetails &ActiveDetails()
{
    // If creating the object failed and the user did not abort, a later step arrives here with an
    // empty pointer; error 91 then goes to that step's error box instead of a null dereference.
    if (!objActiveDetails)
        throw vb::RuntimeError(91, QStringLiteral("Object variable or With block variable not set"));
    return *objActiveDetails;
}

void DeveloperBox(const QString &code)
{
    if (PelmarSettings::WhoIsTest())
        ui::MsgBox(code, ui::vbOKOnly);
}

} // namespace

void SetupDetails()
{
    strProcName = QStringLiteral("SetupDetails");
    const QString folder = files::Application::path();
    bool helpFileFound = false;

    // The steps in order; the error box names a failing one by its number, counted from 1.
    const std::vector<std::function<void()>> steps = {
        [] { objActiveDetails = std::make_shared<clsActiveDetails>(); },
        [&] {
            // Where the user may not write the machine-wide registry the value is simply not written.
            QString installDir = folder;
            // SetRegistryString takes its value by non-const reference and may change it, so it
            // gets a copy and the folder used by later steps stays as it was.
            RegKeys::SetRegistryString(RegKeys::HKEY_LOCAL_MACHINE,
                                       QStringLiteral("Software\\Quorvex Software\\") + files::Application::exeName(),
                                       QStringLiteral("InstallDir"), installDir);
        },
        [] { DeveloperBox(QStringLiteral("setup1")); },
        [] {
            // Only the exact "Unknown" is replaced: the "unknown" of a failed open stays, so the
            // user is asked for the file again.
            if (PelmarSettings::Get(QStringLiteral("Database Path"), QStringLiteral("Unknown")) == QLatin1String("Unknown"))
                PelmarSettings::Save(QStringLiteral("Database Path"), PelmarSettings::DefaultDatabasePath());
        },
        [] { DeveloperBox(QStringLiteral("setup2")); },
        [] { OpenMainDatabase(); },
        [] { DeveloperBox(QStringLiteral("setup3")); },
        [] {
            // A missing value and a stored "-1" both become "5"; another number, such as "0", is
            // kept.
            if (vb::CInt(PelmarSettings::Get(QStringLiteral("ActiveFileList"), QStringLiteral("-1"))) == -1)
                PelmarSettings::Save(QStringLiteral("ActiveFileList"), QStringLiteral("5"));
        },
        [&] { PelmarSettings::Save(QStringLiteral("LastRunExePath"), folder); },
        [&] { helpFileFound = files::fileExists(folder + QStringLiteral("/Pelmar.chm")); },
        [&] {
            // The flag is set by the step before; if that check fails with an error it stays false
            // and no help file is set.
            if (helpFileFound)
                files::Application::setHelpFile(folder + QStringLiteral("/Pelmar.chm"));
        },
        [] { UpdateDatabase(ActiveDetails().dbMain); },
    };

    for (std::size_t i = 0; i < steps.size(); ++i) {
        // "SetupDetails LINE: 6" is the database open, so inserting a step renumbers those after
        // it.
        const int answer = ui::runWithErrorBox(strProcName + QStringLiteral(" LINE: ") + QString::number(i + 1), steps[i]);
        // An answer of 0 leaves intResponse alone, so a later step without an answer does not wipe
        // out an earlier one.
        if (answer != 0)
            intResponse = static_cast<qint16>(answer);
        // Abort skips the remaining steps; after another answer the loop moves on.
        if (answer == ui::vbAbort)
            return;
    }
}

QString MainCaption(int major, int minor)
{
    // The minor number is not padded: 2 and 5 give "2.5", not "2.05".
    return QStringLiteral("Pelmar Almont   ") + QString::number(major) + QLatin1Char('.') + QString::number(minor);
}

QString MainCaption()
{
    return MainCaption(files::Application::major(), files::Application::minor());
}

void SetMainCaption(const std::function<void(const QString &)> &setCaption)
{
    setCaption(MainCaption());
}

} // namespace modSetupGlobal
