/*
 * The export of the current document to fixed-width records is checked by writing real files and
 * comparing them character by character. Each test adjusts the document prepared by EuritmoTest,
 * picks a layout through the global FilconadSettings, runs ExportFilconad and reads back the file
 * named by GetFilconadFileName. Questions to the user are answered by the scripted port, whose
 * answer must be queued before the export starts. The first fixture covers layouts defined by the
 * user, shared files and refusals; the second, built on it, covers the fixed layouts chosen by
 * type number.
 */
#include "exchange/filconad_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>

#include "core/messages.h"
#include "documents/document_value.h"
#include "euritmo_fixture.h"
#include "exchange/filconad_layout.h"

using namespace euritmo_testing;

namespace {

// Works on a document of two article lines, ACQ-05 and BISC-1, with number 41 and a total of
// 164.70. The helpers save a user layout, run the export and put reference lines in front.
class FilconadExportTest : public EuritmoTest {
 protected:
  void SetUp() override {
    EuritmoTest::SetUp();
    exchange::FilconadSettings() = {};
    // Supplier code and cooperative code in one text, divided by a bar. Type 2 writes both, each
    // in a field of its own.
    exchange::FilconadSettings().FilconadSupplierCode = QStringLiteral("998877|COOP5");
  }
  // The settings and the installed window are global and would reach the tests that follow. They
  // are reset before the base fixture takes down its own part.
  void TearDown() override {
    exchange::FilconadSettings() = {};
    exchange::InstallEdiExportWindow({});
    EuritmoTest::TearDown();
  }

  // Builds a layout field from its catalogue text. The parts between bars are width, A or N,
  // decimals, alignment, filler and fixed text, as the records below show: "7|N|2|3|0" writes 60
  // as 0006000, "8|A||1" writes "ACQ-05" at the left with two blanks after it, "4|A||3" writes "
  // 45" at the right, and "2|A||||01" writes 01.
  static exchange::LayoutFieldRow Row(const QString& defaults, const QString& name) {
    exchange::LayoutFieldRow row = exchange::EmptyLayoutRow();
    exchange::ApplyCatalogueEntry(row, name, defaults, false);
    return row;
  }
  // Layout 101 "Catena": header of type, counter, number, DdT number and date text and store;
  // detail of type, counter, code and quantity; totals of type and document total.
  void SaveUserLayout(bool headerUsed, bool totalsUsed) {
    // Only the header and totals records are switched on or off. The detail record's flag is left
    // at its default, and its records are written all the same.
    exchange::FilconadLayout layout;
    layout.records[exchange::kHeaderRecord].used = headerUsed;
    layout.records[exchange::kTotalsRecord].used = totalsUsed;
    layout.records[exchange::kHeaderRecord].rows = {
        Row(QStringLiteral("2|A||||01"), QStringLiteral("301  Tipo Record")),
        Row(QStringLiteral("5|N||3|0"), QStringLiteral("302  Numero Progressivo")),
        Row(QStringLiteral("6|A||3|0"), QStringLiteral("303  Numero Documento")),
        Row(QStringLiteral("6|A||3|0"), QStringLiteral("305  Rif. Numero DdT")),
        Row(QStringLiteral("20|A||1"), QStringLiteral("306  Rif. Data DdT (AAMMGG)")),
        Row(QStringLiteral("4|A||3"), QStringLiteral("311  Codice Punto Vendita"))};
    layout.records[exchange::kDetailRecord].rows = {
        Row(QStringLiteral("2|A||||02"), QStringLiteral("01  Tipo Record")),
        Row(QStringLiteral("5|N||3|0"), QStringLiteral("02  Numero Progressivo")),
        Row(QStringLiteral("8|A||1"), QStringLiteral("03  Codice Articolo")),
        Row(QStringLiteral("7|N|2|3|0"), QStringLiteral("06  Quantità"))};
    layout.records[exchange::kTotalsRecord].rows = {
        Row(QStringLiteral("2|A||||03"), QStringLiteral("301  Tipo Record")),
        Row(QStringLiteral("13|N|2|3|0"), QStringLiteral("316  Totale Documento"))};
    // The only name in the list is the one type 101 refers to. An ASSERT that fails here leaves
    // just this helper, not the test that called it.
    ASSERT_TRUE(exchange::SaveFilconadLayoutList({QStringLiteral("Catena")}));
    ASSERT_TRUE(exchange::SaveFilconadLayout(exchange::LayoutFileOfName(QStringLiteral("Catena")), layout));
    exchange::FilconadSettings().FilconadLayoutType = 101;
  }

