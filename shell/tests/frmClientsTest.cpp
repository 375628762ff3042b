/*
 * Checks the dialog that deletes a client, from the list it shows to the rows left in the
 * database. The fixture opens the main window at once; each test then stores clients or
 * acquisitions, and showClients opens the dialog from the menu so that it lists them. Inside the
 * callback the tests choose a row with a real mouse click, press Delete and read the list again.
 * Database counts follow once the dialog has closed.
 */
#include "shell/tests/ShellFixture.h"

#include "activestate/clsActiveDetails.h"
#include "platform/ui/MsgBoxConstants.h"
#include "shell/frmClients.h"
#include "shell/frmMDI.h"
#include "startup/modSetupGlobal.h"

#include <QTest>
#include <QTableView>

#include <gtest/gtest.h>

using modSetupGlobal::objActiveDetails;

namespace {

const QString kQuestion = QStringLiteral("This will delete all saved acquisitions for this client, are you sure?");

class frmClientsTest : public pelmartest::ShellTest {
protected:
    frmClientsTest() { showMainWindow(); }

    // Shows the dialog from Tools > Delete Client... and acts on it while it is up.
    void showClients(std::function<void(class frmClients &)> act)
    {
        // Queued before the menu is triggered, because the dialog comes up inside that call.
        // Pressing OK at the end closes it, so the callback itself must leave the dialog open.
        modals.expect(QStringLiteral("frmClients"), [act](ui::Form &f) {
            auto &clients = static_cast<class frmClients &>(f);
            act(clients);
            clients.OK.setValue(true);
        });
        frmMDI().mnuEditClientDetails.trigger();
    }

    // Clicks the row of the client as the user does.
    static void clickRow(class frmClients &clients, qint32 clientId)
    {
        // The click goes to the Qt table behind the list, so the dialog reacts as it would to a
        // user. The client must be in the list, under the key "K" and its ID.
        auto *table = qobject_cast<QTableView *>(clients.lsvClients.widget());
        const ui::ListItem &item = clients.lsvClients.ListItems(QStringLiteral("K") + QString::number(clientId));
        // List items count from 1 and model rows from 0: the first item is row 0.
        const QModelIndex row = table->model()->index(item.Index() - 1, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row).center());
    }

    // One string for each row in list order, its three columns joined by "|", as in "Ann
    // Smith|AS1|Individual". An empty list gives an empty result.
    static QStringList names(class frmClients &clients)
    {
        QStringList out;
        for (int i = 1; i <= clients.lsvClients.ListItemCount(); ++i)
            out << clients.lsvClients.ListItems(i).Text() + QLatin1Char('|') + clients.lsvClients.ListItems(i).SubItems(1)
                       + QLatin1Char('|') + clients.lsvClients.ListItems(i).SubItems(2);
        return out;
    }

    int clientsNamed(const QString &name)
    {
        return rowCount(QStringLiteral("SELECT * FROM tblClient WHERE strClient = '") + name + QStringLiteral("'"));
    }
};

TEST_F(frmClientsTest, ListsEveryClientButTheDefaultOnesWithTheirType)
{
    const qint32 ann = storeClient(QStringLiteral("Ann Smith"), QStringLiteral("AS1"), true);
    storeClient(QStringLiteral("Smith Trust"), QStringLiteral("ST1"), false);
    // A client whose type is Null is listed as a trust; of the three, only the one stored with
    // true is an individual.
    storeClient(QStringLiteral("Unknown kind"), QStringLiteral("UK1"), vb::Variant::null());
    showClients([ann](class frmClients &clients) {
        EXPECT_EQ(clients.Caption(), QStringLiteral("Delete Client"));
        EXPECT_EQ(names(clients), (QStringList{"Ann Smith|AS1|Individual", "Smith Trust|ST1|Trust", "Unknown kind|UK1|Trust"}));
        EXPECT_EQ(clients.lsvClients.ListItems(1).Key(), QStringLiteral("K") + QString::number(ann));
        EXPECT_FALSE(clients.cmdDelete.Enabled());
    });
}

