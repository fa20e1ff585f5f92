// Documents as text records: the export, the reading back through the default layout, the split
// of a file of several documents, the party recognised, the parameter file.
#include "exchange/text_document_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_kinds.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_value.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/einvoice_data.h"
#include "einvoice_import_fixture.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "exchange/document_text_records.h"
#include "exchange/exchange_services.h"
#include "held_session.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "support/imports_into_session.h"
#include "unattended_import.h"

using namespace import_testing;

namespace {

class TextDocumentImportTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // The import writes its results file in this folder, and one test reads it back from there;
    // mkpath also succeeds when the folder exists.
    QDir().mkpath(core::InTempFolder(QString()));
  }
  // A purchase invoice of the known supplier with two lines, e-invoice data and two deadlines.
  static void makeDocument() {
    // Header and lines are shared by the whole program, and new lines are appended, so leftovers
    // of an earlier document would end up in this one.
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NumDoc = 17;
    h.ALFN_FATT2 = QStringLiteral("FT-45");
    h.NUM_FATT = 45;
    h.NomeDoc = QStringLiteral("Fattura");
    h.DestFattNom1 = QStringLiteral("Forniture Rossi S.r.l.");
    // The tab is put in on purpose: it is also the separator of the exported record, so left as it
    // is it would shift all the fields after it.
    h.DestFattInd = QStringLiteral("Via Emilia\t12");
    h.Cap = QStringLiteral("41121");
    h.PartitaIva = kKnownSupplierVat;
    h.DGG = 15;
    h.DMM = 3;
    h.DAA = 2026;
    h.IncG = 30;
    h.IncM = 4;
    h.IncA = 2026;
    h.ScontoPerc1 = 10;
    h.SCONTO2PERC = 5;
    h.Listino = 2;
    h.SPEBOLLI = 2;
    h.IVATRASP = 22;
    h.COPASC9 = 400;
    h.TipoDocForn2 = 10;
    h.FatturaPaOk = true;
    // Answers 1 and 33 are the two ends of the range. They travel as fields 121 and 153 of the
    // header record, so a slip by one at either end shows up.
    h.RISPOSTE3[1] = QStringLiteral("Consegna al piano");
    h.RISPOSTE3[33] = QStringLiteral("ultima");
    // The number of deadlines comes first, then a date and an amount for each one, every item
    // closed by a bar.
    h.sScadDoc = QStringLiteral("2|30/04/2026|122,00|31/05/2026|122,00|");
    einvoice::EInvoicePageState& page = einvoice::EInvoicePage();
    // The page is shared state as well; it is reset so that just the values set below reach the
    // document.
    page.Data = einvoice::EInvoiceData();
    page.Data.Ed_CodUf1 = QStringLiteral("ABC1234");
    page.Data.Cb_TipDoc4 = 2;
    page.Data.CheckBox_218 = true;
    page.Data.StringGrid_218.rows[0] = {QStringLiteral("DDT-7"), QStringLiteral("10/03/2026"), QStringLiteral("1")};
    page.Data.StringGrid_Causale.rows[0] = {QStringLiteral("Vendita")};
    // Has to follow the filling of the page, since it stores the page's data in the header's text.
    einvoice::WriteDocumentEInvoiceData(h.sFattutaPa);
    for (int n = 1; n <= 2; ++n) {
      documents::ARTC* node = documents::NewDocumentLine();
      documents::Rec_DettFatt2v& l = node->REC;
      l.CODART = QStringLiteral("V") + QString::number(n);
      l.DSCR = QStringLiteral("Viti inox ") + QString::number(n);
      l.UM3 = QStringLiteral("PZ");
      // Quantity, code and texts depend on n, so two swapped or doubled lines would not compare
      // equal.
      l.QTA1 = 10 * n;
      l.PRZ = 12.5;
      l.IVA3 = 22;
      l.SC1 = 5;
      l.SC2 = 2;
      l.CodProd0 = 3;
      l.Larghezza = 1.25;
      l.ColAgg[6] = QStringLiteral("lotto ") + QString::number(n);
      documents::AppendDocumentLine(node);
    }
  }
  static QList<documents::Rec_DettFatt2v> lines() {
    QList<documents::Rec_DettFatt2v> out;
    // Follows the chain to its null end and copies each record, so the list stays valid after an
    // import has replaced the lines.
    for (const documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc) out << node->REC;
    return out;
  }
  // The purchase import window on the text format, unattended.
  static void prepareTextRun() { exchange_testing::PrepareUnattendedImport(5, true, exchange::kTextFormat); }
  // The default layout with just the data file set, the starting point of most imports here.
  static exchange::DocumentImportParameters defaults(const QString& dataFile) {
    exchange::DocumentImportParameters p = exchange::NewDocumentImportParameters();
    p.dataFile = dataFile;
    return p;
  }
  QString writeData(const QString& name, const QStringList& records) const {
    const QString path = dataFolder() + name;
    // A failed write marks the test as failed but does not stop it; the path is returned all the
    // same.
    EXPECT_TRUE(core::WriteTextLines(path, records));
    return path;
  }
  // A header record and a detail record of the default layout with the fields given (n, value).
  static QString record(const QString& type, int progressive, const QList<std::pair<int, QString>>& fields) {
    // Cell 0 is the type and cell 1 the progressive, so field n sits in cell n + 1: field 17, the
    // VAT number, is cell 18. With 170 cells the highest field that fits is 168.
    QStringList cells(170, QString());
    cells[0] = type;
    cells[1] = QString::number(progressive);
    for (const auto& [n, v] : fields) cells[n + 1] = v;
    return cells.join(u'\t');
  }
};

