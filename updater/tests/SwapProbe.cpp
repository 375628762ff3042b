// A stand-in for the main program in the tests of the program swap: it makes the start-up call
// of the update checker, created through the component registry as the program creates it, and
// journals what it did to "probe-journal.txt" in its folder. Its version comes from the build.
//
// Every message box is journalled and answered: the update questions with PELMAR_PROBE_ANSWER
// ("Yes" unless "No"), any other box with OK.
#include "updater/INorrow.h"
#include "updater/VersionRecord.h"

#include "platform/com/ComponentRegistry.h"
#include "platform/files/Application.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Answerer.h"
#include "platform/ui/Interaction.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

PELMAR_VERSION_RECORD(PROBE_MAJOR, PROBE_MINOR, PROBE_BUILD, PROBE_REVISION);

namespace {

QString identity()
{
    return files::Application::exeName() + QStringLiteral(" %1.%2.%3.%4").arg(PROBE_MAJOR).arg(PROBE_MINOR)
                                                  .arg(PROBE_BUILD).arg(PROBE_REVISION);
}

void journal(const QString &line)
{
    QFile file(files::Application::path() + QStringLiteral("/probe-journal.txt"));
    if (file.open(QIODevice::Append))
        file.write((identity() + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8());
}

class JournallingAnswerer : public ui::Answerer {
public:
    int answerMessage(const ui::Prompt &prompt) override
    {
        journal(QStringLiteral("box ") + QString(prompt.text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (prompt.buttons == ui::vbYesNo)
            return qgetenv("PELMAR_PROBE_ANSWER") == "No" ? ui::vbNo : ui::vbYes;
        return ui::vbOK;
    }
    QString answerText(const ui::Prompt &) override { return QString(); }
    bool openUrl(const QUrl &) override { return false; }
    bool hasDefaultPrinter() override { return false; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    JournallingAnswerer answers;
    ui::installAnswerer(&answers);
    journal(QStringLiteral("start"));
    const QString folder = files::Application::path();
    const QString password = settings::InstallationSettings(folder).databasePassword();
    auto updCheck = com::createObjectAs<Norrow::_clsUpdCheck>(QString::fromLatin1(Norrow::kClsUpdCheckProgId));
    const int result = updCheck->CheckForUpdate(folder + QLatin1Char('/'), files::Application::exeName(),
                                                QStringLiteral("Pelmar"), folder + QStringLiteral("/Database/Pelmar.mdb"),
                                                password);
    journal(QStringLiteral("result %1").arg(result));
    if (result != 1)
        journal(QStringLiteral("started"));
    ui::installAnswerer(nullptr);
    return 0;
}
