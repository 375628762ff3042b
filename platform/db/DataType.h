#pragma once

namespace db {

/**
 * Field types by their DAO type numbers, as the system passes them to CreateField and reads them
 * back from Field::Type().
 */
enum DataType : int {
    dbBoolean = 1,   // Yes/No: reads True (-1) or False (0)
    dbByte = 2,      // 0 .. 255
    dbInteger = 3,   // 16-bit signed
    dbLong = 4,      // 32-bit signed; with dbAutoIncrField an AutoNumber
    dbCurrency = 5,  // four decimal places
    dbSingle = 6,    // IEEE single precision
    dbDouble = 7,
    dbDate = 8,      // Date/Time: day numbers from 30/12/1899, -657434 .. 2958465.99999
    dbText = 10,     // with a size (255 when none is given)
    dbMemo = 12,     // text without a size limit
};

/** Field attributes (Field::Attributes); dbAutoIncrField marks an AutoNumber (Counter) field. */
enum FieldAttribute : int {
    dbFixedField = 1,
    dbVariableField = 2,
    dbAutoIncrField = 16,
    dbUpdatableField = 32,
};

// Returns the Jet SQL name of a type ("Long", "Text", "Currency"...), used for error texts.
const char *dataTypeName(int type);

} // namespace db
