/*
 * Checks a recent-entries menu control from the outside: by the captions in a small host window's
 * menu, the events it raises and the values it leaves in the registry. Tests get their window from
 * start(), except the one for an unbound menu. Calling start() again stands for a restart, since
 * the entries must then come back from the registry alone. Tests that need particular saved
 * entries write them with store() before start(), because binding the menu supplies the identifier
 * they are read under.
 */
#include "components/filemenulist/FileMenuList.h"

#include "platform/settings/RegistryKey.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kKey = QStringLiteral("Software\\Quorvex Software\\Tavry\\");

// A window with a File menu whose recent entries the control fills.
class MenuHost : public ui::Form {
public:
    explicit MenuHost(Tavry::PropertyBag design) : Form(QStringLiteral("frmMenuHost")), saved(std::move(design))
    {
        tavryFile.ListNowEmpty = [this] { events.push_back(QStringLiteral("ListNowEmpty")); };
        tavryFile.ListNowHasItems = [this] { events.push_back(QStringLiteral("ListNowHasItems")); };
        // The index is zero-based while captions count from 1: triggering item 1, "&2 Jones",
        // passes that caption to RealFileName and leaves "Jones" in opened.
        mnuLast.On(&ui::Menu::Click, [this](int Index) { opened = tavryFile.RealFileName(mnuLast[Index].Caption()); });
    }

    ui::Menu mnuFile{this, QStringLiteral("mnuFile")};
    ui::ControlArray<ui::Menu> mnuLast{this, QStringLiteral("mnuLast")};
    Tavry::FileMenuList tavryFile{this, QStringLiteral("tavryFile")};
    Tavry::PropertyBag saved;
    std::vector<QString> events;
    QString opened;

    // The captions of the items shown, in menu order.
    QStringList shown()
    {
        QStringList captions;
        mnuLast.forEach([&](ui::Menu &item) {
            if (item.Visible())
                captions << item.Caption();
        });
        return captions;
    }

protected:
    void Design() override
    {
        mnuFile.Create(*this, QStringLiteral("&File"));
        // Only item 0 is made here; the control itself adds the rest up to its maximum (Count() is
        // 12 after setMaxItems(12)).
        mnuLast.Create(0, mnuFile, QString());
        mnuLast[0].setVisible(false);
        tavryFile.Create(saved);
    }
};

class FileMenuListTest : public pelmartest::PelmarTest {
protected:
    // A fresh window, as at each start of the program, bound to the identifier "pelmar".
    MenuHost &start(Tavry::PropertyBag design = {{"TrueFile", false}})
    {
        if (host)
            host->Unload();
        // make_unique builds the new window before the assignment destroys the old one, so the old
        // one is unloaded first. A reference from an earlier start() dangles from here on.
        host = std::make_unique<MenuHost>(std::move(design));
        host->tavryFile.InitialiseMenu(QStringLiteral("pelmar"), host->mnuLast);
        return *host;
    }

    void TearDown() override
    {
        if (host)
            host->Unload();
    }

    static QString stored(const QString &name)
    {
        // A missing key and a missing value give different texts, so a test can tell that nothing
        // was ever written from one value being absent.
        const auto key = settings::RegistryKey::open(settings::HKEY_CURRENT_USER, kKey);
        if (!key)
            return QStringLiteral("<no key>");
        const auto value = key->value(name);
        return value ? value->text : QStringLiteral("<none>");
    }

    static void store(const QString &name, const QString &text)
    {
        settings::RegistryKey::create(settings::HKEY_CURRENT_USER, kKey)->setValue(name, settings::RegistryValue::fromText(text));
    }

    std::unique_ptr<MenuHost> host;
};

TEST_F(FileMenuListTest, KeepsTheListAcrossRestarts)
{
    MenuHost &first = start();
    for (const char *name : {"Smith 2004", "Jones", "Brown shares"})
        first.tavryFile.FileLoaded(QLatin1String(name));
    EXPECT_EQ(first.shown(), (QStringList{"&1 Brown shares", "&2 Jones", "&3 Smith 2004"}));
    EXPECT_EQ(stored("pelmar FilesKept"), "4");
    EXPECT_EQ(stored("pelmar(1)"), "Brown shares");
    EXPECT_EQ(stored("pelmar(3)"), "Smith 2004");

    // This call destroys first, so only second may be used below.
    MenuHost &second = start();
    EXPECT_EQ(second.shown(), (QStringList{"&1 Brown shares", "&2 Jones", "&3 Smith 2004"}));
    second.mnuLast[1].trigger();
    EXPECT_EQ(second.opened, "Jones");
}

TEST_F(FileMenuListTest, AnOpenedEntryMovesToTheTop)
{
    MenuHost &h = start();
    // The second B moves up from place 2 instead of being added: C, B, A becomes B, C, A.
    for (const char *name : {"A", "B", "C", "B"})
        h.tavryFile.FileLoaded(QLatin1String(name));
    EXPECT_EQ(h.shown(), (QStringList{"&1 B", "&2 C", "&3 A"}));
    // Names differing only in letter case are the same entry.
    h.tavryFile.FileLoaded(QStringLiteral("a"));
    EXPECT_EQ(h.shown(), (QStringList{"&1 a", "&2 B", "&3 C"}));
}

