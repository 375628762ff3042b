#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace ui {

/**
 * The entries of a combo box: a text and a whole number of item data each. A long list comes in
 * one step and goes in one step, without an object per entry.
 */
class ComboItemsModel : public QAbstractListModel {
public:
    explicit ComboItemsModel(QObject *parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // Adds entries at the end with item data 0.
    void append(const QStringList &items);

private:
    QStringList m_texts;
    std::vector<std::int32_t> m_data;
};

} // namespace ui
