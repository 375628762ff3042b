/*
 * Starts a headless office process, reaches it over a named pipe and loads workbooks through its
 * desktop object. The process, the connection and the list of open books sit in one shared
 * OfficeState, which the loaded workbooks also hold. A start first settles the profile folder,
 * then launches the process and polls the pipe until the desktop is there. Failed starts, quit and
 * the destructor all finish in OfficeState::end, which asks politely, then kills, then drops the
 * connection. After that, loading raises an error instead of starting a new process.
 */
#include "platform/workbook/Office.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/detail/Handles.h"
#include "platform/workbook/detail/UnoBootstrap.h"
#include "platform/workbook/detail/UnoCall.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <filesystem>
#include <thread>

#include <csignal>
#include <unistd.h>

using namespace css;

namespace workbook {

namespace {

constexpr int kRestartExitCode = 81; // the office asks to be started again after making a profile
constexpr int kPoliteEndMs = 10000;

QString officeProgram()
{
    return QStringLiteral(PELMAR_OFFICE_PROGRAM_DIR "/soffice.bin");
}

// The process id separates programs, the counter separates offices within one program, and the
// clock part helps when a process id is used again.
QString uniquePipeName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("pelmar_%1_%2_%3")
        .arg(getpid())
        .arg(++counter)
        .arg(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
}

// The pipe name and the urp protocol given here must match those tryConnect uses, or the two sides
// never meet.
QStringList officeArguments(const QString &profileFolder, const QString &pipe)
{
    const QString profileUrl = QUrl::fromLocalFile(QDir(profileFolder).absolutePath()).toString(QUrl::FullyEncoded);
    return {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nologo"),
            QStringLiteral("--norestore"), QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
            QStringLiteral("-env:UserInstallation=") + profileUrl,
            QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe)};
}

// One attempt to reach the office's pipe; an empty reference while it is not listening yet.
void tryConnect(detail::OfficeState &state)
{
    const auto local = detail::localContext();
    const auto connector = connection::Connector::create(local);
    uno::Reference<connection::XConnection> link;
    try {
        link = connector->connect(detail::toOU(QStringLiteral("pipe,name=") + state.pipeName));
    } catch (const connection::NoConnectException &) {
        // Only a refused connection counts as not ready yet; other exceptions leave the function
        // and end the start.
        return;
    }
    const auto bridge = bridge::BridgeFactory::create(local)->createBridge(
        OUString(), OUString("urp"), link, uno::Reference<bridge::XInstanceProvider>());
    state.bridge.set(bridge, uno::UNO_QUERY_THROW);
    state.remote.set(bridge->getInstance(OUString("StarOffice.ComponentContext")), uno::UNO_QUERY_THROW);
    // The desktop is set last, because the start loop takes it as the sign that the whole
    // connection stands.
    state.desktop = frame::Desktop::create(state.remote);
}

// Copies a folder with everything in it; false when any of it could not be copied.
bool copyFolder(const QString &from, const QString &to)
{
    // Only the parent is made here; the copy creates the target folder itself. Existing files are
    // not overwritten but make the copy fail, so callers remove the target first.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    std::error_code failed;
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive, failed);
    return !failed;
}

// A profile the office has made holds its user folder.
bool holdsProfile(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/user/registrymodifications.xcu"));
}

// A new profile folder starts from the prepared profile; without one, this office's own is kept.
void chooseProfile(detail::OfficeState &state, const QString &profileFolder, const QString &preparedProfile)
{
    state.profileFolder = profileFolder;
    state.preparedProfile = preparedProfile;
    if (preparedProfile.isEmpty() || holdsProfile(profileFolder))
        return;
    if (holdsProfile(preparedProfile)) {
        // Leftovers of an unfinished profile would collide with the copied files.
        QDir(profileFolder).removeRecursively();
        if (copyFolder(preparedProfile, profileFolder))
            return;
        // Half a copy is worse than none: with the folder gone, the office builds its own profile.
        QDir(profileFolder).removeRecursively();
    }
    // Also reached when the copy failed; keepAsPrepared then finds a prepared profile already
    // there and leaves it alone.
    state.keepProfile = true;
}

