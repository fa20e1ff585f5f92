// Journey: a shop sends its invoices to collect to the bank as RiBa. In the collections summary of
// the invoices each row still to collect is added to "Ricevute Bancarie" and "Crea Ricevute
// Bancarie" opens the RiBa window on those invoices: one receipt an instalment, the total what the
// list said, on a fresh start with no document shown as after a quote or a delivery note was
// shown in the editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "accounts/document_collection.h"
#include "accounts/riba_rows.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_collections_panel.h"
#include "summaries/forms/summary_tools_bar.h"
#include "summaries/summary_collections.h"
#include "support/document_values.h"
#include "support/shown_document.h"

namespace riba_from_summary_journey {

class RibaFromSummaryJourney : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    accounts::InstallRibaWindow({});
    JourneyTest::TearDown();
  }
};

TEST_F(RibaFromSummaryJourney, TheReceiptsAreMadeFromTheListedInvoices) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NE(testing_support::SaveClientRecord(7), nullptr);
  // Saved as values, the editing session left as the start made it: invoice 1 in two instalments,
  // invoice 2 in one; a quote and a delivery note of the same numbers, without instalments.
  const auto invoice = [](double total, const char* deadlines) {
    return [=](documents::Rec_TestFatt2v& h) {
      h.DestFattNom1 = QStringLiteral("Edilizia Moretti S.r.l.");
      h.PartitaIva = QStringLiteral("01234560157");
      h.TOT_FATTURA = total;
      h.sScadDoc = QString::fromLatin1(deadlines);
    };
  };
  ASSERT_NO_FATAL_FAILURE(
      testing_support::SaveDocumentValue({1, 2026, 0, 1}, invoice(366, "2|31/01/2027|183,00|28/02/2027|183,00|")));
  ASSERT_NO_FATAL_FAILURE(testing_support::SaveDocumentValue({1, 2026, 0, 2}, invoice(335.01, "1|31/01/2027|335,01|")));
  ASSERT_NO_FATAL_FAILURE(testing_support::SaveDocumentValue({4, 2026, 0, 1}));
  ASSERT_NO_FATAL_FAILURE(testing_support::SaveDocumentValue({2, 2026, 0, 1}));
  port.clear();
  // What the RiBa window shows as it opens: its total and its receipts' references.
  QStringList totals, references;
  accounts::InstallRibaWindow([&] {
    const accounts::RibaWindowState& w = accounts::RibaWindow();
    totals << w.totalText;
    for (const QStringList& line : w.detail)
      if (!line.value(2).isEmpty()) references << line.value(1) + u' ' + line.value(2) + u' ' + line.value(3);
  });
  const testing_support::ShownBefore shownBefore[] = {{"no document shown", {}},
                                                      {"a quote shown in the editor", {4, 2026, 0, 1}},
                                                      {"a delivery note shown in the editor", {2, 2026, 0, 1}}};
  for (const testing_support::ShownBefore& shown : shownBefore) {
    SCOPED_TRACE(shown.name);
    ASSERT_TRUE(testing_support::ShowInEditor(shown));
    totals.clear();
    references.clear();
    // "Aggiungi" on each invoice, the current row chosen in the list.
    ASSERT_NO_FATAL_FAILURE(
        journeys::OnInvoicesRibaPage(2, [&](summaries::TFormRiepil& form, summaries::SummaryRibaPage& riba) {
          EXPECT_EQ(riba.Documenti->text().toStdString(), "-1/2026/A-2/2026/A");
          EXPECT_EQ(riba.Importo->text().toStdString(), "701,01");
          riba.Crea->click();
          EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
          ASSERT_EQ(totals.size(), 1) << "the RiBa window did not open";
          EXPECT_EQ(totals[0].toStdString(), "Totale 701,01   su 3 RiBa");
          const std::string receipts =
              "31/01/2027 18300 Fattura N.1 del 10/12/2026\n"
              "28/02/2027 18300 Fattura N.1 del 10/12/2026\n"
              "31/01/2027 33501 Fattura N.2 del 10/12/2026";
          EXPECT_EQ(references.join(u'\n').toStdString(), receipts);
          // The list goes on to "Incasso multiplo", whose "Incassa documenti" registers one
          // collection for the same invoices, of several parties.
          summaries::SummaryMultiCollectionPage* multi = form.actions().IncassoMultiplo;
          ASSERT_NE(multi, nullptr);
          EXPECT_EQ(multi->list.entries.toStdString(), "-1/2026/A-2/2026/A");
          EXPECT_TRUE(multi->ClientiDiversi->isChecked());
          QString collected;
          const auto uninstall = qScopeGuard([kept = accounts::InstalledDocumentCollectionWindow()] {
            accounts::InstalledDocumentCollectionWindow() = kept;
          });
          accounts::InstalledDocumentCollectionWindow() = [&collected](const documents::DocumentRef&,
                                                                       const accounts::DocumentCollectionRequest& r) {
            collected = r.documentNumbers + u' ' + r.documentAmount +
                        (r.multiple ? QStringLiteral(" multiple") : QString()) +
                        (r.differentParties ? QStringLiteral(" several parties") : QString());
            return false;
          };
          multi->Incassa->click();
          EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
          EXPECT_EQ(collected.toStdString(), "1/2026/A-2/2026/A 701,01 multiple several parties");
        }));
  }
}

}  // namespace riba_from_summary_journey
