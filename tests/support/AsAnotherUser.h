#pragma once

#include <QString>

#include <functional>

namespace pelmartest {

/**
 * Runs `body` where folder permissions bind: in this process for an ordinary user; for the superuser
 * (as in CI), in a child process that first hands the test's own folder `tree` to an unprivileged user
 * and then runs as that user. True when the body ran to its end without a test failure.
 *
 *     EXPECT_TRUE(asAnotherUser(env.root(), [&] { ...lock a folder, check it is refused... }));
 */
bool asAnotherUser(const QString &tree, const std::function<void()> &body);

} // namespace pelmartest
