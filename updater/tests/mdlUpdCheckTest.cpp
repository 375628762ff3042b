/*
 * Checks how versions are read from files and compared, using small files written with a chosen
 * version or with none. The table-driven part compares two versioned files; the others cover
 * missing files, files without a version, the single parts of a version and the splitting of a
 * 32-bit word into halves.
 */
#include "updater/mdlUpdCheck.h"

#include "updater/tests/VersionFiles.h"

#include "platform/basic/RuntimeError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using updatertest::writeVersionedFile;

struct Version {
    std::uint32_t major, minor, build, revision;
};

struct NewerCase {
    const char *name;
    Version candidate;
    Version installed;
    bool newer;
};

void PrintTo(const NewerCase &c, std::ostream *os) { *os << c.name; }

// Each case gets its own temporary folder, which is removed together with the fixture.
class mdlUpdCheckNewerTest : public ::testing::TestWithParam<NewerCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(mdlUpdCheckNewerTest, ComparesThePartsAsNumbersFromMajorToRevision)
{
    const NewerCase &c = GetParam();
    const QString candidate = dir.filePath(QStringLiteral("candidate"));
    const QString installed = dir.filePath(QStringLiteral("installed"));
    writeVersionedFile(candidate, c.candidate.major, c.candidate.minor, c.candidate.build, c.candidate.revision);
    writeVersionedFile(installed, c.installed.major, c.installed.minor, c.installed.build, c.installed.revision);
    EXPECT_EQ(mdlUpdCheck::IsNewerVersion(candidate, installed), c.newer);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, mdlUpdCheckNewerTest,
    ::testing::Values(NewerCase{"Equal", {1, 2, 3, 4}, {1, 2, 3, 4}, false},
                      NewerCase{"RevisionHigher", {1, 2, 3, 5}, {1, 2, 3, 4}, true},
                      NewerCase{"MinorDecidesBeforeBuild", {1, 3, 0, 0}, {1, 2, 9, 9}, true},
                      NewerCase{"BuildSmaller", {1, 2, 3, 4}, {1, 2, 4, 0}, false},
                      NewerCase{"BuildDecides", {1, 2, 1, 0}, {1, 2, 0, 9}, true},
                      NewerCase{"NumbersNotText", {1, 10, 0, 0}, {1, 9, 0, 0}, true},
                      NewerCase{"OlderMajor", {1, 99, 99, 99}, {2, 0, 0, 0}, false},
                      NewerCase{"HighestParts", {65535, 65535, 65535, 65535}, {65535, 65535, 65535, 65534}, true}),
    [](const auto &info) { return std::string(info.param.name); });

class mdlUpdCheckTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(mdlUpdCheckTest, AMissingInstalledFileIsAlwaysOlder)
{
    // The candidate has no version, yet the answer is true: a missing installed file settles the
    // matter whatever the candidate is, even when that is missing too.
    updatertest::writeFile(path("candidate"), "no version here");
    EXPECT_TRUE(mdlUpdCheck::IsNewerVersion(path("candidate"), path("installed")));
    EXPECT_TRUE(mdlUpdCheck::IsNewerVersion(path("missing"), path("installed")));
}

TEST_F(mdlUpdCheckTest, AFileWithoutVersionMakesTheComparisonFail)
{
    writeVersionedFile(path("installed"), 1, 0, 0, 0);
    updatertest::writeFile(path("plain"), "no version here");
    // With an installed file present, an unreadable candidate version must raise an error and not
    // count as older. ADD_FAILURE does not end the test, so both candidates are tried.
    for (const char *candidate : {"plain", "missing"}) {
        try {
            mdlUpdCheck::IsNewerVersion(path(candidate), path("installed"));
            ADD_FAILURE() << candidate << " compared without error";
        } catch (const vb::RuntimeError &error) {
            EXPECT_EQ(error.number(), vb::ErrTypeMismatch) << candidate;
        }
    }
}

TEST_F(mdlUpdCheckTest, GetFileVersionGivesTheTextOrOnePart)
{
    writeVersionedFile(path("prog"), 1, 2, 0, 15);
    // Part 0 is the whole text and 1 to 4 are major to revision; numbers outside that range give
    // an empty text. Part 3 gives "0", so a zero part is not mistaken for a missing one.
    const std::pair<int, const char *> cases[] = {{0, "1.2.0.15"}, {1, "1"}, {2, "2"}, {3, "0"},
                                                  {4, "15"},       {5, ""},  {-1, ""}};
    for (const auto &[part, text] : cases)
        EXPECT_EQ(mdlUpdCheck::GetFileVersion(path("prog"), std::int16_t(part)), QString::fromUtf8(text)) << part;
    updatertest::writeFile(path("plain"), "no version here");
    // QString() also equals an empty text, so null and empty are not told apart here.
    EXPECT_EQ(mdlUpdCheck::GetFileVersion(path("plain"), 0), QString());
    EXPECT_EQ(mdlUpdCheck::GetFileVersion(path("missing"), 1), QString());
}

TEST(mdlUpdCheckWordsTest, SplitsAWordIntoUnsignedHalves)
{
    EXPECT_EQ(mdlUpdCheck::HiWord(0x0001000F), 1);
    EXPECT_EQ(mdlUpdCheck::LoWord(0x0001000F), 15);
    // The top bit is set, so the word is negative as a signed number; the high half 0xFFFE must
    // still come out as 65534 and not as -2.
    EXPECT_EQ(mdlUpdCheck::HiWord(std::int32_t(0xFFFE0001u)), 65534);
    EXPECT_EQ(mdlUpdCheck::LoWord(std::int32_t(0x0000FFFFu)), 65535);
    EXPECT_EQ(mdlUpdCheck::CompareNumbers(3, 3), 0);
    EXPECT_EQ(mdlUpdCheck::CompareNumbers(4, 3), 1);
    // The result is a code and not a sign: 0 for equal, 1 when the first is larger, 2 when it is
    // smaller. Callers must compare with 1, since 2 is non-zero too.
    EXPECT_EQ(mdlUpdCheck::CompareNumbers(-4, 3), 2);
}

} // namespace
