#pragma once

#include "updater/VersionRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace norrow {

/*
 * Finds the version record in the bytes of a program file or component. A marker counts only
 * when the signature and structure version follow it; the first such record wins.
 */

// Returns the record held in bytes, or nothing when they hold none.
std::optional<VersionRecord> findVersionRecord(const QByteArray &bytes);
// Returns the record of a file; nothing when the file is missing, unreadable or holds none.
std::optional<VersionRecord> readVersionRecord(const QString &path);
// Returns the bytes of the record of a file version as a file holds them, for tools and tests that
// make versioned files. The bytes are built at run time, so the caller's code holds no record.
QByteArray encodeVersionRecord(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                               std::uint32_t revision, std::uint32_t fileType = 1);

} // namespace norrow
