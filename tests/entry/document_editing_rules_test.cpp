// What the editing cycle does around the screens: a run of insertions carrying the date over,
// the access checks, an order's committed quantities, the lines and deadlines made ready when
// saving, and what a save checks and keeps besides the lines.
#include <QDir>
#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/committed_quantities.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "editing_cycle_fixture.h"
#include "entry/document_dates.h"
#include "entry/document_number_dialog.h"
#include "entry/document_save.h"
#include "entry/entry_services.h"
#include "entry/line_editor_deadlines.h"
#include "entry/posting_frame_store.h"
#include "entry/recipient_by_code.h"
#include "masters/customer_price_list.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_outputs.h"
#include "retail/sale_line_pricing.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace {

using entry_testing::AddLine;
using entry_testing::AddLineThen;
using entry_testing::EditingCycleTest;

// The number dialog playing the given steps in turn; a showing with no step left is cancelled.
class ScriptedNumberWindow : public entry::DocumentNumberWindow {
 public:
  std::vector<std::function<void(entry::DocumentNumberDialog&)>> steps;
  int shown = 0;
  void run(entry::DocumentNumberDialog& dialog) override {
    if (shown < int(steps.size())) steps[shown++](dialog);
  }
};

class EditingRulesTest : public EditingCycleTest {
 protected:
  void TearDown() override {
    entry::InstallDocumentNumberWindow(nullptr);
    EditingCycleTest::TearDown();
  }
  // ARTICOLI with the committed quantity: article A (code 1) with the given figure.
  void writeArticles(const QString& committedOfA) {
    WriteSchema(
        QStringLiteral("ARTICOLI"),
        {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Quantità Impegnata")},
        {10, 20, 10}, 4);
    const QString a = QStringLiteral("A").leftJustified(10) + QStringLiteral("Vite").leftJustified(20) +
                      committedOfA.leftJustified(10);
    WriteRecords(QStringLiteral("ARTICOLI"), 4, {{a, 1, false}}, storage::AArticoli78);
  }
  static double committedOfA() {
    storage::PArchivio a = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    double value = -1;
    EXPECT_TRUE(storage::GetElementNumericPredefinedField(a, storage::FindElementByCode(a->PE, 1),
                                                          documents::kArtCommittedQuantity, value));
    return value;
  }
  ScriptedNumberWindow numbers;
};

TEST_F(EditingRulesTest, RepeatedInsertionProposesThePreviousDateAndEndsWhenTheNumberIsCancelled) {
  entry::InstallDocumentNumberWindow(&numbers);
  numbers.steps = {[](entry::DocumentNumberDialog& d) {
                     d.view.repeat = true;
                     d.repeatClicked();
                     d.okClicked();
                   },
                   [](entry::DocumentNumberDialog& d) { d.okClicked(); }};
  QList<int> datesShown;
  auto saveShowingDate = [&] {
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    datesShown << h.DGG * 10000 + h.DMM * 100 + h.DAA % 100;
    return int(entry::kHeaderSave);
  };
  header.steps = {[&] {
                    documents::DocHeader().DGG = 15;
                    documents::DocHeader().DMM = 3;
                    return saveShowingDate();
                  },
                  saveShowingDate};
  entry::RunDocumentEditor(1, 3, 1, {.partyViewable = true, .repeatInsertion = true});
  EXPECT_EQ(numbers.shown, 2);
  EXPECT_EQ(header.shown, 2) << "the third number dialog was cancelled: the run ends";
  ASSERT_EQ(datesShown.size(), 2);
  EXPECT_EQ(datesShown[1], 150326) << "the second document starts from the first one's date";
  storedLines(1, 0, 2);
  EXPECT_EQ(documents::DocHeader().DGG, 15);
  EXPECT_EQ(documents::DocHeader().DMM, 3);
  EXPECT_EQ(entry::EditingCycle().LastInsertedDate, -1);
}

TEST_F(EditingRulesTest, AnOffLineInstallationSavingANewInvoiceLeavesItsOffLineFile) {
  core::SystemData().OffLineMode = 1;
  entry::InstallDocumentNumberWindow(&numbers);
  numbers.steps = {[](entry::DocumentNumberDialog& d) { d.okClicked(); }};
  header.steps = {[] {
    documents::DocHeader().DGG = 15;
    documents::DocHeader().DMM = 3;
    return int(entry::kHeaderSave);
  }};
  entry::RunDocumentEditor(1, 3, 1, {.partyViewable = true});
  EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("FT_A_2026_*.ED1")}, QDir::Files),
            QStringList{QStringLiteral("FT_A_2026_000001.ED1")});
}

