#pragma once

#include "platform/settings/RegistryValue.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <QString>

/**
 * The about box: the product name, its version and legal notice, and the maker's web address, which
 * a click opens in the desktop's browser. Shown modally from Help > About Pelmar...
 *
 *     frmAboutNew().Show(ui::vbModal);
 *
 * Its load passes over any failure and the box still opens; a browser that cannot be started is
 * reported in a box and the about box stays open.
 */
class frmAboutNew : public ui::Form {
public:
    frmAboutNew();
    ~frmAboutNew() override;

    // Reads a value of an existing registry key, opened for reading only, into value: a text as it is
    // stored, a DWORD as "&h" and its hex digits; any other type leaves value as it was. Returns false
    // and an empty value when the key or the value cannot be read.
    bool GetKeyValue(settings::HKEY KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

    ui::Image Image1{this, "Image1"};
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label2{this, "Label2"};
    ui::Label lblVersion{this, "lblVersion"};
    ui::Label lblCopyright{this, "lblCopyright"};
    ui::Label lblWeb{this, "lblWeb"};
    ui::CommandButton cmdOK{this, "cmdOK"};

protected:
    void Design() override;
    void Form_Load() override;

private:
    void lblWeb_Click();
};

// The one about box of the run.
class frmAboutNew &frmAboutNew();
