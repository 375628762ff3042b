#include "platform/files/Application.h"

#include "PelmarVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace files {

namespace {

struct Overrides {
    QString path;
    QString exeName;
    QString title;
    QString helpFile;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

QString withoutTrailingSeparator(QString folder)
{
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

int Application::major() { return PELMAR_VERSION_MAJOR; }
int Application::minor() { return PELMAR_VERSION_MINOR; }
int Application::revision() { return PELMAR_VERSION_REVISION; }

void Application::reset()
{
    overrides() = Overrides();
}

} // namespace files