  // The export answered yes; the records of the file written.
  QStringList Export(const QString& label = QStringLiteral("2026-FT-41")) {
    // Queued first because the export asks for confirmation while it runs.
    port.answerNext(1);
    EXPECT_TRUE(exchange::ExportFilconad(documents::CurrentDocumentValue(), documents::DocParams(), label));
    // The name is worked out from the same label and suffix that the export was given, so this
    // reads the file just written.
    return fileRecords(exchange::GetFilconadFileName(label, documents::DocParams().DocEdiFileSuffix));
  }

  // Puts a text-only line in front of the document, linking it both ways with the old first line.
  // The document must already have a line, since the old first one is dereferenced.
  void InsertFirst(const QString& text) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.DSCR = text;
    documents::ARTC* first = documents::Doc().CurrentDocLines;
    node->Pasucc = first;
    first->Paprec = node;
    documents::Doc().CurrentDocLines = node;
  }
};

// The reference line makes no detail record; it opens a header instead. Four records result:
// header, two details, totals. The header is 01, counter 00001, document 000041, note 000012, the
// text after DEL in 20 characters and the store 45 taken from PV. The details repeat the header's
// counter, and the total of 164.70 is written with two decimals and no point.
TEST_F(FilconadExportTest, DeliveryNoteLineGivesTheHeaderOfItsLines) {
  SaveUserLayout(true, true);
  InsertFirst(QStringLiteral("DDT N. 12 DEL 03/05/2021 PV 45"));
  const QStringList records = Export();
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(records[0], QStringLiteral("0100001000041000012"
                                       "03/05/2021 PV 45    "
                                       "  45"));
  EXPECT_EQ(records[1], QStringLiteral("0200001ACQ-05  0006000"));
  EXPECT_EQ(records[2], QStringLiteral("0200001BISC-1  0001000"));
  EXPECT_EQ(records[3], QStringLiteral("030000000016470"));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Fine scrittura su file")));
}

// Each reference line opens a new header and raises the counter, which the details under it then
// carry. The order is header, two details, header, one detail.
TEST_F(FilconadExportTest, TwoDeliveryNotesGiveTwoCountedHeaders) {
  SaveUserLayout(true, false);
  InsertFirst(QStringLiteral("DDT N. 12 DEL 03/05/2021"));
  addDeliveryNote(QStringLiteral("DDT N. 13 DEL 04/05/2021"));
  addLine(QStringLiteral("PANE"), QStringLiteral("Pane"), QStringLiteral("KG"), 2, 3);
  const QStringList records = Export();
  ASSERT_EQ(records.size(), 5);
  EXPECT_TRUE(records[0].startsWith(QStringLiteral("0100001")));
  EXPECT_TRUE(records[3].startsWith(QStringLiteral("0100002000041000013")));
  EXPECT_TRUE(records[4].startsWith(QStringLiteral("0200002PANE")));
}