TEST_F(TextDocumentImportTest, AnExportedDocumentReadsBackFieldForField) {
  makeDocument();
  // Lines and header are copied before the import, which overwrites the shared document they come
  // from.
  const QList<documents::Rec_DettFatt2v> expectedLines = lines();
  const documents::Rec_TestFatt2v expected = documents::DocHeader();
  const QString path = dataFolder() + QStringLiteral("doc.csv");
  ASSERT_TRUE(exchange::ExportDocumentCsv(documents::CurrentDocumentValue(), path));
  QStringList written;
  ASSERT_TRUE(core::ReadTextLines(path, written));
  ASSERT_EQ(written.size(), 3);
  EXPECT_TRUE(written[0].startsWith(QStringLiteral("01\t17\tFT-45\tFattura\t")));
  EXPECT_TRUE(written[0].endsWith(u'\t'));
  // Each field is closed by a tab: type, progressive and fields 1 to 165 make 167. A detail record
  // has 38, that is the same two and 36 fields.
  EXPECT_EQ(written[0].count(u'\t'), 167);
  EXPECT_EQ(written[1].count(u'\t'), 38);

  // Starts as true, so the false expected below must have been set by the import.
  bool newParty = true;
  ASSERT_TRUE(testing_support::ImportDocumentText(defaults(path), storage::SuppliersArchive(), newParty));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_FALSE(newParty);
  // The supplier's code is not simply carried over: the import finds the party again in the
  // archive it is given.
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(h.ALFN_FATT2, expected.ALFN_FATT2);
  EXPECT_EQ(h.NUM_FATT, 45);
  EXPECT_EQ(h.DestFattNom1, expected.DestFattNom1);
  EXPECT_EQ(h.DestFattInd, QStringLiteral("Via Emilia 12")) << "a tab in a text becomes a blank";
  EXPECT_EQ(h.Cap, expected.Cap);
  EXPECT_EQ(h.PartitaIva, expected.PartitaIva);
  EXPECT_EQ(std::tuple(h.DGG, h.DMM, h.DAA), std::tuple(expected.DGG, expected.DMM, expected.DAA));
  EXPECT_EQ(std::tuple(h.IncG, h.IncM, h.IncA), std::tuple(expected.IncG, expected.IncM, expected.IncA));
  // The delivery date was empty: it comes back as the program's current date.
  const QDate today = core::GetReferenceDate();
  EXPECT_EQ(std::tuple(int(h.CpG), int(h.CpM), int(h.CpA)), std::tuple(today.day(), today.month(), today.year()));
  EXPECT_DOUBLE_EQ(h.ScontoPerc1, 10);
  EXPECT_EQ(h.SCONTO2PERC, 5);
  EXPECT_EQ(h.Listino, 2);
  EXPECT_DOUBLE_EQ(h.SPEBOLLI, 2);
  EXPECT_FLOAT_EQ(h.IVATRASP, 22);
  EXPECT_EQ(h.COPASC9, 400);
  EXPECT_EQ(h.TipoDocForn2, 10);
  EXPECT_TRUE(h.FatturaPaOk);
  EXPECT_EQ(h.RISPOSTE3[1], expected.RISPOSTE3[1]);
  EXPECT_EQ(h.RISPOSTE3[33], expected.RISPOSTE3[33]);
  EXPECT_EQ(h.sScadDoc, expected.sScadDoc);
  // The whole e-invoice text must survive as one field, with the table rows and the reason filled
  // in makeDocument.
  EXPECT_EQ(h.sFattutaPa, expected.sFattutaPa);
  EXPECT_EQ(lines(), expectedLines);
  QStringList results;
  ASSERT_TRUE(core::ReadTextLines(core::InTempFolder(QStringLiteral("ImpDocCsv.tmp")), results));
  const QString caption = QStringLiteral("Parametri per importare il documento da un file di testo o csv");
  // Nothing stands between the start line and the end line, so the run noted no problem with any
  // record.
  EXPECT_EQ(results, QStringList({QStringLiteral("Inizio - ") + caption, QStringLiteral("Fine - ") + caption}));
}

