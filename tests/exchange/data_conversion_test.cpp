// The conversion of data of earlier versions: old keys, headers, lines, journals and bills of
// materials rewritten in today's layouts, the rewrite question, the log and the old files.
#include "exchange/data_conversion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/binary_record.h"
#include "core/section_marker.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "exchange/data_conversion_layouts.h"
#include "held_session.h"
#include "old_records_generator.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "warehouse/journal_store.h"
#include "warehouse/warehouse_services.h"

namespace {

using core::BinaryRecord;
using exchange::ConversionRun;

// Old archives are written as raw bytes under their old names, a conversion runs, and the new
// files are read back at fixed offsets, so these tests pin the layouts on disk as well as the
// values. An old file and its current one have different names and can exist together, which is
// why the helpers build one name of each sort from the same kind, year and series.
class DataConversionTest : public testing_support::DataFolderTest {
 protected:
  QString docs(const QString& name) const { return core::WorkingFolders().DocumentsFolder.file(name); }
  // The folder is made first, since an archive folder may not exist yet in the test's data folder.
  // ASSERT_TRUE ends this helper and not the calling test, which then goes on without its file.
  static void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(core::WriteFileBytes(path, bytes));
  }
  // A missing file, or a path that cannot be opened, reads as empty bytes, just like an empty
  // file. Where the difference matters the tests ask QFileInfo::exists instead.
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The old base name ("FT14A1") and the current file of a kind, year and series.
  QString oldBase(int kind, int year, int series) const {
    // For kind 1, year 2014 and series 0 the parts are FT, 14, A and the number of the party
    // archive. That number depends on the kind and on the archives loaded, so tests take it from
    // here rather than write it out.
    return exchange::OldDocumentCode(kind) + documents::TwoDigitYearText(year) +
           documents::SeriesLetterFromIndex(series) + documents::PartyArchiveNumberTextOf(kind);
  }
  QString current(int kind, int year, int series, const QString& extension) const {
    return documents::DocumentFileNameFor(kind, year, series, extension, false);
  }
  // Writes one key, one header and one line that belong together: the header's internal number
  // goes into the key and into the last argument of the line, the one that comes back as NumDoc
  // after the conversion.
  void putDocument(int kind, int year, int series, const old_records::Header& header) {
    const QString base = docs(oldBase(kind, year, series));
    put(base + ".KEY", old_records::Key(0, 0, 1, header.internalNumber, header.invoiceNumber, 0, 'N'));
    put(base + ".TST", header.bytes());
    put(base + ".DTT", old_records::Line("A1", "Vite", "PZ", 3, 1.5, 99999999, header.internalNumber));
  }
  // Cuts the first header record off the file before unpacking it, because text of varying length
  // can be stored with a header. putDocument writes one header, so the first is the document's.
  documents::FileRec_TestFatt2v convertedHeader(int kind, int year, int series) {
    return documents::UnpackHeaderRecord(read(current(kind, year, series, "TST")).left(documents::kHeaderRecordSize));
  }
};

TEST_F(DataConversionTest, KeyStateAndPointersMoveBehindTheNumbers) {
  // The numbers are all different, so two swapped fields would show. 11, 22 and 33 go to offsets
  // 16, 20 and 24, while 7, 12 and 5000 go to 0, 4 and 8. The fields end at byte 28, and 28 plus
  // the 22 bytes of filler gives the 50 of the record.
  const BinaryRecord key(exchange::ConvertOldKeyRecord(BinaryRecord(old_records::Key(11, 22, 33, 7, 12, 5000, 'N'))));
  ASSERT_EQ(key.size(), 50);
  EXPECT_EQ(key.u8(15), quint8('N'));
  EXPECT_EQ(key.i32(16), 11);
  EXPECT_EQ(key.i32(20), 22);
  EXPECT_EQ(key.i32(24), 33);
  EXPECT_EQ(key.i32(0), 7);
  EXPECT_EQ(key.i32(4), 12);
  EXPECT_EQ(key.i32(8), 5000);
  EXPECT_EQ(key.raw(28, 22), QByteArray(22, '\0'));  // the filler stays zero
}

