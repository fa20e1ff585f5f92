#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/text_file.h"
#include "documents/document_store_history_archive.h"
#include "core/system_data.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "einvoice_import_fixture.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/exchange_services.h"
#include "exchange/own_format_file.h"
#include "masters/master_records.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

using namespace import_testing;

namespace {

class DocumentImportTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    exchange::PrepareImportForm(5, true);
    exchange::ImportOptions& o = exchange::ImportWindow().Options;
    o.RadioGroup5 = exchange::kShowNothing;
    o.RadioGroup4 = exchange::kConfirmDuplicates;
    o.RadioGroup3 = exchange::kKeepFile;
    o.Edit1 = 0;
  }
  // Imports the file as the window's button does; true when a new document was saved.
  bool importFile(const QString& path, const QString& note = {}) {
    const int before = lastNumber();
    exchange::StartImport(path, note, false, false);
    return lastNumber() > before;
  }
  static int lastNumber() {
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    return documents::GetNextDocumentNumber() ? documents::Doc().CurrentDocNumber - 1 : -1;
  }
  static bool open(int number) {
    documents::Doc().CurrentDocKind = 5;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    documents::Doc().CurrentDocNumber = number;
    return documents::ReadCurrentDocument();
  }
  QStringList errors() const {
    QStringList out;
    for (const QString& t : port.messageTexts())
      if (t.contains(QStringLiteral("Verificare"))) out << t;
    return out;
  }
};

TEST_F(DocumentImportTest, AReceivedInvoiceBecomesASavedPurchaseDocument) {
  const QString path = writeInvoice(QStringLiteral("IT09876540015_00A01.xml"), {});
  ASSERT_TRUE(importFile(path));
  ASSERT_TRUE(open(1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Forniture Rossi S.r.l."));
  EXPECT_EQ(h.ALFN_FATT2, QStringLiteral("FT-12"));
  EXPECT_EQ(documents::CountDocumentLines(), 2);
  EXPECT_DOUBLE_EQ(h.TOT_IMPONIBILE, 200);
  EXPECT_DOUBLE_EQ(h.TOT_FATTURA, 244);
  EXPECT_EQ(h.COPASC9, 400);
  EXPECT_EQ(h.sScadDoc, QStringLiteral("2|30/04/2026|122.00|31/05/2026|122.00|"));
  EXPECT_TRUE(h.FatturaPaOk);
  EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
  EXPECT_TRUE(QFileInfo::exists(path)) << "kept as the file option says";
  // The decoded invoice is archived in the e-invoice folder, and a copy in its historical archive.
  const QString archived = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT09876540015_00A01.xml"));
  EXPECT_TRUE(QFileInfo::exists(archived));
  EXPECT_TRUE(QFileInfo::exists(core::WorkingFolders().EInvoiceFolder.path() + documents::GetHistoricalArchiveFolderName() +
                               QStringLiteral("/IT09876540015_00A01.xml")));
}

TEST_F(DocumentImportTest, AfterTheImportAMessageNamesTheDocument) {
  exchange::ImportWindow().Options.RadioGroup5 = exchange::kShowMessage;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00A08.xml"), {})));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Fattura Immediata N. 1 importato"))) << port.messageTexts().join(u'\n').toStdString();
}

TEST_F(DocumentImportTest, TheFileIsMovedToTheHistoricalArchiveWhenAsked) {
  exchange::ImportWindow().Options.RadioGroup3 = exchange::kMoveToHistory;
  const QString path = writeInvoice(QStringLiteral("IT09876540015_00A09.xml"), {});
  ASSERT_TRUE(importFile(path));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(dataFolder() + documents::GetHistoricalArchiveFolderName() + QStringLiteral("/IT09876540015_00A09.xml")));
}

TEST_F(DocumentImportTest, AnInvoiceOfAnotherYearIsToldAndTakenIntoTheImportYear) {
  InvoiceParts parts;
  parts.date = QStringLiteral("2025-11-20");
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00B01.xml"), parts)));
  const QString told = port.messageTexts().join(u'\n');
  EXPECT_TRUE(told.contains(QStringLiteral("La data (20/11/2025) del documento N.FT-12 non rientra nell’anno contabile attivo (2026). "
                                           "La data del documento verrà sostituita con la data: 20/11/2026 (IT09876540015_00B01)")))
      << told.toStdString();
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().DAA, 2026);
}

TEST_F(DocumentImportTest, AnInvoiceNotAddressedToTheCompanyIsToldButImported) {
  core::G().SellerVatNumber = QStringLiteral("99999999999");
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00B02.xml"), {})));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(
      QStringLiteral("La Partita IVA del documento importato non corrisponde (99999999999 <> 01234560017) su IT09876540015_00B02")));
}

