/*
 * Builds, writes and reads the list of package files with their hashes. Both parse and ofFiles add
 * entries through add, so the same rules on names, digests and duplicates hold for a manifest read
 * and one made. Entries keep the order in which they were added, which fixes the bytes that text
 * returns for signing.
 */
#include "updater/UpdateManifest.h"

#include "updater/PackageCrypto.h"
#include "updater/SafeName.h"

#include "platform/basic/RuntimeError.h"

#include <QList>

namespace norrow {

namespace {

// Capitals are refused, so a digest has one spelling and can be compared byte for byte with
// sha256Hex output.
bool isLowerHexDigest(const QByteArray &hash)
{
    if (hash.size() != kHashHexLength)
        return false;
    for (char c : hash) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::optional<UpdateManifest> refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<UpdateManifest> UpdateManifest::parse(const QByteArray &text, QString *error)
{
    if (!text.endsWith('\n'))
        return refuse(error, QStringLiteral("the manifest does not end with a line break"));
    // Without the final line break, split yields no empty last line; a blank line elsewhere is
    // refused. The list has at least one element, so first is valid.
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    if (lines.first() != kHeader)
        return refuse(error, QStringLiteral("the manifest has no valid header"));
    UpdateManifest manifest;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const QByteArray hash = line.left(kHashHexLength);
        const bool separated = line.mid(kHashHexLength, 2) == "  ";
        // The digest fills offsets 0 to 63 and the blanks 64 and 65, so the name starts at 66. A
        // carriage return at its end makes the name invalid.
        const QString name = QString::fromUtf8(line.mid(kHashHexLength + 2));
        if (!separated || !isLowerHexDigest(hash) || !manifest.add(name, hash))
            return refuse(error, QStringLiteral("line %1 of the manifest is not valid").arg(i + 1));
    }
    return manifest;
}

UpdateManifest UpdateManifest::ofFiles(const QString &folder, const QStringList &names)
{
    UpdateManifest manifest;
    for (const QString &name : names) {
        if (!isPlainFileName(name))
            vb::RuntimeError::raise(vb::ErrInvalidCall);
        const auto hash = fileSha256Hex(folder + QLatin1Char('/') + name);
        if (!hash)
            vb::RuntimeError::raise(vb::ErrFileNotFound);
        if (!manifest.add(name, *hash))
            vb::RuntimeError::raise(vb::ErrInvalidCall);
    }
    return manifest;
}

QByteArray UpdateManifest::text() const
{
    QByteArray out = kHeader + '\n';
    for (const Entry &entry : m_entries)
        out += entry.sha256 + "  " + entry.name.toUtf8() + '\n';
    return out;
}

// The pointer refers into m_entries, so a later add may invalidate it.
const UpdateManifest::Entry *UpdateManifest::find(const QString &name) const
{
    for (const Entry &entry : m_entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

bool UpdateManifest::add(const QString &name, const QByteArray &sha256)
{
    // find ignores letter case, so "Data.txt" and "data.txt" cannot both be listed.
    if (!isPlainFileName(name) || !isLowerHexDigest(sha256) || find(name))
        return false;
    m_entries.append({name, sha256});
    return true;
}

} // namespace norrow
