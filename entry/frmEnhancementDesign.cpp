// The designed layout of the enhancement expenditure dialog: the entry area above, the list with its
// Delete buttons below. Positions are twips; the list and its buttons are sized when it loads.
#include "entry/frmEnhancement.h"

namespace {

// The date box, the amount box and Add share this left edge and width, so changing either constant
// moves or resizes all three together.
constexpr double kBoxLeft = 3720;
constexpr double kBoxWidth = 1335;
constexpr double kBoxHeight = 285;

} // namespace

void frmEnhancement::Design()
{
    setCaption(QStringLiteral("Enchancement Expenditure"));
    Move(0, 0, 5880, 5820);

    Frame1.Create(*this, 120, 120, 5520, 1575);
    Frame1.setCaption(QStringLiteral("New enhancement expenditure"));
    Label1.Create(Frame1, 120, 360, 3420, 255);
    Label1.setCaption(QStringLiteral("Date of enhancement expenditure:"));
    dtxEnhance.Create(Frame1, kBoxLeft, 330, kBoxWidth, kBoxHeight);
    Label2.Create(Frame1, 120, 720, 3420, 255);
    Label2.setCaption(QStringLiteral("Amount of enhancement expenditure:"));
    // The sign fits the gap between the amount label, which ends at 120 + 3420 = 3540, and the box
    // at 3720: it runs from 3555 to 3690.
    lblPound.Create(Frame1, kBoxLeft - 165, 750, 135, 255);
    lblPound.setBackStyle(0);
    lblPound.setCaption(QStringLiteral("£"));
    txtEnhance.Create(Frame1, kBoxLeft, 690, kBoxWidth, kBoxHeight);
    cmdAdd.Create(Frame1, kBoxLeft, 1080, kBoxWidth, 345);
    cmdAdd.setCaption(QStringLiteral("Add"));
    // Both boxes start empty, so Add starts disabled; CheckIfCanAdd() sets it from their contents.
    cmdAdd.setEnabled(false);

    frExisting.Create(*this, 120, 1800, 5520, 2820);
    frExisting.setCaption(QStringLiteral("Existing enhancement expenditure"));
    flxEnhance.Create(frExisting, 120, 300, 3900, 2370);
    flxEnhance.setFixedCols(0);
    flxEnhance.setCols(2);
    // The one row is the header, so ItemRows(), which is Rows() - 1, starts at 0.
    flxEnhance.setRows(1);
    // Button 0 is the pattern for the rest: ButtonHeight() reads its height for every item row,
    // and AddListRow() takes the left edge and top of each further button from the one before it.
    // It stays hidden until the first item is added.
    cmdDelete.Create(0, frExisting, 4140, 300, 975, 330).setCaption(QStringLiteral("Delete"));
    cmdDelete[0].setVisible(false);

    cmdOK.Create(*this, 3180, 4800, 1155, 375);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdOK.setDefault(true);
    cmdCancel.Create(*this, 4485, 4800, 1155, 375);
    cmdCancel.setCaption(QStringLiteral("&Cancel"));
    cmdCancel.setCancel(true);
}
