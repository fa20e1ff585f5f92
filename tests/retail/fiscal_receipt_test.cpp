// The receipt: its lines by department, the totals and the discount factor, "=", the touch
// screen's direct sending, a register that does not take the receipt, and the receipt form.
#include "retail/fiscal_receipt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/system_data.h"
#include "core/user_actions.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "paying_receipt_form.h"
#include "retail/forms/receipt_form.h"
#include "retail/loyalty_points.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/pty_pair.h"
#include "support/required_tools.h"

namespace {

// Takes a sale from its document lines to the commands a register receives. AddLine and ShopLines
// append to the shared current document; the tests then either call the calculating functions on a
// bare ReceiptValues or run PrintFiscalReceipt or the form as a whole. SetUp writes the options
// into global state and chooses a register that works through files in the test's own folder, so a
// test that wants another register or folder changes those globals afterwards. OpenReceipt has to
// follow the adding of lines, because it saves the ones present at that moment.
class FiscalReceiptTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    QDir().mkpath(pathOf(QStringLiteral("Cassa")));
    core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("Cassa/")));
    core::SystemDataState& s = core::SystemData();
    s.RegisterKind = 12;             // command files: nothing to plug in
    s.RegisterShowCashForm = false;  // the receipt itself is tested, not the cash window before it
    // Prices with VAT and departments by rate: the receipt's departments are what is tested.
    s.SalePricesIncludeVat = true;
    s.RegisterDepartmentsByVat = true;
    // The position in this list gives the department number: 22 % goes to department 1, 10 % to 2,
    // 4 % to 3 and rate 0 to 4.
    s.RegisterDepartmentVatCodes = {22, 10, 4, 0};
    retail::ClearLoyaltyState();
    retail::InstallReceiptWindows(nullptr);
  }
  void TearDown() override {
    // A test may have installed a window that was local to its body and is already destroyed here,
    // so the pointer is dropped first.
    retail::InstallReceiptWindows(nullptr);
    // The nodes added by AddLine outlive the test body; freeing them lets the next test start from
    // an empty list.
    documents::FreeDocumentLines();
    FormsTest::TearDown();
  }
  // Appends one article to the current document, which then holds the node until
  // FreeDocumentLines. The price includes VAT, as SetUp chooses, and the code is the first four
  // letters in capitals: "Pane integrale" gives "PANE".
  static void AddLine(const QString& text, double qty, double price, double vat) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = text.left(4).toUpper();
    node->REC.DSCR = text;
    node->REC.QTA1 = qty;
    node->REC.PRZ = price;
    node->REC.IVA3 = vat;
    documents::AppendDocumentLine(node);
  }
  // The receipt form as the sale opens it: the session ready on the lines the sale handed over.
  static void OpenReceipt(retail::FiscalReceiptSession& session, retail::TFormRegCas& form) {
    // The session is built by the test and not by PrintFiscalReceipt, so the lines file, the
    // session's own lines and its ready flag are prepared by hand before the form is filled.
    documents::SaveLinesToFile(core::InTempFolder(retail::kReceiptLinesFile), false);
    session.showLines();
    session.ready = true;
    form.showLines();
    form.showValues();
  }
  // A basket of 7 + 12 + 6 + 4.50 = 29.50 with 7 pieces in all. The rate 22 occurs twice and the
  // rates are out of department order, so both merging and sorting show in the results.
  static void ShopLines() {
    AddLine(QStringLiteral("Pane integrale"), 2, 3.5, 4);
    AddLine(QStringLiteral("Vino rosso"), 1, 12, 22);
    AddLine(QStringLiteral("Biscotti"), 3, 2, 10);
    AddLine(QStringLiteral("Detersivo"), 1, 4.5, 22);
  }
};

