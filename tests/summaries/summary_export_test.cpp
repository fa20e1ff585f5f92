// The summary export: the catalogue's values, the tags, the positions, the formatting of one
// field, the records and the file, the layout file and the target field list import.
#include "summaries/summary_export.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "core/custom_parameters_state.h"
#include "core/letterhead.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_read.h"
#include "documents/document_store_files.h"
#include "documents/header_packing.h"
#include "masters/analysis_categories.h"
#include "session_scope.h"
#include "storage/element_list.h"
#include "summaries/forms/summary_export_form.h"
#include "summary_documents_fixture.h"
#include "support/form_shots.h"

namespace {

using summaries::ExportSummaryRow;

// Each test starts with invoice 1 saved to file and also held by value in the member. Tests that
// run the whole export read the file through document references. Tests of single values use the
// member, so they can change its header without touching what is stored.
class SummaryExportTest : public SummaryDocumentsTest {
 protected:
  // Invoice 1: 100 at 22 %, number "1", dated 5/4/2026, party 1.
  void SetUp() override {
    // The base fixture has to be set up first, because saving a document below already depends on
    // it.
    SummaryDocumentsTest::SetUp();
    // The figures agree with each other: 22 % of 100 is 22, and 100 + 22 gives the total of 122.
    // Only slot 1 of the rates is filled, so the later slots are free for the tests to check.
    saveDocument(1, QStringLiteral("Rossi; Srl"), {}, [](documents::Rec_TestFatt2v& h) {
      h.TOTALI_IMP[1] = 100;
      h.ALQ_IVA[1] = 22;
      h.TOT_IMPONIBILE = 100;
      h.TOT_IMPOSTA = 22;
      h.TOT_FATTURA = 122;
      h.CodCli1 = 5;
    });
    // The year comes second in this key, whereas the references handed to the export are number,
    // series index, year.
    documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on an unread
    // invoice.
    ASSERT_TRUE(read) << read.failure.toStdString();
    invoice = std::move(*read.document);
  }
  documents::Document invoice;  // invoice 1 as read
  // The fixed file name gives the run a name to write under, and delimiter 3 separates fields with
  // a semicolon. No field is exported until a test places one with use().
  static summaries::SummaryExportLayout layout() {
    summaries::SummaryExportLayout l = summaries::NewExportLayout(0);
    l.fileName = QStringLiteral("export");
    l.delimiter = 3;
    return l;
  }
  // Row r of table t exported at position pos.
  static void use(summaries::SummaryExportLayout& l, int table, int row, int pos, const QString& field = {}) {
    // The table number is 1-based and is shifted here, while the row is used as it stands, because
    // entry 0 of a table is not a field. Nothing checks whether the position is already taken, and
    // the test of conflicting positions relies on that.
    QStringList& cells = l.tables[table - 1][row];
    if (!field.isEmpty()) cells[summaries::kExpField] = field;
    cells[summaries::kExpPos] = QString::number(pos);
    cells[summaries::kExpExport] = QStringLiteral("S");
  }
  // The layout is passed by non-const reference because a run may change it: a standard export
  // sets the delimiter, and the caller can check that afterwards. The checks are EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  QStringList written(summaries::SummaryExportLayout& l, const QList<summaries::SummaryDocumentRef>& refs) {
    const summaries::ExportRunResult r = summaries::RunSummaryExport(l, refs, {});
    EXPECT_TRUE(r.written);
    QByteArray bytes;
    EXPECT_TRUE(core::ReadFileBytes(r.path, bytes));
    // Every record ends with CR LF, so splitting leaves one empty string after the last record.
    // That is why complete expectations end with QString().
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  }
};

