// What the FatturaPA form keeps and does around the blocks: its options, the error list of the
// last creation, the default data file, the payment rows (deadlines, modes, bank columns), the
// transport-document reference of a line, and the attachments viewed and exported safely.
#include <QFile>
#include <functional>

#include "core/custom_parameters.h"
#include "core/tables_currency.h"
#include "core/text_file.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_attachments.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/fatturapa_reference_tables.h"
#include "invoice_fixture.h"

using namespace einvoice;
using namespace invoice_fixture;

namespace {

// Exercises the form's services around the XML file through the session's shared state: the
// options, the page's data, the document header and the tables kept there. Tests set that state
// directly, call one service and read back the tables, the files on disk or the messages collected
// by the port, which stands in for the user's dialogs. Since options and data outlive a single
// call, table-driven tests reset them before each case. Attachments and error lists need a file
// written first, because they are read from what the last creation left.
class FatturaPaPageTest : public InvoiceTest {};

// Gives the live table of the page, not a copy, so writing through it changes what the payment
// services read.
EInvoiceTable& Payments() { return EInvoicePage().Data.StringGrid_242; }

}  // namespace

// A stored value is the entry plus 3, so 5 gives entry 2 and 3 gives entry 0. Anything that falls
// outside the group goes back to the first entry: 0 would give -3, and 9 would give 6 in a group
// of four.
TEST_F(FatturaPaPageTest, RadioChoicesAreStoredAsTheirEntryPlusThree) {
  EXPECT_EQ(StoredRadioEntry(5, 3), 2);
  EXPECT_EQ(StoredRadioEntry(3, 3), 0);
  EXPECT_EQ(StoredRadioEntry(0, 3), 0);  // an old file: the first entry
  EXPECT_EQ(StoredRadioEntry(9, 4), 0);
  FatturaPaOptions().RadioGroup_Antpr = 2;  // "Nessuna anteprima"
  FatturaPaOptions().CheckBox_EnRitAc = true;
  StoreFatturaPaOptions();
  EXPECT_EQ(core::Customisation().EInvoicePreviewKind, 5);
  // Puts the defaults back in memory, so the values checked below can only come from the stored
  // customisation.
  FatturaPaOptions() = FatturaPaOptionsState();
  LoadFatturaPaOptions();
  EXPECT_EQ(FatturaPaOptions().RadioGroup_Antpr, 2);
  EXPECT_TRUE(FatturaPaOptions().CheckBox_EnRitAc);
}

TEST_F(FatturaPaPageTest, TheErrorListComesBackOnlyForTheSameDocument) {
  EXPECT_EQ(RestoreXmlErrorList(QStringLiteral("Fattura N. 1")), QStringList());  // no file yet
  addLine(QString(), QStringLiteral("Solo testo"), 0, 0, 22);
  WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false);
  const QStringList list = FatturaPaWriter().Memo_Err;
  ASSERT_TRUE(SaveXmlErrorList(list));
  EXPECT_EQ(XmlErrorListPath(), core::WorkingFolders().DocumentsFolder.file(QStringLiteral("ErroriXml.dat")));
  const QString caption = FatturaPaWriter().FormCaption;
  EXPECT_EQ(RestoreXmlErrorList(caption), list);
  // The caption is the key and must match entirely. The mark of a modified document is enough to
  // make the list stale, just like another number or date.
  EXPECT_EQ(RestoreXmlErrorList(caption + QStringLiteral(" [modific.]")), QStringList());
  EXPECT_EQ(RestoreXmlErrorList(QStringLiteral("Fattura N. 2 del 16/03/2026")), QStringList());
}