TEST_F(TextDocumentImportTest, ADocumentWithoutDeadlinesExportsTwelveEmptyFields) {
  makeDocument();
  documents::DocHeader().sScadDoc.clear();
  const QString path = dataFolder() + QStringLiteral("doc.csv");
  ASSERT_TRUE(exchange::ExportDocumentCsv(documents::CurrentDocumentValue(), path));
  QStringList written;
  ASSERT_TRUE(core::ReadTextLines(path, written));
  const QStringList fields = written.value(0).split(u'\t');
  // Splitting on tabs puts field n at index n + 1. Answer 33 is field 153, and the deadlines
  // follow it as six pairs of date and amount, fields 154 to 165.
  EXPECT_EQ(fields.value(1 + 153), QStringLiteral("ultima")) << "the last answer";
  for (int n = 154; n <= 165; ++n) EXPECT_TRUE(fields.value(1 + n).isEmpty()) << n;
  // The line editor still shows the deadlines of an earlier document: the import empties them.
  entry::LoadDeadlineTable(QStringLiteral("1|30/04/2026|10,00|"), entry::DeadlineGrid());
  bool newParty = false;
  ASSERT_TRUE(testing_support::ImportDocumentText(defaults(path), storage::SuppliersArchive(), newParty));
  // Both copies must be empty: the header's text and the editor's grid, from which a text can be
  // saved again.
  EXPECT_TRUE(documents::DocHeader().sScadDoc.isEmpty());
  EXPECT_TRUE(entry::SaveDeadlineTable(entry::DeadlineGrid()).isEmpty());
  EXPECT_EQ(entry::DeadlineGrid().cell(0, 1), QStringLiteral("1")) << "the rows stay numbered";
}

