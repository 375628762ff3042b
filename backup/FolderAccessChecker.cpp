/*
 * Tests whether a folder can take new files and, when asked to, names the reason it cannot in a
 * message box titled with the current job's program name.
 */
#include "backup/FolderAccessChecker.h"

#include "backup/modMain.h"
#include "platform/ui/Interaction.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

bool FolderAccessChecker::CheckFolder(const QString &folder, std::int32_t, bool inform, const QString &extraMessage)
{
    const QFileInfo info(folder);
    // Creating a file in a folder needs search permission as well as write permission, hence both
    // flags.
    if (info.isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return true;
    if (inform) {
        const QString why = info.exists() ? QStringLiteral("You do not have permission to write to the folder ")
                                          : QStringLiteral("The folder cannot be found: ");
        ui::MsgBox(why + folder + extraMessage, ui::vbExclamation, modMain::ProgramName());
    }
    return false;
}

FolderAccessChecker &folderAccessChecker()
{
    static FolderAccessChecker checker;
    return checker;
}
