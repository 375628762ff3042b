#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>
#include <memory>

class frmAcq;

/** The open acquisition windows in the order opened, each under its acquisition ID as text. */
using AcquisitionWindows = QList<QPair<QString, std::shared_ptr<frmAcq>>>;

/**
 * The active-details object: the open main database, the open acquisition windows and which of them
 * is active. Every acquisition window reports its activation (AcquisitionFocusChange) and its closing
 * (UnloadAcquisition) here; the rest of the program reaches the acquisition being worked on through
 * ActiveAcquisition.
 *
 * Only the members that the calculation engine and the acquisition window use are here so far.
 */
class clsActiveDetails {
public:
    clsActiveDetails();
    ~clsActiveDetails();

    AcquisitionWindows colAcq;
    // The main database, open for the whole run.
    db::Database dbMain;
    // The file and password of the main database, for the loaders that open connections of their own.
    QString strDatabasePath;
    QString strDatabasePassword;

    // Opens a further connection to the main database file (shared, writable) with its password;
    // the caller owns and closes it. The database layer's errors go to the caller.
    db::Database OpenOwnConnection() const;

    qint32 ID() const { return lngActiveID; }
    QString SaveName() const { return strSaveName; }
    // The active acquisition window, or null.
    frmAcq *ActiveAcquisition() const { return frmActiveAcquisition; }

    // Makes the open window of that ID the active one, running its DoActivation when the active
    // acquisition changes. Error 5 when no window is open under the ID.
    void AcquisitionFocusChange(qint32 lngID);
    // Removes the active window from colAcq (the closing window made itself active) and activates
    // the oldest remaining one; without an active window unloads every window.
    void UnloadAcquisition();

private:
    void SetActiveID(qint32 lngID);
    void SetSaveName(const QString &name);
    void SetActiveForm(frmAcq *window);
    // Keeps a removed window alive until the event loop runs again: it may still be running its own
    // unloading when it is removed.
    static void releaseLater(std::shared_ptr<frmAcq> window);

    frmAcq *frmActiveAcquisition = nullptr;
    qint32 lngActiveID = 0;
    QString strSaveName;
    bool blnHasActiveAcquisition = false;
};