TEST_F(EditingRulesTest, TheElectronicInvoiceFormClosedWithoutACommandLeavesTheDocument) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  lines.steps = {[] { return int(entry::kLinesEInvoice); }};
  modifyInvoice();
  EXPECT_EQ(lines.shown, 1);
  EXPECT_EQ(invoiceFiles(), before);
}

// The electronic invoice folds text lines into the valued ones and drops the delivery-note
// reference lines, for its own file only: the document saved afterwards keeps every line.
TEST_F(EditingRulesTest, TheElectronicInvoiceStepLeavesTheDocumentsLinesAsTheyWere) {
  writeInvoice();
  const auto text = [](const QString& description) {
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.DSCR = description;
    line->REC.IVA3 = 0;
    documents::PrependDocumentLine(line);
  };
  text(QStringLiteral("Consegna al piano"));
  text(QStringLiteral("DDT N. 12 DEL 03/02/2026"));
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  lines.steps = {AddLineThen(entry::kLinesEInvoice)};
  port.answerNext(1);  // "Vuoi salvare le modifiche": yes
  EXPECT_TRUE(modifyInvoice());
  storedLines();
  QStringList descriptions;
  for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) descriptions << l->REC.DSCR;
  EXPECT_EQ(descriptions, (QStringList{"DDT N. 12 DEL 03/02/2026", "Consegna al piano", "", ""}));
  EXPECT_EQ(storedLines(), (QStringList{"=0", "=0", "VITE8=100", "DADO8=50"}));
}

TEST_F(EditingRulesTest, APostedDocumentLeftAfterChangesNeitherAsksNorIsWritten) {
  writeInvoice();
  documents::DocHeader().ScaricatoMag = 1;  // posted to the warehouse
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  const QMap<QString, QByteArray> before = invoiceFiles();
  lines.steps = {AddLineThen(entry::kLinesClose)};
  modifyInvoice();
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(invoiceFiles(), before);
}

TEST_F(EditingRulesTest, SaveAndPrintWritesTheDocumentBeforeThePrintDialogOpens) {
  writeInvoice();
  lines.steps = {AddLineThen(entry::kLinesPrint)};
  modifyInvoice();
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders.last(), QStringLiteral("ShowDocumentPrintDialog"));
  EXPECT_EQ(storedLines().size(), 2);
}

TEST_F(EditingRulesTest, AUserWithoutChangesToInvoicesNeitherOpensNorWritesOne) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  core::UsersState& u = core::Users();
  u.AccessControlOn = true;
  u.Users[1].LoginName = QStringLiteral("MARIO");
  u.Users[1].AccessType = QStringLiteral("LLLLLNLLLLLLLLLLLLLLLLLLLL");  // module 6, invoices: no changes
  u.LoggedUserNumber = 1;
  lines.steps = {AddLineThen(entry::kLinesSave)};
  modifyInvoice();
  EXPECT_EQ(lines.shown, 0);
  EXPECT_EQ(invoiceFiles(), before);
  EXPECT_TRUE(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("non autorizzato")));
}