TEST_F(TextDocumentImportTest, ReadingTheRecords) {
  struct Case {
    const char* name;
    QStringList records;
    // Runs after the import and looks at the shared document it left.
    std::function<void()> check;
  };
  // In the deadline case field 154 is empty, so its amount "10,00" is dropped with it; the next
  // pair becomes the first and the count is 1, not 2. In the case of the other type, "03" matches
  // neither "01" nor "02".
  const Case cases[] = {
      {"a deferred flag read as lower-case s counts as yes",
       {record(QStringLiteral("01"), 1, {{20, QStringLiteral("s")}})},
       [] { EXPECT_EQ(documents::DocHeader().TipoDocForn2, 10); }},
      {"two header records: the second header and the lines of both",
       {record(QStringLiteral("01"), 1, {{3, QStringLiteral("Primo")}}),
        record(QStringLiteral("02"), 1, {{1, QStringLiteral("A1")}}),
        record(QStringLiteral("01"), 1, {{3, QStringLiteral("Secondo")}}),
        record(QStringLiteral("02"), 1, {{1, QStringLiteral("A2")}})},
       [] {
         // A second header record replaces the first one's values but does not empty the lines
         // read so far: "A1" stays first and "A2" follows it.
         EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("Secondo"));
         ASSERT_EQ(lines().size(), 2);
         EXPECT_EQ(lines()[1].CODART, QStringLiteral("A2"));
       }},
      {"a deadline without a date is not counted",
       {record(QStringLiteral("01"), 1,
               {{154, QString()},
                {155, QStringLiteral("10,00")},
                {156, QStringLiteral("31/05/2026")},
                {157, QStringLiteral("20,00")}})},
       [] { EXPECT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("1|31/05/2026|20,00|")); }},
      {"records of another type are ignored",
       {record(QStringLiteral("03"), 1, {{3, QStringLiteral("Altro")}})},
       [] { EXPECT_TRUE(documents::DocHeader().DestFattNom1.isEmpty()); }},
  };
  // The cases share one document, so each import must also clear what the case before it left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = writeData(QStringLiteral("records.csv"), c.records);
    bool newParty = false;
    ASSERT_TRUE(testing_support::ImportDocumentText(defaults(path), storage::SuppliersArchive(), newParty));
    c.check();
  }
}

TEST_F(TextDocumentImportTest, NumericCleaningWithLetterTypesRecognisesNoRecord) {
  const QString path =
      writeData(QStringLiteral("letters.csv"), {record(QStringLiteral("TT"), 1, {{3, QStringLiteral("X")}})});
  exchange::DocumentImportParameters p = defaults(path);
  p.headerType = QStringLiteral("TT");
  // The type is made of letters, and with the numeric cleaning on it no longer matches its own
  // record. The import still reports success: a file without a recognised record gives an empty
  // header, not a failure.
  p.numericCleaning = true;
  bool newParty = false;
  ASSERT_TRUE(testing_support::ImportDocumentText(p, storage::SuppliersArchive(), newParty));
  EXPECT_TRUE(documents::DocHeader().DestFattNom1.isEmpty());
}

TEST_F(TextDocumentImportTest, AMissingDataFileIsTold) {
  bool newParty = false;
  // No test writes this file, so the opening fails and the user must be told.
  EXPECT_FALSE(testing_support::ImportDocumentText(defaults(dataFolder() + QStringLiteral("nessuno.csv")),
                                                   storage::SuppliersArchive(), newParty));
  // Stops here when there is no message, because last() may not be called on an empty list.
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nell'apertura del file ")));
}

TEST_F(TextDocumentImportTest, APartyFoundByNameWithAnotherVatNumberIsNew) {
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Differs from the archive's name in case and by a blank at the end, and must still be found.
  h.DestFattNom1 = QStringLiteral("forniture rossi s.r.l. ");
  h.PartitaIva = QStringLiteral("11111111111");
  // True means a new party. The name leads to supplier 1, but the different VAT number makes it
  // count as new; with the VAT number emptied, as below, the name alone is enough.
  EXPECT_TRUE(exchange::FindDocumentPartyOf(documents::DocHeader(), storage::SuppliersArchive()));
  EXPECT_EQ(h.NOMECLIFATT, 1) << "its code is set all the same";
  h.PartitaIva.clear();
  EXPECT_FALSE(exchange::FindDocumentPartyOf(documents::DocHeader(), storage::SuppliersArchive()));
  h.DestFattNom1 = QStringLiteral("Nessuno");
  // The name is now unknown and the VAT number has a blank in front: the match has to come from
  // the trimmed number.
  h.PartitaIva = QStringLiteral(" ") + kKnownSupplierVat;
  EXPECT_FALSE(exchange::FindDocumentPartyOf(documents::DocHeader(), storage::SuppliersArchive()))
      << "by VAT number first";
}

