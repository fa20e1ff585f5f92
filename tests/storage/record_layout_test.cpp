#include "storage/record_layout.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/data_folder_test.h"

using namespace storage;

namespace {

// The text the fixture program writes: letters, an e acute every 50th, a euro every 77th.
QString FullText(int length) {
  QString t;
  for (int i = 1; i <= length; ++i) {
    if (i % 77 == 0)
      t += QChar(0x20AC);
    else if (i % 50 == 0)
      t += QChar(0xE9);
    else
      t += QChar('A' + i % 26);
  }
  return t;
}

QByteArray ReadFixture(int tpArc) {
  QFile f(testing_support::TestDataPath(QStringLiteral("storage/class_%1.A1R").arg(tpArc)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each fixture file was written by an independent Pascal program (tests/data/storage/record_fixtures.pas)
// with packed records of a LongInt, a Char and short strings.
TEST(RecordLayout, EveryClassMatchesThePascalRecordsBothWays) {
  const int classes[] = {0, 8, 1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104, 105, 106, 107, 108};
  for (int tp : classes) {
    SCOPED_TRACE(tp);
    const RecordClass* cls = FindRecordClass(tp);
    ASSERT_NE(cls, nullptr);
    const QByteArray fixture = ReadFixture(tp);
    ASSERT_EQ(fixture.size(), 3 * cls->recordSize);
    struct Rec {
      QString text;
      int code;
      char status;
    };
    const Rec recs[] = {{FullText(cls->longestText), 57, kLiveStatus},
                        {QStringLiteral("Caff\u00E9 \u20AC"), 58, kDeletedStatus},
                        {QString(), 60, kLiveStatus}};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const QByteArray bytes = fixture.mid(i * cls->recordSize, cls->recordSize);
      EXPECT_EQ(EncodeArchiveRecord(*cls, recs[i].code, recs[i].status, recs[i].text), bytes);
      const ArchiveRecord rec = DecodeArchiveRecord(*cls, bytes);
      EXPECT_EQ(rec.code, recs[i].code);
      EXPECT_EQ(rec.status, recs[i].status);
      EXPECT_EQ(rec.text, recs[i].text);
      EXPECT_EQ(DecodeRecordText(*cls, bytes.constData()), recs[i].text);
    }
  }
}

TEST(RecordLayout, TextsLongerThanTheClassAreCutAndPiecesSplitAt254) {
  const RecordClass* cls = FindRecordClass(101);
  const QString t300 = FullText(300);
  const QByteArray bytes = EncodeArchiveRecord(*cls, 1, kLiveStatus, t300);
  EXPECT_EQ(quint8(bytes.at(5)), 254);
  EXPECT_EQ(quint8(bytes.at(5 + 255)), 46);
  EXPECT_EQ(DecodeArchiveRecord(*cls, bytes).text, t300);
  const QString t400 = FullText(400);
  EXPECT_EQ(DecodeArchiveRecord(*cls, EncodeArchiveRecord(*cls, 1, kLiveStatus, t400)).text, t400.left(384));
}

TEST(RecordLayout, ClassOfARecordLength) {
  struct Case {
    int length;
    int tpArc;
  };
  const Case cases[] = {{1, 0},      {27, 0},     {28, 8},     {30, 8},    {32, 8},     {33, 1},
                        {100, 2},    {254, 7},    {255, 101},  {384, 101}, {1016, 106}, {1017, 107},
                        {1524, 107}, {1525, 108}, {2032, 108}, {0, 108},   {-5, 108}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(GetRecordClassForLength(c.length), c.tpArc);
  }
  EXPECT_EQ(RecordSizeOf(106), 1025);
  EXPECT_EQ(RecordSizeOf(9), 0);
}

// A length byte damaged on the disk (above its piece's capacity) is read as the capacity: the
// text never takes the bytes of the next piece's length, of the next record, or beyond.
TEST(RecordLayout, ADamagedLengthByteIsReadWithinItsPiece) {
  struct Case {
    int tpArc;
    int piece;  // whose length byte is damaged
  };
  const Case cases[] = {{0, 0}, {7, 0}, {101, 0}, {101, 1}, {107, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.tpArc << ", piece " << c.piece);
    const RecordClass* cls = FindRecordClass(c.tpArc);
    ASSERT_NE(cls, nullptr);
    const QString text = FullText(cls->longestText);
    // The damaged record followed by the next one, whose bytes must not be read (and more room,
    // so that a read past them stays in the buffer and shows).
    QByteArray bytes = EncodeArchiveRecord(*cls, 7, kLiveStatus, text) +
                       EncodeArchiveRecord(*cls, 8, kLiveStatus, QString(cls->longestText, u'#')) +
                       QByteArray(512, '#');
    bytes[kFirstPieceOffset + 255 * c.piece] = char(255);
    const char* data = bytes.constData();
    EXPECT_EQ(DecodeArchiveRecord(*cls, bytes).text, text);
    EXPECT_EQ(DecodeRecordText(*cls, data), text);
    QByteArray copied(2048, '\0');
    EXPECT_EQ(CopyRecordTextBytes(*cls, data, copied.data()), cls->longestText);
    EXPECT_EQ(PiecedTextSize(PieceShapeOf(*cls), data + kFirstPieceOffset + 1), cls->longestText);
    QByteArray joined = bytes;
    EXPECT_EQ(JoinPiecesInPlace(PieceShapeOf(*cls), RecordTextStart(joined.data())), cls->longestText);
    EXPECT_EQ(joined.mid(kFirstPieceOffset + 1, cls->longestText), copied.left(cls->longestText));
    EXPECT_FALSE(copied.contains('#'));
  }
}
