/*
 * Exercises opening, creating, sharing and compacting database files through DBEngine, and checks
 * which Jet error each refusal raises. Each test builds its files in the fixture's folder and
 * usually closes them at once, so that the open under test starts from the file on disk. Refusals
 * are checked by passing the call to errorOf and comparing the number it gives.
 */
#include "platform/db/DBEngine.h"
#include "platform/db/DbError.h"

#include "DbTestFolder.h"

#include <QDir>
#include <QFile>

using namespace dbtest;

namespace {

class DBEngineTest : public ::testing::Test {
protected:
    DbTestFolder folder;
};

// Returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper but not the
// test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

long rowsIn(db::Database &d, const QString &table)
{
    return d.TableDefs(table).RecordCount();
}

} // namespace

TEST_F(DBEngineTest, OpenGivesFullPathAndReadsWithThePassword)
{
    folder.create("Pelmar.mdb", {"CREATE TABLE tblClient (ID Counter, strClient Text(50))",
                                 "INSERT INTO tblClient (strClient) VALUES ('Smith')"})
        .Close();
    // The two flags are exclusive and read-only, in that order, followed by the connect string
    // with the password.
    db::Database d = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect);
    EXPECT_EQ(d.Name(), QFileInfo(folder.path("Pelmar.mdb")).canonicalFilePath());
    EXPECT_EQ(rowsIn(d, "tblClient"), 1);
    d.Close();
    EXPECT_FALSE(d.IsOpen());
    // A closed Database refuses even its name, so callers must take the path before closing.
    EXPECT_EQ(errorOf([&] { d.Name(); }), db::ErrObjectClosed);
}

TEST_F(DBEngineTest, EncryptedFileIsNoPlainDatabase)
{
    folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)"}).Close();
    QFile f(folder.path("Pelmar.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with these 16 bytes, the closing zero included; the explicit
    // length keeps that zero in the comparison. An encrypted file must not show them.
    EXPECT_NE(f.read(16), QByteArray("SQLite format 3\0", 16));
}

TEST_F(DBEngineTest, OpenFailuresRaiseJetErrors)
{
    folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)"}).Close();
    writeFile(folder.path("notes.mdb"), QByteArray("This is a text file, not a database at all.\n"));
    writeFile(folder.path("empty.mdb"), QByteArray());
    // Each row pairs a path and connect string with the expected error. The text and empty files
    // are opened with the usual connect string and must still be reported as a wrong format, not a
    // wrong password. A missing file in an existing folder differs from a missing folder, which
    // makes the name itself bad.
    struct Case {
        const char *what;
        QString path;
        QString connect;
        int error;
    } cases[] = {
        {"wrong password", folder.path("Pelmar.mdb"), ";pwd=wrong", db::ErrNotValidPassword},
        {"no password", folder.path("Pelmar.mdb"), "", db::ErrNotValidPassword},
        {"text file", folder.path("notes.mdb"), kConnect, db::ErrUnrecognisedFormat},
        {"empty file", folder.path("empty.mdb"), kConnect, db::ErrUnrecognisedFormat},
        {"missing file", folder.path("Missing.mdb"), kConnect, db::ErrFileNotFound},
        {"missing folder", folder.path("NoSuchFolder/Pelmar.mdb"), kConnect, db::ErrBadFileName},
        {"unreachable drive", "/nonexistent-drive/Database/Pelmar.mdb", kConnect, db::ErrBadFileName},
    };
    // The label is printed on failure, since all cases share this one line.
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { db::DBEngine::OpenDatabase(c.path, false, false, c.connect); }), c.error) << c.what;
}

TEST_F(DBEngineTest, WrongPasswordTextIsJetLike)
{
    folder.create("Pelmar.mdb").Close();
    try {
        db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, ";pwd=x");
        // Reached when the open raises nothing, which would otherwise let the test pass unnoticed.
        FAIL();
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Not a valid password."));
    }
}

TEST_F(DBEngineTest, PathIsMatchedWithoutRegardToCase)
{
    QDir(folder.path("")).mkdir("Database");
    folder.create("Database/Pelmar.mdb", {"CREATE TABLE t (a Long)"}).Close();
    // Folder, file name and extension all differ in case from what was created, so on a
    // case-sensitive file system the directory has to be matched as well as the file.
    db::Database d = db::DBEngine::OpenDatabase(folder.path("database/pelmar.MDB"), false, false, kConnect);
    EXPECT_TRUE(d.TableDefs().Contains("t"));
}

