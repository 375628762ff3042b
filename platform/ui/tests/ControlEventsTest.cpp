/*
 * Drives the simple controls of one form, by code and by simulated keys and mouse, and checks
 * which events come out, how often and in what order. The fixture's setup only stores a design
 * function and handlers that append their event name to a shared log; the controls are built when
 * a test loads or shows the form, or first uses a control. Tests then compare the whole log or
 * count one name in it, and clear it where their own preparation has already raised something.
 * Tests that send real input show the form first.
 */
#include "TestForms.h"

#include "platform/basic/RuntimeError.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A form with one control of each simple kind, counting the events they raise.
class ControlEventsTest : public ::testing::Test {
protected:
    // Declared ahead of the controls because each of them is constructed with its address; members
    // are destroyed in reverse order, so the form also outlives them.
    TestForm form;
    ui::TextBox txtAmount{&form, "txtAmount"};
    ui::TextBox txtOther{&form, "txtOther"};
    ui::ComboBox cmbStatus{&form, "cmbStatus"};
    ui::ComboBox cmbRate{&form, "cmbRate"};
    ui::CheckBox chkRebasing{&form, "chkRebasing"};
    ui::Frame fraOptions{&form, "fraOptions"};
    ui::OptionButton optA{&form, "optA"};
    ui::OptionButton optB{&form, "optB"};
    ui::Label lblStatus{&form, "lblStatus"};
    ui::CommandButton cmdOK{&form, "cmdOK"};
    // Event names in the order they were raised, so a test can check the sequence as well as the
    // totals.
    std::vector<QString> raised;

    void SetUp() override
    {
        // Stored here and run when the form loads. The handlers below are attached by then, so a
        // silent load is not merely the result of having nobody listening.
        form.design = [this](TestForm &f) {
            txtAmount.Create(f, 120, 120, 1500, 300);
            txtOther.Create(f, 120, 500, 1500, 300);
            cmbStatus.setStyle(ui::vbComboDropdownList);
            cmbStatus.Create(f, 1800, 120, 1500, 300);
            cmbStatus.AddItem("Individual");
            cmbStatus.AddItem("Trust");
            cmbRate.Create(f, 1800, 500, 1500, 300);
            // Matches no list entry, so this combo starts with free text and no chosen index.
            cmbRate.setText("Combo1");
            chkRebasing.Create(f, 120, 900, 2000, 300);
            fraOptions.Create(f, 120, 1300, 3000, 1000);
            // Both option buttons have the frame as their container. They form one group there,
            // and the disabled-frame case further down needs a control that sits inside it.
            optA.Create(fraOptions, 120, 240, 1200, 300);
            optB.Create(fraOptions, 1400, 240, 1200, 300);
            lblStatus.Create(f, 120, 2400, 3000, 300);
            lblStatus.setCaption("Ready");
            cmdOK.Create(f, 3600, 2400, 1200, 400);
            txtAmount.setText("design text raises nothing");
        };
        // Builds one handler per name. Only the pointer is captured, which is enough because the
        // names are string literals and live as long as the program.
        auto record = [this](const char *what) { return [this, what] { raised.emplace_back(what); }; };
        txtAmount.Change = record("txtAmount_Change");
        txtAmount.GotFocus = record("txtAmount_GotFocus");
        txtAmount.LostFocus = record("txtAmount_LostFocus");
        txtOther.GotFocus = record("txtOther_GotFocus");
        cmbStatus.Click = record("cmbStatus_Click");
        cmbStatus.Change = record("cmbStatus_Change");
        cmbRate.Click = record("cmbRate_Click");
        cmbRate.Change = record("cmbRate_Change");
        chkRebasing.Click = record("chkRebasing_Click");
        optA.Click = record("optA_Click");
        optB.Click = record("optB_Click");
        lblStatus.Change = record("lblStatus_Change");
        cmdOK.Click = record("cmdOK_Click");
    }

    // Unloads while the controls and the log still exist, since the handlers reach both through
    // the captured fixture pointer.
    void TearDown() override { form.Unload(); }

    // Counts exact matches since the log was last cleared.
    size_t count(const char *what) const { return std::count(raised.begin(), raised.end(), QString(what)); }
};

TEST_F(ControlEventsTest, DesignWritesRaiseNothing)
{
    form.Load();
    // Shows that the design function really ran; without it the empty log would prove nothing.
    EXPECT_EQ(txtAmount.Text(), "design text raises nothing");
    EXPECT_TRUE(raised.empty());
}

