/*
 * Finds an update installer, checks it and starts it from a private copy. UpgradeRequired leads
 * the way: it compares revisions, reads the file into memory, has the signature checked against
 * those bytes, asks the user, and passes the same bytes to PrivateCopy. The helpers raise runtime
 * errors, which end up in ReportError, except in WriteUpdateLog, which swallows its own.
 */
#include "startup/VersionUpgrade.h"

#include "platform/basic/DateFunctions.h"
#include "platform/basic/Format.h"
#include "platform/basic/NumericText.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/files/Application.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"
#include "platform/files/Process.h"
#include "platform/files/TextFile.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Interaction.h"
#include "startup/InstallerSignature.h"
#include "startup/ProgramEnd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <optional>

void VersionUpgrade::UpgradeRequired(const QString &productName, qint16 installedRevision,
                                     const QString &databaseFolder, bool &upgrade)
{
    // Cleared first, so that each early return leaves the caller with false.
    upgrade = false;
    try {
        const QString shortName = ProductShortName(productName);
        const QString updates = databaseFolder + QStringLiteral("Updates/");
        // Installers carry no ".exe" here: "Update", the short name and two characters.
        const QStringList found = files::listDir(updates + QStringLiteral("Update") + shortName + QStringLiteral("??"));
        if (found.isEmpty())
            return;
        const QString installer = found.first();
        // In "UpdatePelmar07" the short name starts at 6 and is 6 long, so the two characters from
        // 12 are "07". Val makes that 7: an installed revision 6 gets the offer, a 7 does not. The
        // search ignores case, as the file's name may be written differently.
        const qsizetype at = installer.indexOf(shortName, 0, Qt::CaseInsensitive);
        if (at >= 0)
            upgrade = installedRevision < vb::Val(installer.mid(at + shortName.size(), 2));
        if (!upgrade)
            return;

        // Read once: the bytes checked are the bytes that run, whatever happens to the file meanwhile.
        const QByteArray contents = ReadWhole(updates + installer);
        // Taken from the original file, because the copy is a new file and would not have the mark
        // by itself.
        const bool executable = QFileInfo(files::resolvePath(updates + installer)).isExecutable();
        // An empty result means the installer is accepted; otherwise it holds the reason, which
        // goes into the log. A missing signature is passed on as nothing, and the decision is left
        // to Refusal.
        const std::optional<QString> refusal =
            InstallerSignature::Refusal(installer, contents, ReadSignature(updates + installer),
                                        settings::InstallationSettings().updatePublicKey());
        if (refusal) {
            // The comparison of revisions had already set this to true.
            upgrade = false;
            WriteUpdateLog(QStringLiteral("Update installer ") + installer + QStringLiteral(" not offered: ") + *refusal);
            return;
        }
        const int answer = ui::MsgBox(QStringLiteral("Your ") + productName
                                          + QStringLiteral(" needs updating to the latest version.")
                                          + QStringLiteral("\n\n") + QStringLiteral("Do you want to install it now ?"),
                                      ui::vbQuestion + ui::vbYesNo);
        if (answer == ui::vbYes) {
            const QString copy = PrivateCopy(installer, contents, executable);
            try {
                // Started detached, because this program ends right afterwards and the installer
                // has to outlive it. The copy is not removed on success, since the installer is
                // running from it.
                files::startDetached(copy);
            } catch (const vb::RuntimeError &) {
                // A copy that never ran is of no further use.
                QDir(QFileInfo(copy).absolutePath()).removeRecursively();
                // Passed on to the outer handler, which shows the error and ends the program.
                throw;
            }
        }
        // The installer replaces the program: it must not be running, whatever the answer.
        modSetupGlobal::EndProgram();
    } catch (const vb::RuntimeError &error) {
        ReportError(QStringLiteral("VersionUpgrade"), QStringLiteral("UpgradeRequired()"), error);
    }
}

QByteArray VersionUpgrade::ReadWhole(const QString &path)
{
    QFile file(files::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        vb::RuntimeError::raise(vb::ErrFileNotFound);
    return file.readAll();
}

// A signature file that cannot be opened counts as none; one that is empty gives an empty array
// instead, so the two remain distinct for the check.
std::optional<QByteArray> VersionUpgrade::ReadSignature(const QString &installerPath)
{
    QFile file(files::resolvePath(installerPath + QStringLiteral(".sig")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString VersionUpgrade::PrivateCopy(const QString &name, const QByteArray &contents, bool executable)
{
    // A folder of our own that nobody else may enter, so the copy cannot be swapped before it runs.
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/Pelmar-installer-XXXXXX"));
    // mkdtemp replaces the X characters inside this buffer, so folder holds the real name only
    // after the call. It creates the folder with access for its owner alone.
    if (!::mkdtemp(folder.data()))
        files::raiseFileError(files::ErrPermissionDenied);
    const QString path = QFile::decodeName(folder) + QLatin1Char('/') + name;
    QFile copy(path);
    // The rights are given when the file is created, so there is no moment at which group or
    // others could open it.
    const QFileDevice::Permissions mode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | (executable ? QFileDevice::ExeOwner : QFileDevice::Permissions());
    // NewOnly refuses a file that already exists. The count of bytes and the flush catch a full
    // disk, so a cut-off installer is not started.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode) || copy.write(contents) != contents.size()
        || !copy.flush())
        files::raiseFileError(files::ErrPermissionDenied);
    // Closed before the path is handed out, because Linux refuses to run a file that is still open
    // for writing.
    copy.close();
    return path;
}

void VersionUpgrade::ReportError(const QString &moduleName, const QString &procName, const vb::RuntimeError &error)
{
    QApplication::beep();
    ui::MsgBox(QStringLiteral("Exe = ") + files::Application::exeName() + QLatin1Char('\n') + db::DBEngine::Version()
                   + QLatin1Char('\n') + QStringLiteral("Module = ") + moduleName + QLatin1Char('\n')
                   + QStringLiteral("Proc = ") + procName + QLatin1Char('\n')
                   // Our code carries no line numbers.
                   + QStringLiteral("Error Line =") + QStringLiteral("0") + QLatin1Char('\n')
                   + QStringLiteral("Error Code =") + QString::number(error.number()) + QLatin1Char('\n')
                   + QStringLiteral("Message: ") + error.description(),
               ui::vbCritical, QStringLiteral(" ERROR"));
    // ReportError is declared noreturn, so it depends on this call not coming back.
    modSetupGlobal::EndProgram();
}

// The whole name must match, including case. Any other product gets an empty short name, and the
// folder is then searched for "Update" and two characters.
QString VersionUpgrade::ProductShortName(const QString &productName) const
{
    return productName == QLatin1String("Pelmar Almont") ? QStringLiteral("Pelmar") : QString();
}

void VersionUpgrade::WriteUpdateLog(const QString &text) const
{
    // The update checker's log, in its format; a log that cannot be written costs nothing more.
    try {
        // Read once, so that the date and the time in the line belong to the same moment even at
        // midnight.
        const vb::Date now = vb::Now();
        const QString path = files::Application::path() + QStringLiteral("/UpdateLog.txt");
        files::TextFile log = files::fileExists(path) ? files::TextFile::openForAppending(path) : files::TextFile::create(path);
        // In these formats "nn" stands for minutes, as "mm" is the month.
        log.writeLine(text + QStringLiteral(" -") + vb::Format(now, QStringLiteral("dd/mm/yyyy")) + QLatin1Char(' ')
                      + vb::Format(now, QStringLiteral("hh:nn:ss")));
        log.close();
    } catch (const vb::RuntimeError &) {
    }
}
