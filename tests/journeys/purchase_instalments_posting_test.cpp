// Journey: a supplier's invoice whose instalments were typed by hand (" Calcolo rate " "manuale":
// 1.000 + 500 + 452 = 1.952,00), its quantity raised after (2.440,00), then "Contabilizza doc.":
// the instalments that no longer add up are asked about before anything is written. Invio (the
// default) goes back to "Scadenze" with the books untouched, where the third instalment corrected
// is posted; "No" posts them as typed; Invio then "Annulla" leaves the invoice and the books as they
// were, and its next posting posts it once. The suppliers' deadline book always holds the
// instalments the invoice keeps. The same question comes before the posting of a copy made with
// "Salva su altro tipo ...".
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "accounts/cash_book_store.h"
#include "deadlines_page_steps.h"
#include "documents/current_document.h"
#include "documents/document_read.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/save_as_other_kind_form.h"
#include "entry/posting_bits.h"
#include "entry/save_as_other_kind.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_types.h"
#include "support/fresh_installation_test.h"

namespace purchase_instalments_posting_journey {

using journeys::On;

constexpr int kPurchaseInvoice = 5;
constexpr int kSuppliersBook = 2;
constexpr int kPurchasesAccount = 7;  // the built-in purchase row: the invoice's total
constexpr quint8 kPostedEverywhere =
    entry::kPostedWarehouse | entry::kPostedStatement | entry::kPostedCashBook | entry::kPostedDeadlines;

const QString kQuestion = QStringLiteral(
    "Le rate (1 952,00) non corrispondono al totale da pagare (2 440,00).\n"
    "Tornare alla pagina \"Scadenze\" per correggerle?");
const QString kPosted = QStringLiteral("Contabilizzazione effettuata");
const QString kTyped = QStringLiteral("3|12/01/2027|1 000,00|12/02/2027|500,00|12/03/2027|452,00|");

class PurchaseInstalmentsPostingJourney : public testing_support::FreshInstallationTest,
                                          protected journeys::DeadlinesPage {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // The supplier pays in three monthly instalments; the drill costs 80,00.
    journeys::EnterLombardaSupplier({{19, QStringLiteral("3")}});
    journeys::EnterDrillArticle(QStringLiteral("80,00"));
    ASSERT_EQ(takeBoxes(), QStringList{}) << "entering the master records";
  }
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }

  // A new invoice of 20 drills (1.952,00) saved, then its instalments typed over the terms' own.
  void typeInvoiceWithTypedInstalments(int number) {
    ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, kPurchaseInvoice, QStringLiteral("0005"),
                                                   {{QStringLiteral("TRP-18"), QStringLiteral("20")}}));
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, kPurchaseInvoice, number, [](entry::TFormMfat3& form) {
      ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
      ASSERT_NO_FATAL_FAILURE(chooseManual(form));
      typeInstalments(form, {{0, kAmount, "1000,00"}, {1, kAmount, "500,00"}, {2, kAmount, "452,00"}});
    }));
    ASSERT_EQ(takeBoxes(), QStringList{}) << "typing invoice " << number;
    ASSERT_EQ(storedInstalments(number, kPurchaseInvoice), kTyped);
  }
  // "Modifica" of the invoice: `inEditor` in its line editor (reached through the header when that
  // comes first), then the windows of `more`. How many steps acted.
  std::size_t modifyInvoice(int number, const std::function<void(entry::TFormMfat3&)>& inEditor,
                            std::vector<testing_support::ModalScript::Step> more = {}) {
    std::vector<testing_support::ModalScript::Step> steps{journeys::ChooseNumberToModify(number),
                                                          journeys::InLineEditor(inEditor)};
    for (auto& step : more) steps.push_back(std::move(step));
    return journeys::ModifyDocumentFromMenu(view, kPurchaseInvoice, std::move(steps));
  }
  static void press(entry::TFormMfat3& form, const char* button) {
    QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }
  // The invoice's posting state on file, read by value: the editor may hold it open.
  static quint8 postedState(int number) {
    const documents::DocumentReadResult read = documents::ReadDocument({kPurchaseInvoice, 2026, 0, number});
    EXPECT_TRUE(read) << "invoice " << number;
    return read ? read.document->head().ScaricatoMag : quint8(0xff);
  }
  // What the books hold: the suppliers' deadlines and the purchases account's entries.
  struct Books {
    QStringList deadlines, purchases;
    bool operator==(const Books&) const = default;
  };
  static Books books() { return {ledgerDeadlines(kSuppliersBook), journeys::CashBookCard(kPurchasesAccount)}; }
  // What a posting added to the books since `before` (the deadline book keeps its dates' order).
  static Books added(const Books& before) {
    Books now = books();
    for (const QString& row : before.deadlines) now.deadlines.removeOne(row);
    for (const QString& row : before.purchases) now.purchases.removeOne(row);
    return now;
  }
};