TEST_F(FatturaPaPageTest, TheDefaultDataLieInTheDocumentsFolderUntilDeleted) {
  EInvoicePage().Data.Cbt_Divisa4 = QStringLiteral("USD");
  ASSERT_TRUE(SaveDefaultEInvoiceData());
  EXPECT_EQ(EInvoiceDefaultsPath(), core::WorkingFolders().DocumentsFolder.file(QStringLiteral("ParDocXml9.dat")));
  // Clears the USD from memory, so finding it again proves that it was read from the file.
  EInvoicePage().Data = EInvoiceData();
  LoadEInvoiceDataDefaults(EInvoiceDefaultsPath());
  EXPECT_EQ(EInvoicePage().Data.Cbt_Divisa4, QStringLiteral("USD"));
  DeleteDefaultEInvoiceData();
  EXPECT_FALSE(QFile::exists(EInvoiceDefaultsPath()));
  DeleteDefaultEInvoiceData();  // nothing to delete: no question, no message
  // The page still holds USD from the first load. With the file gone, loading must bring back the
  // built-in EUR rather than leave the page as it is.
  LoadEInvoiceDataDefaults(EInvoiceDefaultsPath());
  EXPECT_EQ(EInvoicePage().Data.Cbt_Divisa4, QStringLiteral("EUR"));
  // Covers the whole test, so neither saving nor deleting may show a message.
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// The guess rests on words in the description, and an empty result means that no mode is
// recognised. The specific wording must win over the general one: "contanti" gives MP01, but
// "Contanti presso Tesoreria" gives MP04. Terms such as "30 gg d.f." do not disturb it.
TEST_F(FatturaPaPageTest, APaymentDescriptionNamesItsMode) {
  const std::pair<const char*, const char*> cases[] = {
      {"Rimessa diretta contanti", "MP01"},     {"R.I.D. utenze", ""},          {"SEPA Direct Debit B2B", "MP21"},
      {"Bonifico bancario 30 gg d.f.", "MP05"}, {"Ri.Ba. 60 gg f.m.", "MP12"},  {"Assegno circolare", "MP03"},
      {"Contanti presso Tesoreria", "MP04"},    {"Bollettino postale", "MP18"}, {"Pagamento alla consegna", ""},
  };
  for (const auto& [description, mode] : cases) {
    SCOPED_TRACE(description);
    EXPECT_EQ(GuessPaymentMode(QString::fromUtf8(description)), QLatin1String(mode));
  }
}

TEST_F(FatturaPaPageTest, DeadlinesBecomePaymentRowsWithTheBankRule) {
  PaymentDefaults() = {QStringLiteral("Banca di Bologna"),
                       QStringLiteral("IT60X0542811101000000123456"),
                       QString(),
                       QString(),
                       QString(),
                       QString()};
  EInvoiceData& d = EInvoicePage().Data;
  // The entry counts from zero, so 4 is MP05 and 0, used further down, is MP01.
  d.Cb_CondPag6 = 4;  // MP05
  Payments().clear(9);
  // Fills all nine rows with old values, so the test can tell which cells the import overwrites,
  // which it blanks and which it leaves alone.
  for (QStringList& row : Payments().rows) {
    row[kPayDueDate] = QStringLiteral("01/01/2026");
    row[kPayAmount] = QStringLiteral("5,00");
    row[kPayBeneficiary] = QStringLiteral("Mario Bianchi");
  }
  // The count comes first, then a date and an amount for each deadline. Three deadlines fill rows
  // 0 to 2.
  documents::DocHeader().sScadDoc = QStringLiteral("3|30/04/2026|100,00|31/05/2026|100,00|30/06/2026|122,00|");
  ImportPaymentsFromDeadlines(true, false);
  EXPECT_EQ(port.messageTexts().join(QString()).contains(QStringLiteral("Sono state importare 3 scadenze")), true);
  EXPECT_EQ(Payments().cell(2, kPayDueDate), QStringLiteral("30/06/2026"));
  EXPECT_EQ(Payments().cell(2, kPayMode), QStringLiteral("MP05"));
  EXPECT_EQ(Payments().cell(2, kPayBank), QStringLiteral("Banca di Bologna"));
  // The rows beyond the three deadlines must lose their old date and amount, or they would count
  // as further payments.
  for (int row = 3; row < 9; ++row) {
    EXPECT_EQ(Payments().cell(row, kPayDueDate), QString());
    EXPECT_EQ(Payments().cell(row, kPayAmount), QString());
    EXPECT_EQ(Payments().cell(row, kPayBeneficiary), QStringLiteral("Mario Bianchi"));  // only a full import blanks it
  }

  // "riporta": cash loses the bank columns, a transfer keeps them.
  d.Cb_CondPag6 = 0;  // MP01
  // Row 0 received the default bank from the import, so an empty bank here means that changing to
  // cash removed it.
  SetPaymentModeOfRow(0);
  EXPECT_EQ(Payments().cell(0, kPayMode), QStringLiteral("MP01"));
  EXPECT_EQ(Payments().cell(0, kPayBank), QString());
  d.Cb_CondPag6 = 4;
  SetPaymentModeOfRow(1);
  EXPECT_EQ(Payments().cell(1, kPayIban), QStringLiteral("IT60X0542811101000000123456"));
}

TEST_F(FatturaPaPageTest, APaymentCodeWithoutDeadlinesGivesOneRowOfTheTotal) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The header has a payment code but no deadline list, so the import makes one row out of the
  // document total. It also works out the mode, selects it on the form and turns the payments
  // block on.
  h.COPASC9 = 305;
  h.TOT_FATTURA = 1000;
  ImportPaymentsFromDeadlines(true, true);
  EXPECT_EQ(Payments().cell(0, kPayMode), QStringLiteral("MP05"));
  // Compared as a number, so the check does not depend on how the amount is formatted in the cell.
  EXPECT_EQ(core::ParseAmountCode12(Payments().cell(0, kPayAmount)), 1000);
  EXPECT_EQ(EInvoicePage().Data.Cb_CondPag6, 4);
  EXPECT_TRUE(EInvoicePage().Data.CheckBox_24);
  EXPECT_EQ(port.messageTexts().join(QString()).contains(QStringLiteral("E’ stata importata una sola scadenza")), true);
}

