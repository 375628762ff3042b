// Registers a component library, as regsvr32 does on Windows, but only a library that belongs to
// a signed update package: its bytes must be the ones the package's manifest lists under its file
// name, and the manifest must carry a valid signature under the installation's update public key.
//
//   RegisterComponent <library> <update folder> [/s]
//
// /s reports nothing on screen; the exit code is 0 when the library was registered.
#include "updater/UpdatePackage.h"

#include "platform/basic/RuntimeError.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Interaction.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace {

enum ExitCode { Registered = 0, Failed = 1, Usage = 2, Refused = 3 };

struct Request {
    QString library;
    QString package;
    bool silent = false;
};

bool isSilent(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).compare("/s", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool parse(const QStringList &args, Request &request)
{
    QStringList positional;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i].compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0)
            request.silent = true;
        else
            positional << args[i];
    }
    if (positional.size() != 2)
        return false;
    request.library = QFileInfo(positional[0]).absoluteFilePath();
    request.package = positional[1];
    return true;
}

int report(const Request &request, int code, const QString &text)
{
    QTextStream(code == Registered ? stdout : stderr) << "RegisterComponent: " << text << '\n';
    if (!request.silent)
        ui::MsgBox(text, code == Registered ? ui::vbInformation : ui::vbCritical, QStringLiteral("RegisterComponent"));
    return code;
}

int registerVerified(const Request &request)
{
    const QString key = settings::InstallationSettings(QCoreApplication::applicationDirPath()).updatePublicKey();
    try {
        const norrow::UpdatePackage package = norrow::UpdatePackage::verify(request.package, key);
        package.requireMatch(QFileInfo(request.library).fileName(), request.library);
    } catch (const norrow::PackageRefused &refused) {
        return report(request, Refused, QStringLiteral("%1 was not registered: %2.").arg(request.library, refused.reason()));
    }
    try {
        com::ComponentRegistry::registerLibrary(request.library);
    } catch (const vb::RuntimeError &error) {
        return report(request, Failed, QStringLiteral("%1 was not registered: %2 (%3).")
                                           .arg(request.library, error.description()).arg(error.number()));
    }
    return report(request, Registered, QStringLiteral("%1 has been registered.").arg(request.library));
}

} // namespace

int main(int argc, char **argv)
{
    // A silent run needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (isSilent(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    Request request;
    if (!parse(app->arguments(), request)) {
        QTextStream(stderr) << "usage: RegisterComponent <library> <update folder> [/s]\n";
        return Usage;
    }
    return registerVerified(request);
}
