/*
 * Wraps libsodium's SHA-256 and Ed25519 calls for Qt byte arrays, and converts between raw bytes
 * and hex text. Functions that use the library's hashing or signing call ensureSodium first, so
 * callers need no set-up step of their own. Lengths are checked before a key or signature pointer
 * reaches libsodium, which receives no sizes for them.
 */
#include "updater/PackageCrypto.h"

#include <QFile>

#include <sodium.h>

#include <stdexcept>

namespace norrow {

namespace {

// The static runs sodium_init once, even with several threads. It returns 0 on success, 1 when
// already initialised and -1 on failure; a failure is remembered, so each later call throws too.
void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

QByteArray hexOf(const unsigned char *digest, size_t length)
{
    return QByteArray(reinterpret_cast<const char *>(digest), qsizetype(length)).toHex();
}

} // namespace

QByteArray sha256Hex(const QByteArray &bytes)
{
    ensureSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return hexOf(digest, sizeof digest);
}

// Feeds the file through the hash in blocks of 65536 bytes, so memory use does not grow with file
// size. An empty file still has a digest.
std::optional<QByteArray> fileSha256Hex(const QString &path)
{
    ensureSodium();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        // A read error part way drops the partial hash, so a truncated read cannot pass for the
        // file's digest.
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char *>(block.constData()),
                                  static_cast<unsigned long long>(got));
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return hexOf(digest, sizeof digest);
}

SigningKeys generateSigningKeys()
{
    ensureSodium();
    SigningKeys keys;
    keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char *>(keys.secretKey.data()));
    return keys;
}

QByteArray signDetached(const QByteArray &message, const QByteArray &secretKey)
{
    ensureSodium();
    // A wrong key size is a caller's error and throws, whereas verifyDetached answers false for
    // bad lengths because its input may come from a package.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
        throw std::invalid_argument("an Ed25519 secret key has 64 bytes");
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return signature;
}

// libsodium returns 0 for a match. A false result covers wrong lengths and mismatches, but a
// failed library start still throws.
bool verifyDetached(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    ensureSodium();
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
}

std::optional<QByteArray> fromHex(const QByteArray &hex, int expectedBytes)
{
    const QByteArray text = hex.trimmed();
    // Two digits stand for one byte: a 64-byte signature needs exactly 128 digits after trimming.
    if (text.size() != 2 * expectedBytes)
        return std::nullopt;
    // QByteArray::fromHex skips characters that are not hex digits, so they must be refused before
    // it runs. Capital letters are accepted here.
    for (char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit)
            return std::nullopt;
    }
    return QByteArray::fromHex(text);
}

void wipe(QByteArray &secret)
{
    // sodium_memzero is not optimised away, as a plain memset just before release could be.
    if (!secret.isEmpty())
        sodium_memzero(secret.data(), size_t(secret.size()));
    secret.clear();
}

} // namespace norrow
