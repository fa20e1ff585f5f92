// Journey: a new company's first purchase, on an empty data folder with every setting as the
// program's first start leaves it. The supplier and the article entered, the supplier's invoice
// typed in the editor windows and posted with "Contabilizza doc." as the line editor ticks it:
// the stock goes up, the cash book, the supplier's statement and the suppliers' deadline book
// carry the amounts, and every posting is marked done.
#include <gtest/gtest.h>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/statement_store.h"
#include "documents/current_document.h"
#include "entry/purchase_posting.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/fresh_installation_test.h"

namespace first_purchase_journey {

class FirstPurchaseJourney : public testing_support::FreshInstallationTest {
 protected:
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }
  static QStringList card(int account) { return journeys::CashBookCard(account); }
  // The instalments of a deadline book.
  static QList<double> deadlines(int book) {
    accounts::SetCurrentLedger(book);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    QList<double> amounts;
    for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) amounts << d.IMPORTO;
    return amounts;
  }
  static std::string stock() {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    QStringList quantities;
    for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
      quantities << storage::GetElementPredefinedField(articles, e, 22).trimmed();
    return quantities.join(QStringLiteral(", ")).toStdString();
  }
};

// 20 drills at 80,00: 1.600,00 + 22 % = 1.952,00, paid in three monthly instalments.
TEST_F(FirstPurchaseJourney, ASupplierInvoiceEnteredAndPostedFillsStockCashBookAndStatement) {
  journeys::EnterLombardaSupplier({{19, QStringLiteral("3")}});
  journeys::EnterDrillArticle(QStringLiteral("80,00"));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "entering the master records";

  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(
      view, 5, QStringLiteral("5"), {{QStringLiteral("TRP-18"), QStringLiteral("20")}}, QStringLiteral("BitBtn7")));
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Contabilizzazione effettuata")});

  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(5, 1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_NEAR(h.TOT_FATTURA, 1952, 0.001);
  EXPECT_EQ(h.ScaricatoMag,
            entry::kPostedWarehouse | entry::kPostedStatement | entry::kPostedCashBook | entry::kPostedDeadlines);
  EXPECT_EQ(stock(), "30");
  // The built-in purchase rows: taxable on 04, VAT on 05, the invoice total on 07 ("Acquisti").
  EXPECT_EQ(card(4), QStringList{QStringLiteral("1600.00 UPF01")}) << "taxable";
  EXPECT_EQ(card(5), QStringList{QStringLiteral("352.00 UPF01")}) << "VAT";
  EXPECT_EQ(card(7), QStringList{QStringLiteral("1952.00 UPF01")}) << "purchases";
  storage::PArchivio suppliers = storage::SuppliersArchive();
  accounts::MapStatementKeys(suppliers, false);
  accounts::LoadStatementMovements(suppliers, suppliers->PE);
  ASSERT_EQ(accounts::StatementStore().StatementMovements.size(), 1);
  EXPECT_NEAR(accounts::StatementStore().StatementMovements[0].data.credit, 1952, 0.001);
  // The instalments in the suppliers' book, none in the clients'.
  const QList<double> instalments = deadlines(2);
  ASSERT_EQ(instalments.size(), 3);
  EXPECT_NEAR(instalments[0] + instalments[1] + instalments[2], 1952, 0.001);
  EXPECT_EQ(deadlines(1), QList<double>{}) << "the clients' book";
  EXPECT_EQ(takeBoxes(), QStringList{}) << "reading the accounts";
}

}  // namespace first_purchase_journey
