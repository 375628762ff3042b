#include "platform/files/OwnerOnly.h"

#include <QFile>

namespace files {

bool makeOwnerOnly(const QString &path)
{
    if (!QFile::exists(path)) {
        QFile file(path);
        // Created with the permissions given, whatever the process's mask allows others.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            return QFile::exists(path) && QFile::setPermissions(path, kOwnerOnly);
        return true;
    }
    return QFile::setPermissions(path, kOwnerOnly);
}

} // namespace files
