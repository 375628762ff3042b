// The maker's tool for update packages: makes the signing key pair and signs an update folder.
//
//   SignUpdatePackage keygen <secret key file>          writes a new secret key (owner only) and
//                                                        prints the public key for the installation
//   SignUpdatePackage publickey <secret key file>       prints the public key of a secret key
//   SignUpdatePackage sign <secret key file> <folder>   lists every file of the folder with its
//                                                        SHA-256 in UpdateManifest.txt and signs it
//   SignUpdatePackage sign-installer <secret key file> <installer>
//                                                        writes "<installer>.sig", the detached
//                                                        signature of the installer's name (with
//                                                        its revision) and bytes that start-up
//                                                        checks before it offers the installer
//   SignUpdatePackage makerkeys <secret key file> <program folder>
//                                                        makes the key pair when there is none yet
//                                                        (never inside the program folder) and
//                                                        writes its public key into the program
//                                                        folder's installation settings; the build
//                                                        runs this
//
// The secret key never leaves the maker; installations hold only the public key (the setting
// "Update/PublicKey" of the installation settings file).
#include "updater/PackageCrypto.h"
#include "updater/PackageSigner.h"

#include "platform/basic/RuntimeError.h"
#include "platform/settings/InstallationSettings.h"
#include "startup/InstallerSignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "usage: SignUpdatePackage keygen <secret key file>\n"
             "       SignUpdatePackage publickey <secret key file>\n"
             "       SignUpdatePackage sign <secret key file> <update folder>\n"
             "       SignUpdatePackage sign-installer <secret key file> <installer>\n"
             "       SignUpdatePackage makerkeys <secret key file> <program folder>\n";
    return 2;
}

QByteArray readSecretKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the secret key file cannot be read");
    QByteArray hex = file.readAll();
    auto key = norrow::fromHex(hex, norrow::kSecretKeyBytes);
    norrow::wipe(hex);
    if (!key)
        throw std::runtime_error("the secret key file holds no secret key");
    return *key;
}

QString publicKeyOf(const QByteArray &secretKey)
{
    // An Ed25519 secret key carries its public key in its second half.
    return QString::fromLatin1(secretKey.right(norrow::kPublicKeyBytes).toHex());
}

// Writes a new secret key to path (owner only); returns the public key as hex.
QByteArray writeNewKey(const QString &path)
{
    norrow::SigningKeys keys = norrow::generateSigningKeys();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error("the secret key file cannot be written");
    QByteArray hex = keys.secretKey.toHex() + '\n';
    const bool written = file.write(hex) == hex.size() && file.flush();
    norrow::wipe(hex);
    norrow::wipe(keys.secretKey);
    if (!written)
        throw std::runtime_error("the secret key file cannot be written");
    return keys.publicKey.toHex();
}

int keygen(const QString &path)
{
    if (QFile::exists(path))
        throw std::runtime_error("the secret key file exists already; it is never overwritten");
    out() << writeNewKey(path) << '\n';
    return 0;
}

// Whether path lies in folder or below it, links resolved as far as they exist.
bool inside(const QString &path, const QString &folder)
{
    const auto real = [](const QString &p) {
        QFileInfo info(p);
        QString tail;
        while (!info.exists() && info.absoluteFilePath() != info.absolutePath()) {
            tail = QLatin1Char('/') + info.fileName() + tail;
            info = QFileInfo(info.absolutePath());
        }
        return QDir::cleanPath(info.canonicalFilePath() + tail);
    };
    const QString p = real(path);
    const QString f = real(folder);
    return p == f || p.startsWith(f + QLatin1Char('/'));
}

int makerKeys(const QString &keyPath, const QString &programFolder)
{
    // The secret half never enters what an installation ships.
    if (inside(keyPath, programFolder))
        throw std::runtime_error("the secret key file may not lie in the program folder");
    QString publicHex;
    if (QFile::exists(keyPath)) {
        QByteArray key = readSecretKey(keyPath);
        publicHex = publicKeyOf(key);
        norrow::wipe(key);
    } else {
        const QString folder = QFileInfo(keyPath).absolutePath();
        if (!QDir().mkpath(folder)
            || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw std::runtime_error("the folder of the secret key file cannot be made");
        publicHex = QString::fromLatin1(writeNewKey(keyPath));
    }
    if (!settings::InstallationSettings(programFolder).setUpdatePublicKey(publicHex))
        throw std::runtime_error("the installation settings cannot be written");
    return 0;
}

int signInstaller(const QString &keyPath, const QString &installer)
{
    QFile file(installer);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the installer cannot be read");
    QByteArray key = readSecretKey(keyPath);
    const QByteArray signature =
        norrow::signDetached(InstallerSignature::SignedBytes(QFileInfo(installer).fileName(), file.readAll()), key);
    norrow::wipe(key);
    QFile sig(installer + QStringLiteral(".sig"));
    const QByteArray hex = signature.toHex() + '\n';
    if (!sig.open(QIODevice::WriteOnly | QIODevice::Truncate) || sig.write(hex) != hex.size() || !sig.flush())
        throw std::runtime_error("the signature file cannot be written");
    return 0;
}

int run(const QStringList &args)
{
    if (args.size() == 4 && args[1] == QLatin1String("sign-installer"))
        return signInstaller(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("makerkeys"))
        return makerKeys(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("keygen"))
        return keygen(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("publickey")) {
        QByteArray key = readSecretKey(args[2]);
        out() << publicKeyOf(key) << '\n';
        norrow::wipe(key);
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("sign")) {
        QByteArray key = readSecretKey(args[2]);
        const QByteArray manifest = norrow::signPackageFolder(args[3], key);
        norrow::wipe(key);
        out() << manifest;
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const vb::RuntimeError &error) {
        err() << "SignUpdatePackage: " << error.description() << " (" << error.number() << ")\n";
    } catch (const std::exception &error) {
        err() << "SignUpdatePackage: " << error.what() << '\n';
    }
    return 1;
}