TEST_F(EditingRulesTest, AnOrderMovesItsCommittedQuantitiesOnlyOnceItIsWholeOnDisk) {
  core::SystemData().ManageCommittedQuantity = true;
  writeArticles(QStringLiteral("5"));
  writeDocument(documents::kClientOrder, 0, 1, QStringLiteral("A"), 5);  // its 5 are in the figure
  // The order's header file turned into a folder for the first save: nothing can be written.
  const QString headerFile = QDir(dataFolder()).entryList({QStringLiteral("OC_26A*.TST")}, QDir::Files).value(0);
  ASSERT_FALSE(headerFile.isEmpty());
  const QString headerPath = dataFolder() + headerFile;
  lines.steps = {[&] {
                   entry::HeaderEditor().UpdateCommittedQuantities = true;
                   AddLine(QStringLiteral("A"), 3);
                   QFile::rename(headerPath, headerPath + QStringLiteral(".aside"));
                   QDir().mkdir(headerPath);
                   return int(entry::kLinesSave);
                 },
                 [&] {
                   EXPECT_DOUBLE_EQ(committedOfA(), 5) << "a failed write moves nothing";
                   QDir().rmdir(headerPath);
                   QFile::rename(headerPath + QStringLiteral(".aside"), headerPath);
                   return int(entry::kLinesSave);
                 }};
  modifyInvoice(documents::kClientOrder);
  EXPECT_EQ(lines.shown, 2);
  EXPECT_DOUBLE_EQ(committedOfA(), 8);
}

TEST_F(EditingRulesTest, SavingDropsTheLinesTheParametersNameAndStoresTheNewDeadlines) {
  writeInvoice();
  entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int, double total) {
    return entry::InstalmentDates{2, QString::number(total / 2, 'f', 2), QStringLiteral("31/03/2026 30/04/2026")};
  };
  lines.steps = {[] {
    documents::DocumentParameters& p = documents::DocParams();
    p.DocDropLinesCodeZeroQty = true;
    p.DocDropEmptyLines = true;
    AddLine(QStringLiteral("DADO8"), 0);  // code, no quantity: dropped
    AddLine(QString(), 0);                // nothing at all: dropped
    documents::ARTC* text = documents::NewDocumentLine();
    text->REC.DSCR = QStringLiteral("Consegna al piano");  // a description line stays
    documents::AppendDocumentLine(text);
    documents::DocHeader().COPASC9 = 302;
    return int(entry::kLinesSave);
  }};
  modifyInvoice();
  EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("VITE8=100"), QStringLiteral("=0")}));
  EXPECT_TRUE(documents::DocHeader().sScadDoc.contains(QStringLiteral("30/04/2026")))
      << documents::DocHeader().sScadDoc.toStdString();
}

TEST_F(EditingRulesTest, ASavedSalesDocumentUpdatesItsClientsPersonalPriceListAPurchaseOneDoesNot) {
  struct Case {
    int kind;
    QStringList listed;
  };
  for (const Case& c : {Case{5, {}}, Case{1, {QStringLiteral("DADO8")}}}) {
    SCOPED_TRACE(c.kind);
    writeDocument(c.kind, 0, 1, QStringLiteral("VITE8"), 100);
    lines.shown = 0;
    lines.steps = {[] {
      documents::DocParams().DocUpdateCustomPriceLists = 2;  // every client gets a list
      AddLine(QStringLiteral("DADO8"), 50);
      documents::Doc().CurrentDocLinesTail->REC.PRZ = 0.12;
      documents::Doc().CurrentDocLines->REC.CODART.clear();  // only the priced line counts
      return int(entry::kLinesSave);
    }};
    modifyInvoice(c.kind);
    masters::LoadCustomerPriceList(1, false);
    QStringList listed;
    for (const masters::CustomerPriceEntry& e : masters::CustomerPrices().Entries) listed << e.code.trimmed();
    EXPECT_EQ(listed, c.listed);
    masters::ClearCustomerPriceList();
  }
}

