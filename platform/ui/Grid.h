#pragma once

#include "platform/ui/Control.h"

#include <vector>

class QTableWidgetItem;

namespace ui {

/**
 * A grid in the manner of the flex grid (QTableWidget): Rows and Cols count every row and column,
 * fixed ones included; FixedRows and FixedCols (0 or 1) are the header row and column. Row and Col
 * name the current cell, which the Cell* members act on. Cells are read-only to the user; a mouse press
 * on a cell makes it current (raising RowColChange) before MouseDown, and Click follows the release.
 */
class Grid : public Control {
public:
    Grid(Form *form, QString name, int index = -1);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { widget(); return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { widget(); return m_fixedCols; }
    void setFixedCols(int cols);

    // Error 381 for a cell outside the grid.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    int Row() const { widget(); return m_row; }
    void setRow(int row);
    int Col() const { widget(); return m_col; }
    void setCol(int col);
    // The text of the current cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    // Widths and heights in twips.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Of the current cell.
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    std::int32_t CellForeColor() const;
    void setCellForeColor(std::int32_t colour);
    void setCellBackColor(std::int32_t colour);
    // Position and size of the current cell inside the grid, in twips.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;
    // Position of a column's left edge and a row's top edge inside the grid, in twips.
    double ColPos(int col) const;
    double RowPos(int row) const;

    // The first non-fixed row in view; setting it scrolls (the grid stops at its last page).
    int TopRow() const;
    void setTopRow(int row);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // The cell under the mouse at the last mouse event.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Empties every cell; the rows and columns stay.
    void Clear();
    // Adds a row (at the end or at `index`) whose cells are the tab-separated parts of `item`.
    void AddItem(const QString &item, int index = -1);
    // Removes a row; error 30015 for the last non-fixed row.
    void RemoveItem(int index);

    std::function<void()> RowColChange;
    std::function<void()> Scroll;
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    QWidget *mouseWidget() const override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void release() override;

private:
    void checkCell(int row, int col) const;
    QTableWidgetItem *cell(int row, int col, bool create) const;
    void setCurrent(int row, int col, bool raiseEvents);
    void cellAt(const QPoint &viewportPos, int &row, int &col) const;
    void applyStructure(int rows, int cols);

    std::vector<int> m_alignments;
    QString m_corner;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
};

} // namespace ui
