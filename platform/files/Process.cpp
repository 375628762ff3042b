/*
 * Starts a separate program through QProcess, resolving letter case only for a name with a slash;
 * a bare name stays as given for the search in PATH.
 */
#include "platform/files/Process.h"

#include "platform/basic/RuntimeError.h"
#include "platform/files/PathResolver.h"

#include <QProcess>

namespace files {

qint64 startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    qint64 pid = 0;
    const QString resolved = program.contains(QLatin1Char('/')) ? resolvePath(program) : program;
    if (!QProcess::startDetached(resolved, arguments, workingFolder, &pid))
        vb::RuntimeError::raise(vb::ErrFileNotFound);
    return pid;
}

} // namespace files
