/*
 * Builds small databases in a temporary folder through the program's database layer and hands them
 * out as bytes, which outlive the folder. The keyed and the plain one are each built at the first
 * call and kept.
 */
#include "tests/fuzz/FuzzDatabases.h"

#include "tests/fuzz/FuzzSupport.h"

#include "platform/db/DBEngine.h"

#include <QTemporaryDir>

namespace pelmarfuzz {

QByteArray databaseWithPassword(const QString &password)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.mdb"));
    {
        // An empty password gives an empty connect string, so the file is written without a key.
        db::Database made = db::DBEngine::CreateDatabase(path, password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
        // The tables every database of the program holds, so that a restore takes the file.
        for (const char *table : {"tblAssetStatus", "tblClaims", "tblClient", "tblEnhancement", "tblIndexation",
                                  "tblAnnualExemption", "tblTaxRates"})
            made.Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY)").arg(QLatin1String(table)));
        made.Execute(QStringLiteral("CREATE TABLE tblAcquisition (ID INTEGER PRIMARY KEY, strSaveTitle TEXT)"));
        made.Execute(QStringLiteral("INSERT INTO tblAcquisition (ID, strSaveTitle) VALUES (1, 'Shares')"));
        made.Close();
    }
    // Comes before the read, so that the bytes are taken once the database is closed.
    db::DBEngine::CloseIdleConnections();
    return readFile(path);
}

QByteArray liveDatabase()
{
    // Kept because callers compare a file with these bytes; SQLCipher salts each new file at
    // random, so a second build would differ.
    static const QByteArray bytes = databaseWithPassword(kPassword);
    return bytes;
}

QByteArray plainDatabase()
{
    static const QByteArray bytes = databaseWithPassword(QString());
    return bytes;
}

} // namespace pelmarfuzz
