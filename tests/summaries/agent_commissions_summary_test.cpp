// Agents' commissions computed over the listed documents and the offer of "Calcola Pr.".
#include "summaries/agent_commissions_summary.h"

#include "accounts/statement_store.h"
#include "articles_summary_fixture.h"
#include "documents/agent_commissions.h"
#include "documents/document_parameters_state.h"
#include "support/cut_write.h"

using namespace summaries;

namespace {

class AgentCommissionsSummaryTest : public OrderingTest {
 protected:
  // Articles with their agent's percentage: A a text that is no number, B blank, C 10.
  static void writeRatedArticles() {
    static constexpr testing_support::LayoutField kFields[] = {{"Codice Articolo", 10}, {"Provvigione Agente %", 8}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kFields,
                                        {{QStringLiteral("A"), QStringLiteral("dieci")},
                                         {QStringLiteral("B"), QString()},
                                         {QStringLiteral("C"), QStringLiteral("10")}},
                                        7, storage::AArticoli78, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  static CommissionRow row(int number, const char* taxable, const char* collected = "", const char* total = "") {
    CommissionRow r;
    r.document = {.number = number, .series = 0, .year = 2026};
    r.taxable = QString::fromUtf8(taxable);
    r.collected = QString::fromUtf8(collected);
    r.total = QString::fromUtf8(total);
    return r;
  }
};

TEST_F(AgentCommissionsSummaryTest, AFixedPercentOnCollectedSumsOnly) {
  CommissionSettings s;
  s.fixedPercent = 5;
  s.onlyCollected = true;
  // Half of the invoice collected: 5 % of half its taxable amount.
  const CommissionResult r = ComputeCommissions({row(1, "1.000,00", "610,00", "1.220,00")}, s);
  EXPECT_EQ(r.commissions, QStringList{QStringLiteral("25,00")});
  EXPECT_DOUBLE_EQ(r.total, 25);
  EXPECT_EQ(r.label, QStringLiteral("Totale Provvigioni 25,00"));
  EXPECT_FALSE(r.numericError);
}

TEST_F(AgentCommissionsSummaryTest, ArticlePercentagesSkipBadNumbersAndAddNothingForBlanks) {
  use(1);
  writeRatedArticles();
  saveDocument(1, QStringLiteral("Rossi Srl"),
               {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 10}, {QStringLiteral("C"), 10}},
               [](documents::Rec_TestFatt2v& h) { h.TOT_IMPONIBILE = 300; });
  CommissionSettings s;
  s.source = 2;
  const CommissionResult r = ComputeCommissions({row(1, "300,00")}, s);
  // Only C's 100,00 at 10 %: 10 on 300, 3,33 %.
  EXPECT_TRUE(r.numericError);
  EXPECT_EQ(r.commissions, QStringList{QStringLiteral("10,00")});
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Dati numerici errati")));

  // Without the bad article nothing is reported.
  saveDocument(2, QStringLiteral("Bianchi Spa"), {{QStringLiteral("B"), 10}, {QStringLiteral("C"), 10}},
               [](documents::Rec_TestFatt2v& h) { h.TOT_IMPONIBILE = 200; });
  const int boxes = int(port.boxes().size());
  const CommissionResult blank = ComputeCommissions({row(2, "200,00")}, s);
  EXPECT_FALSE(blank.numericError);
  EXPECT_EQ(blank.commissions, QStringList{QStringLiteral("10,00")});
  EXPECT_EQ(int(port.boxes().size()), boxes);
}

TEST_F(AgentCommissionsSummaryTest, TheDocumentsAreReadAsValuesAndOneNotThereIsReportedWithoutCommission) {
  use(1);
  writeRatedArticles();
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("C"), 10}},
               [](documents::Rec_TestFatt2v& h) { h.TOT_IMPONIBILE = 100; });
  // The user is entering invoice 7, not saved yet.
  StartSummaryDocument(7, QStringLiteral("Verdi Snc"), {});
  const documents::FileRec_TestFatt2v edited = documents::Doc().CurrentDocHeader;
  CommissionSettings s;
  s.source = 2;
  const CommissionResult r = ComputeCommissions({row(1, "100,00"), row(9, "50,00")}, s);
  // C's 100,00 at 10 %; invoice 9 is not there: the read's message, and nothing for it.
  EXPECT_EQ(r.commissions.value(0), QStringLiteral("10,00"));
  EXPECT_DOUBLE_EQ(r.total, 10);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Il documento N.9 non esiste")));
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 7);
  EXPECT_EQ(documents::Doc().CurrentDocHeader, edited);
}

