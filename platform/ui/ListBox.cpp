/*
 * Keeps a list of texts, each with a number, in a QListWidget and turns moves of the current row
 * into Click. The widget's signal reaches currentChangedByWidget, which compares the row with
 * m_lastIndex. AddItem, RemoveItem and Clear set m_updating to silence that path while rows shift,
 * then bring m_lastIndex up to date, so only a real change of entry raises Click.
 */
#include "platform/ui/ListBox.h"

#include "platform/basic/RuntimeError.h"

#include <QListWidget>

namespace ui {

ListBox::ListBox(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *ListBox::createWidget(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // The selection mode is applied only here, so a later change of m_multiSelect does not reach
    // an existing widget.
    switch (m_multiSelect) {
    case 1: list->setSelectionMode(QAbstractItemView::MultiSelection); break;
    case 2: list->setSelectionMode(QAbstractItemView::ExtendedSelection); break;
    default: list->setSelectionMode(QAbstractItemView::SingleSelection); break;
    }
    return list;
}

void ListBox::connectWidget(QObject *bridge)
{
    QObject::connect(as<QListWidget>(), &QListWidget::currentRowChanged, bridge, [this] { currentChangedByWidget(); });
    m_lastIndex = -1;
}

QWidget *ListBox::mouseWidget() const
{
    // An item view receives its mouse events on the viewport, not on the outer widget. Without a
    // widget the result is null.
    auto *list = static_cast<QListWidget *>(rawWidget());
    return list ? list->viewport() : nullptr;
}

void ListBox::copyDesign(const Control &other)
{
    const auto &o = static_cast<const ListBox &>(other);
    m_multiSelect = o.m_multiSelect;
    m_sorted = o.m_sorted;
}

void ListBox::release()
{
    Control::release();
    m_lastIndex = -1;
    m_newIndex = -1;
    m_multiSelect = 0;
    m_sorted = false;
}

void ListBox::checkIndex(int index) const
{
    if (index < 0 || index >= ListCount())
        throw vb::RuntimeError(381, QStringLiteral("Invalid property array index"));
}

void ListBox::currentChangedByWidget()
{
    if (m_updating)
        return;
    const int now = as<QListWidget>()->currentRow();
    if (now == m_lastIndex)
        return;
    m_lastIndex = now;
    raise(Click);
}

void ListBox::AddItem(const QString &item, int index)
{
    auto *list = as<QListWidget>();
    int at = index;
    // An explicit index overrides Sorted. Otherwise the scan stops at the first entry that sorts
    // after the new one, ignoring case: "banana" goes to 1 between "apple" and "Pear", and equal
    // texts keep the order in which they were added.
    if (at < 0 && m_sorted) {
        at = 0;
        while (at < list->count() && QString::localeAwareCompare(list->item(at)->text().toLower(), item.toLower()) <= 0)
            ++at;
    }
    if (at < 0)
        at = list->count();
    // An index equal to the count appends: with 3 entries, 3 is valid and 4 throws. The test comes
    // before m_updating is set, so the throw cannot leave Click silenced.
    if (at > list->count())
        throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
    m_updating = true;
    auto *entry = new QListWidgetItem(item);
    entry->setData(Qt::UserRole, QVariant::fromValue<std::int32_t>(0));
    list->insertItem(at, entry);
    m_updating = false;
    // An insert above the current row shifts it without a Click. If row 2 became 3 and m_lastIndex
    // stayed 2, a later move to row 2 would look like no change.
    m_lastIndex = list->currentRow();
    m_newIndex = at;
}

void ListBox::RemoveItem(int index)
{
    auto *list = as<QListWidget>();
    if (index < 0 || index >= list->count())
        throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
    m_updating = true;
    // takeItem hands over ownership, so the entry must be deleted here.
    delete list->takeItem(index);
    // m_lastIndex still holds the row from before the removal. Qt would make a neighbour current
    // when the current entry goes; this leaves none instead.
    if (index == m_lastIndex)
        list->setCurrentRow(-1);
    m_updating = false;
    m_lastIndex = list->currentRow();
}

void ListBox::Clear()
{
    auto *list = as<QListWidget>();
    m_updating = true;
    list->clear();
    m_updating = false;
    m_lastIndex = -1;
    m_newIndex = -1;
}

int ListBox::ListCount() const
{
    return as<QListWidget>()->count();
}

QString ListBox::List(int index) const
{
    auto *list = as<QListWidget>();
    // Out of range gives an empty text here, whereas setList and ItemData throw.
    return index >= 0 && index < list->count() ? list->item(index)->text() : QString();
}

void ListBox::setList(int index, const QString &item)
{
    checkIndex(index);
    as<QListWidget>()->item(index)->setText(item);
}

std::int32_t ListBox::ItemData(int index) const
{
    checkIndex(index);
    return as<QListWidget>()->item(index)->data(Qt::UserRole).value<std::int32_t>();
}

void ListBox::setItemData(int index, std::int32_t data)
{
    checkIndex(index);
    as<QListWidget>()->item(index)->setData(Qt::UserRole, QVariant::fromValue(data));
}

int ListBox::ListIndex() const
{
    return as<QListWidget>()->currentRow();
}

void ListBox::setListIndex(int index)
{
    auto *list = as<QListWidget>();
    if (index < -1 || index >= list->count())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    // Writing the present index again raises no Click.
    if (index == list->currentRow())
        return;
    if (index < 0)
        list->setCurrentRow(-1);
    else
        list->setCurrentRow(index, m_multiSelect ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

QString ListBox::Text() const
{
    auto *list = as<QListWidget>();
    const int row = list->currentRow();
    return row >= 0 ? list->item(row)->text() : QString();
}

bool ListBox::Selected(int index) const
{
    checkIndex(index);
    return as<QListWidget>()->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    checkIndex(index);
    as<QListWidget>()->item(index)->setSelected(selected);
    // In a single-selection list, selecting an entry also makes it the ListIndex, which can raise
    // Click. Deselecting does not go through setListIndex.
    if (selected && !m_multiSelect)
        setListIndex(index);
}

int ListBox::SelCount() const
{
    return static_cast<int>(as<QListWidget>()->selectedItems().size());
}

int ListBox::TopIndex() const
{
    auto *list = as<QListWidget>();
    // The entry at the viewport's top left corner is the first visible one; an empty list gives 0.
    QListWidgetItem *top = list->itemAt(0, 0);
    return top ? list->row(top) : 0;
}

void ListBox::setTopIndex(int index)
{
    checkIndex(index);
    auto *list = as<QListWidget>();
    // Near the end of the list the scroll range can stop short, so TopIndex may then read lower
    // than the index written.
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
}

} // namespace ui
