// Transfers of saved documents into others in a data folder: grouping, references, marks on
// the sources, delivered quantities, the overwrite questions and the undo of a transfer that
// fails or stops half-way.
#include "documents/document_transfer.h"

#include <QDir>
#include <QMap>
#include <tuple>
#include <utility>

#include "core/clock.h"
#include "core/date_text.h"
#include "core/packed_date.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "document_store_fixture.h"
#include "documents/document_editor_hook.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_texts.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_journal.h"
#include "documents/transfer_lines.h"
#include "documents/transfer_modes.h"
#include "storage/archive_load.h"
#include "storage/record_layout.h"
#include "support/layout_archive.h"
#include "warehouse/bom_store.h"

using namespace documents;

namespace {

// A test writes its sources with save(), runs ExecuteDocumentTransfer on them and reads the
// outcome back from the files with header(). The documents module works on one shared current
// document, so descriptions() and Doc().CurrentDocLines speak of whichever document was read or
// written last.
class DocumentTransferTest : public DocumentStoreTest {
 protected:
  void TearDown() override {
    // The hook outlives a test body, and the one set in the failure test captures that test's
    // locals by reference. Clearing it here covers a test that returns early from a failed ASSERT.
    SetTransferWriteHook({});
    DocumentStoreTest::TearDown();
  }
  // Saves document `number` of the kind for the party with (code, quantity, delivered) lines.
  struct Line {
    QString code;
    double quantity;
    double delivered = 0;
    int category = 0;  // the product category (CodProd0)
  };
  // Builds the document in the shared current document and writes it, always in February 2026 and
  // in the first series. The ASSERT at the end returns from this helper alone, so the calling test
  // goes on after a failed save. The kinds the tests use are 1 for invoices, 2 for sales DdT, 3
  // for orders, 4 for quotes and 6 for purchase DdT.
  void save(int kind, int number, int party, int day, const QList<Line>& lines, int deadlineCode = 0) {
    use(kind, 2026, 0);
    Doc().CurrentDocNumber = number;
    // The header is shared with whatever document was handled before, so it is emptied before the
    // fields are set; otherwise marks or answers of an earlier document would be saved into this
    // one.
    ClearDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    h.NOMECLIFATT = party;
    h.DestFattNom1 = QStringLiteral("Ferramenta Rossi Srl");
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = quint16(day);
    h.DMM = 2;
    h.DAA = 2026;
    h.COPASC9 = deadlineCode;
    // Drops the line chain of the previous document, since the loop below appends to whatever
    // chain is current.
    FreeDocumentLines();
    for (const Line& l : lines) {
      ARTC* node = NewDocumentLine();
      node->REC.CODART = l.code;
      node->REC.DSCR = QStringLiteral("Articolo ") + l.code;
      node->REC.QTA1 = l.quantity;
      // The delivered quantity travels in Ncolli; the order test depends on this to get 10 - 4 = 6
      // left to invoice.
      node->REC.Ncolli = l.delivered;
      node->REC.CodProd0 = l.category;
      node->REC.PRZ = 2.5;
      AppendDocumentLine(node);
    }
    PrepareNewDocumentKey();
    // The flag is true for a document not yet in the files; rewriting a stored one passes false,
    // as the bill of materials test does.
    ASSERT_TRUE(SaveCurrentDocument(true));
  }
  // DdT 12 and 13 of 1 February and 14 of 3 February for client 7.
  void saveThreeDeliveryNotes() {
    // Two notes share a date and the third has another, so one run shows both shapes of the
    // reference text: numbers joined under one date, and a new date group after the semicolon.
    save(2, 12, 7, 1, {{QStringLiteral("VITE"), 10}, {QStringLiteral("DADO"), 20}});
    save(2, 13, 7, 1, {{QStringLiteral("CHIODO"), 5}});
    save(2, 14, 7, 3, {{QStringLiteral("RONDELLA"), 8}});
  }
  // A grouped run whose number range takes in the sources saved by these tests. Tests change
  // single fields of the returned copy, so a default altered here shifts the expected numbers and
  // dates of many of them.
  static TransferSettings settings(TransferMode mode) {
    TransferSettings s;
    s.mode = mode;
    s.year = 2026;
    s.fromNumber = 1;
    s.toNumber = 99;
    s.group = true;
    s.overrideParameters = true;
    // Mode 0 gathers the references of a group into one line after the goods; mode 1, which some
    // tests choose, puts a reference line ahead of each source's own lines.
    s.referencesMode = 0;
    s.startNumber = 1;
    // The date given to the new document, 12/12/2026. It is far from the February dates of the
    // sources, so a date wrongly carried over from a source shows up.
    s.newDay = 12;
    s.newMonth = 12;
    s.newYear = 2026;
    return s;
  }
  // Loads the whole document, lines included, and returns a copy of its header that later reads
  // don't change. Some tests call it just for the loading. It uses EXPECT because ASSERT can't be
  // used in a function that returns a value; after a failed read the returned header means
  // nothing.
  static Rec_TestFatt2v header(int kind, int number) {
    use(kind, 2026, 0);
    Doc().CurrentDocNumber = number;
    EXPECT_TRUE(ReadCurrentDocument());
    return DocHeader();
  }
  static QStringList descriptions() {
    QStringList texts;
    for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc) texts << p->REC.DSCR;
    return texts;
  }
  // Every document file of the folder, by name.
  QMap<QString, QByteArray> documentFiles() const {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) {
      const QString ext = name.section(QLatin1Char('.'), -1).toUpper();
      // The length test is needed because the extension is looked up below as a substring of one
      // long string, where an empty or two-letter extension would also be found.
      if (ext.size() != 3 || name.startsWith(QLatin1String("Sys"), Qt::CaseInsensitive)) continue;
      if (name.startsWith(QLatin1String("DebugMess"), Qt::CaseInsensitive)) continue;  // the diagnostic log
      if (!QStringLiteral("KEY TST DTT DAT NID DSV KE_ TS_ DT_ DA_").contains(ext)) continue;
      QFile f(dataFolder() + name);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      files[name] = f.readAll();
    }
    return files;
  }
  // The names of the files that differ from `before`.
  QStringList changedFiles(const QMap<QString, QByteArray>& before) const {
    // Takes a fresh snapshot and compares both ways: the first loop finds files that were altered
    // or added, the second those that have disappeared. An empty result therefore means that
    // contents and set of names both match.
    const QMap<QString, QByteArray> now = documentFiles();
    QStringList changed;
    // For a name missing from the earlier snapshot, value() gives an empty array, so an added file
    // with content counts as changed.
    for (auto it = now.begin(); it != now.end(); ++it)
      if (before.value(it.key()) != it.value()) changed << it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
      if (!now.contains(it.key())) changed << it.key();
    return changed;
  }
  // Selects kind, year and series in the shared state without reading anything. The document
  // number is set separately, before ReadCurrentDocument().
  static void use(int kind, int year, int series) {
    Doc().CurrentDocKind = kind;
    Doc().CurrentDocYear = year;
    SetCurrentSeriesIndex(series);
  }
  // The first free header question of the kind gets the label and the default answer, as its
  // parameters window saves them.
  static void setDefaultAnswers(int kind, const QList<std::pair<QString, QString>>& questions) {
    use(kind, 2026, 0);
    // The stored parameters are loaded first so that saving them again changes nothing but the
    // questions and answers set here.
    LoadCurrentDocumentParameters();
    for (int q = 0; q < questions.size(); ++q) {
      // Questions count from 1: the first pair of the list goes to index 1, which is the same
      // index its answer has in RISPOSTE3 of a document header.
      DocParams().DocParamQuestions[q + 1] = questions[q].first;
      DocParams().DocParamAnswers[q + 1] = questions[q].second;
    }
    ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));
  }
  // Client 7 of the town given, loaded; articles and suppliers empty.
  void saveClientOf(const QString& town) {
    writeArchivesWithClientOf(town);
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  }
};

