/*
 * Searches the raw bytes of a file for a version record, and builds such records as bytes. Both
 * search functions end in findIn(), which walks the marker hits and lets recordAt() decide on each
 * one; encodeVersionRecord() lays out the same 68 bytes in the other direction. Words are
 * converted from and to little-endian, whatever the byte order of the host.
 */
#include "updater/VersionRecordReader.h"

#include "platform/files/PathResolver.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace norrow {

namespace {

// The marker with every bit flipped: the reader must not hold the marker itself, or reading a
// file that contains this code would find a record that is not there.
const volatile unsigned char kFlippedMarker[kVersionMarkerLength] = {
    0xAF, 0x9A, 0x93, 0x92, 0x9E, 0x8D, 0xA9, 0x9A, 0x8D, 0x8C, 0x96, 0x90, 0x91, 0xAD, 0x9C, 0xFF};

// The source array is volatile, so the bytes are flipped back at run time and the result is not
// folded into a constant.
QByteArray marker()
{
    QByteArray m(kVersionMarkerLength, '\0');
    for (int i = 0; i < kVersionMarkerLength; ++i)
        m[i] = char(~kFlippedMarker[i]);
    return m;
}

// Word 0 starts right behind the 16 marker bytes, so word 2 lies at 16 + 4 * 2 = 24. There is no
// bounds check here: findIn() makes sure that a whole record fits.
std::uint32_t wordAt(const char *p, int index)
{
    return qFromLittleEndian<std::uint32_t>(p + kVersionMarkerLength + 4 * index);
}

std::optional<VersionRecord> recordAt(const char *p)
{
    if (wordAt(p, 0) != kVersionSignature || wordAt(p, 1) != kVersionStructVersion)
        return std::nullopt;
    std::uint32_t words[13];
    for (int i = 0; i < 13; ++i)
        words[i] = wordAt(p, i);
    VersionRecord record{};
    std::memcpy(record.marker, p, kVersionMarkerLength);
    // The words are in host order by now and the struct has no padding, so they go in as one block
    // of 52 bytes.
    std::memcpy(reinterpret_cast<char *>(&record) + kVersionMarkerLength, words, sizeof words);
    return record;
}

std::optional<VersionRecord> findIn(const char *data, qsizetype size)
{
    const QByteArrayView bytes(data, size);
    const QByteArray m = marker();
    for (qsizetype at = bytes.indexOf(m); at >= 0; at = bytes.indexOf(m, at + 1)) {
        // Later hits have even fewer bytes behind them, so the search ends here instead of going
        // on.
        if (size - at < qsizetype(sizeof(VersionRecord)))
            break;
        if (auto record = recordAt(data + at))
            return record;
    }
    return std::nullopt;
}

} // namespace

std::optional<VersionRecord> findVersionRecord(const QByteArray &bytes)
{
    return findIn(bytes.constData(), bytes.size());
}

std::optional<VersionRecord> readVersionRecord(const QString &path)
{
    QFile file(files::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(sizeof(VersionRecord)))
        return std::nullopt;
    // The mapping lasts as long as file does; the record is returned as a copy and does not point
    // into it. A file that cannot be mapped is read whole below.
    if (const uchar *mapped = file.map(0, file.size()))
        return findIn(reinterpret_cast<const char *>(mapped), file.size());
    return findVersionRecord(file.readAll());
}

QByteArray encodeVersionRecord(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                               std::uint32_t revision, std::uint32_t fileType)
{
    const std::uint32_t words[13] = {kVersionSignature, kVersionStructVersion, versionWord(major, minor),
                                     versionWord(build, revision), versionWord(major, minor),
                                     versionWord(build, revision), 0x3Fu, 0u, 0x40004u, fileType, 0u, 0u, 0u};
    QByteArray bytes = marker();
    // resize() leaves the added bytes undefined; the 13 words below fill all 52 of them.
    bytes.resize(sizeof(VersionRecord));
    for (int i = 0; i < 13; ++i)
        qToLittleEndian(words[i], bytes.data() + kVersionMarkerLength + 4 * i);
    return bytes;
}

} // namespace norrow