TEST_F(DBEngineTest, PlainFileOpensOnlyWithoutPassword)
{
    // The empty connect string creates the file without a key, which the readable header below
    // confirms.
    folder.create("Verification.mdb", {"CREATE TABLE tblVerification (Acquisition Text(50))"}, QString()).Close();
    QFile f(folder.path("Verification.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(16), QByteArray("SQLite format 3\0", 16));
    EXPECT_TRUE(db::DBEngine::OpenDatabase(folder.path("Verification.mdb")).TableDefs().Contains("tblVerification"));
    // Given a key, a file that is not encrypted with it is refused, also read-only.
    EXPECT_EQ(errorOf([&] { db::DBEngine::OpenDatabase(folder.path("Verification.mdb"), false, false, kConnect); }),
              db::ErrNotValidPassword);
    EXPECT_EQ(errorOf([&] { db::DBEngine::OpenDatabase(folder.path("Verification.mdb"), false, true, kConnect); }),
              db::ErrNotValidPassword);
}

TEST_F(DBEngineTest, CreateRefusesAnExistingFile)
{
    folder.create("Pelmar.mdb").Close();
    // The existing file has the same password as the request, so it is the file's presence that is
    // refused, not its key.
    EXPECT_EQ(errorOf([&] { db::DBEngine::CreateDatabase(folder.path("Pelmar.mdb"), kConnect); }), db::ErrDatabaseExists);
}

TEST_F(DBEngineTest, SeveralConnectionsSeeEachOthersWrites)
{
    folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)"}).Close();
    // Both handles stay open together, so the row written through the first must be visible to the
    // second without reopening.
    db::Database one = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect);
    db::Database two = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect);
    one.Execute("INSERT INTO t (a) VALUES (1)");
    EXPECT_EQ(rowsIn(two, "t"), 1);
    two.Close();
    // Closing one handle must leave the other working, even where the two share a connection
    // underneath.
    one.Execute("INSERT INTO t (a) VALUES (2)");
    EXPECT_EQ(rowsIn(one, "t"), 2);
}

TEST_F(DBEngineTest, ExclusiveConnectionKeepsOthersOut)
{
    folder.create("Pelmar.mdb").Close();
    const QString path = folder.path("Pelmar.mdb");
    {
        // The inner scope ends this handle before the exclusive open below, which would otherwise
        // meet the same refusal as the one tested here.
        db::Database shared = db::DBEngine::OpenDatabase(path, false, false, kConnect);
        EXPECT_EQ(errorOf([&] { db::DBEngine::OpenDatabase(path, true, false, kConnect); }), db::ErrFileInUse);
    }
    db::Database exclusive = db::DBEngine::OpenDatabase(path, true, false, kConnect);
    // The error depends on who came first: an exclusive open that finds a shared user gets
    // ErrFileInUse, and a shared open that finds an exclusive one gets ErrOpenedExclusively.
    EXPECT_EQ(errorOf([&] { db::DBEngine::OpenDatabase(path, false, false, kConnect); }), db::ErrOpenedExclusively);
}

TEST_F(DBEngineTest, ReadOnlyConnectionRefusesWrites)
{
    folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)", "INSERT INTO t (a) VALUES (1)"}).Close();
    db::Database d = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, true, kConnect);
    EXPECT_EQ(errorOf([&] { d.Execute("DELETE * FROM t"); }), db::ErrReadOnly);
    // Reading still works on a read-only database; the recordset reports that it is not updatable,
    // and Edit raises the same error as the action statement.
    db::Recordset rs = d.OpenRecordset("SELECT * FROM t");
    EXPECT_FALSE(rs.Updatable());
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), db::ErrReadOnly);
}

