#pragma once

#include <cstdint>

/*
 * The version record that every program file and component carries in its own bytes, in the
 * section ".pelmar_version". It holds the fields of a fixed file information block: the file
 * version as major.minor (most significant word) and build.revision (least significant word).
 *
 * To give a target its record, add one source that holds the record to it:
 *
 *     target_sources(Pelmar PRIVATE ${CMAKE_SOURCE_DIR}/updater/VersionRecordEmbed.cpp)
 *
 * which records the project version (major.minor.0.revision), or write at file scope in one
 * source of the target, for a version of its own:
 *
 *     #include "updater/VersionRecord.h"
 *     PELMAR_VERSION_RECORD(1, 2, 0, 15);
 *
 * A file holds one record. VersionRecordReader finds it in a file's bytes by its marker.
 */

namespace norrow {

// The marker that opens a record. Only records spell it out; the reader builds it at run time so
// that its own bytes never hold a second copy.
#define PELMAR_VERSION_MARKER "PelmarVersionRc" // 15 characters and the closing zero
inline constexpr int kVersionMarkerLength = 16;
inline constexpr std::uint32_t kVersionSignature = 0xFEEF04BDu;
inline constexpr std::uint32_t kVersionStructVersion = 0x00010000u;

/** A fixed file information block behind its marker; every field little-endian, 13 words. */
struct VersionRecord {
    char marker[kVersionMarkerLength];
    std::uint32_t signature;
    std::uint32_t structVersion;
    std::uint32_t fileVersionMS;
    std::uint32_t fileVersionLS;
    std::uint32_t productVersionMS;
    std::uint32_t productVersionLS;
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOS;
    std::uint32_t fileType;
    std::uint32_t fileSubtype;
    std::uint32_t fileDateMS;
    std::uint32_t fileDateLS;
};
static_assert(sizeof(VersionRecord) == kVersionMarkerLength + 13 * 4, "the record has no padding");

// Packs two 16-bit parts into one word, the first in the high half.
constexpr std::uint32_t versionWord(std::uint32_t high, std::uint32_t low)
{
    return ((high & 0xFFFFu) << 16) | (low & 0xFFFFu);
}

// Returns the record of a file version; file type 1 is a program, 2 a library.
constexpr VersionRecord makeVersionRecord(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                                          std::uint32_t revision, std::uint32_t fileType = 1)
{
    return VersionRecord{PELMAR_VERSION_MARKER, kVersionSignature, kVersionStructVersion,
                         versionWord(major, minor), versionWord(build, revision),
                         versionWord(major, minor), versionWord(build, revision),
                         0x3Fu, 0u, 0x40004u, fileType, 0u, 0u, 0u};
}

} // namespace norrow

#if defined(__has_attribute)
#if __has_attribute(retain)
#define PELMAR_VERSION_RETAIN __attribute__((retain))
#endif
#endif
#ifndef PELMAR_VERSION_RETAIN
#define PELMAR_VERSION_RETAIN
#endif

// Places the version record of this file in its bytes; use once per program or library.
#define PELMAR_VERSION_RECORD(major, minor, build, revision)                                          \
    extern "C" __attribute__((used, visibility("hidden"), section(".pelmar_version")))                \
    PELMAR_VERSION_RETAIN const ::norrow::VersionRecord pelmarVersionRecord =                        \
        ::norrow::makeVersionRecord(major, minor, build, revision)
