#pragma once

#include <QString>
#include <QStringList>

namespace files {

// Starts a program with its arguments as a process of its own and returns its process id
// without waiting for it. No shell is involved: each argument reaches the program as given.
// Raises vb::RuntimeError 53 when the program cannot be started.
qint64 startDetached(const QString &program, const QStringList &arguments = {},
                     const QString &workingFolder = QString());

} // namespace files
