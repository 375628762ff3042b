/*
 * Checks that a manifest survives being written and read back, and that a text with a single flaw
 * is refused as a whole. The round trip fixes the exact text format; the refusal cases then each
 * break one part of it and must yield both no manifest and an error text.
 */
#include "updater/UpdateManifest.h"

#include <gtest/gtest.h>

namespace {

using norrow::UpdateManifest;

// Both hashes have 64 lower-case hex digits, the length of a SHA-256 hash; the second is made of
// 32 and 32.
const QByteArray kHashA(64, 'a');
const QByteArray kHashB = QByteArray(32, '0') + QByteArray(32, '9');

TEST(UpdateManifestTest, ReadsBackTheTextItWrites)
{
    UpdateManifest manifest;
    ASSERT_TRUE(manifest.add(QStringLiteral("Pelmar"), kHashA));
    ASSERT_TRUE(manifest.add(QStringLiteral("Update Details.mdb"), kHashB));
    const QByteArray text = manifest.text();
    // Two blanks part the hash from the name, and the last line ends with a line break as well.
    EXPECT_EQ(text, "Pelmar update manifest 1\n" + kHashA + "  Pelmar\n" + kHashB + "  Update Details.mdb\n");

    const auto read = UpdateManifest::parse(text);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->entries().size(), 2);
    // Names are found without regard to case.
    EXPECT_EQ(read->find(QStringLiteral("update details.MDB"))->sha256, kHashB);
    EXPECT_EQ(read->find(QStringLiteral("Kelvish.so")), nullptr);
}

struct BadManifest {
    const char *name;
    QByteArray text;
};

// Shows a failing case by its name instead of its raw bytes.
void PrintTo(const BadManifest &c, std::ostream *os) { *os << c.name; }

class UpdateManifestRefusalTest : public ::testing::TestWithParam<BadManifest> {};

TEST_P(UpdateManifestRefusalTest, RefusesTheWholeManifest)
{
    QString error;
    EXPECT_FALSE(UpdateManifest::parse(GetParam().text, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

const QByteArray kHeader = "Pelmar update manifest 1\n";

// The hash cases isolate one fault each: 64 digits in upper case, then 63 in lower case. In
// SameNameTwice the names differ only in case, which counts as the same name.
INSTANTIATE_TEST_SUITE_P(
    Texts, UpdateManifestRefusalTest,
    ::testing::Values(BadManifest{"WrongHeader", "Pelmar update manifest 2\n" + kHashA + "  Pelmar\n"},
                      BadManifest{"NoFinalLineBreak", kHeader + kHashA + "  Pelmar"},
                      BadManifest{"CarriageReturns", "Pelmar update manifest 1\r\n" + kHashA + "  Pelmar\r\n"},
                      BadManifest{"UpperCaseHash", kHeader + QByteArray(64, 'A') + "  Pelmar\n"},
                      BadManifest{"ShortHash", kHeader + QByteArray(63, 'a') + "  Pelmar\n"},
                      BadManifest{"OneBlank", kHeader + kHashA + " Pelmar\n"},
                      BadManifest{"ParentFolder", kHeader + kHashA + "  ../x\n"},
                      BadManifest{"SubFolder", kHeader + kHashA + "  Database/Pelmar.mdb\n"},
                      BadManifest{"AbsolutePath", kHeader + kHashA + "  /usr/bin/env\n"},
                      BadManifest{"EmptyName", kHeader + kHashA + "  \n"},
                      BadManifest{"EmptyLine", kHeader + "\n"},
                      BadManifest{"SameNameTwice", kHeader + kHashA + "  Pelmar\n" + kHashB + "  PELMAR\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
