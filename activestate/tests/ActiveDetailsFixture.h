#pragma once

#include "entry/tests/AcquisitionWindowFixture.h"

#include "platform/basic/Variant.h"

#include <QString>
#include <QtGlobal>

namespace pelmartest {

/**
 * Acquisition windows made and kept by the active-details object itself, on a test's own delivered
 * database: a test opens windows through NewAcquisition, OpenAcquisition and ReplicateAcquisition,
 * types into them and saves them, answering the boxes through the scripted answerer.
 *
 *     frmAcq &w = newAcquisition();
 *     fillIn(w, {"Acme Ltd", "A1", "01/01/1995", "01/03/2003", "10000", "50000"});
 *     saveAs(w, "Acme Ltd A1", "Land's End");
 */
class ActiveDetailsTest : public AcquisitionWindowTest {
public:
    struct Entry {
        const char *client;
        const char *reference;
        const char *acquired;
        const char *disposed;
        const char *cost;
        const char *proceeds;
    };

protected:
    ActiveDetailsTest();

    // The active window; fails the test when there is none.
    frmAcq &active();
    // Opens a new acquisition window and returns it.
    frmAcq &newAcquisition();
    // Types the entry into the window's boxes, with a tax rate of 40 and one non-business period
    // over the whole holding, as the asset status dialog leaves it.
    void fillIn(frmAcq &w, const Entry &entry);
    // Saves the active acquisition, answering the save name box that proposes `proposed` with `name`.
    void saveNew(const QString &proposed, const QString &name, bool saveAs = false);

    // A stored acquisition row under the ID: its client, dates and amounts (dates dd/mm/yyyy).
    void storeAcquisition(qint32 id, const QString &saveName, const Entry &entry, qint32 clientID = 1);
    // A field of the stored acquisition row of the ID (Null when there is no row).
    vb::Variant stored(qint32 id, const char *field);
    // The ID of the row saved under the name, 0 when there is none.
    qint32 idOf(const QString &saveName);
    int rows(const QString &sql);
    // Whether the active-details object holds a window under the ID.
    bool isOpen(qint32 id) const;
};

} // namespace pelmartest