// The conversion rewrites the document's own list. Department 1 gathers the two lines at 22 %, 12
// + 4.50 = 16.50; department 2 has 3 x 2 = 6 at 10 %; department 3 has 2 x 3.50 = 7 at 4 %.
TEST_F(FiscalReceiptTest, DepartmentModeGivesOneLinePerDepartmentInOrder) {
  ShopLines();
  retail::ConvertLinesToDepartmentTotals();
  QStringList texts;
  QList<double> prices;
  for (documents::ARTC* p = documents::Doc().CurrentDocLines; p; p = p->Pasucc) {
    texts << p->REC.DSCR;
    prices << p->REC.PRZ;
  }
  // No article of the basket is at rate 0, yet the list still ends with a fourth entry, without
  // text and at price 0.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Reparto 1"), QStringLiteral("Reparto 2"), QStringLiteral("Reparto 3"),
                                QString()}));
  EXPECT_EQ(prices, (QList<double>{16.5, 6, 7, 0}));
  const retail::ReceiptLinesView view = retail::BuildReceiptLines(true, false, 0);
  EXPECT_EQ(view.subtotal, 29.5);
  EXPECT_EQ(view.caption, QStringLiteral(" Riepilogo "));
  EXPECT_FALSE(view.mismatch);  // never reported in department mode
}

TEST_F(FiscalReceiptTest, SubtotalMismatchIsReportedOutsideDepartmentMode) {
  ShopLines();
  const retail::ReceiptLinesView view = retail::BuildReceiptLines(false, false, 2900);
  EXPECT_TRUE(view.mismatch);
  EXPECT_EQ(view.caption, QStringLiteral(" Quantità totale 7 "));
  EXPECT_FALSE(retail::BuildReceiptLines(false, false, 2950).mismatch);
}

// The line itself stays positive, 1 x 50; the return flag turns the subtotal to -50, and the total
// in cents to compare with is negative too. The sign then has to survive the total written as
// text, "-50,00", and its way back to a number in the receipt.
TEST_F(FiscalReceiptTest, ReturnSaleShowsANegativeSubtotalAndSendsANegativeTotal) {
  AddLine(QStringLiteral("Scarpe"), 1, 50, 22);
  retail::ReceiptState().SaleIsReturn = true;
  const retail::ReceiptLinesView view = retail::BuildReceiptLines(false, true, -5000);
  EXPECT_EQ(view.subtotal, -50);
  retail::ReceiptValues v;
  v.subtotal = view.subtotal;
  retail::RecalcReceiptTotals(v);
  EXPECT_EQ(v.total, QStringLiteral("-50,00"));
  const retail::Receipt receipt = retail::BuildReceipt(view, v, true);
  EXPECT_EQ(receipt.total, -50);
  EXPECT_TRUE(receipt.isReturn);
}

// The factor is the share of the subtotal still due: (40 - 10) / 40 = 0.75, and 0 when all of it
// is written off. A subtotal of 0 gives 1 instead of a division by zero, and an empty write-off
// counts as nothing. The result is read from the global receipt state, which each recalculation
// overwrites.
TEST_F(FiscalReceiptTest, DiscountFactorFollowsTheWriteOff) {
  struct Case {
    double subtotal;
    const char* writeOff;
    double factor;
  };
  for (const Case& c : {Case{40, "40", 0}, Case{40, "10", 0.75}, Case{0, "5", 1}, Case{40, "", 1}}) {
    retail::ReceiptValues v;
    v.subtotal = c.subtotal;
    v.writeOff = QString::fromLatin1(c.writeOff);
    retail::RecalcReceiptTotals(v);
    EXPECT_DOUBLE_EQ(retail::ReceiptState().ReceiptDiscountFactor, c.factor) << c.writeOff;
  }
}

