/*
 * Exercises backup, restore and repair from the outside, through the component object and its
 * dialog, against real files in a temporary folder. Each test queues the messages it expects, in
 * the order they should appear and with the answer to give, then runs a job and checks its result,
 * the row count and the files left behind. Row counts tell which state of the database is live: it
 * starts with 3 rows, and tests add some after a backup so that a restore is visible. Further
 * tests feed in handmade archives that a restore must turn down, and compare the live files before
 * and after.
 */
#include "VaultryTestSupport.h"

#include "platform/archive/ArchiveContents.h"
#include "platform/settings/SettingsStore.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <zip.h>

#include <algorithm>
#include <map>
#include <sys/stat.h>

using namespace vaultrytest;
using pelmartest::TextMatcher;

namespace {

// Anchored at both ends, so the whole message must fit, including the three spaces before the line
// break. The day, the year and the time are checked for their form only, as they depend on when
// the test runs.
const TextMatcher kBackupDate = TextMatcher::matches(QRegularExpression(
    QStringLiteral("^The backup was taken on \\d\\d-[A-Z][a-z][a-z]-\\d{4} at \\d\\d:\\d\\d   \r\nOK to restore from this file \\?$")));

// Clicks the run button with the dialog's settings as they come up, which selects the quick backup
// or restore of the current weekday.
void runJob(Dialog &dialog)
{
    dialog.cmdRunOption.setValue(true);
}

struct CraftedEntry {
    std::string name;
    QByteArray content; // for a link, the path it points to
    bool link = false;
};

// Writes a zip of named entries as another program might have made it.
void craftArchive(const QString &path, const std::vector<CraftedEntry> &entries)
{
    // zip_open creates the file but not the folder it goes in.
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    // ZIP_TRUNCATE discards an archive already at that path, so the result holds just the given
    // entries.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const CraftedEntry &e : entries) {
        // With 0 as the last argument libzip neither copies nor frees the buffer, and it reads the
        // buffer in zip_close. The entries must therefore outlive that call.
        zip_source_t *src = zip_source_buffer(zip, e.content.constData(), e.content.size(), 0);
        // The name goes in unchanged, so "../" and drive prefixes reach the archive as a test
        // wrote them.
        const zip_int64_t index = zip_file_add(zip, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        // The Unix file mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is
        // 0xA1FF, which gives 0xA1FF0000 after the shift. The entry's content then serves as the
        // link's target.
        if (e.link)
            ASSERT_EQ(zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                       (S_IFLNK | 0777u) << 16), 0);
    }
    // libzip writes the archive here, so errors in writing it show up in this call.
    ASSERT_EQ(zip_close(zip), 0);
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Picks a backup file from another place in the dialog and runs the restore.
void restoreFromOtherFile(Dialog &dialog)
{
    // The tab and the check box have to be set before the run button, because the click starts the
    // restore with the settings of that moment. The file itself comes from the queued answer to
    // the file chooser.
    dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
    dialog.chkReExt.setValue(ui::vbChecked);
    dialog.cmdRunOption.setValue(true);
}

} // namespace

TEST_F(VaultryTest, QuickBackupThenRestoreFindsTheEarlierContent)
{
    // Answers are queued before the run because the dialog's messages come up while run is still
    // working.
    env.answers().expect("Backup successful.", ui::vbOK).icon(ui::vbInformation).title("Pelmar");
    EXPECT_TRUE(run(0, runJob));
    EXPECT_EQ(archivesIn(quickFolder()), QStringList{"Pelmar" + day3() + "_COPY_1.zip"});

    // The backup holds 3 rows and the live file now has 8, so 3 at the end can only come from the
    // archive.
    addRows(dbPath, kPassword, 5);
    ASSERT_EQ(rows(), 8);
    env.answers().expect(kBackupDate, ui::vbOK).buttons(ui::vbOKCancel).icon(ui::vbQuestion).title("Pelmar");
    env.answers().expect("Pelmar.mdb File successfully restored.", ui::vbOK).icon(ui::vbInformation);
    EXPECT_TRUE(run(1, runJob));
    EXPECT_EQ(rows(), 3);
    // Nothing is left staged beside the live database.
    EXPECT_EQ(QDir(dbFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"Pelmar.mdb"});
    // The working folder under the database folder must be empty too, hidden files included.
    EXPECT_TRUE(QDir(dbFolder + "/Temp").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(VaultryTest, SecondBackupOnTheSameWeekdayReplacesTheFirst)
{
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, runJob));
    // The rows go 3, 5, 9: the first archive holds 3 and the second 5, so ending with 5 shows that
    // the second one was kept and restored.
    addRows(dbPath, kPassword, 2);
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, runJob));
    const QStringList archives = archivesIn(quickFolder());
    ASSERT_EQ(archives.size(), 1);

    addRows(dbPath, kPassword, 4);
    env.answers().expect(kBackupDate, ui::vbOK);
    env.answers().expect("Pelmar.mdb File successfully restored.", ui::vbOK);
    ASSERT_TRUE(run(1, runJob));
    EXPECT_EQ(rows(), 5);
}

