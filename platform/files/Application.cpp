/*
 * Answers where the program lies, what it is called and which version it is. The setters write
 * into one process-wide set of overrides, the getters look there first, and reset() empties it.
 * Without an override, path and file name come from QCoreApplication, which needs an application
 * object to exist, and the version comes from the PELMAR_VERSION constants.
 */
#include "platform/files/Application.h"

#include "PelmarVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <optional>

namespace files {

namespace {

struct Overrides {
    QString path;
    QString exeName;
    QString title;
    QString helpFile;
    // An optional, since 0.0.0 is also a version that can be set; for the texts above, empty means
    // no override.
    std::optional<std::array<int, 3>> version;
};

Overrides &overrides()
{
    // Built on first use, so a call made during static initialisation already finds it ready.
    static Overrides o;
    return o;
}

QString withoutTrailingSeparator(QString folder)
{
    // The size check keeps the root "/" whole, while "/opt/Pelmar//" loses both slashes.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString Application::path()
{
    if (!overrides().path.isEmpty())
        return overrides().path;
    return withoutTrailingSeparator(QCoreApplication::applicationDirPath());
}

void Application::setPath(const QString &folder)
{
    overrides().path = folder.isEmpty() ? QString() : withoutTrailingSeparator(folder);
}

QString Application::exeName()
{
    if (!overrides().exeName.isEmpty())
        return overrides().exeName;
    // Program files carry no extension here; a ".exe" left on a copied file is not part of the name.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void Application::setExeName(const QString &name)
{
    overrides().exeName = name;
}

QString Application::title()
{
    return overrides().title.isEmpty() ? QStringLiteral("Pelmar") : overrides().title;
}

void Application::setTitle(const QString &title)
{
    overrides().title = title;
}

QString Application::helpFile()
{
    return overrides().helpFile;
}

void Application::setHelpFile(const QString &path)
{
    overrides().helpFile = path;
}

int Application::major() { return overrides().version ? (*overrides().version)[0] : PELMAR_VERSION_MAJOR; }
int Application::minor() { return overrides().version ? (*overrides().version)[1] : PELMAR_VERSION_MINOR; }
int Application::revision() { return overrides().version ? (*overrides().version)[2] : PELMAR_VERSION_REVISION; }

void Application::setVersion(int major, int minor, int revision)
{
    overrides().version = std::array<int, 3>{major, minor, revision};
}

void Application::reset()
{
    overrides() = Overrides();
}

} // namespace files