TEST_F(DataConversionTest, PurchaseInvoiceKeepsItsRegistrationTextOnly) {
  old_records::Header h;
  h.city1 = QStringLiteral("Rossi srl");
  h.city2 = QStringLiteral("Fattura 12/A");
  const BinaryRecord old(h.bytes());
  // In a purchase invoice (kind 5) the two old city fields are two pieces of one registration
  // text. They are joined with nothing between them, "Rossi srl" and "Fattura 12/A" giving "Rossi
  // srlFattura 12/A", and both address fields are left empty.
  documents::FileRec_TestFatt2v purchase = exchange::ConvertOldHeader(old, 5, true);
  // Packing and unpacking before the checks makes the moved text pass through today's stored
  // record too, so a field that the conversion fills but the record loses would be noticed.
  const documents::FileRec_TestFatt2v back = documents::UnpackHeaderRecord(documents::PackHeaderRecord(purchase));
  EXPECT_EQ(back.REC.DestFattCit, QString());
  EXPECT_EQ(back.REC.DestMercInd, QString());
  EXPECT_EQ(back.REC.sRegPnotaDoc, QStringLiteral("Rossi srlFattura 12/A"));
  EXPECT_EQ(back.REC.DestFattNom1, QStringLiteral("Bianchi spa"));
  EXPECT_EQ(back.NumDoc, 7);
  EXPECT_EQ(back.Stato2, 'N');
  // Any other kind keeps the two addresses and has no registration text.
  const documents::FileRec_TestFatt2v sale = exchange::ConvertOldHeader(old, 1, true);
  EXPECT_EQ(sale.REC.DestFattCit, QStringLiteral("Rossi srl"));
  EXPECT_EQ(sale.REC.DestMercInd, QStringLiteral("Fattura 12/A"));
  EXPECT_EQ(sale.REC.sRegPnotaDoc, QString());
}

TEST_F(DataConversionTest, QuestionsNewLayoutJoinsTheLastAnswersToTheFirst) {
  old_records::Header h;
  h.answer1 = QStringLiteral("Franco");
  h.answer33 = QStringLiteral(" destino");
  const BinaryRecord old(h.bytes());
  // With true as the last argument, answer 33 is appended to answer 1 and then emptied. The space
  // in "Franco destino" belongs to the second piece, as the join adds none. With false, below,
  // both answers stay where they were.
  const documents::FileRec_TestFatt2v joined = exchange::ConvertOldHeader(old, 2, true);
  EXPECT_EQ(joined.REC.RISPOSTE3[1], QStringLiteral("Franco destino"));
  EXPECT_EQ(joined.REC.DOMANDE3[31], QStringLiteral("Vettore"));
  EXPECT_EQ(joined.REC.RISPOSTE3[33], QString());
  const documents::FileRec_TestFatt2v plain = exchange::ConvertOldHeader(old, 2, false);
  EXPECT_EQ(plain.REC.RISPOSTE3[1], QStringLiteral("Franco"));
  EXPECT_EQ(plain.REC.RISPOSTE3[33], QStringLiteral(" destino"));
}

TEST_F(DataConversionTest, LineKeepsItsNumbersAndGetsItsTexts) {
  const BinaryRecord old(old_records::Line("A1", "Vite M6", "PZ", 3, 1.5, 4, 7));
  const documents::FileRec_DettFatt2v line = documents::UnpackLineRecord(exchange::ConvertOldLineRecord(old));
  EXPECT_EQ(line.NREC_SUCC, 4);
  EXPECT_EQ(line.NumDoc, 7);
  EXPECT_EQ(line.Stato3, 'N');
  EXPECT_EQ(line.REC_F.CODART, QStringLiteral("A1"));
  EXPECT_EQ(line.REC_F.DSCR, QStringLiteral("Vite M6"));
  EXPECT_EQ(line.REC_F.UM3, QStringLiteral("PZ"));
  EXPECT_DOUBLE_EQ(line.REC_F.QTA1, 3);
  // The 2 is not among the arguments passed to Line above, so this check depends on what the
  // generator puts in the record as well as on the conversion.
  EXPECT_DOUBLE_EQ(line.REC_F.Ncolli, 2);
  EXPECT_DOUBLE_EQ(line.REC_F.PRZ, 1.5);
  EXPECT_DOUBLE_EQ(line.REC_F.Numero, 0);
}

