// Agents' commissions on a document whose agent and client are records of a clients archive in
// a data folder.
#include "documents/agent_commissions.h"

#include "../storage/archive_fixture.h"
#include "accounts/statement_store.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_value.h"
#include "storage/record_layout.h"

using namespace documents;

namespace {

class AgentCommissionsTest : public storage_testing::ArchiveTest {
 protected:
  const int kRecordClass = storage::GetRecordClassForLength(36);
  void SetUp() override {
    ArchiveTest::SetUp();
    // The client (code 1) with rate 4, and the agent AG1 (code 2) with rate 5.
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Ragione Sociale"), QStringLiteral("CODICE"), QStringLiteral("Provvigione Agente %")},
                {24, 6, 6}, kRecordClass);
    WriteRecords(
        QStringLiteral("CLIENTI"), kRecordClass,
        {{Record(QStringLiteral("Ferramenta Bianchi Spa"), QStringLiteral("C01"), QStringLiteral("4")), 1, false},
         {Record(QStringLiteral("Verdi Luca agente"), QStringLiteral("AG1"), QStringLiteral("5")), 2, false}});
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    Doc().CurrentDocKind = 1;
    ClearDocumentHeader();
    DocHeader().NOMECLIFATT = 1;
    DocHeader().RISPOSTE3[4] = QStringLiteral("AG1 Verdi");
    FreeDocumentLines();
    for (double price : {40.0, 60.0}) {
      ARTC* node = NewDocumentLine();
      node->REC.CODART = QStringLiteral("VITI");
      node->REC.QTA1 = 2;
      node->REC.PRZ = price;
      node->REC.IVA3 = 22;
      AppendDocumentLine(node);
    }
    core::SystemData().AgentCommissionMode = 2;
    storage::ClientsArchive()->DAT.CreatoEC_Ok = true;  // the statement files are made without asking
  }
  static QString Record(const QString& name, const QString& code, const QString& rate) {
    return name.leftJustified(24) + code.leftJustified(6) + rate.leftJustified(6);
  }
  static double post(double share) {
    Document document = CurrentDocumentValue();
    return PostAgentCommissionOf(document, true, 12, 12, 2026, share, QStringLiteral("Fatt. 7 "), QStringLiteral("7/A"),
                                 QString());
  }
};

TEST_F(AgentCommissionsTest, TheAgentsRateOnHalfOfTwoHundredGivesFive) {
  EXPECT_DOUBLE_EQ(post(0.5), 5);
  const QString text = AgentCommissions().AgentCommissionResult;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Prov.: Fatt. 7  [Imp=200,00*0,5")));
  EXPECT_TRUE(text.contains(QStringLiteral("*5,00%] ")));
  EXPECT_TRUE(text.endsWith(QStringLiteral(" --> 5,00")));
  // The commission is in the agent's statement of account.
  storage::PArchivio clients = storage::ClientsArchive();
  storage::ELEM* agent = clients->PE->Psucc;
  accounts::MapStatementKeys(clients, false);
  ASSERT_TRUE(accounts::LoadStatementMovements(clients, agent));
  ASSERT_EQ(accounts::CountStatementMovements(), 1);
  EXPECT_EQ(accounts::StatementStore().StatementMovements[0].data.debit, 5);
  EXPECT_EQ(accounts::StatementStore().StatementMovements[0].data.reference, QStringLiteral("7/A"));
}

TEST_F(AgentCommissionsTest, ModesCreditNotesAndMissingAgents) {
  struct Case {
    int mode;
    bool creditNote;
    QString agent;
    double share;
    double expected;
  };
  const Case cases[] = {
      {3, false, QStringLiteral("AG1"), 1, 8},    // the client's rate, 4 % of 200
      {2, true, QStringLiteral("AG1"), -1, -10},  // a credit note takes it back; the share's sign is ignored
      {2, false, QString(), 1, 0},                // no agent named: nothing, and no message
      {0, false, QStringLiteral("AG1"), 1, 0},    // no commissions kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    core::SystemData().AgentCommissionMode = c.mode;
    DocHeader().NotaCreditoOk = c.creditNote;
    DocHeader().RISPOSTE3[4] = c.agent;
    EXPECT_DOUBLE_EQ(post(c.share), c.expected);
    EXPECT_EQ(AgentCommissions().AgentCommissionResult.contains(QStringLiteral(" *Nota di Credito")), c.creditNote);
  }
  EXPECT_TRUE(port.boxes().isEmpty());
  DocHeader().RISPOSTE3[4] = QStringLiteral("XX9");
  core::SystemData().AgentCommissionMode = 2;
  EXPECT_EQ(post(1), 0);
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Codice Agente non corretto")));
}

TEST_F(AgentCommissionsTest, ASubAgentsPostingPrefixesTheAgentsNext) {
  DocHeader().RISPOSTE3[5] = QStringLiteral("AG1");
  core::SystemData().AgentCommissionMode = 2;
  // The sub-agent's rate field is not in the archive: nothing is posted, the prefix is cleared.
  AgentCommissions().SubAgentPrefix = QStringLiteral("Sub X/");
  Document document = CurrentDocumentValue();
  EXPECT_EQ(PostAgentCommissionOf(document, false, 1, 1, 2026, 1, QString(), QString(), QString()), 0);
  EXPECT_TRUE(AgentCommissions().SubAgentPrefix.isEmpty());
}

// The commission of an invoice of 2026 (from a collection, a summary) is on every line it sells: a
// line called "OMAGGIO" is no free gift in 2026, whatever the year of the document the editor
// holds; in an invoice of 2018 it is, and earns nothing.
TEST_F(AgentCommissionsTest, TheBaseJudgesFreeGiftsByTheInvoicesOwnYear) {
  core::SystemData().VatOnFreeGoods = true;  // the free-gift rule is what the base reads here
  const struct {
    int invoiceYear, shownYear;
    double expected;
  } cases[] = {{2026, 2018, 10}, {2018, 2026, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.invoiceYear);
    Document invoice = CurrentDocumentValue();
    invoice.ref.year = c.invoiceYear;
    invoice.head().DAA = quint16(c.invoiceYear);
    invoice.lines.first()->Pasucc->REC.DSCR = QStringLiteral("Viti OMAGGIO");  // the line of 60 x 2
    DocHeader().DAA = quint16(c.shownYear);                                    // the document the editor holds
    EXPECT_DOUBLE_EQ(PostAgentCommissionOf(invoice, true, 12, 12, 2026, 1, QStringLiteral("Fatt. 7 "),
                                           QStringLiteral("7/A"), QString()),
                     c.expected);
  }
}

}  // namespace