// The whole path in one case: three sources grouped into one invoice, goods in source order, a
// closing reference line, and a mark written back on each source.
TEST_F(DocumentTransferTest, DeliveryNotesOfOneClientBecomeOneInvoiceWithTheirReferences) {
  saveThreeDeliveryNotes();
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  EXPECT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Il trasferimento ha generato il doc. 1")));

  const Rec_TestFatt2v invoice = header(1, 1);
  EXPECT_EQ(invoice.NOMECLIFATT, 7);
  EXPECT_EQ(invoice.TipoDocForn2, 10);  // deferred invoice
  EXPECT_EQ(core::DateText(invoice.DGG, invoice.DMM, invoice.DAA), QStringLiteral("12/12/2026"));
  EXPECT_EQ(descriptions(), (QStringList{QStringLiteral("Articolo VITE"), QStringLiteral("Articolo DADO"),
                                         QStringLiteral("Articolo CHIODO"), QStringLiteral("Articolo RONDELLA"),
                                         QStringLiteral("DdT N.  12 13 del 01/02/2026; 14 del 03/02/2026;")}));
  for (int number : {12, 13, 14}) {
    SCOPED_TRACE(number);
    const Rec_TestFatt2v source = header(2, number);
    EXPECT_TRUE(source.TrasfIncass);
    // The mark on a source records the number of the invoice that took it, here 1, and the two
    // fields after it hold the day and month of that invoice.
    EXPECT_EQ(source.ImpIncasso, 1);
    EXPECT_EQ(source.IncG, 12);
    EXPECT_EQ(source.IncM, 12);
    // The flag is kept in the document's key record as well as in its header, and both have to be
    // written by the transfer.
    EXPECT_TRUE(Doc().CurrentDocKey.TrasfIncass);
  }
  // Marked sources are no longer offered.
  TransferSettings again = settings(TransferMode::DdtToInvoice);
  // Invoice 1 now exists, so starting at 2 keeps the overwrite question out of the way and the
  // refusal comes from the lack of sources.
  again.startNumber = 2;
  EXPECT_FALSE(ExecuteDocumentTransfer(again, false));
  EXPECT_TRUE(port.messageTexts().last().endsWith(QStringLiteral("Nessun documento trovato")));
}

