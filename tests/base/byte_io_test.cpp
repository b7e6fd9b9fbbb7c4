// Little-endian records and short strings.
#include <gtest/gtest.h>

#include "base/byte_io.h"

namespace {

// Each field is written little-endian with no padding, so U8, I16, I32 and F64 take 1 + 2 + 4 + 8
// = 15 bytes. The int16 -2 lands as FE FF at bytes 1 and 2. The int32 starts at byte 3 with its
// low byte 0x78 and ends at byte 6 with 0x12.
TEST(ByteIo, FieldsAreLittleEndianAndRoundTrip)
{
    std::vector<std::uint8_t> bytes;
    TByteWriter w(bytes);
    w.U8(0xAB);
    w.I16(-2);
    w.I32(0x12345678);
    w.F64(0.03);
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0x78);
    EXPECT_EQ(bytes[6], 0x12);

    TByteReader r(bytes);
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I32(), 0x12345678);
    EXPECT_EQ(r.F64(), 0.03);
    EXPECT_FALSE(r.Failed());
    // A read past the end does not throw: it yields zero and leaves the reader marked as failed.
    EXPECT_EQ(r.U8(), 0) << "reading past the end yields zero";
    EXPECT_TRUE(r.Failed());
}

// A short string takes a length byte and 20 character bytes, so two of them make 42 bytes whatever
// their lengths. "Bob" stores 3 and zeros from byte 4 on. The 26-letter name is cut to 20, and its
// length byte sits at 21.
TEST(ByteIo, ShortStringsAreCutTo20WithAZeroTail)
{
    std::vector<std::uint8_t> bytes;
    TByteWriter w(bytes);
    w.ShortString("Bob");
    w.ShortString("Abcdefghijklmnopqrstuvwxyz");
    ASSERT_EQ(bytes.size(), 42u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[4], 0) << "tail is zero";
    EXPECT_EQ(bytes[20], 0);
    EXPECT_EQ(bytes[21], 20);

    TByteReader r(bytes);
    EXPECT_EQ(r.ShortString(), "Bob");
    EXPECT_EQ(r.ShortString(), "Abcdefghijklmnopqrst");

    // A stored length above the capacity is cut, never read past the field.
    std::vector<std::uint8_t> bad(21, 'x');
    // Only the length byte is bad here; the 21 bytes are all present, so the read is cut to 20
    // characters and the reader does not fail.
    bad[0] = 200;
    TByteReader r2(bad);
    EXPECT_EQ(r2.ShortString().size(), 20u);
    EXPECT_FALSE(r2.Failed());
}

} // namespace
