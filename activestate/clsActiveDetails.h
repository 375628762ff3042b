#pragma once

#include "activestate/AcquisitionIdAllocator.h"
#include "activestate/ClientLists.h"
#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <QtGlobal>
#include <functional>
#include <memory>

class frmAcq;
class clsOptimise;
class DisposalDateSearch;
namespace ui {
class ComboBox;
}

/** The open acquisition windows in the order opened, each under its acquisition ID as text. */
using AcquisitionWindows = QList<QPair<QString, std::shared_ptr<frmAcq>>>;

/**
 * The active-details object: the open main database, the open acquisition windows and which of them
 * is active, and the life of an acquisition: new, open, replicate, save, focus change, closing, and
 * the search for its optimal disposal date. Every acquisition window reports its activation
 * (AcquisitionFocusChange) and its closing (UnloadAcquisition) here; the rest of the program reaches
 * the acquisition being worked on through ActiveAcquisition.
 *
 *     objActiveDetails->NewAcquisition();
 *     objActiveDetails->SaveData(true, false);   // asks for a save name the first time
 *
 * Database and window errors go to the caller, except in the load of a saved acquisition, which
 * reports them itself and gives up after three attempts at a step.
 */
class clsActiveDetails {
public:
    clsActiveDetails();
    ~clsActiveDetails();
    clsActiveDetails(const clsActiveDetails &) = delete;
    clsActiveDetails &operator=(const clsActiveDetails &) = delete;

    AcquisitionWindows colAcq;
    // The main database, open for the whole run.
    db::Database dbMain;
    // The file and password of the main database, for the loaders that open connections of their own.
    QString strDatabasePath;
    QString strDatabasePassword;

    // Opens a further connection to the main database file (shared, writable) with its password;
    // the caller owns and closes it. The database layer's errors go to the caller.
    db::Database OpenOwnConnection() const;

    bool HasActiveAcquisition() const { return blnHasActiveAcquisition; }
    // Always one blank: the separator given to the date boxes is not kept.
    QString DateSeperator() const { return strDateSeperator; }
    // Gives both date boxes of the active window the separator "." , "-" or "/" (the first
    // character of Character) as their default, unless either shows a date typed with another.
    void DateSeperator(const QString &Character);
    qint32 ID() const { return lngActiveID; }
    QString SaveName() const { return strSaveName; }
    // The active acquisition window, or null.
    frmAcq *ActiveAcquisition() const { return frmActiveAcquisition; }

    // Tries the candidate disposal dates of the active acquisition and keeps them in its
    // objAcq->colOptimised; opens a replica at the best date when it is not the current one, else
    // says that the current date is the best. MaxYears is the number of years of each set of
    // candidates, -1 for the default spans. Returns the best date. Error 91 without an active
    // acquisition, 13 when it lacks a valid acquisition or disposal date.
    vb::Date OptimisedDisposalDate(qint16 MaxYears);

    // Opens an empty acquisition window under a newly predicted ID.
    void NewAcquisition();
    // Opens a replica of the active acquisition sharing its asset status periods and enhancement
    // items in memory, without copying any stored child rows.
    void ReplicateAcquisitionWasworkingOn();
    // Opens a new unsaved acquisition copied from the saved row and child rows of the active one (of
    // its parent when it is a replica itself). With OptimalDate (dd/mm/yyyy) the replica is named an
    // optimal scenario and takes that disposal date.
    void ReplicateAcquisition(const QString &OptimalDate);
    // Opens the saved acquisition of that save name, or brings its window to the front; a name that
    // no row holds does nothing.
    void OpenAcquisition(const QString &acqName);
    // Writes the active acquisition and its child rows in one unit of work, asking for a save name
    // when the row is new or for Save As. A cancelled name writes only the client row. True when
    // the acquisition was written.
    bool SaveData(bool Individual, bool SaveAs);

    // Makes the open window of that ID the active one, running its DoActivation when the active
    // acquisition changes. Error 5 when no window is open under the ID.
    void AcquisitionFocusChange(qint32 lngID);
    // Selects the entry of the combo box that reads strItemString, or empties the box when none
    // does; an empty text leaves the box as it is.
    void LoopUntilFindStringInComboThenSetAndExit(ui::ComboBox &cmbCombo, const QString &strItemString);
    // Removes the closing window from colAcq and activates the oldest remaining one.
    void UnloadAcquisition();
    // Closes every acquisition window, asking each again until it agrees to close.
    void UnloadAllAcquisitions();

private:
    // True when the date text is longer than two characters and its third is not the separator.
    bool DateSeparatorInUse(const QString &dateText, const QString &separator);
    void SetActiveID(qint32 lngID);
    void SetSaveName(const QString &name);
    void SetActiveForm(frmAcq *window);
    // Computes the chargeable gain at the candidate date and files it among the candidates in
    // date order; a day already filed is dropped.
    void EvaluateDisposalDate(DisposalDateSearch &search, QList<std::shared_ptr<clsOptimise>> &candidates,
                              vb::Date candidate);
    void ReadChildRows(qint32 lngNewID, qint32 lngParentID);
    void LoadAcquisition(qint32 lngID);
    void FillFormFromRecord(qint32 lngID);
    // Stores the client under its reference, or a new one when the name or reference is empty;
    // a row that already holds the name and status is left as it is. True when tblClient was written.
    bool EnsureClient(const QString &strClientName, const QString &strClientRef, bool blnIndividual);
    void FillClientCombo();

    // The replicate members' common steps; copyRows copies the parent's stored child rows.
    frmAcq &OpenReplica(const QString &OptimalDate, bool copyRows);
    // Settles the save name of a new row: the suggestion, the input box and the duplicate-name box.
    // Returns the empty text when the user cancelled.
    QString AskSaveName(const QString &startingName);
    // Writes the acquisition row and has the window write its child rows under rowID.
    void WriteAcquisitionRow(frmAcq &window, db::Recordset &rs, bool newRow, qint32 rowID,
                             const QString &settledName, bool Individual);
    // Runs a step of the load up to three times, reporting each failure; false when it never succeeded.
    bool RunLoadStep(const std::function<void()> &step);
    // Closes a window whose load gave up, without questions, and removes its entry.
    void AbandonLoad(const std::shared_ptr<frmAcq> &window);

    // Adds a new window under the key; the collection's error 457 when the key is taken.
    std::shared_ptr<frmAcq> AddWindow(qint32 lngID);
    // The position in colAcq of the key, or -1.
    qsizetype IndexOfKey(const QString &key) const;
    // The entry of a window that is in colAcq.
    std::shared_ptr<frmAcq> EntryOf(const frmAcq *window) const;
    // Removes the entry of the key once, keeping its window alive until the event loop runs again:
    // the window may still be running its own unloading.
    void RemoveEntry(const QString &key);
    static void releaseLater(std::shared_ptr<frmAcq> window);

    frmAcq *frmActiveAcquisition = nullptr;
    qint32 lngActiveID = 0;
    QString strSaveName;
    bool blnHasActiveAcquisition = false;
    QString strDateSeperator = QStringLiteral(" ");

    AcquisitionIdAllocator ids;
    ClientLists clientLists;
    // The window that UnloadAllAcquisitions is closing, so that its entry is the one removed.
    frmAcq *frmClosing = nullptr;
};
