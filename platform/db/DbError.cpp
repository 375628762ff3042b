/*
 * Turns an error number into its text and throws both as a vb::RuntimeError. raise() asks
 * description() for the text; description() takes a template from textOf() and puts the argument
 * in place of %1. Numbers without a template here get the standard description of
 * vb::RuntimeError, so one call serves Jet and Basic errors alike. Nothing is kept between calls.
 */
#include "platform/db/DbError.h"

namespace db {

namespace {

// Returns the template with %1 still in it; description() fills it. A template with %1 needs a
// caller that passes an argument: 3024 raised without one reads "Could not find file ''."
QString textOf(int number)
{
    switch (number) {
    // The text has no %1, so a path passed along with this number does not show up in the message.
    case ErrBadFileName: return QStringLiteral("Bad file name or number");
    case ErrEngine: return QStringLiteral("Reserved error: %1");
    case ErrCannotExecuteSelect: return QStringLiteral("Cannot execute a select query.");
    case ErrTextAfterStatement: return QStringLiteral("Characters found after end of SQL statement.");
    case ErrFieldNotUpdatable: return QStringLiteral("Field cannot be updated.");
    case ErrNoFieldDefined: return QStringLiteral("No field defined--cannot append TableDef or Index.");
    case ErrRequired: return QStringLiteral("The field '%1' cannot contain a Null value.");
    case ErrCannotOpen:
        return QStringLiteral("The database engine cannot open the file '%1'. It is already opened "
                              "exclusively by another user, or you need permission to view its data.");
    case ErrInvalidStatement:
        return QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.");
    case ErrInvalidArgument: return QStringLiteral("Invalid argument.");
    case ErrTableExists: return QStringLiteral("Table '%1' already exists.");
    case ErrObjectExists: return QStringLiteral("Object '%1' already exists.");
    case ErrUpdateWithoutEdit: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case ErrNoCurrentRecord: return QStringLiteral("No current record.");
    case ErrDuplicate:
        return QStringLiteral("The changes you requested to the table were not successful because they "
                              "would create duplicate values in the index, primary key, or relationship.");
    case ErrFileNotFound: return QStringLiteral("Could not find file '%1'.");
    case ErrReadOnly: return QStringLiteral("Cannot update. Database or object is read-only.");
    case ErrNotValidPassword: return QStringLiteral("Not a valid password.");
    case ErrNotInTransaction:
        return QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.");
    case ErrNotValidPath:
        return QStringLiteral("'%1' is not a valid path. Make sure that the path name is spelled correctly.");
    case ErrFileInUse: return QStringLiteral("Could not use '%1'; file already in use.");
    // The argument is a count in text form: "2" gives "Too few parameters. Expected 2."
    case ErrTooFewParameters: return QStringLiteral("Too few parameters. Expected %1.");
    case ErrTableNotFound:
        return QStringLiteral("The database engine cannot find the input table or query '%1'. "
                              "Make sure it exists and that its name is spelled correctly.");
    case ErrSyntax: return QStringLiteral("Syntax error in query expression '%1'.");
    case ErrFieldTooSmall:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add.");
    case ErrRecordDeleted: return QStringLiteral("Record is deleted.");
    case ErrInvalidOperation: return QStringLiteral("Invalid operation.");
    case ErrDuplicateField: return QStringLiteral("Cannot define field more than once.");
    case ErrDatabaseExists: return QStringLiteral("Database already exists.");
    case ErrLocked: return QStringLiteral("Could not update; currently locked by another session.");
    case ErrItemNotFound: return QStringLiteral("Item not found in this collection.");
    case ErrUnrecognisedFormat: return QStringLiteral("Unrecognized database format '%1'.");
    case ErrNumericOverflow: return QStringLiteral("Numeric field overflow.");
    case ErrOpenedExclusively:
        return QStringLiteral("The database '%1' is already opened by another connection. "
                              "Try again when the database is available.");
    case ErrObjectClosed: return QStringLiteral("Object invalid or no longer set.");
    case ErrConversion: return QStringLiteral("Data type conversion error.");
    // Takes the numbers not listed above, for example 6 (Overflow).
    default: return vb::RuntimeError::standardDescription(number);
    }
}

} // namespace

QString DbError::description(int number, const QString &argument)
{
    QString text = textOf(number);
    // QString::arg() prints a warning at run time when the text has no place marker, hence the
    // test first. An argument given to such a text is dropped: 3265 with "tblClaims" still reads
    // "Item not found in this collection." The argument is inserted once and not searched again,
    // so a path that itself contains %1 stays as it is.
    return text.contains(QLatin1String("%1")) ? text.arg(argument) : text;
}

// Does not return, so a function with a result may end in this call without a return statement, as
// FieldList::Item does for a missing name. The message is complete before the throw; handlers
// should test the number, since the wording varies with the argument.
void DbError::raise(int number, const QString &argument)
{
    throw vb::RuntimeError(number, description(number, argument));
}

} // namespace db
