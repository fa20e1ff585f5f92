// "Esporta" and "Filconad/EDI" of the print-and-post window on saved invoices: the files of the
// formats and their order, the export parameter file, the FILCONAD tag and file.
#include "posting/print_post_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/system_data_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts_output_names.h"
#include "documents/header_packing.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_export_params.h"
#include "posting/print_post_filconad.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"
#include "support/kind_parameters_fixture.h"
#include "support/print_fixture.h"

using namespace posting;
using namespace printing;

namespace print_post_export_test {

// Exports saved invoices through the print-and-post state without opening its window, then checks
// the numbers returned, the messages shown and the files left in the exchange folder. The usual
// path is SaveInvoice for the stored documents, Select to set the state up for kind 1,
// ExportDocuments, and Exchange to read the file back. The parameter file, the FILCONAD tag and
// the FILCONAD settings are checked by direct calls. Current document, parameters, window state
// and exchange settings are shared, so the order of calls within a test counts: what one call
// leaves is what the next one finds.
class PrintPostExportTest : public testing_support::DataFolderTest {
 protected:
  // Code 7 put in the clients list here is the client SaveInvoice writes in both the header and
  // the key. The base set-up runs first, so that the list is filled on top of what it prepares.
  void SetUp() override {
    DataFolderTest::SetUp();
    storage::PArchivio clients = storage::ClientsArchive();
    clients->NUMARCH = 1;
    storage::NewElementAtEnd(clients, 7, 1);
  }
  // The header is cleared and filled by the fixture first, then the fields a test relies on are
  // written over it. The current number must be set before the key is prepared, and the last
  // number is brought up to date after the save. A failed save returns from this helper alone; the
  // calling test goes on.
  static void SaveInvoice(int n, int month) {
    documents::Doc().CurrentDocYear = 2026;
    documents::ClearDocumentHeader();
    print_fixture::MakeInvoice(2);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = n;
    h.ALFN_FATT2 = QString::number(n);
    h.DMM = month;
    h.NOMECLIFATT = 7;
    h.TOT_IMPOSTA = 22;
    h.TOT_FATTURA = 122;
    documents::Doc().CurrentDocNumber = n;
    documents::PrepareNewDocumentKey();
    // Written after the key is prepared, so that the key carries the same client as the header
    // whatever the preparation put there.
    documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 7;
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    documents::UpdateLastDocumentNumber();
  }
  // Sets the whole state up anew, so it is called again before each further export. Equal ends
  // mean a single document, as in Select(2, 2); different ends mean a range. A period of 3 keeps
  // the documents of March, while 0 lets the December invoices through.
  static void Select(int first, int last, int period = 0) {
    SetUpPrintPost({.kind = 1, .purpose = PrintPurpose::Export});
    PrintPostSelection& sel = PrintPost().selection;
    sel.severalDocuments = first != last;
    sel.singleNumber = sel.fromNumber = first;
    sel.toNumber = last;
    sel.period = period;
  }
  // A file that is missing or cannot be opened reads as empty, just like one with nothing in it. A
  // test that compares sizes must therefore check first that something was written.
  static QByteArray Exchange(const QString& name) {
    QFile file(core::WorkingFolders().ExchangeFolder.file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// Sizes tell rewriting from appending. The three invoices differ only in a one-digit number, so
// each takes the same room in the file: a second run of invoice 2 must leave the size unchanged,
// and the range must give three times that size.
TEST_F(PrintPostExportTest, TheAccountingTextFileIsRewrittenForOneDocumentAndAppendedOverARange) {
  for (int n = 1; n <= 3; ++n) SaveInvoice(n, 12);
  Select(2, 2);
  EXPECT_EQ(ExportDocuments({.format = kExportTraf2000}), QStringLiteral("2"));
  const QByteArray one = Exchange(QStringLiteral("TRAF2000.txt"));
  // Stops here on an empty file, because the comparisons below would also hold for zero bytes.
  ASSERT_FALSE(one.isEmpty());
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Il documento 2 è stato esportato"));
  Select(2, 2);
  ExportDocuments({.format = kExportTraf2000});
  EXPECT_EQ(Exchange(QStringLiteral("TRAF2000.txt")).size(), one.size()) << "created again, not appended";
  // The file still holds invoice 2 from the run before. If the first document of the range
  // appended too, the size would come to four times one document instead of three.
  Select(1, 3);
  EXPECT_EQ(ExportDocuments({.format = kExportTraf2000}), QStringLiteral("1 -2 -3"));
  EXPECT_EQ(Exchange(QStringLiteral("TRAF2000.txt")).size(), 3 * one.size()) << "the first creates, the rest append";
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("I documenti \"1 -2 -3\" sono stati esportati"));
}

TEST_F(PrintPostExportTest, ARangeOverAMonthGoesIntoOneXmlFileNamedAfterTheRange) {
  SaveInvoice(1, 3);
  // Invoice 2 lies inside the range 1 to 3 but in April, so it is the one the period must drop.
  SaveInvoice(2, 4);
  SaveInvoice(3, 3);
  Select(1, 3, 3);  // "Marzo"
  EXPECT_EQ(ExportDocuments({.format = kExportXml}), QStringLiteral("1 -3"));
  const QStringList files =
      QDir(core::WorkingFolders().ExchangeFolder.path()).entryList({QStringLiteral("*.xml")}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(files[0].contains(QStringLiteral("Marzo"))) << files[0].toStdString();
  const QByteArray xml = Exchange(files[0]);
  // Searched without the closing bracket, so that attributes in the tag do not matter. The end tag
  // starts with a slash and is not counted here.
  EXPECT_EQ(xml.count("<EasyfattDocuments"), 1);
  EXPECT_EQ(xml.count("</EasyfattDocuments>"), 1) << "closed after the last document";
}

// The range's file is named after the invoices it holds, whatever document the editor shows.
TEST_F(PrintPostExportTest, ARangesFileIsNamedAfterItsDocumentsNotTheEditors) {
  SaveInvoice(1, 3);
  SaveInvoice(2, 3);
  // The editor is turned to another kind, year, name and series after the invoices are saved,
  // since saving works on this same current document. Any of these leaking into the export would
  // show in the file name.
  documents::Doc().CurrentDocKind = 4;
  documents::Doc().CurrentDocYear = 2025;
  documents::DocHeader().NomeDoc = QStringLiteral("Preventivo");
  documents::SetCurrentSeriesIndex(1);
  Select(1, 2, 3);  // "Marzo"
  EXPECT_EQ(ExportDocuments({.format = kExportXml}), QStringLiteral("1 -2"));
  const QStringList files =
      QDir(core::WorkingFolders().ExchangeFolder.path()).entryList({QStringLiteral("*.xml")}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  // Spaces at the two ends are ignored by the trimming, but the three between the series and the
  // month are part of the expected name.
  EXPECT_EQ(files[0].trimmed().toStdString(), "Fattura 2026 A   Marzo.xml");
}

TEST_F(PrintPostExportTest, ADocumentThatCannotBeReadIsLeftOutWithTheReadsMessage) {
  for (int n = 1; n <= 3; ++n) SaveInvoice(n, 12);
  // Document 2's header damaged in the main files and in the mirror alike.
  for (const bool mirror : {false, true}) {
    // Both files have to be hit, or the backup copy could still supply the header. The file object
    // ends with each pass, so the bytes are on disk before the export reads them.
    QFile f(documents::BuildDocumentFileName(QStringLiteral("TST"), mirror));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // One header record in is where the second record begins, that of invoice 2. Opening for
    // reading and writing does not empty the file, so invoices 1 and 3 keep theirs.
    ASSERT_TRUE(f.seek(documents::kHeaderRecordSize));
    ASSERT_EQ(f.write(QByteArray::fromHex("63000000")), 4);
  }
  Select(1, 3);
  // A document that fails in the middle does not end the run: 3 is still exported after it. Its
  // error is looked for among all the messages, because the closing one comes later.
  EXPECT_EQ(ExportDocuments({.format = kExportTraf2000}), QStringLiteral("1 -3"));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral(
      "Errore: Nella lettura del documento N.2: l'archivio è danneggiato e la copia di sicurezza non è leggibile")))
      << port.messageTexts().join(u'|').toStdString();
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("I documenti \"1 -3\" sono stati esportati"));
}

// The two formats are told apart by their extension, so the files of the first run do not enter
// the count of the second.
TEST_F(PrintPostExportTest, OwnFormatAndCsvFilesAreOnePerDocument) {
  SaveInvoice(1, 12);
  SaveInvoice(2, 12);
  Select(1, 2);
  const QString own = ExportDocuments({.format = kExportOwn});
  EXPECT_EQ(QDir(core::WorkingFolders().ExchangeFolder.path()).entryList({QStringLiteral("*.ED1")}, QDir::Files).size(),
            2);
  Select(1, 2);
  const QString csv = ExportDocuments({.format = kExportCsv});
  EXPECT_EQ(QDir(core::WorkingFolders().ExchangeFolder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files).size(),
            2);
  // Each number exported is listed once in the closing message, whatever the format.
  EXPECT_FALSE(own.isEmpty());
  EXPECT_EQ(own, csv);
}

// The export reads its own copies: the document being edited stays as it is, unsaved changes and all.
TEST_F(PrintPostExportTest, AnExportLeavesTheEditedDocumentAsItIs) {
  SaveInvoice(1, 12);
  SaveInvoice(2, 12);
  for (const ExportFormat format : {kExportOwn, kExportCsv}) {
    Select(1, 2);
    // Set after Select and again on each pass. The stored invoices total 122, so a header loaded
    // over the editor's during the export would no longer show 777.
    documents::DocHeader().TOT_FATTURA = 777;
    EXPECT_FALSE(ExportDocuments({.format = format}).isEmpty()) << format;
    EXPECT_EQ(documents::DocHeader().TOT_FATTURA, 777) << format;
  }
}

TEST_F(PrintPostExportTest, TheParameterFileKeepsTheFilledRowsInOrder) {
  documents::Doc().CurrentDocKind = 1;
  LoadExportParametersOf(documents::Doc().CurrentDocKind, documents::DocParams());
  // A reference to the shared parameters, not a copy: after the reload further down it shows what
  // was loaded.
  ExportParameters& p = ExportParams();
  EXPECT_EQ(p.accountCodes[3][0], QStringLiteral("nv"));
  EXPECT_EQ(p.datevFields[2][0], QStringLiteral("Conti contropartita separati da $"));
  ASSERT_TRUE(SaveExportParameters());
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("I parametri \"Export\" sono stati salvati"));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(ExportParametersFileNameOf(documents::Doc().CurrentDocKind), lines));
  EXPECT_TRUE(ExportParametersFileNameOf(documents::Doc().CurrentDocKind).endsWith(QStringLiteral("ExpTmSy_FT.dat")));
  // Lines are counted from 0 and checked by position, so a line added or removed before this one
  // moves both checks. The line after this fixed text holds the count of the VAT rows.
  EXPECT_EQ(lines[61], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines[62], QString()) << "no VAT row filled: an empty count";

