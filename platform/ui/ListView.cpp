/*
 * Presents rows and columns through a QTableView over a ListViewModel. Texts, icons and colours go
 * to the model; ColumnHeader and ListItem are handles that look up their position and forward to
 * it, owned by m_columns and m_items. Rows from AddListRows get a ListItem only when itemOf is
 * first asked for one. Public indexes start at 1, model rows and columns at 0. While Sorted is on,
 * adding rows or changing text in the sort column sorts again, and m_selecting keeps selection
 * changes made by the program from raising ItemClick.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/ListViewModel.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace ui {

namespace {

// Being noreturn, these helpers can end a function that returns a reference, as the lookups by key
// do.
[[noreturn]] void outOfBounds()
{
    throw vb::RuntimeError(35600, QStringLiteral("Index out of bounds"));
}

[[noreturn]] void notFound()
{
    throw vb::RuntimeError(35601, QStringLiteral("Element not found"));
}

[[noreturn]] void keyNotUnique()
{
    throw vb::RuntimeError(35602, QStringLiteral("Key is not unique in collection"));
}

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// The table that draws the list: rows of one height, so that it needs no layout per row however
// long the list, with the list view's keyboard: typing searches the first column, Tab leaves.
// It asks the list view before the user edits a row's text.
class ListViewTable : public QTableView {
public:
    ListViewTable(ListView &view, QWidget *parent) : QTableView(parent), m_view(view)
    {
        // setView changes the icon size and relies on this connection to adjust the row height.
        QObject::connect(this, &QAbstractItemView::iconSizeChanged, this, [this] { fitRows(); });
    }

    void keyboardSearch(const QString &search) override
    {
        // Qt searches the column of the current cell, so the current cell moves to column 0 first.
        // NoUpdate leaves the selection alone, and the row stays the same.
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.column() != 0)
            selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
        QTableView::keyboardSearch(search);
    }

    // Rows as high as their text, or as their icons once a row has one.
    void fitRows()
    {
        // Text 15 pixels high gives rows of 17; with 16-pixel icons they become 18, with 32-pixel
        // icons 34. Icons count only after iconShown.
        const int height = std::max(fontMetrics().height(), m_icons ? iconSize().height() : 0) + 2;
        verticalHeader()->setMinimumSectionSize(height);
        verticalHeader()->setDefaultSectionSize(height);
    }

    void iconShown()
    {
        // The flag is never cleared for this table, so rows keep the icon height even if the icons
        // are removed later.
        if (!m_icons) {
            m_icons = true;
            fitRows();
        }
    }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        // startEdit must come last because it raises BeforeLabelEdit. Asked earlier, it would
        // raise the event for other columns and for triggers that open no editor.
        if (index.column() != 0 || !(editTriggers() & trigger) || !m_view.startEdit())
            return false;
        return QTableView::edit(index, trigger, event);
    }

    void changeEvent(QEvent *event) override
    {
        // The base class handles the change first; the row height is then measured again for the
        // new font.
        QTableView::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitRows();
    }

private:
    ListView &m_view;
    bool m_icons = false;
};

int ColumnHeader::Index() const
{
    // The position is searched for on each call rather than stored. A header that is not in the
    // list gives 0.
    for (size_t i = 0; i < m_view.m_columns.size(); ++i)
        if (m_view.m_columns[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

QString ColumnHeader::Text() const
{
    return m_view.model().columnText(Index() - 1);
}

void ColumnHeader::setText(const QString &text)
{
    m_view.model().setColumnText(Index() - 1, text);
}

double ColumnHeader::Width() const
{
    return pixelsToTwipsX(m_view.as<QTableView>()->columnWidth(Index() - 1));
}

void ColumnHeader::setWidth(double twips)
{
    m_view.as<QTableView>()->setColumnWidth(Index() - 1, twipsToPixelsX(twips));
}

void ColumnHeader::setAlignment(int alignment)
{
    // The alignment is kept in the control's own constants, and the model gets the Qt value.
    m_alignment = alignment;
    m_view.model().setColumnAlignment(Index() - 1, qtAlignment(alignment));
}

int ListItem::Index() const
{
    return row() + 1;
}

QString ListItem::Text() const
{
    return m_view.model().text(row(), 0);
}

void ListItem::setText(const QString &text)
{
    m_view.model().setText(row(), 0, text);
    // Only a change in the sort column can affect the order. The row may move here, so an Index
    // read earlier can be out of date.
    if (m_view.m_sorted && m_view.m_sortKey == 0)
        m_view.sortNow();
}

QString ListItem::SubItems(int index) const
{
    // Sub-item numbers match model columns, and column 0 is the item's own Text. With 3 columns, 1
    // and 2 are valid, while 0 and 3 throw.
    if (index < 1 || index >= m_view.ColumnHeaderCount())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    return m_view.model().text(row(), index);
}

void ListItem::setSubItems(int index, const QString &text)
{
    if (index < 1 || index >= m_view.ColumnHeaderCount())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    m_view.model().setText(row(), index, text);
    if (m_view.m_sorted && m_view.m_sortKey == index)
        m_view.sortNow();
}

bool ListItem::Selected() const
{
    return m_view.as<QTableView>()->selectionModel()->isSelected(m_row);
}

void ListItem::setSelected(bool selected)
{
    auto *table = m_view.as<QTableView>();
    m_view.m_selecting = true;
    // A single-selection table also moves its current row to the item. With MultiSelect only the
    // selection changes, so the current row can be a different one.
    if (selected && table->selectionMode() == QAbstractItemView::SingleSelection)
        table->setCurrentIndex(m_row);
    table->selectionModel()->select(m_row, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                              | QItemSelectionModel::Rows);
    m_view.m_selecting = false;
}

void ListItem::setIcon(const QIcon &icon)
{
    m_view.model().setIcon(row(), icon);
    // The first real icon makes the rows tall enough for icons; a null icon leaves the height
    // alone.
    if (!icon.isNull())
        m_view.as<ListViewTable>()->iconShown();
}

void ListItem::setBold(bool bold)
{
    m_view.model().setBold(row(), bold);
}

void ListItem::setForeColor(std::int32_t colour)
{
    m_view.model().setForeColor(row(), toQColor(colour));
}

void ListItem::EnsureVisible()
{
    m_view.as<QTableView>()->scrollTo(m_row);
}

ListView::ListView(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

ListView::~ListView() = default;

QWidget *ListView::createWidget(QWidget *parent)
{
    auto *table = new ListViewTable(*this, parent);
    m_model = new ListViewModel(table);
    // Text typed in an editor comes back through this callback, so that finishEdit can ask the
    // program before storing it.
    m_model->Edited = [this](int row, QString text) { finishEdit(row, std::move(text)); };
    table->setModel(m_model);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->verticalHeader()->hide();
    // Fixed sections keep every row at the height set by fitRows, and the user cannot drag them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setIconSize(QSize(16, 16));
    table->fitRows();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts with a click on an already selected row or with the platform's edit key.
    table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The form sorts; the header only reports clicks.
    table->setSortingEnabled(false);
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    return table;
}

ListViewModel &ListView::model() const
{
    // m_model is set in createWidget and is null after release, so the widget is asked for before
    // the pointer is used.
    widget();
    return *m_model;
}

void ListView::connectWidget(QObject *bridge)
{
    auto *table = as<QTableView>();
    // A click raises ItemClick even when the row was already current, a case in which
    // currentRowChanged stays silent.
    QObject::connect(table, &QTableView::clicked, bridge, [this](const QModelIndex &index) {
        if (ListItem *item = itemOf(index.row()))
            raise(ItemClick, *item);
    });
    // Moving through the rows with the keyboard chooses them as a click does.
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, bridge,
                     [this, table](const QModelIndex &current) {
                         // Three cases are left out: moves made by the program (m_selecting),
                         // moves while the table lacks the focus, and moves with the left button
                         // down, where the clicked signal would raise ItemClick a second time.
                         if (current.isValid() && !m_selecting && table->hasFocus()
                             && !(QApplication::mouseButtons() & Qt::LeftButton))
                             if (ListItem *item = itemOf(current.row()))
                                 raise(ItemClick, *item);
                     });
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, bridge, [this](int column) {
        if (column >= 0 && column < static_cast<int>(m_columns.size()))
            raise(ColumnClick, *m_columns[column]);
    });
}

QWidget *ListView::mouseWidget() const
{
    // Mouse events of a table arrive at its viewport.
    auto *table = static_cast<QTableView *>(rawWidget());
    return table ? table->viewport() : nullptr;
}

void ListView::release()
{
    // Destroys all ListItem and ColumnHeader objects, so references to them must not be kept past
    // this call. The settings go back to fixed starting values.
    Control::release();
    m_model = nullptr;
    m_columns.clear();
    m_items.clear();
    m_sortKey = 0;
    m_sortOrder = 0;
    m_labelEdit = lvwAutomatic;
    m_view = 3;
    m_sorted = false;
}

ColumnHeader &ListView::AddColumnHeader(const QString &key, const QString &text, double width, int alignment)
{
    auto *table = as<QTableView>();
    // Keys ignore case, so "Name" and "name" clash. Empty keys are not compared, so several
    // columns may have none. The check comes first, so a refused key adds nothing.
    if (!key.isEmpty())
        for (const auto &c : m_columns)
            if (c->Key().compare(key, Qt::CaseInsensitive) == 0)
                keyNotUnique();
    auto *column = new ColumnHeader(*this, key);
    m_columns.emplace_back(column);
    // The field is written directly because setAlignment would address a model column that
    // addColumn has yet to create.
    column->m_alignment = alignment;
    m_model->addColumn(text, qtAlignment(alignment));
    // A negative width stands for 1440 twips, which is one inch.
    table->setColumnWidth(static_cast<int>(m_columns.size()) - 1, twipsToPixelsX(width < 0 ? 1440 : width));
    return *column;
}

ColumnHeader &ListView::ColumnHeaders(int index) const
{
    widget();
    if (index < 1 || index > static_cast<int>(m_columns.size()))
        outOfBounds();
    return *m_columns[index - 1];
}

ColumnHeader &ListView::ColumnHeaders(const QString &key) const
{
    widget();
    for (const auto &c : m_columns)
        if (c->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *c;
    notFound();
}

int ListView::ColumnHeaderCount() const
{
    widget();
    return static_cast<int>(m_columns.size());
}

void ListView::ClearColumnHeaders()
{
    // Every ColumnHeader reference handed out before becomes invalid here.
    model().clearColumns();
    m_columns.clear();
}

ListItem &ListView::AddListItem(const QString &key, const QString &text, int index)
{
    ListViewModel &rows = model();
    if (!key.isEmpty())
        for (const auto &i : m_items)
            if (i->Key().compare(key, Qt::CaseInsensitive) == 0)
                keyNotUnique();
    // With 3 rows, index 1 inserts at row 0 and 4 appends at row 3, as any negative index does; 0
    // and 5 are out of bounds.
    const int at = index < 0 ? rows.rowCount() : index - 1;
    if (at < 0 || at > rows.rowCount())
        outOfBounds();
    rows.insertRow(at, text);
    // The row must exist before its model index can be taken. The model then gets a plain pointer
    // to the item, while m_items owns it.
    m_items.emplace_back(new ListItem(*this, key, rows.index(at, 0)));
    ListItem &item = *m_items.back();
    rows.setItem(at, &item);
    // Sorting can move the new row away from the index asked for. The returned reference stays
    // good, since the item itself does not move in memory.
    if (m_sorted)
        sortNow();
    return item;
}

void ListView::AddListRows(std::shared_ptr<const ListRows> rows, const QIcon &icon)
{
    // Creates no ListItem, so the cost does not include one object per row. The pointer is moved
    // away and must not be used after this line.
    model().appendRows(std::move(rows), icon);
    if (!icon.isNull())
        as<ListViewTable>()->iconShown();
    if (m_sorted)
        sortNow();
}

ListItem *ListView::itemOf(int row) const
{
    ListViewModel &rows = model();
    if (row < 0 || row >= rows.rowCount())
        return nullptr;
    // Makes the row's ListItem on first use and registers it with the model, so later calls return
    // the same object. Such an item has an empty key. A row out of range gives null.
    if (!rows.item(row)) {
        m_items.emplace_back(new ListItem(const_cast<ListView &>(*this), QString(), rows.index(row, 0)));
        rows.setItem(row, m_items.back().get());
    }
    return rows.item(row);
}

ListItem &ListView::ListItems(int index) const
{
    if (index < 1 || index > ListItemCount())
        outOfBounds();
    return *itemOf(index - 1);
}

ListItem &ListView::ListItems(const QString &key) const
{
    widget();
    // Searches only the items created so far. Nothing is missed, because a row without a ListItem
    // has no key either.
    for (const auto &i : m_items)
        if (i->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *i;
    notFound();
}

int ListView::ListItemCount() const
{
    return model().rowCount();
}

void ListView::RemoveListItem(int index)
{
    ListItem &item = ListItems(index);
    // The row number is read before the erase, which destroys the item and leaves the reference
    // unusable.
    const int row = item.row();
    m_items.erase(std::find_if(m_items.begin(), m_items.end(), [&](const auto &p) { return p.get() == &item; }));
    model().removeRow(row);
}

void ListView::RemoveListItem(const QString &key)
{
    RemoveListItem(ListItems(key).Index());
}

void ListView::ClearListItems()
{
    model().clear();
    m_items.clear();
}

ListItem *ListView::SelectedItem() const
{
    auto *table = as<QTableView>();
    QModelIndex row = table->currentIndex();
    // With MultiSelect, setSelected can select a row without making it current, so the first
    // selected row serves when there is no current one.
    if (!row.isValid()) {
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            row = selected.first();
    }
    return row.isValid() ? itemOf(row.row()) : nullptr;
}

void ListView::setSelectedItem(ListItem *item)
{
    auto *table = as<QTableView>();
    // Moving the current row would otherwise raise ItemClick if the table has the focus.
    m_selecting = true;
    // Null removes both the selection and the current row; clearing just one would let
    // SelectedItem still find a row through the other.
    if (!item) {
        table->clearSelection();
        table->setCurrentIndex(QModelIndex());
    } else {
        table->setCurrentIndex(item->m_row);
        table->selectionModel()->select(item->m_row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    m_selecting = false;
}

void ListView::setSorted(bool sorted)
{
    widget();
    // Turning Sorted off leaves the rows in their present order.
    m_sorted = sorted;
    if (sorted)
        sortNow();
}

void ListView::setSortKey(int column)
{
    widget();
    // Column 0 is the item's text and 1 its first sub-item. While Sorted is off the key is only
    // stored, and it applies once Sorted is turned on.
    m_sortKey = column;
    if (m_sorted)
        sortNow();
}

void ListView::setSortOrder(int order)
{
    widget();
    m_sortOrder = order;
    if (m_sorted)
        sortNow();
}

void ListView::sortNow()
{
    // Any order value other than lvwDescending sorts ascending.
    model().sort(m_sortKey, m_sortOrder == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::setView(int view)
{
    m_view = view;
    // Only the report view has column headers; the icon view draws large icons.
    if (auto *table = static_cast<ListViewTable *>(rawWidget())) {
        table->horizontalHeader()->setVisible(view == lvwReport);
        // A new icon size also changes the row height, through the connection made in
        // ListViewTable.
        table->setIconSize(view == lvwIcon ? QSize(32, 32) : QSize(16, 16));
    }
}

bool ListView::MultiSelect() const
{
    // The mode is kept by the table and not in a field, so a newly created table starts with
    // single selection.
    return as<QTableView>()->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListView::setMultiSelect(bool multi)
{
    as<QTableView>()->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::setGridLines(bool lines)
{
    // Shades alternate rows instead of drawing lines; the table's own grid stays off from
    // createWidget.
    as<QTableView>()->setAlternatingRowColors(lines);
}

bool ListView::startEdit()
{
    // With any other LabelEdit setting the editor stays closed and BeforeLabelEdit is not raised.
    if (m_labelEdit != lvwAutomatic)
        return false;
    bool cancel = false;
    raise(BeforeLabelEdit, cancel);
    return !cancel;
}

// Only an editor that startEdit let open hands a text over.
void ListView::finishEdit(int row, QString newText)
{
    bool cancel = false;
    raise(AfterLabelEdit, cancel, newText);
    // A cancelled edit returns before setText, so the typed text is not stored.
    if (cancel)
        return;
    model().setText(row, 0, newText);
    // The edited text is column 0, so the order can change only when that is the sort column.
    if (m_sorted && m_sortKey == 0)
        sortNow();
}

} // namespace ui
