#pragma once

#include "platform/basic/RuntimeError.h"

#include <QString>

namespace db {

/** The Jet error numbers that the database layer raises and the system tests for. */
enum JetError : int {
    ErrBadFileName = 52,            // folder or drive of the path cannot be reached
    ErrNoCurrentRecord = 3021,
    ErrUpdateWithoutEdit = 3020,
    ErrDuplicate = 3022,
    ErrFileNotFound = 3024,         // "Could not find file '...'."
    ErrNotValidPassword = 3031,
    ErrNotValidPath = 3044,
    ErrCannotOpen = 3051,           // the file cannot be opened (permissions)
    ErrFileInUse = 3045,            // exclusive open while others have the file open
    ErrEngine = 3000,               // any other failure of the storage engine
    ErrInvalidArgument = 3001,
    ErrReadOnly = 3027,             // write to a read-only database or recordset
    ErrTableExists = 3010,
    ErrObjectExists = 3012,            // a stored query of that name exists
    ErrNotInTransaction = 3034,     // commit after the unit was rolled back
    ErrTooFewParameters = 3061,
    ErrCannotExecuteSelect = 3065,
    ErrInvalidStatement = 3129,     // an empty statement
    ErrTableNotFound = 3078,        // statement names a missing table or query
    ErrSyntax = 3075,               // other statement errors
    ErrTextAfterStatement = 3142,
    ErrFieldTooSmall = 3163,
    ErrFieldNotUpdatable = 3164,
    ErrRecordDeleted = 3167,
    ErrInvalidOperation = 3219,
    ErrDuplicateField = 3191,
    ErrDatabaseExists = 3204,
    ErrNoFieldDefined = 3264,       // appending a table definition without fields
    ErrItemNotFound = 3265,         // missing item of a collection (TableDefs, Fields, QueryDefs)
    ErrLocked = 3260,               // file stayed locked by another connection
    ErrRequired = 3314,
    ErrUnrecognisedFormat = 3343,   // the file is no database of this engine
    ErrNumericOverflow = 3349,      // a statement stored a number outside its field's range
    ErrOpenedExclusively = 3356,    // the file is open elsewhere (compaction, exclusive connection)
    ErrObjectClosed = 3420,         // object invalid or no longer set
    ErrConversion = 3421,           // data type conversion error (e.g. a date out of range)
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
