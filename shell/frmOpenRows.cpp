/*
 * Converts one stored cell to list text, choosing the conversion by its column.
 */
#include "shell/frmOpenRows.h"

#include "platform/basic/Format.h"
#include "startup/modSetupGlobal.h"

QString frmOpenRows::Text(int row, int column) const
{
    const vb::Variant &value = m_values.Value(row, column);
    // Columns count from 0: two names, then two dates.
    if (column < 2)
        return modSetupGlobal::NullToString(value);
    return value.isNull() || value.isEmpty() ? QString() : vb::Format(value, QStringLiteral("dd/mm/yyyy"));
}
