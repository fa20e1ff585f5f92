/*
 * Runs the import of e-invoices and own-format files end to end: a file is written to the data
 * folder, imported through StartImport or RunDocumentImport, and then the saved document, the
 * messages and the files left behind are checked. Many tests use importFile, which recognises
 * success by the next free number having moved, and then open, which loads the saved document into
 * the shared session. The import options, the session and the recorded messages are shared state,
 * so tests change options after SetUp and clear the messages between cases. Tests of the mailbox
 * and off-line imports also check that the session's own document is left as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cmath>
#include <functional>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_editor_hook.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_store_history_archive.h"
#include "documents/document_store_numbers.h"
#include "documents/document_totals.h"
#include "documents/einvoice_data_lists.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/certified_mailbox.h"
#include "einvoice/einvoice_data.h"
#include "einvoice_import_fixture.h"
#include "entry/entry_services.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/exchange_services.h"
#include "exchange/own_format_file.h"
#include "held_session.h"
#include "masters/master_records.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"

using namespace import_testing;

namespace {

class DocumentImportTest : public ImportTest {
 protected:
  // The starting point is the purchase e-invoice window with nothing shown afterwards, a question
  // on duplicates and the source file kept. A test that needs another behaviour changes the
  // options after this, and one that calls PrepareImportForm again has to set them anew.
  void SetUp() override {
    ImportTest::SetUp();
    exchange::PrepareImportForm(5, true);
    exchange::ImportOptions& o = exchange::ImportWindow().Options;
    o.RadioGroup5 = exchange::kShowNothing;
    o.RadioGroup4 = documents::kConfirmDuplicates;
    o.RadioGroup3 = exchange::kKeepFile;
    // Edit1 is the tolerance allowed on the document total. Zero does not ask for an exact match:
    // with it a difference of 0,99 passes and one of 1,00 is told, as the tolerance test shows.
    o.Edit1 = 0;
  }
  // Imports the file as the window's button does; true when a new document was saved.
  bool importFile(const QString& path, const QString& note = {}) {
    // Success is read from the numbering and not from a returned value. The comparison looks at
    // purchase documents of 2026 in the first book, so an import into another year or kind returns
    // false here even when it saved something; such tests call StartImport themselves.
    const int before = lastNumber();
    exchange::StartImport(path, note, false, false);
    return lastNumber() > before;
  }
  // GetNextDocumentNumber leaves the first free number in the session, so one less is the last one
  // used: 0 for an empty book, -1 when the look-up fails. The call moves the session to kind 5,
  // year 2026 and the first book, which matters to a test that holds the session.
  static int lastNumber() {
    documents::Doc().CurrentDocKind = 5;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    return documents::GetNextDocumentNumber() ? documents::Doc().CurrentDocNumber - 1 : -1;
  }
  // Loads the document into the shared session, so DocHeader speaks of this document from here on.
  // Kind, year, book and number must all be set first, because an import or another helper may
  // have left the session elsewhere.
  static bool open(int number) {
    documents::Doc().CurrentDocKind = 5;
    documents::Doc().CurrentDocYear = 2026;
    documents::SetCurrentSeriesIndex(0);
    documents::Doc().CurrentDocNumber = number;
    return documents::ReadCurrentDocument();
  }
  // Picks out the messages that ask the user to check a figure, recognised by the word
  // "Verificare". Other notices, such as a changed date, are not counted.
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
  // 1 is the code of the supplier already in the archive: it was recognised, and no new one was
  // inserted.
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Forniture Rossi S.r.l."));
  EXPECT_EQ(h.ALFN_FATT2, QStringLiteral("FT-12"));
  EXPECT_EQ(documents::CountDocumentLines(), 2);
  // The taxable 200 and its VAT of 44 make the total of 244. The two instalments of 122.00 add up
  // to it again, stored after their count as pairs of date and amount.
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
  EXPECT_TRUE(QFileInfo::exists(core::WorkingFolders().EInvoiceFolder.path() +
                                documents::GetHistoricalArchiveFolderName(exchange::ImportWindow().Kind) +
                                QStringLiteral("/IT09876540015_00A01.xml")));
}

TEST_F(DocumentImportTest, TheNextNumberShownIsOfTheWindowsBookWhileTheSessionKeepsItsOwn) {
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00A02.xml"), {})));
  exchange::DocumentImportWindowState& w = exchange::ImportWindow();
  w.Year = 2026;
  w.Book = 0;
  w.NextNumberText.clear();
  // Taken after the import, because importFile itself moves the session through lastNumber. The
  // text was emptied just before, so an old value cannot pass for the new one.
  const exchange_testing::HeldSession session;
  exchange::ShowNextImportNumber();
  // One document exists in the window's book, so its next number is 2. It has to come from the
  // year and book set on the window, while the session stands on a document of its own.
  EXPECT_EQ(w.NextNumberText, QStringLiteral("2"));
  session.expectKept();
}

TEST_F(DocumentImportTest, AfterTheImportAMessageNamesTheDocument) {
  exchange::ImportWindow().Options.RadioGroup5 = exchange::kShowMessage;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00A08.xml"), {})));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Fattura Immediata N. 1 importato")))
      << port.messageTexts().join(u'\n').toStdString();
}

TEST_F(DocumentImportTest, TheFileIsMovedToTheHistoricalArchiveWhenAsked) {
  // The source is moved to the historical folder next to it, under the data folder. The copy that
  // every accepted invoice leaves is a separate one, kept under the e-invoice folder.
  exchange::ImportWindow().Options.RadioGroup3 = exchange::kMoveToHistory;
  const QString path = writeInvoice(QStringLiteral("IT09876540015_00A09.xml"), {});
  ASSERT_TRUE(importFile(path));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(dataFolder() +
                                documents::GetHistoricalArchiveFolderName(exchange::ImportWindow().Kind) +
                                QStringLiteral("/IT09876540015_00A09.xml")));
}

TEST_F(DocumentImportTest, AnInvoiceOfAnotherYearIsToldAndTakenIntoTheImportYear) {
  InvoiceParts parts;
  // With duplicates set to be asked about, a document of another year is accepted: day and month
  // stay and the year becomes the import's, 20/11/2025 turning into 20/11/2026. When duplicates
  // are excluded such a file is left out instead.
  parts.date = QStringLiteral("2025-11-20");
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00B01.xml"), parts)));
  const QString told = port.messageTexts().join(u'\n');
  EXPECT_TRUE(told.contains(
      QStringLiteral("La data (20/11/2025) del documento N.FT-12 non rientra nell’anno contabile attivo (2026). "
                     "La data del documento verrà sostituita con la data: 20/11/2026 (IT09876540015_00B01)")))
      << told.toStdString();
  ASSERT_TRUE(open(1));
  EXPECT_EQ(documents::DocHeader().DAA, 2026);
}

TEST_F(DocumentImportTest, AnInvoiceNotAddressedToTheCompanyIsToldButImported) {
  // Changes the company's own number so that the customer in the file, 01234560017, no longer
  // matches it. The mismatch is reported and the document is saved all the same.
  core::G().SellerVatNumber = QStringLiteral("99999999999");
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00B02.xml"), {})));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral(
      "La Partita IVA del documento importato non corrisponde (99999999999 <> 01234560017) su IT09876540015_00B02")));
}

TEST_F(DocumentImportTest, TheOffLineFilesRunWithTheirOptionsAndTheWindowsChoicesComeBack) {
  exchange::OffLineImportSettings& s = exchange::OffLineImport();
  // The shared document serves to build the file: a cleared header with party and date is written
  // out in the own format. This has to be finished before the session is held below, since it
  // overwrites what the session has open.
  documents::ClearDocumentHeader();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NOMECLIFATT = 1;
  h.DestFattNom1 = QStringLiteral("Forniture Rossi S.r.l.");
  h.PartitaIva = kKnownSupplierVat;
  h.DGG = 15;
  h.DMM = 3;
  h.DAA = 2026;
  ASSERT_TRUE(exchange::WriteOwnFormatFile(documents::CurrentDocumentValue(), storage::SuppliersArchive(),
                                           dataFolder() + QStringLiteral("doc.ED5")));
  const exchange_testing::HeldSession session;  // the document the user has open
  core::SystemData().OffLineFolder = dataFolder();
  // File names are given without a folder, each closed by a bar, and are looked for in
  // OffLineFolder.
  s.ImportFileNames = {QStringLiteral("doc.ED5|")};
  s.OffLineImportYear = 2026;
  // The user's own choices are deliberately different from what the off-line run needs: move the
  // file rather than delete it, e-invoice rather than own format. After the run both must stand in
  // the window again, although the file was read in the own format and deleted.
  core::Customisation().DocImportFileAction = exchange::kMoveToHistory;
  core::Customisation().DocImportFileFormat = exchange::kEInvoiceFormat;
  exchange::RunDocumentImport(5, exchange::DocumentImportMode::OffLineFiles, {}, false);
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ReadOwnFormatFile")));
  EXPECT_EQ(exchange::ImportWindow().RadioGroup_EDI, exchange::kEInvoiceFormat);
  EXPECT_EQ(exchange::ImportWindow().Options.RadioGroup3, exchange::kMoveToHistory);
  EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("doc.ED5")))
      << "imported, then deleted as the off-line run asks";
  session.expectKept();
  // Reads by kind, year, book and number into a result of its own, without going through the
  // session that was just checked.
  const documents::DocumentReadResult read = documents::ReadDocument({5, 2026, 0, 1});
  ASSERT_TRUE(read.document) << read.failure.toStdString();
  EXPECT_EQ(read.document->head().DestFattNom1, QStringLiteral("Forniture Rossi S.r.l."));
}

TEST_F(DocumentImportTest, TheTotalIsCheckedWithinTheTolerance) {
  struct Case {
    const char* total;
    bool warned;
  };
  // The document comes to 244,00. The totals 244.99 and 243.01 are 0,99 off on either side and
  // pass, while 245.00 is a whole euro off and is told.
  const Case cases[] = {{"244.99", false}, {"243.01", false}, {"245.00", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    port.clear();
    InvoiceParts parts;
    parts.total = QString::fromLatin1(c.total);
    // Every case needs its own invoice number. With the same one, the second file would count as a
    // similar document and raise a question that no answer is queued for.
    parts.number = QStringLiteral("T%1").arg(++n);
    ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("t%1.xml").arg(n), parts))) << "imported all the same";
    ASSERT_EQ(errors().size(), c.warned ? 1 : 0);
    if (c.warned) {
      // The third case is the one warned about, which is why the expected text can name t3.
      EXPECT_TRUE(errors()[0].contains(QStringLiteral("(Importato=245,00 <> Calcolato=244,00) su t3")))
          << errors()[0].toStdString();
    }
  }
}

// Under split payment ("EsigibilitaIVA" S) the file's total still holds the VAT the public body
// pays to the State: the saved document's total leaves it out, so the check adds it back. A file
// read right is imported with nothing said, one whose total is a euro off is told.
TEST_F(DocumentImportTest, ASplitPaymentTotalIsCheckedWithItsVat) {
  // A cent: the file's total must agree to the cent with what its lines and VAT come to, so a
  // check that left the split VAT out (44,00 off) could never hide inside the tolerance.
  exchange::ImportWindow().Options.Edit1 = 0.01;
  struct Case {
    const char* total;
    bool warned;
  };
  const Case cases[] = {{"244.00", false}, {"244.01", false}, {"245.00", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    port.clear();
    InvoiceParts parts;
    parts.total = QString::fromLatin1(c.total);
    parts.number = QStringLiteral("SP%1").arg(++n);
    QString xml = InvoiceXml(parts);
    // The replacement below works on the literal text of the generated invoice. Counting first
    // makes sure that exactly one summary is changed; if the fixture's text changed, the file
    // would silently stay an ordinary one.
    ASSERT_EQ(xml.count(QStringLiteral("<Imposta>44.00</Imposta>")), 1);
    xml.replace(QStringLiteral("<Imposta>44.00</Imposta>"),
                QStringLiteral("<Imposta>44.00</Imposta><EsigibilitaIVA>S</EsigibilitaIVA>"));
    const QString path = dataFolder() + QStringLiteral("sp%1.xml").arg(n);
    ASSERT_TRUE(core::WriteFileBytes(path, xml.toUtf8()));
    ASSERT_TRUE(importFile(path)) << "imported all the same";
    ASSERT_TRUE(open(n));
    ASSERT_TRUE(documents::DocHeader().SplitPaymentOk) << "read as split payment";
    // The document is saved with the 200 that is due, and the check adds the 44 of VAT back before
    // comparing. So 244.00 agrees, 244.01 is a cent off and still within the tolerance, and 245.00
    // is told.
    EXPECT_DOUBLE_EQ(documents::DocHeader().TOT_FATTURA, 200) << "the VAT is paid by the public body";
    ASSERT_EQ(errors().size(), c.warned ? 1 : 0) << errors().join(u'\n').toStdString();
    if (c.warned) {
      EXPECT_TRUE(errors()[0].contains(QStringLiteral("(Importato=245,00 <> Calcolato=244,00) su sp3")))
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
  // A wide tolerance keeps the check of the total out of this test, which is about the withholding
  // fields.
  exchange::ImportWindow().Options.Edit1 = 1000;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("rit.xml"), parts)));
  ASSERT_TRUE(open(1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The file states an amount of 100 and a rate of 20 % on 1000, which do not fit together. The
  // amount is kept and the rate is worked out from it: 100 on 1000 is 10 %.
  EXPECT_DOUBLE_EQ(h.TotaleRitAcc, 100);
  EXPECT_FLOAT_EQ(h.PercRitAcc, 10);
  EXPECT_FLOAT_EQ(h.PercImpRit, 0);
}

TEST_F(DocumentImportTest, ExcludingDuplicatesSkipsAnotherYearAndSavedDocumentsSilently) {
  exchange::ImportOptions& o = exchange::ImportWindow().Options;
  o.RadioGroup4 = documents::kExcludeDuplicates;
  // Deleting is asked for so that the test can show that it applies to imported files: the two
  // left out below must still exist.
  o.RadioGroup3 = exchange::kDeleteFile;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("a.xml"), {})));
  // The same invoice under another file name. It has to be recognised by its content, and the
  // message points to number 1, the document saved from a.xml.
  const QString again = writeInvoice(QStringLiteral("b.xml"), {});
  InvoiceParts old;
  old.date = QStringLiteral("2025-12-30");
  old.number = QStringLiteral("OLD-1");
  // A number not used before, so the year is the one reason to leave this file out.
  const QString otherYear = writeInvoice(QStringLiteral("c.xml"), old);
  port.clear();
  EXPECT_FALSE(importFile(again));
  EXPECT_FALSE(importFile(otherYear));
  // No question; each file left out is told with its reason.
  const QStringList told = port.messageTexts();
  ASSERT_EQ(told.size(), 2) << told.join(u'\n').toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("] non riuscita: il documento è già presente con il N. progressivo 1")));
  EXPECT_TRUE(told[1].contains(QStringLiteral("] non riuscita: il documento N.OLD-1 del 30/12/2025 non rientra")));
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
  // Refusing the new supplier does not refuse the invoice. The document is saved under the
  // placeholder code, with no record added for the supplier.
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, exchange::kUnknownParty);
  EXPECT_TRUE(port.boxes().front().text.contains(
      QStringLiteral("Trovato un nuovo Fornitore: \"Nuovo Fornitore Spa\" Vuoi inserirlo")));
}

TEST_F(DocumentImportTest, AnUnknownSupplierIsInsertedAutomaticallyWithItsData) {
  InvoiceParts parts;
  parts.supplierVat = QStringLiteral("11111111111");
  parts.supplierName = QStringLiteral("Nuovo Fornitore Spa");
  // With this option on, no question is asked about the new supplier, and none is answered here.
  exchange::ImportWindow().Options.CheckBox7 = true;
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("auto.xml"), parts)));
  storage::PArchivio suppliers = storage::SuppliersArchive();
  // A new supplier is added at the end of the archive, so the last element is the one just
  // inserted. Fields are read by their predefined numbers, 9 for the VAT number and 1 for the
  // name, and not by position.
  storage::PuntElem last = storage::GetLastElement(suppliers->PE);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(storage::GetElementPredefinedField(suppliers, last, 9).trimmed(), QStringLiteral("11111111111"));
  EXPECT_EQ(storage::GetElementPredefinedField(suppliers, last, 1).trimmed(), QStringLiteral("Nuovo Fornitore Spa"));
  ASSERT_TRUE(open(1));
  // The document has to carry the code of the record just added. Equality alone would also hold if
  // the new record had received the placeholder code, so that is excluded next.
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, last->CodiceInt);
  EXPECT_NE(last->CodiceInt, exchange::kUnknownParty);
}

// An issued e-invoice imported into the sales invoices: the client it names is new and inserted
// automatically, and keeps how its invoices reach it (office code, PEC, natural person, nation,
// the e-invoice mark) and the payment code, so that the next invoice to it goes out whole.
TEST_F(DocumentImportTest, ANewClientOfAnIssuedEInvoiceKeepsItsEInvoiceData) {
  const QStringList names = {QStringLiteral("Ragione Sociale"),      QStringLiteral("Partita IVA"),
                             QStringLiteral("Codice Fiscale"),       QStringLiteral("Emettere Fattura Elett. S/N"),
                             QStringLiteral("Persona Fisica (S/N)"), QStringLiteral("Prefisso fiscale paese (IT)"),
                             QStringLiteral("Codice Ufficio o SdI"), QStringLiteral("PEC"),
                             QStringLiteral("Codice Scadenze")};
  // The widths go with the names above, in the same order. They add up to 113, the length used to
  // choose the record class, so a field added or widened here must be counted there too.
  const QList<int> lengths = {30, 11, 16, 1, 1, 2, 7, 40, 5};
  const int recordClass = storage::GetRecordClassForLength(113);
  WriteSchema(QStringLiteral("CLIENTI"), names, lengths, recordClass);
  // One client is already present, with code 1 and another VAT number. The name is padded to its
  // 30 characters so that the number starts where the second field does.
  WriteRecords(QStringLiteral("CLIENTI"), recordClass,
               {{QStringLiteral("Altro Cliente").leftJustified(30) + QStringLiteral("99999999999"), 1, false}});
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  // The fields above, and none else, answer to their predefined numbers.
  clients->DAT.CorrCampiDef3.fill(0);
  const int predefined[] = {1, 9, 10, 48, 49, 50, 53, 58, 19};
  // Position counts from 1, and 0 means that no field answers to the number. Predefined number 9
  // is given 2, the second field (VAT number), and 19 is given 9, the last field (payment code).
  for (int i = 0; i < 9; ++i) clients->DAT.CorrCampiDef3[size_t(predefined[i])] = i + 1;
  exchange::PrepareImportForm(1, true);
  exchange::DocumentImportWindowState& w = exchange::ImportWindow();
  // The window was prepared again for issued invoices, so the choices made in SetUp are set once
  // more. Importing always leaves out the question about duplicates.
  w.Year = 2026;
  w.Options.RadioGroup5 = exchange::kShowNothing;
  w.Options.RadioGroup4 = documents::kImportAlways;
  w.Options.RadioGroup3 = exchange::kKeepFile;
  w.Options.CheckBox7 = true;  // "Inserire i nuovi Clienti in modo automatico"
  QString xml = InvoiceXml(InvoiceParts{});
  xml.replace(QStringLiteral("<CodiceDestinatario>0000000</CodiceDestinatario>"),
              QStringLiteral("<CodiceDestinatario>M5UXCR1</CodiceDestinatario>"
                             "<PECDestinatario>bianchi@pec.it</PECDestinatario>"));
  // Splitting the name into Nome and Cognome is what makes the customer a natural person, checked
  // below in field 49.
  xml.replace(QStringLiteral("<Anagrafica><Denominazione>Ferramenta Bianchi</Denominazione></Anagrafica>"),
              QStringLiteral("<Anagrafica><Nome>Mario</Nome><Cognome>Bianchi</Cognome></Anagrafica>"));
  const QString path = dataFolder() + QStringLiteral("emessa.xml");
  ASSERT_TRUE(core::WriteFileBytes(path, xml.toUtf8()));
  // Called directly, because importFile counts purchase documents and this one is a sales invoice.
  exchange::StartImport(path, QString(), false, false);
  const storage::PuntElem client = storage::GetLastElement(clients->PE);
  ASSERT_NE(client, nullptr);
  // Code 1 is the client that was there before. If it is still the last one, nothing was inserted,
  // and the messages are printed to tell why.
  ASSERT_NE(client->CodiceInt, 1) << port.messageTexts().join(u'\n').toStdString();
  const auto field = [&](int n) { return storage::GetElementPredefinedField(clients, client, n).trimmed(); };
  // The customer named in the generated invoice is the fixture's own company, so the new client
  // carries that VAT number.
  EXPECT_EQ(field(9), kOwnVat);
  EXPECT_EQ(field(48), QStringLiteral("S"));
  EXPECT_EQ(field(49), QStringLiteral("S"));
  EXPECT_EQ(field(50), QStringLiteral("IT"));
  EXPECT_EQ(field(53), QStringLiteral("M5UXCR1"));
  EXPECT_EQ(field(58), QStringLiteral("bianchi@pec.it"));
  EXPECT_EQ(field(19), QStringLiteral("400"));
}

TEST_F(DocumentImportTest, OfThreeChosenFilesTheSimilarOneIsRefusedAndTheOthersImported) {
  ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("IT09876540015_00001.xml"), {})));
  InvoiceParts second, third;
  second.number = QStringLiteral("FT-13");
  third.number = QStringLiteral("FT-14");
  // The first of the three is the invoice already imported, under a new file name; the other two
  // differ from it in their number.
  const QStringList files = {writeInvoice(QStringLiteral("IT09876540015_00002.xml"), {}),
                             writeInvoice(QStringLiteral("IT09876540015_00003.xml"), second),
                             writeInvoice(QStringLiteral("IT09876540015_00004.xml"), third)};
  // A choice of several files is queued as one text with a line break between the paths. The empty
  // path given to StartImport below is what makes it open the dialog.
  port.chooseNextFile(files.join(u'\n'));
  port.answerNext(2);  // "Documento simile presente": No
  exchange::StartImport(QString(), QString(), false, false);
  // One document from before and two of the three files make 3. The refused file uses up no
  // number, so FT-13 is 2 and FT-14 is 3.
  EXPECT_EQ(lastNumber(), 3);
  ASSERT_TRUE(open(3));
  EXPECT_EQ(documents::DocHeader().ALFN_FATT2, QStringLiteral("FT-14"));
  // The queued "No" must have been used; were it still waiting, the similar document would have
  // been handled without asking.
  EXPECT_EQ(port.pendingAnswers(), 0);
}

TEST_F(DocumentImportTest, SeveralBodiesAreToldAndTheFileIsKept) {
  InvoiceParts parts;
  parts.bodies = 3;
  exchange::ImportWindow().Options.RadioGroup3 = exchange::kDeleteFile;
  const QString path = writeInvoice(QStringLiteral("multi.xml"), parts);
  // The import succeeds and the user is told of the three invoices in the file. Although deleting
  // was chosen, the file stays, since removing it would take away invoices the user has yet to
  // look at.
  ASSERT_TRUE(importFile(path));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("contiene 3 fatture")));
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(DocumentImportTest, TheSwitchesOfTheRunArePutBack) {
  // The import changes these three switches while it runs. Set to values the test can recognise,
  // they must come back by each of three ways out: an import with the new supplier refused, a
  // cancelled dialog, and a read that fails part of the way through.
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
  documents::ReceivedInvoiceImportLists& lists = documents::ReceivedInvoiceImports();
  writeInvoice(QStringLiteral("IT09876540015_00A02.xml"), {});
  // Names and notes are two parallel lists, each item closed by a bar. The position alone ties a
  // note to its file, so an item missing from one list would shift the notes.
  lists.ImportFileNames = {QStringLiteral("IT09876540015_00A02.xml|")};
  lists.ImportFileNotes = {QStringLiteral("123456789|")};
  lists.PurchaseImportFolder = dataFolder();
  core::Customisation().DocImportShowAfter = exchange::kShowNothing;
  exchange::RunDocumentImport(5, exchange::DocumentImportMode::ReceivedFiles, {}, true);
  ASSERT_TRUE(open(1));
  // "Riferimento file Sdi" the note, "Consegna" the download; "Data consegna" stays empty.
  const QStringList sdi = documents::DocHeader().sDati_SdI.split(u'|');
  EXPECT_EQ(sdi.value(8), QStringLiteral("123456789"));
  // The text after "Scaricata il " is not compared, because it depends on when the test runs.
  EXPECT_TRUE(sdi.value(9).startsWith(QStringLiteral("Scaricata il "))) << sdi.value(9).toStdString();
  EXPECT_EQ(sdi.value(10), QString());
}

// The received files the mailbox hands over are saved in the year it names, each as a document of
// the run's kind, year and book built apart: the editing session keeps its own document (another
// year and book, with a line) and another kind's parameters, whatever the import does.
TEST_F(DocumentImportTest, TheMailboxImportSavesDocumentsOfItsOwnAndLeavesTheSessionsDocument) {
  const exchange_testing::HeldSession session;
  documents::AppendDescriptionLine(QStringLiteral("Riga del documento aperto"));
  // The session is given the parameters of sales invoices while the import works on purchases.
  // Their values are chosen so that a mix-up shows in the result: a description width of 7 would
  // split lines, and without withholding the second invoice's total would differ.
  documents::DocParams() = documents::ReadDocumentParametersOf(1, 0);
  documents::DocParams().DocLongDescriptionWidth = 7;  // would split every description read
  documents::DocParams().DocManageWithholding = false;
  // A copy, not a reference, so that it still holds the earlier values when the import is over.
  const documents::DocumentParameters sessionParameters = documents::DocParams();
  InvoiceParts withholding;
  withholding.number = QStringLiteral("P7");
  withholding.extraGeneral = QStringLiteral(
      "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>208.00</ImportoRitenuta>"
      "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
      "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
      "<ImportoContributoCassa>40.00</ImportoContributoCassa><AliquotaIVA>22.00</AliquotaIVA>"
      "<Ritenuta>SI</Ritenuta></DatiCassaPrevidenziale>");
  withholding.lines = QStringLiteral(
      "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Progetto impianto elettrico</Descrizione>"
      "<Quantita>1.00</Quantita><PrezzoUnitario>1000.00</PrezzoUnitario><PrezzoTotale>1000.00</PrezzoTotale>"
      "<AliquotaIVA>22.00</AliquotaIVA><Ritenuta>SI</Ritenuta></DettaglioLinee>");
  withholding.total = QStringLiteral("1268.80");
  writeInvoice(QStringLiteral("IT09876540015_00A02.xml"), {});
  writeInvoice(QStringLiteral("IT09876540015_00A03.xml"), withholding);
  documents::ReceivedInvoiceImportLists& lists = documents::ReceivedInvoiceImports();
  // Two files in one run, with the notes in the same order. The second must not inherit anything
  // from the first, whose document has no withholding.
  lists.ImportFileNames = {QStringLiteral("IT09876540015_00A02.xml|IT09876540015_00A03.xml|")};
  lists.ImportFileNotes = {QStringLiteral("111|222|")};
  lists.PurchaseImportFolder = dataFolder();
  core::Customisation().DocImportShowAfter = exchange::kShowNothing;
  einvoice::ImportReceivedInvoicesInYear(2026, einvoice::ReceivedImportStart::AtOnce);

  struct Saved {
    int number;
    const char* numberText;
    int lines;
    double total;
    const char* note;
  };
  // The first invoice is 200 plus 44 of VAT. The second is 1040 with its contribution, 1268,80
  // with VAT, less 208 withheld: 1060,80. Two lines and one line also show that no description was
  // split.
  const Saved saved[] = {{1, "FT-12", 2, 244, "111"}, {2, "P7", 1, 1060.80, "222"}};
  for (const Saved& s : saved) {
    SCOPED_TRACE(s.number);
    const documents::DocumentReadResult read = documents::ReadDocument({5, 2026, 0, s.number});
    ASSERT_TRUE(read.document) << read.failure.toStdString();
    const documents::Rec_TestFatt2v& h = read.document->head();
    EXPECT_EQ(h.ALFN_FATT2, QString::fromLatin1(s.numberText));
    EXPECT_EQ(h.NOMECLIFATT, 1);
    EXPECT_EQ(read.document->lines.count(), s.lines) << "the descriptions are not split by the session's width";
    EXPECT_NEAR(h.TOT_FATTURA, s.total, 0.001);
    EXPECT_TRUE(h.sDati_SdI.contains(QString::fromLatin1(s.note)));
    EXPECT_EQ(read.document->key.NumDocu, s.number);
  }
  session.expectKept();
  // The session's document still has its single line, with its text, although two documents with
  // lines of their own were built and saved in the meantime.
  EXPECT_EQ(documents::CountDocumentLines(), 1);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.DSCR, QStringLiteral("Riga del documento aperto"));
  EXPECT_EQ(documents::DocParams().DocParamFileName, sessionParameters.DocParamFileName);
  EXPECT_EQ(documents::DocParams().DocLongDescriptionWidth, 7);
  EXPECT_FALSE(documents::DocParams().DocManageWithholding) << "the import kind's parameters took the withholding";
  // The second invoice needs withholding, so the import switches it on in the stored parameters of
  // purchases. The session's copy, which belongs to another kind, must stay off.
  EXPECT_TRUE(documents::ReadDocumentParametersOf(5, 0).DocManageWithholding);
}

// Every file under the e-invoice folder (the archived XML, its historical copy, the life-cycle
// records of the year folders).
QStringList EInvoiceFolderFiles() {
  QStringList files;
  // Subfolders are walked too, so the year folders and the historical archive are covered. Folders
  // themselves are not listed, so an empty one left behind would not show.
  QDirIterator it(core::WorkingFolders().EInvoiceFolder.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

// An INPS contribution subject to withholding, as the program writes it: 1000 of service, 40 of
// INPS at 22 %, 20 % withheld on both; the document is due 1060,80. A file whose fund block
// does not say "Ritenuta" gives the same total from the withholding it states.
TEST_F(DocumentImportTest, AnInpsContributionSubjectToWithholdingGivesTheDocumentsTotal) {
  int n = 0;
  for (const char* ritenuta : {"<Ritenuta>SI</Ritenuta>", ""}) {
    SCOPED_TRACE(ritenuta);
    port.clear();
    InvoiceParts parts;
    parts.number = QStringLiteral("P%1").arg(++n);
    parts.extraGeneral =
        QStringLiteral(
            "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>208.00</ImportoRitenuta>"
            "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
            "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
            "<ImportoContributoCassa>40.00</ImportoContributoCassa><AliquotaIVA>22.00</AliquotaIVA>%1"
            "</DatiCassaPrevidenziale>")
            .arg(QLatin1String(ritenuta));
    parts.lines = QStringLiteral(
        "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Progetto impianto elettrico</Descrizione>"
        "<Quantita>1.00</Quantita><PrezzoUnitario>1000.00</PrezzoUnitario><PrezzoTotale>1000.00</PrezzoTotale>"
        "<AliquotaIVA>22.00</AliquotaIVA><Ritenuta>SI</Ritenuta></DettaglioLinee>");
    // The total in the file is the one before withholding: 1040 and 22 % of it, 228,80, make
    // 1268,80. Taking off 20 % of 1040, which is 208, leaves the 1060,80 checked below.
    parts.total = QStringLiteral("1268.80");
    ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("inps%1.xml").arg(n), parts)));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    ASSERT_TRUE(open(n));
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    EXPECT_DOUBLE_EQ(h.TotaleContrb, 40);
    EXPECT_DOUBLE_EQ(h.TotaleRitAcc, 208);
    EXPECT_NEAR(h.TOT_FATTURA, 1060.80, 0.001);
  }
}

// An agent's invoice: commissions 4.350,00 and an expense refund of 100,00 outside the
// withholding, + VAT 979,00 = 5.429,00; the agent's withholding (RT01, 23 % of half the
// commissions) 500,25 and the Enasarco withheld by the principal (RT04, 8,5 % of them) 369,75; due
// 4.559,00. Each block goes where the document keeps it, so the amount to pay is the payment
// detail's. A withheld fund is the declared contribution only when it is of the declared fund's
// kind and amount and the VAT summaries do not charge that: otherwise it has no place of its own
// and is withheld, and a contribution the summaries charge stays charged.
TEST_F(DocumentImportTest, EveryWithholdingBlockIsTakenOffTheAmountToPay) {
  const auto block = [](const char* type, const char* amount, const char* rate) {
    return QStringLiteral(
               "<DatiRitenuta><TipoRitenuta>%1</TipoRitenuta><ImportoRitenuta>%2</ImportoRitenuta>"
               "<AliquotaRitenuta>%3</AliquotaRitenuta><CausalePagamento>R</CausalePagamento>"
               "</DatiRitenuta>")
        .arg(QLatin1String(type), QLatin1String(amount), QLatin1String(rate));
  };
  const auto fund = [](const char* kind, const char* rate, const char* amount) {
    return QStringLiteral(
               "<DatiCassaPrevidenziale><TipoCassa>%1</TipoCassa><AlCassa>%2</AlCassa>"
               "<ImportoContributoCassa>%3</ImportoContributoCassa><AliquotaIVA>22.00</AliquotaIVA>"
               "</DatiCassaPrevidenziale>")
        .arg(QLatin1String(kind), QLatin1String(rate), QLatin1String(amount));
  };
  const auto summary = [](const char* taxable, const char* tax) {
    return QStringLiteral(
               "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>%1</ImponibileImporto>"
               "<Imposta>%2</Imposta></DatiRiepilogo>")
        .arg(QLatin1String(taxable), QLatin1String(tax));
  };
  // The lines alone, and with the fund's 4 % of the commissions (174,00) charged.
  const QString linesOnly = summary("4450.00", "979.00");
  const QString withFund = summary("4624.00", "1017.28");
  struct Case {
    const char* name;
    QString general;
    QString summaries;
    QString total;
    const char* toPay;
    // Expected TotaleRitAcc. It is the RT01 or RT02 amount plus a withheld fund that finds no
    // place of its own: 500,25 + 369,75 = 870,00 where the contribution field already holds a
    // charged fund.
    double withholding;
    double contribution;          // negative: withheld
    // Negative for a withheld fund, like the contribution. When the stated amount is less than the
    // rate gives, the rate is reduced to match: 8,5 x 120 / 369,75 is about 2,76.
    float contributionRate;       // as the header keeps it
    const char* withholdingType;  // nullptr: no withholding of its own to name
    // In the two cases with an error the fund counts as charged though no summary holds it. The
    // document then comes to 5641,28 before withholding against 5429,00 in the file, 212,28 apart
    // and well over the tolerance.
    const char* error = nullptr;  // what the import tells of a file whose figures disagree
  };
  // In each case the amount to pay is the total less every withheld block. The first is 5429,00 -
  // 500,25 - 369,75 = 4559,00. With a charged fund the start is 5641,28, so the same two blocks
  // leave 4771,28. When adding a case, work the figure out in this way, as it is also written into
  // the file as the payment.
  const Case cases[] = {
      {"RT01 and RT04", block("RT01", "500.25", "23.00") + block("RT04", "369.75", "8.50"), linesOnly, "5429.00",
       "4559.00", 500.25, -369.75, -8.5f, "RT01"},
      {"RT04 first", block("RT04", "369.75", "8.50") + block("RT01", "500.25", "23.00"), linesOnly, "5429.00",
       "4559.00", 500.25, -369.75, -8.5f, "RT01"},
      {"RT04 alone", block("RT04", "369.75", "8.50"), linesOnly, "5429.00", "5059.25", 0, -369.75, -8.5f, nullptr},
      // A company's withholding is the withholding as a person's is.
      {"RT02 and RT04", block("RT02", "500.25", "23.00") + block("RT04", "369.75", "8.50"), linesOnly, "5429.00",
       "4559.00", 500.25, -369.75, -8.5f, "RT02"},
      // The year's Enasarco reached its ceiling: less than the rate gives, as the file states it.
      {"RT04 at its ceiling", block("RT01", "500.25", "23.00") + block("RT04", "120.00", "8.50"), linesOnly, "5429.00",
       "4808.75", 500.25, -120.00, float(-8.5 * 120 / 369.75), "RT01"},
      // VAT 1.017,28 on 4.624,00; 5.641,28 less 500,25 and 369,75.
      {"a fund and RT03",
       block("RT01", "500.25", "23.00") + fund("TC22", "4.00", "174.00") + block("RT03", "369.75", "8.50"), withFund,
       "5641.28", "4771.28", 870.00, 174.00, 4.f, "RT01"},
      // The Enasarco as the program writes it: withheld, and declared as its own fund, in no summary.
      {"RT04 with its fund declared",
       block("RT01", "500.25", "23.00") + fund("TC07", "8.50", "369.75") + block("RT04", "369.75", "8.50"), linesOnly,
       "5429.00", "4559.00", 500.25, -369.75, -8.5f, "RT01"},
      {"RT03 with its fund in no summary",
       block("RT01", "500.25", "23.00") + fund("TC22", "4.00", "174.00") + block("RT03", "174.00", "4.00"), linesOnly,
       "5429.00", "4754.75", 500.25, -174.00, -4.f, "RT01"},
      // The INPS charged in the summary and an Enasarco withheld of the same amount: two funds.
      {"a fund and RT04 of its amount",
       block("RT01", "500.25", "23.00") + fund("TC22", "4.00", "174.00") + block("RT04", "174.00", "4.00"), withFund,
       "5641.28", "4967.03", 674.25, 174.00, 4.f, "RT01"},
      // The same fund withheld as it is charged: the summary keeps it charged.
      {"RT03 of a fund the summary charges",
       block("RT01", "500.25", "23.00") + fund("TC22", "4.00", "174.00") + block("RT03", "174.00", "4.00"), withFund,
       "5641.28", "4967.03", 674.25, 174.00, 4.f, "RT01"},
      // A withheld fund beside its own fund charged, and no withholding proper: the rate of the
      // withholding is worked out on what the totals withhold on, the commissions.
      {"RT03 beside its fund charged", fund("TC22", "4.00", "174.00") + block("RT03", "174.00", "4.00"), withFund,
       "5641.28", "5467.28", 174.00, 174.00, 4.f, nullptr},
      {"RT04 beside its fund charged", fund("TC07", "4.00", "174.00") + block("RT04", "369.75", "8.50"), withFund,
       "5641.28", "5271.53", 369.75, 174.00, 4.f, nullptr},
      {"RT05 beside its fund charged", fund("TC09", "4.00", "174.00") + block("RT05", "174.00", "4.00"), withFund,
       "5641.28", "5467.28", 174.00, 174.00, 4.f, nullptr},
      // Two funds: the Enasarco withheld and the INPS charged, in either order; each block is read.
      {"the withheld fund first",
       block("RT01", "500.25", "23.00") + fund("TC07", "8.50", "369.75") + fund("TC22", "4.00", "174.00") +
           block("RT04", "369.75", "8.50"),
       withFund, "5641.28", "4771.28", 870.00, 174.00, 4.f, "RT01"},
      {"the charged fund first",
       block("RT01", "500.25", "23.00") + fund("TC22", "4.00", "174.00") + fund("TC07", "8.50", "369.75") +
           block("RT04", "369.75", "8.50"),
       withFund, "5641.28", "4771.28", 870.00, 174.00, 4.f, "RT01"},
      {"two funds and no withholding proper",
       fund("TC07", "8.50", "369.75") + fund("TC22", "4.00", "174.00") + block("RT04", "369.75", "8.50"), withFund,
       "5641.28", "5271.53", 369.75, 174.00, 4.f, nullptr},
      // Each withheld kind pairs with its own fund: ENPAM, and another fund with a kind none names.
      {"RT05 with its fund declared",
       block("RT01", "500.25", "23.00") + fund("TC09", "8.50", "369.75") + block("RT05", "369.75", "8.50"), linesOnly,
       "5429.00", "4559.00", 500.25, -369.75, -8.5f, "RT01"},
      {"RT06 with a fund the others do not name",
       block("RT01", "500.25", "23.00") + fund("TC01", "8.50", "369.75") + block("RT06", "369.75", "8.50"), linesOnly,
       "5429.00", "4559.00", 500.25, -369.75, -8.5f, "RT01"},
      // RT06 is not the INPS (RT03's), nor a withheld fund the Enasarco of another amount: the
      // declared fund stays charged, the withheld one goes with the withholding, and the file's total,
      // which charges nothing, is told to disagree.
      {"RT06 beside a fund another kind names",
       block("RT01", "500.25", "23.00") + fund("TC22", "4.00", "174.00") + block("RT06", "174.00", "4.00"), linesOnly,
       "5429.00", "4967.03", 674.25, 174.00, 4.f, "RT01", "Verificare il totale del documento"},
      {"a fund whose amount differs",
       block("RT01", "500.25", "23.00") + fund("TC07", "4.00", "174.00") + block("RT04", "369.75", "8.50"), linesOnly,
       "5429.00", "4771.28", 870.00, 174.00, 4.f, "RT01", "Verificare il totale del documento"},
  };
  // The counter gives the invoice its number and the file its name, and is also the number the
  // document is saved under. That holds because each case saves exactly one document, and a failed
  // import stops the test before the numbers could drift apart.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    InvoiceParts parts;
    parts.number = QStringLiteral("AG%1").arg(++n);
    parts.extraGeneral = c.general;
    // The commissions line alone is marked as subject to withholding. The refund counts in the
    // taxable and the VAT but not in the base of the withheld amounts, which stays at 4350.
    parts.lines = QStringLiteral(
        "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Provvigioni ottobre-novembre 2026</Descrizione>"
        "<Quantita>1.00</Quantita><PrezzoUnitario>4350.00</PrezzoUnitario><PrezzoTotale>4350.00</PrezzoTotale>"
        "<AliquotaIVA>22.00</AliquotaIVA><Ritenuta>SI</Ritenuta></DettaglioLinee>"
        "<DettaglioLinee><NumeroLinea>2</NumeroLinea><Descrizione>Rimborso spese viaggio</Descrizione>"
        "<Quantita>1.00</Quantita><PrezzoUnitario>100.00</PrezzoUnitario><PrezzoTotale>100.00</PrezzoTotale>"
        "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>");
    parts.summaries = c.summaries;
    parts.total = c.total;
    parts.payments = QStringLiteral(
                         "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento>"
                         "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-04-30"
                         "</DataScadenzaPagamento><ImportoPagamento>%1</ImportoPagamento></DettaglioPagamento>"
                         "</DatiPagamento>")
                         .arg(QLatin1String(c.toPay));
    ASSERT_TRUE(importFile(writeInvoice(QStringLiteral("agente%1.xml").arg(n), parts)));
    if (c.error == nullptr)
      EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    else
      EXPECT_TRUE(errors().join(u'\n').contains(QLatin1String(c.error))) << errors().join(u'\n').toStdString();
    ASSERT_TRUE(open(n));
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    EXPECT_NEAR(h.TotaleRitAcc, c.withholding, 0.001);
    // The sign that tells a withheld fund from a charged one is taken from the rate and put on the
    // amount, so one expected figure checks both fields: -369,75 stands for an amount of 369,75
    // with a negative rate.
    EXPECT_NEAR(std::copysign(h.TotaleContrb, double(h.PercContrb3)), c.contribution, 0.001);
    EXPECT_NEAR(h.PercContrb3, c.contributionRate, 0.0001);
    EXPECT_NEAR(h.TOT_FATTURA, QString::fromLatin1(c.toPay).toDouble(), 0.001);
    // The single instalment has to be the amount to pay and not the invoice total, or the payment
    // schedule would ask for the withheld part as well.
    EXPECT_EQ(h.sScadDoc, QStringLiteral("1|30/04/2026|%1|").arg(QString::fromLatin1(c.toPay)));
    // The header keeps the withholding type inside its e-invoice text as a position in a list. The
    // text is decoded first, then the list item is fetched, and its first four characters are the
    // code, such as RT01.
    const int type =
        einvoice::ReadEInvoiceDataText(h.sFattutaPa, core::ReferenceDateGlobals().EInvoiceRulesLevel).data.Cb_TipRit4;
    if (c.withholdingType != nullptr)
      EXPECT_EQ(documents::EInvoiceListItem(documents::EInvoiceList::WithholdingType, type).left(4).toStdString(),
                c.withholdingType);
    // Opened as the editor opens it, the totals come to the same.
    documents::LoadCurrentDocumentParameters();
    documents::RecalculateDocumentTotals();
    EXPECT_NEAR(documents::DocHeader().TOT_FATTURA, QString::fromLatin1(c.toPay).toDouble(), 0.001);
  }
}

// A received file that cannot be imported is refused with its name and the reason, and leaves
// nothing behind: no document, no supplier, no archived copy, no life-cycle record.
TEST_F(DocumentImportTest, EachRefusedFileIsToldWithItsReasonAndLeavesNothing) {
  exchange::ImportWindow().Options.CheckBox7 = true;  // a new supplier would be inserted without a question
  // Each invoice built here names a supplier that is not in the archive. As new suppliers are
  // inserted without asking, a file refused too late would leave one behind and change the count
  // checked below.
  const auto invoice = [](const std::function<void(InvoiceParts&)>& change) {
    InvoiceParts parts;
    parts.supplierVat = QStringLiteral("11111111111");
    parts.supplierName = QStringLiteral("Nuovo Fornitore Spa");
    change(parts);
    return InvoiceXml(parts).toUtf8();
  };
  // Quantity and price vary while the line total stays at 100.00, so the refusal has to come from
  // the two factors.
  const auto withLine = [](const char* quantity, const char* price) {
    return QStringLiteral(
               "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>Viti inox</Descrizione>"
               "<Quantita>%1</Quantita><PrezzoUnitario>%2</PrezzoUnitario><PrezzoTotale>100.00</PrezzoTotale>"
               "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>")
        .arg(QLatin1String(quantity), QLatin1String(price));
  };
  // Every element opened is closed again, so nothing but the nesting makes this file unreadable.
  QByteArray deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  for (int i = 0; i < 200000; ++i) deep += "</a>";
  // The VAT number is cut out of the finished XML. The replacement is literal: if the generated
  // element were written differently it would change nothing, and the file would no longer be the
  // case it is meant to be.
  QByteArray withoutVat = invoice([](InvoiceParts&) {});
  withoutVat.replace("<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>11111111111</IdCodice></IdFiscaleIVA>", "");
  struct Case {
    const char* file;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"profondo.xml", deep, "il file non è un XML leggibile (Excessive depth"},
      {"senza_piva.xml", withoutVat,
       "manca la Partita IVA (IdFiscaleIVA) e il Codice Fiscale del fornitore (CedentePrestatore)"},
      {"ordine.xml", "<?xml version=\"1.0\"?><Ordine><Numero>1</Numero><Data>2026-03-15</Data></Ordine>",
       "il documento non è una fattura elettronica (elemento principale \"Ordine\")"},
      {"firma_alterata.xml.p7m", QByteArray("\x30\x82\x01\x0a\x06\x09*\x86H\x86\xf7\r\x01\x07\x02\xa0 alterata"),
       "la firma del file (p7m) è danneggiata o alterata"},
      {"vuoto.xml", QByteArray(), "il file è vuoto"},
      {"testo.xml", QByteArray("Fattura n. 12 del 15/03/2026"),
       "il file non è un XML né un file firmato (p7m) leggibile"},
      {"data.xml", invoice([](InvoiceParts& p) { p.date = QStringLiteral("2026-02-30"); }),
       "la data del documento non esiste (2026-02-30)"},
      {"enorme.xml",
       invoice([&](InvoiceParts& p) { p.lines = withLine("99999999999.99999999", "99999999999.99999999"); }),
       "la riga 1 ha un importo (quantità 99999999999.99999999 x prezzo 99999999999.99999999) oltre il massimo di una "
       "fattura"},
      {"euro.xml", invoice([&](InvoiceParts& p) { p.lines = withLine("1.00", "12,50 EUR"); }),
       "valore numerico errato in <PrezzoUnitario>: \"12,50 EUR\""},
  };
  // Taken once, before the first case, so that something left behind by one file would also be
  // noticed in the cases after it.
  const int suppliers = storage::CountElements(storage::SuppliersArchive()->PE);
  const QStringList filesBefore = EInvoiceFolderFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    port.clear();
    const QString path = dataFolder() + QLatin1String(c.file);
    ASSERT_TRUE(core::WriteFileBytes(path, c.bytes));
    EXPECT_FALSE(importFile(path));
    const QString told = port.messageTexts().join(u'\n');
    // The reason is compared from its first character, right after the file's path, but may go on.
    // This is why the first case can stop in the middle of the parser's message.
    EXPECT_TRUE(told.contains(QStringLiteral("Importazione: [") + path + QStringLiteral("] non riuscita: ") +
                              QString::fromUtf8(c.reason)))
        << told.toStdString();
    EXPECT_EQ(storage::CountElements(storage::SuppliersArchive()->PE), suppliers);
    EXPECT_EQ(EInvoiceFolderFiles(), filesBefore);
    EXPECT_TRUE(QFileInfo::exists(path)) << "the file stays for the user to look at";
  }
  // None of the files used up a number: the book is still empty.
  EXPECT_EQ(lastNumber(), 0);
}

// A file without ImportoTotaleDocumento is checked against what its VAT summaries add up to
// (the agency's FPR02 and FPR03 samples: 27,00 and 5,95 in the summary, 25,00 and 5,50 in the lines).
TEST_F(DocumentImportTest, WithoutATotalTheSummariesAreCheckedAgainstTheLines) {
  struct Case {
    const char* taxable;
    const char* tax;
    bool warned;
  };
  int n = 0;
  // The line is 5 x 5 = 25, with VAT of 5,50: 30,50. The first summary says 27,00 and 5,95, which
  // makes 32,95, so 2,45 too much and over the tolerance; the second agrees exactly.
  for (const Case c : {Case{"27.00", "5.95", true}, Case{"25.00", "5.50", false}}) {
    SCOPED_TRACE(c.taxable);
    port.clear();
    InvoiceParts parts;
    parts.number = QStringLiteral("R%1").arg(++n);
    parts.lines = QStringLiteral(
        "<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>LA DESCRIZIONE DELLA FORNITURA</Descrizione>"
        "<Quantita>5.00</Quantita><PrezzoUnitario>5.00</PrezzoUnitario><PrezzoTotale>25.00</PrezzoTotale>"
        "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>");
    QString xml = InvoiceXml(parts);
    // Without the document total, the sum of the summaries is the figure left to compare with the
    // lines. Both replacements rely on the literal text of the generated invoice.
    xml.replace(QStringLiteral("<ImportoTotaleDocumento>244.00</ImportoTotaleDocumento>"), QString());
    xml.replace(QStringLiteral("<ImponibileImporto>200.00</ImponibileImporto><Imposta>44.00</Imposta>"),
                QStringLiteral("<ImponibileImporto>%1</ImponibileImporto><Imposta>%2</Imposta>")
                    .arg(QLatin1String(c.taxable), QLatin1String(c.tax)));
    // The counter starts at 1, so the first file is FPR02, the name expected in the warning below.
    const QString path = dataFolder() + QStringLiteral("IT01234567890_FPR0%1.xml").arg(n + 1);
    ASSERT_TRUE(core::WriteFileBytes(path, xml.toUtf8()));
    ASSERT_TRUE(importFile(path)) << "imported all the same";
    ASSERT_EQ(errors().size(), c.warned ? 1 : 0) << errors().join(u'\n').toStdString();
    if (c.warned) {
      EXPECT_TRUE(errors()[0].contains(QStringLiteral(
          "Verificare il totale del documento N.R1 (Riepiloghi IVA=32,95 <> Calcolato=30,50) su IT01234567890_FPR02")))
          << errors()[0].toStdString();
    }
  }
}

// Under the window's default duplicate check a document of another year is left out before
// anything is written, and the user is told which file and why.
TEST_F(DocumentImportTest, ADocumentOfAnotherYearIsToldAndLeavesNothingBehind) {
  exchange::ImportOptions& o = exchange::ImportWindow().Options;
  o = exchange::ImportOptions();  // the window's defaults: duplicates left out, the document shown
  // The defaults would open the saved document, which the second half of this test does not want.
  o.RadioGroup5 = exchange::kShowNothing;
  o.CheckBox7 = true;  // a new supplier would be inserted without a question
  InvoiceParts december;
  december.date = QStringLiteral("2025-12-30");
  december.number = QStringLiteral("DIC-9");
  december.supplierVat = QStringLiteral("11111111111");
  december.supplierName = QStringLiteral("Nuovo Fornitore Spa");
  const QString path = writeInvoice(QStringLiteral("IT11111111111_00D01.xml"), december);
  const int suppliers = storage::CountElements(storage::SuppliersArchive()->PE);
  const QStringList filesBefore = EInvoiceFolderFiles();
  // importFile looks at 2026 alone, so its false would not reveal a document saved in another
  // year. The message, the supplier count and the list of files below complete the check.
  EXPECT_FALSE(importFile(path));
  const QString told = port.messageTexts().join(u'\n');
  EXPECT_TRUE(told.contains(QStringLiteral("Importazione: [") + path +
                            QStringLiteral("] non riuscita: il documento N.DIC-9 del 30/12/2025 non rientra nell'anno "
                                           "contabile dell'importazione (2026)")))
      << told.toStdString();
  EXPECT_EQ(storage::CountElements(storage::SuppliersArchive()->PE), suppliers) << "no supplier left behind";
  EXPECT_EQ(EInvoiceFolderFiles(), filesBefore) << "no archived XML, no life-cycle record";
  EXPECT_TRUE(QFileInfo::exists(path));

  // Imported into its own year it goes through, and only then is archived.
  exchange::ImportWindow().Year = 2025;
  port.clear();
  // The same file again, with the import year now the invoice's own. StartImport is called
  // directly because importFile counts in 2026, and the session is then moved to 2025 to look
  // there.
  exchange::StartImport(path, {}, false, false);
  documents::Doc().CurrentDocYear = 2025;
  documents::SetCurrentSeriesIndex(0);
  EXPECT_TRUE(documents::GetNextDocumentNumber() && documents::Doc().CurrentDocNumber == 2)
      << port.messageTexts().join(u'\n').toStdString();
  // The supplier is inserted now, by the import that really saves. Together with the unchanged
  // count above, this shows that the check of the year comes before the insertion.
  EXPECT_EQ(storage::CountElements(storage::SuppliersArchive()->PE), suppliers + 1);
  EXPECT_TRUE(QFileInfo::exists(core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT11111111111_00D01.xml"))));
}

// "Dopo l'importazione visualizza ... il documento" opens the document just saved, in the year
// it was imported into.
TEST_F(DocumentImportTest, AfterTheImportTheSavedDocumentOpensInItsYear) {
  struct Opened {
    int kind = 0, year = 0, number = 0;
    documents::DocumentEditorOptions options;
  };
  Opened opened;
  // Replaces the editor with a function that notes what it was given. Year and number are copied
  // from the session at the moment of the call, before the counting further down moves the session
  // on.
  documents::InstallDocumentEditorOpener([&](int kind, int, int, documents::DocumentEditorOptions options) {
    opened = {kind, documents::Doc().CurrentDocYear, documents::Doc().CurrentDocNumber, options};
  });
  exchange::ImportWindow().Options.RadioGroup5 = exchange::kShowDocument;
  exchange::ImportWindow().Year = 2025;
  InvoiceParts parts;
  parts.date = QStringLiteral("2025-12-30");
  // Imports and then looks at the next number of 2025: 2 means that one document was saved there.
  // importFile would look in 2026.
  const bool imported = [&] {
    exchange::StartImport(writeInvoice(QStringLiteral("IT09876540015_00D02.xml"), parts), {}, false, false);
    documents::Doc().CurrentDocYear = 2025;
    documents::SetCurrentSeriesIndex(0);
    return documents::GetNextDocumentNumber() && documents::Doc().CurrentDocNumber == 2;
  }();
  // Must come before the test ends, as the function installed above refers to the local variable
  // it fills.
  documents::InstallDocumentEditorOpener(entry::OpenDocumentEditor);  // the program's opener back
  EXPECT_TRUE(imported);
  EXPECT_EQ(opened.kind, 5);
  EXPECT_EQ(opened.year, 2025);
  // The editor gets the number just saved, 1, and not the next free one, 2.
  EXPECT_EQ(opened.number, 1);
  EXPECT_TRUE(opened.options.modify && opened.options.numberKnown && opened.options.ownYear);
}

TEST(ExchangeDocumentHelpersTest, ExportedDocumentsList) {
  core::ResetAllState();
  exchange::ExportedDocumentsState& s = exchange::ExportedDocuments();
  // Twenty numbers do not all fit in the list: the first fourteen are written out, 15 to 19 are
  // left out and the last one follows the dots.
  for (int n = 1; n <= 20; ++n) exchange::NoteExportedDocumentNumber(n, false);
  exchange::CloseExportedNumbers();
  EXPECT_EQ(s.ExportedDocumentsList, QStringLiteral("1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -12 -13 -14 ...20"));
  // An empty state starts a new list; otherwise 7 would be taken as the next number after 20. A
  // single number is shown without separator or dots.
  s = {};
  exchange::NoteExportedDocumentNumber(7, false);
  exchange::CloseExportedNumbers();
  EXPECT_EQ(s.ExportedDocumentsList, QStringLiteral("7"));
}

}  // namespace

// The file dialog of the import: received e-invoices are looked for where the mailbox reader
// leaves them (the exchange folder before any reading), under a title that says so; the other
// formats keep "Incollare da..." and their own folders.
TEST_F(DocumentImportTest, TheFileDialogOfReceivedInvoicesOpensInTheirFolder) {
  const QString exchangeFolder = core::WorkingFolders().ExchangeFolder.path();
  const QString mailboxFolder = dataFolder() + QStringLiteral("Ricevute/");
  // Both folders must exist for the comparison at the end to mean something: canonicalPath gives
  // an empty text for a missing folder, and two missing ones would look equal.
  ASSERT_TRUE(QDir().mkpath(mailboxFolder));
  ASSERT_TRUE(QDir(exchangeFolder).exists());
  struct Case {
    bool eInvoice;
    QString readerFolder;  // what the mailbox reader left, empty before any reading
    QString title;
    QString folder;
  };
  const QString received = QStringLiteral("Importa Fatture Elettroniche ricevute");
  const Case cases[] = {
      {true, QString(), received, exchangeFolder},
      {true, mailboxFolder, received, mailboxFolder},
      {false, mailboxFolder, QStringLiteral("Incollare da..."), exchangeFolder},
  };
  for (const Case& c : cases) {
    documents::ReceivedInvoiceImports().PurchaseImportFolder = c.readerFolder;
    exchange::PrepareImportForm(5, c.eInvoice);
    // The window prepared for all formats needs one to be chosen, and the own format stands here
    // for those that are not e-invoices. The folder left by the mailbox reader must then be
    // ignored.
    if (!c.eInvoice) exchange::ImportWindow().RadioGroup_EDI = exchange::kOwnFormat;
    port.clear();
    port.chooseNextFile(QString());  // the dialog cancelled
    exchange::StartImport(QString(), QString(), false, false);
    ASSERT_EQ(port.fileChoices().size(), 1);
    EXPECT_EQ(port.fileChoices()[0].title, c.title);
    // Canonical paths are compared, so a slash at the end or a symbolic link in one of them makes
    // no difference.
    EXPECT_EQ(QDir(port.fileChoices()[0].folder).canonicalPath(), QDir(c.folder).canonicalPath())
        << c.title.toStdString();
    // Cancelling the dialog ends the import without any box.
    EXPECT_TRUE(port.boxes().isEmpty());
  }
}
