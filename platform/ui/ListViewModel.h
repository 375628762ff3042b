#pragma once

#include "platform/ui/ListRows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class ListItem;

/**
 * The rows and columns of a list view. A row added with its texts holds them; a row of a row
 * source holds only its place in the source and what is set on it afterwards, so that a list of
 * many rows is filled, cleared and shown without a text or an object per row. Sorting compares
 * texts by their letters without regard to case and keeps rows of equal texts in order.
 */
class ListViewModel : public QAbstractTableModel {
public:
    explicit ListViewModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void addColumn(const QString &text, Qt::Alignment alignment);
    QString columnText(int column) const { return m_columns[static_cast<size_t>(column)].text; }
    void setColumnText(int column, const QString &text);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void clearColumns();

    void insertRow(int at, const QString &text);
    void appendRows(std::shared_ptr<const ListRows> rows, const QIcon &icon);
    void removeRow(int row);
    void clear();

    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    void setIcon(int row, const QIcon &icon);
    void setBold(int row, bool bold);
    void setForeColor(int row, const QColor &colour);

    // The list item standing for a row, once one has been made for it.
    ListItem *item(int row) const { return m_rows[static_cast<size_t>(row)].item; }
    void setItem(int row, ListItem *item) { m_rows[static_cast<size_t>(row)].item = item; }

    // Called instead of storing when the user finishes editing a row's text.
    std::function<void(int row, QString text)> Edited;

private:
    struct Column {
        QString text;
        Qt::Alignment alignment;
    };
    struct Source {
        std::shared_ptr<const ListRows> rows;
        QIcon icon;
    };
    // What is set on one row: texts by column (a row with no source holds all of its own).
    struct Own {
        std::vector<std::optional<QString>> texts;
        std::optional<QIcon> icon;
        std::optional<QColor> foreColor;
        bool bold = false;
    };
    struct Row {
        const Source *source = nullptr;
        int index = 0;
        ListItem *item = nullptr;
        std::unique_ptr<Own> own;
    };

    Own &ownOf(int row);
    void changed(int row, int role);

    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<Source>> m_sources;
    std::vector<Row> m_rows;
};

} // namespace ui