// With 50,00 in the first of two payments, 63.50 - 50 = 13.50 goes into the second. With a single
// payment left empty, the whole 63.50 goes into the first.
TEST_F(FiscalReceiptTest, SettleWithTwoPaymentsPutsTheMissingAmountIntoTheSecond) {
  retail::ReceiptValues v;
  v.subtotal = 63.5;
  v.paymentCount = 2;
  v.payments[0] = QStringLiteral("50,00");
  v.lastEditedPayment = true;
  retail::SettleReceipt(v);
  EXPECT_EQ(v.payments[1], QStringLiteral("13,50"));
  // The payments match the total exactly, so both an empty change and one that reads as zero are
  // accepted.
  EXPECT_TRUE(v.change.isEmpty() || retail::ReceiptAmount(v.change) == 0);
  // one payment and nothing paid: the total
  retail::ReceiptValues one;
  one.subtotal = 63.5;
  retail::SettleReceipt(one);
  EXPECT_EQ(one.payments[0], QStringLiteral("63,50"));
}

// What the payments typed leave unpaid of a receipt of 16,47 (a return's -16,47), a cent allowed:
// nothing typed pays the whole with the first kind; a sale's payment left empty among several
// takes the rest; a return's refund counts in its own, negative, direction; only the payments of
// the count shown count; a write-off lowers what is due.
TEST_F(FiscalReceiptTest, TheAmountMissingOfAReceiptPaidShort) {
  // In these rows missing is an unsigned distance, for returns too. A refund typed as +10,00 moves
  // away from the -16,47 due, hence 16.47 + 10 = 26.47. One cent short counts as paid, but two
  // cents are reported in full as 0.02, without taking off the allowed cent. With 0,47 written
  // off, 16.47 - 0.47 - 10 leaves 6.00.
  const struct {
    const char* name;
    bool isReturn;
    int count;
    QStringList payments;
    const char* writeOff;
    double missing;
  } cases[] = {
      {"nothing typed", false, 1, {}, "", 0},
      {"card 10,00", false, 1, {QStringLiteral("10,00")}, "", 6.47},
      {"paid whole", false, 1, {QStringLiteral("16,47")}, "", 0},
      {"cash over the total", false, 1, {QStringLiteral("20,00")}, "", 0},
      {"one cent short", false, 1, {QStringLiteral("16,46")}, "", 0},
      {"two cents short", false, 1, {QStringLiteral("16,45")}, "", 0.02},
      {"a payment typed 0", false, 1, {QStringLiteral("0")}, "", 0},
      {"a second payment beyond the count", false, 1, {QStringLiteral("10,00"), QStringLiteral("6,47")}, "", 6.47},
      {"two payments short", false, 2, {QStringLiteral("10,00"), QStringLiteral("5,00")}, "", 1.47},
      {"two payments whole", false, 2, {QStringLiteral("10,00"), QStringLiteral("6,47")}, "", 0},
      {"the second payment empty takes the rest", false, 2, {QStringLiteral("10,00")}, "", 0},
      {"the third payment empty takes the rest", false, 3, {QStringLiteral("10,00"), QStringLiteral("5,00")}, "", 0},
      {"three payments short",
       false,
       3,
       {QStringLiteral("10,00"), QStringLiteral("5,00"), QStringLiteral("1,00")},
       "",
       0.47},
      {"the rest written off", false, 1, {QStringLiteral("10,00")}, "6,47", 0},
      {"part written off", false, 1, {QStringLiteral("10,00")}, "0,47", 6.00},
      {"a refund short", true, 1, {QStringLiteral("-10,00")}, "", 6.47},
      {"a refund whole", true, 1, {QStringLiteral("-16,47")}, "", 0},
      {"a refund over the total", true, 1, {QStringLiteral("-20,00")}, "", 0},
      {"a refund typed positive", true, 1, {QStringLiteral("10,00")}, "", 26.47},
      {"a refund's second payment empty", true, 2, {QStringLiteral("-10,00")}, "", 6.47},
      {"nothing refunded", true, 2, {}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    retail::ReceiptValues v;
    v.subtotal = c.isReturn ? -16.47 : 16.47;
    v.paymentCount = c.count;
    // Payments are filled in even past paymentCount: the row with a second payment beyond the
    // count needs 6,47 to be there and be ignored.
    for (int i = 0; i < c.payments.size(); ++i) v.payments[i] = c.payments[i];
    v.writeOff = QString::fromLatin1(c.writeOff);
    // Differences such as 16.47 - 10 are not exact in binary, so a tiny tolerance is needed.
    EXPECT_NEAR(retail::ReceiptAmountMissing(v, c.isReturn), c.missing, 1e-9);
    // Boxes of the row before are dropped, so that the count below concerns this row alone.
    port.clear();
    core::NoteUserAction();  // each row a new press of "Stampa": its box is not a repeat
    // ReceiptPaidWhole both answers and shows the error box; its last argument is the closing
    // advice that ends up in the message. Its answer has to agree with the amount missing.
    EXPECT_EQ(retail::ReceiptPaidWhole(v, c.isReturn, QStringLiteral("usare \"Abbuona\"")), c.missing == 0);
    const QStringList said = port.messageTexts();
    if (c.missing == 0) {
      EXPECT_EQ(said, QStringList{});
    } else {
      // This stops the test if no box was shown, before the first one is read.
      ASSERT_EQ(said.size(), 1);
      // The amount is shown with two decimals and a comma: 6 appears as "6,00" and 0.02 as "0,02".
      EXPECT_EQ(said[0], QStringLiteral("Errore: Il pagamento è inferiore al totale dello scontrino: mancano %1 €. "
                                        "Completare il pagamento (anche come \"Non riscosso\") o usare \"Abbuona\".")
                             .arg(QString::number(c.missing, 'f', 2).replace(u'.', u',')));
    }
  }
}

// No line is added and the total is "0": the call returns false with a message, and no receipt
// window is installed to be opened.
TEST_F(FiscalReceiptTest, EmptySaleAsksForArticlesFirst) {
  int payment = 2;
  EXPECT_FALSE(retail::PrintFiscalReceipt(QStringLiteral("0"), QString(), QString(), payment, false));
  EXPECT_TRUE(port.messageTexts().join(QString()).contains(QStringLiteral("Inserire prima gli articoli")));
}

TEST_F(FiscalReceiptTest, FromTouchScreenWithoutViewingSendsAtOnceAndStoresNoPayment) {
  ShopLines();
  core::Customisation().ReceiptShowFromTouch = false;
  core::Customisation().ReceiptUnloadStock = true;
  // 99 is a marker: it would be overwritten if this way of sending recorded a payment.
  retail::ReceiptState().ReceiptPayments.amounts[0] = 99;
  int payment = 3;
  EXPECT_TRUE(retail::PrintFiscalReceipt(QStringLiteral("29,50"), QString(), QString(), payment, true));
  EXPECT_EQ(payment, 3);
  EXPECT_EQ(retail::ReceiptState().ReceiptPayments.amounts[0], 99);  // no payment record
  EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("Cassa/Scontrino.txt"))));
  EXPECT_TRUE(QFileInfo::exists(core::InTempFolder(retail::kReceiptLinesFile)));
  // The lines survive in the temporary file checked above, while the list in memory is gone, so
  // pointers to its nodes must not be kept across the call.
  EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);  // the caller rebuilds its lines
}

