#pragma once

#include <QString>

#include <optional>

/*
 * The check that an update installer comes from the maker: beside the installer lies a detached
 * Ed25519 signature of its bytes, "<installer>.sig", holding the 64-byte signature as hex text;
 * it must verify against the installation's update public key (32 bytes as hex).
 */
namespace InstallerSignature {

// Returns why the installer may not be run ("its signature is not valid", "no update public key
// is set", ...), or nothing when its signature verifies against publicKeyHex.
std::optional<QString> Refusal(const QString &installerPath, const QString &publicKeyHex);

} // namespace InstallerSignature