TEST_F(DocumentImportTest, TheOffLineFilesRunWithTheirOptionsAndTheWindowsChoicesComeBack) {
  exchange::OffLineImportSettings& s = exchange::OffLineImport();
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NOMECLIFATT = 1;
  h.DestFattNom1 = QStringLiteral("Forniture Rossi S.r.l.");
  h.PartitaIva = kKnownSupplierVat;
  h.DGG = 15;
  h.DMM = 3;
  h.DAA = 2026;
  ASSERT_TRUE(exchange::WriteOwnFormatFile(storage::SuppliersArchive(), dataFolder() + QStringLiteral("doc.ED5")));
  core::SystemData().OffLineFolder = dataFolder();
  s.ImportFileNames = {QStringLiteral("doc.ED5|")};
  s.OffLineImportYear = 2026;
  core::Customisation().DocImportFileAction = exchange::kMoveToHistory;
  core::Customisation().DocImportFileFormat = exchange::kEInvoiceFormat;
  exchange::RunDocumentImport(5, 2, {}, false);
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ReadOwnFormatFile")));
  EXPECT_EQ(exchange::ImportWindow().RadioGroup_EDI, exchange::kEInvoiceFormat);
  EXPECT_EQ(exchange::ImportWindow().Options.RadioGroup3, exchange::kMoveToHistory);
  EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("doc.ED5"))) << "imported, then deleted as the off-line run asks";
}

TEST_F(DocumentImportTest, TheTotalIsCheckedWithinTheTolerance) {
  struct Case {
    const char* total;
    bool warned;
  };
  const Case cases[] = {{"244.99", false}, {"243.01", false}, {"245.00", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    port.clear();
    InvoiceParts parts;
    parts.total = QString::fromLatin1(c.total);
    parts.number = QStringLiteral("T%1").arg(++n);
    ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("t%1.xml").arg(n), parts))) << "imported all the same";
    ASSERT_EQ(errors().size(), c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_TRUE(errors()[0].contains(QStringLiteral("(Importato=245,00 <> Calcolato=244,00) su t3")))
          << errors()[0].toStdString();
    }
  }
}

TEST_F(DocumentImportTest, TheWithholdingReadFromTheFileWins) {
  InvoiceParts parts;
  parts.extraGeneral = QStringLiteral(
      "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>100.00</ImportoRitenuta>"
      "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>");
  parts.lines = QStringLiteral(
      "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Consulenza</Descrizione><Quantita>1</Quantita>"
      "<PrezzoUnitario>1000.00</PrezzoUnitario><PrezzoTotale>1000.00</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA>"
      "<Ritenuta>SI</Ritenuta></DettaglioLinee>");
  parts.total = QStringLiteral("1120.00");
  exchange::ImportWindow().Options.Edit1 = 1000;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("rit.xml"), parts)));
  ASSERT_TRUE(open(1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_DOUBLE_EQ(h.TotaleRitAcc, 100);
  EXPECT_FLOAT_EQ(h.PercRitAcc, 10);
  EXPECT_FLOAT_EQ(h.PercImpRit, 0);
}

TEST_F(DocumentImportTest, ExcludingDuplicatesSkipsAnotherYearAndSavedDocumentsSilently) {
  exchange::ImportOptions& o = exchange::ImportWindow().Options;
  o.RadioGroup4 = exchange::kExcludeDuplicates;
  o.RadioGroup3 = exchange::kDeleteFile;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("a.xml"), {})));
  const QString again = writeInvoice(QStringLiteral("b.xml"), {});
  InvoiceParts old;
  old.date = QStringLiteral("2025-12-30");
  old.number = QStringLiteral("OLD-1");
  const QString otherYear = writeInvoice(QStringLiteral("c.xml"), old);
  port.clear();
  EXPECT_FALSE(importFile(again));
  EXPECT_FALSE(importFile(otherYear));
  EXPECT_TRUE(port.boxes().isEmpty()) << "no question, no message";
  EXPECT_TRUE(QFileInfo::exists(again));
  EXPECT_TRUE(QFileInfo::exists(otherYear));
}

TEST_F(DocumentImportTest, AnUnknownSupplierRefusedForInsertionGetsThePlaceholderParty) {
  InvoiceParts parts;
  parts.supplierVat = QStringLiteral("11111111111");
  parts.supplierName = QStringLiteral("Nuovo Fornitore Spa");
  port.answerNext(2);  // "Trovato un nuovo Fornitore": No
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("new.xml"), parts)));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, exchange::kUnknownParty);
  EXPECT_TRUE(port.boxes().front().text.contains(QStringLiteral("Trovato un nuovo Fornitore: \"Nuovo Fornitore Spa\" Vuoi inserirlo")));
}

TEST_F(DocumentImportTest, AnUnknownSupplierIsInsertedAutomaticallyWithItsData) {
  InvoiceParts parts;
  parts.supplierVat = QStringLiteral("11111111111");
  parts.supplierName = QStringLiteral("Nuovo Fornitore Spa");
  exchange::ImportWindow().Options.CheckBox7 = true;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("auto.xml"), parts)));
  storage::PArchivio suppliers = storage::SuppliersArchive();
  storage::PuntElem last = storage::GetLastElement(suppliers->PE);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(storage::GetElementPredefinedField(suppliers, last, 9).trimmed(), QStringLiteral("11111111111"));
  EXPECT_EQ(storage::GetElementPredefinedField(suppliers, last, 1).trimmed(), QStringLiteral("Nuovo Fornitore Spa"));
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, last->CodiceInt);
  EXPECT_NE(last->CodiceInt, exchange::kUnknownParty);
}