TEST_F(frmClientsTest, AClientWithoutAcquisitionsIsDeletedWithoutAQuestion)
{
    const qint32 ann = storeClient(QStringLiteral("Ann Smith"), QStringLiteral("AS1"), true);
    storeClient(QStringLiteral("Bob Jones"), QStringLiteral("BJ1"), true);
    // No answer is queued, since a client without acquisitions is deleted without a question.
    showClients([ann](class frmClients &clients) {
        clickRow(clients, ann);
        ASSERT_TRUE(clients.cmdDelete.Enabled());
        EXPECT_EQ(clients.lngClientID(), ann);
        clients.cmdDelete.setValue(true);
        EXPECT_EQ(names(clients), (QStringList{"Bob Jones|BJ1|Individual"}));
    });
    EXPECT_EQ(clientsNamed(QStringLiteral("Ann Smith")), 0);
}

TEST_F(frmClientsTest, AClientWithAcquisitionsGoesWithThemOnlyAfterYes)
{
    // Both acquisitions go to the same client record, so the ID read from the second one also
    // finds the first.
    const qint32 first = storeAcquisition(QStringLiteral("Shares"), QStringLiteral("Ann Smith"));
    const qint32 second = storeAcquisition(QStringLiteral("Cottage"), QStringLiteral("Ann Smith"));
    storeAcquisition(QStringLiteral("Land"), QStringLiteral("Bob Jones"));
    storeChildRows(first);
    const qint32 ann = objActiveDetails->dbMain.OpenRecordset(QStringLiteral("SELECT lngClientID FROM tblAcquisition WHERE ID = ")
                                                              + QString::number(second))
                           .Fields(0)
                           .Value()
                           .get<qint32>();
    // No has to come first, because Yes removes the rows that both rounds need. After No the
    // client and both acquisitions are still there (1 and 2 rows); after Yes both counts are 0.
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        env.answers().expect(kQuestion, answer).title(QStringLiteral("Delete Client")).icon(ui::vbCritical).buttons(ui::vbYesNo);
        showClients([ann](class frmClients &clients) {
            clickRow(clients, ann);
            clients.cmdDelete.setValue(true);
        });
        const int left = answer == ui::vbNo ? 1 : 0;
        EXPECT_EQ(clientsNamed(QStringLiteral("Ann Smith")), left);
        EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition WHERE lngClientID = ") + QString::number(ann)), 2 * left);
    }
    // What remains is Bob Jones's "Land": the deletion is limited to the chosen client.
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblAcquisition")), 1);
    // The child rows stay until the clean-up queries of the next start.
    EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM tblClaims WHERE acqID = ") + QString::number(first)), 1);
}

TEST_F(frmClientsTest, AfterADeletionDeleteWaitsForTheUsersNextChoice)
{
    const qint32 ann = storeClient(QStringLiteral("Ann Smith"), QStringLiteral("AS1"), true);
    const qint32 bob = storeClient(QStringLiteral("Bob Jones"), QStringLiteral("BJ1"), true);
    storeClient(QStringLiteral("Carol Dean"), QStringLiteral("CD1"), true);
    showClients([ann, bob](class frmClients &clients) {
        clickRow(clients, ann);
        clients.cmdDelete.setValue(true);
        // Nothing of the refilled list is chosen: a further Delete deletes nobody.
        EXPECT_FALSE(clients.cmdDelete.Enabled());
        EXPECT_EQ(clients.lngClientID(), 0);
        // Pressed without a choice, Delete changes nothing: Bob and Carol are both still listed.
        // Only the click on Bob's row below makes it work again.
        clients.cmdDelete.setValue(true);
        EXPECT_EQ(clients.lsvClients.ListItemCount(), 2);
        clickRow(clients, bob);
        clients.cmdDelete.setValue(true);
        EXPECT_EQ(names(clients), (QStringList{"Carol Dean|CD1|Individual"}));
    });
}

} // namespace
