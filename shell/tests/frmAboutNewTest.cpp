/*
 * Opens the About dialog from the main window's menu to check its captions and the page a click
 * opens, and calls its registry reader directly. The dialog is modal, so showAbout queues a
 * callback first and then triggers the menu; the callback runs while the dialog is up and ends by
 * pressing OK. The registry test shows no window, but must write its keys before it takes away
 * write access.
 */
#include "shell/tests/ShellFixture.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/RegistryKey.h"
#include "shell/frmAboutNew.h"
#include "shell/frmMDI.h"

#include <gtest/gtest.h>

namespace {

class frmAboutNewTest : public pelmartest::ShellTest {
protected:
    void showAbout(std::function<void(class frmAboutNew &)> act)
    {
        modals.expect(QStringLiteral("frmAboutNew"), [act](ui::Form &f) {
            auto &about = static_cast<class frmAboutNew &>(f);
            act(about);
            about.cmdOK.setValue(true);
        });
        frmMDI().mnuAbout.trigger();
    }
};

TEST_F(frmAboutNewTest, ShowsTheReleaseTheLegalNoticeAndTheMakersAddressWhichAClickOpens)
{
    settings::InstallationSettings(env.programFolder()).setValue(QStringLiteral("Maker/WebAddress"), QStringLiteral("www.quorvex.example"));
    showMainWindow();
    showAbout([](class frmAboutNew &about) {
        EXPECT_EQ(about.Caption(), QStringLiteral("About Pelmar Almont"));
        EXPECT_EQ(about.Label2.Caption(), QStringLiteral("Product Release:"));
        EXPECT_EQ(about.lblVersion.Caption(), QStringLiteral(" Version 1.0.0"));
        EXPECT_FALSE(about.lblCopyright.Caption().isEmpty());
        EXPECT_EQ(about.lblWeb.Caption(), QStringLiteral("www.quorvex.example"));
        about.lblWeb.Click();
    });
    EXPECT_EQ(env.answers().openedUrls(), QStringList{QStringLiteral("https://www.quorvex.example")});
}

TEST_F(frmAboutNewTest, GetKeyValueReadsWithReadAccessOnly)
{
    env.setMachineWritable(true);
    {
        // The inner block destroys the key object before write access is withdrawn.
        auto key = settings::RegistryKey::create(settings::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
        ASSERT_TRUE(key);
        key->setValue(QStringLiteral("PATH"), settings::RegistryValue::fromText(QStringLiteral("/usr/bin/msinfo")));
        // A number comes back as hexadecimal text: 26 is 1 * 16 + 10, hence &h1A below.
        key->setValue(QStringLiteral("Size"), settings::RegistryValue::fromDword(26));
        key->setValue(QStringLiteral("Blob"), settings::RegistryValue::fromBytes(QByteArray("\x01\x02", 2)));
    }
    // As an ordinary user sees the machine-wide registry: readable, not writable.
    env.setMachineWritable(false);
    // A binary value counts as found yet leaves the caller's text alone; a missing value or key
    // gives false and empties it.
    const struct {
        const char *key;
        const char *value;
        bool found;
        QString text;
    } cases[] = {
        {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", true, QStringLiteral("/usr/bin/msinfo")},
        {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "Size", true, QStringLiteral("&h1A")},
        {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "Blob", true, QStringLiteral("unchanged")},
        {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "Missing", false, QString()},
        {"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", false, QString()},
    };
    for (const auto &c : cases) {
        // Preset, so that a text left alone differs from one that was emptied.
        QString text = QStringLiteral("unchanged");
        EXPECT_EQ(frmAboutNew().GetKeyValue(settings::HKEY_LOCAL_MACHINE, QLatin1String(c.key), QLatin1String(c.value), text),
                  c.found)
            << c.value;
        EXPECT_EQ(text, c.text) << c.value;
    }
}

} // namespace
