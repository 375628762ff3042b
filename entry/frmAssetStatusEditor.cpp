// The floating date editor of the asset status dialog: laid over the cell clicked, limited so that
// every period keeps at least one day, committed by Enter or by leaving it, and moving the linked
// date of the neighbouring period.
#include "entry/frmAssetStatus.h"

#include "platform/ui/Interaction.h"
#include "platform/ui/UiConstants.h"

#include <cmath>
#include <optional>

namespace {

constexpr int kStartCol = 0;
constexpr int kEndCol = 1;

// Marks the dialog busy committing, so that the editor losing the focus as it hides commits nothing
// more.
class CommitScope {
public:
    explicit CommitScope(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~CommitScope() { m_flag = m_was; }
    CommitScope(const CommitScope &) = delete;
    CommitScope &operator=(const CommitScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

// ---- Events ----

void frmAssetStatus::flxStatus_MouseDown()
{
    OpenEditor();
    blnChanged = true;
}

void frmAssetStatus::dtxDataEntry_KeyUp(int KeyCode)
{
    if (KeyCode != ui::vbKeyReturn || !dtxDataEntry.Visible())
        return;
    if (!CommitEditor())
        dtxDataEntry.SetFocus();
}

void frmAssetStatus::dtxDataEntry_Validate(bool &Cancel)
{
    if (blnCommitting)
        return;
    const QString text = dtxDataEntry.Text();
    // A second attempt to leave with the entry just refused passes.
    if (blnValidationRefused && text == strValidatedText && intValidatedRow == flxStatus.Row()
        && intValidatedCol == flxStatus.Col()) {
        blnValidationRefused = false;
        return;
    }
    intValidatedRow = flxStatus.Row();
    intValidatedCol = flxStatus.Col();
    strValidatedText = text;
    blnValidationRefused = !CommitEditor();
    // The focus goes back to the editor; leaving it is never blocked for good.
    if (blnValidationRefused)
        Cancel = true;
}

void frmAssetStatus::dtxDataEntry_LostFocus()
{
    EnableDisableButtons(!AnyCellEmpty());
}

// ---- Opening ----

void frmAssetStatus::OpenEditor()
{
    const int row = flxStatus.Row();
    const int col = flxStatus.Col();
    // The header row is never a date; the grey dates are the holding period's own.
    if (row < 1 || CellLocked(row, col))
        return;
    dtxDataEntry.Move(flxStatus.Left() + flxStatus.CellLeft(), flxStatus.Top() + flxStatus.CellTop());
    dtxDataEntry.setText(flxStatus.Text());
    dtxDataEntry.setVisible(true);
    dtxDataEntry.ZOrder(0);
    // The date box selects the date it opens with, so that typing replaces it.
    dtxDataEntry.SetFocus();
    SetEditorLimits(row, col);
}

void frmAssetStatus::SetEditorLimits(int row, int col)
{
    const auto filled = [this](int r, int c) { return !flxStatus.TextMatrix(r, c).isEmpty(); };
    const auto day = [this](int r, int c) { return static_cast<double>(dtxDataEntry.CActualDateLong(flxStatus.TextMatrix(r, c))); };

    // Forward to the next date held; each cell on the way, read or not, keeps one day.
    {
        int r = row;
        int c = col;
        int steps = 0;
        std::optional<double> found;
        if (c == kEndCol && r != LastRow()) {
            ++r;
            c = kStartCol;
            ++steps;
        }
        if (r == LastRow()) {
            for (int cc = c + 1; cc <= kEndCol && !found; ++cc) {
                ++steps;
                if (filled(r, cc))
                    found = day(r, cc);
            }
        } else {
            ++steps;
            for (int rr = r + 1; rr <= LastRow() && !found; ++rr)
                for (int cc = kStartCol; cc <= kEndCol && !found; ++cc) {
                    ++steps;
                    if (filled(rr, cc))
                        found = day(rr, cc);
                }
        }
        if (found)
            dtxDataEntry.setMaximumDate(vb::Date(*found - steps));
    }
    // Backward, the mirror image.
    {
        int r = row;
        int c = col;
        int steps = 0;
        std::optional<double> found;
        if (c == kStartCol && r != 1) {
            --r;
            c = kEndCol;
            ++steps;
        }
        if (r == 1) {
            for (int cc = c - 1; cc >= kStartCol && !found; --cc) {
                ++steps;
                if (filled(r, cc))
                    found = day(r, cc);
            }
        } else {
            ++steps;
            for (int rr = r - 1; rr >= 1 && !found; --rr)
                for (int cc = kEndCol; cc >= kStartCol && !found; --cc) {
                    ++steps;
                    if (filled(rr, cc))
                        found = day(rr, cc);
                }
        }
        if (found)
            dtxDataEntry.setMinimumDate(vb::Date(*found + steps));
    }
}

// ---- Committing ----

bool frmAssetStatus::CommitEditor()
{
    const CommitScope committing(blnCommitting);
    const QString text = dtxDataEntry.Text();
    // An incomplete or invalid entry reads as no date and empties the cell.
    if (text.isEmpty()) {
        flxStatus.setText(QString());
        dtxDataEntry.setVisible(false);
        return true;
    }
    const double entered = dtxDataEntry.CActualDateLong(text);
    const double highest = std::floor(dtxDataEntry.MaximumDate().serial);
    const double lowest = std::floor(dtxDataEntry.MinimumDate().serial);
    if (entered > highest || entered < lowest) {
        const bool high = entered > highest;
        const QString prompt =
            (high ? QStringLiteral("Date entered too high. Please enter a valid date.")
                  : QStringLiteral("Date entered too low. Please enter a valid date.")) +
            QStringLiteral("\r\n") + (high ? QStringLiteral("(Maximum valid date:") : QStringLiteral("(Minimum valid date:")) +
            DayText(high ? highest : lowest) + QStringLiteral(").");
        // Cancel leaves the entry unwritten and the editor where it is.
        return ui::MsgBox(prompt, ui::vbOKCancel + ui::vbExclamation, QStringLiteral("Invalid Date")) == ui::vbCancel;
    }
    const int row = flxStatus.Row();
    const int col = flxStatus.Col();
    flxStatus.setText(text);
    // The neighbouring period starts the day after this one ends. Both dates are written before
    // the editor hides, since hiding it moves the focus on and runs the empty-cell check.
    if (col == kEndCol && row < LastRow())
        flxStatus.setTextMatrix(row + 1, kStartCol, DayText(entered + 1));
    else if (col == kStartCol && row > 1)
        flxStatus.setTextMatrix(row - 1, kEndCol, DayText(entered - 1));
    dtxDataEntry.setVisible(false);
    return true;
}
