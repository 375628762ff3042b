#pragma once

#include <QString>

namespace ui {

/**
 * Rows that a list view shows without holding their texts: the view asks for a row's texts only
 * as it draws, sorts or searches the row, so a list of many rows fills in one step.
 *
 *     lvwOpen.AddListRows(std::make_shared<SavedRows>(values), icon);
 */
class ListRows {
public:
    virtual ~ListRows() = default;
    virtual int RowCount() const = 0;
    // The text of a row (from 0) in a column (0 the row's text, then its sub-items).
    virtual QString Text(int row, int column) const = 0;
};

} // namespace ui