// DdT not yet unloaded into a deferred invoice: the warning names the command that unloads them,
// the print's "Magazzino" for sales DdT, "Contabilizza doc." for purchase ones. The source kind
// posts to the warehouse (the setting this case is about).
TEST_F(DocumentTransferTest, TheWarningOfDdtNotUnloadedNamesTheCommandThatUnloadsThem) {
  const struct {
    int kind;
    TransferMode mode;
    const char* said;
  } cases[] = {
      {2, TransferMode::DdtToInvoice,
       "Attenzione, per \"Ferramenta Rossi Srl\" vi sono Ddt non scaricati. Viene generata una Fattura Differita "
       "quindi scaricare successivamente i DdT con il pulsante \"Magazzino\" (\"Scarica solo il Magazzino\") della "
       "stampa di ciascun DdT."},
      {6, TransferMode::SupplierDdtToInvoice,
       "Attenzione, per \"Ferramenta Rossi Srl\" vi sono Ddt non contabilizzati. Viene generata una Fattura "
       "Differita quindi contabilizzare successivamente i DdT con il pulsante \"Contabilizza doc.\" del dettaglio di "
       "ciascun DdT."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    use(c.kind, 2026, 0);
    LoadCurrentDocumentParameters();
    // Parameters belong to a document kind, so the setting is saved for the source kind of the
    // case, before its DdT is written.
    DocParams().DocPostWarehouse = true;
    ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));
    save(c.kind, 12, 7, 1, {{QStringLiteral("VITE"), 10}});
    // Forgets the messages of the previous case, which would otherwise still be in the list
    // searched below.
    port.clear();
    TransferSettings s = settings(c.mode);
    EXPECT_TRUE(ExecuteDocumentTransfer(s, false));
    EXPECT_TRUE(port.messageTexts().contains(QString::fromUtf8(c.said)))
        << port.messageTexts().join(u'|').toStdString();
  }
}

// An off-line installation hands the invoice a transfer makes to the main installation.
TEST_F(DocumentTransferTest, AnOffLineInstallationLeavesTheOffLineFileOfTheNewInvoice) {
  saveThreeDeliveryNotes();
  core::SystemData().OffLineMode = 1;
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  EXPECT_TRUE(ExecuteDocumentTransfer(s, false));
  // The pattern accepts any series and number, so a second off-line file would fail the comparison
  // too. The expected name holds the series letter, the year and the number padded to six digits.
  EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("FT_*_2026_*.ED1")}, QDir::Files),
            QStringList{QStringLiteral("FT_A_2026_000001.ED1")});
  // The system data is shared by the whole process. The checks above use EXPECT, so a failing one
  // still reaches this reset.
  core::SystemData().OffLineMode = 0;
}