TEST_F(AgentCommissionsSummaryTest, CalcolaPrPostsFromEachDocumentReadAsAValue) {
  use(1);
  ASSERT_NO_FATAL_FAILURE(LoadClientAndAgent());
  storage::PArchivio clients = storage::ClientsArchive();
  core::SystemData().AgentCommissionMode = 2;  // the test is about the agent's commission
  const auto party = [](const char* agent) {
    return [agent](documents::Rec_TestFatt2v& h) {
      h.NOMECLIFATT = 1;
      h.RISPOSTE3[4] = QString::fromUtf8(agent);
    };
  };
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 10}}, party("AG1 Verdi"));
  saveDocument(2, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 10}}, party(""));  // no agent: nothing
  // The user is entering an invoice of another year and series.
  const SessionDocument edited = EditAnotherDocument(1, 2025, 1, 9);
  port.answerNext(1);  // "Confermi il calcolo della provvigione su tutti i documenti ..."
  EXPECT_EQ(PostCommissionsOf(documents::Doc().CurrentDocKind, {{1, 0, 2026}, {2, 0, 2026}, {9, 0, 2026}}, true), 1);
  EXPECT_TRUE(SessionDocument::now() == edited);
  // Invoice 9 is not there: the read's message; then the closing message.
  EXPECT_TRUE(port.messageTexts().join(u'|').contains(QStringLiteral("Il documento N.9 non esiste")));
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Provvigione calcolata su: 1 doc."));
  // 5 % of invoice 1's 100,00 in the agent's statement, on the invoice's number and year.
  accounts::MapStatementKeys(clients, false);
  ASSERT_TRUE(accounts::LoadStatementMovements(clients, clients->PE->Psucc));
  ASSERT_EQ(accounts::CountStatementMovements(), 1);
  const auto& posted = accounts::StatementStore().StatementMovements[0].data;
  EXPECT_DOUBLE_EQ(posted.debit, 5);
  EXPECT_EQ(posted.reference, QStringLiteral("F.1"));
}

// A commission whose posting the disk refuses is not reported as calculated: after the write's
// own error the closing message says none was liquidated, whether the document was asked about
// or all were, and the agent's statement holds nothing.
TEST_F(AgentCommissionsSummaryTest, ACommissionTheStatementRefusesIsNotReportedAsCalculated) {
  use(1);
  ASSERT_NO_FATAL_FAILURE(LoadClientAndAgent());
  storage::PArchivio clients = storage::ClientsArchive();
  core::SystemData().AgentCommissionMode = 2;  // the test is about the agent's commission
  saveDocument(1, QStringLiteral("Rossi Srl"), {{QStringLiteral("A"), 10}}, [](documents::Rec_TestFatt2v& h) {
    h.NOMECLIFATT = 1;
    h.RISPOSTE3[4] = QStringLiteral("AG1 Verdi");
  });
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all);
    port.clear();
    port.answerNext(1);  // "Confermi il calcolo della provvigione ..."
    int posted = -1;
    {
      testing_support::CutWrite refusing(dataFolder(), 1, 0, testing_support::CutWritesOf::AnyChange,
                                         testing_support::AfterCut::EveryWriteFails);
      posted = PostCommissionsOf(documents::Doc().CurrentDocKind, {{1, 0, 2026}}, all);
      EXPECT_TRUE(refusing.met());
    }
    EXPECT_EQ(posted, 0);
    const QStringList said = port.messageTexts();
    ASSERT_FALSE(said.isEmpty());
    // The refusal is told by the write itself (once a run for a file).
    if (!all) EXPECT_TRUE(said.first().contains(QStringLiteral("Impossibile scrivere"))) << said.first().toStdString();
    EXPECT_EQ(said.last(), QStringLiteral("Nessuna provvigione liquidata"));
    accounts::MapStatementKeys(clients, false);
    accounts::LoadStatementMovements(clients, clients->PE->Psucc);
    EXPECT_EQ(accounts::CountStatementMovements(), 0);
  }
}

