/*
 * Shows the product's name, version, legal notice and web link in a fixed layout. The constructor
 * connects the clicks, Design places the controls, and Form_Load fills the captions that depend on
 * the program and its installation. The link's caption doubles as its data: lblWeb_Click reads the
 * address back from the label. GetKeyValue works apart from all this and touches no control.
 */
#include "shell/frmAboutNew.h"

#include "platform/basic/RuntimeError.h"
#include "platform/files/Application.h"
#include "platform/settings/RegistryKey.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Interaction.h"
#include "shell/CentreOnScreen.h"
#include "shell/HandlerGuard.h"
#include "shell/VersionInformation.h"

namespace {

// The most a value may hold to be read, as the key's reader allows.
constexpr qsizetype kValueBuffer = 1024;

// The error a browser that cannot be started gives, as an automation server that cannot be made does.
constexpr int kBrowserNotStarted = 429;

} // namespace

// The function has the same name as the class and hides it, so the type has to be written `class
// frmAboutNew` here.
class frmAboutNew &frmAboutNew()
{
    return ui::FormRegistry::instance<class frmAboutNew>();
}

frmAboutNew::frmAboutNew() : Form(QStringLiteral("frmAboutNew"))
{
    lblWeb.Click = HandlerGuard::Guarded(QStringLiteral("lblWeb_Click"), [this] { lblWeb_Click(); });
    cmdOK.Click = [this] { Unload(); };
}

frmAboutNew::~frmAboutNew() = default;

void frmAboutNew::Design()
{
    setCaption("About Pelmar Almont");
    Move(0, 0, 6000, 3300);
    // Centring follows Move, which gives the form its size; the position 0, 0 is only provisional.
    CentreOnScreen(*this);
    Image1.Create(*this, 240, 240, 960, 960);
    Image1.setPicture(QStringLiteral(":/shell/about.png"));
    // Created before the labels that take it as their parent.
    Frame1.Create(*this, 1440, 120, 4320, 2280);
    Label3.Create(Frame1, 180, 300, 3900, 375);
    Label3.setCaption("Pelmar Almont");
    Label3.setFontName("Tahoma");
    Label3.setFontSize(14);
    Label3.setFontBold(true);
    Label3.setBackStyle(0);
    Label2.Create(Frame1, 180, 780, 1500, 255);
    Label2.setCaption("Product Release:");
    Label2.setBackStyle(0);
    lblVersion.Create(Frame1, 1680, 780, 2400, 255);
    lblVersion.setBackStyle(0);
    lblCopyright.Create(Frame1, 180, 1140, 3960, 480);
    lblCopyright.setWordWrap(true);
    lblCopyright.setBackStyle(0);
    lblWeb.Create(Frame1, 180, 1740, 3960, 255);
    lblWeb.setForeColor(0xFF0000);
    lblWeb.setFontUnderline(true);
    lblWeb.setBackStyle(0);
    lblWeb.setToolTipText("Click to jump to the Quorvex web site");
    cmdOK.Create(*this, 4560, 2580, 1200, 375);
    cmdOK.setCaption("&OK");
    cmdOK.setDefault(true);
    // With setDefault above, both Enter and Escape press OK.
    cmdOK.setCancel(true);
}

void frmAboutNew::Form_Load()
{
    // The box opens whatever fails here; the labels left over keep their design captions.
    try {
        lblCopyright.setCaption(VersionInformation::LegalCopyright());
        // Version parts 1, 10 and 0 give " Version 1.10.0", with the leading space.
        lblVersion.setCaption(QStringLiteral(" Version ") + QString::number(files::Application::major()) + QLatin1Char('.')
                              + QString::number(files::Application::minor()) + QLatin1Char('.')
                              + QString::number(files::Application::revision()));
        // Read last, so that a failure here leaves the notice and the version already in place.
        lblWeb.setCaption(VersionInformation::MakerWebAddress());
    } catch (const vb::RuntimeError &) {
    }
    // No address, no link to follow.
    lblWeb.setVisible(!lblWeb.Caption().isEmpty());
}

void frmAboutNew::lblWeb_Click()
{
    const QString address = lblWeb.Caption();
    if (address.isEmpty())
        return;
    // The secure form of the web's protocol.
    if (!ui::openUrl(QStringLiteral("https://") + address))
        ui::MsgBox(QStringLiteral("Error ") + QString::number(kBrowserNotStarted)
                       + QStringLiteral(": Internet Explorer could not be initialised."),
                   ui::vbCritical, QStringLiteral("IE Failure"));
}

bool frmAboutNew::GetKeyValue(settings::HKEY KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    // Reading needs no more than read access.
    const auto key = settings::RegistryKey::open(KeyRoot, KeyName, settings::RegistryAccess::Read);
    // A key that cannot be opened and a value that is missing both end as an empty optional, so
    // one test below covers them.
    const auto value = key ? key->value(SubKeyRef) : std::nullopt;
    // A value of exactly 1024 still passes; a larger one counts as unreadable and is not cut
    // short.
    if (!value || value->dataSize() > kValueBuffer) {
        KeyVal.clear();
        return false;
    }
    switch (value->type) {
    case settings::REG_SZ:
    case settings::REG_EXPAND_SZ:
        KeyVal = value->text;
        break;
    case settings::REG_DWORD:
        // Only the digits are put in upper case, without padding: 255 gives "&hFF" and 0 gives
        // "&h0".
        KeyVal = QStringLiteral("&h") + QString::number(value->number, 16).toUpper();
        break;
    default:
        break;
    }
    return true;
}
