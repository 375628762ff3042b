#pragma once

#include "updater/PackageCrypto.h"
#include "updater/PackageSigner.h"
#include "updater/tests/VersionFiles.h"

#include <QDir>
#include <QString>

namespace updatertest {

/** An update folder and the key pair that signs it, made afresh for one test. */
class PackageFolder {
public:
    explicit PackageFolder(QString folder) : m_folder(std::move(folder)), m_keys(norrow::generateSigningKeys())
    {
        QDir().mkpath(m_folder);
    }

    const QString &folder() const { return m_folder; }
    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    QString publicKeyHex() const { return QString::fromLatin1(m_keys.publicKey.toHex()); }

    void add(const QString &name, const QByteArray &bytes) const { writeFile(path(name), bytes); }
    // Signs every file of the folder as it is now.
    QByteArray sign() const { return norrow::signPackageFolder(m_folder, m_keys.secretKey); }
    // Signs a manifest that lists only the named files.
    QByteArray signOnly(const QStringList &names) const { return norrow::signPackageFolder(m_folder, m_keys.secretKey, names); }
    // Signs a manifest of the given names with the given hashes, as a maker could.
    void signText(const QByteArray &text) const
    {
        writeFile(path(QStringLiteral("UpdateManifest.txt")), text);
        writeFile(path(QStringLiteral("UpdateManifest.sig")),
                  norrow::signDetached(text, m_keys.secretKey).toHex() + '\n');
    }

private:
    QString m_folder;
    norrow::SigningKeys m_keys;
};

} // namespace updatertest
