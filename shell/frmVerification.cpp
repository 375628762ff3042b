/*
 * Compares the recorded results of one acquisition over a range of versions. Choosing a name opens
 * the verification database and fills the six version combos; Go reads the rows again through that
 * same open database, keeps those in the range and gives each a grid column. blnNothingToCompare
 * links the two halves: it is true until a choice has found at least two rows, and Go does nothing
 * while it is set. Columns must be filled before MarkDifferences runs, because it compares
 * neighbours in the grid.
 */
#include "shell/frmVerification.h"

#include "platform/basic/Conversions.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"
#include "shell/ActiveDetails.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "shell/VerificationGrid.h"
#include "startup/modSetupGlobal.h"

#include <algorithm>

using VerificationDatabase::Recording;
using VerificationDatabase::Version;

namespace {

const QString kTitle = QStringLiteral("Verification");

// The distinct values of one part of the acquisition's versions, lowest first.
QStringList DistinctValues(db::Database &store, const QString &part, const QString &name)
{
    // The column name is put into the SQL text because a parameter can stand for a value but not
    // for a column; the caller passes one of three fixed names. The acquisition's name, which is
    // data, is bound as a parameter.
    QStringList values;
    db::Recordset rs = store.OpenRecordset(
        QStringLiteral("Select distinct %1 from tblVerification where Acquisition = ? order by %1").arg(part), {name});
    for (; !rs.EOF_(); rs.MoveNext())
        values << QString::number(vb::CInt(rs.Fields(0).Value()));
    rs.Close();
    return values;
}

int PartOf(ui::ComboBox &box)
{
    // An empty combo gives 0, as toInt does for any text that is not a number.
    return box.Text().toInt();
}

} // namespace

class frmVerification &frmVerification()
{
    return ui::FormRegistry::instance<class frmVerification>();
}

frmVerification::frmVerification() : Form(QStringLiteral("frmVerification"))
{
    cmbAcquisitions.Click =
        HandlerGuard::Guarded(QStringLiteral("cmbAcquisitions_Click"), [this] { cmbAcquisitions_Click(); });
    cmdGo.Click = HandlerGuard::Guarded(QStringLiteral("cmdGo_Click"), [this] { cmdGo_Click(); });
}

frmVerification::~frmVerification() = default;

void frmVerification::Design()
{
    setCaption("Verification Routine");
    Move(0, 0, 12000, 7800);
    CentreOnScreen(*this);
    cmbAcquisitions.Create(*this, 120, 120, 4200, 315);
    lblFrom.Create(*this, 4560, 165, 500, 255);
    lblFrom.setCaption("From");
    lblTo.Create(*this, 7440, 165, 400, 255);
    lblTo.setCaption("To");
    // The parts of a version are 760 apart, and the step after the From revision is wider to leave
    // room for the "To" label: 5100, 5860, 6620, then 8240, 9000, 9760.
    double left = 5100;
    for (ui::ComboBox *part : {&cmbFromMajor, &cmbFromMinor, &cmbFromRevision, &cmbToMajor, &cmbToMinor, &cmbToRevision}) {
        part->setStyle(ui::vbComboDropdownList);
        part->Create(*this, left, 120, 700, 315);
        left += part == &cmbFromRevision ? 1620 : 760;
    }
    cmdGo.Create(*this, 10560, 105, 1200, 345);
    cmdGo.setCaption("&Go");
    grid.Create(*this, 120, 600, 11580, 6285);
    VerificationGrid::SetUpCaptions(grid);
    // Until Go has found rows, the grid has just its caption column.
    grid.setCols(1);
}

void frmVerification::Form_Load()
{
    FillAcquisitionCombo();
    // Two names are not enough to choose one for the user.
    if (cmbAcquisitions.ListCount() > 2) {
        // Index 1 is the second name in the list. The next test counts on this selection having
        // run cmbAcquisitions_Click, which fills the version combos and sets blnNothingToCompare.
        cmbAcquisitions.setListIndex(1);
        if (!blnNothingToCompare)
            cmdGo_Click();
    }
}

void frmVerification::FillAcquisitionCombo()
{
    cmbAcquisitions.Clear();
    // The names come from the main database, not from the verification database, so a name on
    // offer may have no recordings at all; LoadVersionChoices reports that case.
    db::Recordset rs = ActiveDetails().dbMain.OpenRecordset(
        QStringLiteral("Select strSaveTitle from tblAcquisition order by strSaveTitle"));
    for (; !rs.EOF_(); rs.MoveNext())
        cmbAcquisitions.AddItem(modSetupGlobal::NullToString(rs.Fields(0).Value()));
    rs.Close();
}