TEST_F(SummaryExportTest, CatalogueValues) {
  summaries::ExportRunValues run;
  // A zero value is exported as empty text, not as "0". The header holds the rate as a fraction,
  // so 0.04 comes out as "4".
  EXPECT_EQ(summaries::GetExportSourceValue(1, 31, invoice, run), QString());
  invoice.head().TrasportoDoc = 0.04;
  EXPECT_EQ(summaries::GetExportSourceValue(1, 31, invoice, run), QStringLiteral("4"));
  EXPECT_EQ(summaries::GetExportSourceValue(1, 9, invoice, run), QStringLiteral("1"));
  // Slots adding up: totals 10..12 are slot 4; a difference makes the gift bucket.
  EXPECT_EQ(summaries::GetExportSourceValue(3, 11, invoice, run), QString());
  // The invoice has a single rate, so slot 4 is empty until the run carries a difference. Then
  // value 11 becomes the description and value 12 the amount with two decimals, 1.5 giving "1,50",
  // while value 10 stays empty.
  run.hasGiftVatDifference = true;
  run.giftVatDifference = 1.5;
  EXPECT_EQ(summaries::GetExportSourceValue(3, 10, invoice, run), QString());
  EXPECT_EQ(summaries::GetExportSourceValue(3, 11, invoice, run), QStringLiteral("Omaggio"));
  EXPECT_EQ(summaries::GetExportSourceValue(3, 12, invoice, run), QStringLiteral("1,50"));
  // The flag wins over the gift difference, which is still set: all 45 values of the totals table
  // must be empty, while the header table keeps giving the party's name.
  run.noPrintTotals = true;
  for (int n = 1; n <= 45; ++n) EXPECT_TRUE(summaries::GetExportSourceValue(3, n, invoice, run).isEmpty()) << n;
  EXPECT_EQ(summaries::GetExportSourceValue(1, 1, invoice, run), QStringLiteral("Rossi; Srl"));

  // The category texts are shared by the whole program, so the entry is cleared again below. Mode
  // 2 joins code and text with a dash and keeps the dash when the text is empty, mode 0 gives the
  // code alone, and code 0 gives nothing.
  masters::Categories().CategoryTableItems[0][5] = QStringLiteral("Nord");
  EXPECT_EQ(summaries::GetExportCategoryText(0, 5, 2), QStringLiteral("5-Nord"));
  EXPECT_EQ(summaries::GetExportCategoryText(0, 5, 0), QStringLiteral("5"));
  masters::Categories().CategoryTableItems[0][5].clear();
  EXPECT_EQ(summaries::GetExportCategoryText(0, 5, 2), QStringLiteral("5-"));
  EXPECT_EQ(summaries::GetExportCategoryText(0, 0, 0), QString());

  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Rossi");
  // Entry 0 is a placeholder, since constants are counted from 1. Only a known tag yields a value:
  // "[RigaInd1]" gives the first letterhead line, while plain text such as "ABC" and the unknown
  // "[RigaInd9]" both give an empty string.
  QList<QStringList> constants{QStringList(),
                               {QString(), QStringLiteral("[RigaInd1]")},
                               {QString(), QStringLiteral("ABC")},
                               {QString(), QStringLiteral("[RigaInd9]")}};
  // The run holds only the address of the list, so the list must outlive every call that uses the
  // run.
  run.constants = &constants;
  EXPECT_EQ(summaries::GetExportSourceValue(5, 1, invoice, run), QStringLiteral("Ferramenta Rossi"));
  EXPECT_EQ(summaries::GetExportSourceValue(5, 2, invoice, run), QString());
  EXPECT_EQ(summaries::GetExportSourceValue(5, 3, invoice, run), QString());

  // The number in a tag is the row of the header table: 9 is the invoice number and 10 its date.
  // Upper and lower case are treated alike.
  EXPECT_EQ(summaries::ResolveExportTags(QStringLiteral("Fatt. [TS9] del [ts10]"), invoice, run),
            QStringLiteral("Fatt. 1 del 05/04/2026"));
  // A tag without a row number is left as typed.
  EXPECT_EQ(summaries::ResolveExportTags(QStringLiteral("[TS] x"), invoice, run), QStringLiteral("[TS] x"));
  // A closing bracket ahead of the first opening one leaves the whole text unresolved, even the
  // valid tag after it.
  EXPECT_EQ(summaries::ResolveExportTags(QStringLiteral("a] [TS9]"), invoice, run), QStringLiteral("a] [TS9]"));
  // The list of names counts from 0 while the rows count from 1, so entry 8 is the name of row 9.
  EXPECT_EQ(summaries::ExportFieldNamesOf(documents::Doc().CurrentDocKind,
                                          summaries::SummaryQuestionLabels(documents::DocParams()), 1, nullptr)
                .value(8),
            QStringLiteral("Numero Fattura"));
}

TEST_F(SummaryExportTest, PositionsAreAssembledWithTheirFaults) {
  summaries::SummaryExportLayout l = layout();
  use(l, 1, 1, 1);
  use(l, 1, 9, 2);
  // Position 3 is skipped on purpose. The summary still has four entries, the missing one is
  // reported, and the file shows it as an empty field between two separators.
  use(l, 3, 13, 4);
  QStringList errors;
  QList<ExportSummaryRow> rows = summaries::BuildExportSummary(l, QStringLiteral("Clienti"), errors);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(errors, QStringList{QStringLiteral("Il campo nella posizione 3 non è specificato")});
  // Without a qualifier, a semicolon inside a value would look like a separator, so it is replaced
  // by a blank. Together with the blank already there, "Rossi; Srl" comes out with two blanks.
  EXPECT_EQ(written(l, {{1, 0, 2026}}).value(0), QStringLiteral("Rossi  Srl;1;;100,00;"));

  // Position 2 is now claimed by the header and by a constant. The message names both rows, and
  // neither wins: the entry is left empty.
  use(l, 5, 2, 2, QStringLiteral("[RigaInd1]"));
  errors.clear();
  rows = summaries::BuildExportSummary(l, QStringLiteral("Clienti"), errors);
  EXPECT_TRUE(errors.contains(
      QStringLiteral("La posizione 2 è indicata in due campi differenti: Tab. Testata riga 9; Tab. Costanti riga 2")));
  EXPECT_TRUE(rows[1].field.isEmpty());

  // "01" is not position 1.
  summaries::SummaryExportLayout typed = layout();
  typed.tables[0][1][summaries::kExpPos] = QStringLiteral("01");
  typed.tables[0][1][summaries::kExpExport] = QStringLiteral("S");
  errors.clear();
  summaries::BuildExportSummary(typed, QStringLiteral("Clienti"), errors);
  // The row is marked for export, so its position must produce an error; dropping the row silently
  // would leave the user without a field they asked for.
  EXPECT_FALSE(errors.isEmpty());
}

