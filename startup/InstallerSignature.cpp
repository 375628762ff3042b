#include "startup/InstallerSignature.h"

#include "platform/files/PathResolver.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

namespace InstallerSignature {

namespace {

// Returns the bytes of hex text of exactly that many bytes (blanks around it ignored), else nothing.
std::optional<QByteArray> FromHex(const QByteArray &text, int bytes)
{
    const QByteArray hex = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]*$"));
    if (hex.size() != 2 * bytes || !digits.match(QString::fromLatin1(hex)).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex);
}

std::optional<QByteArray> ReadFile(const QString &path)
{
    QFile file(files::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<QString> Refusal(const QString &installerPath, const QString &publicKeyHex)
{
    if (publicKeyHex.trimmed().isEmpty())
        return QStringLiteral("no update public key is set");
    const std::optional<QByteArray> key = FromHex(publicKeyHex.toLatin1(), crypto_sign_PUBLICKEYBYTES);
    if (!key)
        return QStringLiteral("the update public key is not valid");
    const std::optional<QByteArray> signatureText = ReadFile(installerPath + QStringLiteral(".sig"));
    if (!signatureText)
        return QStringLiteral("it has no signature file");
    const std::optional<QByteArray> signature = FromHex(*signatureText, crypto_sign_BYTES);
    const std::optional<QByteArray> installer = ReadFile(installerPath);
    if (!installer)
        return QStringLiteral("it cannot be read");
    if (sodium_init() < 0)
        return QStringLiteral("signatures cannot be checked");
    if (!signature
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature->constData()),
                                       reinterpret_cast<const unsigned char *>(installer->constData()),
                                       static_cast<unsigned long long>(installer->size()),
                                       reinterpret_cast<const unsigned char *>(key->constData()))
               != 0)
        return QStringLiteral("its signature is not valid");
    return std::nullopt;
}

} // namespace InstallerSignature