using PrintingForm = retail_testing::PayingReceiptForm;

TEST_F(FiscalReceiptTest, ReceiptTheRegisterDidNotTakeIsNotPrinted) {
  ShopLines();
  PrintingForm form;
  // This window types 50,00 in cash and prints by itself. It is installed by pointer, so it has to
  // outlive both calls below.
  retail::InstallReceiptWindows(&form);
  // This folder is never created, so the command file cannot be written and the sending fails.
  core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("manca/")));
  int payment = 0;
  EXPECT_FALSE(retail::PrintFiscalReceipt(QStringLiteral("29,50"), QString(), QString(), payment, false));
  EXPECT_FALSE(form.accepted);  // the form stays open to send again
  EXPECT_TRUE(port.messageTexts().join(QString()).contains(QStringLiteral("Lo scontrino non è stato stampato.")));
  // and a register that takes it
  core::WorkingFolders().FiscalPrinterFolder = core::WorkingFolder(pathOf(QStringLiteral("Cassa/")));
  // The basket is added again for the second sale. The change below, 50 - 29.50 = 20.50, counts
  // one basket, not two.
  ShopLines();
  EXPECT_TRUE(retail::PrintFiscalReceipt(QStringLiteral("29,50"), QString(), QString(), payment, false));
  EXPECT_TRUE(form.accepted);
  EXPECT_EQ(retail::ReceiptState().ReceiptPayments.amounts[0], 50);
  EXPECT_DOUBLE_EQ(retail::ReceiptState().ReceiptPayments.change, 20.5);
}

