/*
 * Brings up an offscreen Qt application, cuts raw inputs into parts, and gives each input a clean
 * start and an answer to every prompt. libFuzzer calls LLVMFuzzerInitialize before the first
 * input, so the application and the British locale are in place by the time a World is built. A
 * World resets process-wide state at both ends of its life. A DecliningAnswerer puts itself in
 * front of the previous answerer and restores it when destroyed, so nested ones must go in reverse
 * order. A check that fails, here or in a target, ends in fail(), which does not return.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "platform/db/DBEngine.h"
#include "platform/settings/UserLocale.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/MsgBoxConstants.h"
#include "startup/modSetupGlobal.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace pelmarfuzz {

void startQt(int *argc, char ***argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "en_GB.UTF-8");
    qputenv("LC_ALL", "en_GB.UTF-8");
    // Qt keeps the argument count by reference for the life of the application.
    static int count = *argc;
    static QApplication app(count, *argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
}

void fail(const QString &what)
{
    std::fprintf(stderr, "\n*** safe outcome broken: %s\n", what.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

// Returns exactly count parts for a count of 1 or more, so callers may index them unchecked. With
// a count of 3, four separated pieces a, b, c, d give a, b and "c, separator, d"; a lone a gives a
// and two empty parts.
QList<QByteArray> split(const std::uint8_t *data, std::size_t size, int count)
{
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray separator(kSeparator);
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < count - 1) {
        const qsizetype at = all.indexOf(separator, from);
        if (at < 0)
            break;
        parts.append(all.mid(from, at - from));
        from = at + separator.size();
    }
    parts.append(all.mid(from));
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The result can be ignored, since a folder that was not made shows up as a failed open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir base(folder);
    // Hidden and System bring in dot files and broken links. Links to folders are listed but not
    // entered, as FollowSymlinks is not set.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = base.relativeFilePath(info.filePath());
        // Must be asked first, because isDir() looks through a link at its target.
        if (info.isSymLink())
            files.insert(name, "-> " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            files.insert(name + QLatin1Char('/'), QByteArray());
        else
            files.insert(name, readFile(info.filePath()));
    }
    return files;
}

namespace {

void resetRun()
{
    modSetupGlobal::ResetStartupState();
    db::DBEngine::CloseIdleConnections();
}

} // namespace

World::World()
{
    resetRun();
    settings::UserLocale::set(QLocale(QStringLiteral("en_GB")));
}

// Runs before the base class destructor, so idle connections are closed while the test environment
// still exists.
World::~World()
{
    resetRun();
}

DecliningAnswerer::DecliningAnswerer()
{
    m_previous = ui::installAnswerer(this);
}

DecliningAnswerer::~DecliningAnswerer()
{
    ui::installAnswerer(m_previous);
}

void DecliningAnswerer::record(const ui::Prompt &prompt)
{
    m_prompts.append(prompt);
    // The hundredth prompt still passes; the next one aborts.
    require(m_prompts.size() <= 100, QStringLiteral("prompts without end, the last: ") + ui::describe(prompt));
}

int DecliningAnswerer::answerMessage(const ui::Prompt &prompt)
{
    record(prompt);
    const QList<int> answers = ui::answersOf(prompt.buttons);
    // Cancel is tried first, so a box with Yes, No and Cancel is cancelled.
    for (int declining : {ui::vbCancel, ui::vbNo})
        if (answers.contains(declining))
            return declining;
    // defaultButton counts from 1: 2 picks answers[1]. A number out of range falls back to the
    // first answer, and an empty list to vbOK.
    const int index = prompt.defaultButton - 1;
    return index >= 0 && index < answers.size() ? answers[index] : answers.value(0, ui::vbOK);
}

QString DecliningAnswerer::answerText(const ui::Prompt &prompt)
{
    record(prompt);
    return QString();
}

} // namespace pelmarfuzz

// Every target starts the same way.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    pelmarfuzz::startQt(argc, argv);
    return 0;
}
