#pragma once

#include "shell/tests/ShellFixture.h"

#include <QString>
#include <QStringList>

namespace ui {
class Control;
class Grid;
class TextBox;
}
class frmAcq;

/*
 * What a user does in an acquisition window and its dialogs, key by key and click by click, for the
 * tests that go the whole way through the program.
 */
namespace pelmartest::steps {

// Lets the events the last action queued take place.
void settle();
// Gives the control the focus and types the text, into the edit box inside it if it has one.
void type(ui::Control &box, const QString &text);
// Selects the whole text of the box and types over it.
void retype(ui::TextBox &box, const QString &text);
void click(ui::Control &control);
// A click on the box of a check box.
void tick(ui::Control &checkBox);
// A click on a cell of the grid below its header (row 1 is the first row).
void clickCell(ui::Grid &grid, int row, int col);

// Registers the installation's own backup component in place of the shell tests' stand-in.
void useRealBackupComponent();

// Every figure the window shows: the text of each visible label and list, in the window's order. The
// entry boxes are left to the caller: a box left blank shows 0 once the row is read back, and the
// relief box shows the claims' total then, as the window loads them.
QStringList figures(frmAcq &w);

// The acquisition window the main window works on.
frmAcq &activeWindow();

// Types a new acquisition into the active window: shares held from 01/01/1995 to 01/03/2003, first
// as a non-business then as a business asset, one enhancement item and a hold-over claim.
void typeNewAcquisition(ModalScript &modals);
// Changes every part of the active acquisition: the proceeds and description, the date between its
// periods, a second enhancement item and the claimed amount.
void changeAcquisition(ModalScript &modals);

} // namespace pelmartest::steps
