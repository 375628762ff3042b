/*
 * Builds a window of sample controls and reacts to two kinds of change. Typing in the money box
 * rewrites its text with thousands separators and then places the caret, using the length that
 * intLastLength keeps from the change before. The scroll bars and the up-down arrows all lead to
 * ShowControlValue through handlers attached in the constructor.
 */
#include "shell/frmTest.h"

#include "platform/basic/Format.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"

class frmTest &frmTest()
{
    return ui::FormRegistry::instance<class frmTest>();
}

frmTest::frmTest() : Form(QStringLiteral("frmTest"))
{
    txtMoney.Change = HandlerGuard::Guarded(QStringLiteral("txtMoney_Change"), [this] { txtMoney_Change(); });
    // The pointer is captured by value, because the loop variable is gone when the handler runs;
    // the control it points to is a member and lives as long as the form.
    for (ui::ScrollBar *bar : {&FlatScrollBar1, &ScrollBar1, &VScroll1})
        bar->Change = [this, bar] { ShowControlValue(*bar, bar->Value()); };
    for (ui::UpDown *arrows : {&SpinButton1, &UpDown1})
        arrows->Change = [this, arrows] { ShowControlValue(*arrows, arrows->Value()); };
}

frmTest::~frmTest() = default;

void frmTest::Design()
{
    setCaption("Programmers Test Form");
    Move(0, 0, 9000, 6000);
    CentreOnScreen(*this);
    txtMoney.Create(*this, 240, 240, 2400, 315);
    Command1.Create(*this, 2880, 240, 1200, 375);
    Command1.setCaption("Command1");
    FlatScrollBar1.Create(*this, 240, 840, 3840, 255);
    for (ui::ScrollBar *bar : {&ScrollBar1, &VScroll1}) {
        bar->setVertical(true);
        // The two upright bars differ only in their left edge, 4440 for ScrollBar1 and 4800 for
        // VScroll1.
        bar->Create(*this, bar == &ScrollBar1 ? 4440 : 4800, 240, 255, 2400);
        bar->setMax(100);
    }
    FlatScrollBar1.setMax(100);
    SpinButton1.Create(*this, 5280, 240, 255, 495);
    UpDown1.Create(*this, 5760, 240, 255, 495);
    for (ui::UpDown *arrows : {&SpinButton1, &UpDown1})
        arrows->setMax(100);

    DTPicker1.Create(*this, 240, 1320, 1800, 315);
    DTPicker2.Create(*this, 2280, 1320, 1800, 315);
    const std::pair<ui::TextBox *, const char *> masked[] = {
        {&MaskEdBox1, "##/##/####"}, {&MaskEdBox2, "##:##"}, {&MaskEdBox3, "#####-######"}};
    // The three masked boxes stand 420 apart, with their tops at 1800, 2220 and 2640.
    double top = 1800;
    for (const auto &[box, mask] : masked) {
        box->Create(*this, 240, top, 1800, 315);
        box->setMask(QString::fromLatin1(mask));
        top += 420;
    }
    Text1.Create(*this, 2280, 1800, 1800, 315);
    Frame1.Create(*this, 240, 3240, 5400, 2160);
    Frame1.setCaption("Frame1");
    CommandButton1.Create(Frame1, 240, 360, 1560, 375);
    CommandButton1.setCaption("CommandButton1");
    CommandButton2.Create(Frame1, 1920, 360, 1560, 375);
    CommandButton2.setCaption("CommandButton2");
    OptionButton1.Create(Frame1, 240, 900, 2000, 315);
    OptionButton1.setCaption("OptionButton1");
    CheckBox1.Create(Frame1, 240, 1320, 2000, 315);
    CheckBox1.setCaption("CheckBox1");
    TextBox1.Create(Frame1, 2880, 900, 2280, 315);
}

void frmTest::Form_Load()
{
    intLastLength = 0;
}

void frmTest::txtMoney_Change()
{
    // Read before the text is replaced, since setting new text can move the caret.
    const int caret = txtMoney.SelStart();
    txtMoney.setText(vb::Format(txtMoney.Text(), QStringLiteral("###,###,###")));
    const int length = static_cast<int>(txtMoney.Text().size());
    const int newCaret = length - intLastLength + caret + 1;
    // The sum falls below zero when the text shrinks a lot: with "1,234" deleted as a whole, 0 - 5
    // + 0 + 1 gives -4, and the caret is then left alone.
    if (newCaret > 0)
        txtMoney.setSelStart(newCaret);
    intLastLength = static_cast<qint16>(length);
}

void frmTest::ShowControlValue(const ui::Control &control, int value)
{
    ui::MsgBox(control.Name() + QStringLiteral(": ") + QString::number(value));
}
