// An update folder as the update checker finds it: its manifest, the manifest's signature, the files
// with their names (some of them links), and an update installer with its signature. Promises: a
// package is taken only when its manifest is signed with the installation's key and every listed file
// holds the listed bytes; a copy lands only in the folder it was asked for, with those bytes; a name
// from a package never reaches outside its folder; an installer runs only with a valid signature.
#include "tests/fuzz/FuzzSupport.h"

#include "startup/InstallerSignature.h"
#include "updater/PackageCrypto.h"
#include "updater/SafeName.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdatePackage.h"

#include "platform/basic/RuntimeError.h"

#include <QDir>
#include <QFile>

namespace {

using pelmarfuzz::require;

const norrow::SigningKeys &keys()
{
    static const norrow::SigningKeys made = norrow::generateSigningKeys();
    return made;
}

QString publicKeyHex()
{
    return QString::fromLatin1(keys().publicKey.toHex());
}

// A name a package may give: inside root, whatever its spelling.
void nameStaysInside(const QString &root, const QString &name)
{
    if (norrow::isPlainFileName(name)) {
        const QString joined = QDir::cleanPath(norrow::inFolder(root, name));
        require(QFileInfo(joined).absolutePath() == QDir::cleanPath(root),
                QStringLiteral("the plain name %1 leaves its folder").arg(name));
    }
    if (norrow::isRelativeFolder(name)) {
        const QString joined = QDir::cleanPath(root + QLatin1Char('/') + norrow::relativeFolderPath(name));
        require(joined.startsWith(QDir::cleanPath(root) + QLatin1Char('/')),
                QStringLiteral("the folder %1 leaves its folder").arg(name));
    }
}

// Lays the package's files out: each part is a name line and the content; content "-> target" makes
// a link to the file outside.
void writeFiles(const QString &folder, const QString &outside, const QList<QByteArray> &parts)
{
    for (const QByteArray &part : parts) {
        const qsizetype end = part.indexOf('\n');
        const QString name = QString::fromUtf8(end < 0 ? part : part.left(end));
        const QByteArray content = end < 0 ? QByteArray() : part.mid(end + 1);
        nameStaysInside(folder, name);
        if (!norrow::isPlainFileName(name))
            continue;
        if (content.startsWith("-> "))
            QFile::link(outside, norrow::inFolder(folder, name));
        else
            pelmarfuzz::writeFile(norrow::inFolder(folder, name), content);
    }
}

void package(const pelmarfuzz::World &world, const QList<QByteArray> &parts, unsigned flags)
{
    const QString updates = world.root() + QStringLiteral("/Updates");
    const QString program = world.programFolder();
    const QString outside = world.root() + QStringLiteral("/outside.txt");
    pelmarfuzz::writeFile(outside, "not part of any package");
    QDir().mkpath(updates);
    const QByteArray manifest = parts[1];
    const bool signedByUs = flags & 1;
    const QByteArray signature = signedByUs ? norrow::signDetached(manifest, keys().secretKey).toHex() : parts[2];
    pelmarfuzz::writeFile(norrow::inFolder(updates, norrow::UpdateManifest::kFileName), manifest);
    pelmarfuzz::writeFile(norrow::inFolder(updates, norrow::UpdateManifest::kSignatureFileName), signature);
    writeFiles(updates, outside, parts.mid(4));

    const QMap<QString, QByteArray> before = pelmarfuzz::snapshot(world.root());
    std::optional<norrow::UpdatePackage> verified;
    try {
        verified = norrow::UpdatePackage::verify(updates, publicKeyHex());
    } catch (const norrow::PackageRefused &) {
    } catch (const vb::RuntimeError &) {
    }
    require(signedByUs || !verified, QStringLiteral("a package whose signature was not made with the key was taken"));
    if (!verified)
        return;
    const QString target = program + QStringLiteral("/apphold");
    QDir().mkpath(target);
    for (const norrow::UpdateManifest::Entry &entry : verified->manifest().entries()) {
        nameStaysInside(target, entry.name);
        const QString destination = norrow::inFolder(target, entry.name);
        try {
            verified->copyVerified(entry.name, destination);
        } catch (const norrow::PackageRefused &) {
            continue;
        } catch (const vb::RuntimeError &) {
            continue;
        }
        require(norrow::sha256Hex(pelmarfuzz::readFile(destination)) == entry.sha256,
                QStringLiteral("the copy of %1 does not hold the listed bytes").arg(entry.name));
    }
    QMap<QString, QByteArray> after = pelmarfuzz::snapshot(world.root());
    for (auto it = after.begin(); it != after.end();)
        it = it.key().startsWith(QLatin1String("Pelmar/apphold")) ? after.erase(it) : std::next(it);
    require(after == before, QStringLiteral("a copy wrote outside the folder it was given"));
}

void installer(const QList<QByteArray> &parts, unsigned flags)
{
    const QString name = QStringLiteral("PelmarSetup-10.2");
    const QByteArray &contents = parts[3];
    const bool signedByUs = flags & 2;
    const QByteArray signature = signedByUs
                                     ? norrow::signDetached(InstallerSignature::SignedBytes(name, contents), keys().secretKey).toHex()
                                     : parts[2];
    const bool fuzzedKey = flags & 4;
    const QString key = fuzzedKey ? QString::fromUtf8(parts[0]) : publicKeyHex();
    const std::optional<QString> refusal = InstallerSignature::Refusal(name, contents, signature, key);
    if (signedByUs && !fuzzedKey) {
        require(!refusal, QStringLiteral("a validly signed installer was refused: ") + refusal.value_or(QString()));
        require(InstallerSignature::Refusal(QStringLiteral("PelmarSetup-10.3"), contents, signature, key).has_value(),
                QStringLiteral("a signed installer renamed to another revision may run"));
    }
    if (!signedByUs)
        require(refusal.has_value(), QStringLiteral("an installer without a valid signature may run"));
    require(InstallerSignature::Refusal(name, contents, std::nullopt, key).has_value(),
            QStringLiteral("an installer without a signature file may run"));
}

} // namespace

// The input: a key text, the manifest, a signature text, the installer, then files (a name line
// and the content each); the last byte's bits say which signatures are made with the real key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return -1;
    const unsigned flags = size ? data[size - 1] : 0;
    const QList<QByteArray> parts = pelmarfuzz::split(data, size, 12);
    QString error;
    if (const auto manifest = norrow::UpdateManifest::parse(parts[1], &error)) {
        for (const norrow::UpdateManifest::Entry &entry : manifest->entries()) {
            require(norrow::isPlainFileName(entry.name), QStringLiteral("the manifest lists the name ") + entry.name);
            require(manifest->find(entry.name.toUpper()) != nullptr, QStringLiteral("a listed name is not found again"));
        }
        require(norrow::UpdateManifest::parse(manifest->text()).has_value(), QStringLiteral("a manifest's own text is refused"));
    } else {
        require(!error.isEmpty(), QStringLiteral("a manifest refused without a reason"));
    }
    pelmarfuzz::World world;
    package(world, parts, flags);
    installer(parts, flags);
    return 0;
}
