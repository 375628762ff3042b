#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <compare>
#include <functional>
#include <optional>

/**
 * The verification database "Verification.mdb": the developers' store of the results each program
 * version showed for each saved acquisition, one tblVerification row per acquisition and version. It
 * lies beside the main database and is keyed with the same installation password, since it holds
 * client figures. The program never creates it; the installation delivers it with an empty table.
 *
 *     db::Database store = VerificationDatabase::Open();
 *     const QList<VerificationDatabase::Recording> rows = VerificationDatabase::Read(store, name);
 *
 * Errors are the database layer's (3024 when the file is missing, 3078 when it lacks its table).
 */
namespace VerificationDatabase {

// A program version; versions order part by part as numbers (1.10.0 comes after 1.9.5).
struct Version {
    int major = 0;
    int minor = 0;
    int revision = 0;

    friend auto operator<=>(const Version &, const Version &) = default;
    // The version as "1.2.15".
    QString Text() const;
};

// The version of the running program.
Version RunningVersion();

// One result field of tblVerification and the caption its row has in the comparison grids.
struct ResultField {
    QString field;
    QString caption;
};
// The eighteen result fields, Proceeds to DueDate, in their stored order.
const QList<ResultField> &ResultFields();

// One stored row: its version and its eighteen results (no value where the field holds Null).
struct Recording {
    QString acquisition;
    Version version;
    QList<std::optional<QString>> results;
};

// Returns the file's path: the folder of the main database that the setting "Database Path" names,
// and "Verification.mdb". Raises 5 when the setting names no folder.
QString Path();
// Opens the file with the installation's database password.
db::Database Open();

// Returns the rows of one acquisition in version order.
QList<Recording> Read(db::Database &store, const QString &acquisition);
// Hands every row to `each`, by acquisition name (letters compared without regard to case) and then in
// version order, one at a time: the whole store is never held at once.
void ReadAll(db::Database &store, const std::function<void(Recording &&)> &each);

} // namespace VerificationDatabase
