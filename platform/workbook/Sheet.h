#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace workbook {

class Range;
class Shape;
class Workbook;
namespace detail { struct SheetState; }

/** Page set-up that the template builder gives a sheet; sizes in millimetres. */
struct PageSetup {
    bool landscape = false;
    double marginLeft = 15, marginRight = 15, marginTop = 15, marginBottom = 15;
    int fitPagesWide = 0; // 0: print at 100 %; n: scale to n pages across
    QString footerCentre;
};

/** One sheet of a Workbook. Rows and columns count from 1. */
class Sheet {
public:
    Sheet() = default;
    explicit Sheet(std::shared_ptr<detail::SheetState> state);

    QString name() const;
    // Makes this the workbook's active sheet.
    void select();

    // The range of a name, found without regard to case; raises 1004 when the workbook has no such
    // name or it lies on another sheet. Read the range again after rows are inserted above it.
    Range range(const QString &name) const;
    // From the first cell of one name to the last cell of the other.
    Range range(const QString &firstName, const QString &lastName) const;
    Range cells(int row, int column) const;
    Range rows(int first, int last) const;
    Range columns(int first, int last) const;
    // A range given as A1 text, "B2" or "B2:F3".
    Range area(const QString &a1) const;

    // Inserts whole rows before the row; names, page breaks and shapes below move down.
    void insertRows(int row, int count = 1);

    // True when the office's own pagination, brought up to date now, starts a page at this row by
    // itself (not by a manual break). The first row of the print area is no break.
    bool isAutomaticPageBreak(int row) const;
    bool isManualPageBreak(int row) const;
    // Sets a manual page break above the row.
    void setManualPageBreak(int row);
    // The rows at which printed pages start after the first page, paginated afresh.
    QList<int> pageStarts() const;

    // The drawing shape of that name (any letter case); raises 1004 when there is none.
    Shape shape(const QString &name) const;
    // Adds a text box anchored at the range's top-left cell; the builder's way to place a shape.
    Shape addTextShape(const QString &name, const Range &anchor, double widthMm, double heightMm);

    // A hidden sheet is neither shown nor printed nor exported.
    void setVisible(bool visible);
    bool visible() const;

    void setPrintArea(const Range &area);
    void setPageSetup(const PageSetup &setup);

private:
    std::optional<bool> breakAbove(int row) const;

    friend class Workbook;
    friend class Range;
    std::shared_ptr<detail::SheetState> m_state;
};

} // namespace workbook
