/*
 * Checks files::resolvePath against a small tree on disk: each case asks for a path in some letter
 * case and expects the spelling that exists. SetUp builds the tree under the test's root before
 * each case, and the one test body puts that root in front of both the asked and the expected
 * path.
 */
#include "platform/files/PathResolver.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct ResolveCase {
    const char *name;
    const char *asked;    // relative to the test's root
    const char *expected; // relative to the test's root
};

void PrintTo(const ResolveCase &c, std::ostream *os) { *os << c.name; }

class PathResolverTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<ResolveCase> {
protected:
    void SetUp() override
    {
        // Also makes Prog and Database on the way; the file below needs its folder, since opening
        // a file creates none.
        QDir(env.root()).mkpath(QStringLiteral("Prog/Database/Updates"));
        QFile f(env.root() + QStringLiteral("/Prog/Database/Pelmar.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_P(PathResolverTest, FindsTheSpellingThatExists)
{
    const ResolveCase &c = GetParam();
    EXPECT_EQ(files::resolvePath(env.root() + QLatin1Char('/') + QLatin1String(c.asked)),
              env.root() + QLatin1Char('/') + QLatin1String(c.expected));
}

// Parts are respelled only as far as they exist. In "prog/Missing/database" the first becomes
// "Prog", but "database" stays, because nothing below a missing folder can be matched.
INSTANTIATE_TEST_SUITE_P(Paths, PathResolverTest, ::testing::Values(
    ResolveCase{"ExactSpelling", "Prog/Database/Pelmar.mdb", "Prog/Database/Pelmar.mdb"},
    ResolveCase{"FolderInOtherCase", "Prog/database/Pelmar.mdb", "Prog/Database/Pelmar.mdb"},
    ResolveCase{"EveryPartInOtherCase", "PROG/DATABASE/pelmar.MDB", "Prog/Database/Pelmar.mdb"},
    ResolveCase{"NewFileKeepsItsName", "prog/database/New.mdb", "Prog/Database/New.mdb"},
    ResolveCase{"MissingFolderKeepsTheRest", "prog/Missing/database", "Prog/Missing/database"},
    ResolveCase{"TrailingSeparatorKept", "prog/database/updates/", "Prog/Database/Updates/"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