// What a save checks and keeps besides the lines: the XML total of an electronic invoice, the
// line editor's dates after a new document date, the off-line file, the first-entry frame.
using SaveChecksTest = EditingCycleTest;

TEST_F(SaveChecksTest, AStoredElectronicInvoiceIsCheckedAgainstItsXmlTotalWhenTheOptionIsOn) {
  const QString folder = dataFolder() + QStringLiteral("FattureEl/Anno_2026/");
  QDir().mkpath(folder);
  core::WorkingFolders().EInvoiceYearFolder = folder;
  ASSERT_TRUE(core::WriteTextLines(folder + QStringLiteral("IT01234560017_AAAAA.xml"),
                                   {QStringLiteral("<ImportoTotaleDocumento>999.00</ImportoTotaleDocumento>")}));
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    core::Customisation().EInvoiceXmlCheckTotalOnSave475 = on;
    writeInvoice();
    documents::DocHeader().FatturaPaOk = true;
    documents::DocHeader().nf_Xml = QStringLiteral("IT01234560017_AAAAA");
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    port.clear();
    lines.shown = 0;
    lines.steps = {AddLineThen(entry::kLinesSave)};
    modifyInvoice();
    EXPECT_EQ(storedLines().size(), 2) << "the check only informs";
    EXPECT_EQ(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("non corrisponde")), on);
  }
}

TEST_F(SaveChecksTest, AFifthVatValueIsToldBeforeTheTotalsAreStoredAndTheLinesAreKept) {
  writeInvoice();
  lines.steps = {[] {
    int n = 0;
    for (const double vat : {22.0, 10.0, -22.0, -31.0, 4.0}) {
      documents::ARTC* line = documents::NewDocumentLine();
      line->REC.CODART = QStringLiteral("ART%1").arg(++n);
      line->REC.DSCR = QStringLiteral("Articolo %1").arg(n);
      line->REC.QTA1 = 1;
      line->REC.PRZ = 100;
      line->REC.IVA3 = vat;
      documents::AppendDocumentLine(line);
    }
    entry::MarkHeaderModified();
    return int(entry::kLinesSave);
  }};
  modifyInvoice();
  const QString messages = port.messageTexts().join(QLatin1Char('|'));
  EXPECT_TRUE(messages.contains(QStringLiteral("più di 4 aliquote IVA o nature: riga 6 (IVA 4)")))
      << messages.toStdString();
  EXPECT_EQ(storedLines().size(), 6) << "the lines are kept";
}

TEST_F(SaveChecksTest, TheLineEditorsDatesFollowTheDocumentDateAfterItChanged) {
  struct Case {
    const char* name;
    int kind;
    bool dateChanged;
    int registrationDay, competenceDay;  // after the reset; the document is dated the 20th
  };
  for (const Case& c :
       {Case{"invoice, both shown, date kept", 1, false, 5, 6}, Case{"invoice, date changed", 1, true, 20, 20},
        Case{"order, second picker hidden", 3, false, 5, 20}, Case{"DdT, both hidden", 2, false, 20, 20}}) {
    SCOPED_TRACE(c.name);
    documents::Doc().CurrentDocKind = c.kind;
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.DGG = 20, h.DMM = 3, h.DAA = 2026;
    h.RgG = 5, h.RgM = 1, h.RgA = 2026;
    h.CpG = 6, h.CpM = 1, h.CpA = 2026;
    entry::NoteDocumentDateChange(1, c.dateChanged ? 2 : 1);
    entry::ResetDatesToDocumentDate();
    EXPECT_EQ(h.RgG, c.registrationDay);
    EXPECT_EQ(h.CpG, c.competenceDay);
    EXPECT_FALSE(entry::DocumentDateChanged()) << "the change is applied once";
  }
}