TEST_F(ControlEventsTest, ProgramWriteRaisesChangeOnceAndUnchangedWriteNothing)
{
    // This first use loads the form with its design text, so the write is a real change and counts
    // 1. The repeat leaves the count at 1, and emptying the box takes it to 2.
    txtAmount.setText("1,000");
    EXPECT_EQ(count("txtAmount_Change"), 1u);
    txtAmount.setText("1,000");
    EXPECT_EQ(count("txtAmount_Change"), 1u);
    txtAmount.setText("");
    EXPECT_EQ(count("txtAmount_Change"), 2u);
    EXPECT_EQ(txtAmount.Text(), "");
}

TEST_F(ControlEventsTest, ChangeHandlerSeesNewTextAndMayRewriteIt)
{
    // The amount fields empty a box whose text stops reading as a number, from inside Change.
    txtAmount.Change = [this] {
        // Logged before the rewrite, so the outer call's \"12a\" comes ahead of the nested call's
        // empty text.
        raised.emplace_back(txtAmount.Text());
        bool ok = false;
        txtAmount.Text().toDouble(&ok);
        if (!ok && !txtAmount.Text().isEmpty())
            txtAmount.setText("");
    };
    txtAmount.setText("12a");
    EXPECT_EQ(raised, (std::vector<QString>{"12a", ""}));
    EXPECT_EQ(txtAmount.Text(), "");
}

TEST_F(ControlEventsTest, TypingRaisesChangePerKeystroke)
{
    form.Show();
    // Removes the design text so that the keys build \"123\" from nothing. That write raises
    // Change itself, hence the clear that follows it.
    txtAmount.setText("");
    raised.clear();
    QTest::keyClicks(txtAmount.widget(), "123");
    EXPECT_EQ(count("txtAmount_Change"), 3u);
    EXPECT_EQ(txtAmount.Text(), "123");
    // Deleting counts like typing: the three digits gave 3 and this makes 4.
    QTest::keyClick(txtAmount.widget(), Qt::Key_Backspace);
    EXPECT_EQ(count("txtAmount_Change"), 4u);
    EXPECT_EQ(txtAmount.Text(), "12");
}

TEST_F(ControlEventsTest, KeyPressCanSwallowOrReplaceTheCharacter)
{
    form.Show();
    txtAmount.setText("");
    // The handler gets the character by reference, and what it leaves there is what reaches the
    // box; 0 drops the key.
    txtAmount.KeyPress = [](int &KeyAscii) {
        if (KeyAscii == '.')
            KeyAscii = '/';
        else if (KeyAscii < '0' || KeyAscii > '9')
            KeyAscii = 0;
    };
    // 1, 2 and 3 pass, the full stop becomes a slash and x is dropped, giving \"12/3\". The slash
    // is not put through the handler again, which would have dropped it as a character below '0'.
    QTest::keyClicks(txtAmount.widget(), "12.x3");
    EXPECT_EQ(txtAmount.Text(), "12/3");
}

TEST_F(ControlEventsTest, KeyDownReportsCodeAndShift)
{
    form.Show();
    std::vector<std::pair<int, int>> downs;
    // The codes expected below are Windows virtual-key codes, not Qt key values: 65 for A, 112 for
    // F1 and 46 for Delete. The last two produce no printable character but still raise KeyDown.
    txtAmount.KeyDown = [&](int &KeyCode, int Shift) { downs.emplace_back(KeyCode, Shift); };
    QTest::keyClick(txtAmount.widget(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(txtAmount.widget(), Qt::Key_F1);
    QTest::keyClick(txtAmount.widget(), Qt::Key_Delete);
    // The Shift key itself goes down first, as it does on the keyboard.
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{16, ui::vbShiftMask}, {65, ui::vbShiftMask}, {112, 0}, {46, 0}}));
}

TEST_F(ControlEventsTest, SelectionMembersFollowTheSystemsPositions)
{
    txtAmount.setText("12/03/2004");
    // Positions count from 0, so 3 skips \"12/\" and a length of 2 covers \"03\".
    txtAmount.setSelStart(3);
    txtAmount.setSelLength(2);
    EXPECT_EQ(txtAmount.SelStart(), 3);
    EXPECT_EQ(txtAmount.SelLength(), 2);
    EXPECT_EQ(txtAmount.SelText(), "03");
    raised.clear();
    // Replaces just the selected part, leaving \"12/\" and \"/2004\" around the new text. The
    // removal and the insertion together must raise a single Change.
    txtAmount.setSelText("07");
    EXPECT_EQ(txtAmount.Text(), "12/07/2004");
    EXPECT_EQ(count("txtAmount_Change"), 1u);
}