TEST_F(VaultryTest, DecliningTheBackupDateRestoresNothingAndSucceeds)
{
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, runJob));
    // The archive holds 3 rows and the live file 4, so 4 afterwards shows that nothing was
    // restored. The job still returns true, because declining counts as a normal end.
    addRows(dbPath, kPassword, 1);
    env.answers().expect(kBackupDate, ui::vbCancel);
    EXPECT_TRUE(run(1, runJob));
    EXPECT_EQ(rows(), 4);
}

TEST_F(VaultryTest, RestoreWithoutABackupForTheDayStaysOpenAndFails)
{
    // The weekday folder of a new fixture has no archive, so the restore stops at the search for
    // one.
    env.answers().expect("Cannot find the backup file for that day\r\n\r\nReason: No catalog files were found.", ui::vbOK)
        .icon(ui::vbInformation);
    EXPECT_FALSE(run(1, [](Dialog &dialog) {
        dialog.cmdRunOption.setValue(true);
        ASSERT_TRUE(dialog.Visible());
        EXPECT_TRUE(dialog.cmdRunOption.Visible());
        // A job that fails this way leaves the dialog up, so the test has to cancel it for the
        // modal run to end.
        dialog.cmdCancel.setValue(true);
    }));
}

TEST_F(VaultryTest, ExternalBackupReplacesTheDaysCopyOnlyWhenTheUserAgrees)
{
    // Stored without the slash on purpose; the check after the first backup expects it to have
    // been added.
    settings::SaveSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", stick);
    const auto externalBackup = [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.cmdRunOption.setValue(true);
    };
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, externalBackup));
    // A folder on removable media is kept with its separator.
    EXPECT_EQ(settings::GetSetting("Quorvex", "Pelmar\\Backup", "ExternalPath"), stick + "/");
    ASSERT_EQ(archivesIn(stick).size(), 1);
    // The name is kept to tell later whether the archive was left alone or replaced by a new one.
    const QString first = archivesIn(stick).first();

    const QString question = "Another " + day3() + " backup file has been found in the location you selected\r\n\r\n"
                             "Click on 'Yes' to delete any other '" + dayName() + "' backup file found.";
    // Answering No ends the job with a critical message and closes the dialog by itself, so there
    // is no click on Cancel here. The earlier archive must still be there under its old name.
    env.answers().expect(question, ui::vbNo).buttons(ui::vbYesNo).title("Quorvex - Backup external");
    env.answers().expect("Only one '" + dayName() + "' backup file is allowed.       \r\n"
                         "The Backup operation could not be completed. The tool will now close.", ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_FALSE(run(0, externalBackup));
    EXPECT_EQ(archivesIn(stick), QStringList{first});

    // With Yes the old archive goes and one new archive takes its place. The names must differ,
    // which proves that the file is a new one and not the first left in place.
    env.answers().expect(question, ui::vbYes);
    env.answers().expect("Backup successful.", ui::vbOK);
    EXPECT_TRUE(run(0, externalBackup));
    ASSERT_EQ(archivesIn(stick).size(), 1);
    EXPECT_NE(archivesIn(stick).first(), first);
}