TEST_F(DataConversionTest, EInvoiceDataAreLookedUpFrom2014Only) {
  QStringList asked;
  // The two documents differ in their year alone and both have a data file beside them, so it is
  // the year that decides whether the file is looked up.
  for (int year : {2013, 2014}) {
    old_records::Header h;
    h.year = year;
    putDocument(1, year, 0, h);
    // The data file is named after the old base name, a dash and the document number. The 7 is the
    // number a default generated header converts to, so it must change if the generator's default
    // does.
    const QString base = docs(QStringLiteral("FT") + documents::TwoDigitYearText(year) + "A" +
                              documents::PartyArchiveNumberTextOf(1) + "-7.ddx");
    put(base, "dati");
  }
  ConversionRun run;
  // Replaces the reader with one that notes the file asked for and returns a fixed text. The
  // content "dati" is therefore never parsed, and the list counts the look-ups: one for two
  // conversions.
  run.readEInvoiceData = [&asked](const QString& path, QString& data) {
    asked << QFileInfo(path).fileName();
    data = QStringLiteral("DatiFatturaPA|IT|");
    return true;
  };
  exchange::ConvertOldDocuments(run, 1, 2013, 0);
  exchange::ConvertOldDocuments(run, 1, 2014, 0);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("FT14A")) << asked[0].toStdString();
  const documents::FileRec_TestFatt2v old2013 = convertedHeader(1, 2013, 0);
  EXPECT_FALSE(old2013.REC.FatturaPaOk);
  EXPECT_EQ(old2013.REC.sFattutaPa, QString());
  const documents::FileRec_TestFatt2v new2014 = convertedHeader(1, 2014, 0);
  EXPECT_TRUE(new2014.REC.FatturaPaOk);
  EXPECT_EQ(new2014.REC.sFattutaPa, QStringLiteral("DatiFatturaPA|IT|"));
  // The data follow the end marker of the stored text.
  const QByteArray stored = read(current(1, 2014, 0, "TST"));
  EXPECT_TRUE(stored.contains("#$*!~DatiFatturaPA|IT|"));
  EXPECT_GT(run.LongestDocumentText, 0);
}

TEST_F(DataConversionTest, RealDdxFileGivesTheHeaderItsEInvoiceData) {
  old_records::Header h;
  h.year = 2015;
  putDocument(1, 2015, 0, h);
  // An old data file: 124 header values, then the eight tables with their title rows only.
  QStringList lines(124);
  lines[0] = QStringLiteral("1");
  lines << QStringLiteral("fine testata") << QLatin1String(core::kSectionMarker);
  // Each figure is the number of columns of one table, written as a "1", its titles and the
  // section marker. The first table takes 1 + 7 + 1 = 9 lines; the eight together take 61 titles
  // and 16 other lines, 77 in all.
  for (int columns : {7, 7, 7, 7, 7, 1, 3, 22}) {
    lines << QStringLiteral("1");
    for (int c = 0; c < columns; ++c) lines << QStringLiteral("titolo");
    lines << QLatin1String(core::kSectionMarker);
  }
  ASSERT_TRUE(
      core::WriteTextLines(docs(QStringLiteral("FT15A") + documents::PartyArchiveNumberTextOf(1) + "-7.ddx"), lines));
  // readEInvoiceData is not set here, unlike in the test above, so the conversion has to read the
  // file just written by its own means.
  ConversionRun run;
  exchange::ConvertOldDocuments(run, 1, 2015, 0);
  const documents::FileRec_TestFatt2v converted = convertedHeader(1, 2015, 0);
  EXPECT_TRUE(converted.REC.FatturaPaOk);
  EXPECT_FALSE(converted.REC.sFattutaPa.isEmpty());
}

TEST_F(DataConversionTest, PaymentCodeZeroGivesOneInstalmentOfTheWholeTotal) {
  old_records::Header h;
  h.paymentCode = 0;
  const documents::FileRec_TestFatt2v converted = exchange::ConvertOldHeader(BinaryRecord(h.bytes()), 1, true);
  EXPECT_EQ(converted.REC.COPASC9, 0);
  // Count, then date and amount of each instalment; the last takes the rest of the total.
  EXPECT_EQ(exchange::ConvertedInstalmentText(converted.REC, 0), QStringLiteral("1|15/03/2014|122,00|"));
}

