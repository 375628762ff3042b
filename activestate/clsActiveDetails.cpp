// The active-details object's state: the open windows, the active one, focus changes and closing.
#include "activestate/clsActiveDetails.h"

#include "activestate/CollectionErrors.h"
#include "entry/frmAcq.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/ui/ComboBox.h"

#include <QCoreApplication>
#include <QMetaObject>

clsActiveDetails::clsActiveDetails() = default;

clsActiveDetails::~clsActiveDetails()
{
    // The windows close with the main window; only the database ends here.
    colAcq.clear();
    if (dbMain.IsOpen())
        dbMain.Close();
}

db::Database clsActiveDetails::OpenOwnConnection() const
{
    return db::DBEngine::OpenDatabase(strDatabasePath, false, false, QStringLiteral(";pwd=") + strDatabasePassword);
}

// ---- The collection ----

qsizetype clsActiveDetails::IndexOfKey(const QString &key) const
{
    for (qsizetype i = 0; i < colAcq.size(); ++i)
        if (colAcq[i].first == key)
            return i;
    return -1;
}

std::shared_ptr<frmAcq> clsActiveDetails::EntryOf(const frmAcq *window) const
{
    for (const auto &entry : colAcq)
        if (entry.second.get() == window)
            return entry.second;
    return nullptr;
}

std::shared_ptr<frmAcq> clsActiveDetails::AddWindow(qint32 lngID)
{
    const QString key = QString::number(lngID);
    if (IndexOfKey(key) >= 0)
        CollectionErrors::raiseKeyTaken();
    auto window = std::make_shared<frmAcq>();
    colAcq.append({key, window});
    return window;
}

void clsActiveDetails::RemoveEntry(const QString &key)
{
    const qsizetype i = IndexOfKey(key);
    if (i >= 0)
        releaseLater(colAcq.takeAt(i).second);
}

void clsActiveDetails::releaseLater(std::shared_ptr<frmAcq> window)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [window = std::move(window)] {}, Qt::QueuedConnection);
}

// ---- The active window ----

void clsActiveDetails::SetActiveForm(frmAcq *window)
{
    frmActiveAcquisition = window;
    if (!window) {
        blnHasActiveAcquisition = false;
        return;
    }
    blnHasActiveAcquisition = true;
    SetActiveID(window->FormsID.toInt());
}

void clsActiveDetails::SetActiveID(qint32 lngID)
{
    if (!frmActiveAcquisition) {
        lngActiveID = 0;
        return;
    }
    frmActiveAcquisition->FormsID = QString::number(lngID);
    lngActiveID = lngID;
    if (!frmActiveAcquisition->ReplicaName.isEmpty() || !dbMain.IsOpen())
        return;
    db::Recordset rs = dbMain.OpenRecordset(QStringLiteral("SELECT strSaveTitle FROM tblAcquisition WHERE ID = %1").arg(lngID));
    const QString name = rs.EOF_() || rs.Fields(0).Value().isNull() ? QString() : rs.Fields(0).Value().get<QString>();
    rs.Close();
    SetSaveName(name);
}

void clsActiveDetails::SetSaveName(const QString &name)
{
    strSaveName = name;
    if (!frmActiveAcquisition)
        return;
    frmActiveAcquisition->setCaption(name.isEmpty() ? QStringLiteral("Disposal (") + frmActiveAcquisition->FormsID + QStringLiteral(")")
                                                    : name);
}

void clsActiveDetails::AcquisitionFocusChange(qint32 lngID)
{
    const bool activationDue = lngID != lngActiveID || !frmActiveAcquisition;
    SetActiveForm(nullptr);
    const qsizetype i = IndexOfKey(QString::number(lngID));
    if (i < 0)
        vb::RuntimeError::raise(vb::ErrInvalidCall);
    SetActiveForm(colAcq[i].second.get());
    SetActiveID(lngID);
    blnHasActiveAcquisition = true;
    if (activationDue && frmActiveAcquisition)
        frmActiveAcquisition->DoActivation();
    // A window that cannot take the focus (error 5) is still the active one; any other failure of
    // these last two steps ends the change quietly.
    try {
        if (frmActiveAcquisition)
            frmActiveAcquisition->SetFocus();
    } catch (const vb::RuntimeError &e) {
        if (e.number() != vb::ErrInvalidCall)
            return;
    }
    try {
        FillClientCombo();
    } catch (const vb::RuntimeError &) {
    }
}

// ---- Closing ----

void clsActiveDetails::UnloadAcquisition()
{
    // The closing window is the one UnloadAllAcquisitions is closing, else the active one (a
    // closing window makes itself active first), else the one whose ID is still the active ID.
    QString key;
    if (frmClosing)
        key = frmClosing->FormsID;
    else if (frmActiveAcquisition)
        key = frmActiveAcquisition->FormsID;
    else
        key = QString::number(lngActiveID);
    const bool wasActive = frmActiveAcquisition && frmActiveAcquisition->FormsID == key;
    RemoveEntry(key);
    if (colAcq.isEmpty()) {
        SetActiveForm(nullptr);
        return;
    }
    // While all windows close, the next one is asked in its turn; activating it here would only
    // run its activation once more.
    if (frmClosing) {
        if (wasActive)
            SetActiveForm(nullptr);
        return;
    }
    colAcq.first().second->DoActivation();
}

void clsActiveDetails::UnloadAllAcquisitions()
{
    SetActiveForm(nullptr);
    while (!colAcq.isEmpty()) {
        const std::shared_ptr<frmAcq> window = colAcq.first().second;
        frmClosing = window.get();
        try {
            window->Unload();
        } catch (...) {
            frmClosing = nullptr;
            throw;
        }
        frmClosing = nullptr;
        // A window never loaded has no unloading of its own to remove its entry.
        if (!window->Loaded() && !colAcq.isEmpty() && colAcq.first().second == window)
            RemoveEntry(colAcq.first().first);
    }
}

// ---- Client lists and date separators ----

void clsActiveDetails::LoopUntilFindStringInComboThenSetAndExit(ui::ComboBox &cmbCombo, const QString &strItemString)
{
    if (strItemString.isEmpty())
        return;
    // The entry is found in the list first and chosen once: choosing each entry on the way would
    // raise the choice handlers of every entry before it.
    for (int i = 0; i < cmbCombo.ListCount(); ++i) {
        if (cmbCombo.List(i) == strItemString) {
            cmbCombo.setListIndex(i);
            return;
        }
    }
    cmbCombo.setValue(QString());
    cmbCombo.setListIndex(-1);
}

bool clsActiveDetails::DateSeparatorInUse(const QString &dateText, const QString &separator)
{
    if (dateText.size() > 2 && dateText.mid(2, 1) != separator) {
        strDateSeperator = QStringLiteral(" ");
        return true;
    }
    return false;
}

void clsActiveDetails::DateSeperator(const QString &Character)
{
    if (!frmActiveAcquisition)
        CollectionErrors::raiseObjectNotSet();
    frmAcq &w = *frmActiveAcquisition;
    const QString separator = Character.left(1);
    if (DateSeparatorInUse(w.dtxAcquisition.Text(), separator) || DateSeparatorInUse(w.dtxDisposal.Text(), separator))
        return;
    const std::int32_t code = separator == QLatin1String(".")   ? prjDateTB::Dot
                              : separator == QLatin1String("-") ? prjDateTB::Dash
                              : separator == QLatin1String("/") ? prjDateTB::Slash
                                                                : 0;
    if (code == 0)
        return;
    w.dtxAcquisition.setDefaultSeperator(code);
    w.dtxDisposal.setDefaultSeperator(code);
}
