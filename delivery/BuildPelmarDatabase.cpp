// Builds the delivered database of an installation: Database/Pelmar.mdb in the program folder,
// from the rate data files, keyed with the installation's database password (made on first use,
// kept afterwards), and the installation's other settings.
//
//     BuildPelmarDatabase <data folder> <program folder> [--maker-web-address=<address>]

#include "delivery/DeliveredDatabase.h"
#include "delivery/InstallationPassword.h"
#include "platform/settings/InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString webOption = QStringLiteral("--maker-web-address=");
    const bool webGiven = args.size() == 4 && args[3].startsWith(webOption);
    if (args.size() != 3 && !webGiven) {
        std::fprintf(stderr, "usage: BuildPelmarDatabase <data folder> <program folder> [--maker-web-address=<address>]\n");
        return 2;
    }
    const QString dataDir = args[1];
    const QString programDir = QDir(args[2]).absolutePath();
    try {
        const QString password = InstallationPassword::readOrCreate(programDir);
        DeliveredDatabase::build(QDir(programDir).filePath(QStringLiteral("Database/Pelmar.mdb")), password, dataDir);
        // The about box shows the address, or no link where it is empty.
        if (webGiven && !settings::InstallationSettings(programDir).setMakerWebAddress(args[3].mid(webOption.size()))) {
            std::fprintf(stderr, "BuildPelmarDatabase: cannot write the installation settings\n");
            return 1;
        }
    } catch (const std::exception &e) {
        // The error texts name files and values, never the password.
        std::fprintf(stderr, "BuildPelmarDatabase: %s\n", e.what());
        return 1;
    }
    return 0;
}
