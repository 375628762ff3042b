/*
 * Finds acquisitions whose newest two recordings disagree and shows such a pair side by side.
 * Loading the form reads the whole store once to fill the list; a click on a name opens the store
 * again and reads that name's rows alone. Each of the two readings closes the store when done, so
 * nothing stays open between clicks.
 */
#include "shell/frmVerification2.h"

#include "platform/ui/FormRegistry.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "shell/VerificationGrid.h"

#include <algorithm>
#include <optional>

using VerificationDatabase::Recording;

namespace {

// True unless a result differs as text (letter case counts); a result missing from either does not count.
bool LastTwoVersionsEqual(const Recording &older, const Recording &newer)
{
    // One index stands for the same result in both recordings, so both lists must have the same
    // length. As text, "12.5" and "12.50" count as different.
    for (int i = 0; i < older.results.size(); ++i)
        if (older.results[i] && newer.results[i] && *older.results[i] != *newer.results[i])
            return false;
    return true;
}

bool SameAcquisition(const Recording &a, const Recording &b)
{
    // Rows whose names differ only in letter case belong to one run.
    return a.acquisition.compare(b.acquisition, Qt::CaseInsensitive) == 0;
}

} // namespace

class frmVerification2 &frmVerification2()
{
    return ui::FormRegistry::instance<class frmVerification2>();
}

frmVerification2::frmVerification2() : Form(QStringLiteral("frmVerification2"))
{
    lstVerification.Click =
        HandlerGuard::Guarded(QStringLiteral("lstVerification_Click"), [this] { ShowRecordedVersions(); });
}

frmVerification2::~frmVerification2() = default;

void frmVerification2::Design()
{
    setCaption("Verification");
    Move(0, 0, 11000, 7200);
    CentreOnScreen(*this);
    lstVerification.Create(*this, 120, 120, 3255, 6495);
    grdVerification.Create(*this, 3495, 120, 7385, 6495);
    grdVerification.setCols(3);
    grdVerification.setColWidth(1, 2000);
    grdVerification.setColWidth(2, 2000);
}

void frmVerification2::Form_Load()
{
    SetUpGrid();
    ListVariations();
}

void frmVerification2::SetUpGrid()
{
    VerificationGrid::SetUpCaptions(grdVerification);
}

void frmVerification2::ListVariations()
{
    // One pass over the store in name and version order, keeping only the last two rows of the name
    // being read: a name's last two versions are the last two rows of its run.
    std::optional<Recording> older;
    std::optional<Recording> newer;
    // Handles a finished run. A name with a single row has no older recording and is not listed.
    const auto nameDone = [&] {
        if (older && newer && !LastTwoVersionsEqual(*older, *newer))
            lstVerification.AddItem(newer->acquisition);
    };
    db::Database store = VerificationDatabase::Open();
    // With rows A 1.0, A 1.1, A 1.2, B 1.0, the third row leaves 1.1 and 1.2 in hand, and B's row
    // then has them compared. Without the reset, B's second-to-last row would appear to be one of
    // A's.
    VerificationDatabase::ReadAll(store, [&](Recording &&row) {
        if (newer && SameAcquisition(*newer, row)) {
            older = std::move(newer);
        } else {
            nameDone();
            older.reset();
        }
        newer = std::move(row);
    });
    store.Close();
    // No further row follows the last name, so its run is closed here.
    nameDone();
}

void frmVerification2::ShowRecordedVersions()
{
    db::Database store = VerificationDatabase::Open();
    const QList<Recording> rows = VerificationDatabase::Read(store, lstVerification.Text());
    store.Close();
    grdVerification.setCols(3);
    if (rows.size() < 2)
        return;
    VerificationGrid::FillColumn(grdVerification, 1, rows[rows.size() - 2]);
    VerificationGrid::FillColumn(grdVerification, 2, rows.last());
    VerificationGrid::MarkAgainstLeft(grdVerification, 2);
}

void frmVerification2::Form_Resize()
{
    if (WindowState() == ui::vbMinimized)
        return;
    // As in Design: 7200 - 705 = 6495 high and 11000 - 3615 = 7385 wide. The list keeps its width,
    // and the grid takes up the change.
    const double height = std::max(0.0, Height() - 705);
    lstVerification.setHeight(height);
    grdVerification.setHeight(height);
    grdVerification.setWidth(std::max(0.0, Width() - 3615));
}