TEST_F(SaveChecksTest, ADateChangedOnTheHeaderReachesTheStoredDates) {
  writeInvoice();
  documents::DocHeader().RgG = documents::DocHeader().CpG = 10;
  documents::DocHeader().RgM = documents::DocHeader().CpM = 2;
  documents::DocHeader().RgA = documents::DocHeader().CpA = 2026;
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  lines.steps = {[] { return int(entry::kLinesHeader); }};
  header.steps = {[] {
    documents::DocHeader().DGG = 24;
    entry::MarkHeaderModified();
    return int(entry::kHeaderSave);
  }};
  modifyInvoice();
  storedLines();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.DGG, 24);
  EXPECT_EQ(h.RgG, 24);
  EXPECT_EQ(h.CpG, 24);
}

TEST_F(SaveChecksTest, OffLineTheSaveAlsoWritesTheOffLineFile) {
  core::SystemData().OffLineMode = 1;
  writeInvoice();
  lines.steps = {[this] {
    lines.asked.exportForOnline = true;  // "Esporta per \"on-line\""
    return int(entry::kLinesSave);
  }};
  modifyInvoice();
  EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("FT_A_2026_000001.ED1")));
  EXPECT_EQ(storedLines().size(), 1);
}

// The "Prima Nota" page's frame as the line editor was closed goes into the document that is saved
// when "Prima nota contabile" is ticked; a document left without saving keeps what it held.
TEST_F(SaveChecksTest, TheFirstEntryFrameIsKeptInTheDocumentSaved) {
  struct Case {
    bool ticked;
    entry::LineCloseCode leaving;
    bool kept;
  };
  for (const Case& c : {Case{false, entry::kLinesSave, false}, Case{true, entry::kLinesSave, true},
                        Case{true, entry::kLinesClose, false}}) {
    SCOPED_TRACE(testing::Message() << c.ticked << ' ' << int(c.leaving));
    writeDocument(5, 0, 1, QStringLiteral("VITE8"), 10);
    documents::DocHeader().sRegPnotaDoc = QStringLiteral("before");
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    lines.shown = 0;
    lines.steps = {[&c] {
      entry::PostingFrameView v;
      v.cashBookTicked = c.ticked;
      v.lines[entry::kFrameTotal].account = 4010;
      v.lines[entry::kFrameTotal].code = QStringLiteral("FA");
      entry::KeepPostingFrameView(v);
      return int(c.leaving);
    }};
    modifyInvoice(5);
    storedLines(5);
    const QString kept = documents::DocHeader().sRegPnotaDoc;
    EXPECT_EQ(kept.contains(QStringLiteral("4010")), c.kept) << kept.toStdString();
  }
}

TEST_F(SaveChecksTest, ASavedDocumentWarnsAboutAnEmptyAnswerMarkedToWarn) {
  writeInvoice();
  lines.steps = {[] {
    documents::DocumentParameters& p = documents::DocParams();
    p.DocParamQuestions[2] = documents::DocHeader().DOMANDE3[2] = QStringLiteral("Porto");
    p.DocParamWarnIfEmpty[2] = true;
    return AddLineThen(entry::kLinesSave)();
  }};
  modifyInvoice();
  EXPECT_TRUE(
      port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("Il campo \"Porto\"  non risulta definito")))
      << port.messageTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(storedLines().size(), 2);
}

// Answers the choice of the client by its code ("Scelta del Cliente destinatario del documento")
// with Ferramenta Rossi (its "Codice" 12) and the given answer to "Duplica il precedente doc.".
class RossiByCode : public entry::RecipientByCodeWindow {
 public:
  explicit RossiByCode(bool duplicate) : duplicate_(duplicate) { entry::InstallRecipientByCodeWindow(this); }
  ~RossiByCode() override { entry::InstallRecipientByCodeWindow(nullptr); }
  bool run(entry::RecipientByCodeAnswer& answer) override {
    answer = {QStringLiteral("12"), duplicate_};
    return true;
  }

 private:
  bool duplicate_;
};

