#include "platform/ui/ListView.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiConstants.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

namespace ui {

namespace {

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

// Rows compare their texts as the list view does: by the letters, not their case.
// Each row knows its list item, so that finding one from the other takes no search.
class Row : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::localeAwareCompare(text(column).toLower(), other.text(column).toLower()) < 0;
    }

    ListItem *item = nullptr;
};

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The rows of one AddListRows call: the source of their texts, their icon and the alignments of
// the columns when they were added (a row added by AddListItem keeps those too).
struct RowSource {
    std::shared_ptr<const ListRows> rows;
    QIcon icon;
    std::vector<int> alignments;
};

// A row whose texts come from its source: it holds only what is set on it.
class SourceRow : public Row {
public:
    SourceRow(std::shared_ptr<const RowSource> source, int index) : m_source(std::move(source)), m_index(index)
    {
        setFlags(flags() | Qt::ItemIsEditable);
    }

    QVariant data(int column, int role) const override
    {
        QVariant own = QTreeWidgetItem::data(column, role);
        if (own.isValid())
            return own;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_source->rows->Text(m_index, column);
        case Qt::DecorationRole: return column == 0 && !m_source->icon.isNull() ? QVariant(m_source->icon) : QVariant();
        case Qt::TextAlignmentRole: {
            const int alignment = column < static_cast<int>(m_source->alignments.size()) ? m_source->alignments[column] : vbLeftJustify;
            return alignment == vbLeftJustify ? QVariant() : QVariant(int(qtAlignment(alignment)));
        }
        default: return own;
        }
    }

private:
    std::shared_ptr<const RowSource> m_source;
    int m_index;
};

} // namespace

// The tree that asks the list view before the user edits a row's text.
class ListViewTree : public QTreeWidget {
public:
    ListViewTree(ListView &view, QWidget *parent) : QTreeWidget(parent), m_view(view) {}

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        if (index.column() != 0 || !(editTriggers() & trigger) || !m_view.startEdit())
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }

private:
    ListView &m_view;
};

