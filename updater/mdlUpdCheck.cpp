/*
 * Reads four-part file versions, compares them and names the components folder. A version record
 * holds the parts in two 32-bit values, which HiWord and LoWord split for GetFileVersion.
 * IsNewerVersion turns each part's text back into a number and lets CompareNumbers settle the
 * first difference.
 */
#include "updater/mdlUpdCheck.h"

#include "updater/VersionRecordReader.h"

#include "platform/basic/Conversions.h"
#include "platform/files/Application.h"
#include "platform/files/FileSystem.h"

namespace mdlUpdCheck {

std::int32_t HiWord(std::int32_t value)
{
    // Shifting as unsigned keeps a set top bit from spreading: 0x80010002 gives 32769.
    return std::int32_t((std::uint32_t(value) >> 16) & 0xFFFFu);
}

std::int32_t LoWord(std::int32_t value)
{
    return std::int32_t(std::uint32_t(value) & 0xFFFFu);
}

QString GetFileVersion(const QString &fileName, std::int16_t part)
{
    if (part < 0 || part > 4)
        return QString();
    const auto record = norrow::readVersionRecord(fileName);
    if (!record)
        return QString();
    const std::int32_t ms = std::int32_t(record->fileVersionMS);
    const std::int32_t ls = std::int32_t(record->fileVersionLS);
    // For example, 0x00010002 and 0x0000000F give 1, 2, 0 and 15.
    const std::int32_t parts[4] = {HiWord(ms), LoWord(ms), HiWord(ls), LoWord(ls)};
    if (part > 0)
        return QString::number(parts[part - 1]);
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

bool IsNewerVersion(const QString &candidateFile, const QString &installedFile)
{
    if (!files::fileExists(installedFile))
        return true;
    for (std::int16_t part = 1; part <= 4; ++part) {
        // An empty text does not read as a number: the caller reports the type mismatch.
        const std::int32_t candidate = vb::CLng(vb::Variant(GetFileVersion(candidateFile, part)));
        const std::int32_t installed = vb::CLng(vb::Variant(GetFileVersion(installedFile, part)));
        switch (CompareNumbers(candidate, installed)) {
        case 1: return true;
        case 2: return false;
        default: break;
        }
    }
    return false;
}

std::int16_t CompareNumbers(std::int32_t a, std::int32_t b)
{
    if (a == b)
        return 0;
    return a > b ? 1 : 2;
}

QString GetSystemDir()
{
    return files::Application::path() + QStringLiteral("/components");
}

} // namespace mdlUpdCheck
