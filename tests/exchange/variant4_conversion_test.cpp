// The documents of the variant 4 product converted into this program's documents.
#include "exchange/variant4_conversion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "held_session.h"
#include "old_records_generator.h"
#include "support/data_folder_test.h"

namespace {

using core::BinaryRecord;

// Builds the old product's files in the test's documents folder under their old names, and reads
// the converted ones back under this program's names; the first two tests skip the disk and pass
// single records straight through the converters.
class Variant4ConversionTest : public testing_support::DataFolderTest {
 protected:
  // The name is built as code, underscore, two-digit year, series letter, archive number and
  // extension. The series is a zero-based index, so 0 gives A, 6 gives G and 11 gives L.
  static QString oldFile(int kind, int year, int series, const QString& extension) {
    return core::WorkingFolders().DocumentsFolder.file(
        exchange::Variant4DocumentCode(kind) + "_" + documents::TwoDigitYearText(year) +
        documents::SeriesLetterFromIndex(series) + documents::PartyArchiveNumberTextOf(kind) + "." + extension);
  }
  static QString current(int kind, int year, int series, const QString& extension) {
    return documents::DocumentFileNameFor(kind, year, series, extension, false);
  }
  // A failed ASSERT here leaves only this helper: the test goes on without the file.
  static void put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(core::WriteFileBytes(path, bytes)); }
  // A file that cannot be opened reads as empty, so a missing output shows up as a wrong size in
  // the caller's checks.
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The fields are told apart by position alone, so each empty string still adds its ~: 14 strings
  // and 33 pairs make 14 + 66 = 80 separators before the tail.
  static QString text() {
    QString t;
    const char* strings[14] = {"Rossi srl", "",        "Via Roma 1", "Parma",       "Bonifico", "PR", "43100",
                               "",          "Fattura", "",           "01234567890", "",         "",   ""};
    for (const char* s : strings) t += QString::fromLatin1(s) + "~";
    // Counting from 1 makes the number in the text match the index checked later: RISPOSTE3[33]
    // must be R33.
    for (int i = 1; i <= 33; ++i) t += QStringLiteral("D%1~R%1~").arg(i);
    return t + "vecchio~#$*!~DatiFE|IT|";
  }
};

// The two headers differ only in the second argument, 0 against 20; the third stays 20 in both,
// and must come through as the percentage only in the second case.
TEST_F(Variant4ConversionTest, WithholdingPercentNeedsAWithholdingTotal) {
  int longest = 0;
  const documents::FileRec_TestFatt2v none = documents::UnpackHeaderRecord(
      exchange::ConvertVariant4HeaderRecord(BinaryRecord(old_records::Variant4Header(3, 0, 20, text())), longest));
  EXPECT_FLOAT_EQ(none.REC.PercRitAcc, 0);
  const documents::FileRec_TestFatt2v some = documents::UnpackHeaderRecord(
      exchange::ConvertVariant4HeaderRecord(BinaryRecord(old_records::Variant4Header(3, 20, 20, text())), longest));
  EXPECT_FLOAT_EQ(some.REC.PercRitAcc, 20);
  EXPECT_EQ(some.REC.DestFattNom1, QStringLiteral("Rossi srl"));
  EXPECT_EQ(some.REC.DestFattCit, QStringLiteral("Parma"));
  EXPECT_EQ(some.REC.DestMercNom, QString());
  EXPECT_EQ(some.REC.PartitaIva, QStringLiteral("01234567890"));
  EXPECT_EQ(some.REC.RISPOSTE3[33], QStringLiteral("R33"));
  // Only what follows the #$*!~ mark is expected here; the word before it must not come along.
  EXPECT_EQ(some.REC.sFattutaPa, QStringLiteral("DatiFE|IT|"));
  EXPECT_EQ(some.REC.Listino, 1);
  EXPECT_EQ(some.REC.TipoDocForn2, 11);
  EXPECT_EQ(some.REC.DAA, 2020);
  EXPECT_EQ(some.NumDoc, 3);
  EXPECT_GT(longest, 0);
}

TEST_F(Variant4ConversionTest, EveryLineGetsQuantityOneAndNoPackages) {
  const documents::FileRec_DettFatt2v line = documents::UnpackLineRecord(
      exchange::ConvertVariant4LineRecord(BinaryRecord(old_records::Variant4Line("Consulenza", 80))));
  EXPECT_DOUBLE_EQ(line.REC_F.QTA1, 1.0);
  EXPECT_DOUBLE_EQ(line.REC_F.Ncolli, 0);
  EXPECT_DOUBLE_EQ(line.REC_F.PRZ, 80);
  EXPECT_DOUBLE_EQ(line.REC_F.IVA3, 22);
  EXPECT_EQ(line.REC_F.CodProd1, 3);
  EXPECT_EQ(line.REC_F.DSCR, QStringLiteral("Consulenza"));
  EXPECT_EQ(line.REC_F.CODART, QString());
  EXPECT_EQ(line.NumDoc, 1);
}

// Index 0 is the plain case, while 6 and 11 are the two ends of the range G to L.
TEST_F(Variant4ConversionTest, SeriesGToLAreConvertedToo) {
  for (int series : {0, 6, 11}) {
    // Non-zero filler lets the check tell bytes that were kept from bytes that were cleared.
    put(oldFile(1, 2020, series, "KEY"), QByteArray(50, '\1'));
    put(oldFile(1, 2020, series, "TST"), old_records::Variant4Header(1, 0, 0, text()));
    put(oldFile(1, 2020, series, "DTT"), old_records::Variant4Line("Riga", 1));
  }
  // This kind gets a key file alone, with no header or line file beside it, and its key must still
  // be converted.
  put(oldFile(4, 2020, 11, "KEY"), QByteArray(50, '\2'));
  const exchange_testing::HeldSession session;
  exchange::ConversionRun run;
  run.DeleteOldFiles = true;
  exchange::RunConversionKind4(run);
  session.expectKept();
  for (int series : {0, 6, 11}) {
    SCOPED_TRACE(series);
    const QByteArray key = read(current(1, 2020, series, "KEY"));
    // Stops here if the key is missing or short, before its parts are compared: 28 bytes kept and
    // 22 zeroed make the 50.
    ASSERT_EQ(key.size(), 50);
    EXPECT_EQ(key.left(28), QByteArray(28, '\1'));
    EXPECT_EQ(key.mid(28), QByteArray(22, '\0'));
    // One old record went in, so the size must be exactly one new record.
    EXPECT_EQ(read(current(1, 2020, series, "TST")).size(), documents::kHeaderRecordSize);
    EXPECT_EQ(read(current(1, 2020, series, "DTT")).size(), documents::kLineRecordSize);
    EXPECT_FALSE(QFileInfo::exists(oldFile(1, 2020, series, "TST")));
  }
  EXPECT_EQ(read(current(4, 2020, 11, "KEY")).size(), 50);
  EXPECT_TRUE(QString::fromUtf8(read(run.logFile)).contains(">>> Max string doc >>> "));
}

}  // namespace
