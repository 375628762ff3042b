// The numbered working copies of the templates in the program folder, and the error log.
#include "reports/clsReport.h"

#include "platform/files/Application.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextFile.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

namespace {

constexpr int kMissesBeforeStop = 200;

QString numberedCopy(const QString &Base, int n)
{
    return files::Application::path() + Base + QString::number(n) + QStringLiteral(".xls");
}

// A copy is held open while the office that has it open keeps its lock file beside it.
bool heldOpen(const QString &path)
{
    const QFileInfo info(path);
    return QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#'));
}

// Deletes a copy that nobody holds open, with the PDF made of it; failures are not reported.
void deleteCopy(const QString &path)
{
    if (heldOpen(path))
        return;
    try {
        files::deleteFile(path);
        const QString pdf = path.left(path.size() - 4) + QStringLiteral(".pdf");
        if (files::fileExists(pdf))
            files::deleteFile(pdf);
    } catch (...) {
    }
}

} // namespace

QString clsReport::UniqueWorkingFileName(const QString &Base)
{
    int n = 1;
    while (files::fileExists(numberedCopy(Base, n)))
        ++n;
    // The number is chosen first: a number freed here goes to the next report.
    DeleteOldWorkingFiles(Base);
    return numberedCopy(Base, n);
}

void clsReport::DeleteOldWorkingFiles(const QString &Base)
{
    if (!strWorkingFile.isEmpty() && files::fileExists(strWorkingFile))
        deleteCopy(strWorkingFile);
    int misses = 0;
    for (int j = 1; misses != kMissesBeforeStop; ++j) {
        const QString candidate = numberedCopy(Base, j);
        if (files::fileExists(candidate)) {
            deleteCopy(candidate);
            misses = 0;
        } else {
            ++misses;
        }
    }
}

void clsReport::LogOpenFailure(const QString &BaseName, int number, const QString &description, const QString &copy)
{
    Status(QString());
    try {
        const QString log = files::Application::path() + QStringLiteral("/Error log.txt");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const bool isNew = !files::fileExists(log);
        files::TextFile file = isNew ? files::TextFile::create(log) : files::TextFile::openForAppending(log);
        if (isNew)
            file.writeLine(QStringLiteral("Log start date -") + today);
        file.writeLine(today + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))
                     + QStringLiteral(" While opening Excel sheet template (") + BaseName + QStringLiteral(") Error(")
                     + QString::number(number) + QStringLiteral(") ") + description);
        file.writeLine(QStringLiteral("Copy command from: ") + strReportFilePath + BaseName + QStringLiteral(".xls to: ") + copy);
        file.close();
    } catch (...) {
        // A log that cannot be written must not hide the failure it reports.
    }
}