TEST_F(DocumentImportTest, OfThreeChosenFilesTheSimilarOneIsRefusedAndTheOthersImported) {
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00001.xml"), {})));
  InvoiceParts second, third;
  second.number = QStringLiteral("FT-13");
  third.number = QStringLiteral("FT-14");
  const QStringList files = {writeInvoice(QStringLiteral("IT09876540015_00002.xml"), {}),
                             writeInvoice(QStringLiteral("IT09876540015_00003.xml"), second),
                             writeInvoice(QStringLiteral("IT09876540015_00004.xml"), third)};
  port.chooseNextFile(files.join(u'\n'));
  port.answerNext(2);  // "Documento simile presente": No
  exchange::StartImport(QString(), QString(), false, false);
  EXPECT_EQ(lastNumber(), 3);
  ASSERT_TRUE(open(3));
  EXPECT_EQ(documents::DocHeader().ALFN_FATT2, QStringLiteral("FT-14"));
  EXPECT_EQ(port.pendingAnswers(), 0);
}

TEST_F(DocumentImportTest, SeveralBodiesAreToldAndTheFileIsKept) {
  InvoiceParts parts;
  parts.bodies = 3;
  exchange::ImportWindow().Options.RadioGroup3 = exchange::kDeleteFile;
  const QString path = writeInvoice(QStringLiteral("multi.xml"), parts);
  ASSERT_TRUE(importFile(path));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("contiene 3 fatture")));
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(DocumentImportTest, TheSwitchesOfTheRunArePutBack) {
  core::NumberFormatGlobals().ThousandsSeparatorMode = 1;
  core::Customisation().FileDialogsEnabled = true;
  masters::MasterRecords().InsertInSuccession = true;
  InvoiceParts parts;
  parts.supplierVat = QStringLiteral("22222222222");
  port.answerNext(2);
  importFile(writeInvoice(QStringLiteral("x.xml"), parts));
  port.chooseNextFile(QString());
  exchange::StartImport(QString(), QString(), false, false);  // the dialog cancelled
  const QString damaged = dataFolder() + QStringLiteral("rotto.xml");
  ASSERT_TRUE(core::WriteFileBytes(damaged, QByteArray("<FatturaElettronica><Fattura")));
  exchange::StartImport(damaged, QString(), false, false);  // the read fails half-way
  EXPECT_EQ(core::NumberFormatGlobals().ThousandsSeparatorMode, 1);
  EXPECT_TRUE(core::Customisation().FileDialogsEnabled);
  EXPECT_TRUE(masters::MasterRecords().InsertInSuccession);
}

TEST_F(DocumentImportTest, TheMailboxFilesAreImportedWithTheirNotes) {
  exchange::ReceivedInvoiceImportLists& lists = exchange::ReceivedInvoiceImports();
  writeInvoice(QStringLiteral("IT09876540015_00A02.xml"), {});
  lists.ImportFileNames = {QStringLiteral("IT09876540015_00A02.xml|")};
  lists.ImportFileNotes = {QStringLiteral("123456789|")};
  lists.PurchaseImportFolder = dataFolder();
  core::Customisation().DocImportShowAfter = exchange::kShowNothing;
  exchange::RunDocumentImport(5, 1, {}, true);
  ASSERT_TRUE(open(1));
  EXPECT_TRUE(documents::DocHeader().sDati_SdI.contains(QStringLiteral("123456789")));
  EXPECT_TRUE(documents::DocHeader().sDati_SdI.contains(QStringLiteral("Scaricata il ")));
}

TEST(ExchangeDocumentHelpersTest, ExportedDocumentsListAndSplitPaymentTotal) {
  core::ResetAllState();
  exchange::ExportedDocumentsState& s = exchange::ExportedDocuments();
  for (int n = 1; n <= 20; ++n) {
    documents::Doc().CurrentDocNumber = n;
    exchange::NoteExportedDocument(false);
  }
  exchange::NoteExportedDocument(true);
  EXPECT_EQ(s.ExportedDocumentsList,
            QStringLiteral("1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -12 -13 -14 ...20"));
  s = {};
  documents::Doc().CurrentDocNumber = 7;
  exchange::NoteExportedDocument(false);
  exchange::NoteExportedDocument(true);
  EXPECT_EQ(s.ExportedDocumentsList, QStringLiteral("7"));

  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.TOT_FATTURA = 1000;
  h.TOT_IMPOSTA = 220;
  h.SplitPaymentOk = true;
  EXPECT_DOUBLE_EQ(exchange::GetTotalWithSplitPaymentVat(), 1220);
  h.SplitPaymentOk = false;
  EXPECT_DOUBLE_EQ(exchange::GetTotalWithSplitPaymentVat(), 1000);
  documents::Doc().CurrentDocHeader.Stato2 = 'A';
  EXPECT_FALSE(exchange::IsDocumentActive());
  documents::Doc().CurrentDocHeader.Stato2 = ' ';
  EXPECT_TRUE(exchange::IsDocumentActive());
}

}  // namespace
