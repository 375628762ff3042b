// The client of a saved acquisition: its row is written only when the window changed it, and the
// client lists of every window follow a change.
#include "activestate/tests/ActiveDetailsFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/db/WriteFaults.h"
#include "startup/modSetupGlobal.h"

#include <gtest/gtest.h>

using namespace pelmartest;
using modSetupGlobal::objActiveDetails;

namespace {

const ActiveDetailsTest::Entry kAcme = {"Acme Ltd", "A1", "01/01/1995", "01/03/2003", "10000", "50000"};

struct ClientChange {
    const char *name;
    const char *client;
    const char *reference;
    QStringList names;
    QStringList references;
};

void PrintTo(const ClientChange &c, std::ostream *os)
{
    *os << c.name;
}

class clsActiveDetailsClientsTest : public ActiveDetailsTest {
protected:
    // A saved acquisition of Acme Ltd, A1, whose window shows the client lists as read after the save.
    frmAcq &savedAcquisition()
    {
        frmAcq &w = newAcquisition();
        fillIn(w, kAcme);
        saveNew(QStringLiteral("Acme Ltd A1"), QStringLiteral("Acme shares"));
        return w;
    }

    // The writes of a save of the active window.
    int writesOfSave()
    {
        db::WriteFaults::Scope count(db::WriteFaults::CountOnly());
        EXPECT_TRUE(objActiveDetails->SaveData(true, false));
        return db::WriteFaults::Seen();
    }
};

class ClientChangeTest : public clsActiveDetailsClientsTest, public ::testing::WithParamInterface<ClientChange> {};

} // namespace

TEST_P(ClientChangeTest, ASaveThatChangesTheClientShowsItInBothListsOfEveryWindow)
{
    frmAcq &w = savedAcquisition();
    ASSERT_EQ(entries(w.cmbClientName), QStringList{QStringLiteral("Acme Ltd")});
    frmAcq &other = newAcquisition();
    objActiveDetails->AcquisitionFocusChange(1);

    w.cmbClientName.setText(QString::fromUtf8(GetParam().client));
    w.cmbClientRef.setText(QString::fromUtf8(GetParam().reference));
    enter(w.txtProceeds, QStringLiteral("1"));
    ASSERT_TRUE(objActiveDetails->SaveData(true, false));
    EXPECT_EQ(entries(w.cmbClientName), GetParam().names);
    EXPECT_EQ(entries(w.cmbClientRef), GetParam().references);
    EXPECT_EQ(w.cmbClientName.Value(), QString::fromUtf8(GetParam().client));
    EXPECT_EQ(w.cmbClientRef.Value(), QString::fromUtf8(GetParam().reference));

    objActiveDetails->AcquisitionFocusChange(other.FormsID.toInt());
    EXPECT_EQ(entries(other.cmbClientName), GetParam().names);
    EXPECT_EQ(entries(other.cmbClientRef), GetParam().references);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClientChangeTest,
    ::testing::Values(ClientChange{"Renamed", "Acme plc", "A1", {"Acme plc"}, {"A1"}},
                      ClientChange{"AnotherClient", "Bloggs", "B2", {"Acme Ltd", "Bloggs"}, {"A1", "B2"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(clsActiveDetailsClientsTest, ASaveWritesTheClientRowOnlyWhenTheWindowChangedIt)
{
    frmAcq &w = savedAcquisition();
    enter(w.txtProceeds, QStringLiteral("1"));
    const int unchangedClient = writesOfSave();

    enter(w.txtProceeds, QStringLiteral("2"));
    w.cmbClientName.setText(QStringLiteral("Acme plc"));
    EXPECT_EQ(writesOfSave(), unchangedClient + 1);

    // A company is another client status: the row takes it.
    enter(w.txtProceeds, QStringLiteral("3"));
    w.cmbStatus.setListIndex(1);
    EXPECT_EQ(writesOfSave(), unchangedClient + 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblClient WHERE strRef = 'A1' AND strClient = 'Acme plc' AND Individual = False")), 1);
}
