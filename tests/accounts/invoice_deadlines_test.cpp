// An invoice saved in the editor with payment terms 3 gets its three instalments, and they post
// to the clients' ledger.
#include <gtest/gtest.h>

#include "accounts/accounts_services.h"
#include "accounts/deadline_store.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "entry/document_save.h"
#include "support/data_folder_test.h"

namespace {

using InvoiceDeadlinesTest = testing_support::DataFolderTest;

// The instalment text that the header refresh leaves in sScadDoc is the same text handed on for
// posting, so a change in its format has to suit both steps.
TEST_F(InvoiceDeadlinesTest, AnInvoiceWithCodeThreeWritesThreeDeadlinesToTheClientsLedger) {
  core::SystemData().TotalsFormat = 12;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.DGG = 31;
  h.DMM = 1;
  h.DAA = 2021;
  h.COPASC9 = 3;
  h.TOT_FATTURA = 100;
  h.TOT_IMPOSTA = 18.03;
  entry::RefreshDeadlinesAfterEdit();
  // A total of 100 does not divide by three: two instalments of 33,33 leave 33,34 for the last, so
  // the sum stays 100. From 31 January, each date falls on the last day of its month.
  EXPECT_EQ(h.sScadDoc, QStringLiteral("3|28/02/2021|33,33|31/03/2021|33,33|30/04/2021|33,34|"));

  accounts::DocumentDeadlines d;
  d.deadlinesText = h.sScadDoc;
  d.partyText = QStringLiteral("Ferramenta Rossi");
  d.numberText = QStringLiteral("15");
  d.day = h.DGG;
  d.month = h.DMM;
  d.year = h.DAA;
  d.issued = true;
  EXPECT_TRUE(accounts::AppendDocumentDeadlines(d));
  // The ledger is chosen before the load, because the list is read for the current one.
  accounts::SetCurrentLedger(1);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  const QList<accounts::RecGSCA>& list = accounts::DeadlineStore().DeadlineList;
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].TIPOSC, QStringLiteral("E.15"));
  EXPECT_DOUBLE_EQ(list[2].IMPORTO, 33.34);
  EXPECT_EQ(QList<int>({list[2].SG, list[2].SM, list[2].SA}), QList<int>({30, 4, 2021}));
}

}  // namespace
