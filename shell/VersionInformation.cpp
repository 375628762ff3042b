/*
 * Returns a fixed legal notice, and a web address read from the installation settings anew at each
 * call.
 */
#include "shell/VersionInformation.h"

#include "platform/settings/InstallationSettings.h"

namespace VersionInformation {

QString LegalCopyright()
{
    return QStringLiteral("Copyright \u00A9 Quorvex Software. All rights reserved.");
}

QString MakerWebAddress()
{
    return settings::InstallationSettings().makerWebAddress();
}

} // namespace VersionInformation
