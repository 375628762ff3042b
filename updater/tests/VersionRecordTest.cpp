#include "updater/VersionRecordReader.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// This test program carries a record of its own, so reading its file shows both the embedding
// and that the reader's own code holds no false record.
PELMAR_VERSION_RECORD(3, 14, 15, 9265);

namespace {

using norrow::encodeVersionRecord;
using norrow::findVersionRecord;

TEST(VersionRecordTest, ReadsTheRecordEmbeddedInAProgramFile)
{
    const auto record = norrow::readVersionRecord(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->fileVersionMS, (3u << 16) | 14u);
    EXPECT_EQ(record->fileVersionLS, (15u << 16) | 9265u);
}

TEST(VersionRecordTest, FindsARecordAmongOtherBytesAndSkipsAFalseMarker)
{
    QByteArray falseMarker = encodeVersionRecord(9, 9, 9, 9);
    falseMarker[16] = 0; // the signature no longer follows the marker
    const QByteArray bytes = QByteArray(100, 'x') + falseMarker + QByteArray(7, '\0')
                             + encodeVersionRecord(1, 2, 0, 15) + QByteArray(5, 'y');
    const auto record = findVersionRecord(bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->fileVersionMS, 0x00010002u);
    EXPECT_EQ(record->fileVersionLS, 0x0000000Fu);
}

TEST(VersionRecordTest, FindsNothingWithoutACompleteRecord)
{
    const QByteArray whole = encodeVersionRecord(1, 0, 0, 1);
    EXPECT_FALSE(findVersionRecord(QByteArray(500, 'z')).has_value());
    EXPECT_FALSE(findVersionRecord(QByteArray(20, 'z') + whole.left(whole.size() - 1)).has_value());
    EXPECT_FALSE(norrow::readVersionRecord(QStringLiteral("/nonexistent/Pelmar")).has_value());
}

TEST(VersionRecordTest, EncodesLittleEndianWordsAfterTheMarker)
{
    const QByteArray bytes = encodeVersionRecord(1, 2, 3, 4);
    ASSERT_EQ(bytes.size(), 16 + 13 * 4);
    EXPECT_EQ(bytes.left(16), QByteArray("PelmarVersion") + QByteArray("Rc", 3)); // split: no marker here
    EXPECT_EQ(bytes.mid(16, 4), QByteArray("\xBD\x04\xEF\xFE", 4));
    EXPECT_EQ(bytes.mid(24, 8), QByteArray("\x02\x00\x01\x00\x04\x00\x03\x00", 8));
}

} // namespace
