/*
 * Gives an installation one lasting database password: the first request makes and stores it,
 * later ones return the stored text.
 */
#include "delivery/InstallationPassword.h"

#include "platform/settings/InstallationSettings.h"

#include <QDir>
#include <QRandomGenerator>
#include <stdexcept>

namespace InstallationPassword {

namespace {

// 32 random bytes from the system's generator, as 64 hex digits.
QString randomPassword()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // fillRange counts 32-bit words, so 32 bytes are 8 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

QString read(const QString &programDir)
{
    return settings::InstallationSettings(programDir).databasePassword();
}

QString readOrCreate(const QString &programDir)
{
    settings::InstallationSettings installation(programDir);
    QString password = installation.databasePassword();
    if (!password.isEmpty())
        return password;
    QDir().mkpath(programDir);
    password = randomPassword();
    // A password that was not stored is never returned, since a database keyed with it could not
    // be opened later.
    if (!installation.setDatabasePassword(password))
        throw std::runtime_error("cannot write " + installation.fileName().toStdString());
    return password;
}

} // namespace InstallationPassword