TEST_F(DocumentTransferTest, TheNewDocumentDropsHiddenLinesCopiesBomsAndStartsWithoutEInvoiceData) {
  save(2, 12, 7, 1, {{QStringLiteral("VITE"), 10}});
  // The line's own bill of materials: two components in the line chain file.
  warehouse::FreeBomList();
  for (const char* code : {"TESTA", "GAMBO"}) {
    warehouse::ArtcDbase node;
    node.Rec.CodArt = QString::fromLatin1(code);
    node.Rec.Qta = 2;
    warehouse::BomStore().BomList.append(node);
  }
  // Starting from the "no bill" value asks for a new chain; the call stores the chain's record
  // number back into this variable. The 41 given to it is found again as CodComp of the
  // components.
  int sourceChain = warehouse::kNoBomRecord;
  ASSERT_TRUE(warehouse::SaveLineBomChain(sourceChain, 41));
  use(2, 2026, 0);
  Doc().CurrentDocNumber = 12;
  ASSERT_TRUE(ReadCurrentDocument());
  // The line is tied to its bill by record number alone, which is why the transfer has to write a
  // second chain: copying the number would leave the DdT and the invoice sharing one bill.
  Doc().CurrentDocLines->REC.nRecDbase = sourceChain;
  DocHeader().sFattutaPa = QStringLiteral("<dati fattura elettronica del DdT>");
  DocHeader().sDati_SdI = QStringLiteral("ricevuta");
  DocHeader().StatoFE = 3;
  // Rewrites DdT 12 in place, now with the bill link and the electronic invoice fields that the
  // new invoice must not inherit.
  ASSERT_TRUE(SaveCurrentDocument(false));
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("RemoveHiddenDocumentLines")));
  // Nothing was left behind, so no partial-transfer warning.
  EXPECT_FALSE(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("trasferimento parziale")));
  const Rec_TestFatt2v invoice = header(1, 1);
  EXPECT_TRUE(invoice.sFattutaPa.isEmpty());
  EXPECT_TRUE(invoice.sDati_SdI.isEmpty());
  EXPECT_EQ(invoice.StatoFE, 0);
  // The invoice's line has a copy of the bill of its own; the DdT's stays as it was.
  use(1, 2026, 0);
  Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(ReadCurrentDocument());
  const int copy = Doc().CurrentDocLines->REC.nRecDbase;
  // A usable chain number lies above 0 and below kNoBomRecord; together with the inequality to
  // sourceChain this proves a real chain of the invoice's own.
  EXPECT_GT(copy, 0);
  EXPECT_NE(copy, sourceChain);
  EXPECT_LT(copy, warehouse::kNoBomRecord);
  for (int chain : {sourceChain, copy}) {
    SCOPED_TRACE(chain);
    // Loading replaces the content of the shared store: the size is 2 again on the second pass,
    // not 4. The reference taken below is valid for this pass only.
    warehouse::LoadLineBomChain(chain);
    const QList<warehouse::ArtcDbase>& bill = warehouse::BomStore().BomList;
    ASSERT_EQ(bill.size(), 2);
    EXPECT_EQ(bill[0].Rec.CodArt, QStringLiteral("TESTA"));
    EXPECT_EQ(bill[1].Rec.CodArt, QStringLiteral("GAMBO"));
    EXPECT_EQ(bill[1].Rec.Qta, 2.0);
    EXPECT_EQ(bill[1].CodComp, 41);
  }
}

TEST(TransferReferencesMode, AClientsDdtTransferFieldChoosesItsReferencesMode) {
  struct Case {
    const char* field;
    int runMode, expected;
  };
  // The field counts from 1 and the mode from 0, so "1" gives 0 and " 2 ", once trimmed, gives 1.
  // An empty field, "3" or "x" names no mode and leaves the run's own, as in {"3", 1}, which stays
  // 1.
  for (const Case& c : {Case{"1", 1, 0}, Case{" 2 ", 0, 1}, Case{"", 2, 2}, Case{"3", 1, 1}, Case{"x", 3, 3}}) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ReferencesModeOfClient(QString::fromLatin1(c.field), c.runMode), c.expected);
  }
}

TEST_F(DocumentTransferTest, TwoDeliveryNotesOfOneDateShareTheDateInTheReference) {
  save(2, 12, 7, 1, {{QStringLiteral("VITE"), 10}});
  save(2, 13, 7, 1, {{QStringLiteral("DADO"), 20}});
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  header(1, 1);
  // In mode 0 the reference is the last line of the invoice, so the tail of the chain is enough to
  // check it.
  EXPECT_EQ(Doc().CurrentDocLinesTail->REC.DSCR, QStringLiteral("DdT N.  12 13 del 01/02/2026;"));
}

TEST_F(DocumentTransferTest, DeadlineCodesABAGiveTwoInvoices) {
  // Codes 1, 2, 1 in number order. The third note has to join the first across the second, so a
  // grouping that merely compared neighbours would give three invoices instead of two.
  save(2, 1, 7, 1, {{QStringLiteral("VITE"), 1}}, 1);
  save(2, 2, 7, 1, {{QStringLiteral("DADO"), 2}}, 2);
  save(2, 3, 7, 1, {{QStringLiteral("CHIODO"), 3}}, 1);
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  s.sameDeadlineCode = true;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Il trasferimento ha generato i doc. dal 1 al 2")));
  EXPECT_EQ(header(1, 1).COPASC9, 1);
  EXPECT_EQ(descriptions(), (QStringList{QStringLiteral("Articolo VITE"), QStringLiteral("Articolo CHIODO"),
                                         QStringLiteral("DdT N.  1 3 del 01/02/2026;")}));
  EXPECT_EQ(header(1, 2).COPASC9, 2);
  // The mark names the invoice that really took the source: DdT 2 went into invoice 2, although
  // the run started at 1.
  EXPECT_EQ(header(2, 2).ImpIncasso, 2);
}