TEST_F(DataConversionTest, OldestJournalWithAnUnknownArticleGetsQuestionMarks) {
  // The function passed in stands for the article archive: it returns false for an unknown code,
  // or fills description and unit and returns true. The oldest record is converted in two steps,
  // first to the 295-byte layout checked here and then by ConvertJournalRecord to today's.
  const QByteArray mid = exchange::ConvertOldestJournalRecord(BinaryRecord(old_records::OldestJournal(5, "NONCE", 4)),
                                                              [](const QString&, QString&, QString&) { return false; });
  ASSERT_EQ(mid.size(), 295);
  const BinaryRecord m(mid);
  EXPECT_EQ(m.shortString(190, 72), QStringLiteral("???"));
  EXPECT_EQ(m.shortString(72, 2), QString());
  EXPECT_EQ(m.shortString(91, 15), QStringLiteral("NONCE"));
  EXPECT_DOUBLE_EQ(m.f64(12), 4);
  EXPECT_EQ(m.u16(10), 1999);
  const BinaryRecord now(warehouse::ConvertJournalRecord(m));
  ASSERT_EQ(now.size(), warehouse::kJournalRecordSize);
  EXPECT_EQ(now.shortString(73, 255), QStringLiteral("NONCE~???~~DdT 4~Rossi srl~Parma~PR~~~"));
  EXPECT_EQ(now.i32(0), 5);
  EXPECT_EQ(now.u8(360), quint8('N'));
  // A known article gives its description and unit.
  const BinaryRecord known(exchange::ConvertOldestJournalRecord(BinaryRecord(old_records::OldestJournal(5, "A1", 4)),
                                                                [](const QString&, QString& d, QString& u) {
                                                                  d = QStringLiteral("Vite");
                                                                  u = QStringLiteral("PZ");
                                                                  return true;
                                                                }));
  EXPECT_EQ(known.shortString(190, 72), QStringLiteral("Vite"));
  EXPECT_EQ(known.shortString(72, 2), QStringLiteral("PZ"));
}

TEST_F(DataConversionTest, AllStopsAskingAndNoLeavesBothFiles) {
  // Each kind gets an old document and a current key, so there is a file to overwrite and a reason
  // to ask. Headers and lines have no current file, which leaves one question for a kind.
  for (int kind : {1, 2, 3}) {
    old_records::Header h;
    putDocument(kind, 2014, 0, h);
    put(current(kind, 2014, 0, "KEY"), "current");
  }
  ConversionRun run;
  // Switched on so that the old files show the effect of the answers: the key refused with "No"
  // must survive, and the one rewritten under "Tutti" must go.
  run.DeleteOldFiles = true;
  exchange::StartConversionLog(run);
  // "No" for the invoices' key: the current file stays, so does the old one.
  port.answerNext(2);
  exchange::ConvertOldDocuments(run, 1, 2014, 0);
  EXPECT_EQ(read(current(1, 2014, 0, "KEY")), QByteArray("current"));
  EXPECT_TRUE(QFileInfo::exists(docs(oldBase(1, 2014, 0) + ".KEY")));
  // "Tutti" for the DdT: that file and every later one are written without a question.
  port.answerNext(3);
  exchange::ConvertOldDocuments(run, 2, 2014, 0);
  // Counted after the DdT, whose question took the "Tutti". An equal count after kind 3 shows that
  // its existing key was rewritten without another box.
  const int asked = port.boxes().size();
  exchange::ConvertOldDocuments(run, 3, 2014, 0);
  EXPECT_EQ(port.boxes().size(), asked);
  EXPECT_EQ(read(current(2, 2014, 0, "KEY")).size(), 50);
  EXPECT_EQ(read(current(3, 2014, 0, "KEY")).size(), 50);
  EXPECT_FALSE(QFileInfo::exists(docs(oldBase(3, 2014, 0) + ".KEY")));
  const QString log = QString::fromLatin1(read(run.logFile));
  EXPECT_TRUE(log.contains(">>> Riscrittura archivio esistente ")) << log.toStdString();
}

