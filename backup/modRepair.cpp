/*
 * Compacts a database into a second file and swaps a checked copy of a file in over the live one.
 * A repair closes the caller's connection, compacts into a side file, hands that file to
 * ReplaceDatabaseFile and then reopens the connection. The replacement is copied beside its
 * target, flushed and checked before a rename puts it in place, so a failure before the rename
 * leaves the old file as it was. RestoreRefusal examines a candidate file and words the reason for
 * turning it down. Errors travel as vb::RuntimeError; the repair shows them in a message box,
 * while ReplaceDatabaseFile passes them to its caller.
 */
#include "backup/modRepair.h"

#include "platform/archive/StagedCopies.h"
#include "platform/archive/SyncToDisk.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"
#include "platform/files/FileErrors.h"
#include "platform/ui/Interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace modRepair {

namespace {

// Limits the compaction attempts, so the user is asked at most twice: after the first and the
// second failure.
constexpr int kMostAttempts = 3;

void showFailure(const vb::RuntimeError &e)
{
    ui::MsgBox(QString::number(e.number()) + QStringLiteral(": ") + e.description(), ui::vbCritical,
               QStringLiteral("Compact And Repair Database Failure"));
}

// Whether the two files hold the same bytes.
bool sameContents(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    // Comparing the sizes first spares reading files that cannot match, and means that the loop
    // need only watch the end of one file.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        const QByteArray left = a.read(kChunk);
        // An empty read before the end of the file is a read error and counts as a difference. Two
        // empty files skip the loop and are equal.
        if (left.isEmpty() || left != b.read(kChunk))
            return false;
    }
    return true;
}

} // namespace

QString ConnectString(const QString &password)
{
    // The password is appended as it stands, without quoting or escaping.
    return password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
}

bool OpensWithPassword(const QString &path, const QString &password)
{
    try {
        db::Database check = db::DBEngine::OpenDatabase(path, false, true, ConnectString(password));
        // Reading the table list makes the check cover more than the opening of the file.
        check.TableDefs();
        check.Close();
        return true;
    } catch (const vb::RuntimeError &) {
        return false;
    }
}

QString RestoreRefusal(const QString &path, const QString &password)
{
    // Tables that every version of the program's database has held; later versions only add
    // fields and rename taper tables.
    static const char *const kProgramTables[] = {"tblAcquisition", "tblAssetStatus", "tblClaims", "tblClient",
                                                 "tblEnhancement", "tblIndexation", "tblAnnualExemption", "tblTaxRates"};
    try {
        db::Database check = db::DBEngine::OpenDatabase(path, false, true, ConnectString(password));
        const db::TableDefList tables = check.TableDefs();
        // The first missing table in list order is the one reported: a file with just
        // tblAcquisition and tblClient is refused for tblAssetStatus.
        for (const char *table : kProgramTables) {
            if (!tables.Contains(QLatin1String(table))) {
                check.Close();
                return QStringLiteral("it does not hold the table ") + QLatin1String(table);
            }
        }
        check.Close();
        return QString();
    } catch (const vb::RuntimeError &e) {
        if (e.number() == db::ErrNotValidPassword)
            return QStringLiteral("it is not encrypted with this installation's key");
        if (e.number() == db::ErrUnrecognisedFormat)
            return QStringLiteral("it is not a database");
        // Other errors keep their number and description in the clause, since they have no wording
        // of their own here.
        return QStringLiteral("it cannot be read (") + QString::number(e.number()) + QStringLiteral(": ") + e.description()
               + QLatin1Char(')');
    }
}

void ReplaceDatabaseFile(const QString &source, const QString &target, const QString &password, CopyCheck check)
{
    // The copy is made beside the target because a rename can replace a file in one step only
    // within one file system.
    const QString beside = archive::replacementBeside(target);
    if (!QFile::copy(source, beside))
        files::raiseFileError(files::ErrPermissionDenied);
    // QFile::copy carries over the permissions of the source; the copy is set to owner read and
    // write whatever the source had.
    QFile::setPermissions(beside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The data must reach the disk before the rename, or a power cut could leave the live name on
    // a file whose content was never written.
    if (!archive::syncFile(beside)) {
        QFile::remove(beside);
        files::raiseFileError(files::ErrPermissionDenied);
    }
    if (check == CopyCheck::SameAsCheckedSource) {
        if (!sameContents(source, beside)) {
            QFile::remove(beside);
            files::raiseFileError(files::ErrPermissionDenied);
        }
    } else {
        try {
            db::Database copy = db::DBEngine::OpenDatabase(beside, false, true, ConnectString(password));
            copy.TableDefs();
            copy.Close();
        } catch (const vb::RuntimeError &) {
            QFile::remove(beside);
            // Rethrown unchanged, so the caller sees the database layer's own error number.
            throw;
        }
    }
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses to
    // overwrite one.
    if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(beside);
        files::raiseFileError(files::ErrPermissionDenied);
    }
    // The rename is a change to the folder, so the folder is flushed as well.
    archive::syncFolder(QFileInfo(target).absolutePath());
}

bool CompactRepairDatabase(db::Database &connection, const QString &password, const QString &copyName, bool ask)
{
    const QString path = connection.Name();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For "/data/Pelmar.mdb" the copy is "/data/Repaired.mdb"; copyName is used only when the path
    // has no slash.
    const QString copy = slash >= 0 ? path.left(slash + 1) + QStringLiteral("Repaired.mdb") : copyName;
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    // The path was read before this point because the connection is given up here. On a failed
    // compaction or swap the caller is left with the empty Database assigned below.
    connection.Close();
    connection = db::Database();

    for (int attempt = 1;; ++attempt) {
        try {
            db::DBEngine::CompactDatabase(path, copy, QString(), db::dbEncrypt, ConnectString(password));
            break;
        } catch (const vb::RuntimeError &e) {
            // A partly written copy must not be in the way of the next attempt or remain after a
            // failure.
            QFile::remove(copy);
            // Only a database that is open elsewhere is worth another attempt; other errors are
            // shown and end the repair.
            if (e.number() != db::ErrOpenedExclusively) {
                showFailure(e);
                return false;
            }
            // Without ask, or after the last attempt, the repair ends with no message.
            if (!ask || attempt == kMostAttempts)
                return false;
            // The second button, No, is the default, so pressing Enter does not agree to losing
            // data.
            const int answer = ui::MsgBox(QStringLiteral("You currently have this database open do you wish to close it "
                                                         "(unsaved data may be lost)?"),
                                          ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                                          QStringLiteral("Database Open"));
            if (answer != ui::vbYes)
                return false;
        }
    }
    try {
        // Uses the default check, so the compacted copy must open with the password before it
        // replaces the live file.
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
        // The compacted file is already in place here; false reports that it could not be
        // reopened.
        showFailure(e);
        return false;
    }
    return true;
}

} // namespace modRepair
