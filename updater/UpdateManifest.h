#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace norrow {

/**
 * The list of every file of an update package with its SHA-256, kept as "UpdateManifest.txt" in
 * the root of the update folder and signed by "UpdateManifest.sig" (the Ed25519 signature of the
 * manifest's exact bytes, as hex). The text is a header line and one line per file:
 *
 *     Pelmar update manifest 1
 *     <64 lowercase hex digits><two blanks><plain file name>
 *
 * Names are plain file names in the update folder's root, each at most once (letter case
 * ignored). Parsing is strict: any other line refuses the whole manifest.
 */
class UpdateManifest {
public:
    struct Entry {
        QString name;
        QByteArray sha256;
    };

    static inline const QString kFileName = QStringLiteral("UpdateManifest.txt");
    static inline const QString kSignatureFileName = QStringLiteral("UpdateManifest.sig");
    static inline const QByteArray kHeader = QByteArrayLiteral("Pelmar update manifest 1");

    // Returns the manifest written in text; nothing (with the reason in *error) when it is not one.
    static std::optional<UpdateManifest> parse(const QByteArray &text, QString *error = nullptr);
    // Returns the manifest of the named files of folder with their current hashes; raises
    // vb::RuntimeError 53 when a file cannot be read, 5 for a name that is not a plain file name.
    static UpdateManifest ofFiles(const QString &folder, const QStringList &names);

    // Returns the text of the manifest, the bytes that are signed.
    QByteArray text() const;
    const QList<Entry> &entries() const { return m_entries; }
    // Returns the entry of a name (letter case ignored), or nullptr.
    const Entry *find(const QString &name) const;

    // Adds a file; false when the name is not a plain file name, the hash not 64 hex digits, or
    // the name is already listed.
    bool add(const QString &name, const QByteArray &sha256);

private:
    QList<Entry> m_entries;
};

} // namespace norrow