// A new invoice opened from the number dialog with its client typed by code (the kind's
// parameters search the client so, as the test needs a client without the search window): the
// header comes first, then the lines, whose codes as they open are kept; the lines are saved.
class NewInvoiceTest : public EditingRulesTest {
 protected:
  void SetUp() override {
    EditingRulesTest::SetUp();
    saveParameters(true);
    entry::InstallDocumentNumberWindow(&numbers);
    numbers.steps = {[](entry::DocumentNumberDialog& d) { d.okClicked(); }};
    header.steps = {[] { return int(entry::kHeaderGoToLines); }};
    lines.steps = {[this] {
      for (documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc)
        linesOpened << l->REC.CODART + QLatin1Char('=') + QString::number(l->REC.QTA1);
      return int(entry::kLinesSave);
    }};
  }
  // The kind's parameters as loaded once, searching the client by code, with the header first on
  // inserting or not.
  static void saveParameters(bool headerFirst) {
    use(1, 2026);
    documents::LoadCurrentDocumentParameters();
    documents::DocParams().DocSearchPartyByCode = true;
    documents::DocParams().DocShowHeaderFirstOnInsert = headerFirst;
    ASSERT_TRUE(documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1)));
  }
  QStringList linesOpened;
};

TEST_F(NewInvoiceTest, DuplicaIlPrecedenteDocOpensTheNewInvoiceOnTheClientsPreviousLines) {
  writeInvoice();  // number 1, client 1: VITE8 x 100
  for (const bool duplicate : {true, false}) {
    SCOPED_TRACE(duplicate);
    RossiByCode byCode(duplicate);
    numbers.shown = header.shown = lines.shown = 0;
    linesOpened.clear();
    use(1, 2026);
    entry::OpenDocumentEditor(1, 3, 0, {.partyViewable = true});
    ASSERT_EQ(lines.shown, 1);
    EXPECT_EQ(linesOpened, duplicate ? QStringList{QStringLiteral("VITE8=100")} : QStringList{});
  }
  EXPECT_EQ(storedLines(1, 0, 2), QStringList{QStringLiteral("VITE8=100")});
}

// "Emetti Fattura" of the counter sale: the invoice opens on the sale's lines, on its header or
// straight on the lines as the kind's parameters say; once it is saved the sale's grid is emptied.
TEST_F(NewInvoiceTest, AnInvoiceIssuedFromTheCounterSaleOpensOnTheSalesLines) {
  RossiByCode byCode(false);
  for (const bool headerFirst : {true, false}) {
    SCOPED_TRACE(headerFirst);
    saveParameters(headerFirst);
    numbers.shown = header.shown = lines.shown = 0;
    linesOpened.clear();
    retail::SaleRow row;
    row[retail::kSaleCode] = QStringLiteral("CAM-01");
    row[retail::kSaleDescription] = QStringLiteral("Camicia");
    row[retail::kSaleQuantity] = QStringLiteral("2");
    row[retail::kSalePrice] = QStringLiteral("29,90");
    row[retail::kSaleVat] = QStringLiteral("22");
    retail::RecalcSaleRow(row);
    retail::RetailSale().grid.rows << row;
    EXPECT_TRUE(retail::IssueDocumentFromSale(1));
    EXPECT_EQ(header.shown, headerFirst ? 1 : 0);
    ASSERT_EQ(lines.shown, 1);
    EXPECT_EQ(linesOpened, QStringList{QStringLiteral("CAM-01=2")});
    EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 0);
  }
  EXPECT_EQ(storedLines(1, 0, 2), QStringList{QStringLiteral("CAM-01=2")});
}

