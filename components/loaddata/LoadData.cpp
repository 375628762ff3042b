/*
 * Turns a caller's recordset into a list in a modal dialog and the chosen row into the caller's
 * answer. LoadRecords resets the shared varPickResult, has fillList build columns and rows, and
 * shows the dialog, whose buttons set varPickResult and unload it. Size and multiple selection are
 * kept in the dialog itself and go with it on unloading, while the sort and debug settings are
 * members here and stay for later lists.
 */
#include "components/loaddata/LoadData.h"

#include "components/loaddata/LikePattern.h"
#include "components/loaddata/frmLoad.h"
#include "platform/basic/Conversions.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"

namespace Selvane {

namespace {

constexpr std::int16_t kNoAnswer = -9999;

QString cellText(const db::Field &field)
{
    const vb::Variant value = field.Value();
    return value.isNull() ? QString() : vb::CStr(value);
}

// column counts shown columns only, so with the key hidden element 0 belongs to the first other
// field.
double columnWidth(const std::vector<vb::Variant> &widths, size_t column)
{
    if (column < widths.size() && vb::IsNumeric(widths[column]) && !widths[column].isEmpty()
        && vb::CDbl(widths[column]) > 0)
        return vb::CInt(widths[column]);
    return 1000;
}

} // namespace

LoadData::LoadData() : m_dialog(std::make_unique<frmLoad>()) {}

LoadData::~LoadData() = default;

void LoadData::Sorted(bool Sort, std::int16_t ColIndex, bool Ascending)
{
    blnSort = Sort;
    intSortColumn = ColIndex;
    intSortOrder = Ascending ? ui::lvwAscending : ui::lvwDescending;
}

std::int32_t LoadData::DialogWidth() { return std::int32_t(m_dialog->Width()); }
void LoadData::setDialogWidth(std::int32_t width) { m_dialog->setWidth(width); }
std::int32_t LoadData::DialogHeight() { return std::int32_t(m_dialog->Height()); }
void LoadData::setDialogHeight(std::int32_t height) { m_dialog->setHeight(height); }
bool LoadData::MultiSelect() { return m_dialog->lsvLoad.MultiSelect(); }
void LoadData::setMultiSelect(bool multiSelect) { m_dialog->lsvLoad.setMultiSelect(multiSelect); }

vb::Variant LoadData::LoadRecords(const QString &Caption, db::Recordset &SelectedFields, const QString &KeyField,
                                  bool DisplayKeyField, const QString &ParentApp,
                                  const std::vector<vb::Variant> &ColWidths)
{
    (void)ParentApp;
    frmLoad &dialog = *m_dialog;
    // Reset before showing so that a dialog closed without a button cannot return an earlier
    // list's answer.
    varPickResult = kNoAnswer;
    dialog.setCaption(Caption);
    const int n = SelectedFields.Fields().Count();
    if (n == 1 && !DisplayKeyField) {
        // The recordset is the caller's, who closes it; it is left open here.
        ui::MsgBox(QStringLiteral("Must be more than one field if not displaying key"), ui::vbCritical, QStringLiteral("Error"));
        dialog.Unload();
        return vb::Variant();
    }
    int keyIndex = -1;
    for (int i = 0; i < n && keyIndex < 0; ++i)
        if (matchesLike(SelectedFields.Fields(i).Name(), KeyField))
            keyIndex = i;
    // The work goes on after the message: fillList then looks the field up by name for the first
    // record, which raises the error, while an empty recordset still opens the dialog.
    if (keyIndex < 0)
        ui::MsgBox(QStringLiteral("Key field could not be found"), ui::vbCritical, QStringLiteral("Error"));
    try {
        fillList(SelectedFields, keyIndex, KeyField, DisplayKeyField, ColWidths);
    } catch (...) {
        // A half-filled dialog would pass its columns and rows on to the next list.
        dialog.Unload();
        throw;
    }
    dialog.Show(ui::vbModal);
    // Still unanswered after the close box or OK with no row selected. The array test comes first
    // so that an array is never compared with a number.
    if (!varPickResult.isArray() && varPickResult == vb::Variant(kNoAnswer))
        varPickResult = QString();
    return varPickResult;
}

void LoadData::fillList(db::Recordset &records, int keyIndex, const QString &keyField, bool displayKeyField,
                        const std::vector<vb::Variant> &colWidths)
{
    frmLoad &dialog = *m_dialog;
    ui::ListView &list = dialog.lsvLoad;
    const int n = records.Fields().Count();
    auto shown = [&](int i) { return displayKeyField || i != keyIndex; };
    size_t column = 0;
    for (int i = 0; i < n; ++i)
        if (shown(i)) {
            const QString name = records.Fields(i).Name();
            list.AddColumnHeader(QString(), name, columnWidth(colWidths, column++));
        }
    // The first shown field becomes the item's own text and the others its sub-items. For IDmain,
    // File, ClientRef with IDmain hidden, first is 1 and ClientRef is sub-item 1.
    int first = 0;
    if (!displayKeyField)
        while (first < n && matchesLike(records.Fields(first).Name(), keyField))
            ++first;
    if (records.BOF() && records.EOF_())
        dialog.cmdOK.setEnabled(false);
    // The caller, or an earlier list, may have left the recordset at its end.
    if (!records.BOF())
        records.MoveFirst();
    while (!records.EOF_()) {
        const db::Field key = keyIndex >= 0 ? records.Fields(keyIndex) : records.Fields(keyField);
        // The "!" makes a key such as 4 non-numeric; the dialog's handlers take it off again.
        // Position 1 puts each record above the previous one, so the last record is listed first.
        ui::ListItem &item = list.AddListItem(QStringLiteral("!") + vb::CStr(key.Value()), cellText(records.Fields(first)), 1);
        int sub = 1;
        for (int i = 0; i < n; ++i)
            if (shown(i) && i != first)
                item.setSubItems(sub++, cellText(records.Fields(i)));
        records.MoveNext();
    }
    list.setSorted(blnSort);
    list.setSortKey(intSortColumn);
    list.setSortOrder(intSortOrder);
    // Done after sorting, so that the row selected is the one shown at the top.
    for (int i = 1; i <= list.ListItemCount(); ++i)
        list.ListItems(i).setSelected(i == 1);
    if (list.ListItemCount() > 0)
        list.setSelectedItem(&list.ListItems(1));
    dialog.cmdDebug.setVisible(blnShowDebugButton);
}

} // namespace Selvane