TEST_F(VaultryTest, ExternalRestoreByWeekdayAsksForTheDisk)
{
    // The slash is already there, so the disk prompt below shows the folder exactly as it was
    // stored.
    settings::SaveSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", stick + "/");
    const auto external = [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.cmdRunOption.setValue(true);
    };
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, external));
    addRows(dbPath, kPassword, 3);

    // The order matters: the date question comes first, then the request for the disk, then the
    // success message. The live file has 6 rows by now and must go back to 3.
    env.answers().expect(kBackupDate, ui::vbOK);
    env.answers().expect("Please insert the " + dayName() + " Pelmar backup disk 1 into drive " + stick
                             + "/\r\n(OK to restore from this file)", ui::vbOK)
        .buttons(ui::vbOKCancel);
    env.answers().expect("Pelmar.mdb File successfully restored.", ui::vbOK);
    EXPECT_TRUE(run(1, external));
    EXPECT_EQ(rows(), 3);
}

TEST_F(VaultryTest, RestoreFromAnotherPlaceTakesTheChosenFile)
{
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, runJob));
    // The weekday and the copy number in this name are fixed and need not fit the current day,
    // which shows that a chosen file is not looked up by weekday.
    const QString elsewhere = env.root() + "/Old/PelmarWed_COPY_7.zip";
    QDir().mkpath(env.root() + "/Old");
    ASSERT_TRUE(QFile::copy(quickFolder() + "/" + archivesIn(quickFolder()).first(), elsewhere));
    addRows(dbPath, kPassword, 6);

    env.answers().expectChooser(ui::PromptKind::OpenFile, "Locate the backup file to restore from", elsewhere);
    // A chosen file brings up this catalog message and no question about the backup date.
    env.answers().expect("Backup Catalog successfully created.", ui::vbOK).icon(ui::vbInformation);
    env.answers().expect("Pelmar.mdb File successfully restored.", ui::vbOK);
    EXPECT_TRUE(run(1, restoreFromOtherFile));
    EXPECT_EQ(rows(), 3);
    // The external location is the one it was before the restore.
    EXPECT_EQ(settings::GetSetting("Quorvex", "Pelmar\\Backup", "ExternalPath"), "");
}

// Every file under the folder with its content, but for the folders named.
std::map<QString, QByteArray> filesUnder(const QString &root, const QStringList &apart)
{
    std::map<QString, QByteArray> files;
    // Hidden and System are included so that dot files and links with a missing target also show
    // up in the comparison.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The slash after the folder name keeps the match to whole names: leaving out "Temp" does
        // not leave out "Temp2". A link is recorded by its target, so a changed link is noticed
        // without reading through it.
        if (std::none_of(apart.begin(), apart.end(), [&](const QString &f) { return file.startsWith(f + '/'); }))
            files[file] = QFileInfo(file).isSymLink() ? QFile::symLinkTarget(file).toUtf8() : contentOf(file);
    }
    return files;
}

struct HostileArchive {
    const char *name;
    // Entries that name the database file as the restore selects it, and some that do not.
    std::vector<CraftedEntry> entries;
};

// GoogleTest finds this by the type of its argument and prints the case name instead of the raw
// bytes of the structure.
void PrintTo(const HostileArchive &c, std::ostream *os) { *os << c.name; }

class HostileArchiveTest : public VaultryTest, public ::testing::WithParamInterface<HostileArchive> {};

