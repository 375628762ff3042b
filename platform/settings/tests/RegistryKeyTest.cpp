/*
 * Exercises RegistryKey and RegistryValue: creating, opening, listing and removing keys, and
 * storing typed values in them. The fixtures derive from PelmarTest, whose env member lets a test
 * switch the machine store between writable and read-only. Data is written through one key object
 * and read back through another opened by path, so the checks reach what the store holds and not
 * just the object that wrote it. The parameterised suite at the end sends a row of value shapes
 * through that same round trip.
 */
#include "platform/settings/RegistryKey.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace settings;

namespace {

class RegistryKeyTest : public pelmartest::PelmarTest {};

TEST_F(RegistryKeyTest, CreatesKeysAndFindsThemWithoutRegardToCase)
{
    auto key = RegistryKey::create(HKEY_CURRENT_USER, QStringLiteral("Software\\Quorvex Software\\Tavry\\"));
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->setValue(QStringLiteral("pelmar FilesKept"), RegistryValue::fromText(QStringLiteral("2"))));
    // A name that differs only in case hits the same value: the data becomes 3 while the name
    // keeps the spelling of its first write, so valueNames() below lists one entry.
    EXPECT_TRUE(key->setValue(QStringLiteral("PELMAR FILESKEPT"), RegistryValue::fromText(QStringLiteral("3"))));

    auto again = RegistryKey::open(HKEY_CURRENT_USER, QStringLiteral("software\\quorvex software\\TAVRY"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->valueNames(), QStringList{QStringLiteral("pelmar FilesKept")});
    EXPECT_EQ(again->value(QStringLiteral("Pelmar fileskept"))->text, QStringLiteral("3"));
    EXPECT_FALSE(again->value(QStringLiteral("pelmar(1)")));
    // Only direct children are listed, so Tavry is absent. The exact match also needs a store with
    // no other key under Software when the test starts.
    EXPECT_EQ(RegistryKey::open(HKEY_CURRENT_USER, QStringLiteral("Software"))->subkeyNames(),
              QStringList{QStringLiteral("Quorvex Software")});
}

TEST_F(RegistryKeyTest, AnEmptyKeyExistsAndMissingKeysDoNot)
{
    ASSERT_TRUE(RegistryKey::create(HKEY_CURRENT_USER, QStringLiteral("Software\\Empty")));
    EXPECT_TRUE(RegistryKey::open(HKEY_CURRENT_USER, QStringLiteral("Software\\Empty")));
    EXPECT_FALSE(RegistryKey::open(HKEY_CURRENT_USER, QStringLiteral("Software\\Missing")));
    EXPECT_FALSE(RegistryKey::open(HKEY_CURRENT_USER, QString()));
    EXPECT_FALSE(RegistryKey::create(HKEY_CLASSES_ROOT, QStringLiteral("Software\\Empty")));
    // Software still holds the subkey Empty here and its removal is refused; the leaf itself can
    // go, in any case of letters.
    EXPECT_FALSE(RegistryKey::remove(HKEY_CURRENT_USER, QStringLiteral("Software")));
    EXPECT_TRUE(RegistryKey::remove(HKEY_CURRENT_USER, QStringLiteral("software\\empty")));
    EXPECT_FALSE(RegistryKey::open(HKEY_CURRENT_USER, QStringLiteral("Software\\Empty")));
}

TEST_F(RegistryKeyTest, TheMachineStoreIsReadOnlyForAnOrdinaryUser)
{
    const QString path = QStringLiteral("Software\\Quorvex Software\\Pelmar");
    EXPECT_FALSE(RegistryKey::create(HKEY_LOCAL_MACHINE, path));

    env.setMachineWritable(true);
    ASSERT_TRUE(RegistryKey::create(HKEY_LOCAL_MACHINE, path)->setValue(QStringLiteral("Revision"),
                                                                         RegistryValue::fromDword(26)));
    env.setMachineWritable(false);

    // The path that refuses full access still opens for reading, so code that only reads has to
    // ask for RegistryAccess::Read.
    EXPECT_FALSE(RegistryKey::open(HKEY_LOCAL_MACHINE, path, RegistryAccess::AllAccess));
    auto readOnly = RegistryKey::open(HKEY_LOCAL_MACHINE, path, RegistryAccess::Read);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->value(QStringLiteral("Revision"))->number, 26u);
    EXPECT_FALSE(readOnly->setValue(QStringLiteral("Revision"), RegistryValue::fromDword(27)));
    EXPECT_FALSE(RegistryKey::open(HKEY_CURRENT_USER, path)) << "the user's registry is a store of its own";
}

struct ValueCase {
    const char *name;
    QString valueName;
    RegistryValue value;
    // Expected dataSize() in bytes. Text counts its terminator: the 16 characters of
    // /home/ann/Pelmar give 17.
    qsizetype size;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

class RegistryValueTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueTest, KeepsTypeAndDataThroughTheFile)
{
    const ValueCase &c = GetParam();
    ASSERT_TRUE(RegistryKey::create(HKEY_CURRENT_USER, QStringLiteral("K"))->setValue(c.valueName, c.value));
    const auto read = RegistryKey::open(HKEY_CURRENT_USER, QStringLiteral("K"))->value(c.valueName);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type, c.value.type);
    EXPECT_EQ(read->text, c.value.text);
    EXPECT_EQ(read->number, c.value.number);
    EXPECT_EQ(read->bytes, c.value.bytes);
    EXPECT_EQ(read->dataSize(), c.size);
}

// The byte arrays get explicit lengths because they contain zero bytes: the MultiText data is 5
// bytes long, where a plain C string would end after the first letter. The lambda makes each case
// name part of the test name, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Types, RegistryValueTest, ::testing::Values(
    ValueCase{"Text", QStringLiteral("InstallDir"), RegistryValue::fromText(QStringLiteral("/home/ann/Pelmar")), 17},
    ValueCase{"TextWithCommas", QStringLiteral("pelmar(1)"), RegistryValue::fromText(QStringLiteral("a, b")), 5},
    ValueCase{"ExpandableText", QStringLiteral("Path"), RegistryValue::fromText(QStringLiteral("%HOME%/x"), REG_EXPAND_SZ), 9},
    ValueCase{"Dword", QStringLiteral("Revision"), RegistryValue::fromDword(0xFFFFFFFFu), 4},
    ValueCase{"Binary", QStringLiteral("Blob"), RegistryValue::fromBytes(QByteArray("\x00\x1a\xff", 3)), 3},
    ValueCase{"MultiText", QStringLiteral("List"), RegistryValue::fromBytes(QByteArray("a\0b\0\0", 5), REG_MULTI_SZ), 5},
    ValueCase{"DefaultValueWithOddName", QString(), RegistryValue::fromText(QStringLiteral("d")), 2},
    ValueCase{"NameWithSeparators", QStringLiteral(".a/b\\c%@"), RegistryValue::fromText(QStringLiteral("e")), 2}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
