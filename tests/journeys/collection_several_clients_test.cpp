// Journey: two clients' invoices typed, printed and posted, then collected together from the
// invoices' collections summary: "Incasso multiplo" with "Incasso relativo a clienti diversi", both
// rows added, "Incassa documenti", and the collection window confirmed in each of its ways of
// writing a multiple collection. Each client's statement is credited with its own invoice and
// balances, the till holds the whole amount, and both invoices read collected.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "accounts/forms/document_collection_form.h"
#include "accounts/statement_store.h"
#include "documents/document_read.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "summaries/document_summary.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_collections_panel.h"
#include "summaries/forms/summary_tools_bar.h"
#include "support/fresh_installation_test.h"

namespace collection_several_clients_journey {

using journeys::On;
using testing_support::ModalScript;

// How the collection window writes a multiple collection.
struct Mode {
  const char* name;
  bool grouped;            // "Raggruppare in un'unica registrazione l'incasso multiplo"
  bool amountPerDocument;  // " indicare negli e/c ": "l’importo di ogni documento"
};

class CollectionOfSeveralClientsJourney : public testing_support::FreshInstallationTest,
                                          public testing::WithParamInterface<Mode> {
 protected:
  static void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  static documents::Rec_TestFatt2v invoice(int number) {
    const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, number});
    EXPECT_TRUE(read) << read.failure.toStdString();
    return read ? read.document->head() : documents::Rec_TestFatt2v{};
  }
  // A client's statement: debits less credits, and its credits.
  struct Statement {
    double balance = 0;
    QList<double> credits;
  };
  // The statement of the client of the invoice.
  static Statement statementOf(int number) {
    storage::PArchivio clients = storage::ClientsArchive();
    storage::PuntElem party = storage::FindElementByCode(clients->PE, invoice(number).NOMECLIFATT);
    EXPECT_NE(party, nullptr) << number;
    accounts::MapStatementKeys(clients, false);
    accounts::LoadStatementMovements(clients, party);
    Statement s;
    for (const accounts::StatementItem& m : accounts::StatementStore().StatementMovements) {
      s.balance += m.data.debit - m.data.credit;
      if (m.data.credit != 0) s.credits << m.data.credit;
    }
    return s;
  }
  static double tillTotal() {
    double sum = 0;
    for (const QString& entry : journeys::CashBookCard(1)) sum += entry.section(u' ', 0, 0).toDouble();
    return sum;
  }
};

TEST_P(CollectionOfSeveralClientsJourney, EachClientIsCreditedWithItsOwnInvoice) {
  const Mode mode = GetParam();
  journeys::EnterMorettiClient();
  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Comune di Treviglio")},
                                                    {3, QStringLiteral("Piazza Manara 1")},
                                                    {4, QStringLiteral("Treviglio")},
                                                    {5, QStringLiteral("BG")},
                                                    {6, QStringLiteral("24047")},
                                                    {8, QStringLiteral("0020")},
                                                    {9, QStringLiteral("00230000161")},
                                                    {10, QStringLiteral("00230000161")}});
  journeys::EnterDrillArticle();
  // One drill to Moretti (158,48), two to the town hall (316,96), each printed and posted.
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("1")}}));
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("20"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  for (int n : {1, 2})
    ASSERT_NO_FATAL_FAILURE(
        journeys::PrintAndPost(1, n, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true},
                               pathOf(QStringLiteral("fattura%1.pdf").arg(n))));
  EXPECT_NEAR(statementOf(1).balance, 158.48, 0.001);
  EXPECT_NEAR(statementOf(2).balance, 316.96, 0.001);
  const double tillBefore = tillTotal();
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing and posting the invoices";

  // The collections summary: "Incasso multiplo", several clients, both rows added.
  accounts::InstallDocumentCollectionForm();
  summaries::DocumentSummaryState s = journeys::InvoiceSummary(summaries::SummaryMode::Collections);
  ASSERT_EQ(s.list.documents.size(), 2);
  summaries::TFormRiepil form;
  form.prepare(s);
  form.show();
  summaries::SummaryMultiCollectionPage* multi = form.actions().IncassoMultiplo;
  ASSERT_NE(multi, nullptr);
  form.Dettagli->setCurrentWidget(multi);
  if (!multi->PiuDocumenti->isChecked()) ASSERT_NO_FATAL_FAILURE(click(multi->PiuDocumenti));
  ASSERT_NO_FATAL_FAILURE(click(multi->ClientiDiversi));
  for (int row = 0; row < 2; ++row) {
    form.JvSg->setCurrentIndex(form.JvSg->model()->index(row, 1));
    ASSERT_NO_FATAL_FAILURE(click(multi->Aggiungi));
  }
  QStringList listed = multi->Documenti->text().split(u'-', Qt::SkipEmptyParts);
  listed.sort();
  EXPECT_EQ(listed, (QStringList{QStringLiteral("1/2026/A"), QStringLiteral("2/2026/A")}));
  // The collection window: the mode chosen, "Incasso".
  ModalScript script({On<accounts::TFormIncDoc>([&mode](accounts::TFormIncDoc& f) {
    EXPECT_EQ(f.Edit_Importo->text().toStdString(), "475,44");
    if (f.CheckBox_Raggruppa->isChecked() != mode.grouped) click(f.CheckBox_Raggruppa);
    if (!mode.grouped) click(mode.amountPerDocument ? f.RadioButton_OgniDoc : f.RadioButton_Totale);
    QTest::mouseClick(f.Button_OK, Qt::LeftButton);
  })});
  script.start();
  click(multi->Incassa);
  accounts::InstalledDocumentCollectionWindow() = {};
  ASSERT_EQ(script.done(), 1u) << "the collection window did not open";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "collecting";

  // Each client is credited with its own invoice: both statements balance.
  const Statement moretti = statementOf(1);
  const Statement town = statementOf(2);
  EXPECT_NEAR(moretti.balance, 0, 0.001) << "Moretti's statement";
  EXPECT_NEAR(town.balance, 0, 0.001) << "the town hall's statement";
  EXPECT_EQ(moretti.credits, QList<double>{158.48});
  EXPECT_EQ(town.credits, QList<double>{316.96});
  EXPECT_NEAR(tillTotal() - tillBefore, 475.44, 0.001) << "the till";
  for (int n : {1, 2}) {
    const documents::Rec_TestFatt2v h = invoice(n);
    EXPECT_TRUE(h.TrasfIncass) << n;
    EXPECT_NEAR(h.ImpIncasso, h.TOT_FATTURA, 0.001) << n;
  }
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "reading the books";
}

INSTANTIATE_TEST_SUITE_P(Modes, CollectionOfSeveralClientsJourney,
                         testing::Values(Mode{"Grouped", true, false}, Mode{"TotalAmount", false, false},
                                         Mode{"EachDocumentsAmount", false, true}),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace collection_several_clients_journey
