#pragma once

#include "platform/db/ColumnValues.h"
#include "platform/ui/ListRows.h"

/**
 * The saved acquisitions of the open dialog's list as read: the save name, the client's name and
 * the dates of the last save and of creation by column. A Null name shows as an empty text, a
 * date as "dd/mm/yyyy"; a row's texts are made only when the list asks for them.
 */
class frmOpenRows : public ui::ListRows {
public:
    explicit frmOpenRows(db::ColumnValues values) : m_values(std::move(values)) {}

    int RowCount() const override { return m_values.RowCount(); }
    QString Text(int row, int column) const override;

private:
    db::ColumnValues m_values;
};