// The log lists the journals converted, not those that were only there: today's journal with no
// old file beside it, and a current file the user chose to keep ("No").
TEST_F(DataConversionTest, AJournalIsLoggedOnlyWhenItWasConverted) {
  const auto journal = [](int year, warehouse::JournalKind kind) {
    return core::WorkingFolders().WarehouseJournalFolder.file(warehouse::GetJournalFileName(year, kind));
  };
  put(journal(2026, warehouse::JournalKind::StockQuantity), "today");
  put(journal(2025, warehouse::JournalKind::Warehouse), "kept");
  // A posting in the 295-byte layout, blank except for the state in its last byte, at 294.
  core::BinaryRecord posting(295);
  posting.setU8(294, 'N');
  put(core::WorkingFolders().WarehouseJournalFolder.file(QStringLiteral("PnotaMag.a25")), posting.bytes());
  ConversionRun run;
  exchange::StartConversionLog(run);
  // For 2026 there is just today's journal and no old file, so nothing is to be converted. The
  // answer is queued after this call, because the 2025 journal is the one that has both files and
  // asks.
  exchange::ConvertWarehouseJournals(run, 2026);
  port.answerNext(2);  // "Confermi riscrittura Prima Nota Magazzino anno 25": No
  exchange::ConvertWarehouseJournals(run, 2025);
  EXPECT_EQ(read(journal(2025, warehouse::JournalKind::Warehouse)), QByteArray("kept"));
  const QString log = QString::fromUtf8(read(run.logFile));
  EXPECT_FALSE(log.contains("- Movimenti Quantit")) << log.toStdString();
  // The leading dash marks a journal that was converted. The rewrite question is logged with the
  // same journal name after ">>>", even when the answer is "No", so a search for the name alone
  // would find it.
  EXPECT_FALSE(log.contains("- Prima Nota Magazzino anno 25")) << log.toStdString();
  EXPECT_TRUE(log.contains(">>> Riscrittura archivio esistente Prima Nota Magazzino anno 25")) << log.toStdString();
}

TEST_F(DataConversionTest, CancelStopsEveryLaterStep) {
  for (int kind : {1, 2}) putDocument(kind, 2014, 0, old_records::Header{});
  put(current(1, 2014, 0, "KEY"), "current");
  ConversionRun run;
  port.answerNext(0);
  exchange::ConvertOldDocuments(run, 1, 2014, 0);
  // Kind 2 has no current file and would convert without asking. That its key is still missing
  // afterwards shows the run was stopped by the earlier cancel and not by an answer of its own.
  exchange::ConvertOldDocuments(run, 2, 2014, 0);
  EXPECT_TRUE(run.ConversionCancelled);
  EXPECT_FALSE(QFileInfo::exists(current(2, 2014, 0, "KEY")));
}

TEST_F(DataConversionTest, KeysWithoutHeadersConvertOnlyTheKeys) {
  // The files of a combination are converted one by one, and one that is missing gives no empty
  // new file. The key decides whether the combination is taken at all: in 2016 the .NID file
  // stands alone and stays unconverted.
  const QString base = docs(oldBase(4, 2015, 1));
  put(base + ".KEY", old_records::Key(0, 0, 1, 1, 1, 0, 'N'));
  put(base + ".NID", "3");
  ConversionRun run;
  exchange::ConvertOldDocuments(run, 4, 2015, 1);
  EXPECT_EQ(read(current(4, 2015, 1, "KEY")).size(), 50);
  EXPECT_FALSE(QFileInfo::exists(current(4, 2015, 1, "TST")));
  EXPECT_FALSE(QFileInfo::exists(current(4, 2015, 1, "DTT")));
  // Without any key nothing of the combination is taken.
  put(docs(oldBase(4, 2016, 0) + ".NID"), "3");
  exchange::ConvertOldDocuments(run, 4, 2016, 0);
  EXPECT_FALSE(QFileInfo::exists(current(4, 2016, 0, "NID")));
}

