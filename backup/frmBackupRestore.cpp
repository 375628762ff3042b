/*
 * Drives the backup and restore dialog: builds its controls, turns clicks into the job state kept
 * in modMain, and repairs the live database on request. Weekday, restore file and external path
 * are kept in modMain, not in the form, and are read back whenever they are shown. Both option
 * handlers end in tabBackUp_Click, which derives the visible frames and the day captions from the
 * current option and tab.
 */
#include "backup/frmBackupRestore.h"

#include "backup/modFolders.h"
#include "backup/modMain.h"
#include "backup/modRepair.h"
#include "platform/archive/StagedCopies.h"
#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/OleColor.h"
#include "platform/ui/Screen.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// Monday comes first so that an index here is QDate::dayOfWeek() minus one. The weekday buttons
// and modMain::SelectedWeekday() use the same numbering.
const char *const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const QString kQuick = QStringLiteral("Quick");
const QString kExternal = QStringLiteral("External");
const QString kMustChoose = QStringLiteral("You must choose a valid External Drive/Folder");

void inform(const QString &text)
{
    ui::MsgBox(text, ui::vbInformation + ui::vbOKOnly, modMain::ProgramName());
}

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// A folder the user chose lies in the quick location when it is the database folder or below it.
bool inQuickLocation(const QString &path)
{
    // DatabaseFolder() ends with a slash, as cmdRepair_Click joins it directly to the file name.
    // If it is /data/db/, a choice of /data/db gains its slash and matches, /data/db/Mon matches
    // too, and /data/db2 does not.
    return withSlash(path).contains(modMain::DatabaseFolder());
}

} // namespace

// The word class is needed because this function has the same name as the type and hides it in
// ordinary lookup.
class frmBackupRestore &frmBackupRestore()
{
    return ui::FormRegistry::instance<class frmBackupRestore>();
}

