// The touch cash form: banknotes and change, automatic payments, the cents written off, a
// return settled, the receipt preview, and the form's picture.
#include "retail/cash_till.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/clock.h"
#include "core/letterhead.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "retail/forms/cash_form.h"
#include "retail/forms/receipt_form.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/screen_fit.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"
#include "utilities/forms/text_viewer_forms.h"
#include "utilities/text_viewers.h"

namespace {

// The fixture adds one thing to its base, a fixed receipt that the preview, form and painting
// tests share, so a change to it reaches all of them.
class CashTillTest : public testing_support::FreshInstallationTest {
 protected:
  // The subtotal and the caption are written by hand and must follow the rows: 2 × 3.5 + 1 × 12 +
  // 1 × 0 = 19, and the quantities 2 + 1 + 1 give the 4 in the caption. The last row has a price
  // of 0 on purpose, for the preview's handling of lines without a price.
  static retail::ReceiptLinesView Lines() {
    retail::ReceiptLinesView lines;
    lines.rows << retail::ReceiptRow{QStringLiteral("Pane integrale"), 2, 3.5, 4}
               << retail::ReceiptRow{QStringLiteral("Vino rosso"), 1, 12, 22}
               << retail::ReceiptRow{QStringLiteral("Borsa omaggio"), 1, 0, 22};
    lines.subtotal = 19;
    lines.caption = QStringLiteral(" Quantità totale 4 ");
    return lines;
  }
};

TEST_F(CashTillTest, BanknotesAddUpAndShowTheChangeOnGreen) {
  retail::ReceiptValues v;
  v.subtotal = 63.5;
  // The till works on the caller's v and not on a copy: the tests call the till and then read the
  // results from v, so v has to outlive it. The second argument is true for a return.
  retail::CashTill till(v, false);
  till.recalc(true);
  // Banknotes are given in cents, so 5000 is a 50 note and appears as 50 in the history.
  till.addBanknote(5000);
  till.addBanknote(2000);
  EXPECT_EQ(v.payments[0], QStringLiteral("70,00"));
  EXPECT_EQ(till.historyText(), QStringLiteral("50+20"));
  // 70,00 paid less 63,50 due leaves 6,50.
  EXPECT_EQ(v.change, QStringLiteral("6,50"));
  EXPECT_EQ(till.changeLook(), retail::ChangeLook::Positive);
  till.keypadInput(QStringLiteral("5"));  // typing empties the history
  EXPECT_TRUE(till.historyText().isEmpty());
}

TEST_F(CashTillTest, AutomaticPaymentOpensTheNextPaymentWithTheKindChosen) {
  retail::ReceiptValues v;
  v.subtotal = 63.5;
  retail::CashTill till(v, false);
  till.autoPayment = true;
  till.keypadInput(QStringLiteral("40"));
  // The 40 typed doesn't cover the 63,50, so with autoPayment on, choosing a kind opens a second
  // payment and gives the kind to that one. The first payment keeps kind 0.
  till.choosePaymentKind(1);
  EXPECT_EQ(v.paymentCount, 2);
  EXPECT_EQ(v.kinds[1], 1);
  EXPECT_EQ(v.kinds[0], 0);
  // Settling fills the open payment with what the earlier one left uncovered: 63,50 - 40 = 23,50.
  till.settle();
  EXPECT_EQ(v.payments[1], QStringLiteral("23,50"));
}

TEST_F(CashTillTest, CentsAndRestAreWrittenOff) {
  retail::ReceiptValues v;
  v.subtotal = 63.5;
  retail::CashTill till(v, false);
  // Only the part below one euro goes: 63,50 becomes 63,00 with 0,50 written off.
  till.roundOffCents();
  EXPECT_EQ(v.writeOff, QStringLiteral("0,50"));
  EXPECT_EQ(v.total, QStringLiteral("63,00"));
  till.keypadInput(QStringLiteral("60"));
  // The rest is added to the cents already written off and doesn't replace them: 63 - 60 = 3, and
  // 3 + 0,50 = 3,50.
  till.writeOffRest();
  EXPECT_EQ(v.writeOff, QStringLiteral("3,50"));
  till.clearAll();
  // Clearing leaves empty strings, not "0,00", in both the write-off and the payment.
  EXPECT_TRUE(v.writeOff.isEmpty());
  EXPECT_TRUE(v.payments[0].isEmpty());
}

TEST_F(CashTillTest, ReturnSettlesTheNegativeAmountDue) {
  retail::ReceiptValues v;
  v.subtotal = -50;
  retail::CashTill till(v, true);
  till.recalc(false);
  // The amount due keeps its sign, so a return of 50 is stored as a negative payment and not as
  // 50,00.
  till.settle();
  EXPECT_EQ(v.payments[0], QStringLiteral("-50,00"));
}

TEST_F(CashTillTest, PreviewOfAReturnShowsResoAndNoPayments) {
  retail::ReceiptValues v;
  v.subtotal = -19;
  v.total = QStringLiteral("-19,00");
  v.payments[0] = QStringLiteral("-19,00");
  core::Letterhead().UserDataLines = {QStringLiteral("Ferramenta Bianchi"), QString(), QStringLiteral("Via Roma 12")};
  const QStringList text =
      retail::BuildReceiptPreviewText(Lines(), v, true, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 31)));
  const QString all = text.join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(QStringLiteral("RESO")));
  // The search is case-sensitive, so the lower-case "totale" in the caption of the lines can't
  // match here.
  EXPECT_FALSE(all.contains(QStringLiteral("Totale")));
  EXPECT_FALSE(all.contains(QStringLiteral("Pagamento")));
  // value() gives an empty string for an index past the end, so a preview that is too short fails
  // the comparison instead of stopping the run.
  EXPECT_EQ(text.value(1).trimmed(), QStringLiteral("Ferramenta Bianchi"));
  EXPECT_EQ(text.value(2).trimmed(), QStringLiteral("Via Roma 12"));  // the empty line skipped
  EXPECT_TRUE(text.contains(QStringLiteral("Borsa omaggio")));        // no price: a text line
  // The position is part of the check: one line more or less above the column titles moves them
  // away from index 6.
  EXPECT_EQ(text.value(6), QStringLiteral("Descizione          Qtà Prezzo"));
}

