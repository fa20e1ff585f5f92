// Journey: three invoices printed and posted, a fourth typed and posted from the invoices'
// summary with "Contabilizza" on its row. The print window takes every row of the summary, so
// the invoices already posted are named in one question before anything is posted: Invio (the
// question's default) leaves them as they were, and only the new invoice reaches the stock, the
// statement, the deadlines and the cash book. Every box the road shows is asserted.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include "accounts/deadline_store.h"
#include "accounts/statement_store.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "summaries/document_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_tools_bar.h"

namespace summary_posting_journey {

using journeys::ModalScript;
using journeys::On;

constexpr int kCurrentQuantity = 22;  // articles: "Quantità Attuale"

class SummaryPostingJourney : public testing_support::FreshInstallationTest {
 protected:
  void enterMasterRecords() {
    // The client pays in three monthly instalments.
    journeys::EnterMorettiClient({{19, QStringLiteral("3")}});
    journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                       {3, QStringLiteral("Trapano avvitatore 18V")},
                                                       {4, QStringLiteral("pz")},
                                                       {5, QStringLiteral("22")},
                                                       {6, QStringLiteral("100,00")},
                                                       {22, QStringLiteral("50")}});
  }
  // The article's stock as its archive holds it on disk.
  static QString stock() {
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    return articles->PE ? storage::GetElementPredefinedField(articles, articles->PE, kCurrentQuantity).trimmed()
                        : QString();
  }
  static int statementLines() {
    storage::PArchivio clients = storage::ClientsArchive();
    accounts::MapStatementKeys(clients, false);
    accounts::LoadStatementMovements(clients, clients->PE);
    return int(accounts::StatementStore().StatementMovements.size());
  }
  static int deadlines() {
    accounts::SetCurrentLedger(1);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    return int(accounts::DeadlineStore().DeadlineList.size());
  }
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }
};

TEST_F(SummaryPostingJourney, ContabilizzaOnANewInvoiceLeavesThePostedOnesOnInvio) {
  ASSERT_NO_FATAL_FAILURE(enterMasterRecords());
  // Three invoices of two drills each, printed and posted to every target.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
    ASSERT_NO_FATAL_FAILURE(
        journeys::PrintAndPost(1, n, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true},
                               pathOf(QStringLiteral("fattura%1.pdf").arg(n))));
  }
  EXPECT_EQ(takeBoxes(), QStringList{}) << "typing and posting the first three invoices";
  EXPECT_EQ(stock(), QStringLiteral("44"));
  EXPECT_EQ(journeys::CashBookCard(6).size(), 3);
  // The fourth, typed and not posted.
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("1")}}));
  EXPECT_EQ(takeBoxes(), QStringList{}) << "typing the fourth invoice";

  // "Contabilizza" on the fourth invoice's row of the summary, then "Contabilizza" in the print
  // window; the question naming the invoices already posted is left with Invio.
  posting::InstallPrintPostDialogForm();
  summaries::DocumentSummaryState s = journeys::InvoiceSummary(summaries::SummaryMode::Summary);
  ASSERT_EQ(s.list.documents.size(), 4);
  summaries::TFormRiepil form;
  form.prepare(s);
  int row = -1;
  for (int i = 0; i < s.list.documents.size(); ++i)
    if (s.list.documents[i].number == 4) row = i;
  ASSERT_GE(row, 0);
  form.JvSg->setCurrentIndex(form.JvSg->model()->index(row, 1));
  ASSERT_TRUE(form.actions().Contabilizza->isEnabled());
  port.pressInvioNext();
  bool windowOpened = false;
  ModalScript script({On<posting::TFormFattSt>([&](posting::TFormFattSt& f) {
    windowOpened = true;
    f.BitBtn6->click();
  })});
  script.start();
  form.actions().Contabilizza->click();
  posting::InstallPrintPostWindow({});
  ASSERT_TRUE(windowOpened) << "the print window did not open";

  QString asked = QStringLiteral("Documenti già scaricati:\n");
  for (int n = 1; n <= 3; ++n)
    asked += QStringLiteral("N. %1 \"").arg(n) + journeys::kMorettiName + QStringLiteral("\"\n");
  asked += QStringLiteral("Confermi nuovo scarico");
  ASSERT_EQ(port.boxes().size(), 1) << takeBoxes().join(u'\n').toStdString();
  const core::BoxRequest& box = port.boxes()[0];
  EXPECT_EQ(box.text, asked);
  EXPECT_FALSE(box.isMessage);
  EXPECT_EQ(box.defaultButton, core::DefaultButton::No) << "Invio would post the invoices again";
  port.clear();

  // Only the fourth invoice was posted: one drill more out of stock, one entry more each.
  EXPECT_EQ(stock(), QStringLiteral("43"));
  EXPECT_EQ(journeys::CashBookCard(4), (QStringList{QStringLiteral("200.00 EIF01"), QStringLiteral("200.00 EIF01"),
                                                    QStringLiteral("200.00 EIF01"), QStringLiteral("100.00 EIF01")}))
      << "taxable";
  EXPECT_EQ(journeys::CashBookCard(6).size(), 4) << "invoice totals";
  EXPECT_EQ(statementLines(), 4);
  EXPECT_EQ(deadlines(), 4 * 3) << "three instalments an invoice";
  EXPECT_EQ(takeBoxes(), QStringList{}) << "reading the books";
}

}  // namespace summary_posting_journey