TEST_P(HostileArchiveTest, RestoresNothingAndWritesNothingOutsideTheStagingFolder)
{
    // The hostile database opens with the installation's key, so that only the guard on entry names
    // stands between it and the live file.
    const QString hostile = env.root() + "/Other/Pelmar.mdb";
    QDir().mkpath(env.root() + "/Other");
    createDatabase(hostile, kPassword, 9);
    // Works on a copy, as the test parameter itself is const.
    std::vector<CraftedEntry> entries = GetParam().entries;
    // "<database>" is a marker: the encrypted file is made during the test, so its bytes cannot
    // stand in the parameter list. Other contents are used as written.
    for (CraftedEntry &e : entries)
        if (e.content == "<database>")
            e.content = contentOf(hostile);
    // From here on the 9-row database exists only inside the archive.
    QFile::remove(hostile);
    const QString crafted = env.root() + "/Old/PelmarMon_COPY_1.zip";
    craftArchive(crafted, entries);
    // These folders may change during a run, so they are left out. The live database file is not
    // in any of them and is therefore compared byte for byte.
    const QStringList apart = {dbFolder + "/Temp", dbFolder + "/BACKUP", env.userFolder(), env.machineFolder()};
    const std::map<QString, QByteArray> before = filesUnder(env.root(), apart);

    env.answers().expectChooser(ui::PromptKind::OpenFile, "Locate the backup file to restore from", crafted);
    env.answers().expect("Backup Catalog successfully created.", ui::vbOK);
    // Only the number at the start is fixed; the rest of the text may differ from case to case.
    env.answers().expect(TextMatcher::startsWith("Problem restoring files. Error: (1513) "), ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_FALSE(run(1, [](Dialog &dialog) {
        restoreFromOtherFile(dialog);
        // The refused restore leaves the dialog open, so it is cancelled here.
        dialog.cmdCancel.setValue(true);
    }));
    // Had the crafted database been taken, there would be 9 rows.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(filesUnder(env.root(), apart), before);
    // This path lies outside the test's root, which the snapshot does not cover, so it is checked
    // on its own.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/absolute.txt"));
}

// Counted from the Temp folder, "../Pelmar.mdb" is the live database and "../../outside.txt" lies
// in the test's root. The second case has a link under the database's name. The third puts a link
// to the live file beside a genuine database whose name differs only in letter case. In each case
// the restore must stop with the same error number.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileArchiveTest,
    ::testing::Values(
        HostileArchive{"DrivePrefix", {{"C:Pelmar.mdb", "<database>"}, {"../Pelmar.mdb", "evil"},
                                       {"../../outside.txt", "evil"}, {"/tmp/absolute.txt", "evil"}}},
        HostileArchive{"LinkOutOfTheFolder", {{"Pelmar.mdb", "../../outside.txt", true}}},
        HostileArchive{"DatabaseBesideALink", {{"PELMAR.MDB", "../Pelmar.mdb", true}, {"Pelmar.mdb", "<database>"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VaultryTest, DamagedArchiveIsRefusedAndTheDialogCloses)
{
    const QString junk = env.root() + "/Old/PelmarMon_COPY_1.zip";
    QDir().mkpath(env.root() + "/Old");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text starts with the signature of a zip entry but has no directory at the end, so it
    // looks like an archive only at first sight.
    f.write("PK\x03\x04 this archive was cut short");
    f.close();
    const QByteArray before = contentOf(dbPath);

    env.answers().expectChooser(ui::PromptKind::OpenFile, "Locate the backup file to restore from", junk);
    // The failure comes while the catalog is being made, so the message about a created catalog is
    // not expected. The dialog closes by itself, which is why nothing clicks Cancel.
    env.answers().expect("Problem creating Backup Catalog file. Error: \r\n"
                         "The backup archive is damaged or is not a backup archive.", ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_FALSE(run(1, restoreFromOtherFile));
    EXPECT_EQ(contentOf(dbPath), before);
}

struct ForeignDatabase {
    const char *name;
    QString password;  // empty: a plain file
    QStringList otherTables;
    // The clause that RestoreRefusal returns, which the test sets into the full message.
    QString reason;
};

void PrintTo(const ForeignDatabase &c, std::ostream *os) { *os << c.name; }

class ForeignRestoreTest : public VaultryTest, public ::testing::WithParamInterface<ForeignDatabase> {};

TEST_P(ForeignRestoreTest, ADatabaseNotOfThisInstallationIsRefusedAndTheDatabaseKept)
{
    const QString foreign = env.root() + "/Other/Pelmar.mdb";
    QDir().mkpath(env.root() + "/Other");
    createDatabase(foreign, GetParam().password, 9, GetParam().otherTables);
    // The archive itself is well formed and its entry has the expected name, so the refusal has to
    // come from looking at the database inside.
    craftArchive(env.root() + "/Old/PelmarFri_COPY_1.zip", {{"Pelmar.mdb", contentOf(foreign)}});
    const QByteArray before = contentOf(dbPath);

    env.answers().expectChooser(ui::PromptKind::OpenFile, "Locate the backup file to restore from",
                                env.root() + "/Old/PelmarFri_COPY_1.zip");
    env.answers().expect("Backup Catalog successfully created.", ui::vbOK);
    // The catalog is created first, as the content is examined only after the archive has been
    // read.
    env.answers()
        .expect("The backup file does not hold a database of this installation: " + GetParam().reason
                    + ".\r\nThe database in use has not been changed.",
                ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_FALSE(run(1, [](Dialog &dialog) {
        restoreFromOtherFile(dialog);
        dialog.cmdCancel.setValue(true);
    }));
    // The bytes are compared as well as the rows, since a file could be rewritten and still hold 3
    // rows.
    EXPECT_EQ(contentOf(dbPath), before);
    EXPECT_EQ(rows(), 3);
}

// The same tables as the default in createDatabase, so the first two cases differ from an
// acceptable database in their password alone.
const QStringList kAllOtherTables = {"tblAssetStatus", "tblClaims", "tblClient", "tblEnhancement",
                                     "tblIndexation", "tblAnnualExemption", "tblTaxRates"};

// A plain file gets the same reason as one with another password, because opening it with the
// installation's password fails in the same way. The last case has the right password but holds
// only tblAcquisition, which createDatabase makes in any case, and tblClient. The check goes
// through its list in order, so tblAssetStatus is the first one missing.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignRestoreTest,
    ::testing::Values(
        ForeignDatabase{"AnotherKey", "not the installation's key", kAllOtherTables,
                        "it is not encrypted with this installation's key"},
        ForeignDatabase{"PlainCopy", QString(), kAllOtherTables, "it is not encrypted with this installation's key"},
        ForeignDatabase{"NotTheProgramsTables", kPassword, {"tblClient"}, "it does not hold the table tblAssetStatus"}),
    [](const auto &info) { return std::string(info.param.name); });

// Makes the one entry of an archive claim to hold that many bytes, in both of its headers.
void claimSize(const QString &archive, quint32 bytes)
{
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray data = file.readAll();
    // Overwrites the four bytes found at the given offset from the signature, lowest byte first as
    // zip stores numbers: 0xfff00000 becomes 00 00 f0 ff.
    const auto put = [&](const char *signature, int offset) {
        const qsizetype at = data.indexOf(QByteArray(signature, 4));
        ASSERT_GE(at, 0);
        for (int i = 0; i < 4; ++i)
            data[at + offset + i] = char((bytes >> (8 * i)) & 0xff);
    };
    // The uncompressed size is at offset 22 in the local header and at offset 24 in the central
    // directory. Both are changed, so the two headers still agree with each other.
    put("PK\x03\x04", 22);
    put("PK\x01\x02", 24);
    // readAll has left the position at the end. The length is unchanged, so writing from the start
    // replaces the whole file.
    file.seek(0);
    file.write(data);
}

TEST_F(VaultryTest, AnArchiveClaimingMoreThanADatabaseCouldHoldWritesNothing)
{
    const QString crafted = env.root() + "/Old/PelmarTue_COPY_1.zip";
    // The content is the live database itself, so the claimed size is the only thing wrong with
    // this archive.
    craftArchive(crafted, {{"Pelmar.mdb", contentOf(dbPath)}});
    // Some 4 GiB, far beyond this installation's database and the room a restore is given.
    claimSize(crafted, 0xfff00000u);
    const QByteArray before = contentOf(dbPath);

    env.answers().expectChooser(ui::PromptKind::OpenFile, "Locate the backup file to restore from", crafted);
    env.answers().expect("Backup Catalog successfully created.", ui::vbOK);
    // The number differs from the 1513 expected for bad entry names, so the test also shows which
    // check stopped the restore.
    env.answers().expect(TextMatcher::startsWith("Problem restoring files. Error: (1519) "), ui::vbOK).icon(ui::vbCritical);
    EXPECT_FALSE(run(1, [](Dialog &dialog) {
        restoreFromOtherFile(dialog);
        dialog.cmdCancel.setValue(true);
    }));
    EXPECT_EQ(contentOf(dbPath), before);
    // No part of the entry may remain in the working folder either.
    EXPECT_TRUE(QDir(dbFolder + "/Temp").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(VaultryTest, TheNextBackupRemovesCopiesACutOffRestoreOrRepairLeft)
{
    // These are a replacement beside the live file and two copies in the working folder, under the
    // names an interrupted run would leave. They are full copies of the database, so they would
    // take up its size again each time.
    const QStringList leftovers = {dbFolder + "/.Pelmar.mdb.new-0badf00d", dbFolder + "/Temp/Pelmar.mdb.restore-0badf00d",
                                   dbFolder + "/Temp/Pelmar.mdb"};
    QDir().mkpath(dbFolder + "/Temp");
    for (const QString &copy : leftovers)
        ASSERT_TRUE(QFile::copy(dbPath, copy));
    env.answers().expect("Backup successful.", ui::vbOK);
    EXPECT_TRUE(run(0, runJob));
    for (const QString &copy : leftovers)
        EXPECT_FALSE(QFile::exists(copy)) << copy.toStdString();
}

TEST_F(VaultryTest, RepairKeepsEveryRowAndLeavesNoCopy)
{
    addRows(dbPath, kPassword, 200);
    env.answers().expect("Repair Complete", ui::vbOK).icon(ui::vbNoIcon).title("Pelmar");
    // The result is that of the backup job, which was not run: a repair followed by Cancel gives
    // false even though the repair worked.
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        dialog.cmdRepair.setValue(true);
        dialog.cmdCancel.setValue(true);
    }));
    // The 3 rows of the fixture and the 200 added here.
    EXPECT_EQ(rows(), 203);
    // Neither "Repaired.mdb" nor a replacement copy may be left beside the database.
    EXPECT_EQ(QDir(dbFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"Pelmar.mdb"});
}

TEST_F(VaultryTest, RepairThatCannotOpenTheDatabaseSaysSoAndNeverCompletes)
{
    // 3031 is the database layer's number for a wrong password. Since "Repair Complete" is not
    // queued, the failed repair must not announce success.
    env.answers().expect(TextMatcher::startsWith("3031: "), ui::vbOK)
        .icon(ui::vbCritical).title("Compact And Repair Database Failure");
    // The hook is set by hand because run passes kPassword, and this test needs a wrong password.
    // TearDown clears it.
    ui::ModalHook::set([](ui::Form &form) {
        auto &dialog = dynamic_cast<Dialog &>(form);
        dialog.cmdRepair.setValue(true);
        dialog.cmdCancel.setValue(true);
    });
    EXPECT_FALSE(vaultry->BackupRestore(0, "Pelmar", dbPath, "Pelmar.mdb", "Pelmar.mdb", "wrong", "Pelmar"));
    // rows opens the file with the right password, so this also shows that the failed repair left
    // the database usable.
    EXPECT_EQ(rows(), 3);
}

TEST_F(VaultryTest, PasswordIsWrittenNowhere)
{
    // An external folder is stored so that the backup to it does not have to ask for one.
    settings::SaveSetting("Quorvex", "Pelmar\\Backup", "ExternalPath", stick);
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, runJob));
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, [](Dialog &dialog) {
        dialog.tabBackUp.Tabs(QStringLiteral("External")).setSelected(true);
        dialog.cmdRunOption.setValue(true);
    }));
    env.answers().expect(kBackupDate, ui::vbOK);
    env.answers().expect("Pelmar.mdb File successfully restored.", ui::vbOK);
    ASSERT_TRUE(run(1, runJob));
    // Looks through the whole root after two backups and a restore, so that settings, archives and
    // working files are all covered.
    QDirIterator it(env.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int looked = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        ++looked;
        EXPECT_FALSE(contentOf(file).contains(kPassword.toUtf8())) << file.toStdString();
    }
    // Guards against a scan that finds hardly any files and would pass without having checked
    // much.
    EXPECT_GT(looked, 5);
}