TEST_F(FiscalReceiptTest, ReceiptFormPicture) {
  ShopLines();
  retail::FiscalReceiptSession session(QStringLiteral("RSSMRA80A01H501U"), QString(), 1);
  retail::TFormRegCas form(session);
  OpenReceipt(session, form);
  form.setPaymentCount(2);
  form.Boxes.payments[0]->setText(QStringLiteral("20,00"));
  // The amount set in the widget has to be read into the values before settle can work out the
  // rest, 29.50 - 20 = 9.50.
  form.readValues();
  form.settle();
  EXPECT_EQ(form.Boxes.payments[1]->text(), QStringLiteral("9,50"));
  EXPECT_EQ(form.Grid->rowCount(), 4);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRegCas")));
}

// "Visualizza Istruzioni" ticked: the receipt sent to the serial register leaves the form open on
// its commands and on "Dati trasferiti: " with the bytes the register took "\" those of the
// commands; unticked, the commands go and nothing more is said.
TEST_F(FiscalReceiptTest, TheInstructionsShownSayHowMuchReachedTheSerialRegister) {
  testing_support::PtyPair pty;
  BRISOVAL_REQUIRE_INSTALLED_TOOL(pty.start(), "socat pseudo-terminal pair");
  // This replaces the file register of SetUp with the serial one, whose device is one end of the
  // pseudo-terminal pair.
  core::SystemData().RegisterKind = 10;
  retail::RegisterLink().RegisterDevicePath = pty.registerEnd();
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "ticked" : "not ticked");
    ShopLines();
    retail::FiscalReceiptSession session(QString(), QString(), 0);
    retail::TFormRegCas form(session);
    OpenReceipt(session, form);
    form.show();
    // The form is new in each pass and starts unticked, so the second pass needs no click to turn
    // the instructions off.
    if (shown) form.ActionIstruzioni->trigger();  // the menu item clicked
    QPushButton* print = nullptr;
    // The button is found by its caption; if the caption changes, the assertion below stops the
    // test before the click.
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Stampa Scontrino - F12")) print = b;
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    // Reading starts only after the click has returned, so this works for a receipt short enough
    // for the line to hold unread. Up to 65536 bytes are asked for, far more than are sent, so the
    // read ends on its 500 ms wait.
    const QByteArray arrived = pty.read(1 << 16, 500);
    ASSERT_FALSE(arrived.isEmpty());
    EXPECT_TRUE(retail::ReceiptState().ReceiptPrinted);
    const QStringList memo = form.MemoIstruzioni->toPlainText().split(u'\n');
    // Both places take the same number because the whole receipt arrived; 80 bytes would read
    // "Dati trasferiti: 80\80".
    const QString said = QStringLiteral("Dati trasferiti: %1\\%1").arg(arrived.size());
    EXPECT_EQ(memo.contains(said), shown) << form.MemoIstruzioni->toPlainText().toStdString();
    // isVisible would be false for the memo of a closed form in any case; isHidden tells whether
    // the memo itself was hidden.
    EXPECT_EQ(!form.MemoIstruzioni->isHidden(), shown);
    EXPECT_EQ(form.isVisible(), shown);  // kept open to read the memo
    form.close();
  }
}

}  // namespace
