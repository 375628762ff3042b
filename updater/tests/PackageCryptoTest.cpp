/*
 * Tests the hashing, signing and hex reading behind the update packages. Most checks are refusals:
 * changed, shortened or malformed input has to give false or no value.
 */
#include "updater/PackageCrypto.h"

#include "updater/tests/VersionFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace norrow;

TEST(PackageCryptoTest, HashesBytesAndFilesAlike)
{
    // A fixed digest is needed as well, since comparing the two functions only with each other
    // would miss an error they share.
    EXPECT_EQ(sha256Hex("abc"), QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QTemporaryDir dir;
    // Larger than one read block, so the blocks are joined in order.
    QByteArray big;
    // The letters repeat every 26 bytes, which no power of two is a multiple of, so swapping
    // blocks of such a size would change the hash.
    for (int i = 0; i < 200000; ++i)
        big += char('a' + i % 26);
    updatertest::writeFile(dir.filePath("big"), big);
    EXPECT_EQ(fileSha256Hex(dir.filePath("big")), sha256Hex(big));
    EXPECT_FALSE(fileSha256Hex(dir.filePath("missing")).has_value());
}

TEST(PackageCryptoTest, ASignatureVerifiesOnlyForItsMessageAndKey)
{
    const SigningKeys keys = generateSigningKeys();
    const SigningKeys other = generateSigningKeys();
    ASSERT_EQ(keys.publicKey.size(), kPublicKeyBytes);
    ASSERT_EQ(keys.secretKey.size(), kSecretKeyBytes);
    const QByteArray message = "Pelmar update manifest 1\n";
    const QByteArray signature = signDetached(message, keys.secretKey);
    EXPECT_TRUE(verifyDetached(message, signature, keys.publicKey));
    EXPECT_FALSE(verifyDetached(message + "x", signature, keys.publicKey));
    EXPECT_FALSE(verifyDetached(message, signature, other.publicKey));
    QByteArray flipped = signature;
    // Flips a single bit of the signature.
    flipped[10] = char(flipped[10] ^ 1);
    EXPECT_FALSE(verifyDetached(message, flipped, keys.publicKey));
    EXPECT_FALSE(verifyDetached(message, signature.left(63), keys.publicKey));
    EXPECT_FALSE(verifyDetached(message, signature, keys.publicKey.left(31)));
}

TEST(PackageCryptoTest, ReadsHexOfExactlyTheExpectedLength)
{
    // The explicit length 3 keeps the leading zero byte, which would otherwise end the literal at
    // once.
    EXPECT_EQ(fromHex(" 00ff10 \n", 3), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(fromHex("00FF10", 3), QByteArray("\x00\xff\x10", 3));
    // Three bytes need exactly six digits, so five and eight both fail.
    EXPECT_FALSE(fromHex("00ff1", 3).has_value());
    EXPECT_FALSE(fromHex("00ff10aa", 3).has_value());
    EXPECT_FALSE(fromHex("00fg10", 3).has_value());
    EXPECT_FALSE(fromHex("", 3).has_value());
}

} // namespace
