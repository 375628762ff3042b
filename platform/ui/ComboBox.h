#pragma once

#include "platform/ui/Control.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace ui {

/**
 * A combo box (QComboBox): vbComboDropdown lets the user type, vbComboDropdownList only chooses.
 * ListIndex is -1 while no entry is chosen (also after typing). Choosing an entry, by the user or by a
 * write of ListIndex, raises Click; a change of the typed text (user or a write of Text) raises Change.
 *
 * Forms2 behaves as the Forms 2.0 combo box: a write of Text/Value that equals an entry chooses that
 * entry and raises Click as well. In a drop-down list a write of Text must name an entry (error 383).
 */
class ComboBox : public Control {
public:
    ComboBox(Form *form, QString name, int index = -1);

    int Style() const { return m_style; }
    // Design property: set before Create.
    void setStyle(int style);
    bool Forms2() const { return m_forms2; }
    void setForms2(bool forms2) { m_forms2 = forms2; }
    bool Sorted() const { return m_sorted; }
    // Design property: entries added later go in alphabetical order.
    void setSorted(bool sorted) { m_sorted = sorted; }

    // Adds an entry at the end (or at `index`); entries after it move down.
    void AddItem(const QString &item, int index = -1);
    // Adds entries at the end, in one step for a long list; a sorted list files each in its place.
    void AddItems(const QStringList &items);
    // Makes the list hold exactly these entries with nothing chosen and no text, as Clear and
    // AddItems do; a list that already holds them from the last call keeps its entries.
    void SetItems(const QStringList &items);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString &item);
    std::int32_t ItemData(int index) const;
    void setItemData(int index, std::int32_t data);
    // Index of the entry added last.
    int NewIndex() const { return m_newIndex; }

    int ListIndex() const;
    void setListIndex(int index);
    QString Text() const;
    void setText(const QString &text);
    QString Value() const { return Text(); }
    void setValue(const QString &value) { setText(value); }
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;

    std::function<void()> Change;
    std::function<void()> DropDown;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void connectWidget(QObject *bridge) override;
    QWidget *inputWidget() const override;
    void copyDesign(const Control &other) override;
    bool filterEvent(QObject *watched, QEvent *event) override;
    void release() override;

private:
    void checkIndex(int index) const;
    void choose(int index, bool byUser);
    void editedByWidget(const QString &text);
    void syncWidget(const QString &editText);
    int findExact(const QString &text) const;

    int m_style = 0;
    int m_listIndex = -1;
    int m_newIndex = -1;
    QString m_lastText;
    // The entries of the last SetItems while the list has not changed since.
    std::optional<QStringList> m_itemsSet;
    bool m_forms2 = false;
    bool m_sorted = false;
    bool m_locked = false;
    bool m_updating = false;
};

} // namespace ui