int ColumnHeader::Index() const
{
    for (size_t i = 0; i < m_view.m_columns.size(); ++i)
        if (m_view.m_columns[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

QString ColumnHeader::Text() const
{
    return m_view.as<QTreeWidget>()->headerItem()->text(Index() - 1);
}

void ColumnHeader::setText(const QString &text)
{
    m_view.as<QTreeWidget>()->headerItem()->setText(Index() - 1, text);
}

double ColumnHeader::Width() const
{
    return pixelsToTwipsX(m_view.as<QTreeWidget>()->columnWidth(Index() - 1));
}

void ColumnHeader::setWidth(double twips)
{
    m_view.as<QTreeWidget>()->setColumnWidth(Index() - 1, twipsToPixelsX(twips));
}

void ColumnHeader::setAlignment(int alignment)
{
    m_alignment = alignment;
    auto *tree = m_view.as<QTreeWidget>();
    const int column = Index() - 1;
    tree->headerItem()->setTextAlignment(column, qtAlignment(alignment));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->topLevelItem(i)->setTextAlignment(column, qtAlignment(alignment));
}

int ListItem::Index() const
{
    return m_view.as<QTreeWidget>()->indexOfTopLevelItem(m_row) + 1;
}

QString ListItem::Text() const
{
    return m_row->text(0);
}

void ListItem::setText(const QString &text)
{
    m_row->setText(0, text);
    if (m_view.m_sorted && m_view.m_sortKey == 0)
        m_view.sortNow();
}

QString ListItem::SubItems(int index) const
{
    if (index < 1 || index >= m_view.ColumnHeaderCount())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    return m_row->text(index);
}

void ListItem::setSubItems(int index, const QString &text)
{
    if (index < 1 || index >= m_view.ColumnHeaderCount())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    m_row->setText(index, text);
    if (m_view.m_sorted && m_view.m_sortKey == index)
        m_view.sortNow();
}

bool ListItem::Selected() const
{
    return m_row->isSelected();
}

void ListItem::setSelected(bool selected)
{
    auto *tree = m_view.as<QTreeWidget>();
    m_view.m_selecting = true;
    if (selected && tree->selectionMode() == QAbstractItemView::SingleSelection)
        tree->setCurrentItem(m_row);
    m_row->setSelected(selected);
    m_view.m_selecting = false;
}

void ListItem::setIcon(const QIcon &icon)
{
    m_row->setIcon(0, icon);
}

void ListItem::setBold(bool bold)
{
    for (int c = 0; c < m_row->columnCount(); ++c) {
        QFont f = m_row->font(c);
        f.setBold(bold);
        m_row->setFont(c, f);
    }
}

void ListItem::setForeColor(std::int32_t colour)
{
    for (int c = 0; c < m_row->columnCount(); ++c)
        m_row->setForeground(c, toQColor(colour));
}

void ListItem::EnsureVisible()
{
    m_view.as<QTreeWidget>()->scrollToItem(m_row);
}

ListView::ListView(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

ListView::~ListView() = default;

QWidget *ListView::createWidget(QWidget *parent)
{
    auto *tree = new ListViewTree(*this, parent);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree->setColumnCount(0);
    // The form sorts; the header only reports clicks. (Sorting off makes the header unclickable.)
    tree->setSortingEnabled(false);
    tree->header()->setSectionsClickable(true);
    tree->header()->setSectionsMovable(false);
    tree->header()->setStretchLastSection(false);
    return tree;
}

void ListView::connectWidget(QObject *bridge)
{
    auto *tree = as<QTreeWidget>();
    QObject::connect(tree, &QTreeWidget::itemClicked, bridge, [this](QTreeWidgetItem *row) {
        if (ListItem *item = itemOf(row))
            raise(ItemClick, *item);
    });
    // Moving through the rows with the keyboard chooses them as a click does.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, bridge, [this, tree](QTreeWidgetItem *row) {
        if (row && !m_selecting && tree->hasFocus() && !(QApplication::mouseButtons() & Qt::LeftButton))
            if (ListItem *item = itemOf(row))
                raise(ItemClick, *item);
    });
    QObject::connect(tree->header(), &QHeaderView::sectionClicked, bridge, [this](int column) {
        if (column >= 0 && column < static_cast<int>(m_columns.size()))
            raise(ColumnClick, *m_columns[column]);
    });
    QObject::connect(tree, &QTreeWidget::itemChanged, bridge, [this](QTreeWidgetItem *row, int column) {
        if (m_editing && column == 0)
            finishEdit(row);
    });
}

QWidget *ListView::mouseWidget() const
{
    auto *tree = static_cast<QTreeWidget *>(rawWidget());
    return tree ? tree->viewport() : nullptr;
}

void ListView::release()
{
    Control::release();
    m_columns.clear();
    m_items.clear();
    m_sortKey = 0;
    m_sortOrder = 0;
    m_labelEdit = lvwAutomatic;
    m_view = 3;
    m_sorted = false;
    m_editing = false;
}

ColumnHeader &ListView::AddColumnHeader(const QString &key, const QString &text, double width, int alignment)
{
    auto *tree = as<QTreeWidget>();
    if (!key.isEmpty())
        for (const auto &c : m_columns)
            if (c->Key().compare(key, Qt::CaseInsensitive) == 0)
                keyNotUnique();
    auto *column = new ColumnHeader(*this, key);
    m_columns.emplace_back(column);
    const int at = static_cast<int>(m_columns.size()) - 1;
    tree->setColumnCount(at + 1);
    tree->headerItem()->setText(at, text);
    tree->setColumnWidth(at, twipsToPixelsX(width < 0 ? 1440 : width));
    column->setAlignment(alignment);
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
    as<QTreeWidget>()->setColumnCount(0);
    m_columns.clear();
}

ListItem &ListView::AddListItem(const QString &key, const QString &text, int index)
{
    auto *tree = as<QTreeWidget>();
    if (!key.isEmpty())
        for (const auto &i : m_items)
            if (i->Key().compare(key, Qt::CaseInsensitive) == 0)
                keyNotUnique();
    const int at = index < 0 ? tree->topLevelItemCount() : index - 1;
    if (at < 0 || at > tree->topLevelItemCount())
        outOfBounds();
    QTreeWidgetItem *row = newRow(key, {text});
    tree->insertTopLevelItem(at, row);
    ListItem &item = *m_items.back();
    if (m_sorted)
        sortNow();
    return item;
}

void ListView::AddListRows(std::shared_ptr<const ListRows> rows, const QIcon &icon)
{
    auto *tree = as<QTreeWidget>();
    auto source = std::make_shared<RowSource>();
    source->icon = icon;
    for (const auto &c : m_columns)
        source->alignments.push_back(c->Alignment());
    const int count = rows->RowCount();
    source->rows = std::move(rows);
    QList<QTreeWidgetItem *> made;
    made.reserve(count);
    for (int i = 0; i < count; ++i)
        made.append(new SourceRow(source, i));
    tree->addTopLevelItems(made);
    if (m_sorted)
        sortNow();
}

QTreeWidgetItem *ListView::newRow(const QString &key, const QStringList &texts)
{
    auto *row = new Row(texts);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // A row without an alignment of its own is drawn left-justified.
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c]->Alignment() != vbLeftJustify)
            row->setTextAlignment(static_cast<int>(c), qtAlignment(m_columns[c]->Alignment()));
    m_items.emplace_back(new ListItem(*this, key, row));
    row->item = m_items.back().get();
    return row;
}

