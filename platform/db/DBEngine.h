#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace db {

/** Options of CompactDatabase. Every keyed file is encrypted, so both only say what the caller asks. */
enum CompactOption : int {
    dbEncrypt = 2,
    dbDecrypt = 4,
};

/**
 * The database engine: opens, creates and compacts database files. A connect string ";pwd=secret"
 * opens an encrypted file with that password; no password opens a plain file.
 *
 * Deriving a file's key from its password is slow by design (SQLCipher's PBKDF2, about 50 ms).
 * Connections to one file with one password therefore share one handle, and the handle stays
 * open for a later connection while the file is unchanged, so reopening costs no derivation;
 * the files themselves stay readable only with the password.
 *
 * Errors (vb::RuntimeError): 52 when the folder of the path cannot be reached, 3024 when the file
 * is missing, 3031 for a wrong password, 3343 for a file that is no database, 3045/3356 when an
 * exclusive open meets other connections.
 */
namespace DBEngine {

// Opens a database. The path is matched without regard to letter case where its exact spelling
// is missing. exclusive keeps other connections out; readOnly refuses every write (3027).
Database OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                      const QString &connect = {});

// Creates a new, empty database file (3204 when the file exists) and opens it. The connect
// string's password (";pwd=...") becomes the key of the file.
Database CreateDatabase(const QString &path, const QString &connect = {});

// Copies the database at source into a new, compacted file at destination (3204 when it exists).
// srcLocale holds the source's ";pwd=". The copy takes the password of dstLocale when it names
// one, else the source's. Raises 3356 while the source is open in this program.
void CompactDatabase(const QString &source, const QString &destination, const QString &dstLocale = {},
                     int options = 0, const QString &srcLocale = {});

// Closes the handles kept open after their last connection closed (each holds its file's key);
// the next open of such a file derives its key again.
void CloseIdleConnections();

// Returns the version of the storage engine underneath, e.g. "3.46.1".
QString Version();

} // namespace DBEngine

} // namespace db
