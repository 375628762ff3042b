#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ListRows.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <memory>
#include <vector>

namespace ui {

class ListView;
class ListViewModel;

/** A column of a list view in report view; Width in twips, Index 1-based. */
class ColumnHeader {
public:
    const QString &Key() const { return m_key; }
    int Index() const;
    QString Text() const;
    void setText(const QString &text);
    double Width() const;
    void setWidth(double twips);
    // vbLeftJustify, vbRightJustify or vbCenter (lvwColumnLeft, Right, Center).
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

private:
    friend class ListView;
    ColumnHeader(ListView &view, QString key) : m_view(view), m_key(std::move(key)) {}

    ListView &m_view;
    QString m_key;
    QString m_tag;
    int m_alignment = 0;
};

/** A row of a list view: its key, its text (first column) and its sub-items (columns 2 on, from 1). */
class ListItem {
public:
    const QString &Key() const { return m_key; }
    // The row's 1-based position in the list as it is now shown (sorting moves it).
    int Index() const;
    QString Text() const;
    void setText(const QString &text);
    QString SubItems(int index) const;
    void setSubItems(int index, const QString &text);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    bool Selected() const;
    void setSelected(bool selected);
    void setIcon(const QIcon &icon);
    void setBold(bool bold);
    void setForeColor(std::int32_t colour);
    void EnsureVisible();

private:
    friend class ListView;
    ListItem(ListView &view, QString key, const QModelIndex &row) : m_view(view), m_key(std::move(key)), m_row(row) {}
    int row() const { return m_row.row(); }

    ListView &m_view;
    QString m_key;
    QString m_tag;
    // Follows the row as rows are sorted, added and removed.
    QPersistentModelIndex m_row;
};

enum ListLabelEditConstants { lvwAutomatic = 0, lvwManual = 1 };

/**
 * A list view in report view (a table view over a ListViewModel): keyed columns and
 * keyed rows. Sorted sorts the rows by the text of column SortKey (0 the first) in SortOrder,
 * comparing texts without regard to case, and keeps new rows in order; a click on a header only raises ColumnClick, the form sorts.
 * Events: ItemClick (the user chose a row), DblClick, ColumnClick, and BeforeLabelEdit/AfterLabelEdit
 * when LabelEdit is lvwAutomatic and the user starts to edit a row's text.
 */
class ListView : public Control {
public:
    ListView(Form *form, QString name, int index = -1);
    ~ListView() override;

    ColumnHeader &AddColumnHeader(const QString &key, const QString &text, double width = -1, int alignment = 0);
    ColumnHeader &ColumnHeaders(int index) const;
    ColumnHeader &ColumnHeaders(const QString &key) const;
    int ColumnHeaderCount() const;
    void ClearColumnHeaders();

    // Adds a row at the end (or at the 1-based `index`); error 35602 for a key already used.
    ListItem &AddListItem(const QString &key, const QString &text, int index = -1);
    // Adds the rows of `rows` at the end in one step, for long lists: rows without keys, each with
    // the icon, whose texts the list asks `rows` for as it needs them. They are rows as any other
    // (ListItems, SelectedItem, the events and sorting see them); a text set on one is its own.
    void AddListRows(std::shared_ptr<const ListRows> rows, const QIcon &icon = QIcon());
    // The row by 1-based position (error 35600) or key (error 35601).
    ListItem &ListItems(int index) const;
    ListItem &ListItems(const QString &key) const;
    int ListItemCount() const;
    void RemoveListItem(int index);
    void RemoveListItem(const QString &key);
    void ClearListItems();

    // The selected row (the focused one), or null.
    ListItem *SelectedItem() const;
    void setSelectedItem(ListItem *item);

    bool Sorted() const { widget(); return m_sorted; }
    void setSorted(bool sorted);
    int SortKey() const { widget(); return m_sortKey; }
    void setSortKey(int column);
    int SortOrder() const { widget(); return m_sortOrder; }
    void setSortOrder(int order);
    int LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(int mode) { m_labelEdit = mode; }
    bool MultiSelect() const;
    void setMultiSelect(bool multi);
    bool FullRowSelect() const { return true; }
    void setGridLines(bool lines);
    // lvwReport shows the column headers; the other views show the same rows without them, lvwIcon
    // with large icons.
    void setView(int view);
    int View() const { return m_view; }

    std::function<void(ListItem &Item)> ItemClick;
    std::function<void(ColumnHeader &Header)> ColumnClick;
    std::function<void(bool &Cancel)> BeforeLabelEdit;
    std::function<void(bool &Cancel, QString &NewString)> AfterLabelEdit;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    QWidget *mouseWidget() const override;
    void release() override;

private:
    friend class ColumnHeader;
    friend class ListItem;
    friend class ListViewTable;

    ListViewModel &model() const;
    void sortNow();
    // The list item of a row, made when it is first asked for.
    ListItem *itemOf(int row) const;
    bool startEdit();
    void finishEdit(int row, QString newText);

    std::vector<std::unique_ptr<ColumnHeader>> m_columns;
    ListViewModel *m_model = nullptr;
    // A row added by AddListRows gets its list item when the item is first asked for.
    mutable std::vector<std::unique_ptr<ListItem>> m_items;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    int m_labelEdit = lvwAutomatic;
    int m_view = 3;
    bool m_sorted = false;
    bool m_selecting = false;
};

} // namespace ui
