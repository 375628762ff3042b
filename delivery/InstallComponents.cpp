// Registers the component libraries of a program folder, as the installation does on a new machine:
// each library's own registration entry point records its classes for the current user.
//
//   InstallComponents <program folder>
//
// Exits 0 when every component was registered; names each one that failed.
#include "platform/basic/RuntimeError.h"
#include "platform/com/ComponentRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// The components an installation ships; the controls register their class identity too.
const char *const kComponents[] = {"Kelvish.so", "Tavry.so", "Selvane.so", "Vaultry.so", "Norrow.so"};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: InstallComponents <program folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int failed = 0;
    for (const char *name : kComponents) {
        const QString path = folder.absoluteFilePath(QString::fromLatin1(name));
        try {
            com::ComponentRegistry::registerLibrary(path);
        } catch (const vb::RuntimeError &e) {
            err << "InstallComponents: " << name << ": " << e.number() << ": " << e.description() << '\n';
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
