/*
 * Wraps a QComboBox as a control with its own list index, entries with a number each, and Click,
 * Change and DropDown events. The chosen index is kept in m_listIndex and pushed to the widget by
 * syncWidget(), because Qt changes its current index by itself when entries come and go. User
 * actions arrive through choose() and editedByWidget(), program writes through the setters. While
 * the code changes the widget itself, m_updating is set and those two entry points do nothing.
 * m_lastText remembers the text last reported, so that an unchanged text raises no Change.
 */
#include "platform/ui/ComboBox.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/ComboItemsModel.h"
#include "platform/ui/UiConstants.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

// A combo box that tells when its list opens (the DropDown event).
class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> opening;

    void showPopup() override
    {
        // Called before the list shows, so a DropDown handler can still fill it.
        if (opening)
            opening();
        QComboBox::showPopup();
    }
};

[[noreturn]] void invalidIndex()
{
    throw vb::RuntimeError(381, QStringLiteral("Invalid property array index"));
}

} // namespace

ComboBox::ComboBox(Form *form, QString name, int index) : Control(form, std::move(name), index) {}

QWidget *ComboBox::createWidget(QWidget *parent)
{
    auto *combo = new DropDownCombo(parent);
    // Entries without an item object each: a list of thousands of clients fills and goes at once.
    combo->setModel(new ComboItemsModel(combo));
    combo->setEditable(m_style != vbComboDropdownList);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(8);
    // Only an editable box has a line edit. Its default completer would finish words by itself and
    // alter what the user types.
    if (combo->lineEdit())
        combo->setCompleter(nullptr);
    return combo;
}

void ComboBox::connectWidget(QObject *bridge)
{
    auto *combo = as<DropDownCombo>();
    combo->opening = [this] { raise(DropDown); };
    // activated and textEdited fire for user actions only, not for writes by the program, so
    // setters raise their events themselves.
    QObject::connect(combo, &QComboBox::activated, bridge, [this](int index) { choose(index, true); });
    if (QLineEdit *edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, bridge, [this](const QString &text) { editedByWidget(text); });
    m_lastText = Text();
}

QWidget *ComboBox::inputWidget() const
{
    return rawWidget();
}

void ComboBox::copyDesign(const Control &other)
{
    const auto &o = static_cast<const ComboBox &>(other);
    m_style = o.m_style;
    m_forms2 = o.m_forms2;
    m_sorted = o.m_sorted;
    m_locked = o.m_locked;
}

void ComboBox::release()
{
    // Resets the fields to the defaults of a new control, so that nothing of the old list or
    // design carries over.
    m_itemsSet.reset();
    Control::release();
    m_style = 0;
    m_listIndex = -1;
    m_newIndex = -1;
    m_lastText.clear();
    m_forms2 = false;
    m_sorted = false;
    m_locked = false;
}

void ComboBox::setStyle(int style)
{
    m_style = style;
    if (QWidget *w = rawWidget()) {
        auto *combo = static_cast<QComboBox *>(w);
        combo->setEditable(style != vbComboDropdownList);
        if (combo->lineEdit())
            combo->setCompleter(nullptr);
    }
}

void ComboBox::checkIndex(int index) const
{
    if (index < 0 || index >= ListCount())
        invalidIndex();
}

