/*
 * Tests for a default printer before a print or preview; with none, the action selects the
 * message, and an action other than "print" or "preview" returns false without a box.
 */
#include "startup/modSetupGlobal.h"

#include "platform/ui/Interaction.h"

namespace modSetupGlobal {

bool CheckPrinter(const QString &action)
{
    if (ui::hasDefaultPrinter())
        return true;
    if (action == QLatin1String("print"))
        ui::MsgBox(QStringLiteral("Printer not found - please connect the printer"), ui::vbOKOnly);
    else if (action == QLatin1String("preview"))
        ui::MsgBox(QStringLiteral("Printer not found - Print Preview is not available"), ui::vbOKOnly);
    return false;
}

} // namespace modSetupGlobal