TEST_F(TextDocumentImportTest, AGridTextFillsAtMost301Rows) {
  einvoice::EInvoiceTable grid;
  grid.columns = 3;
  grid.clear(2);
  QString text;
  // A bar closes each cell and "§" closes each row; two of the grid's three columns are given, so
  // the third stays empty.
  for (int i = 1; i <= 400; ++i) text += QStringLiteral("R%1|x|§").arg(i);
  EXPECT_TRUE(exchange::FillGridFromText(grid, text, 0));
  // Rows 0 to 300 are filled, the last one with "R301"; the other 99 rows of the text are dropped.
  EXPECT_EQ(grid.rows.size(), 301);
  EXPECT_EQ(grid.cell(300, 0), QStringLiteral("R301"));
  EXPECT_FALSE(exchange::FillGridFromText(grid, QString(), 0));
  EXPECT_EQ(exchange::GridToText(false, grid, 0), QString());
  // Starting from column 1 leaves out the "R" cell: "x" and its bar, the empty third cell and its
  // bar, then the row's end.
  EXPECT_TRUE(exchange::GridToText(true, grid, 1).startsWith(QStringLiteral("x||§x||§")));
}

TEST_F(TextDocumentImportTest, InterleavedDocumentsSplitInOrderOfTheirFirstRecord) {
  const QString path =
      writeData(QStringLiteral("tre.csv"), {record(QStringLiteral("02"), 1, {{1, QStringLiteral("a")}}),
                                            record(QStringLiteral("02"), 2, {{1, QStringLiteral("b")}}),
                                            record(QStringLiteral("02"), 1, {{1, QStringLiteral("c")}}), QString(),
                                            record(QStringLiteral("02"), 3, {{1, QStringLiteral("d")}}),
                                            record(QStringLiteral("02"), 2, {{1, QStringLiteral("e")}})});
  // The progressives run 1, 2, 1, a blank line, 3, 2. The blank line starts no document, so there
  // are three parts: "a" and "c", "b" and "e", and "d". Within a part the records keep the order
  // of the file.
  ASSERT_EQ(exchange::SplitDocumentText(defaults(path), path), 3);
  const QStringList expected[] = {
      {QStringLiteral("a"), QStringLiteral("c")}, {QStringLiteral("b"), QStringLiteral("e")}, {QStringLiteral("d")}};
  for (int k = 1; k <= 3; ++k) {
    QStringList part;
    ASSERT_TRUE(core::ReadTextLines(exchange::DocumentPartFileName(k), part));
    QStringList codes;
    // Section 2 is the third cell, field 1 of a detail record, after the type and the progressive.
    for (const QString& line : part) codes << line.section(u'\t', 2, 2);
    EXPECT_EQ(codes, expected[k - 1]) << k;
  }
  exchange::DocumentImportParameters noProgressive = defaults(path);
  // With a length of 0 there is no progressive to tell the documents apart, so no split is made. A
  // file that cannot be read gives 0 as well.
  noProgressive.progressiveLength = 0;
  EXPECT_EQ(exchange::SplitDocumentText(noProgressive, path), 0);
  EXPECT_EQ(exchange::SplitDocumentText(defaults(path), dataFolder() + QStringLiteral("nessuno.csv")), 0);
}