TEST_F(DocumentTransferTest, AReturnNoteIsReferencedAsSuchWithItsQuantitiesNegated) {
  save(2, 1, 7, 1, {{QStringLiteral("VITE"), 10}});
  use(2, 2026, 0);
  Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(ReadCurrentDocument());
  DocHeader().NotaCreditoOk = true;
  // Writes the header alone; the line saved with quantity 10 stays positive in the DdT, and the
  // sign changes during the transfer.
  ASSERT_TRUE(SaveCurrentDocumentHeader());
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  s.referencesMode = 1;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  header(1, 1);
  EXPECT_EQ(descriptions(),
            (QStringList{QStringLiteral("DdT N. 1 del 01/02/2026; (Reso)"), QStringLiteral("Articolo VITE")}));
  // With referencesMode 1 the reference precedes the goods, so the tail is the article line: 10
  // returned becomes -10.
  EXPECT_EQ(Doc().CurrentDocLinesTail->REC.QTA1, -10);
}

TEST_F(DocumentTransferTest, GroupedSourcesShareTheirGoodsDestinationOnlyWhenEqual) {
  for (const bool equal : {true, false}) {
    SCOPED_TRACE(equal);
    // Empties the folder between passes. Invoice 1 of the first pass would otherwise raise the
    // overwrite question.
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
    for (int n : {1, 2}) {
      save(2, n, 7, 1, {{QStringLiteral("VITE"), 1}});
      Doc().CurrentDocNumber = n;
      ASSERT_TRUE(ReadCurrentDocument());
      DocHeader().DestMercNom = QStringLiteral("Cantiere Modena");
      // In the second pass the two sources agree on the name but not on the town, and that one
      // difference is enough for the invoice to get a blank town instead of the first source's.
      DocHeader().DestMercCit = equal || n == 1 ? QStringLiteral("Modena") : QStringLiteral("Carpi");
      ASSERT_TRUE(SaveCurrentDocumentHeader());
    }
    TransferSettings s = settings(TransferMode::DdtToInvoice);
    ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
    EXPECT_EQ(header(1, 1).DestMercCit, equal ? QStringLiteral("Modena") : QString());
    port.clear();
    core::AdvanceClock(10000);
  }
}

TEST_F(DocumentTransferTest, AnOrderLeavesWhatWasNotDeliveredYet) {
  core::SystemData().ManageDeliveredQuantity = true;
  save(3, 1, 7, 1, {{QStringLiteral("VITE"), 10, 4}, {QStringLiteral("DADO"), 5, 5}});
  TransferSettings s = settings(TransferMode::OrderToInvoice);
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  header(1, 1);
  // An ASSERT, because the checks below follow the chain to its second line and would use a null
  // pointer if it were missing.
  ASSERT_GE(CountDocumentLines(), 2);
  // Ordered 10 with 4 delivered leaves 6, and the delivered count of the new line starts again
  // from 0. The second line, 5 of 5, is not dropped: it arrives with quantity 0.
  EXPECT_EQ(Doc().CurrentDocLines->REC.QTA1, 6);
  EXPECT_EQ(Doc().CurrentDocLines->REC.Ncolli, 0);
  EXPECT_EQ(Doc().CurrentDocLines->Pasucc->REC.QTA1, 0);
  EXPECT_EQ(header(3, 1).ScaricatoMag, 4);  // into an invoice
}

TEST_F(DocumentTransferTest, ADuplicateKeepsItsSourceAndMakesNoReference) {
  save(4, 1, 7, 1, {{QStringLiteral("VITE"), 10}});
  TransferSettings s = settings(TransferMode::DuplicateQuotes);
  // A duplicate goes into the same kind as its source, where number 1 is taken by the source
  // itself.
  s.startNumber = 2;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("La duplicazione ha generato il doc. 2")));
  // Checked before anything is read back: the run leaves no lines loaded in the current document.
  EXPECT_EQ(descriptions().size(), 0);
  header(4, 2);
  EXPECT_EQ(descriptions(), QStringList{QStringLiteral("Articolo VITE")});
  // ScaricatoMag is where an order transferred into an invoice gets its mark, so 0 here means the
  // quote can be transferred or duplicated again.
  EXPECT_EQ(header(4, 1).ScaricatoMag, 0);
}

