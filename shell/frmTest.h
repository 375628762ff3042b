#pragma once

#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/UpDown.h"

#include <QString>
#include <QtGlobal>

/**
 * The programmers' test form: a scratch window for trying input controls, shown (not modally) from
 * the developer menus. The money box groups its digits by thousands as they are typed, and each value
 * control shows its name and value in a box when it changes. It touches none of the program's data.
 *
 *     frmTest().Show();
 */
class frmTest : public ui::Form {
public:
    frmTest();
    ~frmTest() override;

    ui::TextBox txtMoney{this, "txtMoney"};
    ui::CommandButton Command1{this, "Command1"};
    ui::ScrollBar FlatScrollBar1{this, "FlatScrollBar1"};
    ui::ScrollBar ScrollBar1{this, "ScrollBar1"};
    ui::UpDown SpinButton1{this, "SpinButton1"};
    ui::UpDown UpDown1{this, "UpDown1"};
    ui::ScrollBar VScroll1{this, "VScroll1"};

    // Controls to try out, with no behaviour of their own.
    ui::DatePicker DTPicker1{this, "DTPicker1"};
    ui::DatePicker DTPicker2{this, "DTPicker2"};
    ui::TextBox MaskEdBox1{this, "MaskEdBox1"};
    ui::TextBox MaskEdBox2{this, "MaskEdBox2"};
    ui::TextBox MaskEdBox3{this, "MaskEdBox3"};
    ui::TextBox Text1{this, "Text1"};
    ui::Frame Frame1{this, "Frame1"};
    ui::CommandButton CommandButton1{this, "CommandButton1"};
    ui::CommandButton CommandButton2{this, "CommandButton2"};
    ui::OptionButton OptionButton1{this, "OptionButton1"};
    ui::CheckBox CheckBox1{this, "CheckBox1"};
    ui::TextBox TextBox1{this, "TextBox1"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void txtMoney_Change();
    // Shows the control's name and its value in a box.
    void ShowControlValue(const ui::Control &control, int value);

    // The length of the money box's text after its last change.
    qint16 intLastLength = 0;
};

// The one test form of the run.
class frmTest &frmTest();