TEST_F(PurchaseInstalmentsPostingJourney, TypedInstalmentsAreAskedAboutBeforeTheBooksAreWritten) {
  struct Case {
    const char* name;
    bool invio;            // Invio to the question, else "No"
    const char* after;     // back on "Scadenze": the third instalment typed and posted again, or "Annulla"
    const char* stored;    // the instalments the invoice keeps
    QStringList booked;    // the deadlines the posting added
    QStringList purchase;  // the purchases account's entry the posting added
  };
  const Case cases[] = {
      {"Invio, corrected, posted",
       true,
       "940,00",
       "3|12/01/2027|1 000,00|12/02/2027|500,00|12/03/2027|940,00|",
       {"12/01/2027 1000.00", "12/02/2027 500.00", "12/03/2027 940.00"},
       {"2440.00 UPF01"}},
      {"No: posted as typed",
       false,
       nullptr,
       "3|12/01/2027|1 000,00|12/02/2027|500,00|12/03/2027|452,00|",
       {"12/01/2027 1000.00", "12/02/2027 500.00", "12/03/2027 452.00"},
       {"2440.00 UPF01"}},
      {"Invio, then Annulla", true, "Annulla", "3|12/01/2027|1 000,00|12/02/2027|500,00|12/03/2027|452,00|", {}, {}},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    ASSERT_NO_FATAL_FAILURE(typeInvoiceWithTypedInstalments(number));
    const Books before = books();
    const bool annulla = c.after != nullptr && QString::fromLatin1(c.after) == QLatin1String("Annulla");
    bool backOnPage = false;
    QStringList shownBack;
    Books whileAsked;
    quint8 stateWhileAsked = 0xff;
    if (c.invio)
      port.pressInvioNext();
    else
      port.answerNext(2);
    // 25 drills, "Contabilizza doc.".
    ASSERT_EQ(modifyInvoice(number,
                            [&](entry::TFormMfat3& form) {
                              typeFirstQuantity(form, "25");
                              press(form, "BitBtn7");
                              if (!c.invio) return;  // posted: the window closed to save
                              // The same window, on "Scadenze": what it shows, what the books hold.
                              backOnPage =
                                  form.isVisible() && onDeadlinesPage(form) && form.focusWidget() == form.JvSg_scad;
                              shownBack = shownInstalments(form);
                              whileAsked = books();
                              stateWhileAsked = postedState(number);
                              if (annulla) {
                                port.answerNext(2);  // "Vuoi salvare le modifiche": No
                                press(form, "BitBtn_Annulla");
                              } else {
                                typeInstalments(form, {{2, kAmount, c.after}});
                                press(form, "BitBtn7");
                              }
                            }),
              2u);
    if (c.invio) {
      EXPECT_TRUE(backOnPage) << "back on \"Scadenze\", its grid focused";
      EXPECT_EQ(shownBack, (QStringList{"12/01/2027 1 000,00", "12/02/2027 500,00", "12/03/2027 452,00"}));
      EXPECT_TRUE(whileAsked == before) << "nothing written while asked";
      EXPECT_EQ(stateWhileAsked, 0) << "not posted while asked";
    }
    EXPECT_EQ(takeBoxes(), (QStringList{kQuestion, annulla ? QStringLiteral("Vuoi salvare le modifiche") : kPosted}));
    const Books posted = added(before);
    EXPECT_EQ(posted.deadlines, c.booked);
    EXPECT_EQ(posted.purchases, c.purchase);
    EXPECT_EQ(storedInstalments(number, kPurchaseInvoice), QString::fromLatin1(c.stored));
    EXPECT_EQ(postedState(number), c.booked.isEmpty() ? 0 : kPostedEverywhere);
  }

  // The invoice left with "Annulla" (still 20 drills, its instalments adding up) posted at its next
  // "Contabilizza doc.": once, with the instalments it keeps.
  const Books before = books();
  ASSERT_EQ(modifyInvoice(3, [](entry::TFormMfat3& form) { press(form, "BitBtn7"); }), 2u);
  EXPECT_EQ(takeBoxes(), QStringList{kPosted});
  EXPECT_EQ(added(before).deadlines, (QStringList{"12/01/2027 1000.00", "12/02/2027 500.00", "12/03/2027 452.00"}));
  EXPECT_EQ(added(before).purchases, QStringList{"1952.00 UPF01"});
  EXPECT_EQ(postedState(3), kPostedEverywhere);
}

// "Salva su altro tipo ..." of the invoice with its quantity raised: the copy is written as a new
// invoice and opens at once; its "Contabilizza doc." asks before anything is written.
TEST_F(PurchaseInstalmentsPostingJourney, TheCopysPostingAsksBeforeTheBooksAreWritten) {
  ASSERT_NO_FATAL_FAILURE(typeInvoiceWithTypedInstalments(1));
  const Books before = books();
  bool askedOnPage = false;
  int copy = 0;
  port.pressInvioNext();
  entry::InstallSaveAsKindForm();
  const std::size_t done = modifyInvoice(
      1,
      [](entry::TFormMfat3& form) {
        typeFirstQuantity(form, "25");
        journeys::ClickLineEditorMenuItem(form, QStringLiteral("&File"), QStringLiteral("Salvasualtrotipo1"));
      },
      {On<entry::TFormExpDoc>([](entry::TFormExpDoc& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); }),
       journeys::InLineEditor([&](entry::TFormMfat3& form) {
         copy = documents::Doc().CurrentDocNumber;
         press(form, "BitBtn7");
         askedOnPage = form.isVisible() && onDeadlinesPage(form);
         press(form, "BitBtn_Annulla");
       })});
  entry::InstallSaveAsKindWindow(nullptr);
  ASSERT_EQ(done, 4u) << takeBoxes().join(u'\n').toStdString();
  EXPECT_EQ(copy, 2);
  EXPECT_TRUE(askedOnPage);
  EXPECT_EQ(takeBoxes(), QStringList{kQuestion});
  EXPECT_TRUE(books() == before) << "nothing posted";
  EXPECT_EQ(postedState(2), 0);
  EXPECT_EQ(storedInstalments(2, kPurchaseInvoice), kTyped);
  EXPECT_EQ(postedState(1), 0);
}

}  // namespace purchase_instalments_posting_journey