TEST_F(CashTillTest, PreviewOfASaleListsThePaymentsUnderTheHeadingSet) {
  // Each "|" ends one heading line, so this text gives two lines, and they open the preview at
  // index 0.
  retail::RetailParams().PreviewHeading = QStringLiteral("Bar Centrale|P.IVA 01234567890|");
  retail::ReceiptValues v;
  v.subtotal = 19;
  v.total = QStringLiteral("19,00");
  v.payments[0] = QStringLiteral("20,00");
  v.change = QStringLiteral("1,00");
  const QStringList text = retail::BuildReceiptPreviewText(Lines(), v, false, core::Now());
  EXPECT_EQ(text.value(0).trimmed(), QStringLiteral("Bar Centrale"));
  EXPECT_EQ(text.value(1).trimmed(), QStringLiteral("P.IVA 01234567890"));
  const QString all = text.join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(QStringLiteral("Contanti")));
  EXPECT_TRUE(all.contains(QStringLiteral("Resto")));
  EXPECT_TRUE(all.contains(QStringLiteral("Totale")));
}

// The text window printing what it is given to a PDF, in the font asked for.
class PdfPrintingWindow : public utilities::TextViewerWindows {
 public:
  explicit PdfPrintingWindow(QString pdf) : pdf_(std::move(pdf)) {}
  // Stands in for a user who prints at once: it keeps the font name and title for the test to
  // check, writes the lines to the PDF and answers that they were printed but not saved. The PDF
  // is always set at 10 points, whatever size the request carries.
  utilities::TextWindowResult runTextWindow(const utilities::TextWindowRequest& request) override {
    fontName = request.font.name;
    title = request.title;
    QPdfWriter writer(pdf_);
    utilities::PrintTextLines(writer, request.lines, QFont(request.font.name, 10));
    return {.saved = false, .printed = true, .lines = request.lines};
  }
  bool runRichTextViewer(const utilities::RichTextViewerRequest&) override { return false; }
  QString fontName, title;

 private:
  QString pdf_;
};

TEST_F(CashTillTest, PrintedPreviewClosesTheFormAndStoresThePayments) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QString pdf = pathOf(QStringLiteral("anteprima.pdf"));
  PdfPrintingWindow window(pdf);
  // The window is a local object installed by address, so it has to be withdrawn before the test
  // ends. The print check in between is an EXPECT, which carries on after a failure and still
  // reaches the withdrawal.
  utilities::InstallTextViewerWindows(&window);
  retail::RetailParams().RetailCloseCashAfterPreview = true;
  retail::RetailParams().PreviewFontName = QStringLiteral("Courier");
  retail::RetailParams().PreviewFontSize = 10;
  retail::RetailParams().PreviewHeading = QStringLiteral("Bar Centrale|");
  retail::ReceiptValues v;
  v.subtotal = 19;
  retail::CashTill till(v, false);
  // No amount is entered in this test; the 19 found later in the stored payments comes from this
  // setting.
  till.autoSettle = true;
  EXPECT_TRUE(retail::PrintCashPreview(till, Lines()));
  utilities::InstallTextViewerWindows(nullptr);
  EXPECT_EQ(window.title, QStringLiteral("Anteprima Scontrino"));
  EXPECT_EQ(window.fontName, QStringLiteral("Courier"));
  EXPECT_TRUE(retail::CashForm().CashPrintedFromPreview);
  EXPECT_EQ(retail::ReceiptState().ReceiptPayments.amounts[0], 19);  // settled, then stored
  const QString text = testing_support::PdfPageTexts(pdf).join(QString());
  EXPECT_TRUE(text.contains(QStringLiteral("Bar Centrale")));
  EXPECT_TRUE(text.contains(QStringLiteral("Vino rosso")));
  EXPECT_TRUE(text.contains(QStringLiteral("Totale")));
}