TEST_F(DataConversionTest, OldFileIsDeletedOnlyWhenItsNewFileIsWhole) {
  putDocument(2, 2014, 0, old_records::Header{});
  // The new header cannot be written: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(current(2, 2014, 0, "TST")));
  ConversionRun run;
  run.DeleteOldFiles = true;
  // No answer is queued in this test, so the run must not stop to ask.
  run.AskBeforeRewrite = false;
  exchange::StartConversionLog(run);
  exchange::ConvertOldDocuments(run, 2, 2014, 0);
  // Deletion is decided file by file. The header could not be written, so its old file stays and
  // is the one counted in notConverted, while key and lines were written whole and their old files
  // are gone.
  EXPECT_TRUE(QFileInfo::exists(docs(oldBase(2, 2014, 0) + ".TST")));
  EXPECT_FALSE(QFileInfo::exists(docs(oldBase(2, 2014, 0) + ".KEY")));  // its new key is whole
  EXPECT_FALSE(QFileInfo::exists(docs(oldBase(2, 2014, 0) + ".DTT")));
  EXPECT_EQ(run.notConverted, 1);
  EXPECT_TRUE(QString::fromLatin1(read(run.logFile)).contains("Non si riesce a scrivere: "));
}

TEST_F(DataConversionTest, OldestBillsOfMaterialsConvertOnceAndKeepTheOldFiles) {
  const int n = storage::ArticlesArchive()->NUMARCH;
  const QString oldKey = docs(QStringLiteral("Dbase%1.KEY").arg(n));
  const QString oldData = docs(QStringLiteral("Dbase%1.DTT").arg(n));
  // The key's content has no meaning here: the conversion is expected to carry these 50 bytes over
  // unchanged, as is checked further down.
  put(oldKey, QByteArray(50, 'k'));
  put(oldData, old_records::OldestBom("VITE", 2.5, "PZ", "L*2") + old_records::OldestBom("DADO", 1, "NR", ""));
  ASSERT_TRUE(exchange::ConvertOldBillsOfMaterials());
  const QByteArray bytes = read(docs(QStringLiteral("DbaseN%1.DTT").arg(n)));
  // Two old lines give two records of 125 bytes, and the first one is then checked field by field.
  ASSERT_EQ(bytes.size(), 250);
  const BinaryRecord first(bytes.left(125));
  EXPECT_EQ(first.shortString(0, 15), QStringLiteral("VITE"));
  EXPECT_FLOAT_EQ(first.f32(16), 2.5f);
  EXPECT_FLOAT_EQ(first.f32(24), 3.25f);
  EXPECT_FLOAT_EQ(first.f32(28), 1.0f);  // Numero
  EXPECT_EQ(first.u8(96), 0);            // TipoPdp
  EXPECT_EQ(first.shortString(32, 2), QStringLiteral("PZ"));
  EXPECT_EQ(first.shortString(35, 60), QStringLiteral("L*2"));
  EXPECT_EQ(first.i32(116), 4);
  EXPECT_EQ(first.u8(124), quint8('N'));
  EXPECT_EQ(read(docs(QStringLiteral("DbaseN%1.KEY").arg(n))), QByteArray(50, 'k'));
  EXPECT_TRUE(QFileInfo::exists(oldKey));
  EXPECT_TRUE(QFileInfo::exists(oldData));
  // A second call finds the new files and changes nothing.
  EXPECT_FALSE(exchange::ConvertOldBillsOfMaterials());
  EXPECT_EQ(read(docs(QStringLiteral("DbaseN%1.DTT").arg(n))), bytes);
  // Then the run of the conversion takes them to today's 300-byte lines.
  ConversionRun run;
  // The second step widens two lines of 125 bytes to two of 300. The quantity 2.5 moves from a
  // 4-byte number at 16 to an 8-byte one at 13, Numero goes from 28 to 37 in the same way, and the
  // three texts are joined into one string with ~.
  exchange::ConvertBillsOfMaterials(run);
  const QString path = warehouse::GetBomFileName(QStringLiteral("DTT"));
  const QByteArray now = read(path);
  ASSERT_EQ(now.size(), 600);
  const BinaryRecord line(now.left(300));
  EXPECT_DOUBLE_EQ(line.f64(13), 2.5);
  EXPECT_DOUBLE_EQ(line.f64(37), 1.0);
  EXPECT_EQ(line.shortString(46, 216), QStringLiteral("VITE~PZ~L*2~"));
  EXPECT_EQ(line.raw(263, 37), QByteArray(37, '\0'));
}

