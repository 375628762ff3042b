#pragma once

#include "platform/basic/RuntimeError.h"

#include <QString>

namespace db {

/** The Jet error numbers that the database layer raises and the system tests for. */
enum JetError : int {
    ErrBadFileName = 52,            // the folder or drive of the path cannot be reached
    ErrEngine = 3000,               // any other failure of the storage engine
    ErrInvalidArgument = 3001,
    ErrTableExists = 3010,
    ErrObjectExists = 3012,         // a stored query of that name exists
    ErrUpdateWithoutEdit = 3020,
    ErrNoCurrentRecord = 3021,
    ErrDuplicate = 3022,            // a duplicate key
    ErrFileNotFound = 3024,         // "Could not find file '...'."
    ErrReadOnly = 3027,             // a write to a read-only database or recordset
    ErrNotValidPassword = 3031,     // a wrong or missing password
    ErrNotInTransaction = 3034,     // a commit after the unit of work was rolled back
    ErrNotValidPath = 3044,
    ErrFileInUse = 3045,            // an exclusive open while others have the file open
    ErrCannotOpen = 3051,           // the file cannot be opened (permissions)
    ErrTooFewParameters = 3061,     // also an unknown name in a statement, as the old engine read it
    ErrCannotExecuteSelect = 3065,
    ErrSyntax = 3075,               // a statement the engine cannot read
    ErrTableNotFound = 3078,        // a statement names a missing table or query
    ErrInvalidStatement = 3129,     // an empty statement
    ErrTextAfterStatement = 3142,
    ErrFieldTooSmall = 3163,        // text longer than its field
    ErrFieldNotUpdatable = 3164,
    ErrRecordDeleted = 3167,
    ErrDuplicateField = 3191,
    ErrDatabaseExists = 3204,
    ErrInvalidOperation = 3219,
    ErrLocked = 3260,               // the file stayed locked by another connection
    ErrNoFieldDefined = 3264,       // appending a table definition without fields
    ErrItemNotFound = 3265,         // a missing item of a collection (TableDefs, Fields, QueryDefs)
    ErrRequired = 3314,
    ErrUnrecognisedFormat = 3343,   // the file is no database of this engine
    ErrNumericOverflow = 3349,      // a statement stored a number outside its field's range
    ErrOpenedExclusively = 3356,    // the file is open elsewhere (compaction, exclusive connection)
    ErrObjectClosed = 3420,         // object invalid or no longer set ("Nothing", closed)
    ErrConversion = 3421,           // a value the field cannot take (no number, a date out of range)
};

/**
 * Raises Jet errors as vb::RuntimeError with Jet-like descriptions, so that callers test the
 * number. One place holds every text.
 */
class DbError {
public:
    // Throws the error with its standard text; %1 in the text takes the argument (a path, a name).
    [[noreturn]] static void raise(int number, const QString &argument = {});
    // Returns the standard text of a number with its argument filled in.
    static QString description(int number, const QString &argument = {});
};

} // namespace db
