/*
 * Holds one dialog for the life of the picker, and the sort and debug settings that outlast each
 * list; LoadRecords fills the dialog through fillList, shows it and returns the answer it left.
 */
#pragma once

#include "components/loaddata/ISelvane.h"

#include <memory>

namespace Selvane {

// Only declared here, so the constructor and destructor must be defined where frmLoad is complete
// for unique_ptr to delete it.
class frmLoad;

/** The record picker: fills its dialog from a recordset and returns the chosen key (see _LoadData). */
class LoadData : public _LoadData {
public:
    LoadData();
    ~LoadData() override;

    vb::Variant LoadRecords(const QString &Caption, db::Recordset &SelectedFields, const QString &KeyField,
                            bool DisplayKeyField, const QString &ParentApp,
                            const std::vector<vb::Variant> &ColWidths = {}) override;
    void Sorted(bool Sort, std::int16_t ColIndex = 0, bool Ascending = false) override;
    void DisplayDebugElements() override { blnShowDebugButton = true; }
    std::int32_t DialogWidth() override;
    void setDialogWidth(std::int32_t width) override;
    std::int32_t DialogHeight() override;
    void setDialogHeight(std::int32_t height) override;
    bool MultiSelect() override;
    void setMultiSelect(bool multiSelect) override;

private:
    void fillList(db::Recordset &records, int keyIndex, const QString &keyField, bool displayKeyField,
                  const std::vector<vb::Variant> &colWidths);

    std::unique_ptr<frmLoad> m_dialog;
    bool blnSort = false;
    std::int16_t intSortColumn = 0;
    int intSortOrder = 1;
    // Nothing sets it back, so the button stays for all later lists of this picker.
    bool blnShowDebugButton = false;
};

} // namespace Selvane