// "Emetti Fattura" with "cambia N." and the number of a saved invoice, posted or not: the sale
// becomes only a new invoice, so it is said so, nothing is written and the sale stays.
TEST_F(NewInvoiceTest, ASaleIssuedOntoASavedInvoiceIsRefusedAndKept) {
  numbers.steps = {[](entry::DocumentNumberDialog& d) {
    d.view.changeNumber = true;
    d.changeNumberClicked();
    d.view.number = 1;
    d.refresh();
    d.okClicked();
  }};
  for (const bool posted : {false, true}) {
    SCOPED_TRACE(posted);
    writeInvoice();  // number 1: VITE8 x 100
    if (posted) {
      documents::DocHeader().ScaricatoMag = 1;
      ASSERT_TRUE(documents::SaveCurrentDocument(false));
    }
    numbers.shown = header.shown = lines.shown = 0;
    linesOpened.clear();
    port.clear();
    retail::RetailSale().grid.rows.clear();
    retail::SaleRow row;
    row[retail::kSaleCode] = QStringLiteral("CAM-01");
    row[retail::kSaleQuantity] = QStringLiteral("2");
    row[retail::kSalePrice] = QStringLiteral("29,90");
    row[retail::kSaleVat] = QStringLiteral("22");
    retail::RecalcSaleRow(row);
    retail::RetailSale().grid.rows << row;
    EXPECT_FALSE(retail::IssueDocumentFromSale(1));
    EXPECT_EQ(retail::UsedSaleRows(retail::RetailSale().grid), 1);
    EXPECT_EQ(lines.shown, 0);
    EXPECT_EQ(storedLines(), QStringList{QStringLiteral("VITE8=100")});
    EXPECT_TRUE(port.messageTexts().join(u'|').contains(QStringLiteral("esiste già")))
        << port.messageTexts().join(u'|').toStdString();
    use(1, 2026);
    documents::Doc().CurrentDocNumber = 2;
    documents::ReadCurrentDocumentHeader();
    EXPECT_FALSE(documents::IsLiveState(documents::Doc().CurrentDocKey.STATO1)) << "a second invoice was written";
  }
}

// The keys an answer of the header holds ("[DATA DOC]", "[RDA01]") are filled as the document opens.
TEST_F(EditingRulesTest, TheKeysOfTheHeadersAnswersAreFilledAsTheDocumentOpens) {
  writeInvoice();
  documents::DocHeader().RISPOSTE3[1] = QStringLiteral("Bonifico");
  documents::DocHeader().RISPOSTE3[3] = QStringLiteral("Consegna del [DATA DOC], [RDA01]");
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  QString shown;
  lines.steps = {[&] {
    shown = documents::DocHeader().RISPOSTE3[3];
    return int(entry::kLinesClose);
  }};
  modifyInvoice();
  EXPECT_EQ(shown, QStringLiteral("Consegna del 10/02/2026, Bonifico"));
}

// "Blocca il ricalcolo delle scadenze" is the document's own: a save from the header alone keeps
// the instalments of a document that locks them and makes those of one that does not, whatever
// the document edited before left ticked.
TEST_F(EditingRulesTest, TheDeadlineLockOfASaveFromTheHeaderIsTheDocumentsOwn) {
  entry::LineEditorDeadlines().InstalmentDatesOf = [](int, int, int, int, double total) {
    return entry::InstalmentDates{1, QString::number(total, 'f', 2), QStringLiteral("31/03/2026")};
  };
  documents::LoadCurrentDocumentParameters();
  documents::DocParams().DocShowHeaderFirstOnEdit = true;  // the header editor shows first
  ASSERT_TRUE(documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1)));
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked);
    writeInvoice();
    documents::DocHeader().BloccaScadOk = locked;
    documents::DocHeader().COPASC9 = 302;
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    entry::LineEditorDeadlines().LockRecalculation = !locked;  // as the document edited before left it
    header.shown = lines.shown = 0;
    header.steps = {[] { return int(entry::kHeaderSave); }};
    EXPECT_TRUE(modifyInvoice());
    EXPECT_EQ(lines.shown, 0);
    storedLines();
    EXPECT_EQ(documents::DocHeader().sScadDoc.contains(QStringLiteral("31/03/2026")), !locked)
        << documents::DocHeader().sScadDoc.toStdString();
  }
}

}  // namespace