  p.companyCode = QStringLiteral("00042");
  // Rows 2 and 7 are filled with gaps around them. Saved and loaded again they come back as rows 0
  // and 1, in the same order, and row 2 is empty.
  p.vatCodes[2] = QStringList{QStringLiteral("22"), QStringLiteral("V22")};
  p.vatCodes[7] = QStringList{QStringLiteral("10"), QStringLiteral("V10")};
  p.accountCodes[0][3] = QStringLiteral("4010001");
  p.datevFields[1][1] = QStringLiteral("12");
  ASSERT_TRUE(SaveExportParameters());
  LoadExportParametersOf(documents::Doc().CurrentDocKind, documents::DocParams());
  EXPECT_EQ(p.companyCode, QStringLiteral("00042"));
  EXPECT_EQ(p.vatCodes[0], (QStringList{QStringLiteral("22"), QStringLiteral("V22")}));
  EXPECT_EQ(p.vatCodes[1], (QStringList{QStringLiteral("10"), QStringLiteral("V10")}))
      << "the empty rows between are gone";
  EXPECT_TRUE(p.vatCodes[2][0].isEmpty());
  EXPECT_EQ(p.accountCodes[0][3], QStringLiteral("4010001"));
  EXPECT_EQ(p.datevFields[1][1], QStringLiteral("12"));
  BuildExportParameterTexts();
  // Every cell is followed by a bar. The account table leaves out rows with no account, so the
  // "nv" row does not appear, while the item mapping keeps its empty rows: five cells with 12 in
  // the second.
  EXPECT_EQ(exchange::AccountingExportSettings().VatCodeTable, QStringLiteral("22|V22|10|V10|"));
  EXPECT_EQ(exchange::AccountingExportSettings().AccountTable, QStringLiteral("rv|4010001|"));
  EXPECT_EQ(exchange::AccountingExportSettings().ExportItemMapping, QStringLiteral("|12||||"));