TEST_F(VaultryTest, PromptAnsweredNoRunsNothing)
{
    env.answers().expect("Would you like to take a back up now ?", ui::vbNo)
        .buttons(ui::vbYesNo).icon(ui::vbQuestion).title("Take a Back-up");
    // No hook is installed, because answering No must end the call before the dialog comes up.
    EXPECT_FALSE(vaultry->PromptBackUpRestore(0, "Pelmar", dbPath, "", "Pelmar.mdb", "Pelmar.mdb", kPassword, "Pelmar"));
}

TEST_F(VaultryTest, ReleaseRaisesClosingBackupRestoreOnce)
{
    int raised = 0;
    // The counter is declared outside the callback and captured by reference, so it can still be
    // read once the object is gone.
    vaultry->ClosingBackupRestore = [&] { ++raised; };
    // Releasing the object is what raises the event. The pointer is empty afterwards, so the end
    // of the fixture releases nothing a second time.
    vaultry.reset();
    EXPECT_EQ(raised, 1);
}

TEST_F(VaultryTest, BackupOfAMissingDatabaseReportsTheFileAndStaysOpen)
{
    ASSERT_TRUE(QFile::remove(dbPath));
    // Two messages follow each other: the first names the missing file, the second reports that
    // the job failed.
    env.answers().expect("XceedBackup1_BackupFileNotFound " + dbPath + " - No file matches the file selection.", ui::vbOK)
        .icon(ui::vbCritical).title("Pelmar");
    env.answers().expect("Problem backing up files. Error: No file matches the file selection.", ui::vbOK)
        .icon(ui::vbCritical);
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        dialog.cmdRunOption.setValue(true);
        // The dialog must still be up after the failure, so that the user can try again; the test
        // then closes it.
        ASSERT_TRUE(dialog.Visible());
        dialog.cmdCancel.setValue(true);
    }));
    // The failed job must not leave an empty or partial archive behind.
    EXPECT_TRUE(archivesIn(quickFolder()).isEmpty());
}