TEST_F(CashTillTest, CashFormPicture) {
  core::SystemData().LoyaltyCardsEnabled = true;
  core::SystemData().VoucherValues = {5, 10, 0, 0, 0};
  core::SystemData().VoucherPoints = {50, 100, 0, 0, 0};
  retail::Loyalty().LoyaltyClientName = QStringLiteral("Rossi Maria");
  retail::Loyalty().LoyaltyClientPoints = 120;
  retail::FiscalReceiptSession session(QString(), QString(), 0);
  session.lines = Lines();
  session.values.subtotal = 19;
  retail::TFormCassa form(session);
  form.prepare();
  form.till().addBanknote(2000);
  // The banknote went to the till directly and not through a key of the form, so the boxes are
  // refreshed before they are read.
  form.refresh();
  EXPECT_EQ(form.Boxes.change->text(), QStringLiteral("1,00"));
  EXPECT_EQ(form.GroupTotals->title(), QStringLiteral("20"));
  // isHidden() tells whether the box itself was hidden. isVisible() would also be false while the
  // form around it isn't shown.
  EXPECT_FALSE(form.GroupPunti->isHidden());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCassa")));
  // At its own size on a small office screen: every key, "Stampa" and "Esci" within reach.
  EXPECT_EQ(retail_testing::UnreachableControls(form), "");
}

