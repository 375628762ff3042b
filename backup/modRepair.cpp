#include "backup/modRepair.h"

#include "platform/archive/SyncToDisk.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/files/FileErrors.h"
#include "platform/ui/Interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

namespace modRepair {

namespace {

constexpr int kMostAttempts = 3;

QString besideName(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName()
           + QStringLiteral(".new-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void showFailure(const vb::RuntimeError &e)
{
    ui::MsgBox(QString::number(e.number()) + QStringLiteral(": ") + e.description(), ui::vbCritical,
               QStringLiteral("Compact And Repair Database Failure"));
}

} // namespace

QString ConnectString(const QString &password)
{
    return password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
}

bool OpensWithPassword(const QString &path, const QString &password)
{
    try {
        db::Database check = db::DBEngine::OpenDatabase(path, false, true, ConnectString(password));
        check.TableDefs();
        check.Close();
        return true;
    } catch (const vb::RuntimeError &) {
        return false;
    }
}

void ReplaceDatabaseFile(const QString &source, const QString &target, const QString &password)
{
    const QString beside = besideName(target);
    if (!QFile::copy(source, beside))
        files::raiseFileError(files::ErrPermissionDenied);
    QFile::setPermissions(beside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!archive::syncFile(beside)) {
        QFile::remove(beside);
        files::raiseFileError(files::ErrPermissionDenied);
    }
    try {
        db::Database check = db::DBEngine::OpenDatabase(beside, false, true, ConnectString(password));
        check.TableDefs();
        check.Close();
    } catch (const vb::RuntimeError &) {
        QFile::remove(beside);
        throw;
    }
    if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(beside);
        files::raiseFileError(files::ErrPermissionDenied);
    }
    archive::syncFolder(QFileInfo(target).absolutePath());
}

bool CompactRepairDatabase(db::Database &connection, const QString &password, const QString &copyName, bool ask)
{
    const QString path = connection.Name();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString copy = slash >= 0 ? path.left(slash + 1) + QStringLiteral("Repaired.mdb") : copyName;
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    connection.Close();
    connection = db::Database();

    for (int attempt = 1;; ++attempt) {
        try {
            db::DBEngine::CompactDatabase(path, copy, QString(), db::dbEncrypt, ConnectString(password));
            break;
        } catch (const vb::RuntimeError &e) {
            QFile::remove(copy);
            if (e.number() != db::ErrOpenedExclusively) {
                showFailure(e);
                return false;
            }
            if (!ask || attempt == kMostAttempts)
                return false;
            const int answer = ui::MsgBox(QStringLiteral("You currently have this database open do you wish to close it "
                                                         "(unsaved data may be lost)?"),
                                          ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                                          QStringLiteral("Database Open"));
            if (answer != ui::vbYes)
                return false;
        }
    }
    try {
        ReplaceDatabaseFile(copy, path, password);
    } catch (const vb::RuntimeError &e) {
        QFile::remove(copy);
        showFailure(e);
        return false;
    }
    QFile::remove(copy);
    try {
        connection = db::DBEngine::OpenDatabase(path, false, false, ConnectString(password));
    } catch (const vb::RuntimeError &e) {
        showFailure(e);
        return false;
    }
    return true;
}

} // namespace modRepair
