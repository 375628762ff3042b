// Builds the delivered database of an installation: Database/Pelmar.mdb in the program folder,
// from the rate data files, keyed with the installation's database password (made on first use,
// kept afterwards).
//
//     BuildPelmarDatabase <data folder> <program folder>

#include "delivery/DeliveredDatabase.h"
#include "delivery/InstallationPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: BuildPelmarDatabase <data folder> <program folder>\n");
        return 2;
    }
    const QString dataDir = args[1];
    const QString programDir = QDir(args[2]).absolutePath();
    try {
        const QString password = InstallationPassword::readOrCreate(programDir);
        DeliveredDatabase::build(QDir(programDir).filePath(QStringLiteral("Database/Pelmar.mdb")), password, dataDir);
    } catch (const std::exception &e) {
        // The error texts name files and values, never the password.
        std::fprintf(stderr, "BuildPelmarDatabase: %s\n", e.what());
        return 1;
    }
    return 0;
}
