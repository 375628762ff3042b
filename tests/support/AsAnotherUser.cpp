/*
 * Runs a test body under an account that folder permissions bind. Started as root, it forks a
 * child that gives the test's tree to the unprivileged user, drops its rights and sends back pass
 * or fail as its exit code; otherwise the body runs in place.
 */
#include "tests/support/AsAnotherUser.h"

#include <QDirIterator>
#include <QFile>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace pelmartest {

namespace {

// The user "nobody" of Debian.
constexpr uid_t kUnprivileged = 65534;

bool bodyPasses(const std::function<void()> &body)
{
    // Exceptions become test failures here, so in the child none can unwind into the forked copy
    // of the test runner.
    try {
        body();
    } catch (const std::exception &e) {
        ADD_FAILURE() << "exception: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "exception";
    }
    return !::testing::Test::HasFailure();
}

bool handOver(const QString &tree)
{
    const auto give = [](const QString &path) {
        // lchown changes a link itself, so a link in the tree cannot pass on a file outside it.
        return ::lchown(QFile::encodeName(path).constData(), kUnprivileged, kUnprivileged) == 0;
    };
    if (!give(tree))
        return false;
    QDirIterator it(tree, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!give(it.next()))
            return false;
    return true;
}

} // namespace

bool asAnotherUser(const QString &tree, const std::function<void()> &body)
{
    if (::geteuid() != 0)
        return bodyPasses(body);
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The order matters: changing owners, groups and group id needs root's rights, which
        // setuid gives up for good.
        const bool dropped = handOver(tree) && ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivileged) == 0
                             && ::setuid(kUnprivileged) == 0 && ::geteuid() == kUnprivileged;
        if (!dropped)
            std::fprintf(stderr, "could not run as user %u\n", static_cast<unsigned>(kUnprivileged));
        const bool passed = dropped && bodyPasses(body);
        // _exit skips the stdio flush along with the exit handlers inherited from the parent.
        std::fflush(nullptr);
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace pelmartest
