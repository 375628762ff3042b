#pragma once

#include "components/datetext/DateText.h"
#include "entry/tests/AcquisitionWindowFixture.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalHook.h"

#include <QString>

#include <functional>

#include <gtest/gtest.h>

namespace pelmartest {

/**
 * The acquisition window's dialogs driven as a user drives them: a window with both dates typed,
 * a click on its button, and the dialog handed to the test through the modal hook.
 *
 *     frmAcq &w = dated(1, "01/01/2000", "31/12/2009");
 *     withDialog<frmAssetStatus>(w.cmdAssetStatus, [&](frmAssetStatus &d) { click(d.cmdOK); });
 */
class DialogsTest : public AcquisitionWindowTest {
protected:
    ~DialogsTest() override;

    // Opens a window for the ID with both dates typed; the mouse crossing its entry frame enables
    // the dialog buttons.
    frmAcq &dated(qint32 id, const char *acquired, const char *disposed);

    // Clicks the button (or link) and hands the modal dialog it opens to act, which closes it.
    template <class D> void withDialog(ui::Control &opener, const std::function<void(D &)> &act)
    {
        bool shown = false;
        ui::ModalHook::set([&](ui::Form &form) {
            ui::ModalHook::clear();
            shown = true;
            // Window activations still queued from opening the window reach the dialog first.
            settle();
            auto *dialog = dynamic_cast<D *>(&form);
            ASSERT_NE(dialog, nullptr) << form.Name().toStdString();
            act(*dialog);
        });
        click(opener);
        ui::ModalHook::clear();
        EXPECT_TRUE(shown) << "no dialog opened";
    }

    // Gives the date box the focus (which selects its date) and types the text key by key.
    static void typeDate(prjDateTB::DateText &box, const QString &text);
    // A left click on the control, as the mouse gives it.
    static void click(ui::Control &control);
    // A left click on the box of a check box.
    static void tick(ui::Control &checkBox);
    // A left click on a cell of the grid (row 0 is the header).
    static void clickCell(ui::Grid &grid, int row, int col);
    // The mouse moving over the control without a button pressed.
    static void hover(ui::Control &control);
    // Enter pressed and released in the control.
    static void pressEnter(ui::Control &control);
    // Lets the focus changes that the form layer defers take place.
    static void settle();
};

} // namespace pelmartest
