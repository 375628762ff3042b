/*
 * Runs stage 1 of the swap with different package lists and checks which files reach the program
 * and components folders, what is logged and what CheckForUpdate returns. Each test adds files to
 * the package, calls list() to write the list and sign, then calls check(). Expected dialogs are
 * queued before check(), since they come up while it runs. The holding copy shows the outcome: it
 * turns into the package's program when the rows went through and keeps its stale text when the
 * update stopped.
 */
#include "updater/clsUpdCheck.h"

#include "updater/mdlUpdCheck.h"
#include "updater/tests/UpdateFixture.h"

#include <QDir>

namespace {

using pelmartest::TextMatcher;
using updatertest::kPassword;
using updatertest::PackageListRow;

// A file that cannot be opened reads as empty, so two missing files would compare equal. Tests for
// absence therefore use QFile::exists().
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const vb::Variant kNull = vb::Variant::null();

/** Stage 1 of a swap under way (a holding copy is there, so no question is asked) with a package list. */
class clsUpdCheckPackageTest : public updatertest::UpdateFixture {
protected:
    // Leaves the package unsigned; list() has to run before check().
    clsUpdCheckPackageTest()
    {
        writeDefaultSettings();
        installProgram(package.path("Pelmar"), 1, 0, 0, 2);
        // This text differs from the package's program, so swapWentOn() can tell a replaced
        // holding copy from one left alone.
        updatertest::writeFile(programPath("apphold"), "stale holding copy");
    }

    // Writes the package list and signs the whole package.
    void list(const std::vector<PackageListRow> &rows)
    {
        // The list is itself a file of the package, so it is written before signing. Files must be
        // added before list() too, or the manifest will not name them.
        updatertest::writePackageList(package.path("Update Details.mdb"), rows);
        package.sign();
    }

    // Passing "Pelmar" as the running name selects stage 1.
    std::int16_t check() { return updCheck.CheckForUpdate(programFolderArg(), "Pelmar", "Pelmar", dbPath(), kPassword); }

    // The log after the lines every stage 1 writes before the list is read.
    QStringList rowLog() const
    {
        QStringList log = logLines();
        log.removeAll(QStringLiteral("Log start date -"));
        log.removeAll(QStringLiteral("Reading database for application files"));
        log.removeAll(QStringLiteral("Copying New update exe to holding location"));
        return log;
    }

    bool swapWentOn() const { return bytesOf(programPath("apphold")) == bytesOf(package.path("Pelmar")); }

    QString components() const { return mdlUpdCheck::GetSystemDir(); }