ListItem *ListView::itemOf(QTreeWidgetItem *row) const
{
    auto *ours = dynamic_cast<Row *>(row);
    if (!ours)
        return nullptr;
    if (!ours->item) {
        m_items.emplace_back(new ListItem(const_cast<ListView &>(*this), QString(), row));
        ours->item = m_items.back().get();
    }
    return ours->item;
}

ListItem &ListView::ListItems(int index) const
{
    auto *tree = as<QTreeWidget>();
    if (index < 1 || index > tree->topLevelItemCount())
        outOfBounds();
    return *itemOf(tree->topLevelItem(index - 1));
}

ListItem &ListView::ListItems(const QString &key) const
{
    widget();
    for (const auto &i : m_items)
        if (i->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *i;
    notFound();
}

int ListView::ListItemCount() const
{
    return as<QTreeWidget>()->topLevelItemCount();
}

void ListView::RemoveListItem(int index)
{
    ListItem &item = ListItems(index);
    QTreeWidgetItem *row = item.m_row;
    m_items.erase(std::find_if(m_items.begin(), m_items.end(), [&](const auto &p) { return p.get() == &item; }));
    delete row;
}

void ListView::RemoveListItem(const QString &key)
{
    RemoveListItem(ListItems(key).Index());
}

void ListView::ClearListItems()
{
    as<QTreeWidget>()->clear();
    m_items.clear();
}

ListItem *ListView::SelectedItem() const
{
    auto *tree = as<QTreeWidget>();
    QTreeWidgetItem *row = tree->currentItem();
    if (!row && !tree->selectedItems().isEmpty())
        row = tree->selectedItems().first();
    return row ? itemOf(row) : nullptr;
}

void ListView::setSelectedItem(ListItem *item)
{
    auto *tree = as<QTreeWidget>();
    m_selecting = true;
    if (!item) {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    } else {
        tree->setCurrentItem(item->m_row);
        item->m_row->setSelected(true);
    }
    m_selecting = false;
}

void ListView::setSorted(bool sorted)
{
    widget();
    m_sorted = sorted;
    if (sorted)
        sortNow();
}

void ListView::setSortKey(int column)
{
    widget();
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
    auto *tree = as<QTreeWidget>();
    tree->sortItems(m_sortKey, m_sortOrder == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    tree->header()->setSortIndicatorShown(false);
}

bool ListView::MultiSelect() const
{
    return as<QTreeWidget>()->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListView::setMultiSelect(bool multi)
{
    as<QTreeWidget>()->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::setGridLines(bool lines)
{
    as<QTreeWidget>()->setAlternatingRowColors(lines);
}

bool ListView::startEdit()
{
    if (m_labelEdit != lvwAutomatic)
        return false;
    bool cancel = false;
    raise(BeforeLabelEdit, cancel);
    if (cancel)
        return false;
    QTreeWidgetItem *row = as<QTreeWidget>()->currentItem();
    m_editOldText = row ? row->text(0) : QString();
    m_editing = true;
    return true;
}

void ListView::finishEdit(QTreeWidgetItem *row)
{
    m_editing = false;
    QString newText = row->text(0);
    bool cancel = false;
    raise(AfterLabelEdit, cancel, newText);
    auto *tree = as<QTreeWidget>();
    const QSignalBlocker block(tree);
    row->setText(0, cancel ? m_editOldText : newText);
    if (m_sorted && m_sortKey == 0)
        sortNow();
}

} // namespace ui