TEST_F(ControlEventsTest, MaskShowsLiteralsAndPrompts)
{
    txtAmount.setText("");
    // With no text, each # reads as a space and the slashes stay, so Text() has ten characters
    // instead of being empty.
    txtAmount.setMask("##/##/####");
    EXPECT_EQ(txtAmount.Text(), "  /  /    ");
    txtAmount.setText("12/03/2004");
    EXPECT_EQ(txtAmount.Text(), "12/03/2004");
    // The mask goes first, because an emptied box reads as its literals and prompts while a mask
    // is set.
    txtAmount.setMask("");
    txtAmount.setText("");
    EXPECT_EQ(txtAmount.Text(), "");
}

TEST_F(ControlEventsTest, DropDownListIndexRaisesClickAndTextFollows)
{
    // The design added two entries, and adding them chose none.
    EXPECT_EQ(cmbStatus.ListIndex(), -1);
    EXPECT_EQ(cmbStatus.Text(), "");
    cmbStatus.setListIndex(1);
    EXPECT_EQ(cmbStatus.Text(), "Trust");
    EXPECT_EQ(count("cmbStatus_Click"), 1u);
    // Choosing the current index again is no change, so Click stays at 1.
    cmbStatus.setListIndex(1);
    EXPECT_EQ(count("cmbStatus_Click"), 1u);
    // Text that names an entry chooses it, just as its index would: \"Individual\" moves the index
    // from 1 to 0 and raises the second Click. Change is not raised for this style.
    cmbStatus.setText("Individual");
    EXPECT_EQ(cmbStatus.ListIndex(), 0);
    EXPECT_EQ(count("cmbStatus_Click"), 2u);
    EXPECT_EQ(count("cmbStatus_Change"), 0u);
    try {
        // Text outside the list raises error 383. FAIL ends the test at once if no error comes.
        cmbStatus.setText("Company");
        FAIL() << "a drop-down list takes only its own entries";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 383);
    }
    try {
        // With two entries the last index is 1, so 2 is the first one out of range and gives error
        // 380.
        cmbStatus.setListIndex(2);
        FAIL() << "no third entry";
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 380);
    }
}

TEST_F(ControlEventsTest, ComboItemDataAndListFollowInsertsAndRemovals)
{
    // Clear also drops the design text \"Combo1\", which is why Text() is empty below although no
    // entry was chosen.
    cmbRate.Clear();
    cmbRate.AddItem("28");
    // NewIndex tells where the latest AddItem put its entry, which is not the end of the list when
    // a position was given.
    cmbRate.setItemData(cmbRate.NewIndex(), 28);
    // Inserting at 0 pushes \"28\" to index 1, and its item data of 28 has to move with it.
    cmbRate.AddItem("18", 0);
    cmbRate.setItemData(cmbRate.NewIndex(), 18);
    EXPECT_EQ(cmbRate.ListCount(), 2);
    EXPECT_EQ(cmbRate.List(0), "18");
    EXPECT_EQ(cmbRate.ItemData(1), 28);
    EXPECT_EQ(cmbRate.ListIndex(), -1) << "adding entries chooses none";
    EXPECT_EQ(cmbRate.Text(), "");
    cmbRate.setListIndex(1);
    EXPECT_EQ(cmbRate.Text(), "28");
    // Removing the entry in front shifts the chosen one from index 1 to 0; the choice and its data
    // stay with \"28\".
    cmbRate.RemoveItem(0);
    EXPECT_EQ(cmbRate.ListIndex(), 0);
    EXPECT_EQ(cmbRate.ItemData(0), 28);
    // Past the end, List gives an empty string while ItemData raises an error.
    EXPECT_EQ(cmbRate.List(5), "");
    EXPECT_THROW(cmbRate.ItemData(5), vb::RuntimeError);
}