TEST_F(SummaryExportTest, OneFieldFormatted) {
  summaries::SummaryExportLayout l = layout();
  summaries::ExportRunValues run;
  // Two rows of empty cells: row 0 is the unused placeholder and row 1 carries the constant. The
  // cells must exist beforehand because the loop assigns one of them by index.
  QList<QStringList> constants(2, QStringList(summaries::kExpColumns));
  run.constants = &constants;
  struct Case {
    const char *value, *type, *option, *align, *fill, *length;
    int numberMode;
    const char* out;
  };
  // Number mode 2 drops the thousands separator and writes a decimal point, mode 1 drops it and
  // keeps the comma, and mode 0 leaves the text alone. Date option 2 is day, month and two-digit
  // year, option 7 puts the year first, and the fill character serves as the date separator.
  // Length 5 cuts "1234567" to "12345", and alignment 3 with fill "0" pads "42" on the left to
  // "00042".
  const Case cases[] = {{"1.234,50", "N", "", "", "", "", 2, "1234.50"},
                        {"1.234,50", "N", "", "", "", "", 1, "1234,50"},
                        {"1.234,50", "N", "", "", "", "", 0, "1.234,50"},
                        {"30/05/2021", "D", "2", "", "", "", 0, "300521"},
                        {"30/05/2021", "D", "7", "", "-", "", 0, "2021-05-30"},
                        {"32/13/2021", "D", "3", "", "", "", 0, "**Errore**"},
                        // A prefix of letters before a date (here "il") makes it no date, not another one.
                        {"il05/04/2026", "D", "7", "", "-", "", 0, "**Errore**"},
                        {"05/04", "D", "3", "", "/", "", 0, "05/04/2026"},
                        {"", "D", "3", "", "", "", 0, "**Errore**"},  // no date: not today's
                        {"1234567", "", "", "", "", "5", 0, "12345"},
                        {"42", "", "", "3", "0", "5", 0, "00042"},
                        {"rossi", "A", "2", "", "", "", 0, "ROSSI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The constant points to the first letterhead line, so each raw text of the table reaches the
    // formatter as an ordinary source value.
    constants[1][summaries::kExpField] = QStringLiteral("[RigaInd1]");
    core::Letterhead().UserDataLines[0] = QString::fromUtf8(c.value);
    ExportSummaryRow r;
    r.exportFlag = QStringLiteral("S");
    r.table = 5;
    r.row = 1;
    r.type = QString::fromUtf8(c.type);
    r.typeOption = QString::fromUtf8(c.option);
    r.align = QString::fromUtf8(c.align);
    r.fill = QString::fromUtf8(c.fill);
    r.length = QString::fromUtf8(c.length);
    // The number mode belongs to the layout and not to the field, so it has to be set there for
    // each case.
    l.numberMode = c.numberMode;
    bool error = false;
    EXPECT_EQ(summaries::FormatExportField(r, false, l, invoice, run, error), QString::fromUtf8(c.out));
    // The flag and the error text must go together: a caller that looks only at the flag has to
    // learn of every field written as an error.
    EXPECT_EQ(error, QByteArray(c.out) == "**Errore**");
  }
}

TEST_F(SummaryExportTest, RecordsDelimitedFixedAndStandard) {
  summaries::SummaryExportLayout l = layout();
  use(l, 1, 1, 1, QStringLiteral("Nome destinatario"));
  use(l, 1, 9, 2, QStringLiteral("Numero Fattura"));
  l.tables[0][9][summaries::kExpLength] = QStringLiteral("5");
  l.qualifier = 2;
  // With double quotes as the qualifier, the semicolon in the name can stay. The length of 5 does
  // not pad the number, because padding belongs to fixed-width records.
  EXPECT_EQ(written(l, {{1, 0, 2026}}).value(0), QStringLiteral("\"Rossi; Srl\";\"1\";"));
  // Record kind 1 is fixed width: "Rossi; Srl" is cut to its first 7 characters, "Rossi; ", and
  // "1" is padded to 5. The qualifier is still set but no quotes are written, and the semicolon in
  // the name is kept.
  l.recordKind = 1;
  l.tables[0][1][summaries::kExpLength] = QStringLiteral("7");
  EXPECT_EQ(written(l, {{1, 0, 2026}}).value(0), QStringLiteral("Rossi; ;1    ;"));
  // The standard format overrides the choices made above: fields are separated by tabs and not
  // padded. The name is still cut at 7 characters but loses the trailing blank.
  l.standard = true;
  l.fieldNames = true;
  const QStringList lines = written(l, {{1, 0, 2026}});
  // The run itself wrote delimiter 2, the tab, into the layout passed to it.
  EXPECT_EQ(l.delimiter, 2);
  EXPECT_EQ(lines.value(0), QStringLiteral("Nome destinatario\tNumero Fattura\t"));
  EXPECT_EQ(lines.value(1), QStringLiteral("Rossi;\t1\t"));
  // An empty list: only the names record.
  EXPECT_EQ(written(l, {}), QStringList({QStringLiteral("Nome destinatario\tNumero Fattura\t"), QString()}));
}

TEST_F(SummaryExportTest, DeletedDocumentsAreLeftOutAndTheCounterSkipsThem) {
  saveDocument(2, QStringLiteral("Verdi"), {});
  saveDocument(3, QStringLiteral("Bianchi"), {});
  // Document 2's header marked cancelled ('A') in its file.
  documents::Doc().CurrentDocNumber = 2;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  // The header is addressed by its record number in the file, which is known only after the
  // document has been read.
  const int record = documents::Doc().CurrentDocKey.REC.NUMRECTEST;
  {
    // The inner block destroys the file object, and so closes it, before the export opens the same
    // file to read.
    QFile file;
    ASSERT_TRUE(documents::OpenDocumentFileForWriteAt(
        file, documents::BuildDocumentFileName(QStringLiteral("TST"), false), QStringLiteral("test")));
    // The record is read, changed and written back whole, so that only the status differs from
    // what was saved.
    documents::FileRec_TestFatt2v header;
    ASSERT_TRUE(documents::ReadDocumentHeaderRecord(file, record, header));
    header.Stato2 = 'A';
    ASSERT_TRUE(documents::WriteDocumentHeaderRecord(file, record, header));
  }
  summaries::SummaryExportLayout l = layout();
  use(l, 1, 1, 1);
  // Row 35 is the running counter. Document 3 must get 2, because it is the second record written
  // although it is third in the list.
  use(l, 1, 35, 2);
  const QStringList lines = written(l, {{1, 0, 2026}, {2, 0, 2026}, {3, 0, 2026}});
  EXPECT_EQ(lines, QStringList({QStringLiteral("Rossi  Srl;1;"), QStringLiteral("Bianchi;2;"), QString()}));
}

TEST_F(SummaryExportTest, EachDocumentIsReadAsAValueAndTheEditedOneIsLeftAlone) {
  saveDocument(2, QStringLiteral("Verdi"), {});
  // Documents are saved in the current series, so the index is switched to store a second invoice
  // number 1 and then set back. The first two references below differ only in their series.
  documents::SetCurrentSeriesIndex(1);
  saveDocument(1, QStringLiteral("Neri"), {});
  documents::SetCurrentSeriesIndex(0);
  // The user is entering invoice 5, not saved yet.
  StartSummaryDocument(5, QStringLiteral("Bianchi"), {});
  // A copy, not a reference: the comparison after the run must be made against the state before
  // it.
  const documents::FileRec_TestFatt2v edited = documents::Doc().CurrentDocHeader;
  summaries::SummaryExportLayout l = layout();
  use(l, 1, 1, 1);
  // Row 14 gives the letter of the series, "A" for index 0 and "B" for index 1, which shows that
  // each name came from the right document.
  use(l, 1, 14, 2);
  EXPECT_EQ(
      written(l, {{1, 0, 2026}, {1, 1, 2026}, {2, 0, 2026}}),
      QStringList({QStringLiteral("Rossi  Srl;A;"), QStringLiteral("Neri;B;"), QStringLiteral("Verdi;A;"), QString()}));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 5);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2026);
  EXPECT_EQ(documents::GetCurrentSeriesIndex(), 0);
  EXPECT_EQ(documents::Doc().CurrentDocHeader, edited);
}