// With no header record to count, the same counter field rises with each detail: 00001, 00002,
// 00003.
TEST_F(FilconadExportTest, WithoutHeaderRecordTheCounterNumbersTheLines) {
  SaveUserLayout(false, false);
  addLine(QStringLiteral("PANE"), QStringLiteral("Pane"), QStringLiteral("KG"), 2, 3);
  const QStringList records = Export();
  ASSERT_EQ(records.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(records[i].mid(2, 5), QStringLiteral("0000%1").arg(i + 1));
}

// Two documents with different labels end up in one file. Each gives a header and two details, six
// records in all, and the counter starts again at 1 for the second document.
TEST_F(FilconadExportTest, SingleFileTakesCreditNoteAndInvoice) {
  SaveUserLayout(true, false);
  exchange::FilconadSettings().FilconadSingleFile = true;
  documents::DocHeader().NotaCreditoOk = true;
  Export(QStringLiteral("NC-1"));
  documents::DocHeader().NotaCreditoOk = false;
  // The file name for this label leads to the same file, so the records of the credit note are
  // read back as well, ahead of the invoice's.
  const QStringList records = Export(QStringLiteral("FT-41"));
  ASSERT_EQ(records.size(), 6);
  EXPECT_TRUE(records[0].startsWith(QStringLiteral("0100001")));
  EXPECT_TRUE(records[3].startsWith(QStringLiteral("0100001")));
}

// A single file that cannot be read (here a pipe in its place) is neither read nor replaced by the
// new document's records alone: the export stops and says so.
TEST_F(FilconadExportTest, ASingleFileThatCannotBeReadIsLeftAsItIs) {
  SaveUserLayout(true, false);
  exchange::FilconadSettings().FilconadSingleFile = true;
  const QString path = exchange::GetFilconadFileName(QStringLiteral("FT-41"), documents::DocParams().DocEdiFileSuffix);
  // The folder may not exist yet, and mkfifo does not create it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  // A pipe exists under the name but is not a regular file; an ordinary opening for reading would
  // wait for a writer and hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  port.answerNext(1);
  EXPECT_FALSE(
      exchange::ExportFilconad(documents::CurrentDocumentValue(), documents::DocParams(), QStringLiteral("FT-41")));
  // Both halves are needed: a missing file is not a regular file either, so the second half alone
  // would also hold if the pipe had been deleted.
  EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile()) << "the pipe was replaced";
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Scrittura su ") + path))
      << port.messageTexts().join(u'\n').toStdString();
}

// With several supplier codes allowed, answer 28 of the document takes the place of the code in
// the settings and is split at the bar in the same way. Answer 29 chooses the layout; while it is
// empty the type stays 0, as in the settings.
TEST_F(FilconadExportTest, DocumentAnswersGiveSupplierAndLayout) {
  exchange::FilconadSettings().EdiMultipleSupplierCodes = true;
  documents::DocHeader().RISPOSTE3[28] = QStringLiteral("123|456");
  exchange::FilconadRun run;
  exchange::ChooseFilconadTarget(documents::DocHeader(), run);
  EXPECT_EQ(run.supplierCode, QStringLiteral("123"));
  EXPECT_EQ(run.cooperativeCode, QStringLiteral("456"));
  EXPECT_EQ(run.layoutType, 0);
  documents::DocHeader().RISPOSTE3[29] = QStringLiteral("7");
  exchange::ChooseFilconadTarget(documents::DocHeader(), run);
  EXPECT_EQ(run.layoutType, 7);
}

// Type 104 refers to a user layout that has not been saved. The export must stop with the message
// naming the type and leave the folder empty.
TEST_F(FilconadExportTest, UserLayoutErrorsStopTheExport) {
  exchange::FilconadSettings().FilconadLayoutType = 104;
  EXPECT_FALSE(
      exchange::ExportFilconad(documents::CurrentDocumentValue(), documents::DocParams(), QStringLiteral("FT-41")));
  EXPECT_EQ(
      core::MessagesGlobals().LastErrorText.contains(QStringLiteral("File Tracciato Record non definito (Tipo = 104)")),
      true);
  EXPECT_TRUE(QDir(filconadFolder).entryList(QDir::Files).isEmpty());
}

// An answer of 0 to the question counts as a refusal, and not even an empty file may be left
// behind.
TEST_F(FilconadExportTest, AnswerNoWritesNothing) {
  port.answerNext(0);
  EXPECT_FALSE(
      exchange::ExportFilconad(documents::CurrentDocumentValue(), documents::DocParams(), QStringLiteral("FT-41")));
  EXPECT_TRUE(QDir(filconadFolder).entryList(QDir::Files).isEmpty());
}