TEST_F(ControlEventsTest, TypedComboTextRaisesChangeAndLeavesNoEntryChosen)
{
    cmbRate.AddItem("18");
    cmbRate.AddItem("28");
    // Starts from a chosen entry so that the typing has a choice to undo.
    cmbRate.setListIndex(0);
    form.Show();
    raised.clear();
    // The keys go to the line edit inside the Qt combo box, which exists only while the combo is
    // editable.
    QLineEdit *edit = static_cast<QComboBox *>(cmbRate.widget())->lineEdit();
    // With \"18\" selected, the first key replaces it. The text goes to \"4\" and then \"40\",
    // which makes two Changes, and neither text is an entry.
    edit->selectAll();
    QTest::keyClicks(edit, "40");
    EXPECT_EQ(cmbRate.Text(), "40");
    EXPECT_EQ(cmbRate.ListIndex(), -1);
    EXPECT_EQ(count("cmbRate_Change"), 2u);
    EXPECT_EQ(count("cmbRate_Click"), 0u);
    // A write by the program counts as a Change here too, even though \"28\" is in the list.
    cmbRate.setText("28");
    EXPECT_EQ(count("cmbRate_Change"), 3u);
}

TEST_F(ControlEventsTest, Forms2ComboChoosesTheEntryItsValueNames)
{
    cmbRate.setForms2(true);
    cmbRate.AddItem("Smith");
    cmbRate.AddItem("Jones");
    // In this mode naming an entry by value chooses it and raises both Click and Change, once
    // each; the drop-down list above raises only Click.
    cmbRate.setValue("Jones");
    EXPECT_EQ(cmbRate.ListIndex(), 1);
    EXPECT_EQ(count("cmbRate_Click"), 1u);
    EXPECT_EQ(count("cmbRate_Change"), 1u);
}

TEST_F(ControlEventsTest, CheckBoxValueRaisesClickOnChangeOnly)
{
    chkRebasing.setValue(ui::vbChecked);
    // The value is already checked, so nothing is raised. Setting grey makes the second Click and
    // the mouse the third.
    chkRebasing.setValue(ui::vbChecked);
    EXPECT_EQ(count("chkRebasing_Click"), 1u);
    chkRebasing.setValue(ui::vbGrayed);
    EXPECT_EQ(chkRebasing.Value(), ui::vbGrayed);
    form.Show();
    // Aims 8 pixels from the left edge, at the tick box, instead of the widget's centre where
    // QTest clicks by default.
    QTest::mouseClick(chkRebasing.widget(), Qt::LeftButton, {}, QPoint(8, chkRebasing.widget()->height() / 2));
    EXPECT_EQ(chkRebasing.Value(), ui::vbChecked) << "a click on a grey box ticks it";
    EXPECT_EQ(count("chkRebasing_Click"), 3u);
}

TEST_F(ControlEventsTest, OptionButtonsExcludeEachOtherAndOnlyTheSetOneClicks)
{
    optA.setValue(true);
    // Setting B clears A, but A raises no Click for being cleared, so the log holds one entry per
    // write.
    optB.setValue(true);
    EXPECT_FALSE(optA.Value());
    EXPECT_TRUE(optB.Value());
    EXPECT_EQ(raised, (std::vector<QString>{"optA_Click", "optB_Click"}));
}

TEST_F(ControlEventsTest, LabelCaptionRaisesChange)
{
    // The design left \"Ready\", so this is the first change. The repeat raises nothing and going
    // back to \"Ready\" is the second.
    lblStatus.setCaption("Saving...");
    lblStatus.setCaption("Saving...");
    lblStatus.setCaption("Ready");
    EXPECT_EQ(count("lblStatus_Change"), 2u);
}

TEST_F(ControlEventsTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton)
{
    cmdOK.setDefault(true);
    form.Show();
    // Sent to the text box, so the form has to pass Enter on to its default button.
    QTest::keyClick(txtAmount.widget(), Qt::Key_Return);
    EXPECT_EQ(count("cmdOK_Click"), 1u);
    // No button has the cancel role yet, so Escape leaves the count at 1.
    QTest::keyClick(txtAmount.widget(), Qt::Key_Escape);
    EXPECT_EQ(count("cmdOK_Click"), 1u);
    // Taken away so that the next press can only come from the cancel role.
    cmdOK.setDefault(false);
    cmdOK.setCancel(true);
    QTest::keyClick(txtAmount.widget(), Qt::Key_Escape);
    EXPECT_EQ(count("cmdOK_Click"), 2u);
}

TEST_F(ControlEventsTest, FocusMovesRaiseLostAndGotFocus)
{
    // The log is not cleared after showing, so the list below covers everything from here: one
    // GotFocus in total for the first box, then its LostFocus ahead of the other's GotFocus.
    form.Show();
    txtAmount.SetFocus();
    txtOther.SetFocus();
    EXPECT_EQ(raised, (std::vector<QString>{"txtAmount_GotFocus", "txtAmount_LostFocus", "txtOther_GotFocus"}));
    EXPECT_EQ(form.ActiveControl(), &txtOther);
}