void frmVerification::cmbAcquisitions_Click()
{
    // Cleared first, so that a failed or refused load leaves empty combos and not the versions of
    // the acquisition chosen before.
    ClearVersionCombos();
    LoadVersionChoices();
}

void frmVerification::ClearVersionCombos()
{
    for (ui::ComboBox *part : {&cmbFromMajor, &cmbFromMinor, &cmbFromRevision, &cmbToMajor, &cmbToMinor, &cmbToRevision})
        part->Clear();
}

void frmVerification::LoadVersionChoices()
{
    // Nothing to compare until the rows say otherwise, also when the store cannot be read.
    blnNothingToCompare = true;
    if (dbVerification.IsOpen())
        dbVerification.Close();
    dbVerification = VerificationDatabase::Open();
    const QString name = cmbAcquisitions.Text();
    const qsizetype rows = VerificationDatabase::Read(dbVerification, name).size();
    if (rows == 0) {
        ui::MsgBox(QStringLiteral("There are no recorded acquisitions"), ui::vbCritical, kTitle);
        return;
    }
    if (rows == 1) {
        ui::MsgBox(QStringLiteral("There is only one recorded acquistion"), ui::vbInformation, kTitle);
        return;
    }
    blnNothingToCompare = false;
    const std::pair<QString, std::pair<ui::ComboBox *, ui::ComboBox *>> parts[] = {
        {QStringLiteral("appmajor"), {&cmbFromMajor, &cmbToMajor}},
        {QStringLiteral("appminor"), {&cmbFromMinor, &cmbToMinor}},
        {QStringLiteral("apprevision"), {&cmbFromRevision, &cmbToRevision}},
    };
    for (const auto &[part, boxes] : parts) {
        // Values arrive lowest first. The From box appends them and the To box inserts each at the
        // top, so index 0 is the lowest in one and the highest in the other. The parts are taken
        // separately: recordings 1.9.2 and 2.0.1 preset From 1.0.1 and To 2.9.2, versions that
        // need not exist but enclose every recorded one.
        for (const QString &value : DistinctValues(dbVerification, part, name)) {
            boxes.first->AddItem(value);
            boxes.second->AddItem(value, 0);
        }
        boxes.first->setListIndex(0);
        boxes.second->setListIndex(0);
    }
}

Version frmVerification::FromVersion()
{
    return {PartOf(cmbFromMajor), PartOf(cmbFromMinor), PartOf(cmbFromRevision)};
}

Version frmVerification::ToVersion()
{
    return {PartOf(cmbToMajor), PartOf(cmbToMinor), PartOf(cmbToRevision)};
}

void frmVerification::cmdGo_Click()
{
    if (blnNothingToCompare)
        return;
    // Part by part as numbers: 1.2.15 comes before 1.10.0.
    if (FromVersion() < ToVersion()) {
        ShowVersionRange();
        MarkDifferences();
    } else {
        ui::MsgBox(QStringLiteral("The 'From' version number must precede the 'To' version number"), ui::vbCritical,
                   kTitle);
    }
}

void frmVerification::ShowVersionRange()
{
    const Version from = FromVersion();
    const Version to = ToVersion();
    QList<Recording> rows = VerificationDatabase::Read(dbVerification, cmbAcquisitions.Text());
    // Both ends belong to the range: from 1.2.0 to 1.3.5 keeps 1.2.0 and 1.3.5 and drops 1.3.6. If
    // no row is left, only the caption column remains.
    rows.removeIf([&](const Recording &row) { return row.version < from || to < row.version; });
    grid.setCols(static_cast<int>(rows.size()) + 1);
    VerificationGrid::SetUpCaptions(grid);
    for (int i = 0; i < rows.size(); ++i)
        VerificationGrid::FillColumn(grid, i + 1, rows[i]);
}

void frmVerification::MarkDifferences()
{
    // Column 0 holds the captions and column 1 has no version to its left, so marking starts at 2.
    // Three versions make four columns and two comparisons: 2 with 1, and 3 with 2.
    for (int col = 2; col < grid.Cols(); ++col)
        VerificationGrid::MarkAgainstLeft(grid, col);
}

void frmVerification::Form_Resize()
{
    if (WindowState() == ui::vbMinimized)
        return;
    // The margins match Design: 7800 - 1515 = 6285 and 12000 - 420 = 11580. A window smaller than
    // its margins gives zero, not a negative size.
    grid.setHeight(std::max(0.0, Height() - 1515));
    grid.setWidth(std::max(0.0, Width() - 420));
}

void frmVerification::Form_Unload(bool &Cancel)
{
    (void)Cancel;
    // The database is not open if no acquisition was ever chosen.
    if (dbVerification.IsOpen())
        dbVerification.Close();
}