// A file replaced while no connection was open (a restore, a repair) is read afresh.
TEST_F(DBEngineTest, ReopenSeesFileReplacedWhileClosed)
{
    folder.create("Pelmar.mdb", {"CREATE TABLE tOld (a Long)"}).Close();
    folder.create("Other.mdb", {"CREATE TABLE tNew (a Long)"}).Close();
    // Opens and closes the old file once, so that anything the engine remembers about it would
    // show up in the reopen below.
    db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect).Close();
    // QFile::copy does not overwrite, so the old file has to go first.
    ASSERT_TRUE(QFile::remove(folder.path("Pelmar.mdb")));
    ASSERT_TRUE(QFile::copy(folder.path("Other.mdb"), folder.path("Pelmar.mdb")));
    db::Database d = db::DBEngine::OpenDatabase(folder.path("Pelmar.mdb"), false, false, kConnect);
    EXPECT_TRUE(d.TableDefs().Contains("tNew"));
    // Finding tNew is not enough: tOld must be gone too, or the old table list would have survived
    // the replacement.
    EXPECT_FALSE(d.TableDefs().Contains("tOld"));
}

TEST_F(DBEngineTest, NewAndCompactedFilesAreOwnerOnly)
{
    // Qt reports the current user's rights beside the owner's, so both pairs are expected when the
    // test owns the file. The comparison is exact, so a single group or other bit fails it.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    folder.create("Pelmar.mdb", {"CREATE TABLE t (a Long)", "INSERT INTO t (a) VALUES (1)"}).Close();
    EXPECT_EQ(QFile::permissions(folder.path("Pelmar.mdb")), ownerOnly);
    // The compacted file is a new one with permissions of its own, so it is checked separately
    // from its source.
    db::DBEngine::CompactDatabase(folder.path("Pelmar.mdb"), folder.path("Repaired.mdb"), {}, db::dbEncrypt, kConnect);
    EXPECT_EQ(QFile::permissions(folder.path("Repaired.mdb")), ownerOnly);
}

TEST_F(DBEngineTest, CompactionKeepsRowsKeyAndCounter)
{
    db::Database d = folder.create("Pelmar.mdb", {"CREATE TABLE t (ID Counter, s Text(20))"});
    for (int i = 0; i < 5; ++i)
        d.Execute("INSERT INTO t (s) VALUES ('row')");
    // Leaves IDs 1 to 4 while the counter has already given out 5, which separates a kept counter
    // from one worked out again from the rows.
    d.Execute("DELETE * FROM t WHERE ID = 5");
    d.CreateQueryDef("DeleteAll", "DELETE * FROM t");
    // The source is still open through d, so compaction must refuse it; closing d is what lets the
    // next call succeed.
    EXPECT_EQ(errorOf([&] { db::DBEngine::CompactDatabase(folder.path("Pelmar.mdb"), folder.path("Repaired.mdb"), {},
                                                          db::dbEncrypt, kConnect); }),
              db::ErrOpenedExclusively);
    d.Close();

    db::DBEngine::CompactDatabase(folder.path("Pelmar.mdb"), folder.path("Repaired.mdb"), {}, db::dbEncrypt, kConnect);
    // Opening without a password must fail, which shows that the copy is encrypted and not a plain
    // file.
    EXPECT_EQ(errorOf([&] { db::DBEngine::OpenDatabase(folder.path("Repaired.mdb")); }), db::ErrNotValidPassword);
    db::Database c = db::DBEngine::OpenDatabase(folder.path("Repaired.mdb"), false, false, kConnect);
    EXPECT_EQ(rowsIn(c, "t"), 4);
    // Saved queries must be carried over as well as tables.
    EXPECT_TRUE(c.QueryDefs().Contains("DeleteAll"));
    db::Recordset rs = c.OpenRecordset("SELECT * FROM t");
    rs.AddNew();
    // A counter rebuilt from the highest remaining ID would give 5; 6 shows that the deleted
    // number is not handed out again. The value is there after AddNew, before any update.
    EXPECT_EQ(rs["ID"].Value(), vb::Variant(std::int32_t(6)));
    // Repaired.mdb exists from the compaction above, and a target that exists is refused instead
    // of overwritten.
    EXPECT_EQ(errorOf([&] { db::DBEngine::CompactDatabase(folder.path("Pelmar.mdb"), folder.path("Repaired.mdb"), {},
                                                          db::dbEncrypt, kConnect); }),
              db::ErrDatabaseExists);
}
