#pragma once

#include <QString>

namespace settings {

/**
 * The settings of one installation, kept in "Pelmar.ini" in the program folder and readable by
 * its owner only: the database password, the update public key, and whatever else the tool that
 * builds the installation writes. Values are never logged or shown.
 *
 *   const QString password = InstallationSettings().databasePassword();
 */
class InstallationSettings {
public:
    // Uses "Pelmar.ini" in programFolder; an empty folder means the running program's folder.
    explicit InstallationSettings(const QString &programFolder = QString());

    const QString &fileName() const { return m_file; }

    // Returns the value of key, empty when it is not set.
    QString value(const QString &key) const;
    // Stores a value and leaves the file readable and writable by its owner only; false when
    // the file cannot be written.
    bool setValue(const QString &key, const QString &value);

    QString databasePassword() const { return value(kDatabasePassword); }
    bool setDatabasePassword(const QString &password) { return setValue(kDatabasePassword, password); }
    // The Ed25519 public key that update packages and installers are checked against, as hex.
    QString updatePublicKey() const { return value(kUpdatePublicKey); }
    bool setUpdatePublicKey(const QString &hexKey) { return setValue(kUpdatePublicKey, hexKey); }

    // The maker's web address without its scheme, as the about box shows it; empty for none.
    QString makerWebAddress() const { return value(kMakerWebAddress); }
    bool setMakerWebAddress(const QString &address) { return setValue(kMakerWebAddress, address); }

    static inline const QString kDatabasePassword = QStringLiteral("Database/Password");
    static inline const QString kUpdatePublicKey = QStringLiteral("Update/PublicKey");
    static inline const QString kMakerWebAddress = QStringLiteral("Maker/WebAddress");

private:
    QString m_file;
};

} // namespace settings
