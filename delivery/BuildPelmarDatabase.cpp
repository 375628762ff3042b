// Builds the delivered databases of an installation, keyed with the installation's database password
// (made on first use, kept afterwards), and the installation's other settings:
//
//     BuildPelmarDatabase <data folder> <program folder> [--maker-web-address=<address>]
//         Database/Pelmar.mdb from the rate data files
//     BuildPelmarDatabase --verification <program folder>
//         Database/Verification.mdb, empty; one already there is kept

#include "delivery/DeliveredDatabase.h"
#include "delivery/InstallationPassword.h"
#include "platform/settings/InstallationSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>

namespace {

const QString kVerificationOption = QStringLiteral("--verification");

// A verification store already there keeps its recorded results; it is only marked as up to date,
// so that the build does not come back to it.
void buildVerification(const QString &programDir, const QString &password)
{
    const QString path = QDir(programDir).filePath(QStringLiteral("Database/Verification.mdb"));
    if (QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return;
    }
    DeliveredDatabase::buildVerification(path, password);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString webOption = QStringLiteral("--maker-web-address=");
    const bool webGiven = args.size() == 4 && args[3].startsWith(webOption) && args[1] != kVerificationOption;
    if (args.size() != 3 && !webGiven) {
        std::fprintf(stderr, "usage: BuildPelmarDatabase <data folder> <program folder> [--maker-web-address=<address>]\n"
                             "       BuildPelmarDatabase --verification <program folder>\n");
        return 2;
    }
    const QString programDir = QDir(args[2]).absolutePath();
    try {
        const QString password = InstallationPassword::readOrCreate(programDir);
        if (args[1] == kVerificationOption) {
            buildVerification(programDir, password);
            return 0;
        }
        DeliveredDatabase::build(QDir(programDir).filePath(QStringLiteral("Database/Pelmar.mdb")), password, args[1]);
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