// Each case prepares the payments block and tells whether the warning is due. Bank details are
// expected for a transfer (MP05) and a RiBa (MP12) but not for cash (MP01), and the missing IBAN
// is named only for the transfer. An absent payments block is reported only when the option asks
// for it.
TEST_F(FatturaPaPageTest, PaymentChecksBeforeTheFileIsCreated) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool warned;
    bool ibanNamed = false;  // the box says the bank transfer lacks its IBAN
  };
  const auto firstRow = [](const char* mode) {
    // Without this box the block counts as absent, and the row below it would not be what the case
    // tests.
    EInvoicePage().Data.CheckBox_24 = true;
    Payments().rows[0][kPayMode] = QLatin1String(mode);
    Payments().rows[0][kPayAmount] = QStringLiteral("100,00");
  };
  const Case cases[] = {
      {"no payments, asked for", [] { FatturaPaOptions().CheckBox_CkPag = true; }, true},
      {"no payments, not asked", [] {}, false},
      {"transfer without bank", [&] { firstRow("MP05"); }, true, true},
      {"RiBa without bank", [&] { firstRow("MP12"); }, true},
      {"transfer with its IBAN",
       [&] {
         firstRow("MP05");
         Payments().rows[0][kPayIban] = QStringLiteral("IT60X0542811101000000123456");
       },
       false},
      {"cash without bank",
       [] {
         EInvoicePage().Data.CheckBox_24 = true;
         Payments().rows[0][kPayMode] = QStringLiteral("MP01");
         Payments().rows[0][kPayAmount] = QStringLiteral("100,00");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages pile up in the port, so those of the previous case must go before this one is
    // judged.
    port.clear();
    FatturaPaOptions() = FatturaPaOptionsState();
    // Empties the payments table too, otherwise the IBAN or mode of an earlier case would remain
    // in the first row.
    EInvoicePage().Data = EInvoiceData();
    c.setUp();
    CheckPayments(documents::DocHeader(), documents::DocParams(), false);
    EXPECT_EQ(port.messageTexts().join(QString()).contains(QStringLiteral("Controllare i dati relativi ai Pagamenti")),
              c.warned);
    EXPECT_EQ(port.messageTexts().join(QString()).contains(QStringLiteral(
                  "Controllare i dati relativi ai Pagamenti\nManca l'IBAN del bonifico (MP05) della prima riga dei "
                  "Pagamenti")),
              c.ibanNamed)
        << port.messageTexts().join(u'|').toStdString();
  }
}

// An agent's invoice under split payment: 4.928,75 less the Enasarco withheld (369,75) is due
// 4.559,00. With none of the Enasarco options the file writes the contribution nowhere, so
// instalments of 4.559,00 fall short of what the file says is due with no reason in it: told.
TEST_F(FatturaPaPageTest, AWithheldContributionWrittenNowhereLeavesThePaymentsShort) {
  struct Case {
    const char* name;
    // Two instalments of 2279,50 make 4.559,00 and two of 2464,375 make 4.928,75. The third
    // decimal is needed to split the larger sum exactly in half.
    const char* paid;  // the two instalments' amounts
    bool writtenAsWithholding;
    bool warned;
  };
  const Case cases[] = {
      {"written nowhere", "2279,50", false, true},
      {"written nowhere, the instalments holding it", "2464,375", false, false},
      {"written as a withholding", "2279,50", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    FatturaPaOptions() = FatturaPaOptionsState();
    // The only option that differs between the cases. When the contribution is written as a
    // withholding, the file itself explains the gap of 369,75 and no warning is due.
    FatturaPaOptions().CheckBox_EnRitAc = c.writtenAsWithholding;
    // A header of its own, apart from the session's, carries just the amounts that the check
    // compares.
    documents::Rec_TestFatt2v h;
    h.SplitPaymentOk = true;
    h.TotaleContrb = 369.75;
    // Negative because the contribution is withheld, as in the general data tests.
    h.PercContrb3 = -8.5f;
    h.TOT_FATTURA = 4559.00;
    EInvoicePage().Data = EInvoiceData();
    EInvoicePage().Data.CheckBox_24 = true;
    for (int row = 0; row < 2; ++row) {
      Payments().rows[row][kPayMode] = QStringLiteral("MP05");
      // The IBAN is filled in so that the warning about a transfer without bank details stays out
      // of the way.
      Payments().rows[row][kPayIban] = QStringLiteral("IT60X0542811101000000123456");
      Payments().rows[row][kPayAmount] = QLatin1String(c.paid);
    }
    CheckPayments(h, documents::DocParams(), false);
    const QString boxes = port.messageTexts().join(u'|');
    EXPECT_EQ(boxes.contains(QStringLiteral("Controllare i dati relativi ai Pagamenti\n4 559,00 < 4 928,75 (369,75)\n"
                                            "I pagamenti sono inferiori al totale del documento meno la ritenuta")),
              c.warned)
        << boxes.toStdString();
  }
}

TEST_F(FatturaPaPageTest, TheTransportDocumentOfALine) {
  // Works on a copy of an empty table, so the session's page is not touched.
  EInvoiceTable ddt = EInvoiceData().StringGrid_218;
  EXPECT_EQ(GetDdtReferenceOfLine(ddt, 1), QString());
  ddt.rows[0] = {QStringLiteral("12"), QStringLiteral("02/03/2026"), QString()};
  EXPECT_EQ(GetDdtReferenceOfLine(ddt, 7), QStringLiteral("DDT N. 12 del 02/03/2026"));  // one covers every line
  ddt.rows[0][2] = QStringLiteral("1 2");
  ddt.rows[1] = {QStringLiteral("15"), QStringLiteral("05/03/2026"), QStringLiteral("3 10")};
  EXPECT_EQ(GetDdtReferenceOfLine(ddt, 10), QStringLiteral("DDT N. 15 del 05/03/2026"));
  EXPECT_EQ(GetDdtReferenceOfLine(ddt, 4), QString());
}

TEST_F(FatturaPaPageTest, LineReferencesThatAreNotNumbersAreReported) {
  EInvoiceData& d = EInvoicePage().Data;
  d.CheckBox_218 = true;
  d.StringGrid_218.rows[0] = {QStringLiteral("12"), QStringLiteral("02/03/2026"), QStringLiteral("1 3 10")};
  // The comma is not a separator here, so "1,3" stays one piece. It is written to the file as it
  // stands and reported as not numeric, while "1 3 10" gives three separate references.
  d.StringGrid_218.rows[1] = {QStringLiteral("15"), QStringLiteral("05/03/2026"), QStringLiteral("1,3")};
  addLine(QStringLiteral("VITI8"), QStringLiteral("Viti"), 1, 10, 22);
  documents::RecalculateDocumentTotals();
  WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false);
  EXPECT_EQ(ReadTexts(writtenFile(), QStringLiteral("RiferimentoNumeroLinea")), QStringList({"1", "3", "10", "1,3"}));
  EXPECT_TRUE(errorList().contains(
      QStringLiteral("1 -> 2.1.8 - Il dato \"Riferimento Numero Linea\" nella tabella non è numerico (1,3)")))
      << errorList().toStdString();
}

TEST_F(FatturaPaPageTest, AnAttachmentIsViewedUnderASafeNameAndNeverRunAsAProgram) {
  addLine(QStringLiteral("VITI8"), QStringLiteral("Viti"), 1, 10, 22);
  documents::RecalculateDocumentTotals();
  const QByteArray pdf = addAttachment();
  EInvoiceData& d = EInvoicePage().Data;
  // Row 0 gets a name with folders and a leading dot, and a format that denotes a script. Viewing
  // it must leave a plain "profile" in the temporary folder and open nothing.
  d.StringGrid_25.rows[0][kAttName] = QStringLiteral("../../home/utente/.profile");
  d.StringGrid_25.rows[0][kAttFormat] = QStringLiteral("SH");
  // Points to the same stored file as row 0, so both attachments carry the same bytes and differ
  // only in name and format.
  d.StringGrid_25.rows[1] = {QStringLiteral("foto cantiere"), QString(), QStringLiteral("pdf"), QString(),
                             d.StringGrid_25.rows[0][kAttFile]};
  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  // Counts the attachments from 1, whereas ViewAttachment and ExportAttachment take the row from
  // 0: both 2 here and 1 below mean "foto cantiere".
  EXPECT_EQ(QByteArray::fromBase64(ReadAttachmentFromXml(2).toLatin1()), pdf);

  ViewAttachment(0);
  EXPECT_TRUE(port.opened().isEmpty());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("non viene aperto")));
  EXPECT_TRUE(
      QFile::exists(core::WorkingFolders().TempFolder + QStringLiteral("profile")));  // no folders, no hidden file

  ViewAttachment(1);
  ASSERT_EQ(port.opened().size(), 1);
  EXPECT_EQ(port.opened().first(), core::WorkingFolders().TempFolder + QStringLiteral("foto cantiere.pdf"));
  QByteArray shown;
  ASSERT_TRUE(core::ReadFileBytes(port.opened().first(), shown));
  EXPECT_EQ(shown, pdf);

  const QString target = dataFolder() + QStringLiteral("esportato.pdf");
  // Prepares the answer to the file dialog, so it must come before the export that asks for it.
  port.chooseNextFile(target);
  ExportAttachment(1);
  QByteArray exported;
  ASSERT_TRUE(core::ReadFileBytes(target, exported));
  EXPECT_EQ(exported, pdf);

  ViewAttachment(2);  // no third attachment in the file
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nessun file da visualizzare")));
}

