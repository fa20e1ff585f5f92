/*
 * Checks how typed values are laid out in a fixed-size record, by comparing raw bytes with what
 * the typed readers return. Fields have no descriptions of their own: the caller gives offset and
 * width on each call, and accesses past the end are harmless.
 */
#include "core/binary_record.h"

#include <gtest/gtest.h>

using core::BinaryRecord;

TEST(BinaryRecord, NumbersAreLittleEndianAtTheirOffsets) {
  BinaryRecord r(32);
  r.setI16(0, -2);
  r.setI32(2, 0x01020304);
  r.setF64(6, 1.5);
  r.setF32(14, 22.0f);
  r.setU8(18, 0xAB);
  r.setBoolean(19, true);
  // Low byte first: -2 is FE FF, which the unsigned reader gives as 0xFFFE.
  EXPECT_EQ(r.raw(0, 6), QByteArray("\xFE\xFF\x04\x03\x02\x01", 6));
  EXPECT_EQ(r.raw(6, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8));
  EXPECT_EQ(r.raw(14, 4), QByteArray("\x00\x00\xB0\x41", 4));
  EXPECT_EQ(r.i16(0), -2);
  EXPECT_EQ(r.u16(0), 0xFFFE);
  EXPECT_EQ(r.i32(2), 0x01020304);
  EXPECT_DOUBLE_EQ(r.f64(6), 1.5);
  EXPECT_FLOAT_EQ(r.f32(14), 22.0f);
  EXPECT_EQ(r.u8(18), 0xAB);
  EXPECT_TRUE(r.boolean(19));
  EXPECT_EQ(r.size(), 32);
}

TEST(BinaryRecord, ShortStringsKeepALengthByteAndZeroPadding) {
  BinaryRecord r(12);
  r.raw(0, 12);
  r.setShortString(0, 10, QStringLiteral("Però"));
  // A capacity of 10 takes 11 bytes: the length 4, four one-byte characters (ò is F2) and zeros to
  // the end.
  EXPECT_EQ(r.raw(0, 11), QByteArray("\x04Per\xF2\0\0\0\0\0\0", 11));
  EXPECT_EQ(r.shortString(0, 10), QStringLiteral("Però"));
  // Longer than the capacity: cut, and shorter text after it clears the old bytes.
  r.setShortString(0, 10, QStringLiteral("ABCDEFGHIJKLMN"));
  EXPECT_EQ(r.shortString(0, 10), QStringLiteral("ABCDEFGHIJ"));
  r.setShortString(0, 10, QStringLiteral("Z"));
  EXPECT_EQ(r.raw(0, 11), QByteArray("\x01Z\0\0\0\0\0\0\0\0\0", 11));
  // A damaged length byte larger than the capacity reads as the capacity.
  r.setU8(0, 200);
  EXPECT_EQ(r.shortString(0, 10).size(), 10);
}

TEST(BinaryRecord, FixedCharsAndFieldsOutsideTheRecord) {
  BinaryRecord r(8);
  r.setChars(0, 6, QStringLiteral("AB"));
  EXPECT_EQ(r.chars(0, 6), QStringLiteral("AB    "));
  r.setChars(0, 3, QStringLiteral("ABCDEF"));
  // The second write covers three bytes only, so the blanks of the first one stay.
  EXPECT_EQ(r.chars(0, 6), QStringLiteral("ABC   "));
  // Outside the record: read as zero, written nowhere.
  EXPECT_EQ(r.i32(6), 0);
  // An eight-byte value at offset 4 would end at byte 12 of 8; it is dropped and the record
  // doesn't grow.
  r.setF64(4, 2.0);
  EXPECT_EQ(r.size(), 8);
  EXPECT_EQ(r.shortString(5, 10), QString());
}
