#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/*
 * The hashes and signatures of update packages: SHA-256 of file contents and Ed25519 detached
 * signatures (libsodium). Keys and signatures travel as lowercase hex text.
 */
namespace norrow {

inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSecretKeyBytes = 64;
inline constexpr int kSignatureBytes = 64;
inline constexpr int kHashHexLength = 64;

/** A new signing key pair, raw bytes; the secret half stays with whoever makes packages. */
struct SigningKeys {
    QByteArray publicKey;
    QByteArray secretKey;
};

// Returns the SHA-256 of bytes as 64 lowercase hex digits.
QByteArray sha256Hex(const QByteArray &bytes);
// Returns the SHA-256 of a file's bytes, read in blocks; nothing when it cannot be read.
std::optional<QByteArray> fileSha256Hex(const QString &path);

// Makes a new Ed25519 key pair.
SigningKeys generateSigningKeys();
// Returns the detached signature of message, made with a 64-byte secret key.
QByteArray signDetached(const QByteArray &message, const QByteArray &secretKey);
// Returns whether signature is the signature of message under the 32-byte public key; false
// for keys or signatures of the wrong length.
bool verifyDetached(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// Returns the bytes that hex text of exactly expectedBytes bytes stands for (surrounding blanks
// ignored); nothing for any other text.
std::optional<QByteArray> fromHex(const QByteArray &hex, int expectedBytes);

// Overwrites a buffer that held a secret before it is released.
void wipe(QByteArray &secret);

} // namespace norrow