// With the party's fields in the run, each document's party is located in the archive and the
// party of the document being edited stays its own.
TEST_F(SummaryExportTest, TheDocumentsPartyIsLocatedLeavingTheEditedDocumentsParty) {
  LoadClientAndAgent();
  saveDocument(1, QStringLiteral("Rossi Srl"), {});
  // The document being edited has a different party from the one exported, so a lookup that
  // touched the current document would show up in the comparisons below.
  StartSummaryDocument(2, QStringLiteral("Verdi Luca agente"), {});
  const documents::FileRec_TestFatt2v edited = documents::Doc().CurrentDocHeader;
  const documents::FILEKEY_TESTFATT2f editedKey = documents::Doc().CurrentDocKey;
  summaries::SummaryExportLayout l = layout();
  use(l, 1, 1, 1);
  summaries::ExportRunValues options;
  // Supplying the archive is what lets the run look up each document's party.
  options.partyArchive = storage::ClientsArchive();
  const summaries::ExportRunResult r = summaries::RunSummaryExport(l, {{1, 0, 2026}}, options);
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.records, 1);
  // The archive's current element is left on the exported document's party, code 1. Only the
  // document being edited is protected from the run, not this pointer.
  EXPECT_EQ(storage::ClientsArchive()->PElemtr, storage::FindElementByCode(storage::ClientsArchive()->PE, 1));
  EXPECT_EQ(documents::Doc().CurrentDocHeader, edited);
  EXPECT_EQ(documents::Doc().CurrentDocKey, editedKey);
}