TEST_F(FileMenuListTest, ShortensLongEntries)
{
    struct Case {
        const char *entry;
        const char *caption;
    };
    // With a maximum of 20, text of 20 characters stays whole and longer text keeps at most its
    // last 23 behind three dots. 26 letters lose A to C; 21 letters lose none and still get the
    // dots.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "&1 ...DEFGHIJKLMNOPQRSTUVWXYZ"},
        {"ABCDEFGHIJKLMNOPQRSTU", "&1 ...ABCDEFGHIJKLMNOPQRSTU"},
        {"ABCDEFGHIJKLMNOPQRST", "&1 ABCDEFGHIJKLMNOPQRST"},
    };
    MenuHost &h = start();
    h.tavryFile.setMaxTextLength(20);
    for (const Case &c : cases) {
        h.tavryFile.FileLoaded(QLatin1String(c.entry));
        EXPECT_EQ(h.mnuLast[0].Caption(), QLatin1String(c.caption));
    }
    h.tavryFile.setMaxTextLength(3);
    EXPECT_EQ(h.tavryFile.MaxTextLength(), 5);
}

TEST_F(FileMenuListTest, OpensExactlyTheEntryClickedWhateverTheShortenedCaptions)
{
    MenuHost &h = start();
    h.tavryFile.setMaxTextLength(5);
    // Both shorten to "...12345678" after their numbers.
    h.tavryFile.FileLoaded(QStringLiteral("First client 12345678"));
    h.tavryFile.FileLoaded(QStringLiteral("Second client 12345678"));
    ASSERT_EQ(h.shown(), (QStringList{"&1 ...12345678", "&2 ...12345678"}));
    // The captions differ only in their number, so the lookup has to go by that and not by the
    // text after it.
    h.mnuLast[1].trigger();
    EXPECT_EQ(h.opened, "First client 12345678");
    h.mnuLast[0].trigger();
    EXPECT_EQ(h.opened, "Second client 12345678");
    EXPECT_EQ(h.tavryFile.RealFileName(QStringLiteral("&2 ...12345678")), "First client 12345678");
    EXPECT_EQ(h.tavryFile.RealFileName(QStringLiteral("&3 nothing")), "");
}

TEST_F(FileMenuListTest, LoweringTheMaximumDropsItemsAndValues)
{
    MenuHost &h = start();
    h.tavryFile.setMaxItems(12);
    EXPECT_EQ(h.mnuLast.Count(), 12);
    // Entry 12 is loaded last and becomes number 1, so entry 9 is number 4 and the last to survive
    // a maximum of 4.
    for (int i = 1; i <= 12; ++i)
        h.tavryFile.FileLoaded(QStringLiteral("Entry %1").arg(i));
    EXPECT_EQ(h.shown().size(), 12);
    h.tavryFile.setMaxItems(4);
    EXPECT_EQ(h.mnuLast.Count(), 4);
    EXPECT_EQ(stored("pelmar FilesKept"), "4");
    EXPECT_EQ(stored("pelmar(4)"), "Entry 9");
    for (int n = 5; n <= 12; ++n)
        EXPECT_EQ(stored(QStringLiteral("pelmar(%1)").arg(n)), " ") << n;
    EXPECT_EQ(h.shown(), (QStringList{"&1 Entry 12", "&2 Entry 11", "&3 Entry 10", "&4 Entry 9"}));

    // The next start keeps the new maximum.
    EXPECT_EQ(start().mnuLast.Count(), 4);
}

TEST_F(FileMenuListTest, TellsTheHostWhenTheListEmptiesOrGetsEntries)
{
    MenuHost &h = start();
    EXPECT_FALSE(h.mnuLast[0].Visible());
    EXPECT_FALSE(h.events.empty());
    EXPECT_EQ(h.events.back(), "ListNowEmpty");
    h.events.clear();
    h.tavryFile.FileLoaded(QStringLiteral("A"));
    h.tavryFile.FileLoaded(QStringLiteral("B"));
    // The event marks the change from empty to filled, so loading B adds no second one.
    EXPECT_EQ(h.events, (std::vector<QString>{"ListNowHasItems"}));
}

TEST_F(FileMenuListTest, FileListsLeaveOutMissingFiles)
{
    const QString kept = env.root() + QStringLiteral("/kept.mdb");
    const QString gone = env.root() + QStringLiteral("/gone.mdb");
    QFile(kept).open(QIODevice::WriteOnly);
    store(QStringLiteral("pelmar(1)"), gone);
    store(QStringLiteral("pelmar(2)"), kept);
    store(QStringLiteral("pelmar(3)"), kept);
    // TrueFile makes the control treat entries as files: gone, which was never created, is
    // dropped, and the doubled kept is listed once and moves up to number 1.
    MenuHost &h = start({{"TrueFile", true}, {"MaxLen", 200}});
    EXPECT_EQ(h.shown(), (QStringList{"&1 " + kept}));
    h.mnuLast[0].trigger();
    EXPECT_EQ(h.opened, kept);
}

TEST_F(FileMenuListTest, SaveNamesStayWhateverTheyAre)
{
    store(QStringLiteral("pelmar(1)"), QStringLiteral("Not a file"));
    store(QStringLiteral("pelmar(2)"), QStringLiteral(" "));
    store(QStringLiteral("pelmar(3)"), QStringLiteral("Later"));
    // With TrueFile off, an entry need not exist on disk. A single blank, as left by lowering the
    // maximum, is an empty place, so "Later" closes up to number 2.
    MenuHost &h = start();
    EXPECT_EQ(h.shown(), (QStringList{"&1 Not a file", "&2 Later"}));
}

TEST_F(FileMenuListTest, DoesNothingUntilAMenuIsBound)
{
    // Built directly because start() would bind the menu.
    MenuHost h({{"TrueFile", false}});
    h.Load();
    h.tavryFile.FileLoaded(QStringLiteral("A"));
    // Without a binding there is no identifier to store under, so not even the key is made.
    EXPECT_EQ(stored("pelmar(1)"), "<no key>");
    EXPECT_FALSE(h.mnuLast[0].Visible());
    h.Unload();
}

} // namespace