TEST_F(ControlEventsTest, ValidateCancelKeepsTheFocus)
{
    form.Show();
    txtAmount.SetFocus();
    txtAmount.Validate = [](bool &Cancel) { Cancel = true; };
    txtOther.SetFocus();
    // Lets pending events run, so that a focus change arriving late would show up in the checks.
    ui::DoEvents();
    EXPECT_EQ(form.ActiveControl(), &txtAmount);
    EXPECT_EQ(count("txtAmount_LostFocus"), 0u);
    EXPECT_EQ(count("txtOther_GotFocus"), 0u);
}


TEST_F(ControlEventsTest, SetFocusIsError5WhereTheControlCannotTakeIt)
{
    // The cases run in this order on one form. Each step undoes what the one before it did, so
    // moving or removing one changes what the others test.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"hidden control", [this] { form.Show(); txtAmount.setVisible(false); }},
        {"disabled control", [this] { form.Show(); txtAmount.setVisible(true); txtAmount.setEnabled(false); }},
        {"hidden form", [this] { txtAmount.setEnabled(true); form.Hide(); }},
        {"control in a disabled frame", [this] { form.Show(); fraOptions.setEnabled(false); }},
    };
    for (const auto &[name, arrange] : cases) {
        arrange();
        // Picks the target by the case's text, so renaming that case means changing it here as
        // well. The option button itself stays enabled; only its frame is disabled.
        ui::Control &target = std::string(name) == "control in a disabled frame" ? static_cast<ui::Control &>(optA)
                                                                                  : txtAmount;
        try {
            target.SetFocus();
            // Records the failure and goes on, so the later cases still run.
            ADD_FAILURE() << name << ": SetFocus succeeded";
        } catch (const vb::RuntimeError &e) {
            EXPECT_EQ(e.number(), 5) << name;
            EXPECT_EQ(e.description(), "Invalid procedure call or argument") << name;
        }
    }
}

TEST_F(ControlEventsTest, PositionsAreInTwips)
{
    txtAmount.Move(1500, 300, 3000, 285);
    // The pixel figures below depend on this ratio: 1500/15 = 100, 300/15 = 20, 3000/15 = 200 and
    // 285/15 = 19. All divide evenly, so rounding plays no part.
    EXPECT_DOUBLE_EQ(ui::Screen::TwipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(txtAmount.Left(), 1500);
    EXPECT_DOUBLE_EQ(txtAmount.Width(), 3000);
    EXPECT_DOUBLE_EQ(txtAmount.Height(), 285);
    EXPECT_EQ(txtAmount.widget()->geometry(), QRect(100, 20, 200, 19));
}

} // namespace

TEST(ControlMouseTest, AMoveWithNoButtonReachesOnlyTheControlUnderTheMouse)
{
    TestForm form;
    ui::Frame fraData{&form, "fraData"};
    ui::Label lblLink{&form, "lblLink"};
    form.design = [&](TestForm &f) {
        fraData.Create(f, 120, 120, 4000, 2000);
        // The label lies inside the frame, so in Qt a move that the label ignores would go on to
        // the frame.
        lblLink.Create(fraData, 240, 480, 1500, 300);
        lblLink.setCaption("Claims");
    };
    std::vector<QString> moves;
    fraData.MouseMove = [&](int, int, float, float) { moves.emplace_back("frame"); };
    lblLink.MouseMove = [&](int, int, float, float) { moves.emplace_back("label"); };
    form.Show();
    QWidget *label = lblLink.widget();
    // Qt delivers moves without a pressed button only to widgets that track the mouse. The events
    // below are sent directly and would arrive anyway, so tracking is checked separately.
    EXPECT_TRUE(label->hasMouseTracking());
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &overLabel);
    EXPECT_EQ(moves, std::vector<QString>{"label"}) << "the frame must not hear a move over its label";
    QMouseEvent overFrame(QEvent::MouseMove, QPointF(5, 5), fraData.widget()->mapToGlobal(QPointF(5, 5)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The frame does listen, so its silence during the first move was not for want of a handler.
    QApplication::sendEvent(fraData.widget(), &overFrame);
    EXPECT_EQ(moves, (std::vector<QString>{"label", "frame"}));
    // Unloads while the log that the handlers capture by reference still exists.
    form.Unload();
}
