#pragma once

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"

#include <QString>
#include <memory>

class clsShowData;

/**
 * What the two rate-table windows share: the read-only grid flxMain with the information line lblInfo
 * under it, the hidden title measure lblSize, the OK button, and the layout that follows the window's
 * size. Each window makes its own clsShowData when it is created and hands it itself.
 *
 *     class frmShowDataModal : public ShowDataForm { ... };
 */
class ShowDataForm : public ui::Form {
public:
    ~ShowDataForm() override;

    ui::Grid flxMain{this, "flxMain"};
    ui::Label lblInfo{this, "lblInfo"};
    ui::Label lblSize{this, "lblSize"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    // infoFont is the face of the information line, which differs between the two windows.
    ShowDataForm(QString name, QString infoFont);

    void Design() override;
    void Form_Resize() override;

    clsShowData &ShowData() { return *objShowData; }

private:
    QString strInfoFont;
    std::unique_ptr<clsShowData> objShowData;
};
