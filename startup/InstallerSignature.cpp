/*
 * Decides whether an installer may run by checking a detached signature over its name and contents
 * with libsodium. Refusal tests its conditions in order and the first that fails supplies the
 * reason; only a signature that verifies reaches the empty result at the end.
 */
#include "startup/InstallerSignature.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

namespace InstallerSignature {

namespace {

// Returns the bytes of hex text of exactly that many bytes (blanks around it ignored), else nothing.
std::optional<QByteArray> FromHex(const QByteArray &text, int bytes)
{
    const QByteArray hex = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]*$"));
    // The length and digits are tested first because QByteArray::fromHex skips characters that are
    // not hex and would return fewer bytes. A 32-byte key needs 64 digits, a 64-byte signature
    // 128.
    if (hex.size() != 2 * bytes || !digits.match(QString::fromLatin1(hex)).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex);
}

} // namespace

std::optional<QString> Refusal(const QString &fileName, const QByteArray &contents,
                               const std::optional<QByteArray> &signatureText, const QString &publicKeyHex)
{
    if (publicKeyHex.trimmed().isEmpty())
        return QStringLiteral("no update public key is set");
    const std::optional<QByteArray> key = FromHex(publicKeyHex.toLatin1(), crypto_sign_PUBLICKEYBYTES);
    if (!key)
        return QStringLiteral("the update public key is not valid");
    if (!signatureText)
        return QStringLiteral("it has no signature file");
    const std::optional<QByteArray> signature = FromHex(*signatureText, crypto_sign_BYTES);
    // sodium_init returns 1 when the library is already initialised, so only a negative result
    // counts as failure and repeated calls are harmless.
    if (sodium_init() < 0)
        return QStringLiteral("signatures cannot be checked");
    const QByteArray message = SignedBytes(fileName, contents);
    // Malformed signature text gets the same reason as a failed verification. It is tested first
    // because the call dereferences the signature.
    if (!signature
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature->constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(key->constData()))
               != 0)
        return QStringLiteral("its signature is not valid");
    return std::nullopt;
}

} // namespace InstallerSignature