// Ignores case and returns the first of several equal entries, or -1.
int ComboBox::findExact(const QString &text) const
{
    auto *combo = as<QComboBox>();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Index first, text second: setCurrentIndex replaces the text in the line edit, so the wanted text
// has to be put back afterwards. m_updating is a plain flag and is false on return, so a caller
// that needs it longer must set it again.
void ComboBox::syncWidget(const QString &editText)
{
    // The widget follows our list index; Qt would choose the first entry of a new list by itself.
    auto *combo = as<QComboBox>();
    m_updating = true;
    if (combo->currentIndex() != m_listIndex)
        combo->setCurrentIndex(m_listIndex);
    if (combo->lineEdit() && combo->currentText() != editText)
        combo->setEditText(editText);
    m_updating = false;
}

void ComboBox::AddItem(const QString &item, int index)
{
    m_itemsSet.reset();
    auto *combo = as<QComboBox>();
    const QString keep = Text();
    int at = index;
    // A sorted list is searched only when no index is given; an explicit index wins over the
    // order. Equal entries go after the existing ones: bob added to Ann, Cole stops at Cole and
    // gets index 1.
    if (at < 0 && m_sorted) {
        at = 0;
        while (at < combo->count() && QString::localeAwareCompare(combo->itemText(at).toLower(), item.toLower()) <= 0)
            ++at;
    }
    if (at < 0)
        at = combo->count();
    if (at > combo->count())
        throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
    m_updating = true;
    // The number of a new entry starts at 0, which ItemData() returns until it is set.
    combo->insertItem(at, item, QVariant::fromValue<std::int32_t>(0));
    m_updating = false;
    // Keeps the same entry chosen: with entry 1 chosen, an insert at 0 or 1 makes it entry 2.
    if (m_listIndex >= at)
        ++m_listIndex;
    m_newIndex = at;
    syncWidget(keep);
}

void ComboBox::RemoveItem(int index)
{
    m_itemsSet.reset();
    auto *combo = as<QComboBox>();
    if (index < 0 || index >= combo->count())
        throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
    QString keep = Text();
    m_updating = true;
    combo->removeItem(index);
    m_updating = false;
    // Removing the chosen entry leaves nothing chosen. A drop-down list then shows no text, while
    // an editable box keeps its text. Removing an earlier entry shifts the choice: 3 becomes 2.
    if (index == m_listIndex) {
        m_listIndex = -1;
        if (m_style == vbComboDropdownList)
            keep.clear();
    } else if (index < m_listIndex) {
        --m_listIndex;
    }
    syncWidget(keep);
    // Taken over without an event, so the removal itself raises neither Change nor Click.
    m_lastText = Text();
}

void ComboBox::AddItems(const QStringList &items)
{
    m_itemsSet.reset();
    if (m_sorted) {
        for (const QString &item : items)
            AddItem(item);
        return;
    }
    if (items.isEmpty())
        return;
    auto *combo = as<QComboBox>();
    const QString keep = Text();
    m_updating = true;
    // The cast relies on the model that createWidget() installed. One append means one
    // notification to the view instead of one per entry.
    static_cast<ComboItemsModel *>(combo->model())->append(items);
    m_updating = false;
    m_newIndex = combo->count() - 1;
    syncWidget(keep);
}

void ComboBox::SetItems(const QStringList &items)
{
    // The shortcut for refilling with the same list. It holds only while m_itemsSet is set, and
    // every method that adds, removes or renames entries resets it; a new method that does so must
    // reset it too.
    if (!m_sorted && m_itemsSet && *m_itemsSet == items && ListCount() == items.size()) {
        // The entries stay; the choice and the text go as Clear takes them.
        auto *combo = as<QComboBox>();
        m_updating = true;
        combo->setCurrentIndex(-1);
        if (combo->lineEdit())
            combo->setEditText(QString());
        m_updating = false;
        m_listIndex = -1;
        m_newIndex = items.isEmpty() ? -1 : int(items.size()) - 1;
        m_lastText.clear();
        return;
    }
    Clear();
    AddItems(items);
    // Must come last, since Clear() and AddItems() both reset it.
    m_itemsSet = items;
}

void ComboBox::Clear()
{
    m_itemsSet.reset();
    auto *combo = as<QComboBox>();
    m_updating = true;
    combo->clear();
    if (combo->lineEdit())
        combo->setEditText(QString());
    m_updating = false;
    m_listIndex = -1;
    m_newIndex = -1;
    m_lastText.clear();
}

int ComboBox::ListCount() const
{
    return as<QComboBox>()->count();
}

QString ComboBox::List(int index) const
{
    auto *combo = as<QComboBox>();
    return index >= 0 && index < combo->count() ? combo->itemText(index) : QString();
}

void ComboBox::setList(int index, const QString &item)
{
    m_itemsSet.reset();
    checkIndex(index);
    m_updating = true;
    as<QComboBox>()->setItemText(index, item);
    m_updating = false;
    // Renaming the chosen entry also changes the text shown; otherwise the current text stays. A
    // sorted list is not sorted again.
    syncWidget(index == m_listIndex ? item : Text());
}

std::int32_t ComboBox::ItemData(int index) const
{
    checkIndex(index);
    return as<QComboBox>()->itemData(index).value<std::int32_t>();
}

void ComboBox::setItemData(int index, std::int32_t data)
{
    checkIndex(index);
    as<QComboBox>()->setItemData(index, QVariant::fromValue(data));
}

int ComboBox::ListIndex() const
{
    widget();
    return m_listIndex;
}

void ComboBox::setListIndex(int index)
{
    widget();
    // -1 is allowed and takes the choice away; it goes through choose() and raises Click like any
    // other change of index.
    if (index < -1 || index >= ListCount())
        throw vb::RuntimeError(380, QStringLiteral("Invalid property value"));
    if (index == m_listIndex)
        return;
    choose(index, false);
}

// The common path for a choice by user or program. The lock stops only the user. Index, widget and
// m_lastText are all settled before the events, so handlers read the new state. Click comes even
// when the user picks the entry already chosen.
void ComboBox::choose(int index, bool byUser)
{
    if (m_updating)
        return;
    if (byUser && m_locked)
        return;
    auto *combo = as<QComboBox>();
    m_listIndex = index;
    syncWidget(index >= 0 ? combo->itemText(index) : QString());
    const QString now = Text();
    const bool changed = now != m_lastText;
    m_lastText = now;
    // The Forms 2.0 combo box reports every change of its value; the standard one only the choice.
    if (m_forms2 && changed)
        raise(Change);
    raise(Click);
}

QString ComboBox::Text() const
{
    auto *combo = as<QComboBox>();
    if (combo->lineEdit())
        return combo->currentText();
    // Without a line edit the text follows m_listIndex, not the widget's index, which Qt may have
    // moved to a first entry.
    return m_listIndex >= 0 ? combo->itemText(m_listIndex) : QString();
}

void ComboBox::setText(const QString &text)
{
    auto *combo = as<QComboBox>();
    if (text == Text())
        return;
    const int match = findExact(text);
    // A drop-down list can only take the text of an entry. Case is ignored, so writing ANN while
    // Ann is chosen changes nothing and raises nothing.
    if (!combo->lineEdit()) {
        if (match < 0)
            throw vb::RuntimeError(383, QStringLiteral("'Text' property is read-only"));
        if (match != m_listIndex)
            choose(match, false);
        return;
    }
    // The text stays as written even if the matching entry is spelled in another case; ListIndex
    // still points to that entry.
    m_listIndex = match;
    syncWidget(text);
    m_lastText = text;
    raise(Change);
    if (m_forms2 && match >= 0)
        raise(Click);
}

void ComboBox::editedByWidget(const QString &text)
{
    if (m_updating || text == m_lastText)
        return;
    m_lastText = text;
    // Typing leaves no entry chosen, unless the Forms 2.0 box finds the typed value in its list.
    const int match = m_forms2 ? findExact(text) : -1;
    m_listIndex = match;
    m_updating = true;
    auto *combo = as<QComboBox>();
    // Changing the index and the text moves the cursor to the end, which would disturb typing in
    // the middle of a word, so its position is saved and restored.
    const int cursor = combo->lineEdit()->cursorPosition();
    if (combo->currentIndex() != match) {
        combo->setCurrentIndex(match);
        combo->setEditText(text);
        combo->lineEdit()->setCursorPosition(cursor);
    }
    m_updating = false;
    raise(Change);
}

// The read-only line edit stops typing; filterEvent() stops choosing by mouse, wheel and keys.
void ComboBox::setLocked(bool locked)
{
    auto *combo = as<QComboBox>();
    m_locked = locked;
    if (combo->lineEdit())
        combo->lineEdit()->setReadOnly(locked);
}

bool ComboBox::filterEvent(QObject *watched, QEvent *event)
{
    if (m_locked && watched == rawWidget()) {
        // Returning true swallows the event, so the list neither opens nor moves to another entry.
        // Other keys go on to the base class.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                || key == Qt::Key_F4)
                return true;
        }
    }
    return Control::filterEvent(watched, event);
}

int ComboBox::SelStart() const
{
    auto *combo = as<QComboBox>();
    QLineEdit *edit = combo->lineEdit();
    if (!edit)
        return 0;
    // selectionStart() is -1 without a selection, so the cursor position stands in for it.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit *edit = as<QComboBox>()->lineEdit()) {
        edit->deselect();
        edit->setCursorPosition(start);
    }
}

int ComboBox::SelLength() const
{
    QLineEdit *edit = as<QComboBox>()->lineEdit();
    return edit && edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    QLineEdit *edit = as<QComboBox>()->lineEdit();
    if (!edit)
        return;
    // Read before the selection changes. A length of 0 or less just puts the cursor there; start 2
    // and length 3 select characters 2 to 4.
    const int start = SelStart();
    if (length <= 0) {
        edit->deselect();
        edit->setCursorPosition(start);
    } else {
        edit->setSelection(start, length);
    }
}

QString ComboBox::SelText() const
{
    QLineEdit *edit = as<QComboBox>()->lineEdit();
    return edit ? edit->selectedText() : QString();
}

} // namespace ui