// A document without lines is exported without error. Headers are opened by lines, so none is
// written even when the layout uses them; the totals record does not depend on lines and still
// appears.
TEST_F(FilconadExportTest, EmptyDocumentCreatesTheFileAllTheSame) {
  documents::FreeDocumentLines();
  EXPECT_TRUE(Export().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(
      exchange::GetFilconadFileName(QStringLiteral("2026-FT-41"), documents::DocParams().DocEdiFileSuffix)));
  SaveUserLayout(true, true);
  const QStringList records = Export();
  // The 164.70 is still there after the lines were freed, so it is the document's own total and
  // not a sum made during the export.
  EXPECT_EQ(records, QStringList{QStringLiteral("030000000016470")});
}

// Type 9 leaves the fixed-width writers aside and produces a Euritmo invoice, recognised by its
// first record, BGM.
TEST_F(FilconadExportTest, LayoutNineWritesTheEuritmoInvoice) {
  SaveSender();
  // Takes the place of the user who would confirm in the window. TearDown removes it again.
  exchange::InstallEdiExportWindow([] { exchange::EdiExportForm().Confirmed = true; });
  exchange::FilconadSettings().FilconadLayoutType = 9;
  exchange::FilconadSettings().FilconadSupplierCode = QStringLiteral("998877$VA");
  EXPECT_TRUE(
      exchange::ExportFilconad(documents::CurrentDocumentValue(), documents::DocParams(), QStringLiteral("FT-41")));
  // The folder is listed instead of asking for the name, which also proves that exactly one file
  // was written.
  const QStringList files = QDir(filconadFolder).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  const QStringList records = fileRecords(filconadFolder + files[0]);
  ASSERT_FALSE(records.isEmpty());
  EXPECT_TRUE(records[0].startsWith(QStringLiteral("BGM")));
}

// The built-in types, through the writer the export picks for the type.
class FilconadBuiltinTest : public FilconadExportTest {
 protected:
  // Runs the export with the given type and the default label. Repeated calls use the same file
  // name, which is why tests that export twice remove the file in between.
  QStringList ExportType(int type) {
    exchange::FilconadSettings().FilconadLayoutType = type;
    return Export();
  }
};

// Checks the layout of type 0 field by field; At takes a position counted from 1 and a width. With
// no reference line in the document there is still one header, holding zeros for the note number
// and blanks for its date.
TEST_F(FilconadBuiltinTest, TypeZeroWithoutReferences) {
  const QStringList records = ExportType(0);
  ASSERT_EQ(records.size(), 3);
  for (const QString& r : records) EXPECT_EQ(r.size(), 128);
  EXPECT_EQ(At(records[0], 1, 7), QStringLiteral("0100001"));
  EXPECT_EQ(At(records[0], 8, 6), QStringLiteral("000041"));
  // The document date, 15/03/2026, as year, month and day with two digits each.
  EXPECT_EQ(At(records[0], 14, 6), QStringLiteral("260315"));
  EXPECT_EQ(At(records[0], 20, 6), QStringLiteral("000000"));
  EXPECT_EQ(At(records[0], 26, 6), QString(6, u' '));
  EXPECT_EQ(At(records[0], 41, 6), QStringLiteral("998877"));
  EXPECT_EQ(At(records[0], 60, 1), QStringLiteral("F"));
  EXPECT_EQ(At(records[0], 116, 13), QStringLiteral("0000000016470"));
  EXPECT_EQ(At(records[1], 1, 7), QStringLiteral("0200001"));
  EXPECT_EQ(At(records[1], 8, 15), QStringLiteral("         ACQ-05"));
  EXPECT_EQ(At(records[1], 55, 7), QStringLiteral("0006000"));
  // Price and amount have three implied decimals where the quantity has two: 60.00 pieces at 1.500
  // give 90.000.
  EXPECT_EQ(At(records[1], 62, 9), QStringLiteral("000001500"));
  EXPECT_EQ(At(records[1], 71, 9), QStringLiteral("000090000"));
  EXPECT_EQ(At(records[1], 80, 9), QStringLiteral("0000 22 1"));
  EXPECT_EQ(At(records[2], 1, 7), QStringLiteral("0200001"));
}

