/*
 * Enables or disables the toolbar's Save button; when the setting "Who" is "Test", a box follows
 * whichever way the button was set.
 */
#include "startup/modButtonCode.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"
#include "shell/frmMDI.h"

namespace modButtonCode {

void SetSaveButton(bool enabled)
{
    frmMDI().tlbTop.Buttons(QStringLiteral("Save")).setEnabled(enabled);
    if (settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), QStringLiteral("Who")) == QLatin1String("Test"))
        ui::MsgBox(QStringLiteral("acq loaded"), ui::vbOKOnly);
}

} // namespace modButtonCode
