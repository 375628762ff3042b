#include "platform/files/FolderAccessChecker.h"

#include "platform/files/PathResolver.h"
#include "platform/ui/Interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace files {

namespace {

bool &debugMode()
{
    static bool on = false;
    return on;
}

bool canList(const QString &folder)
{
    QDir dir(folder);
    if (!dir.isReadable())
        return false;
    // A listing that fails comes back empty; one that works holds at least "." and "..".
    return !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System).isEmpty();
}

bool canWrite(const QString &folder)
{
    // Only a real file proves the right to write: permission bits say nothing of read-only
    // mounts, access lists or a full disk.
    QTemporaryFile probe(folder + QStringLiteral("/.folder-access-XXXXXX"));
    if (!probe.open())
        return false;
    const bool written = probe.write("1", 1) == 1 && probe.flush();
    probe.close();
    return written;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

bool FolderAccessChecker::DebugMode() const
{
    return debugMode();
}

void FolderAccessChecker::setDebugMode(bool on)
{
    debugMode() = on;
}

bool FolderAccessChecker::CheckFolder(const QString &folder, bool needsWrite, const QString &message)
{
    const QString found = folder.isEmpty() ? QString() : resolvePath(folder);
    const bool exists = !found.isEmpty() && QFileInfo(found).isDir();
    const bool readable = exists && canList(found);
    const bool writable = readable && (!needsWrite || canWrite(found));

    if (debugMode())
        ui::MsgBox(QStringLiteral("Folder check of '") + folder + QStringLiteral("'\nFound as: ")
                       + (exists ? QDir(found).absolutePath() : QStringLiteral("(not found)"))
                       + QStringLiteral("\nReadable: ") + yesNo(readable)
                       + (needsWrite ? QStringLiteral("\nWritable: ") + yesNo(writable) : QString()),
                   ui::vbInformation + ui::vbOKOnly, QStringLiteral("Folder Access"));
    if (writable)
        return true;

    const QString reason = !exists     ? QStringLiteral("it does not exist")
                     : !readable ? QStringLiteral("its contents cannot be read")
                                 : QStringLiteral("no file can be written in it");
    // Callers often start their message with a line break of their own.
    const QString extra = message.trimmed();
    ui::MsgBox(QStringLiteral("The folder '") + folder + QStringLiteral("' cannot be used: ") + reason
                   + QLatin1Char('.') + (extra.isEmpty() ? QString() : QLatin1Char('\n') + extra),
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Folder Access"));
    return false;
}

} // namespace files
