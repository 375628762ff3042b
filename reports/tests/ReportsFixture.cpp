/*
 * Gives workings tests a fresh report object over private template copies, plus a reading office
 * that starts on demand. Separate profile folders let a process count tell the two offices apart.
 */
#include "reports/tests/ReportsFixture.h"

#include "reports/clsReport.h"
#include "startup/modSetupGlobal.h"

#include <QDir>
#include <QFile>

namespace pelmartest {

ReportsTest::ReportsTest()
{
    QDir().mkpath(reportFolder());
    for (const char *name : {"Pelmar.xls", "March 82.xls"})
        QFile::copy(QStringLiteral(PELMAR_TEMPLATE_FOLDER "/") + QLatin1String(name),
                    reportFolder() + QLatin1Char('/') + QLatin1String(name));
    // Replaces the global report object, so its template folder and profile folder have to be set
    // again before a test uses it.
    modSetupGlobal::objReport = std::make_shared<clsReport>();
    modSetupGlobal::objReport->ReportFilePath(reportFolder());
    modSetupGlobal::objReport->OfficeProfileFolder(env.root() + QStringLiteral("/report office"));
}

ReportsTest::~ReportsTest()
{
    modSetupGlobal::objReport.reset();
    m_reader.reset();
}

QString ReportsTest::reportFolder() const
{
    return env.programFolder() + QStringLiteral("/database");
}

workbook::Office &ReportsTest::reader()
{
    if (!m_reader)
        m_reader = std::make_unique<workbook::Office>(env.root() + QStringLiteral("/reader office"));
    return *m_reader;
}

int ReportsTest::officeProcesses(const QString &commandLinePart)
{
    int count = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // Null bytes between arguments become spaces, so text spanning two arguments can match. A
        // folder such as "/report office" is also sought as "/report%20office".
        const QString text = QString::fromUtf8(cmdline.readAll()).replace(QChar(0), QChar(' '));
        // A profile folder travels in the office's command line as a file address.
        if (text.contains(commandLinePart) || text.contains(QString(commandLinePart).replace(' ', "%20")))
            ++count;
    }
    return count;
}

} // namespace pelmartest