  // Row 1 holds 12 from above, so "+" in row 2 of the same column gives 12. A number out of range
  // or a word leaves the cell empty, and the word is answered with a message.
  EditDatevCell(2, 1, QStringLiteral("+"));
  EXPECT_EQ(p.datevFields[2][1], QStringLiteral("12")) << "\"+\" copies the cell above";
  EditDatevCell(3, 1, QStringLiteral("40"));
  EXPECT_TRUE(p.datevFields[3][1].isEmpty()) << "outside 1..33";
  EditDatevCell(3, 1, QStringLiteral("tre"));
  EXPECT_TRUE(p.datevFields[3][1].isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Numero Dato Aggiuntivo")));
}

TEST_F(PrintPostExportTest, TheFilconadTagLayoutItemAndClearing) {
  documents::Doc().CurrentDocKind = 1;
  documents::DocHeader().NUM_FATT = 41;
  documents::DocHeader().ALFN_FATT2 = QStringLiteral("41");
  // The year comes from the argument. Between the two calls only the kind changes, so "Fatt"
  // becomes "DdT" and the rest of the tag stays.
  EXPECT_EQ(FilconadDocumentTagOf(documents::Doc().CurrentDocKind, documents::GetCurrentSeriesIndex(),
                                  documents::DocHeader(), 2014, documents::DocParams()),
            QStringLiteral("2014 Fatt   41"));
  documents::Doc().CurrentDocKind = 2;
  EXPECT_EQ(FilconadDocumentTagOf(documents::Doc().CurrentDocKind, documents::GetCurrentSeriesIndex(),
                                  documents::DocHeader(), 2014, documents::DocParams()),
            QStringLiteral("2014 DdT   41"));
  struct Case {
    int type, count, item;
  };
  // Type 105 is found at item 15 of the 20 and type 3 at item 3, while 130 has no place and gives
  // -1 with a message. It comes last because the check below reads the latest box.
  for (const Case& c : {Case{105, 20, 15}, Case{3, 20, 3}, Case{130, 20, -1}})
    EXPECT_EQ(FilconadLayoutItem(c.type, c.count), c.item) << c.type;
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("(Tipo = 130)")));

  exchange::FilconadSettings().FilconadSingleFile = true;
  const QString file = pathOf(QStringLiteral("FILCONAD-1.txt"));
  ASSERT_TRUE(core::WriteTextLines(file, {QStringLiteral("record")}));
  // The answer to the confirmation is queued before the call that asks for it.
  port.answerNext(1);
  EXPECT_TRUE(ClearFilconadFile(file));
  EXPECT_TRUE(port.boxes().last().text.startsWith(QStringLiteral("Confermi azzeramento file \"")));
  EXPECT_FALSE(QFile::exists(file)) << "the next creation starts a new file";
  // A file that cannot be taken away (here a folder stands in its place) is told, not passed over.
  const QString stuck = pathOf(QStringLiteral("FILCONAD-2.txt"));
  // The inner folder keeps the outer one from being empty, so not even a removal of folders could
  // take it away.
  ASSERT_TRUE(QDir().mkpath(stuck + QStringLiteral("/dentro")));
  port.answerNext(1);
  EXPECT_FALSE(ClearFilconadFile(stuck));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Errore: Impossibile cancellare il file \"") + stuck + u'"');
  // A new installation does not manage the FILCONAD export: no buttons.
  EXPECT_FALSE(FilconadButtonsShown(1, PrintPurpose::Print, false));
  core::SystemData().FilconadExportEnabled = true;
  // With the general switch on, kind 1 shows the buttons at once, while kind 2 also needs its own
  // flag. A true last argument hides them even for kind 1.
  EXPECT_TRUE(FilconadButtonsShown(1, PrintPurpose::Print, false));
  EXPECT_FALSE(FilconadButtonsShown(2, PrintPurpose::Print, false));
  FilconadKinds().FilconadOnDdt = true;
  EXPECT_TRUE(FilconadButtonsShown(2, PrintPurpose::Print, false));
  EXPECT_FALSE(FilconadButtonsShown(1, PrintPurpose::Print, true));

  exchange::FilconadSettings().FilconadSupplierCode = QStringLiteral("F00123");
  exchange::FilconadSettings().FilconadLayoutType = 105;
  ASSERT_TRUE(SaveFilconadParameters());
  // Both sets of values are wiped between saving and loading, so what is checked afterwards comes
  // from the file, including the single-file and DdT flags set earlier in the test.
  exchange::FilconadSettings() = {};
  FilconadKinds() = {};
  LoadFilconadParameters();
  EXPECT_EQ(exchange::FilconadSettings().FilconadSupplierCode, QStringLiteral("F00123"));
  EXPECT_EQ(exchange::FilconadSettings().FilconadLayoutType, 105);
  EXPECT_TRUE(exchange::FilconadSettings().FilconadSingleFile);
  EXPECT_TRUE(FilconadKinds().FilconadOnDdt);
}

