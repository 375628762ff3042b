#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/*
 * The check that an update installer comes from the maker: beside the installer lies a detached
 * Ed25519 signature, "<installer>.sig", holding the 64-byte signature as hex text; it must verify
 * against the installation's update public key (32 bytes as hex). The signature covers the
 * installer's file name, which carries the revision it brings, together with its bytes, so a signed
 * installer renamed to another revision is refused.
 */
namespace InstallerSignature {

// The bytes that the signature of an installer covers: its file name in lower case (the name is
// matched without regard to case), a line break, and its contents.
inline QByteArray SignedBytes(const QString &fileName, const QByteArray &contents)
{
    return fileName.toLower().toUtf8() + '\n' + contents;
}

// Returns why the installer may not be run ("its signature is not valid", "no update public key
// is set", ...), or nothing when signatureText (the contents of its ".sig" file, nothing when there
// is none) verifies against publicKeyHex for these contents under this file name.
std::optional<QString> Refusal(const QString &fileName, const QByteArray &contents,
                               const std::optional<QByteArray> &signatureText, const QString &publicKeyHex);

} // namespace InstallerSignature