TEST_F(TextDocumentImportTest, AFileOfThreeDocumentsBecomesThreeSavedDocuments) {
  prepareTextRun();
  QStringList records;
  QList<int> seen;
  for (int p : {1, 2, 1, 3, 2}) {
    // The comma expression adds p to the list and yields true, so a header is written the first
    // time a progressive is met and not again. The order 1, 2, 1, 3, 2 gives three headers and
    // five detail records.
    if (!seen.contains(p) && (seen << p, true))
      records << record(QStringLiteral("01"), p,
                        {{1, QStringLiteral("N%1").arg(p)},
                         {16, QStringLiteral("1/3/2026")},
                         {17, kKnownSupplierVat},
                         {40, QStringLiteral("400")},
                         {154, QStringLiteral("30/04/2026")},
                         {155, QStringLiteral("10,00")}});
    records << record(QStringLiteral("02"), p, {{1, QStringLiteral("ART%1").arg(p)}, {3, QStringLiteral("1")}});
  }
  const QString path = writeData(QStringLiteral("tre.csv"), records);
  exchange::StartImport(path, QString(), false, false);
  for (int number = 1; number <= 3; ++number) {
    // ReadCurrentDocument takes no arguments: kind, year, series and number have to be set in the
    // shared state before each call.
    documents::Doc().CurrentDocKind = 5;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    documents::Doc().CurrentDocNumber = number;
    ASSERT_TRUE(documents::ReadCurrentDocument()) << number;
    EXPECT_EQ(documents::DocHeader().ALFN_FATT2, QStringLiteral("N%1").arg(number));
    EXPECT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("1|30/04/2026|10,00|"));
    // Progressives 1 and 2 come twice in the list above and 3 once, hence two lines, two lines and
    // one.
    EXPECT_EQ(documents::CountDocumentLines(), number == 3 ? 1 : 2);
  }
  // The parts are temporary files and must be gone when the run has ended.
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(QFileInfo::exists(exchange::DocumentPartFileName(k))) << k;
}

// The run reads the file into a document of its own kind by that kind's parameters (the question
// of an answer the layout leaves unasked, the document's name): the editing session keeps its
// sales invoice, its lines and its parameters.
TEST_F(TextDocumentImportTest, TheImportRunLeavesTheSessionsDocumentAndParameters) {
  documents::DocumentParameters purchase = documents::ReadDocumentParametersOf(5, 0);
  purchase.DocParamName = QStringLiteral("Fattura importata");
  purchase.DocParamQuestions[1] = QStringLiteral("Domanda della fattura");
  // Saved to the file of kind 5 before the run, because the import must take the name and the
  // question from there and not from the parameters in memory.
  ASSERT_TRUE(documents::SaveDocumentParametersOf(purchase, documents::DocumentParametersFileNameOf(5, 0)));
  prepareTextRun();
  const QString path =
      writeData(QStringLiteral("uno.csv"), {record(QStringLiteral("01"), 1,
                                                   {{1, QStringLiteral("N1")},
                                                    {16, QStringLiteral("1/3/2026")},
                                                    {17, kKnownSupplierVat},
                                                    {121, QStringLiteral("Risposta")}}),  // 121: the first answer
                                            record(QStringLiteral("02"), 1, {{1, QStringLiteral("ART1")}})});
  const exchange_testing::HeldSession session(1);
  documents::AppendDescriptionLine(QStringLiteral("Riga del documento aperto"));
  // The session's parameters are changed in memory and not saved. They use the same question
  // number 1 as the purchase parameters with another text, so any mix of the two shows.
  documents::DocParams() = documents::ReadDocumentParametersOf(1, 1);
  documents::DocParams().DocParamName = QStringLiteral("Documento della sessione");
  documents::DocParams().DocParamQuestions[1] = QStringLiteral("Domanda della sessione");
  // Taken after the last change to the session and just before the run, so a difference found at
  // the end can come from the run alone.
  const exchange_testing::SessionSnapshot before = exchange_testing::TakeSession(dataFolder());

  exchange::StartImport(path, QString(), false, false);
  // Gives back a document of its own, where ReadCurrentDocument would fill the shared header and
  // spoil the session being checked. The key is kind, year, series and number.
  const documents::DocumentReadResult read = documents::ReadDocument({5, 2026, 0, 1});
  // The lines below go through this pointer, so a failed read has to stop the test.
  ASSERT_TRUE(read.document) << read.failure.toStdString();
  const documents::Rec_TestFatt2v& h = read.document->head();
  EXPECT_EQ(h.ALFN_FATT2, QStringLiteral("N1"));
  EXPECT_EQ(h.NomeDoc, QStringLiteral("Fattura importata"));
  EXPECT_EQ(h.RISPOSTE3[1], QStringLiteral("Risposta"));
  // The record holds just the answer, in field 121; the question beside it has to come from the
  // parameters of the purchase invoice.
  EXPECT_EQ(h.DOMANDE3[1], QStringLiteral("Domanda della fattura"));
  ASSERT_EQ(read.document->lines.count(), 1);
  EXPECT_EQ(read.document->lines.first()->REC.CODART, QStringLiteral("ART1"));
  session.expectKept();
  EXPECT_EQ(exchange_testing::TakeSession(dataFolder()), before);
}

