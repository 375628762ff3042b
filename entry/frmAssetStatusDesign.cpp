// The designed layout of the asset status dialog: the grid of periods on the left, the type label,
// Split and Merge buttons of each period beside its grid row. Positions are twips; the rows are
// placed level with the grid when the dialog loads.
#include "entry/frmAssetStatus.h"

#include "platform/ui/OleColor.h"
#include "platform/ui/UiConstants.h"

namespace {

// The date box's own size.
constexpr double kEditorWidth = 1290;
constexpr double kEditorHeight = 315;
constexpr double kGridLeft = 240;
constexpr double kGridTop = 480;
// Each left edge builds on the one before it, so a wider date box shifts everything to the right
// of the grid: kTypeLeft is 240 + 2580 + 300 = 3120, kSplitLeft 4740 and kMergeLeft 5340.
constexpr double kTypeLeft = kGridLeft + 2 * kEditorWidth + 300;
constexpr double kTypeWidth = 1500;
constexpr double kSplitLeft = kTypeLeft + kTypeWidth + 120;
constexpr double kMergeLeft = kSplitLeft + 600;
constexpr double kButtonWidth = 450;

const QString kTahoma = QStringLiteral("Tahoma");

// Back style 0 is transparent, so the button under the glyph shows around the character.
void designGlyph(ui::Label &glyph, const QString &text, std::int32_t colour)
{
    glyph.setCaption(text);
    glyph.setForeColor(colour);
    glyph.setAlignment(ui::vbCenter);
    glyph.setBackStyle(0);
    glyph.setFontBold(true);
}

} // namespace

void frmAssetStatus::Design()
{
    setCaption(QStringLiteral("Asset status"));
    Move(0, 0, kMergeLeft + kButtonWidth + 480, 5460);

    flxStatus.Create(*this, kGridLeft, kGridTop, 2 * kEditorWidth + 60, 11 * kEditorHeight + 360);
    // Both columns hold dates, the start in 0 and the end in 1, so none is fixed. The one fixed
    // row is the header, which makes row 1 the first period.
    flxStatus.setFixedCols(0);
    flxStatus.setCols(2);
    flxStatus.setRows(2);
    flxStatus.setFixedRows(1);
    flxStatus.setFontName(kTahoma);

    // The position is only a starting point: OpenEditor moves the box over the clicked cell before
    // showing it, but leaves its size as set here.
    dtxDataEntry.Create(*this, kGridLeft, kGridTop, kEditorWidth, kEditorHeight);
    dtxDataEntry.setVisible(false);

    // The frame drawn around the period controls; made first so that it lies behind them.
    Shape1.Create(*this, kTypeLeft - 120, kGridTop, kMergeLeft + kButtonWidth + 120 - (kTypeLeft - 120),
                  11 * kEditorHeight + 360);
    Shape1.setBorderStyle(1);
    Shape1.setBackStyle(0);
    Shape1.setCaption(QString());

    Label3.Create(*this, kTypeLeft - 120, kGridTop - 300, kMergeLeft + kButtonWidth - kTypeLeft + 240, 255);
    Label3.setCaption(QStringLiteral("(Click below to switch type)"));
    Label3.setFontName(kTahoma);
    Label1.Create(*this, kSplitLeft - 120, kGridTop + 30, kButtonWidth + 240, 255);
    Label1.setCaption(QStringLiteral("Split"));
    Label1.setAlignment(ui::vbCenter);
    Label1.setFontName(kTahoma);
    Label2.Create(*this, kMergeLeft - 120, kGridTop + 30, kButtonWidth + 240, 255);
    Label2.setCaption(QStringLiteral("Merge"));
    Label2.setAlignment(ui::vbCenter);
    Label2.setFontName(kTahoma);

    for (int i = 0; i < 2; ++i) {
        // Element i belongs to grid row i + 1, because row 0 is the header: the tops are 795 and
        // 1110.
        const double top = kGridTop + (i + 1) * kEditorHeight;
        ui::Label &type = lblBNB.Create(i, *this, kTypeLeft, top, kTypeWidth, kEditorHeight);
        type.setCaption(i == 0 ? QStringLiteral("Non Business") : QStringLiteral("Business"));
        type.setForeColor(i == 0 ? ui::RGB(128, 0, 128) : ui::RGB(0, 128, 0));
        type.setFontName(kTahoma);
        type.setToolTipText(QStringLiteral("Click to switch type"));
        // The grid starts with a single period row, so element 0 is shown and element 1 stays
        // hidden.
        type.setVisible(i == 0);

        ui::CommandButton &split = cmdAdd.Create(i, *this, kSplitLeft, top, kButtonWidth, kEditorHeight);
        split.setToolTipText(QStringLiteral("Split this period in two"));
        split.setVisible(i == 0);
        // Created after its button so that it lies in front of it, and inset by 45 at the sides
        // and 30 above and below: 360 by 255 within 450 by 315.
        ui::Label &splitGlyph = lblAdd.Create(i, *this, kSplitLeft + 45, top + 30, kButtonWidth - 90, kEditorHeight - 60);
        designGlyph(splitGlyph, QStringLiteral("\u25BC"), ui::RGB(128, 0, 0));
        splitGlyph.setVisible(i == 0);

        ui::CommandButton &merge = cmdMerge.Create(i, *this, kMergeLeft, top, kButtonWidth, kEditorHeight);
        merge.setToolTipText(QStringLiteral("Merge this period into the one above"));
        // The first period has none above it to merge into and the second has no row yet, so both
        // start hidden.
        merge.setVisible(false);
        ui::Label &mergeGlyph = lblMerge.Create(i, *this, kMergeLeft + 45, top + 30, kButtonWidth - 90, kEditorHeight - 60);
        designGlyph(mergeGlyph, QStringLiteral("\u25B2"), ui::RGB(0, 0, 128));
        mergeGlyph.setVisible(false);
    }

    const double buttonsTop = kGridTop + 11 * kEditorHeight + 600;
    // Laid out from the right: Cancel ends at 5790, level with the Merge buttons, and OK ends 120
    // before Cancel starts.
    cmdOK.Create(*this, kMergeLeft + kButtonWidth - 2 * 1095 - 120, buttonsTop, 1095, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
    cmdCancel.Create(*this, kMergeLeft + kButtonWidth - 1095, buttonsTop, 1095, 375);
    cmdCancel.setCaption(QStringLiteral("&Cancel"));
    cmdCancel.setCancel(true);
}
