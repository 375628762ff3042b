#pragma once

#include "platform/ui/Control.h"

namespace ui {

/**
 * A list box (QListWidget). ListIndex is the entry with the focus (-1 none); a change of it, by the user
 * or by a write, raises Click. MultiSelect (a design property) lets several entries be Selected.
 */
class ListBox : public Control {
public:
    ListBox(Form *form, QString name, int index = -1);

    // 0 one entry, 1 simple (a click toggles), 2 extended (Shift and Ctrl). Set before Create.
    int MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(int mode) { m_multiSelect = mode; }
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString &item);
    std::int32_t ItemData(int index) const;
    void setItemData(int index, std::int32_t data);
    int NewIndex() const { return m_newIndex; }
    int ListIndex() const;
    void setListIndex(int index);
    // The text of the entry at ListIndex ("" when none).
    QString Text() const;
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    QWidget *mouseWidget() const override;
    void copyDesign(const Control &other) override;
    void release() override;

private:
    void checkIndex(int index) const;
    void currentChangedByWidget();

    int m_lastIndex = -1;
    int m_newIndex = -1;
    int m_multiSelect = 0;
    bool m_sorted = false;
    bool m_updating = false;
};

} // namespace ui
