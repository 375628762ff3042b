/*
 * Holds the cells of a list as row records and answers a Qt view from them. A record either owns
 * its texts or points into a row source, and what is set on a single row is kept in a separate
 * block made on first use. Reads go through text() and data(), which look at the row's own values
 * before the source; the row setters go through ownOf() and then changed(), which tells the view
 * what to repaint. Calls that add or remove rows or columns are bracketed by Qt's begin and end
 * calls, so attached views and persistent indexes stay in step with the vectors.
 */
#include "platform/ui/ListViewModel.h"

#include <QFont>
#include <algorithm>
#include <numeric>

namespace ui {

// A table has no children, so a valid parent gives 0; only the root has rows.
int ListViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString ListViewModel::text(int row, int column) const
{
    const Row &r = m_rows[static_cast<size_t>(row)];
    // A text set on the row wins over the source. An entry without a value means the column was
    // never set here, so the lookup goes on to the source, or gives an empty string when the row
    // has none.
    if (r.own && column < static_cast<int>(r.own->texts.size()) && r.own->texts[static_cast<size_t>(column)])
        return *r.own->texts[static_cast<size_t>(column)];
    return r.source ? r.source->rows->Text(r.index, column) : QString();
}

QVariant ListViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Row &r = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return text(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        if (r.own && r.own->icon)
            return *r.own->icon;
        // A null icon is answered with an empty QVariant, so the view gets no decoration at all.
        return r.source && !r.source->icon.isNull() ? QVariant(r.source->icon) : QVariant();
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns[static_cast<size_t>(index.column())].alignment;
        // Left-aligned columns answer with nothing and leave the view its default; other
        // alignments are passed as an int.
        return a & Qt::AlignLeft ? QVariant() : QVariant(int(a));
    }
    case Qt::FontRole:
        if (r.own && r.own->bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole: return r.own && r.own->foreColor ? QVariant(*r.own->foreColor) : QVariant();
    default: return {};
    }
}

bool ListViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() != 0)
        return false;
    // With Edited set, the model stores nothing itself: the callback receives the new text, and
    // the cell changes only if setText() is then called.
    if (Edited)
        Edited(index.row(), value.toString());
    else
        setText(index.row(), 0, value.toString());
    return true;
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[static_cast<size_t>(section)].text;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns[static_cast<size_t>(section)].alignment);
    return {};
}

// Reorders whole row records, so own texts, icons and the item pointer travel with their row. A
// column out of range or fewer than two rows returns before any signal is sent.
void ListViewModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()) || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Lower-case keys are built once per row, because fetching texts inside the comparison would
    // ask a row source again and again.
    std::vector<QString> keys(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keys[i] = text(static_cast<int>(i), column).toLower();
    std::vector<int> byKey(m_rows.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    // The sort is stable and both orders use a strict comparison, so rows with equal texts keep
    // their relative order even when descending.
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        const int c = QString::localeAwareCompare(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    // byKey maps new place to old row, newRowOf the reverse. Texts "c", "A", "b" ascending give
    // byKey {1, 2, 0} and newRowOf {2, 0, 1}: old row 0 ends up as row 2.
    std::vector<int> newRowOf(m_rows.size());
    for (size_t i = 0; i < byKey.size(); ++i) {
        newRowOf[static_cast<size_t>(byKey[i])] = static_cast<int>(i);
        sorted.push_back(std::move(m_rows[static_cast<size_t>(byKey[i])]));
    }
    m_rows = std::move(sorted);
    // Persistent indexes still carry old row numbers here and are moved by newRowOf between the
    // two layout signals; without this a held index would point at whatever row took its place.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after.append(index(newRowOf[static_cast<size_t>(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListViewModel::addColumn(const QString &text, Qt::Alignment alignment)
{
    const int at = static_cast<int>(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns.push_back({text, alignment});
    endInsertColumns();
}

void ListViewModel::setColumnText(int column, const QString &text)
{
    m_columns[static_cast<size_t>(column)].text = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListViewModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_columns[static_cast<size_t>(column)].alignment = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // The header signal does not cover the cells, whose alignment comes from data(). With no rows
    // there would be no valid last index, hence the check.
    if (!m_rows.empty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

// Rows and their texts stay; only the columns go. The early return avoids announcing the removal
// of an empty range, 0 to -1.
void ListViewModel::clearColumns()
{
    if (m_columns.empty())
        return;
    beginRemoveColumns({}, 0, columnCount() - 1);
    m_columns.clear();
    endRemoveColumns();
}

// `at` is 0-based and must lie between 0 and rowCount(). Only column 0 gets a text; the others
// read as empty until set.
void ListViewModel::insertRow(int at, const QString &text)
{
    beginInsertRows({}, at, at);
    Row row;
    row.own = std::make_unique<Own>();
    row.own->texts.emplace_back(text);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    endInsertRows();
}

void ListViewModel::appendRows(std::shared_ptr<const ListRows> rows, const QIcon &icon)
{
    // The count must be read before `rows` is moved into the source below. It is taken once, so a
    // source that grows later adds no rows.
    const int count = rows->RowCount();
    if (count <= 0)
        return;
    // Rows keep a plain pointer to their source, so each source is allocated by itself and its
    // address survives growth of m_sources.
    m_sources.push_back(std::make_unique<Source>(Source{std::move(rows), icon}));
    const Source *source = m_sources.back().get();
    const int first = rowCount();
    // Qt expects the last row inclusively: 3 rows present and 5 added announces 3 to 7.
    beginInsertRows({}, first, first + count - 1);
    m_rows.reserve(m_rows.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_rows.push_back(Row{source, i, nullptr, nullptr});
    endInsertRows();
}

// The source stays in m_sources, since other rows may still point to it; clear() is what releases
// sources.
void ListViewModel::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ListViewModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    // Sources go after the rows that point to them. Columns are kept.
    m_sources.clear();
    endResetModel();
}

// Makes the row's own block on first use, so untouched source rows cost no allocation. The block
// lies on the heap, so sorting does not move it.
ListViewModel::Own &ListViewModel::ownOf(int row)
{
    Row &r = m_rows[static_cast<size_t>(row)];
    if (!r.own)
        r.own = std::make_unique<Own>();
    return *r.own;
}

// Reports the whole row, since bold and colour apply to each of its cells.
void ListViewModel::changed(int row, int role)
{
    emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)), {role});
}

void ListViewModel::setText(int row, int column, const QString &text)
{
    Own &own = ownOf(row);
    // Columns skipped by the resize stay without a value: setting column 3 on a row holding one
    // text makes four entries, of which 1 and 2 still fall through to the source.
    if (own.texts.size() <= static_cast<size_t>(column))
        own.texts.resize(static_cast<size_t>(column) + 1);
    own.texts[static_cast<size_t>(column)] = text;
    changed(row, Qt::DisplayRole);
}

void ListViewModel::setIcon(int row, const QIcon &icon)
{
    ownOf(row).icon = icon;
    changed(row, Qt::DecorationRole);
}

void ListViewModel::setBold(int row, bool bold)
{
    ownOf(row).bold = bold;
    changed(row, Qt::FontRole);
}

void ListViewModel::setForeColor(int row, const QColor &colour)
{
    ownOf(row).foreColor = colour;
    changed(row, Qt::ForegroundRole);
}

} // namespace ui