// A failure at any save of the run (the invoice, the first or the second mark) leaves every
// document file as it was, byte for byte; so does a run stopped there once the next transfer
// has put back what it left.
TEST_F(DocumentTransferTest, AFailureOrAStopHalfWayLeavesEveryFileAsItWas) {
  for (const TransferWriteStep how : {TransferWriteStep::Fail, TransferWriteStep::Stop}) {
    // Steps count the saves of a run from 0: with two sources, 0 is the invoice and 1 and 2 are
    // the marks on DdT 1 and DdT 2.
    for (int failing : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << int(how) << " at " << failing);
      for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
      save(2, 1, 7, 1, {{QStringLiteral("VITE"), 1}});
      save(2, 2, 7, 1, {{QStringLiteral("DADO"), 2}});
      // Taken once the sources are saved, so the comparison covers what the transfer itself wrote,
      // new invoice files included.
      const QMap<QString, QByteArray> before = documentFiles();
      SetTransferWriteHook([&](int step) { return step == failing ? how : TransferWriteStep::Go; });
      TransferSettings s = settings(TransferMode::DdtToInvoice);
      EXPECT_FALSE(ExecuteDocumentTransfer(s, false));
      // Removed before the checks, as the lambda refers to the loop variables and must not be
      // called once this pass ends.
      SetTransferWriteHook({});
      // Fail is undone inside the run, which then reports it. Stop acts like an interrupted
      // program: the journal stays on disk and the files are put back by
      // RecoverInterruptedTransfer(). Both ways must end with no journal, or the next run would
      // find one to undo.
      if (how == TransferWriteStep::Stop) {
        EXPECT_TRUE(QFile::exists(TransferJournalFileName()));
        EXPECT_TRUE(RecoverInterruptedTransfer());
        EXPECT_TRUE(port.messageTexts().last().contains(
            QStringLiteral("è stato annullato e i documenti sono tornati come erano")))
            << port.messageTexts().last().toStdString();
      } else {
        EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("i documenti sono rimasti come erano")))
            << port.messageTexts().join(QStringLiteral(" / ")).toStdString();
      }
      EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
      EXPECT_EQ(changedFiles(before), QStringList());
      port.clear();
      core::AdvanceClock(10000);
    }
  }
}

TEST_F(DocumentTransferTest, RefusingToOverwriteLeavesTheSourcesUnmarked) {
  save(1, 1, 9, 1, {{QStringLiteral("OLD"), 1}});
  save(2, 1, 7, 1, {{QStringLiteral("VITE"), 1}});
  const QMap<QString, QByteArray> before = documentFiles();
  // Queues the refusing answer before the run, since the question is asked and answered inside
  // ExecuteDocumentTransfer.
  port.answerNext(2);
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  EXPECT_FALSE(ExecuteDocumentTransfer(s, false));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Il documento n.01 esiste già, verrà sovrascritto. Continuo"));
  EXPECT_EQ(changedFiles(before), QStringList());
}

TEST_F(DocumentTransferTest, AddingToADocumentOfAnotherPartyAsksFirst) {
  // The target belongs to party 9 and the source to party 7. Adding lines is possible only within
  // one party, so the run offers to overwrite instead and, when refused, writes nothing.
  save(1, 1, 9, 1, {{QStringLiteral("OLD"), 1}});
  save(2, 1, 7, 1, {{QStringLiteral("VITE"), 1}});
  const QMap<QString, QByteArray> before = documentFiles();
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  s.addToDocument = true;
  port.answerNext(2);
  EXPECT_FALSE(ExecuteDocumentTransfer(s, false));
  EXPECT_EQ(port.boxes().last().text,
            QStringLiteral("Documento n.01 con destinatario diverso, verrà sovrascritto il documento. Continuo"));
  EXPECT_EQ(changedFiles(before), QStringList());
}

TEST_F(DocumentTransferTest, AddingToADocumentOfTheSamePartyAppendsItsLines) {
  save(1, 1, 7, 1, {{QStringLiteral("OLD"), 1}});
  save(2, 1, 7, 1, {{QStringLiteral("VITE"), 1}});
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  s.addToDocument = true;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  header(1, 1);
  // The transferred goods and their reference come first, and the line the invoice already had
  // follows them.
  EXPECT_EQ(descriptions(), (QStringList{QStringLiteral("Articolo VITE"), QStringLiteral("DdT N.  1 del 01/02/2026;"),
                                         QStringLiteral("Articolo OLD")}));
  EXPECT_EQ(header(2, 1).ImpIncasso, 1);
}