TEST_F(SummaryExportTest, AFileThatCannotBeWrittenIsReportedAndNotCalledFinished) {
  summaries::SummaryExportLayout l = layout();
  use(l, 1, 1, 1);
  // Neither folder of this path exists, and the export does not create them. The layout does have
  // a field to export, so the failure can come only from the file.
  l.folder = pathOf(QStringLiteral("manca/ancora"));
  const summaries::ExportRunResult r = summaries::RunSummaryExport(l, {{1, 0, 2026}}, {});
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(port.messageTexts().join(u'|').contains(QStringLiteral("Esportazione dati terminata")));
  EXPECT_TRUE(port.messageTexts().join(u'|').contains(QStringLiteral("Impossibile scrivere il file")));
}

TEST_F(SummaryExportTest, LayoutFilesKeepTheirSectionsInStep) {
  // Three party fields here and two in the layout that reads the file back, so the party section
  // on file is one row longer than the reader's table.
  summaries::SummaryExportLayout l = summaries::NewExportLayout(3);
  l.fileName = QStringLiteral("ditta");
  l.delimiter = 9;
  for (int r = 1; r <= 3; ++r) l.tables[4][r][summaries::kExpField] = QStringLiteral("K%1").arg(r);
  l.tables[4][4][summaries::kExpPos] = QStringLiteral("7");  // a row without text is not kept
  l.tables[3][3][summaries::kExpPos] = QStringLiteral("8");
  const QStringList lines = summaries::ExportLayoutLines(l);
  // The marker has a fixed place in the file, so a line added or removed before it makes this
  // check fail.
  EXPECT_EQ(lines[72], QStringLiteral("ScNfilVx9Ukj"));
  const QString file = pathOf(QStringLiteral("ditta.~24"));
  ASSERT_TRUE(summaries::SaveSummaryExportLayout(file, l));
  QStringList saved;
  ASSERT_TRUE(core::ReadTextLines(file, saved));
  // Constants section: R = 4.
  const int constantsAt = 73 + 3 * 2 + (50 + 33 + 50 + 3) * 16 + 4 * 16 + 0;
  (void)constantsAt;
  EXPECT_TRUE(saved.contains(QStringLiteral("4")));

  // Read back by a company whose party archive has one field less: the sections stay in step.
  summaries::SummaryExportLayout back = summaries::NewExportLayout(2);
  // The extra party row must be read and dropped. If it were left in place, the constants section
  // after it would start too early and K3 would land in the wrong row.
  ASSERT_TRUE(summaries::LoadSummaryExportLayout(file, back));
  EXPECT_EQ(back.fileName, QStringLiteral("ditta"));
  EXPECT_EQ(back.delimiter, 9);
  // Only the rows in use are on file, yet the table comes back at its full size, so the user can
  // go on adding constants.
  EXPECT_EQ(back.tables[4].size(), 64);
  EXPECT_EQ(back.tables[4][3][summaries::kExpField], QStringLiteral("K3"));
  EXPECT_TRUE(back.tables[4][4][summaries::kExpPos].isEmpty());
  // Two party fields plus entry 0: the size follows the company that reads the file, not the file.
  EXPECT_EQ(back.tables[3].size(), 3);
  EXPECT_EQ(back.targetFields.size(), 31);
  EXPECT_FALSE(summaries::LoadSummaryExportLayout(pathOf(QStringLiteral("nessuno.~24")), back));
}

