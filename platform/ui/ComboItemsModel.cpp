/*
 * A flat list model for a combo box that keeps its entries in two parallel containers, m_texts for
 * the text and m_data for a number per entry. Both must have the same length, so each insertion or
 * removal changes the two together between the begin and end calls that keep attached views in
 * step. Single entries come through the standard model calls, long lists through append().
 */
#include "platform/ui/ComboItemsModel.h"

namespace ui {

int ComboItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
}

QVariant ComboItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_texts[index.row()];
    // Qt::UserRole is the role QComboBox uses for itemData() by default.
    case Qt::UserRole: return QVariant::fromValue(m_data[static_cast<size_t>(index.row())]);
    default: return {};
    }
}

bool ComboItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return false;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: m_texts[index.row()] = value.toString(); break;
    case Qt::UserRole: m_data[static_cast<size_t>(index.row())] = value.value<std::int32_t>(); break;
    default: return false;
    }
    // Views repaint only after this signal, so it must follow the change.
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ComboItemsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

bool ComboItemsModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_texts.size() || count <= 0)
        return false;
    // Qt wants the last row inclusive: 3 rows at row 2 are rows 2 to 4. A row equal to the size
    // appends.
    beginInsertRows({}, row, row + count - 1);
    m_texts.insert(row, count, QString());
    m_data.insert(m_data.begin() + row, static_cast<size_t>(count), 0);
    endInsertRows();
    return true;
}

bool ComboItemsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The whole range must exist; a partly valid one is refused and nothing is removed.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_texts.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_texts.remove(row, count);
    m_data.erase(m_data.begin() + row, m_data.begin() + row + count);
    endRemoveRows();
    return true;
}

void ComboItemsModel::append(const QStringList &items)
{
    if (items.isEmpty())
        return;
    const int first = rowCount();
    // Announces the block once: 2 items added to 3 rows are rows 3 to 4. An empty list returned
    // earlier, as it would give a last row before the first.
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    m_texts += items;
    // The new entries get the number 0, which brings both containers back to the same length.
    m_data.resize(static_cast<size_t>(m_texts.size()), 0);
    endInsertRows();
}

} // namespace ui