frmBackupRestore::frmBackupRestore() : Form(QStringLiteral("frmBackupRestore"))
{
    optBackup.Click = [this] { optBackup_Click(); };
    optRestore.Click = [this] { optRestore_Click(); };
    tabBackUp.Click = [this] { tabBackUp_Click(); };
    optBUWkDay.On(&ui::OptionButton::Click, [this](int Index) { optBUWkDay_Click(Index); });
    chkReExt.Click = [this] { chkReExt_Click(); };
    cmdExternalLocation.Click = [this] { cmdExternalLocation_Click(); };
    cmdRunOption.Click = [this] { cmdRunOption_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdRepair.Click = [this] { cmdRepair_Click(); };

    // These adapters reduce the engine's arguments to what the handlers use; diskRequest and
    // backupDate drop their first string. proceed stays a reference, so the handler can give its
    // answer through it.
    archive::BackupEvents &events = XceedBackup1.events();
    events.fileNotFound = [this](const QString &a, const QString &b) { XceedBackup1_BackupFileNotFound(a, b); };
    events.diskRequest = [this](const QString &, int disk, bool &proceed) { XceedBackup1_DiskRequest(disk, proceed); };
    events.backupDate = [this](const QString &, const QString &where, const QDateTime &when) {
        XceedBackup1_BackupDate(where, when);
    };
    events.progress = [this](int percent) { XceedBackup1_Progress(percent); };
}

frmBackupRestore::~frmBackupRestore() = default;

// A frame is created before the controls inside it, because each Create call takes its parent.
void frmBackupRestore::Design()
{
    setCaption(QStringLiteral("Quorvex - Backup or Restore"));
    Move(0, 0, 6795, 5415);
    fraBUR.Create(*this, 120, 120, 6495, 615);
    fraBUR.setCaption(QStringLiteral("Select Option..."));
    optBackup.Create(fraBUR, 1920, 240, 1575, 255);
    optBackup.setCaption(QStringLiteral("Backup"));
    optRestore.Create(fraBUR, 4200, 240, 1215, 255);
    optRestore.setCaption(QStringLiteral("Restore"));
    tabBackUp.Create(*this, 120, 840, 6495, 3615);
    tabBackUp.AddTab(kQuick, kQuick);
    tabBackUp.AddTab(kExternal, kExternal);
    fraBUDays.Create(*this, 240, 1320, 6255, 2175);
    fraBUDays.setCaption(QStringLiteral("Select a week day..."));
    for (int i = 0; i < 7; ++i) {
        // Each day sits 240 units below the one before: Monday (0) at 360, Sunday (6) at 1800.
        ui::OptionButton &day = optBUWkDay.Create(i, fraBUDays, 240, 360 + 240 * i, 5895, 255);
        day.setCaption(QString::fromLatin1(kDays[i]));
        // The tag keeps the plain day name, since tabBackUp_Click rewrites the caption. DayName()
        // and Day3() depend on it.
        day.setTag(QString::fromLatin1(kDays[i]));
    }
    fraBUExt.Create(*this, 240, 3480, 6255, 855);
    fraBUExt.setCaption(QStringLiteral("External Backup Drive/Folder"));
    lblExternalLocation.Create(fraBUExt, 240, 360, 5505, 315);
    lblExternalLocation.setBorderStyle(1);
    cmdExternalLocation.Create(fraBUExt, 5850, 360, 315, 315);
    cmdExternalLocation.setCaption(QStringLiteral("..."));
    // This frame has the same rectangle as fraBUExt, so the two must not be visible together: one
    // serves backup, the other restore.
    fraBUExtOtherLoc.Create(*this, 240, 3480, 6255, 855);
    fraBUExtOtherLoc.setCaption(QStringLiteral("Other User selected location..."));
    chkReExt.Create(fraBUExtOtherLoc, 240, 360, 4815, 255);
    chkReExt.setCaption(QStringLiteral("Restore from some other user selected location/medium"));
    cmdRunOption.Create(*this, 1980, 4500, 1515, 405);
    cmdRunOption.setCaption(QStringLiteral("&Run Option"));
    cmdCancel.Create(*this, 3540, 4500, 1515, 405);
    cmdCancel.setCaption(QStringLiteral("&Cancel"));
    cmdRepair.Create(*this, 5100, 4500, 1515, 405);
    cmdRepair.setCaption(QStringLiteral("&Repair Database"));
    // The bar lies across the three buttons above, from 1980 to 6650, and therefore starts hidden.
    prgJobInProgress.Create(*this, 1980, 4500, 4670, 375);
    prgJobInProgress.setMin(0);
    prgJobInProgress.setMax(100);
    prgJobInProgress.setVisible(false);
    // At 6600 these two buttons lie below the form's designed height of 5415.
    cmdBackup.Create(*this, 3600, 6600, 1515, 405);
    cmdBackup.setCaption(QStringLiteral("&Backup"));
    cmdClose.Create(*this, 5160, 6600, 1515, 405);
    cmdClose.setCaption(QStringLiteral("&Close"));
    for (ui::Frame *frame : {&fraBUR, &fraBUDays, &fraBUExt, &fraBUExtOtherLoc})
        frame->setFontBold(true);
    cmdExternalLocation.setFontBold(true);
}

void frmBackupRestore::Form_Load()
{
    if (modMain::GetExternalPath().isEmpty())
        modMain::SaveExternalPath(QString());
    // This fills the location label, so it comes before DriveRootShown, which may blank it.
    InitialiseOptions();
    const QString location = modMain::GetExternalPath();
    if (location.isEmpty())
        return;
    // The location becomes its drive, as the system keeps it. The system disk's root, or a drive
    // root the user cannot write to, would make every later backup fail, so those are not taken.
    const QString root = DriveRootShown(location);
    // If /media/usb/old has the root /media/usb and that is writable, /media/usb is saved. In the
    // other cases the saved path stays as it was.
    if (!root.isEmpty() && root != QLatin1String("/") && ::access(QFile::encodeName(root).constData(), W_OK) == 0)
        modMain::SaveExternalPath(root);
}

bool frmBackupRestore::Backup()
{
    Show(ui::vbModal);
    // The return value is false whatever happened in the dialog; clsMain takes the outcome from
    // modMain::JobSucceeded() instead.
    return false;
}

void frmBackupRestore::InitialiseOptions()
{
    // A job type other than 0 or 1 selects neither option here.
    if (modMain::JobType() == 0)
        optBackup.setValue(true);
    else if (modMain::JobType() == 1)
        optRestore.setValue(true);
    // dayOfWeek() runs from 1 to 7 and the buttons from 0 to 6, so a Wednesday (3) selects button
    // 2.
    optBUWkDay[QDate::currentDate().dayOfWeek() - 1].setValue(true);
    const QString location = modMain::GetExternalPath();
    modMain::SaveExternalPath(location);
    ShowExternalLocation(location.isEmpty());
}

void frmBackupRestore::optBackup_Click()
{
    fraBUExt.setVisible(tabBackUp.SelectedItem().Key() != kQuick);
    fraBUExtOtherLoc.setVisible(false);
    // The prefix has to be set before tabBackUp_Click, which builds the day captions from it.
    m_prefix = QStringLiteral("Backup to ");
    tabBackUp_Click();
}

void frmBackupRestore::optRestore_Click()
{
    fraBUExt.setVisible(false);
    if (tabBackUp.SelectedItem().Key() == kQuick) {
        fraBUExtOtherLoc.setVisible(false);
        SelectStoredWeekday();
    } else {
        fraBUExtOtherLoc.setVisible(true);
    }
    m_prefix = QStringLiteral("Restore from ");
    tabBackUp_Click();
}

// Brings the frames, the selected day and the captions into line with the current tab and option.
// The option handlers call it last, so its choice of visible frames is the one that stands.
void frmBackupRestore::tabBackUp_Click()
{
    QString suffix;
    if (tabBackUp.SelectedItem().Key() == kQuick) {
        fraBUExt.setVisible(false);
        fraBUExtOtherLoc.setVisible(false);
        suffix = QStringLiteral("'s Quick Backup Copy");
        SelectStoredWeekday();
    } else {
        fraBUExt.setVisible(optBackup.Value());
        fraBUExtOtherLoc.setVisible(optRestore.Value());
        suffix = QStringLiteral("'s External Backup Copy");
        // A file chosen by the user belongs to no weekday, so the days are cleared for it;
        // otherwise the stored day is selected again.
        if (optRestore.Value() && chkReExt.Value() == ui::vbChecked)
            optBUWkDay.forEach([](ui::OptionButton &day) { day.setValue(false); });
        else
            SelectStoredWeekday();
        const QString location = modMain::GetExternalPath();
        const QString shown = lblExternalLocation.Caption();
        // Updates a label that still shows the full path after the location was reduced to its
        // drive: /media/usb/old becomes /media/usb. DriveRootShown is tested last because it
        // blanks the label when it finds no root.
        if (!location.isEmpty() && !shown.isEmpty() && shown != location && DriveRootShown(shown) == location)
            lblExternalLocation.setCaption(location);
    }
    // Built from the tag each time, so that prefixes do not pile up. Backup on the quick tab gives
    // "Backup to Monday's Quick Backup Copy".
    optBUWkDay.forEach([&](ui::OptionButton &day) { day.setCaption(m_prefix + day.Tag() + suffix); });
}

void frmBackupRestore::optBUWkDay_Click(int Index)
{
    // Stored before the box is unticked, because the unticked branch of chkReExt_Click reads the
    // weekday back and must find the new one.
    modMain::setSelectedWeekday(static_cast<std::int16_t>(Index));
    // A weekday and a separately chosen file exclude each other. The box counts only on the
    // external tab, where its frame is shown.
    if (optRestore.Value() && chkReExt.Value() == ui::vbChecked && externalTab())
        chkReExt.setValue(ui::vbUnchecked);
}

void frmBackupRestore::chkReExt_Click()
{
    if (chkReExt.Value() == ui::vbChecked) {
        optBUWkDay.forEach([](ui::OptionButton &day) { day.setValue(false); });
        // Ticking the box drops a file chosen earlier, so a new choice is needed. The stored
        // weekday is left alone, which lets unticking bring it back.
        modMain::setRestoreFile(QString());
    } else {
        SelectStoredWeekday();
    }
}

void frmBackupRestore::SelectStoredWeekday()
{
    // The stored value must be from 0 to 6, as it is used directly as the button index.
    optBUWkDay[modMain::SelectedWeekday()].setValue(true);
}

void frmBackupRestore::cmdCancel_Click()
{
    CloseDialog();
}

void frmBackupRestore::cmdClose_Click()
{
    CloseDialog();
}

void frmBackupRestore::cmdExternalLocation_Click()
{
    bool answer = false;
    // The answer is not needed here: an accepted choice is already stored in modMain.
    ChooseExternalLocation(answer);
}

void frmBackupRestore::ShowExternalLocation(bool highlight)
{
    lblExternalLocation.setCaption(modMain::GetExternalPath());
    cmdExternalLocation.setVisible(true);
    // A highlighted label gets the window background instead of the button face; InitialiseOptions
    // asks for this when no location is saved.
    lblExternalLocation.setBackColor(static_cast<std::int32_t>(highlight ? ui::vbWindowBackground : ui::vbButtonFace));
}

// Lets the user pick a restore file when the box is ticked, otherwise a backup folder. answer
// becomes true only when a new choice was stored; a choice in the quick location is rejected with
// messages.
void frmBackupRestore::ChooseExternalLocation(bool &answer)
{
    answer = false;
    const bool otherFile = chkReExt.Value() == ui::vbChecked;
    if (!otherFile) {
        const QString folder = modFolders::BrowseForFolder(QStringLiteral("Choose the external/drive folder"));
        if (!folder.isEmpty() && inQuickLocation(folder)) {
            inform(QStringLiteral("The Drive/Folder selected is used for the Quick Backup"));
            inform(kMustChoose);
        } else if (!folder.isEmpty()) {
            modMain::SaveExternalPath(folder);
            ShowExternalLocation(false);
            answer = true;
            return;
        } else if (modMain::GetExternalPath().isEmpty()) {
            inform(QStringLiteral("No valid drive was selected"));
        }
    } else {
        const QString file = modFolders::ChooseRestoreFile();
        if (!file.isEmpty() && inQuickLocation(file)) {
            inform(QStringLiteral("The Drive/Folder selected is used for the Quick Backup"));
            inform(kMustChoose);
        } else if (!file.isEmpty()) {
            modMain::setRestoreFile(file);
            answer = true;
            return;
        } else if (modMain::RestoreFile().isEmpty()) {
            inform(QStringLiteral("No valid drive was selected"));
        }
    }
    // Reached after a rejected or empty choice. An earlier folder or file remains valid, so with
    // /media/usb already saved the dialog stays open and answer is false. With nothing to fall
    // back on, the dialog closes.
    if ((otherFile && modMain::RestoreFile().isEmpty()) || (!otherFile && modMain::GetExternalPath().isEmpty())) {
        inform(kMustChoose);
        CloseDialog();
    }
}

// Finding the root has a side effect: without one, the label is blanked and highlighted. The saved
// path is not changed.
QString frmBackupRestore::DriveRootShown(const QString &path)
{
    const QString root = modFolders::GetDriveRoot(path);
    if (root.isEmpty()) {
        lblExternalLocation.setCaption(QString());
        lblExternalLocation.setBackColor(static_cast<std::int32_t>(ui::vbWindowBackground));
    }
    return root;
}

void frmBackupRestore::CloseDialog()
{
    // The check lets this be called when the form is no longer loaded.
    if (Loaded())
        Unload();
}

bool frmBackupRestore::externalTab()
{
    return tabBackUp.SelectedItem().Key() == kExternal;
}

QString frmBackupRestore::DayName()
{
    return optBUWkDay[modMain::SelectedWeekday()].Tag();
}

QString frmBackupRestore::Day3()
{
    // Monday gives Mon and Thursday gives Thu; the seven short names all differ, so they can tell
    // the days apart.
    return DayName().left(3);
}

void frmBackupRestore::cmdRepair_Click()
{
    // A vb::RuntimeError is caught below, so the pointer is set back after a failed repair as
    // well.
    ui::Screen::setMousePointer(ui::vbHourglass);
    archive::removeLeftoverCopies(modMain::DatabaseFolder() + modMain::DatabaseName());
    try {
        db::Database connection = db::DBEngine::OpenDatabase(modMain::DatabaseFolder() + modMain::DatabaseName(), false,
                                                             false, modRepair::ConnectString(modMain::DatabasePassword()));
        if (modRepair::CompactRepairDatabase(connection, modMain::DatabasePassword(),
                                             QStringLiteral("QuorvexTempCompact.mdb"), true)) {
            // The database is closed before the message appears, so that it is not held open while
            // the user reads it.
            connection.Close();
            ui::MsgBox(QStringLiteral("Repair Complete"), ui::vbOKOnly, modMain::ProgramName());
        }
    } catch (const vb::RuntimeError &e) {
        // The database would not open (missing, another password, locked): say so and stay open.
        ui::MsgBox(QString::number(e.number()) + QStringLiteral(": ") + e.description(), ui::vbCritical,
                   QStringLiteral("Compact And Repair Database Failure"));
    }
    ui::Screen::setMousePointer(ui::vbDefault);
}
