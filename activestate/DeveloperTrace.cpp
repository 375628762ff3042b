/*
 * Reads the setting on every call, and shows the code only when the value equals "Test".
 */
#include "activestate/DeveloperTrace.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Interaction.h"

void DeveloperTrace(const QString &stepCode)
{
    if (settings::GetSetting(QStringLiteral("Quorvex"), QStringLiteral("Pelmar"), QStringLiteral("Who")) ==
        QLatin1String("Test"))
        ui::MsgBox(stepCode);
}