TEST_F(DocumentTransferTest, ReferenceTextsAreCutIntoLinesOfAtMostSixty) {
  struct Case {
    QString text;
    QStringList pieces;
  };
  const QString sixty(60, QLatin1Char('a'));
  // 29 letters, a blank and 31 letters make 61 characters, one over the limit. The cut falls right
  // after the blank, so the first piece is 30 characters long and keeps the blank at its end.
  const QString blankAt30 = QString(29, QLatin1Char('b')) + QLatin1Char(' ') + QString(31, QLatin1Char('c'));
  // Without a blank the text is cut hard at the limit, giving pieces of 60 and 10 characters.
  const QString noBlank(70, QLatin1Char('d'));
  for (const Case& c : {Case{sixty, {sixty}}, Case{blankAt30, {blankAt30.left(30), blankAt30.mid(30)}},
                        Case{noBlank, {noBlank.left(60), noBlank.mid(60)}}}) {
    // TakeReferencePiece removes what it returns from the text passed to it, so it works on a copy
    // and the loop ends when the copy is empty.
    QString text = c.text;
    QStringList pieces;
    while (!text.isEmpty()) pieces << TakeReferencePiece(text);
    EXPECT_EQ(pieces, c.pieces);
  }
}

// "Copia integrale del documento" in a duplication copies the invoice whole: its date, printed
// number and answers stay as they were; only its place in the files is new.
TEST_F(DocumentTransferTest, ACopyOfAnInvoiceKeepsItsDateNumberAndAnswers) {
  save(1, 1, 7, 3, {{QStringLiteral("VITE"), 10}});
  use(1, 2026, 0);
  Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(ReadCurrentDocument());
  DocHeader().RISPOSTE3[1] = QStringLiteral("Consegna al cantiere");
  ASSERT_TRUE(SaveCurrentDocumentHeader());
  TransferSettings s = settings(TransferMode::DuplicateInvoices);
  s.group = false;
  s.wholeCopy = true;
  // The place in the files is number 2, while the printed number NUM_FATT stays 1 and the date
  // stays 3 February, in spite of the 12/12/2026 in the settings.
  s.startNumber = 2;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("La duplicazione ha generato il doc. 2")));
  const Rec_TestFatt2v copy = header(1, 2);
  EXPECT_EQ(core::DateText(copy.DGG, copy.DMM, copy.DAA), QStringLiteral("03/02/2026"));
  EXPECT_EQ(copy.NUM_FATT, 1);
  EXPECT_EQ(copy.RISPOSTE3[1], QStringLiteral("Consegna al cantiere"));
  EXPECT_EQ(descriptions(), QStringList{QStringLiteral("Articolo VITE")});
}

// A duplicate of a quote takes the quotes' default answers that name today's date, the user and
// the like, written anew; the source's other answers stay.
TEST_F(DocumentTransferTest, ADuplicateTakesTheDefaultAnswersWithDocumentKeysExpanded) {
  // The first default holds a key in brackets and the second is plain text. Only the first
  // replaces the source's answer: "01/02/2026" becomes the current date, while "60 giorni" is not
  // turned back into "30 giorni".
  setDefaultAnswers(4, {{QStringLiteral("Data offerta"), QStringLiteral("[DATA OGGI]")},
                        {QStringLiteral("Validità"), QStringLiteral("30 giorni")}});
  save(4, 1, 7, 1, {{QStringLiteral("VITE"), 10}});
  use(4, 2026, 0);
  Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(ReadCurrentDocument());
  DocHeader().RISPOSTE3[1] = QStringLiteral("01/02/2026");
  DocHeader().RISPOSTE3[2] = QStringLiteral("60 giorni");
  ASSERT_TRUE(SaveCurrentDocumentHeader());
  TransferSettings s = settings(TransferMode::DuplicateQuotes);
  s.group = false;
  s.startNumber = 2;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  const Rec_TestFatt2v duplicate = header(4, 2);
  EXPECT_EQ(duplicate.RISPOSTE3[1], QStringLiteral("12/12/2026"));  // the day the test's clock shows
  EXPECT_EQ(duplicate.RISPOSTE3[2], QStringLiteral("60 giorni"));
  EXPECT_EQ(header(4, 1).RISPOSTE3[1], QStringLiteral("01/02/2026"));
}

// "Iniz. campi e risp.": the invoices' default answers take the document's keys and the client's
// fields, as a new invoice for that client would.
TEST_F(DocumentTransferTest, ExpandedDefaultAnswersTakeThePartysFields) {
  saveClientOf(QStringLiteral("Modena"));
  setDefaultAnswers(1, {{QStringLiteral("Consegna"), QStringLiteral("Consegna a [Città] il [DATA DOC]")}});
  save(2, 12, 7, 1, {{QStringLiteral("VITE"), 10}});
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  // The town in the expected answer comes from the client's record and the date from the new
  // invoice, not from DdT 12 of 1 February.
  s.additionalDataMode = 3;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_EQ(header(1, 1).RISPOSTE3[1], QStringLiteral("Consegna a Modena il 12/12/2026"));
}