TEST_F(FatturaPaPageTest, AChosenFileIsCopiedIntoTheYearFolderAndNamesTheRow) {
  // The name has 70 characters, more than the row's name column keeps, so the shortening below
  // comes into play.
  const QString name = QStringLiteral("Relazione tecnica dei lavori eseguiti nel cantiere di via Roma 12.docx");
  const QString chosen = dataFolder() + name;
  ASSERT_TRUE(core::WriteFileBytes(chosen, "relazione"));
  port.chooseNextFile(chosen);
  SelectAttachment(0);
  const EInvoiceTable& g = EInvoicePage().Data.StringGrid_25;
  // The stored file keeps the full name, preceded by the invoice's own file name and an
  // underscore.
  const QString stored = documents::DocHeader().nf_Xml + QLatin1Char('_') + name;
  EXPECT_EQ(g.cell(0, kAttFile), stored);
  QByteArray copy;
  ASSERT_TRUE(core::ReadFileBytes(core::WorkingFolders().EInvoiceYearFolder.file(stored), copy));
  EXPECT_EQ(copy, QByteArray("relazione"));
  // The cut falls on the stem, not on the end: 54 characters of it and the five of ".docx" make
  // 59.
  EXPECT_EQ(g.cell(0, kAttName).size(), 59);
  EXPECT_TRUE(g.cell(0, kAttName).endsWith(QStringLiteral(".docx")));
  EXPECT_EQ(g.cell(0, kAttFormat), QStringLiteral("DOCX"));
}