// The cashier taps the write-off box and types 5 on the keypad: it goes into the write-off; a tap on
// the payment box brings the keypad back to the payment, and 7 goes into it. The payment-count
// keys and menu items are offered alike.
TEST_F(CashTillTest, ATapOnThePaymentBoxBringsTheKeypadBackToIt) {
  retail::FiscalReceiptSession session(QString(), QString(), 0);
  session.lines = Lines();
  session.values.subtotal = 19;
  retail::TFormCassa form(session);
  form.prepare();
  form.show();
  // The keypad helper below only accepts visible buttons, so nothing after this line makes sense
  // without the window on screen; hence ASSERT.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Finds a key by its caption and clicks the first visible match, passing over hidden buttons
  // with the same caption. A missing key is reported as a failure but doesn't end the test.
  const auto keypad = [&form](const QString& caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
      if (b->text() == caption && b->isVisible()) return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no key " << caption.toStdString();
  };
  QTest::mouseClick(form.Boxes.writeOff, Qt::LeftButton);
  keypad(QStringLiteral("5"));
  EXPECT_EQ(form.Boxes.writeOff->text(), QStringLiteral("5"));
  QTest::mouseClick(form.Boxes.payments[0], Qt::LeftButton);
  keypad(QStringLiteral("7"));
  EXPECT_EQ(form.Boxes.payments[0]->text(), QStringLiteral("7"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form.CountItems[i]->isEnabled(), form.CountKeys[i]->isEnabled()) << i;
}

// The keys that run a keyed menu item say its key in their hint.
TEST_F(CashTillTest, TheKeysSayTheirMenuKeys) {
  retail::FiscalReceiptSession session(QString(), QString(), 0);
  session.lines = Lines();
  retail::TFormCassa form(session);
  form.prepare();
  // The first payment key answers to F2 and the sixth to F7, so the function key is the index plus
  // 2.
  EXPECT_EQ(form.PaymentKeys[0]->toolTip(), core::GetCustomPaymentName(0) + QStringLiteral(" - F2"));
  EXPECT_EQ(form.PaymentKeys[5]->toolTip(), core::GetCustomPaymentName(5) + QStringLiteral(" - F7"));
  QStringList hints;
  for (const QPushButton* b : form.findChildren<QPushButton*>()) hints << b->toolTip();
  // The list is searched for a whole hint, so the wording, the spacing and the key must match
  // exactly, whichever button carries it.
  EXPECT_TRUE(hints.contains(QStringLiteral("Stampa lo scontrino - F12")))
      << hints.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(hints.contains(QStringLiteral("Imposta il pagamento a saldo,  senza \"Resto\" - F9")));
}

TEST(ReceiptGridLook, ColumnsAndRowsAsTheReceiptForm) {
  struct Case {
    int row, column, text, background;
    bool bold;
  };
  // Colours are stored as 0xBBGGRR, blue first: 0x800000 is navy, 0x000080 maroon and 0x0000FF
  // red. Likewise 0xFAF0E6 is the red 230, green 240, blue 250 that the painting test expects.
  // Rows count from 1 here, so row 2 is row 1 of the grid widget.
  const Case cases[] = {{1, 0, 0x000000, 0xFFFFFF, false}, {1, 1, 0x800000, 0xFFFFFF, false},
                        {1, 2, 0x000080, 0xEFEFEF, true},  {1, 3, 0x0000FF, 0xFFFFFF, true},
                        {2, 1, 0x800000, 0xFAF0E6, false}, {2, 2, 0x000080, 0xEBE1D8, true}};
  for (const Case& c : cases) {
    const retail::ReceiptCellLook look = retail::ReceiptGridCellLook(c.row, c.column);
    EXPECT_EQ(look.text, c.text) << c.row << "," << c.column;
    EXPECT_EQ(look.background, c.background) << c.row << "," << c.column;
    EXPECT_EQ(look.bold, c.bold) << c.row << "," << c.column;
  }
}

// The receipt lines as both receipt windows paint them: the stripes of the rows, the quantity
// column a little darker, and a text pixel of each column leaning to its colour (navy, maroon,
// red).
void ExpectReceiptColours(QTableWidget& grid) {
  grid.clearSelection();
  // A selected or current cell may be painted with a highlight, which would spoil the colours
  // sampled below.
  grid.setCurrentCell(-1, -1);
  const QImage image = grid.viewport()->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  // visualRect() answers in logical pixels while the grabbed image is in device pixels. At a ratio
  // of 2, a cell starting at x = 100 starts at 200 in the image.
  auto rectOf = [&](int row, int column) {
    const QRect r = grid.visualRect(grid.model()->index(row, column));
    return QRect((r.topLeft() * ratio), (r.size() * ratio));
  };
  // Two pixels in from the corner keeps the sample clear of the cell's edge and of its text.
  auto background = [&](int row, int column) { return image.pixelColor(rectOf(row, column).topLeft() + QPoint(2, 2)); };
  EXPECT_EQ(background(0, 1), QColor(255, 255, 255));
  EXPECT_EQ(background(1, 1), QColor(230, 240, 250));
  EXPECT_EQ(background(1, 2), QColor(216, 225, 235));
  // The cell is cut to the image first, so a column that reaches past the viewport is never read
  // outside it.
  auto hasText = [&](int row, int column, const std::function<bool(const QColor&)>& leans) {
    const QRect r = rectOf(row, column).intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (leans(image.pixelColor(x, y))) return true;
    return false;
  };
  // Smoothed glyph edges blend with the background, so the checks accept a range and not one exact
  // colour. The upper limit on red in the maroon check keeps pure red from passing as maroon.
  EXPECT_TRUE(hasText(0, 1, [](const QColor& p) { return p.blue() > 90 && p.red() < 60 && p.green() < 60; }));  // navy
  EXPECT_TRUE(hasText(0, 2, [](const QColor& p) {
    return p.red() > 90 && p.red() < 170 && p.green() < 60 && p.blue() < 60;
  }));  // maroon
  EXPECT_TRUE(hasText(0, 3, [](const QColor& p) { return p.red() > 200 && p.green() < 60 && p.blue() < 60; }));  // red
}

TEST_F(CashTillTest, ReceiptLinesArePaintedInTheirColours) {
  retail::FiscalReceiptSession session(QString(), QString(), 0);
  session.lines = Lines();
  session.values.subtotal = 19;
  {
    // The checks sit in a shared helper, so the trace is what tells which of the two forms failed.
    SCOPED_TRACE("TFormCassa");
    retail::TFormCassa form(session);
    form.prepare();
    // The helper samples columns up to index 3, and the larger size gives them room inside the
    // viewport.
    form.resize(1000, 700);
    ExpectReceiptColours(*form.Grid);
  }
  {
    SCOPED_TRACE("TFormRegCas");
    retail::TFormRegCas form(session);
    form.showLines();
    form.resize(1000, 700);
    ExpectReceiptColours(*form.Grid);
  }
}

}  // namespace