    clsUpdCheck updCheck;
};

TEST_F(clsUpdCheckPackageTest, ApplicationFilesGoToTheProgramFolderOrTheirSubFolder)
{
    QDir().mkpath(programPath("Templates"));
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.xls", "e.xls"})
        package.add(name, QByteArray("new ") + name);
    // Null, an empty text and a lone backslash all mean the program folder itself. Templates
    // exists already, while Reports\Templates has to be made by the copy.
    list({{kNull, "a.txt", false, "Application"},
          {"", "b.txt", kNull, "Application"},
          {"\\", "c.txt", false, "Application"},
          {"Reports\\Templates", "d.xls", true, "Application"},
          {"Templates", "e.xls", false, "Application"}});
    QDir().mkpath(programPath("Reports"));
    updatertest::writeFile(programPath("a.txt"), "old a.txt");

    EXPECT_EQ(check(), 1);
    for (const char *path : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(bytesOf(programPath(path)), QByteArray("new ") + path) << path;
    EXPECT_EQ(bytesOf(programPath("Reports/Templates/d.xls")), "new d.xls");
    EXPECT_EQ(bytesOf(programPath("Templates/e.xls")), "new e.xls");
    EXPECT_TRUE(swapWentOn());
    // The log shows the folder as the list gives it, followed by a slash, so a lone backslash
    // becomes "\/c.txt". A Null register flag leaves nothing after the equals sign.
    EXPECT_EQ(rowLog(), QStringList({"Copy File /a.txt -Application Register=False", "Copy File /b.txt -Application Register=",
                                     "Copy File \\/c.txt -Application Register=False",
                                     "Copy File Reports\\Templates/d.xls -Application Register=True",
                                     "Copy File Templates/e.xls -Application Register=False"}));
}

TEST_F(clsUpdCheckPackageTest, SystemFilesAreCopiedToTheComponentsFolderOnlyWhenNewer)
{
    QDir().mkpath(components());
    updatertest::writeFile(components() + "/Same.so", norrow::encodeVersionRecord(2, 0, 0, 0, 2));
    package.add("New.so", norrow::encodeVersionRecord(1, 0, 0, 0, 2));
    package.add("Same.so", norrow::encodeVersionRecord(2, 0, 0, 0, 2));
    package.add("Norrow.so", norrow::encodeVersionRecord(9, 0, 0, 0, 2));
    list({{kNull, "New.so", false, "System"}, {kNull, "Same.so", false, "System"}, {kNull, "Norrow.so", true, "System"}});

    EXPECT_EQ(check(), 1);
    EXPECT_EQ(bytesOf(components() + "/New.so"), bytesOf(package.path("New.so")));
    EXPECT_FALSE(QFile::exists(components() + "/Norrow.so")) << "the update checker is left to its own updater";
    EXPECT_TRUE(swapWentOn());
    // The two Same.so files hold equal bytes, so only the lack of a "copied to" line after its row
    // shows that it was skipped.
    EXPECT_EQ(rowLog(), QStringList({"Copy File /New.so -System Register=False", "System file New.so copied to " + components(),
                                     "Copy File /Same.so -System Register=False",
                                     "Copy File /Norrow.so -System Register=True"}));
}

TEST_F(clsUpdCheckPackageTest, AnUnknownKindIsShownAndTheOtherRowsGoOn)
{
    package.add("a.txt", "new a.txt");
    package.add("b.so", norrow::encodeVersionRecord(1, 0, 0, 0, 2));
    // The kind is compared with its case, so "system" is not "System". The bad row comes first to
    // show that the row after it is still handled.
    list({{kNull, "b.so", false, "system"}, {kNull, "a.txt", false, "Application"}});
    env.answers()
        .expect("Unknown file type; 'system'.", ui::vbOK)
        .title("Quorvex Update Checker")
        .icon(ui::vbCritical);
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(bytesOf(programPath("a.txt")), "new a.txt");
    EXPECT_FALSE(QFile::exists(components() + "/b.so"));
}

TEST_F(clsUpdCheckPackageTest, AFailedCopyStopsTheSwapBeforeTheProgramIsReplaced)
{
    package.add("a.txt", "new a.txt");
    package.add("b.txt", "new b.txt");
    list({{kNull, "a.txt", false, "Application"}, {"Locked", "b.txt", false, "Application"}});
    // A plain file of that name keeps the folder from being made, which gives error 58.
    updatertest::writeFile(programPath("Locked"), "a file where the folder should be");
    env.answers()
        .expect(TextMatcher::matches(QRegularExpression(" - 58 in Update Program\\(CopyFolderContents\\) Linenumber\\(\\)$")),
                ui::vbOK);
    EXPECT_EQ(check(), 0) << "the program starts as it was";
    // The program goes to the holding location only after the rows, so a failed row leaves the
    // stale copy, although a.txt was already handled.
    EXPECT_EQ(bytesOf(programPath("apphold")), "stale holding copy");
    EXPECT_EQ(rowLog(), QStringList({"Copy File /a.txt -Application Register=False",
                                     "Copy File Locked/b.txt -Application Register=False", "Copy File b.txt failed",
                                     "Update stopped, the package was not installed completely"}));
}

struct BadRow {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    PackageListRow row;
    // Expected word for word in both the dialog and the log line.
    QString reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const BadRow &c, std::ostream *os) { *os << c.name; }

class clsUpdCheckPackageRefusalTest : public clsUpdCheckPackageTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(clsUpdCheckPackageRefusalTest, RefusesThePackageBeforeAnyFileIsCopied)
{
    package.add("a.txt", "new a.txt");
    // The good row comes first on purpose. If rows were checked one at a time while copying, a.txt
    // would already be in the program folder when the bad row is met.
    list({{kNull, "a.txt", false, "Application"}, GetParam().row});
    env.answers()
        .expect("The update has not been installed: " + GetParam().reason + ".\nThe application will start as before.",
                ui::vbOK)
        .title("Program update");
    EXPECT_EQ(check(), 0);
    EXPECT_FALSE(QFile::exists(programPath("a.txt")));
    EXPECT_FALSE(QFile::exists(env.root() + "/x"));
    EXPECT_EQ(bytesOf(programPath("apphold")), "stale holding copy");
    EXPECT_EQ(logLines().last(), "Update refused - " + GetParam().reason);
}

// The rows cover names and folders that climb out or are absolute. The last row has a plain name
// that was not added to the package, so it passes the name check and fails at the manifest.
INSTANTIATE_TEST_SUITE_P(
    Rows, clsUpdCheckPackageRefusalTest,
    ::testing::Values(
        BadRow{"ParentPathName", {kNull, "../x", false, "Application"},
               "the package list names the file '../x', which is not a plain file name"},
        BadRow{"AbsoluteName", {kNull, "/tmp/x", false, "System"},
               "the package list names the file '/tmp/x', which is not a plain file name"},
        BadRow{"ParentFolder", {"..\\..", "a.txt", false, "Application"},
               "the package list names the folder '..\\..', which is not a folder inside the program folder"},
        BadRow{"AbsoluteFolder", {"/tmp", "a.txt", false, "Application"},
               "the package list names the folder '/tmp', which is not a folder inside the program folder"},
        BadRow{"UnlistedFile", {kNull, "Pelmar.ini", false, "Application"},
               "the file 'Pelmar.ini' is not listed in the manifest"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(clsUpdCheckPackageTest, AFolderThatLinksOutOfTheProgramFolderIsRefused)
{
    package.add("a.txt", "new a.txt");
    list({{"Linked", "a.txt", false, "Application"}});
    QDir().mkpath(env.root() + "/outside");
    // "Linked" is a plain folder name, so its text gives no cause for refusal; only a look at the
    // disk shows that it leads outside.
    QFile::link(env.root() + "/outside", programPath("Linked"));
    env.answers().expect(TextMatcher::startsWith("The update has not been installed: the folder 'Linked'"), ui::vbOK);
    EXPECT_EQ(check(), 0);
    EXPECT_FALSE(QFile::exists(env.root() + "/outside/a.txt"));
}

} // namespace