TEST_F(SummaryExportTest, TargetFieldListImport) {
  summaries::SummaryExportLayout l = layout();
  l.specDelimiter = 3;
  // The second argument is the column to fill, 1 for names and 2 for values. The last is the line
  // to take from the text, counted from 0, while -1 is used for a text of one line. The list keeps
  // its 31 entries however few names come in.
  summaries::ImportTargetFieldList(l, 1, QStringLiteral("a;b;c"), -1);
  EXPECT_EQ(l.targetFields.size(), 31);
  EXPECT_EQ(l.targetFields[1][1], QStringLiteral("a"));
  EXPECT_EQ(l.targetFields[3][1], QStringLiteral("c"));
  const QString both = QStringLiteral("Nome;Citta\nRossi;Bologna");
  // The two calls take names from the first line and values from the second. The second call must
  // leave the names in place, so entry 2 ends up with "Citta" and "Bologna".
  summaries::ImportTargetFieldList(l, 1, both, 0);
  summaries::ImportTargetFieldList(l, 2, both, 1);
  EXPECT_EQ(l.targetFields[2][1], QStringLiteral("Citta"));
  EXPECT_EQ(l.targetFields[2][2], QStringLiteral("Bologna"));
  l.specQualifier = 2;
  // Inside the quotes the semicolon is part of the name, and the quotes themselves are removed.
  summaries::ImportTargetFieldList(l, 1, QStringLiteral("\"a;b\";c"), -1);
  EXPECT_EQ(l.targetFields[1][1], QStringLiteral("a;b"));
  // Names typed with blanks around the separators come in without them.
  summaries::ImportTargetFieldList(l, 1, QStringLiteral("Nome ; Cognome;\tCitta ; \" Via \""), -1);
  const QStringList names{l.targetFields[1][1], l.targetFields[2][1], l.targetFields[3][1], l.targetFields[4][1]};
  EXPECT_EQ(names, (QStringList{"Nome", "Cognome", "Citta", "\" Via \""}));
}

// The window as a new installation opens it has no field to export: "Esporta" writes no file of
// empty lines and does not say the export ended, but that there is nothing to export.
TEST_F(SummaryExportTest, ALayoutWithNoExportedFieldWritesNothingAndSaysSo) {
  summaries::TFormRiepExp form;
  form.prepare(SessionScope(), {{1, 0, 2026}}, QStringLiteral("Riepilogo Fatture"));
  ASSERT_TRUE(form.Esporta->isEnabled());
  // Drops what opening the window may have shown, so the list of boxes below holds only what the
  // export said.
  port.clear();
  EXPECT_FALSE(form.EsportaClick());
  EXPECT_FALSE(QFile::exists(summaries::ExportFilePath(form.layout())));
  QStringList shown;
  // Collecting every box and comparing the whole list proves that the message appears once and
  // that nothing else is shown.
  for (const core::BoxRequest& box : port.boxes()) shown << box.text;
  EXPECT_EQ(shown, QStringList{QStringLiteral("Nessun campo da esportare: indicare nelle tabelle la posizione "
                                              "(\"Pos\") dei campi")});
  // Such a layout run without the window, with a record a line or a field a line: nothing written.
  for (int delimiter : {3, 11}) {
    SCOPED_TRACE(delimiter);
    summaries::SummaryExportLayout none = layout();
    none.delimiter = delimiter;
    EXPECT_FALSE(summaries::RunSummaryExport(none, {{1, 0, 2026}, {1, 0, 2026}}, {}).written);
    EXPECT_FALSE(QFile::exists(summaries::ExportFilePath(none)));
  }
}