// Note number and date stand side by side: 000007 and then 210312 for 12/03/2021. The reference
// line adds no record, so there are still three.
TEST_F(FilconadBuiltinTest, ReferenceLineGivesNumberAndDate) {
  InsertFirst(QStringLiteral("DDT N. 7 DEL 12/03/2021"));
  const QStringList records = ExportType(0);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(At(records[0], 20, 12), QStringLiteral("000007210312"));
}

// Type 2 writes the quantity without its sign, -3 as 0000300, and marks the return with a 1 at
// position 106. The second line, with a positive quantity, has a blank there.
TEST_F(FilconadBuiltinTest, TypeTwoWritesNegativeQuantitiesAsReturns) {
  documents::Doc().CurrentDocLines->REC.QTA1 = -3;
  const QStringList records = ExportType(2);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(At(records[0], 32, 15), QStringLiteral("         998877"));
  EXPECT_EQ(At(records[0], 63, 15), QStringLiteral("          COOP5"));
  EXPECT_EQ(At(records[1], 55, 7), QStringLiteral("0000300"));
  EXPECT_EQ(At(records[1], 106, 1), QStringLiteral("1"));
  EXPECT_EQ(At(records[2], 106, 1), QStringLiteral(" "));
  EXPECT_EQ(records[1].size(), 128);
}

// Type 6 has no header, so each article line repeats the reference: date 210312 followed by number
// 00007. The store code 123456 has six characters and is filled up to eight with 01.
TEST_F(FilconadBuiltinTest, CoopStoreCodeOfSixGetsItsSuffix) {
  InsertFirst(QStringLiteral("DDT N. 7 DEL 12/03/2021 PV 123456"));
  const QStringList records = ExportType(6);
  ASSERT_EQ(records.size(), 2) << "one record per article line";
  EXPECT_EQ(At(records[0], 1, 6), QStringLiteral("998877"));
  EXPECT_EQ(At(records[0], 19, 11), QStringLiteral("21031200007"));
  EXPECT_EQ(At(records[0], 30, 8), QStringLiteral("12345601"));
  EXPECT_EQ(At(records[0], 38, 2), QStringLiteral("01"));
  EXPECT_EQ(At(records[0], 53, 4), QStringLiteral("0001"));
  EXPECT_EQ(records[0].size(), 128);
}

// In this layout the counter in the header is left blank.
TEST_F(FilconadBuiltinTest, TypeSevenWritesOnePiecePerPackage) {
  const QStringList records = ExportType(7);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(At(records[0], 3, 5), QString(5, u' '));
  EXPECT_EQ(At(records[1], 81, 3), QStringLiteral("001"));
}

// The two types differ in the header alone: type 3 writes it with 100 characters, type 4 with 128,
// and both have details of 100.
TEST_F(FilconadBuiltinTest, TypesThreeAndFourHaveShortDetails) {
  QStringList records = ExportType(3);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[0].size(), 100);
  EXPECT_EQ(records[1].size(), 100);
  // Type 4 writes to the same name; with the file gone, the records read next can only be its own.
  QFile::remove(exchange::GetFilconadFileName(QStringLiteral("2026-FT-41"), documents::DocParams().DocEdiFileSuffix));
  records = ExportType(4);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[0].size(), 128);
  EXPECT_EQ(records[1].size(), 100);
}