TEST_F(AgentCommissionsSummaryTest, TheChecksAskForWhatIsMissing) {
  struct Case {
    int source;
    const char* error;
  };
  for (const Case& c :
       {Case{0, "Inserire prima del calcolo la percentuale di provvigione"},
        Case{4, "Indicare prima la riga dei dati aggiuntivi"}, Case{5, "Indicare prima la colonna aggiuntiva"}}) {
    SCOPED_TRACE(c.source);
    CommissionSettings s;
    s.source = c.source;
    EXPECT_FALSE(CheckCommissionSettings(s));
    EXPECT_TRUE(port.boxes().last().text.contains(QString::fromUtf8(c.error)));
  }
}

TEST_F(AgentCommissionsSummaryTest, CalcolaPrIsOfferedForSalesKindsWithTheMode) {
  struct Case {
    int kind, mode, commissionMode;
    bool offered;
  };
  for (const Case& c : {Case{4, 1, 1, true}, Case{4, 1, 0, false}, Case{1, 1, 2, true}, Case{5, 1, 1, false},
                        Case{7, 1, 1, false}, Case{1, 0, 1, false}}) {
    SCOPED_TRACE(c.kind * 10 + c.commissionMode);
    core::SystemData().AgentCommissionMode = c.commissionMode;
    EXPECT_EQ(CommissionPostingOffered(c.kind, static_cast<SummaryMode>(c.mode)), c.offered);
  }
}

TEST_F(AgentCommissionsSummaryTest, WorkPhasesSplitLiquidatedAndToLiquidate) {
  CommissionSettings s;
  s.fixedPercent = 10;
  s.workPhases = true;
  CommissionRow done = row(1, "100,00");
  done.phaseDone = true;
  const CommissionResult r = ComputeCommissions({done, row(2, "300,00")}, s);
  EXPECT_EQ(r.label, QStringLiteral("Totale Provvigioni 40,00 (Liquidate 10,00 - da Liquidare 30,00)"));
}

TEST_F(AgentCommissionsSummaryTest, TheSummaryListGivesItsRowsAndTakesTheResults) {
  SummaryLayout layout;
  layout.kind = 1;
  layout.mode = SummaryMode::Summary;
  for (int n = 1; n <= 33; ++n) layout.questions << QString();
  SummaryList list;
  list.columns = LayoutSummaryColumns(layout);
  QStringList titles(int(list.columns.size()) + 1);
  for (int c = 0; c < list.columns.size(); ++c) titles[c + 1] = list.columns[c].title;
  QStringList cells(titles.size());
  cells[list.columnOf(SummaryColumn::Taxable)] = QStringLiteral("200,00");
  cells[list.columnOf(SummaryColumn::Total)] = QStringLiteral("244,00");
  list.rows = {titles, cells};
  list.documents = {{.number = 4, .series = 0, .year = 2026}};
  CommissionSettings s;
  s.fixedPercent = 3;
  const QList<CommissionRow> rows = CommissionRowsOf(list, s);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].taxable, QStringLiteral("200,00"));
  EXPECT_EQ(rows[0].document.number, 4);
  WriteCommissions(list, ComputeCommissions(rows, s));
  ASSERT_GT(list.columnOf(SummaryColumn::Commission), 0);
  EXPECT_EQ(list.rows[1][list.columnOf(SummaryColumn::Commission)], QStringLiteral("6,00"));
}

}  // namespace