// An imported supplier order counts in its articles as one typed in the editor: its lines come
// in, and the documents' log says so beside the window's own line.
TEST_F(TextDocumentImportTest, AnImportedOrderAddsItsLinesToTheIncomingQuantity) {
  core::SystemData().ManageCommittedQuantity = true;  // the incoming quantity is what the test is about
  WriteSchema(QStringLiteral("ARTICOLI"),
              {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità in Arrivo")},
              {10, 20, 10}, 4);
  // Fields are padded to the widths of the schema, 10, 20 and 10, as a record is read by position.
  // The article starts with 2 pieces already on their way.
  WriteRecords(QStringLiteral("ARTICOLI"), 4,
               {{QStringLiteral("ART1").leftJustified(10) + QStringLiteral("Vite").leftJustified(20) +
                     QStringLiteral("2").leftJustified(10),
                 1, false}},
               storage::AArticoli78);
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  exchange_testing::PrepareUnattendedImport(7, false, exchange::kTextFormat);
  const QString path =
      writeData(QStringLiteral("ordine.csv"),
                {record(QStringLiteral("01"), 1,
                        {{1, QStringLiteral("OF-3")}, {16, QStringLiteral("1/3/2026")}, {17, kKnownSupplierVat}}),
                 record(QStringLiteral("02"), 1, {{1, QStringLiteral("ART1")}, {3, QStringLiteral("5")}})});
  exchange::StartImport(path, QString(), false, false);
  ASSERT_TRUE(documents::ReadDocument({7, 2026, 0, 1}).document);
  // Loaded again so that the quantity is the one saved to disk and not a value left in memory from
  // before the import.
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  storage::PArchivio a = storage::ArticlesArchive();
  // Starts at -1, which no check here would accept, so a value that was never filled in is
  // noticed.
  double incoming = -1;
  ASSERT_TRUE(storage::GetElementNumericPredefinedField(a, storage::FindElementByCode(a->PE, 1),
                                                        storage::kArtIncomingQuantity, incoming));
  // The 2 pieces of the record and the 5 of the order's line. A line counted twice would give 12.
  EXPECT_DOUBLE_EQ(incoming, 7);
  EXPECT_TRUE(core::GetModuleLogText(2).contains(QStringLiteral("Incrementa Impegnato")));
}

TEST_F(TextDocumentImportTest, AnUnwritableExportPathIsTold) {
  makeDocument();
  // The folder "manca" is never made, so the file cannot be created.
  const QString path = dataFolder() + QStringLiteral("manca/doc.csv");
  EXPECT_FALSE(exchange::ExportDocumentCsv(documents::CurrentDocumentValue(), path));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Scrittura su ")))
      << port.messageTexts().last().toStdString();
}

TEST_F(TextDocumentImportTest, TheParameterFileReadsBackWhatWasSaved) {
  exchange::DocumentImportParameters p = defaults(QStringLiteral("/dati/doc.txt"));
  p.parameterFile = QStringLiteral("ImpProva.txt");
  p.options.kind = exchange::kFixedWidthLayout;
  p.typePosition = 3;
  p.progressiveLength = 6;
  p.headerType = QStringLiteral("T");
  p.numericCleaning = true;
  p.header.setCell(20, exchange::LayoutColumn::Value, QStringLiteral("SI"));
  // Row 119 is the last of the 120 detail rows, so a file cut short by one row would lose this
  // value.
  p.detail.setCell(119, exchange::LayoutColumn::Position, QStringLiteral("77"));
  ASSERT_TRUE(exchange::SaveDocumentImportParameters(p));
  // The extension given, ".txt", is replaced by ".pid" and not followed by it.
  EXPECT_TRUE(exchange::DocumentImportParameterPath(p.parameterFile).endsWith(QStringLiteral("ImpProva.pid")));
  exchange::DocumentImportParameters back = exchange::NewDocumentImportParameters();
  // The name is all that back shares with p; whatever else matches below was read from the file.
  back.parameterFile = p.parameterFile;
  ASSERT_TRUE(exchange::LoadDocumentImportParameters(back));
  EXPECT_EQ(back.options.kind, exchange::kFixedWidthLayout);
  EXPECT_EQ(back.typePosition, 3);
  EXPECT_EQ(back.progressiveLength, 6);
  EXPECT_EQ(back.headerType, QStringLiteral("T"));
  EXPECT_TRUE(back.numericCleaning);
  EXPECT_EQ(back.dataFile, p.dataFile);
  EXPECT_EQ(back.header.cell(20, exchange::LayoutColumn::Value), QStringLiteral("SI"));
  EXPECT_EQ(back.detail.cell(119, exchange::LayoutColumn::Position), QStringLiteral("77"));
  // A row that nobody changed still holds its default, so the values set by hand did not shift
  // their neighbours.
  EXPECT_EQ(back.header.cell(5, exchange::LayoutColumn::Position), QStringLiteral("8"));
}

// A layout block of a file that holds more columns than the grid: the extra values are dropped and
// every row keeps its own values.
TEST_F(TextDocumentImportTest, ALayoutBlockWithMoreColumnsKeepsItsRowsInStep) {
  exchange::DocumentImportParameters p = defaults(QStringLiteral("/dati/doc.txt"));
  QStringList lines = exchange::DocumentImportParameterLines(p);
  // The marker closes a block. The general parameters end at the first one, so the header layout
  // starts on the line after it.
  const qsizetype block = lines.indexOf(QStringLiteral("##FineDatiParImp##")) + 1;
  QStringList header{QStringLiteral("2"), QStringLiteral("7")};
  // Six values a row: position and length come first, the layout's value is the fifth, and "extra"
  // is the one with no column to go to.
  header << QStringLiteral("4") << QStringLiteral("9") << QStringLiteral("S") << QStringLiteral("N") << QString()
         << QStringLiteral("extra");
  header << QStringLiteral("11") << QStringLiteral("3") << QStringLiteral("S") << QStringLiteral("N")
         << QStringLiteral("GGMMAAAA") << QStringLiteral("extra");
  for (int i = 0; i < 30; ++i) header << QString();
  header << QStringLiteral("##FineDatiParImp##");
  // The search starts from the header block; from the top it would find the first marker again.
  // The detail block behind the second marker is kept as it was.
  const qsizetype detail = lines.indexOf(QStringLiteral("##FineDatiParImp##"), block) + 1;
  lines = lines.mid(0, block) + header + lines.mid(detail);
  exchange::DocumentImportParameters back = exchange::NewDocumentImportParameters();
  exchange::ReadDocumentImportParameterLines(back, lines);
  EXPECT_EQ(back.header.cell(0, exchange::LayoutColumn::Position), QStringLiteral("4"));
  // Were "extra" taken for the start of the next row, it would stand here in place of "11", and
  // each later row would slip further.
  EXPECT_EQ(back.header.cell(1, exchange::LayoutColumn::Position), QStringLiteral("11"));
  EXPECT_EQ(back.header.cell(1, exchange::LayoutColumn::Length), QStringLiteral("3"));
  EXPECT_EQ(back.header.cell(1, exchange::LayoutColumn::Value), QStringLiteral("GGMMAAAA"));
  // Behind the two rows there are just blanks, so row 2 must end up blank, with neither a default
  // nor a leftover of row 1.
  EXPECT_EQ(back.header.cell(2, exchange::LayoutColumn::Position), QString());
}

}  // namespace
