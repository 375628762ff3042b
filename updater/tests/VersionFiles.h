/*
 * Writes the small program and data files that the updater tests put in place. Both helpers
 * replace what is at the path, expect its folder to exist, and close the file on return, so the
 * code under test can read it at once.
 */
#pragma once

#include "updater/VersionRecordReader.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace updatertest {

// Writes a file whose bytes hold the version record major.minor.build.revision between filler.
inline void writeVersionedFile(const QString &path, std::uint32_t major, std::uint32_t minor,
                               std::uint32_t build, std::uint32_t revision,
                               const QByteArray &filler = QByteArrayLiteral("\x7f" "ELF filler bytes"))
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(filler);
    file.write(norrow::encodeVersionRecord(major, minor, build, revision));
    file.write(filler);
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

} // namespace updatertest
