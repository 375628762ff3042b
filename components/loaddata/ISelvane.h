#pragma once

#include "platform/basic/Variant.h"
#include "platform/com/Component.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <cstdint>
#include <vector>

/**
 * The class interface of the record picker Selvane, shared by the component and the programs that
 * create its class LoadData through the component registry:
 *
 *     auto picker = com::createObjectAs<Selvane::_LoadData>(Selvane::kLoadDataProgId);
 *     const vb::Variant id = picker->LoadRecords("Delete Client", rs, "IDmain", false, "Pelmar Almont");
 *
 * The recordset stays the caller's: the picker reads and moves through it, and never closes it.
 */
namespace Selvane {

inline constexpr char kLoadDataClsid[] = "{9E4D2C87-61B5-4A3F-8C02-D7F5B1E6A498}";
inline constexpr char kLoadDataProgId[] = "Selvane.LoadData";

class _LoadData : public com::IUnknownLike {
public:
    /*
     * Lists the records, one row a record and one column a field (the key field's column only when
     * DisplayKeyField), shows the dialog modally and returns the chosen row's key as text; an array
     * of keys when several rows were chosen; "" on Cancel or with no row chosen; Empty when refused
     * (one field and the key not shown). ColWidths gives the shown columns' widths in twips (a
     * missing, non-numeric or non-positive element gives 1000). ParentApp is not used. A missing
     * key field fails the first record with the data-access error 3265.
     */
    virtual vb::Variant LoadRecords(const QString &Caption, db::Recordset &SelectedFields, const QString &KeyField,
                                    bool DisplayKeyField, const QString &ParentApp,
                                    const std::vector<vb::Variant> &ColWidths = {}) = 0;
    // Makes the next lists sort themselves by the column ColIndex (0 the first).
    virtual void Sorted(bool Sort, std::int16_t ColIndex = 0, bool Ascending = false) = 0;
    // Shows the dialog's column-width button in the next lists.
    virtual void DisplayDebugElements() = 0;
    // The dialog's outer size in twips and its multiple selection, for the next list only.
    virtual std::int32_t DialogWidth() = 0;
    virtual void setDialogWidth(std::int32_t width) = 0;
    virtual std::int32_t DialogHeight() = 0;
    virtual void setDialogHeight(std::int32_t height) = 0;
    virtual bool MultiSelect() = 0;
    virtual void setMultiSelect(bool multiSelect) = 0;
};

} // namespace Selvane