// Every type whose quantity field writes the minus among its zeros tells the user so: the
// Coop record (one per line, no header) as the others.
TEST_F(FilconadBuiltinTest, NegativeQuantityIsWarnedOnceNamingTheLines) {
  // lineRecord is the index of the record for the first article line: 1 after the header of type
  // 0, 0 for type 6, which has none.
  struct Case {
    int type;
    qsizetype records, lineRecord, position, width;
    const char* quantity;
  };
  // -2.5 with two implied decimals is -250, filled with zeros to seven characters: the minus ends
  // up in the middle, as 000-250.
  for (const Case c : {Case{0, 3, 1, 55, 7, "000-250"}, Case{6, 2, 0, 46, 7, "000-250"}}) {
    SCOPED_TRACE(c.type);
    port.clear();
    documents::Doc().CurrentDocLines->REC.QTA1 = -2.5;
    documents::Doc().CurrentDocLines->Pasucc->REC.QTA1 = -1;
    const QStringList records = ExportType(c.type);
    ASSERT_EQ(records.size(), c.records);
    EXPECT_EQ(At(records[c.lineRecord], c.position, c.width), QString::fromLatin1(c.quantity))
        << "the layout is kept as the chain knows it";
    // Counts the messages instead of looking for one, since a warning for each line would also
    // contain the text. The single one must name both lines.
    int warnings = 0;
    for (const QString& m : port.messageTexts())
      if (m.contains(QStringLiteral("quantità negative"))) {
        ++warnings;
        EXPECT_TRUE(m.contains(QStringLiteral("righe 1, 2"))) << m.toStdString();
      }
    EXPECT_EQ(warnings, 1);
    QFile::remove(exchange::GetFilconadFileName(QStringLiteral("2026-FT-41"), documents::DocParams().DocEdiFileSuffix));
  }
}

// Type 2 writes no header either when there are no lines, yet the file is created.
TEST_F(FilconadBuiltinTest, EmptyDocumentWritesNoRecord) {
  documents::FreeDocumentLines();
  EXPECT_TRUE(ExportType(2).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(
      exchange::GetFilconadFileName(QStringLiteral("2026-FT-41"), documents::DocParams().DocEdiFileSuffix)));
}

// A quantity too long for its field is never cut (123.456,5 is not written as 12.345,65): the
// document is refused naming the line and the field, and no file is written.
TEST_F(FilconadBuiltinTest, AQuantityTooLongForItsFieldRefusesTheDocument) {
  struct Case {
    const char* name;
    int type;
    QString reason;
  };
  // The field has 7 digits, two of them decimals, so 99999.99 is the largest quantity that fits.
  // 123456.5 becomes 12345650, which has 8. In a user layout the field is named as its row in the
  // layout.
  const QList<Case> cases = {
      {"type 0", 0, QStringLiteral("riga 2, campo quantità: 12345650 non entra in 7 cifre")},
      {"Coop", 6, QStringLiteral("riga 2, campo quantità: 12345650 non entra in 7 cifre")},
      {"user layout", 101, QStringLiteral("riga 2, campo 06  Quantità: ")},
  };
  documents::DocHeader().NomeDoc = QStringLiteral("Fattura");
  documents::Doc().CurrentDocLines->Pasucc->REC.QTA1 = 123456.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    core::MessagesGlobals().LastErrorText.clear();  // the same refusal again, not a repeat
    // Saves layout 101 before the type is set to it.
    if (c.type > 100) SaveUserLayout(false, false);
    exchange::FilconadSettings().FilconadLayoutType = c.type;
    port.answerNext(1);
    EXPECT_FALSE(exchange::ExportFilconad(documents::CurrentDocumentValue(), documents::DocParams(),
                                          QStringLiteral("2026-FT-41")));
    // The next statement takes the second box, so its presence is checked first. The refusal comes
    // after the user has agreed to export.
    ASSERT_EQ(port.boxes().size(), 2) << "the question, then the refusal";
    const QString refusal = port.boxes()[1].text;
    EXPECT_TRUE(refusal.startsWith(
        QStringLiteral("Errore: Fattura N.41 del 15/03/2026: numeri troppo lunghi per il tracciato\n") + c.reason))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("\nDocumento non esportato")));
    EXPECT_FALSE(QFileInfo::exists(
        exchange::GetFilconadFileName(QStringLiteral("2026-FT-41"), documents::DocParams().DocEdiFileSuffix)));
  }
}

}  // namespace
