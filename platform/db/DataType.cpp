/*
 * Maps a field type number to its Jet SQL name through a plain switch; the results are string
 * literals, so callers need not free them.
 */
#include "platform/db/DataType.h"

namespace db {

const char *dataTypeName(int type)
{
    switch (type) {
    case dbBoolean: return "YesNo";
    case dbByte: return "Byte";
    case dbInteger: return "Integer";
    case dbLong: return "Long";
    case dbCurrency: return "Currency";
    case dbSingle: return "Single";
    case dbDouble: return "Double";
    case dbDate: return "DateTime";
    case dbText: return "Text";
    case dbMemo: return "Memo";
    default: return "Unknown";
    }
}

} // namespace db
