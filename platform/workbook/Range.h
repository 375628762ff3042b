#pragma once

#include "platform/basic/Variant.h"

#include <QString>
#include <memory>

namespace workbook {

class Sheet;
namespace detail { struct RangeState; }

/** Horizontal alignment that the template builder gives cells. */
enum class Align { Default, Left, Centre, Right };

/**
 * A rectangle of cells on a Sheet, fixed at the address it had when it was taken. Rows and columns
 * count from 1. Values and formats apply to every cell of the range; reads take its first cell.
 */
class Range {
public:
    Range() = default;
    explicit Range(std::shared_ptr<detail::RangeState> state);

    Sheet sheet() const;
    int row() const;
    int column() const;
    int lastRow() const;
    int lastColumn() const;
    // The address as A1 text without the sheet, "B4" or "B4:F9".
    QString address() const;

    // The first cell's value: empty, a number, a date (a cell formatted as a date) or a text.
    vb::Variant value() const;
    // Writes the value into every cell. A text is stored as text, never read as a formula or a
    // number, so "=A1" or "+44" appear as typed; a date is stored as a day number shown dd/mm/yyyy.
    void setValue(const vb::Variant &value);
    // A formula in the first cell, "=G7"; templates use one only where it must follow another cell.
    void setFormula(const QString &formula);
    // The first cell's text as the office displays it.
    QString text() const;

    // Sets the font style ("Regular", "Bold", "Italic", "Bold Italic") of part of the first cell's
    // text: the characters from start (counted from 1), as many as length; clipped to the text.
    void setCharactersFontStyle(int start, int length, const QString &style);

    // Whole rows of the range.
    void autoFitRows();
    void setRowsHidden(bool hidden);
    bool rowsHidden() const;
    void setRowHeightMm(double mm);

    // Copies the values of this range onto the destination as plain values (no formulas kept).
    void copyValuesTo(const Range &destination) const;

    void setBold(bool bold);
    bool bold() const;
    void setItalic(bool italic);
    void setFontSize(double points);
    void setWrapText(bool wrap);
    void setAlignment(Align align);
    // A number format code such as "#,##0" or "0.00%" or "dd/mm/yyyy".
    void setNumberFormat(const QString &code);
    // A thin line along the top or bottom edge of the range.
    void setTopBorder(bool on);
    void setBottomBorder(bool on);
    void merge();

    // Width of the range's columns in characters of the standard font, as a spreadsheet counts
    // them; 0 hides the columns.
    void setColumnWidth(double characters);
    double columnWidth() const;
    void setColumnWidthMm(double mm);

private:
    friend class Sheet;
    friend class Workbook;
    std::shared_ptr<detail::RangeState> m_state;
};

} // namespace workbook
