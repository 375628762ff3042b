/*
 * Checks both uses of a file pattern: matching names of archive entries, which needs no files, and
 * resolving to real files in a temporary folder. The first is a table of cases, each run as its
 * own test; the second covers case, subfolders, missing names and the modified range.
 */
#include "platform/archive/FileSelection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using archive::FileSelection;

namespace {

void touch(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

struct EntryCase {
    const char *label;
    const char *pattern;
    const char *entry;
    bool selected;
};

class FileSelectionEntryTest : public ::testing::TestWithParam<EntryCase> {};

} // namespace

TEST_P(FileSelectionEntryTest, MatchesEntriesByNameAlone)
{
    FileSelection selection;
    selection.setFilePattern(QString::fromUtf8(GetParam().pattern));
    EXPECT_EQ(selection.matchesEntry(QString::fromUtf8(GetParam().entry)), GetParam().selected);
}

// The labels become test names, so they must be unique and made of letters, digits or underscores.
// A folder in the pattern is not compared with the entry, but one in the entry counts unless <R>
// is given. "C:Pelmar.mdb" matches because only a drive precedes the name, while "C:\\Pelmar.mdb"
// has a folder part.
INSTANTIATE_TEST_SUITE_P(FilePatterns, FileSelectionEntryTest,
    ::testing::Values(
        EntryCase{"FullPathByName", "/home/u/Database/Pelmar.mdb", "Pelmar.mdb", true},
        EntryCase{"IgnoresCase", "/home/u/Database/Pelmar.mdb", "PELMAR.MDB", true},
        EntryCase{"NotAboveTheFolder", "/home/u/Database/Pelmar.mdb", "../Pelmar.mdb", false},
        EntryCase{"NotInSubfolder", "/home/u/Database/Pelmar.mdb", "sub/Pelmar.mdb", false},
        EntryCase{"AfterADrive", "/home/u/Database/Pelmar.mdb", "C:Pelmar.mdb", true},
        EntryCase{"NotInAWindowsSubfolder", "/home/u/Database/Pelmar.mdb", "..\\Pelmar.mdb", false},
        EntryCase{"NotBelowADriveRoot", "/home/u/Database/Pelmar.mdb", "C:\\Pelmar.mdb", false},
        EntryCase{"OtherName", "Pelmar.mdb", "Other.mdb", false},
        EntryCase{"RecursiveAny", "*<R>", "sub/deeper/a.txt", true},
        EntryCase{"RecursiveStillMatchesNames", "*<R>", "../a.txt", true},
        EntryCase{"WildcardNoMatch", "*.mdb", "a.txt", false},
        EntryCase{"SecondPart", "a.txt|*.mdb", "x.MDB", true},
        EntryCase{"EmptySelectsNothing", "", "a.txt", false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(FileSelectionTest, ResolvesExactNamesWildcardsAndSubfolders)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/Pelmar.mdb");
    touch(root + "/notes.txt");
    touch(root + "/sub/deep.mdb");

    FileSelection exact;
    // The pattern's case differs from the file's, and the entry must take the spelling found on
    // disk.
    exact.setFilePattern(root + "/pelmar.MDB");
    const auto one = exact.resolve();
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].entryName, "Pelmar.mdb");

    FileSelection recursive;
    recursive.setFilePattern(root + "/*.mdb<R>");
    QStringList names;
    for (const auto &f : recursive.resolve())
        names.append(f.entryName);
    // Sorting keeps the test independent of the order in which folders are walked.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Pelmar.mdb", "sub/deep.mdb"}));

    FileSelection missing;
    // A bar separates two patterns. The missing one is reported with its full path and does not
    // stop the other from resolving.
    missing.setFilePattern(root + "/Gone.mdb|" + root + "/notes.txt");
    QStringList gone;
    EXPECT_EQ(missing.resolve(&gone).size(), 1);
    EXPECT_EQ(gone, QStringList{root + "/Gone.mdb"});
}

TEST(FileSelectionTest, ModifiedRangeLeavesOutFilesOutsideIt)
{
    QTemporaryDir dir;
    touch(dir.path() + "/a.txt");
    FileSelection selection;
    selection.setFilePattern(dir.path() + "/a.txt");
    // The dates are day numbers: 2 is 1 January 1900 and 2958465 is 31 December 9999, so a file
    // made just now lies inside. The second range ends at day 3, long before it.
    selection.setModifiedRange(vb::Date(2.0), vb::Date(2958465.0));
    EXPECT_EQ(selection.resolve().size(), 1);
    selection.setModifiedRange(vb::Date(2.0), vb::Date(3.0));
    EXPECT_TRUE(selection.resolve().isEmpty());
}
