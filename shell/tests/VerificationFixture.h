#pragma once

#include "platform/db/Database.h"
#include "shell/VerificationDatabase.h"
#include "shell/tests/ShellFixture.h"

#include <QStringList>

namespace ui {
class Grid;
}

namespace pelmartest {

/**
 * A developer's installation (the setting "User" is "1") with the delivered, empty verification
 * database beside its main database: tests record rows, read them back and read the comparison grids.
 *
 *     recordRow("Shares", {1, 9, 5}, {{"Proceeds", "£10"}});
 *     EXPECT_EQ(storedRows("SELECT Proceeds FROM tblVerification"), QStringList{"£10"});
 */
class VerificationTest : public ShellTest {
protected:
    VerificationTest();
    ~VerificationTest() override;

    QString verificationPath() const;
    // Opens the test's verification database with the installation's password.
    db::Database openStore();
    // Stores a row as a recording would; results not named are "£0", a result given as "Null" is Null.
    void recordRow(const QString &name, VerificationDatabase::Version version,
                   const QList<std::pair<QString, QString>> &results = {});
    // Each row of the statement on the verification database, its values joined by "|".
    QStringList storedRows(const QString &sql);
    // The texts of one grid column, rows 0 to 18.
    static QStringList column(ui::Grid &grid, int col);
    // The captions (column 0) of the rows of a version column whose text is red.
    static QStringList redRows(ui::Grid &grid, int col);
};

} // namespace pelmartest