TEST_F(DataConversionTest, ConversionCommandTakesPendingOldestBillsToTodaysLayout) {
  const int n = storage::ArticlesArchive()->NUMARCH;
  put(docs(QStringLiteral("Dbase%1.KEY").arg(n)), QByteArray(50, 'k'));
  // The bill exists in its oldest form alone and ConvertOldBillsOfMaterials is not called here, so
  // RunConversion must do both steps itself to arrive at one line of 300 bytes.
  put(docs(QStringLiteral("Dbase%1.DTT").arg(n)), old_records::OldestBom("VITE", 2, "PZ", ""));
  ConversionRun run;
  exchange::RunConversion(run);
  const QString path = warehouse::GetBomFileName(QStringLiteral("DTT"));
  ASSERT_EQ(read(path).size(), 300);
  EXPECT_DOUBLE_EQ(BinaryRecord(read(path)).f64(37), 1.0);
  EXPECT_TRUE(QString::fromUtf8(read(run.logFile)).contains("Distinta Base"));
}

TEST_F(DataConversionTest, PriceListRecordMovesToItsNewOffsets) {
  core::BinaryRecord old(72);
  old.setShortString(0, 15, QStringLiteral("A1"));
  old.setU16(24, 3);
  old.setU16(26, 4);
  old.setU16(28, 2001);
  old.setF32(32, 9.5f);
  old.setI32(52, 99999999);
  old.setI32(60, 2);
  old.setU8(64, 'N');
  // The record grows from 72 to 104 bytes and its fields change order: the code goes from 0 to 33,
  // the 2001 from 28 to 21, the state from 64 to 8. The 9.5 becomes an 8-byte number; it is exact
  // in both widths, so it can be compared directly.
  const BinaryRecord now(exchange::ConvertPriceListRecord(old));
  ASSERT_EQ(now.size(), 104);
  EXPECT_EQ(now.shortString(33, 45), QStringLiteral("A1"));
  EXPECT_EQ(now.u16(21), 2001);
  EXPECT_DOUBLE_EQ(now.f64(23), 9.5);
  EXPECT_EQ(now.i32(0), 99999999);
  EXPECT_EQ(now.i32(4), 2);
  EXPECT_EQ(now.u8(8), quint8('N'));
}

TEST_F(DataConversionTest, WholeRunWritesTheLogAndConvertsJournals) {
  const QString journal = core::WorkingFolders().WarehouseJournalFolder.file(QStringLiteral("PnotaMag.a24"));
  core::BinaryRecord posting(295);
  posting.setI32(0, 1);
  posting.setShortString(91, 15, QStringLiteral("A1"));
  posting.setU8(294, 'N');
  put(journal, posting.bytes());
  putDocument(4, 2024, 0, old_records::Header{});
  // Created before the run and compared after it, so a conversion that left the editing session on
  // another document would fail here.
  const exchange_testing::HeldSession session;
  ConversionRun run;
  exchange::RunConversion(run);
  session.expectKept();
  // One posting of 295 bytes becomes one of 361, whose last byte, at 360, is the state.
  EXPECT_EQ(read(core::WorkingFolders().WarehouseJournalFolder.file(
                     warehouse::GetJournalFileName(2024, warehouse::JournalKind::Warehouse)))
                .size(),
            361);
  EXPECT_EQ(read(current(4, 2024, 0, "TST")).size(), documents::kHeaderRecordSize);
  const QString log = QString::fromUtf8(read(run.logFile));
  EXPECT_TRUE(QFileInfo(run.logFile).fileName().startsWith("LogTrasf-"));
  EXPECT_TRUE(log.contains("Prima Nota Magazzino anno 24")) << log.toStdString();
  EXPECT_TRUE(log.contains(">>> Max string doc >>> "));
  EXPECT_TRUE(log.contains("Fine    Trasformazione"));
  EXPECT_TRUE(QFileInfo::exists(journal));  // not asked to delete
}

}  // namespace