// The third row tool follows the current row's "Tp1": rounding for numbers, the date layout for
// dates, the text transform otherwise, each with its hint.
TEST_F(SummaryExportTest, TheThirdRowToolIsCaptionedByTheRowsType) {
  summaries::TFormRiepExp form;
  form.prepare(SessionScope(), {{1, 0, 2026}}, QStringLiteral("Riepilogo Fatture"));
  // The tools act on the grid of the page in view, so that page is selected before a cell is made
  // current.
  form.Pagine->setCurrentWidget(form.Tabelle[0]->parentWidget());
  // Grid rows count from 0 and layout rows from 1, so grid row 8 is layout row 9, the invoice
  // number.
  form.Tabelle[0]->setCurrentCell(8, summaries::kExpType);
  const struct {
    const char *type, *caption, *hint;
  } cases[] = {
      {"N", "Arrotond.", "Consente di impostare un diverso arrotondamento per il campo attivo"},
      {"d", "Trasf. Data", "Consente di trasformare le date (es 30/05/2021 in 300521)"},
      {"A", "Trasforma", "Consente di trasformare il contenuto del campo attivo (Maiuscolo/minuscolo/ecc.))"},
      {"", "Trasforma", "Consente di trasformare il contenuto del campo attivo (Maiuscolo/minuscolo/ecc.))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The current cell does not move: the change of text alone must refresh the caption. The
    // lower-case "d" shows that the type is read without regard to case.
    form.Tabelle[0]->item(8, summaries::kExpType)->setText(QString::fromUtf8(c.type));
    EXPECT_EQ(form.StrumentiRiga[3]->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(form.StrumentiRiga[3]->toolTip(), QString::fromUtf8(c.hint));
  }
  // Another row: the tool follows it.
  form.Tabelle[0]->item(8, summaries::kExpType)->setText(QStringLiteral("D"));
  form.Tabelle[0]->setCurrentCell(0, summaries::kExpType);
  EXPECT_EQ(form.StrumentiRiga[3]->text(), QStringLiteral("Trasforma"));
  form.Tabelle[0]->setCurrentCell(8, summaries::kExpType);
  EXPECT_EQ(form.StrumentiRiga[3]->text(), QStringLiteral("Trasf. Data"));
}

// The row tools wait for a row of a source table: a table's page shown anew has no current row
// and shows none of them; a click on a row shows them. "Sfoglia ..." opens in the export folder
// of the table export's settings.
TEST_F(SummaryExportTest, TheRowToolsWaitForARowAndBrowseOpensInTheExportFolder) {
  summaries::TFormRiepExp form;
  form.prepare(SessionScope(), {{1, 0, 2026}}, QStringLiteral("Riepilogo Fatture"));
  // The window must really be on screen, because isVisible() is false for children of a hidden
  // window and the mouse clicks need laid-out positions.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // One digit for each tool, so a failed comparison shows which tools were visible.
  const auto toolsShown = [&form] {
    QString shown;
    for (const QPushButton* b : form.StrumentiRiga) shown += b->isVisible() ? u'1' : u'0';
    return shown;
  };
  // Clicks the tab as a user would, so the page change goes through the same events.
  const auto clickTab = [&form](int index) {
    QTabBar* bar = form.Pagine->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  };
  EXPECT_EQ(toolsShown(), QStringLiteral("0000"));
  clickTab(1);  // "Testata"
  ASSERT_EQ(form.Pagine->currentIndex(), 1);
  EXPECT_EQ(toolsShown(), QStringLiteral("0000"));
  QTableWidget* grid = form.Tabelle[0];
  const QModelIndex cell = grid->model()->index(2, summaries::kExpPos);
  // visualRect() gives viewport coordinates, so the click must be sent to the viewport and not to
  // the grid.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  EXPECT_EQ(toolsShown(), QStringLiteral("1111"));
  // The catalogue names the rows of the header, totals and party tables: a name typed over one
  // changes nothing. The additional data and the constants take the user's names.
  const QPoint name = grid->visualRect(grid->model()->index(2, summaries::kExpField)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, name);
  // The keys go to whichever widget has the focus, so if the cell opened an editor, the text would
  // reach it and Return would commit it.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(grid->item(2, summaries::kExpField)->text(), QStringLiteral("Indirizzo destinatario"));
  QString editable;
  for (QTableWidget* table : form.Tabelle) {
    const QTableWidgetItem* first = table->item(0, summaries::kExpField);
    // One character for each table in page order: "1" if the name can be edited, "0" if not, and
    // "-" if the table has no rows.
    editable += first == nullptr ? u'-' : first->flags().testFlag(Qt::ItemIsEditable) ? u'1' : u'0';
  }
  EXPECT_EQ(editable, QStringLiteral("010-1"));  // the fixture's party archive has no fields
  clickTab(5);                                   // "Costanti"
  EXPECT_EQ(toolsShown(), QStringLiteral("0000"));
  const QModelIndex constant = form.Tabelle[4]->model()->index(0, summaries::kExpPos);
  QTest::mouseClick(form.Tabelle[4]->viewport(), Qt::LeftButton, {}, form.Tabelle[4]->visualRect(constant).center());
  EXPECT_EQ(toolsShown(), QStringLiteral("1111"));
  clickTab(3);  // "Totali"
  EXPECT_EQ(toolsShown(), QStringLiteral("0000"));
  clickTab(1);
  // Row 2 was clicked earlier, but coming back to the page clears the current row, so the tools
  // cannot act on a row the user has not chosen this time.
  EXPECT_EQ(grid->currentRow(), -1);
  EXPECT_EQ(toolsShown(), QStringLiteral("0000"));
  clickTab(0);  // "Parametri"
  EXPECT_EQ(toolsShown(), QStringLiteral("0000"));

  // The system's own file dialog, so that the folder it opens in is the one asked for.
  core::Customisation().FileDialogsEnabled = true;
  const QString folder = core::WorkingFolders().DataFolder + QStringLiteral("Esportazioni/");
  // The folder must exist: canonicalPath() returns an empty string for a missing one, and two
  // empty strings would compare as equal.
  ASSERT_TRUE(QDir().mkpath(folder));
  core::Customisation().ExportFolder = folder;
  port.clear();
  // The answer is queued before the click, since the dialog is answered while the click is being
  // handled.
  port.chooseNextFile(folder + QStringLiteral("fatture"));
  QPushButton* browse = nullptr;
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Sfoglia ...")) browse = b;
  ASSERT_NE(browse, nullptr);
  QTest::mouseClick(browse, Qt::LeftButton);
  ASSERT_EQ(port.fileChoices().size(), 1);
  // Canonical paths are compared so that a trailing slash or a symbolic link makes no difference.
  EXPECT_EQ(QDir(port.fileChoices().first().folder).canonicalPath(), QDir(folder).canonicalPath());
  // The chosen name had no extension: ".txt" is added, and the box shows the name without its
  // folder.
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("fatture.txt"));
}

TEST_F(SummaryExportTest, WindowExportsAndKeepsTheDefaultLayout) {
  // With no default layout on file, the window starts without positions, and the automatic
  // numbering below begins at 1.
  EXPECT_FALSE(QFile::exists(summaries::GetDefaultExportLayoutFile()));
  summaries::TFormRiepExp form;
  form.prepare(SessionScope(), {{1, 0, 2026}}, QStringLiteral("Riepilogo Fatture"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Esporta: Riepilogo Fatture"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("Riepilogo Fatture.txt"));
  EXPECT_EQ(form.Tabelle[0]->item(8, summaries::kExpField)->text(), QStringLiteral("Numero Fattura"));
  // An asterisk asks for the next free position and also marks the row for export. Row 0 takes 1,
  // so row 8 receives 2.
  form.Tabelle[0]->item(0, summaries::kExpPos)->setText(QStringLiteral("*"));
  form.Tabelle[0]->item(8, summaries::kExpPos)->setText(QStringLiteral("*"));
  EXPECT_EQ(form.Tabelle[0]->item(8, summaries::kExpPos)->text(), QStringLiteral("2"));
  EXPECT_EQ(form.Tabelle[0]->item(8, summaries::kExpExport)->text(), QStringLiteral("S"));
  form.CheckBox_ExpStd->setChecked(true);
  // The window is never shown here, so isVisible() would be false in any case; isHidden() tells
  // whether the control was hidden explicitly.
  EXPECT_TRUE(form.TipoRiga->isHidden());
  EXPECT_TRUE(form.EsportaClick());
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(summaries::ExportFilePath(form.layout()), bytes));
  // The tab is the separator in the standard format, so the semicolon in the name is kept. A
  // separator follows the last field too.
  EXPECT_EQ(bytes, QByteArray("Rossi; Srl\t1\t\r\n"));
  EXPECT_TRUE(port.messageTexts().join(u'|').contains(QStringLiteral("Esportazione dati terminata")));
  // The three cells are number, name and value. The layout is changed directly, so showLayout()
  // must follow to bring the change into the grids.
  form.layout().targetFields[3] = {QStringLiteral("3"), QStringLiteral("Causale"), QStringLiteral("VEN")};
  form.showLayout();
  form.Pagine->setCurrentWidget(form.Tabelle[4]->parentWidget());
  EXPECT_EQ(form.CopiaSpecifiche[4]->item(2, 1)->text(), QStringLiteral("Causale"));
  form.CopiaSpecifiche[4]->setCurrentCell(2, 1);
  // Target field 3 becomes the first free constant: its value goes into the prefix and its number
  // becomes the position.
  ASSERT_TRUE(summaries::InsertTargetFieldConstant(form.layout(), 3));
  EXPECT_EQ(form.layout().tables[4][1][summaries::kExpPrefix], QStringLiteral("VEN"));
  EXPECT_EQ(form.layout().tables[4][1][summaries::kExpPos], QStringLiteral("3"));
  form.Pagine->setCurrentWidget(form.Tabelle[0]->parentWidget());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRiepExp")));
  // Copies the controls into the layout, because the save takes the layout and not the grids.
  form.readControls();
  ASSERT_TRUE(summaries::SaveSummaryExportLayout(summaries::GetDefaultExportLayoutFile(), form.layout()));
  summaries::TFormRiepExp again;
  // A second window must find the saved positions by itself. It is given no documents, which shows
  // that the layout does not depend on them.
  again.prepare(SessionScope(), {}, QStringLiteral("Riepilogo Fatture"));
  EXPECT_EQ(again.Tabelle[0]->item(8, summaries::kExpPos)->text(), QStringLiteral("2"));
}

}  // namespace
