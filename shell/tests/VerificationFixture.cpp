/*
 * Adds the verification database to a test's installation, with helpers to fill it, read it back
 * and read what a grid displays. recordRow and storedRows each open the database through openStore
 * and close it before returning, so a test holds no connection of its own between calls.
 */
#include "shell/tests/VerificationFixture.h"

#include "delivery/tests/FixtureDatabase.h"
#include "platform/db/DBEngine.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Grid.h"
#include "platform/ui/OleColor.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pelmartest {

VerificationTest::VerificationTest()
{
    const QString delivered = qEnvironmentVariable("PELMAR_DELIVERED_DIR");
    EXPECT_TRUE(QFile::copy(delivered + QStringLiteral("/Database/Verification.mdb"), verificationPath()))
        << "no delivered verification database in " << delivered.toStdString();
    store(QStringLiteral("User"), QStringLiteral("1"));
}

VerificationTest::~VerificationTest()
{
    // Runs before the base class teardown, so that no idle connection keeps the copied database
    // open during it.
    db::DBEngine::CloseIdleConnections();
}

QString VerificationTest::verificationPath() const
{
    return env.programFolder() + QStringLiteral("/Database/Verification.mdb");
}

db::Database VerificationTest::openStore()
{
    const QString password = settings::InstallationSettings(env.programFolder()).databasePassword();
    return db::DBEngine::OpenDatabase(verificationPath(), false, false, QStringLiteral(";pwd=") + password);
}

void VerificationTest::recordRow(const QString &name, VerificationDatabase::Version version,
                                 const QList<std::pair<QString, QString>> &results)
{
    db::Database store = openStore();
    db::Recordset rs = store.OpenRecordset(QStringLiteral("SELECT * FROM tblVerification"));
    rs.AddNew();
    rs[QStringLiteral("appmajor")].SetValue(static_cast<qint16>(version.major));
    rs[QStringLiteral("appminor")].SetValue(static_cast<qint16>(version.minor));
    rs[QStringLiteral("apprevision")].SetValue(static_cast<qint16>(version.revision));
    rs[QStringLiteral("Acquisition")].SetValue(name);
    // Each result field starts at "£0", so a test lists only the fields that should differ.
    for (const VerificationDatabase::ResultField &field : VerificationDatabase::ResultFields())
        rs[field.field].SetValue(QStringLiteral("£0"));
    // The text "Null" stores a real Null; other text, such as "£500", is stored as it stands.
    for (const auto &[field, value] : results)
        rs[field].SetValue(value == QLatin1String("Null") ? vb::Variant::null() : vb::Variant(value));
    rs.Update();
    rs.Close();
    store.Close();
}

QStringList VerificationTest::storedRows(const QString &sql)
{
    db::Database store = openStore();
    QStringList rows = rowsAsText(store, sql);
    store.Close();
    return rows;
}

QStringList VerificationTest::column(ui::Grid &grid, int col)
{
    QStringList texts;
    // Starts at row 0, so any heading row is included.
    for (int row = 0; row < grid.Rows(); ++row)
        texts << grid.TextMatrix(row, col);
    return texts;
}

QStringList VerificationTest::redRows(ui::Grid &grid, int col)
{
    QStringList captions;
    for (int row = 0; row < grid.Rows(); ++row) {
        // CellForeColor reports on the current cell, so the grid's column and row are moved to
        // each cell in turn and stay at the last one.
        grid.setCol(col);
        grid.setRow(row);
        if (grid.CellForeColor() == ui::vbRed)
            captions << grid.TextMatrix(row, 0);
    }
    return captions;
}

} // namespace pelmartest
