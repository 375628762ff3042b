#pragma once

#include <QString>

#include <cstdint>

/*
 * The update checker's helpers for file versions and the components folder. A file's version is
 * the file version of its version record (VersionRecord.h): major.minor.build.revision, each part
 * 0 to 65535.
 */
namespace mdlUpdCheck {

// Returns the high-order 16 bits of value (0 to 65535).
std::int32_t HiWord(std::int32_t value);
// Returns the low-order 16 bits of value (0 to 65535).
std::int32_t LoWord(std::int32_t value);

// Returns part 0: the version text "1.2.0.15"; parts 1 to 4: major, minor, build or revision
// alone. Any other part, a missing file or a file without a version record gives "".
QString GetFileVersion(const QString &fileName, std::int16_t part);

// Returns true when installedFile does not exist or candidateFile has the higher version, the
// parts compared as numbers from major to revision. Raises vb::RuntimeError 13 when
// installedFile exists and either file has no version.
bool IsNewerVersion(const QString &candidateFile, const QString &installedFile);

// Returns 0 when a equals b, 1 when a is greater, 2 when a is smaller.
std::int16_t CompareNumbers(std::int32_t a, std::int32_t b);

// Returns the installation's components folder, where system files go: the program folder &
// "/components", without a trailing separator.
QString GetSystemDir();

} // namespace mdlUpdCheck
