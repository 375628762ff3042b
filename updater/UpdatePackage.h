#pragma once

#include "updater/UpdateManifest.h"

#include <QString>

#include <stdexcept>

namespace norrow {

/** Raised when an update package or one of its files fails its check; reason() says why. */
class PackageRefused : public std::runtime_error {
public:
    explicit PackageRefused(const QString &reason);
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

/**
 * An update folder whose manifest signature and file hashes have been checked against the
 * installation's update public key. Only files the manifest lists are ever taken from it, and a
 * copy checks the very bytes it writes, so a file changed after the check is still refused.
 *
 *     const UpdatePackage package = UpdatePackage::verify(updateFolder, publicKeyHex);
 *     package.copyVerified("Pelmar", programFolder + "/apphold");
 *
 * Every check that fails raises PackageRefused; file errors raise vb::RuntimeError.
 */
class UpdatePackage {
public:
    // Checks the signature of the manifest in updateFolder with the hex public key, then the hash
    // of every file it lists. An empty or malformed key refuses every package.
    static UpdatePackage verify(const QString &updateFolder, const QString &publicKeyHex);

    const QString &folder() const { return m_folder; }
    const UpdateManifest &manifest() const { return m_manifest; }
    // Returns the path of a file of the package (the name's real spelling when it differs in case).
    QString pathOf(const QString &name) const;

    // Raises PackageRefused unless the manifest lists name.
    void requireListed(const QString &name) const;
    // Raises PackageRefused unless the file at path holds exactly the bytes listed for name.
    void requireMatch(const QString &name, const QString &path) const;
    // Copies the listed file name from the package to destination, replacing a file there, and
    // keeps the source's permissions. Raises vb::RuntimeError 53 when the source is missing, 70
    // when the destination cannot be written; PackageRefused when the name is not listed, the
    // bytes differ from the manifest, or source or destination is a symbolic link.
    void copyVerified(const QString &name, const QString &destination) const;

private:
    UpdatePackage(QString folder, UpdateManifest manifest);
    const UpdateManifest::Entry &entryOf(const QString &name) const;

    QString m_folder;
    UpdateManifest m_manifest;
};

// Returns folder joined with name, whether or not folder ends in a separator.
QString inFolder(const QString &folder, const QString &name);

} // namespace norrow
