/*
 * Checks how registry values are written and then read back as text, with empty text as the answer
 * for what cannot be read. Values go in through RegKeys itself or through the store helper, which
 * works on RegistryKey directly so that numbers and binary data can be planted too. Machine-wide
 * access hangs on a flag of the test environment, so the order of setting that flag and calling
 * RegKeys decides the outcome.
 */
#include "platform/settings/RegistryKey.h"
#include "startup/RegKeys.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace settings;

namespace {

const QString kPelmarKey = QStringLiteral("Software\\Quorvex Software\\Pelmar");

class RegKeysTest : public pelmartest::PelmarTest {
protected:
    // Grants the machine-wide write right for the write alone, so the read that follows in the
    // test runs with an ordinary user's rights.
    void store(HKEY root, const QString &name, const RegistryValue &value)
    {
        env.setMachineWritable(true);
        ASSERT_TRUE(RegistryKey::create(root, kPelmarKey)->setValue(name, value));
        env.setMachineWritable(false);
    }
};

TEST_F(RegKeysTest, AnEmptyValueIsWrittenAsOneBlank)
{
    QString value;
    // The key is written with a trailing backslash and read below without one; both spellings must
    // reach the same key.
    EXPECT_TRUE(RegKeys::SetRegistryString(HKEY_CURRENT_USER, QStringLiteral("Software\\Quorvex Software\\Tavry\\"),
                                           QStringLiteral("pelmar(1)"), value));
    // The text is passed by reference and comes back changed to what was stored.
    EXPECT_EQ(value, QStringLiteral(" "));
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Quorvex Software\\Tavry"),
                                        QStringLiteral("pelmar(1)")),
              QStringLiteral(" "));
}

TEST_F(RegKeysTest, MachineWideWritesNeedWriteRights)
{
    QString folder = env.programFolder();
    EXPECT_FALSE(RegKeys::SetRegistryString(HKEY_LOCAL_MACHINE, kPelmarKey, QStringLiteral("InstallDir"), folder));
    // A refused write leaves no trace: not even the store's file is created.
    EXPECT_FALSE(QFile::exists(env.machineFolder() + QStringLiteral("/registry.ini")));

    env.setMachineWritable(true);
    EXPECT_TRUE(RegKeys::SetRegistryString(HKEY_LOCAL_MACHINE, kPelmarKey, QStringLiteral("InstallDir"), folder));
    // The value was stored as "InstallDir", so this read also proves that value names are matched
    // without regard to case.
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_LOCAL_MACHINE, kPelmarKey, QStringLiteral("installdir")), folder);

    // Reading opens the key with all access, which an ordinary user is not granted there.
    env.setMachineWritable(false);
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_LOCAL_MACHINE, kPelmarKey, QStringLiteral("InstallDir")), QString());
}

struct ReadCase {
    const char *name;
    RegistryValue stored;
    const char *expected;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class RegKeysReadTest : public RegKeysTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RegKeysReadTest, GivesTheValueAsText)
{
    store(HKEY_CURRENT_USER, QStringLiteral("Revision"), GetParam().stored);
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_CURRENT_USER, kPelmarKey, QStringLiteral("Revision")),
              QString::fromUtf8(GetParam().expected));
}

// Numbers come back as "&h" and unpadded upper-case hexadecimal: 26 is 1 * 16 + 10, hence &h1A,
// and the highest value stays unsigned. Binary and multi-text values give empty text, even where
// their bytes would be readable digits.
INSTANTIATE_TEST_SUITE_P(Types, RegKeysReadTest, ::testing::Values(
    ReadCase{"Text", RegistryValue::fromText(QStringLiteral("12")), "12"},
    ReadCase{"ExpandableTextIsNotExpanded", RegistryValue::fromText(QStringLiteral("%HOME%/x"), REG_EXPAND_SZ), "%HOME%/x"},
    ReadCase{"TextEndsAtAZero", RegistryValue::fromText(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), "ab"},
    ReadCase{"Dword26", RegistryValue::fromDword(26), "&h1A"},
    ReadCase{"Dword256", RegistryValue::fromDword(256), "&h100"},
    ReadCase{"DwordZero", RegistryValue::fromDword(0), "&h0"},
    ReadCase{"DwordHighest", RegistryValue::fromDword(0xFFFFFFFFu), "&hFFFFFFFF"},
    ReadCase{"Binary", RegistryValue::fromBytes(QByteArray("12", 2)), ""},
    ReadCase{"MultiText", RegistryValue::fromBytes(QByteArray("1\0\0", 3), REG_MULTI_SZ), ""},
    ReadCase{"LongerThanTheBuffer", RegistryValue::fromText(QString(1024, QLatin1Char('x'))), ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegKeysTest, TheLongestTextThatFitsTheBufferIsRead)
{
    // 1023 characters are read whole; one more, as in the LongerThanTheBuffer case, gives empty
    // text and not a shortened one.
    const QString longest(1023, QLatin1Char('x'));
    store(HKEY_CURRENT_USER, QStringLiteral("Long"), RegistryValue::fromText(longest));
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_CURRENT_USER, kPelmarKey, QStringLiteral("Long")), longest);
}

TEST_F(RegKeysTest, AMissingKeyOrValueReadsEmpty)
{
    // Nothing is stored yet, so here the key itself is missing. The store below creates the key
    // with another value, and the second read then meets an existing key without the value.
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_CURRENT_USER, kPelmarKey, QStringLiteral("Revision")), QString());
    store(HKEY_CURRENT_USER, QStringLiteral("Other"), RegistryValue::fromText(QStringLiteral("x")));
    EXPECT_EQ(RegKeys::GetRegistryValue(HKEY_CURRENT_USER, kPelmarKey, QStringLiteral("Revision")), QString());
}

} // namespace
