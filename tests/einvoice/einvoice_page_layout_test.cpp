// The data page's arrangement and small commands: what a simplified invoice loses, the panel
// heights, the send buttons, the recipient captions, the table cells and the fields left by
// the user, the archiving, the courtesy PDF and the public pages.
#include "einvoice/einvoice_page_layout.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/clock.h"
#include "core/folder_names.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_page_commands.h"
#include "einvoice/einvoice_page_grids.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/fatturapa_attachments.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/signing_wizard.h"
#include "einvoice_fixture.h"
#include "entry/header_editor.h"
#include "masters/lookup_tables.h"

namespace {

using namespace einvoice;

// Sets the data page's shared state through reference-returning accessors, runs one page command,
// then reads the outcome from the layout, the data, the disk or the test port. The e-invoice data,
// the options, the document header and the page state are program-wide objects, so the tests pass
// nothing to the arranging functions but a scale. A changed box shows in the layout once
// ArrangeDataPage or the matching refresh has run again, which is why those calls are repeated
// after a change. Arranging also writes back: it can untick boxes or force a choice in the data
// that gets stored.
class PageLayoutTest : public EInvoiceTest {
 protected:
  // The enumerator's integer value is the index into the layout's arrays, so the order of
  // PagePanel and the order of those arrays have to stay in step.
  static int height(PagePanel p) { return PageLayout().panelHeight[static_cast<int>(p)]; }
  static bool visible(PagePanel p) { return PageLayout().panelVisible[static_cast<int>(p)]; }
};

TEST_F(PageLayoutTest, ASimplifiedInvoiceLosesItsOrdinaryBoxesAndTheyStayOffInTheStoredData) {
  EInvoiceData& d = EInvoicePage().Data;
  // All six start ticked, so finding them off afterwards can come only from ArrangeDataPage.
  d.CheckBox_24 = d.CheckBox_212 = d.CheckBox_218 = d.CheckBox_219 = d.CheckBox_151 = d.CheckBox_2111 = true;
  documents::DocHeader().FE_SemplificataOk = true;
  documents::DocHeader().NotaCreditoOk = true;
  ArrangeDataPage();
  // The braced list copies the six values at this point, after the arranging; d is a reference to
  // the page's data, so it already shows what the call changed.
  for (bool on : {d.CheckBox_24, d.CheckBox_212, d.CheckBox_218, d.CheckBox_219, d.CheckBox_151, d.CheckBox_2111})
    EXPECT_FALSE(on);
  EXPECT_FALSE(visible(PagePanel::Payments));
  EXPECT_FALSE(visible(PagePanel::Orders));
  EXPECT_TRUE(visible(PagePanel::Attachments));
  EXPECT_FALSE(PageLayout().titleAndEoriVisible);
  // The caption joins both header flags set above: simplified and credit note.
  EXPECT_EQ(PageLayout().Label6, QStringLiteral("Nota Credito Semplificata"));
  QString text;
  // The round trip through the written text shows that the box is off in what is stored with the
  // document, and not just hidden on the page.
  WriteDocumentEInvoiceData(text);
  EXPECT_FALSE(ReadEInvoiceDataText(text, 2).data.CheckBox_24);
}

TEST_F(PageLayoutTest, PanelHeightsFollowTheirBoxesAndTheScale) {
  EInvoiceData& d = EInvoicePage().Data;
  d.CheckBox_24 = true;
  d.CheckBox_219 = true;
  d.CheckBox_2191 = true;
  ArrangeDataPage(213);
  // At scale 213 an open payments panel is 182 high, while the orders panel, whose box is off,
  // shrinks to its 22 title strip.
  EXPECT_EQ(height(PagePanel::Payments), 182);
  EXPECT_EQ(height(PagePanel::Orders), 22);
  // "Dati Trasporto" holds its own 136, "Dati Reso" closed and "Dati Vettore" open.
  EXPECT_EQ(height(PagePanel::Transport), 136 + 22 + 136 + 9);
  // Kept as a plain number because the next ArrangeDataPage overwrites the layout. Opening one
  // more box swaps a closed 22 for an open 131, so the page must grow by exactly 109.
  const int closedPage = PageLayout().pageHeight;
  d.CheckBox_212 = true;
  ArrangeDataPage(213);
  EXPECT_EQ(PageLayout().pageHeight, closedPage + 131 - 22);
  ArrangeDataPage(300);  // a wide document-type list enlarges every panel
  // The growth is not proportional to the scale: 182 * 300 / 213 would be about 256, while the
  // panel goes from 182 to 218.
  EXPECT_EQ(height(PagePanel::Payments), 218);
  // The carrier box inside the transport panel stays ticked, yet the height falls from 303 to 25:
  // an inner box adds nothing once the outer one is off.
  d.CheckBox_219 = false;
  ArrangeDataPage(213);
  EXPECT_EQ(height(PagePanel::Transport), 22 + 3);
}

// The enclosing panel shows while either total is non-zero and goes when both are zero. Here the
// fund's 12.5 keeps it open although the withholding part is hidden.
TEST_F(PageLayoutTest, WithholdingAndFundShowOnlyWithTheirTotals) {
  documents::DocHeader().TotaleRitAcc = 0;
  documents::DocHeader().TotaleContrb = 12.5;
  ArrangeDataPage();
  EXPECT_FALSE(PageLayout().withholdingVisible);
  EXPECT_TRUE(PageLayout().fundVisible);
  EXPECT_TRUE(PageLayout().withholdingPanelVisible);
  documents::DocHeader().TotaleContrb = 0;
  ArrangeDataPage();
  EXPECT_FALSE(PageLayout().withholdingPanelVisible);
}

TEST_F(PageLayoutTest, TheRecipientsKindNamesItsCodeAndAThirdPartyFixesTheIssuer) {
  EInvoiceData& d = EInvoicePage().Data;
  // This radio button marks a public body: its code is an office code and the PEC field is hidden.
  // Turning it off below brings back the private client's caption and the PEC field.
  d.RadioButton_UPA6 = true;
  ArrangeDataPage();
  EXPECT_EQ(PageLayout().codeCaption, QStringLiteral("Codice Ufficio"));
  EXPECT_FALSE(PageLayout().pecVisible);
  EXPECT_EQ(PageLayout().officeButtonTopic, 11203);
  d.RadioButton_UPA6 = false;
  d.CheckBox_151 = true;
  ArrangeDataPage();
  EXPECT_EQ(PageLayout().codeCaption, QStringLiteral("Codice SdI"));
  EXPECT_TRUE(PageLayout().pecVisible);
  // The issuer choice is forced in the data itself, and the control is then disabled so that the
  // user cannot set one that contradicts the third-party box.
  EXPECT_EQ(d.RadioGroup_16, 2);
  EXPECT_FALSE(PageLayout().issuerEnabled);
  EXPECT_FALSE(PageLayout().selfInvoiceVisible);
  // Rules level 2 has no "Reverse charge": a ticked one is dropped.
  d.CheckBox_2110 = true;
  ArrangeDataPage();
  EXPECT_FALSE(d.CheckBox_2110);
}

TEST_F(PageLayoutTest, OthersShowsTheOptionalDocumentFields) {
  // The virtual stamp box stays ticked through both halves, so the stamp amount appears or
  // disappears by the "others" option alone.
  EInvoicePage().Data.CheckBox_BolVirt = true;
  FatturaPaOptions().CheckBox_AltriDoc = false;
  ArrangeDataPage();
  EXPECT_EQ(PageLayout().documentGroupHeight, 57);
  EXPECT_FALSE(PageLayout().stampAmountVisible);
  EXPECT_FALSE(PageLayout().causaleGridVisible);
  FatturaPaOptions().CheckBox_AltriDoc = true;
  ArrangeDataPage();
  EXPECT_EQ(PageLayout().documentGroupHeight, 164);
  EXPECT_TRUE(PageLayout().stampAmountVisible);
  EXPECT_FALSE(PageLayout().stampReferenceVisible);  // the stamp number belongs to rules level 0
  // The causale has two alternative controls, the grid and the single text; with the option on,
  // the grid takes the text's place.
  EXPECT_TRUE(PageLayout().causaleGridVisible);
  EXPECT_FALSE(PageLayout().causaleTextVisible);
}

TEST_F(PageLayoutTest, SendButtonsNeedAFileTheirStepTheirToolAndTheInteractiveMode) {
  struct Case {
    bool publicBody, fileShown, pecTool, signTool, showPecForPa;
    FatturaPaMode mode;
    bool pec, sign;
  };
  // The last three rows each change one input of the first row, so a hidden PEC button can be
  // traced to that input. The third row differs from the second by showPecForPa alone, which swaps
  // the signature button for the PEC one.
  const Case cases[] = {
      {false, true, true, true, false, FatturaPaMode::Interactive, true, false},    // private client: PEC
      {true, true, true, true, false, FatturaPaMode::Interactive, false, true},     // public body: signature first
      {true, true, true, true, true, FatturaPaMode::Interactive, true, false},      // "Invio pec" also for the PA
      {false, false, true, true, false, FatturaPaMode::Interactive, false, false},  // no file yet
      {false, true, false, true, false, FatturaPaMode::Interactive, false, false},  // no PEC tool
      {false, true, true, true, false, FatturaPaMode::Batch, false, false},         // batch mode
  };
  // Every input is assigned on each turn, so no row inherits a value from the one before it.
  for (const Case& c : cases) {
    EInvoicePage().Data.RadioButton_UPA6 = c.publicBody;
    DataPage().fileShown = c.fileShown;
    WizardTools().PecSendToolConfigured = c.pecTool;
    WizardTools().SignToolConfigured = c.signTool;
    FatturaPaOptions().CheckBox_VisPec = c.showPecForPa;
    DataPageMode().mode = c.mode;
    RefreshSendButtons();
    EXPECT_EQ(PageLayout().pecButtonVisible, c.pec) << c.publicBody << c.fileShown << c.pecTool << int(c.mode);
    EXPECT_EQ(PageLayout().signButtonVisible, c.sign) << c.publicBody << c.fileShown << c.pecTool << int(c.mode);
  }
  // The batch mode of the last row still stands here; the caption follows the portal setting all
  // the same.
  core::SystemData().SendEInvoiceViaPortal = true;
  RefreshSendButtons();
  EXPECT_EQ(PageLayout().pecCaption, QStringLiteral("Portale"));
}

TEST_F(PageLayoutTest, TheExchangeSystemFieldsOpenOnlyWithConsentiModifica) {
  RefreshSdiPage();
  EXPECT_TRUE(PageLayout().sdiModifyVisible);
  EXPECT_TRUE(PageLayout().sdiReadOnly);
  EXPECT_FALSE(PageLayout().sdiClearVisible);
  // The tick is what unlocks the fields: the same refresh gave a read-only page before it.
  DataPage().CheckBox_ModSdi = true;
  RefreshSdiPage();
  EXPECT_FALSE(PageLayout().sdiReadOnly);
  EXPECT_TRUE(PageLayout().sdiStateEnabled);
  // A document that cannot be edited wins over the tick, which is still set, and the box that
  // offers the change disappears too.
  entry::HeaderEditor().DocumentEditable = false;
  RefreshSdiPage();
  EXPECT_TRUE(PageLayout().sdiReadOnly);
  EXPECT_FALSE(PageLayout().sdiModifyVisible);
  EXPECT_EQ(CenterDataPanel(1000, 800), 100);
  // The first result is half the spare width, (1000 - 800) / 2 = 100. Here the same sum would give
  // 50, but the expected offset is 0, so centring is not applied to every pair of sizes.
  EXPECT_EQ(CenterDataPanel(700, 600), 0);
}

TEST_F(PageLayoutTest, ConfirmedCellsAreNormalisedByTheirColumn) {
  // Dereferencing the result relies on a known grid number; an unknown one gives a null pointer,
  // as the last check shows.
  const PageGridRules& payments = *FindPageGrid(kGridPayments);
  // A lone plus stands for the value passed as the fifth argument, so the due date is repeated. In
  // the next check that value is empty and the plus stays as typed.
  EXPECT_EQ(NormalisedGridCell(payments, 2, kPayDueDate, QStringLiteral("+"), QStringLiteral("30/04/2026")),
            QStringLiteral("30/04/2026"));
  EXPECT_EQ(NormalisedGridCell(payments, 1, kPayBank, QStringLiteral("+"), QString()), QStringLiteral("+"));
  // An IBAN loses its surrounding blanks and tab and is put in capitals; a bank name, below, is
  // trimmed but keeps its case.
  EXPECT_EQ(NormalisedGridCell(payments, 1, kPayIban, QStringLiteral(" it60x0542811101000000123456\t"), QString()),
            QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(NormalisedGridCell(payments, 1, kPayAmount, QStringLiteral("200,5"), QString()), QStringLiteral("200,50"));
  EXPECT_EQ(NormalisedGridCell(payments, 1, kPayBank, QStringLiteral(" Banca "), QString()), QStringLiteral("Banca"));
  // A date without its year that refers back (read in January 2027 on a document of the 10th):
  // the latest such day not after the document's; the start of the payment terms and a due date
  // as ever, of the working year.
  core::SetFixedClock(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
  const QDate document(2027, 1, 10);
  // 31/01/2027 falls after the document's 10/01/2027 and is still accepted, since this column does
  // not look backwards.
  EXPECT_EQ(NormalisedGridCell(payments, 1, kPayReferenceDate, QStringLiteral("31/01"), QString(), document),
            QStringLiteral("31/01/2027"));
  EXPECT_EQ(NormalisedGridCell(payments, 1, kPayDueDate, QStringLiteral("31/01"), QString(), document),
            QStringLiteral("31/01/2027"));
  // 31/12/2027 would fall after the document's date, so the year steps back to 2026; the
  // delivery-note date below follows the same rule.
  EXPECT_EQ(NormalisedGridCell(*FindPageGrid(kGridLinkedInvoices), 1, 2, QStringLiteral("31/12"), QString(), document),
            QStringLiteral("31/12/2026"));
  EXPECT_EQ(NormalisedGridCell(*FindPageGrid(kGridDdt), 1, 1, QStringLiteral("28/12"), QString(), document),
            QStringLiteral("28/12/2026"));
  EXPECT_TRUE(IsMandatoryColumn(payments, kPayMode));
  EXPECT_FALSE(IsMandatoryColumn(payments, kPayBank));
  // An optional cell in an odd row is white, while a mandatory one takes the colour passed in; the
  // last argument is therefore the mandatory colour.
  EXPECT_EQ(TableCellColour(payments, kPayBank, 1, 0xE1FFFF), 0xFFFFFFu);
  EXPECT_EQ(TableCellColour(payments, kPayMode, 1, 0xE1FFFF), 0xE1FFFFu);
  EXPECT_NE(TableCellColour(payments, kPayBank, 2, 0xE1FFFF), 0xFFFFFFu);  // even rows darker
  // Contracts borrow the value table of the orders grid, so a change to that table reaches both.
  EXPECT_EQ(FindPageGrid(kGridContracts)->valueTableGrid, kGridOrders);
  EXPECT_EQ(FindPageGrid(999), nullptr);
}

TEST_F(PageLayoutTest, LeavingAFieldNormalisesItOrChecksItsCode) {
  EInvoiceData& d = EInvoicePage().Data;
  d.Ed_2197 = QStringLiteral("12,3");
  d.Ed_2194 = QStringLiteral("3,0");
  d.Ed_21910 = QStringLiteral("5/3/26");
  // The member pointer tells which field was left and so which rule applies: two decimals for
  // 12,3, no needless decimals for 3,0, and a full date for 5/3/26.
  LeaveDataField(&EInvoiceData::Ed_2197);
  LeaveDataField(&EInvoiceData::Ed_2194);
  LeaveDataField(&EInvoiceData::Ed_21910);
  EXPECT_EQ(d.Ed_2197, QStringLiteral("12,30"));
  EXPECT_EQ(d.Ed_2194, QStringLiteral("3"));
  EXPECT_EQ(d.Ed_21910, QStringLiteral("05/03/2026"));
  d.Ed_ITV = QStringLiteral("IT");
  // The number fails the Italian check digit: its first ten digits call for a final 7, and it ends
  // in 0.
  d.Ed_PivaV = QStringLiteral("01234567890");
  LeaveDataField(&EInvoiceData::Ed_PivaV);
  // Exactly one message also means that the three fields normalised above raised none. The
  // assertion stops the test before an empty list is indexed.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Partita IVA errata \"01234567890\"")));
}

TEST_F(PageLayoutTest, APrivateClientAbroadGetsTheForeignCode) {
  EInvoiceData& d = EInvoicePage().Data;
  d.RadioButton_UPA6 = false;
  d.Ed_IT6 = QStringLiteral("DE");
  SetPrivateRecipientCode();
  EXPECT_EQ(d.Ed_CodUf1, QStringLiteral("XXXXXXX"));
  d.Ed_IT6 = QStringLiteral("IT");
  // The second call has to replace the foreign code left by the first, so a code already present
  // does not block the new one.
  SetPrivateRecipientCode();
  EXPECT_EQ(d.Ed_CodUf1, QStringLiteral("0000000"));
}

TEST_F(PageLayoutTest, APublicBodysCodeButtonLeavesTheCodeAndDateButtonsPickADate) {
  EInvoiceData& d = EInvoicePage().Data;
  d.RadioButton_UPA6 = true;
  d.Ed_CodUf1 = QStringLiteral("UFABCD");
  RecipientCodeButton();
  EXPECT_EQ(d.Ed_CodUf1, QStringLiteral("UFABCD"));  // a public body's code is typed
  d.Ed_21910 = QStringLiteral("05/06/2026");
  testing_support::ModalScript cancel({CancelDialog()});  // the date window opens; the user cancels it
  // The script must be running before the call, because the date window holds control inside
  // PickPageDate until something closes it.
  cancel.start();
  PickPageDate(&EInvoiceData::Ed_21910);
  // This proves that the window really opened; without it, an unchanged date could also mean that
  // nothing had happened.
  EXPECT_EQ(cancel.done(), 1u);
  EXPECT_EQ(d.Ed_21910, QStringLiteral("05/06/2026"));              // cancelled: the start date
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.isEmpty());  // the date calculator is built
}

TEST_F(PageLayoutTest, TheCourtesyPdfBecomesTheFirstAttachment) {
  // The file name has 62 characters with its extension, three more than the 59 expected in the
  // grid, so the shortening is exercised and must spare the ".pdf".
  const QString pdf = dataFolder() + QStringLiteral("Fattura 1 del 2026 - Rossi Mario e figli di Bologna centro.pdf");
  ASSERT_TRUE(core::WriteFileBytes(pdf, QByteArray("%PDF-1.4 cortesia")));
  // Row 0 is already taken, which shows that the courtesy copy claims the first row rather than
  // the first free one.
  EInvoicePage().Data.StringGrid_25.rows[0][kAttName] = QStringLiteral("vecchio.txt");
  ASSERT_TRUE(AttachCourtesyPdf(pdf));
  const EInvoiceTable& grid = EInvoicePage().Data.StringGrid_25;
  EXPECT_EQ(grid.cell(0, kAttName).size(), 59);
  EXPECT_TRUE(grid.cell(0, kAttName).endsWith(QStringLiteral(".pdf")));
  EXPECT_EQ(grid.cell(0, kAttFormat), QStringLiteral("PDF"));
  EXPECT_EQ(grid.cell(0, kAttDescription), QStringLiteral("Copia di cortesia in PDF"));
  EXPECT_TRUE(grid.cell(0, kAttFile).endsWith(QStringLiteral("_Copia_di_Cortesia.pdf")));
  // The cell holds a name relative to the year's e-invoice folder, and the file must exist there
  // under that name.
  EXPECT_TRUE(QFile::exists(core::WorkingFolders().EInvoiceYearFolder.file(grid.cell(0, kAttFile))));
  EXPECT_TRUE(EInvoicePage().Data.CheckBox_25);
  EXPECT_EQ(port.messageTexts().value(0), QStringLiteral("La Copia di cortesia in PDF è stata allegata"));
}

TEST_F(PageLayoutTest, ArchivingNamesTheFileAndRecordsPhaseOne) {
  // Emptied first, so that a name found afterwards must come from the archiving.
  documents::DocHeader().nf_Xml.clear();
  ArchiveEInvoiceFile();
  EXPECT_FALSE(documents::DocHeader().nf_Xml.isEmpty());
  EXPECT_TRUE(DataPage().pageModified);
  QStringList record;
  ASSERT_TRUE(core::ReadTextLines(LifeCycleRecordPathOf(documents::CurrentDocumentRef()), record));
  // The phase is the record's second line. Using value() makes a record that is too short fail the
  // comparison instead of reading past the end.
  EXPECT_EQ(record.value(1), QStringLiteral("1"));
  EXPECT_EQ(port.messageTexts().value(0), QStringLiteral("Archiviazione effettuata"));
}

TEST_F(PageLayoutTest, TheCheckPageAndTheGuideFollowTheirChoices) {
  DataPage().Edit_nfXml1 = QStringLiteral("/dati/FattureEl/IT01234560017_00A01.xml");
  FatturaPaOptions().RadioGroup_Link = 1;
  CheckEInvoiceOnline();
  EXPECT_EQ(port.clipboard(), DataPage().Edit_nfXml1);
  ASSERT_EQ(port.opened().size(), 1);
  EXPECT_EQ(port.opened()[0], EInvoiceLinkAddress(1));
  FatturaPaOptions().RadioGroup_Link = 3;  // "Nessuno"
  OpenEInvoiceLink();
  // The count is still the one opening made by the check above, so choice 3 opened nothing.
  EXPECT_EQ(port.opened().size(), 1);
  // The first argument selects the simplified guide; for the ordinary one, the second argument
  // decides between the plain name and the one ending in 2.
  EXPECT_EQ(GetFormatGuideFileName(true, 2), QStringLiteral("Formato_FatturaSemplificata.pdf"));
  EXPECT_EQ(GetFormatGuideFileName(false, 0), QStringLiteral("Formato_FatturaPA.pdf"));
  EXPECT_EQ(GetFormatGuideFileName(false, 2), QStringLiteral("Formato_FatturaPA2.pdf"));
}

// The internal table's window, answering with a row of its own.
struct ChoosingLookupDialog : masters::LookupTableDialog {
  // Keeps the request so that the test can check the path and caption after the window has
  // answered.
  masters::LookupTableRequest seen;
  masters::LookupTableAnswer run(const masters::LookupTableRequest& request) override {
    seen = request;
    masters::LookupTableAnswer answer;
    answer.confirmed = true;
    // The cells are matched to the grid by position: index 1 is the agreement's number and index 6
    // its code, and both are read back from the same columns below.
    answer.rows = {{QString(), QStringLiteral("CONV-2026/7"), QStringLiteral("01/01/2026"), QString(), QString(),
                    QString(), QStringLiteral("Z9Y8X7W6V5"), QStringLiteral("Convenzione Consip")}};
    return answer;
  }
};

TEST_F(PageLayoutTest, AnInternalTableFillsTheRowAndTheHelpPaneFollowsTheTopic) {
  ChoosingLookupDialog dialog;
  masters::InstallLookupTableDialog(&dialog);
  EInvoiceTable& agreements = EInvoicePage().Data.StringGrid_214;
  agreements.rows[1][0] = QStringLiteral("3");
  // The row argument counts from 1, so 2 fills rows[1], the row prepared just above.
  const bool chosen = PickFromInternalTable(214, QStringLiteral("Dati Convenzione"), agreements, 2);
  // Uninstalled before the assertion, because a failing ASSERT leaves the test at once and the
  // program would keep a pointer to a local dialog that no longer exists.
  masters::InstallLookupTableDialog(nullptr);
  ASSERT_TRUE(chosen);
  // The number 214 passed to the call becomes part of the table's file name.
  EXPECT_TRUE(dialog.seen.path.endsWith(QStringLiteral("Tab_Int_214.tab")));
  EXPECT_EQ(dialog.seen.caption, QStringLiteral("Dati Convenzione"));
  EXPECT_EQ(agreements.cell(1, 1), QStringLiteral("CONV-2026/7"));
  EXPECT_EQ(agreements.cell(1, 6), QStringLiteral("Z9Y8X7W6V5"));
  EXPECT_TRUE(agreements.cell(0, 1).isEmpty());  // the other rows stay
  // A column's help topic is its grid's base plus the column index, so reordering the columns
  // would shift the help files they open.
  ShowFieldHelp(FindPageGrid(kGridPayments)->helpBase + kPayIban);
  EXPECT_TRUE(DataPage().helpFile.endsWith(QStringLiteral("Help/TFormDocXml_T2427.rtf")));
}

}  // namespace
