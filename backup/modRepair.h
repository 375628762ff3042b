#pragma once

#include "platform/db/Database.h"

#include <QString>

/**
 * Repair of the database by compacting, and the one way the component puts a new database file
 * in place of the live one: written beside it, flushed, opened with the password, and only then
 * renamed over it, so the old file stays until its replacement is known to open.
 */
namespace modRepair {

// Compacts the database of connection into "Repaired.mdb" in its folder and swaps the compacted
// copy in. The connection is closed first and, after a successful compaction, replaced by a new
// one. ask asks the user when the file is open elsewhere. Failures are shown; returns whether the
// file was compacted.
bool CompactRepairDatabase(db::Database &connection, const QString &password, const QString &copyName, bool ask);

// Returns whether the database file opens with the password and its tables can be read.
bool OpensWithPassword(const QString &path, const QString &password);

// Why a restored file may not replace the live database, as a clause for a message; empty when it
// may: it opens with the installation's password (a plain file never does) and holds the tables
// that every database of the program holds.
QString RestoreRefusal(const QString &path, const QString &password);

// How ReplaceDatabaseFile makes sure of the copy before it takes the target's place: by opening
// it with the password, or, for a source that has just been opened with it (a restored file that
// passed RestoreRefusal), by comparing it with the source, which spares a second derivation of
// the key.
enum class CopyCheck { OpensWithPassword, SameAsCheckedSource };

// Puts a copy of source in place of target as above. Raises vb::RuntimeError: 70 when the copy
// cannot be written or renamed or differs from the source, the database layer's number when the
// copy does not open (3031 for another password). target is untouched on failure; source stays.
void ReplaceDatabaseFile(const QString &source, const QString &target, const QString &password,
                         CopyCheck check = CopyCheck::OpensWithPassword);

// Returns the connect string of a password: ";pwd=" and the password, or "" for none.
QString ConnectString(const QString &password);

} // namespace modRepair