// Split by product category, an invoice made of two DdTs is recomputed by the editor part by part,
// as a whole one would be.
TEST_F(DocumentTransferTest, SplitPartsOfSeveralSourcesAreRecomputed) {
  // The categories cut across the sources: VITE and DADO of category 1 come from different DdTs
  // and belong to the first invoice, TRAPANO of category 2 to the second.
  save(2, 12, 7, 1, {{QStringLiteral("VITE"), 10, 0, 1}, {QStringLiteral("TRAPANO"), 1, 0, 2}});
  save(2, 13, 7, 1, {{QStringLiteral("DADO"), 20, 0, 1}});
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  s.referencesMode = 1;
  s.splitByCategory = true;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Il trasferimento ha generato i doc. dal 1 al 2")));
  // Each part has its own entry, beginning with the year and the number of the invoice, so the
  // editor can recompute them one at a time.
  EXPECT_EQ(DocumentTransfer().RecomputeList, (QStringList{QStringLiteral("2026|1|0|"), QStringLiteral("2026|2|0|")}));
  header(1, 2);
  // DdT 13 has no line of category 2, so its reference doesn't appear in this part.
  EXPECT_EQ(descriptions(),
            (QStringList{QStringLiteral("DdT N. 12 del 01/02/2026;"), QStringLiteral("Articolo TRAPANO")}));
}

// A copy into the other book with "Inverti ...": the editor opens the new document before the two
// books change places, so it shows the copy, not the book's other documents.
TEST_F(DocumentTransferTest, ACopyInvertedIntoTheOtherBookOpensItsNewDocumentsFirst) {
  save(1, 1, 7, 1, {{QStringLiteral("VITE"), 1}});
  save(1, 2, 7, 1, {{QStringLiteral("DADO"), 2}});
  QStringList opened;
  // The opener stands in for the editor window and notes what the current document holds at the
  // moment of the call; reading it later would show the books already exchanged.
  InstallDocumentEditorOpener([&](int, int, int, DocumentEditorOptions) {
    ASSERT_TRUE(ReadCurrentDocument());
    opened << QStringLiteral("%1/%2: ")
                      .arg(QChar(SeriesLetterFromIndex(GetCurrentSeriesIndex())))
                      .arg(Doc().CurrentDocNumber) +
                  descriptions().join(QLatin1Char(','));
  });
  TransferSettings s = settings(TransferMode::DuplicateInvoices);
  s.group = false;
  s.wholeCopy = true;
  // Just invoice 2 is copied. As the first document in the other book it gets number 1, hence
  // "B/1" with the line of A/2.
  s.fromNumber = s.toNumber = 2;
  s.targetSeries = 1;
  s.invertSeries = true;
  s.openAfter = true;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  // The installed opener refers to the local list, so it is removed before the test ends.
  InstallDocumentEditorOpener({});
  EXPECT_EQ(opened, QStringList{QStringLiteral("B/1: Articolo DADO")});
  // The books changed places: the copy is now in A, the originals in B.
  for (const auto& [series, number, text] :
       {std::tuple{0, 1, "Articolo DADO"}, std::tuple{1, 1, "Articolo VITE"}, std::tuple{1, 2, "Articolo DADO"}}) {
    SCOPED_TRACE(testing::Message() << series << "/" << number);
    use(1, 2026, series);
    Doc().CurrentDocNumber = number;
    ASSERT_TRUE(ReadCurrentDocument());
    EXPECT_EQ(descriptions(), QStringList{QString::fromUtf8(text)});
  }
}

TEST_F(DocumentTransferTest, CandidatesComeInSeriesYearAndNumberOrder) {
  // Series B is saved before A, so the order in which the documents were written can't produce the
  // expected list by itself.
  for (int series : {1, 0})
    for (int year : {2025, 2026})
      for (int number : {1, 2}) {
        use(2, year, series);
        ASSERT_TRUE(saveNew(number, 1, 7, number, 1, 2));
      }
  TransferSettings s = settings(TransferMode::DdtToInvoice);
  s.severalSeries = true;
  s.tickedSeries = {true, true};
  s.byDate = true;
  // The date range takes in both years, so the year set by settings() is not what limits the scan
  // here.
  s.fromDateKey = core::PackDateKey(1, 1, 2025);
  s.toDateKey = core::PackDateKey(31, 12, 2026);
  // Scans without transferring; the candidates are left in the shared TransferRun() and nothing is
  // marked.
  ScanTransferCandidates(s, false);
  QStringList order;
  for (const TransferCandidate& c : TransferRun().TransferCandidates)
    order << QStringLiteral("%1/%2/%3").arg(QChar('A' + c.series)).arg(c.year).arg(c.number);
  EXPECT_EQ(order, (QStringList{"A/2025/1", "A/2025/2", "A/2026/1", "A/2026/2", "B/2025/1", "B/2025/2", "B/2026/1",
                                "B/2026/2"}));
}

}  // namespace