TEST_F(VaultryTest, RepairOfADatabaseOpenElsewhereAsksAndStopsOnNo)
{
    // This connection stays open throughout the run; with it closed the compaction would go ahead
    // and no question would appear.
    db::Database stillOpen = db::DBEngine::OpenDatabase(dbPath, false, false, QStringLiteral(";pwd=") + kPassword);
    env.answers().expect("You currently have this database open do you wish to close it (unsaved data may be lost)?",
                         ui::vbNo)
        .buttons(ui::vbYesNo).icon(ui::vbQuestion).defaultButton(2).title("Database Open");
    // After No the repair ends without a further message, so just the one question is queued.
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        dialog.cmdRepair.setValue(true);
        dialog.cmdCancel.setValue(true);
    }));
    stillOpen.Close();
    EXPECT_EQ(rows(), 3);
    // The side file of the repair must be gone although the compaction never finished.
    EXPECT_FALSE(QFileInfo::exists(dbFolder + "/Repaired.mdb"));
}

TEST_F(VaultryTest, FailedBackupLeavesTheDaysEarlierBackupRestorable)
{
    env.answers().expect("Backup successful.", ui::vbOK);
    ASSERT_TRUE(run(0, runJob));
    // Taken before the file is deleted, to be compared with the restored file byte for byte.
    const QByteArray saved = contentOf(dbPath);
    // Removing the database is a simple way to make the second backup fail after the first has
    // produced an archive.
    ASSERT_TRUE(QFile::remove(dbPath));
    env.answers().expect(TextMatcher::startsWith("XceedBackup1_BackupFileNotFound "), ui::vbOK);
    env.answers().expect(TextMatcher::startsWith("Problem backing up files. Error: "), ui::vbOK);
    EXPECT_FALSE(run(0, [](Dialog &dialog) {
        dialog.cmdRunOption.setValue(true);
        dialog.cmdCancel.setValue(true);
    }));
    // The failed run must neither delete the day's earlier archive nor add one.
    EXPECT_EQ(archivesIn(quickFolder()).size(), 1);

    env.answers().expect(kBackupDate, ui::vbOK);
    env.answers().expect("Pelmar.mdb File successfully restored.", ui::vbOK);
    // There is no live file at this point, so the restore also has to work without one to replace.
    EXPECT_TRUE(run(1, runJob));
    // A match shows that the archive holds the encrypted file exactly as it was, not merely the
    // same rows.
    EXPECT_EQ(contentOf(dbPath), saved);
    EXPECT_EQ(rows(), 3);
}