// Keeps a cleanly ended office's new profile as the prepared one: copied beside it first and then
// renamed, so that no other run ever copies half a profile.
void keepAsPrepared(const detail::OfficeState &state)
{
    // Checked again at the end, since another run may have stored a prepared profile in the
    // meantime.
    if (holdsProfile(state.preparedProfile) || !holdsProfile(state.profileFolder))
        return;
    const QString partial = state.preparedProfile + QStringLiteral(".%1.partial").arg(getpid());
    QDir(partial).removeRecursively();
    QDir(state.preparedProfile).removeRecursively();
    // When the copy or the rename fails, only the partial folder is dropped; the next run can try
    // again.
    if (!copyFolder(state.profileFolder, partial) || !QDir().rename(partial, state.preparedProfile))
        QDir(partial).removeRecursively();
}

void startAndConnect(detail::OfficeState &state, const QString &profileFolder,
                     std::chrono::milliseconds limit)
{
    // One deadline covers the whole start, restarts included, so an office that keeps asking to be
    // restarted cannot loop for ever.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QDir().mkpath(profileFolder);
    state.pipeName = uniquePipeName();
    const QStringList arguments = officeArguments(profileFolder, state.pipeName);
    state.process.start(officeProgram(), arguments);
    while (!state.desktop.is()) {
        if (!state.process.running()) {
            if (state.process.exitCode() != kRestartExitCode)
                raiseWorkbookError(ErrCannotStartOffice,
                                   QStringLiteral("The office ended while starting (exit %1)").arg(state.process.exitCode()));
            // The same arguments are used again, so the restarted office listens on the pipe name
            // already being polled.
            state.process.start(officeProgram(), arguments);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            raiseWorkbookError(ErrCannotStartOffice, QStringLiteral("The office did not answer in time"));
        tryConnect(state);
        if (!state.desktop.is())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

uno::Sequence<beans::PropertyValue> loadArguments(const QString &password)
{
    std::vector<beans::PropertyValue> args;
    auto add = [&](const char *name, const uno::Any &value) {
        beans::PropertyValue p;
        p.Name = OUString::createFromAscii(name);
        p.Value = value;
        args.push_back(p);
    };
    add("Hidden", uno::Any(true));
    add("MacroExecutionMode", uno::Any(sal_Int16(0))); // never run a workbook's macros
    add("UpdateDocMode", uno::Any(sal_Int16(0)));
    if (!password.isEmpty())
        add("Password", uno::Any(detail::toOU(password)));
    return uno::Sequence<beans::PropertyValue>(args.data(), sal_Int32(args.size()));
}

Workbook load(const std::shared_ptr<detail::OfficeState> &office, const QString &url, const QString &path,
              const QString &password)
{
    office->ensureRunning(QStringLiteral("Open"));
    auto state = std::make_shared<detail::WorkbookState>();
    state->office = office;
    state->path = path;
    detail::unoCall(QStringLiteral("Open '%1'").arg(path), [&] {
        uno::Reference<frame::XComponentLoader> loader(office->desktop, uno::UNO_QUERY_THROW);
        state->component = loader->loadComponentFromURL(detail::toOU(url), OUString("_blank"), 0, loadArguments(password));
        // A plain query leaves the document empty when the file loaded as something other than a
        // spreadsheet; that case is handled below.
        state->document.set(state->component, uno::UNO_QUERY);
    });
    // Closed books are dropped at each load, so the list does not grow with every workbook ever
    // opened.
    std::erase_if(office->workbooks, [](const auto &book) { return !book->open; });
    office->workbooks.push_back(state);
    if (!state->document.is()) {
        // The file did load, only not as a workbook, so it is disposed of rather than left open
        // and hidden in the office.
        if (state->component.is())
            detail::unoCall(QStringLiteral("Close"), [&] { state->component->dispose(); });
        raiseWorkbookError(ErrObjectDefined, QStringLiteral("'%1' could not be opened as a workbook").arg(path));
    }
    return Workbook(state);
}

} // namespace

namespace detail {

void OfficeState::ensureRunning(const QString &what)
{
    if (!process.running() || !desktop.is())
        raiseWorkbookError(ErrOfficeGone, what + QStringLiteral(": the office is no longer running"));
}

// Can be called again: a second call finds no running process, skips the polite part and repeats
// only the clean-up.
void OfficeState::end()
{
    if (process.running() && desktop.is()) {
        // The request runs beside the wait, so that a hung office cannot hold us: once its process
        // is killed the pending call fails and the thread ends.
        auto polite = desktop;
        // The thread holds its own references to the books and the desktop, so it does not touch
        // this state while the wait runs.
        auto books = std::move(workbooks);
        std::thread request([polite, books] {
            for (const auto &book : books)
                book->closeDocument();
            // The office may drop the connection before it answers this call, so an exception here
            // is an expected way for it to end.
            try {
                polite->terminate();
            } catch (...) {
            }
        });
        const bool ended = process.waitForExit(kPoliteEndMs);
        if (!ended)
            process.kill();
        request.join();
        // Only an office that ended by itself with exit code 0 has surely finished writing its
        // profile; a killed one may leave it incomplete.
        if (ended && process.exitCode() == 0 && keepProfile)
            keepAsPrepared(*this);
        keepProfile = false;
    }
    // Also ends a process that runs but was never connected, as after a start that ran out of
    // time.
    process.kill();
    workbooks.clear();
    // Disposing of a bridge whose other end is gone can throw, and the rest of the clean-up must
    // still run.
    try {
        if (bridge.is())
            bridge->dispose();
    } catch (...) {
    }
    desktop.clear();
    remote.clear();
    bridge.clear();
    // A killed office leaves its pipe's socket file behind.
    if (!pipeName.isEmpty())
        QFile::remove(QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(pipeName));
}

} // namespace detail

Office::Office(const QString &profileFolder, std::chrono::milliseconds startLimit, const QString &preparedProfile)
    : m_state(std::make_shared<detail::OfficeState>())
{
    // A write to the pipe of an office that has died must fail as a call, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        chooseProfile(*m_state, profileFolder, preparedProfile);
        startAndConnect(*m_state, profileFolder, startLimit);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the half-started
        // process is ended here.
        m_state->end();
        try {
            detail::rethrowAsWorkbookError(QStringLiteral("Start the office"));
        } catch (const vb::RuntimeError &e) {
            // An error that already carries the start number passes unchanged; others keep their
            // description but get that number, so callers test for one number only.
            if (e.number() == ErrCannotStartOffice)
                throw;
            raiseWorkbookError(ErrCannotStartOffice, e.description());
        }
    }
}

Office::~Office()
{
    m_state->end();
}

Workbook Office::open(const QString &path, const QString &password)
{
    // The URL needs a full path, as a relative one would have no meaning to the other process.
    const QString absolute = QDir(path).absolutePath();
    if (!QFileInfo::exists(absolute))
        raiseWorkbookError(ErrObjectDefined, QStringLiteral("'%1' could not be found").arg(path));
    return load(m_state, QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded), absolute, password);
}

Workbook Office::create()
{
    // This address asks the office for a new spreadsheet; the path stays empty because no file
    // belongs to it yet.
    return load(m_state, QStringLiteral("private:factory/scalc"), QString(), QString());
}

void Office::quit()
{
    m_state->end();
}

bool Office::isRunning() const
{
    return m_state->process.running();
}

qint64 Office::processId() const
{
    return m_state->process.pid();
}

} // namespace workbook
