#include "activestate/clsActiveDetails.h"

#include "entry/frmAcq.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"

#include <QCoreApplication>
#include <QMetaObject>

clsActiveDetails::clsActiveDetails() = default;

clsActiveDetails::~clsActiveDetails()
{
    if (dbMain.IsOpen())
        dbMain.Close();
}

db::Database clsActiveDetails::OpenOwnConnection() const
{
    return db::DBEngine::OpenDatabase(strDatabasePath, false, false, QStringLiteral(";pwd=") + strDatabasePassword);
}

void clsActiveDetails::AcquisitionFocusChange(qint32 lngID)
{
    const bool activationDue = lngID != lngActiveID || !frmActiveAcquisition;
    SetActiveForm(nullptr);
    const QString key = QString::number(lngID);
    frmAcq *window = nullptr;
    for (const auto &entry : colAcq) {
        if (entry.first == key) {
            window = entry.second.get();
            break;
        }
    }
    if (!window)
        vb::RuntimeError::raise(vb::ErrInvalidCall);
    SetActiveForm(window);
    SetActiveID(lngID);
    blnHasActiveAcquisition = true;
    if (activationDue && frmActiveAcquisition)
        frmActiveAcquisition->DoActivation();
    try {
        if (frmActiveAcquisition)
            frmActiveAcquisition->SetFocus();
    } catch (const vb::RuntimeError &) {
        // A window that cannot take the focus yet is still the active one.
    }
}

void clsActiveDetails::UnloadAcquisition()
{
    if (frmActiveAcquisition) {
        const QString key = QString::number(lngActiveID);
        for (qsizetype i = 0; i < colAcq.size(); ++i) {
            if (colAcq[i].first == key) {
                releaseLater(colAcq.takeAt(i).second);
                break;
            }
        }
        if (colAcq.isEmpty())
            SetActiveForm(nullptr);
        else
            colAcq.first().second->DoActivation();
        return;
    }
    // Each window's own unloading makes it active and removes its entry; an entry left behind
    // (a refused close) is removed here, so every window is unloaded and removed once.
    while (!colAcq.isEmpty()) {
        std::shared_ptr<frmAcq> window = colAcq.first().second;
        window->Unload();
        if (!colAcq.isEmpty() && colAcq.first().second == window)
            colAcq.removeFirst();
        releaseLater(std::move(window));
    }
}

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

void clsActiveDetails::releaseLater(std::shared_ptr<frmAcq> window)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [window = std::move(window)] {}, Qt::QueuedConnection);
}
