/*
 * Checks a growable byte buffer whose reads and writes share one position, which is why the tests
 * move it back before reading what they wrote. They pin down byte order, zero padding, range
 * copies, and the error thrown when more bytes are asked for than remain.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/utils/ByteArray.h"

using platform::ByteArray;
using platform::Endian;

namespace {

std::vector<uint8_t> bytesOf(const ByteArray& b) {
    return b.bytes();
}

}  // namespace

TEST(ByteArray, WritesAndReadsInBothByteOrders) {
    struct Case {
        Endian endian;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {Endian::bigEndian, {0x12, 0x34, 0x56, 0x78, 0xFF, 0xAB, 0xCD}},
        {Endian::littleEndian, {0x78, 0x56, 0x34, 0x12, 0xFF, 0xCD, 0xAB}},
    };
    for (const Case& c : cases) {
        ByteArray b;
        b.endian = c.endian;
        b.writeUnsignedInt(0x12345678);
        b.writeByte(-1);
        b.writeShort(0xABCD);
        EXPECT_EQ(bytesOf(b), c.expected);
        b.position = 0;
        EXPECT_EQ(b.readUnsignedInt(), 0x12345678u);
        EXPECT_EQ(b.readByte(), -1);
        EXPECT_EQ(b.readUnsignedShort(), 0xABCDu);
    }
}

TEST(ByteArray, BigEndianIsTheDefaultAndMultiByteValuesRoundTrip) {
    ByteArray b;
    EXPECT_EQ(b.endian, Endian::bigEndian);
    b.writeInt(-5);
    b.writeDouble(1.5);
    b.writeFloat(-0.25f);
    b.writeUTFBytes("h\xC3\xA9");
    EXPECT_EQ(b.length(), 4u + 8u + 4u + 3u);
    // -5 is 0xFFFFFFFB, so big-endian order puts its low byte last, at index 3.
    EXPECT_EQ(b[3], 0xFB);
    b.position = 0;
    EXPECT_EQ(b.readInt(), -5);
    EXPECT_EQ(b.readDouble(), 1.5);
    EXPECT_EQ(b.readFloat(), -0.25f);
    EXPECT_EQ(b.readUTFBytes(3), "h\xC3\xA9");
    EXPECT_EQ(b.bytesAvailable(), 0u);
}

TEST(ByteArray, ReadingPastTheEndRaisesAndKeepsThePosition) {
    ByteArray b;
    b.writeByte(1);
    b.writeByte(2);
    b.writeByte(3);
    b.position = 1;
    try {
        b.readUnsignedInt();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "End of file was encountered.");
    }
    // Four bytes were asked for with two left; the failed read consumed neither, so both can still
    // be read.
    EXPECT_EQ(b.position, 1u);
    EXPECT_EQ(b.readUnsignedByte(), 2u);
    EXPECT_EQ(b.readUnsignedByte(), 3u);
    EXPECT_THROW(b.readUnsignedByte(), platform::Error);
    b.position = 100;  // beyond the end
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_THROW(b.readBoolean(), platform::Error);
    ByteArray target;
    b.position = 1;
    EXPECT_THROW(b.readBytes(target, 0, 5), platform::Error);
    EXPECT_EQ(target.length(), 0u);
}

TEST(ByteArray, WritingBeyondTheEndPadsWithZeros) {
    ByteArray b;
    b.position = 3;
    b.writeByte(9);
    EXPECT_EQ(bytesOf(b), (std::vector<uint8_t>{0, 0, 0, 9}));
    // The write left the position at 4; shortening to 2 bytes pulls it back to the new end.
    b.set_length(2);
    EXPECT_EQ(b.position, 2u);
}

TEST(ByteArray, ReadBytesAndWriteBytesCopyRanges) {
    ByteArray src;
    for (int i = 0; i < 6; ++i) src.writeByte(i);
    src.position = 2;
    ByteArray dst;
    src.readBytes(dst, 1, 3);
    // Offset 1 applies to the target, whose byte 0 is padded with zero; the source is read from
    // its own position, 2 up to 5.
    EXPECT_EQ(bytesOf(dst), (std::vector<uint8_t>{0, 2, 3, 4}));
    EXPECT_EQ(src.position, 5u);
    src.readBytes(dst);  // all that is left, at offset 0
    EXPECT_EQ(dst[0], 5);

    ByteArray out;
    // The offset counts from the source's start, not its position (already 6), and with no length
    // the copy runs to the end.
    out.writeBytes(src, 4);
    EXPECT_EQ(bytesOf(out), (std::vector<uint8_t>{4, 5}));
    EXPECT_THROW(out.writeBytes(src, 4, 3), platform::Error);
    EXPECT_THROW(out.writeBytes(src, 7), platform::Error);
    // The position is still 2 after the refused calls, so the two original bytes are appended
    // once.
    out.writeBytes(out);  // into itself
    EXPECT_EQ(bytesOf(out), (std::vector<uint8_t>{4, 5, 4, 5}));
}