// The FILCONAD and EDI files of the window's kind while the session holds another kind whose
// parameters differ: their names take the window's kind's suffix and numbering, and the
// session's document and parameters stay as they were.
TEST_F(PrintPostExportTest, TheChainFilesFollowTheWindowsKindWhileTheSessionHoldsAnother) {
  SaveInvoice(1, 12);
  ASSERT_TRUE(kind_parameters_fixture::SaveKindParameters(1, [](documents::DocumentParameters& p) {
    p.DocEdiFileSuffix = QStringLiteral("NEGOZIO");
    p.DocAlphanumericNumber = false;
  }));
  kind_parameters_fixture::OpenQuoteInSession([](documents::DocumentParameters& p) {
    p.DocEdiFileSuffix = QStringLiteral("SESSIONE");
    p.DocAlphanumericNumber = true;
  });
  const documents::DocumentRef session = documents::CurrentDocumentRef();
  // Copies taken before the exports, so that the comparison at the end is with the session as it
  // was and not with itself.
  const documents::DocumentParameters parameters = documents::DocParams();

  SetUpPrintPost({.kind = 1, .purpose = PrintPurpose::Print, .year = 2026});
  exchange::FilconadSettings().FilconadSupplierCode = QStringLiteral("123456");
  const QString filconad = FilconadFileOf(ShownDocument(1), 2026);
  // Invoice 1 appears as 01 under kind 1's plain numbering. The session's suffix or its
  // alphanumeric numbering would give another name.
  EXPECT_EQ(filconad, exchange::GetFilconadFileName(QStringLiteral("2026 Fatt   01"), QStringLiteral("NEGOZIO")));
  port.answerNext(1);
  EXPECT_TRUE(AddDocumentToFilconad(1, 2026));
  EXPECT_TRUE(QFile::exists(filconad));
  EXPECT_EQ(ExportDocuments({.format = kExportEdiInvoic, .showEdiInfo = false}), QStringLiteral("1"));
  const QStringList files = QDir(QFileInfo(filconad).absolutePath()).entryList(QDir::Files);
  EXPECT_EQ(files.filter(QStringLiteral("_   01 NEGOZIO_")).size(), 1) << files.join(QLatin1Char(',')).toStdString();

  EXPECT_EQ(documents::CurrentDocumentRef(), session);
  EXPECT_EQ(documents::DocParams().DocParamFileName, parameters.DocParamFileName);
  EXPECT_EQ(documents::DocParams().DocEdiFileSuffix, parameters.DocEdiFileSuffix);
  EXPECT_EQ(documents::DocParams().DocAlphanumericNumber, parameters.DocAlphanumericNumber);
}

}  // namespace print_post_export_test
