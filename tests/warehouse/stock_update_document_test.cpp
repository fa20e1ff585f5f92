// The stock update of a document read as a value: the document's own kind decides, its lines are
// left as they are and the editing session's document is not used.
#include <gtest/gtest.h>

#include "core/program_log.h"
#include "core/write_faults.h"
#include "documents/document_value.h"
#include "stock_update_fixture.h"
#include "warehouse/warehouse_services.h"

using namespace warehouse;
using warehouse_testing::StockUpdateTest;

namespace {

documents::Document DocumentOf(int kind, std::initializer_list<std::pair<const char*, double>> lines) {
  documents::Document document;
  document.ref = {kind, 2026, 0, 7};
  for (const auto& [code, quantity] : lines) {
    documents::ARTC line;
    line.REC.CODART = QString::fromLatin1(code);
    line.REC.DSCR = line.REC.CODART;
    line.REC.QTA1 = quantity;
    line.REC.PRZ = 10;
    document.lines.append(line);
  }
  return document;
}

struct KindCase {
  int documentKind, sessionKind;
  bool productionJournaled;
};

class StockOfDocumentKindTest : public StockUpdateTest, public ::testing::WithParamInterface<KindCase> {};

// A customer transport document journals the production part of a composite even when its
// update does not journal: by the kind of the document moved, not of the one being edited.
TEST_P(StockOfDocumentKindTest, TheProductionOfACompositeIsJournaledByTheDocumentsKind) {
  const KindCase c = GetParam();
  documents::Doc().CurrentDocKind = c.sessionKind;
  StockUpdateRequest r = sale();
  r.movementKind = 3;
  r.postJournal = false;
  ASSERT_TRUE(UpdateStockOfDocument(DocumentOf(c.documentKind, {{"KIT", 5}}), r));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("KIT"), kFieldStock), 0);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("DADO"), kFieldStock), 44);
  EXPECT_EQ(!journal(JournalKind::Warehouse).isEmpty(), c.productionJournaled);
  EXPECT_EQ(documents::Doc().CurrentDocKind, c.sessionKind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StockOfDocumentKindTest,
                         ::testing::Values(KindCase{2, 1, true}, KindCase{1, 2, false}));

TEST_F(StockUpdateTest, ADocumentValueMovesTheStockAndKeepsItsLinesAndTheSessionsAsTheyWere) {
  core::SystemData().ZeroQuantityAsOne = true;
  addLine(QStringLiteral("DADO"), 9, 1);  // the editing session's line, not to be moved
  const documents::Document document = DocumentOf(1, {{"VITE", 0}, {"RONDELLA", 4}});
  ASSERT_TRUE(UpdateStockOfDocument(document, sale()));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 9);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("RONDELLA"), kFieldStock), 46);
  EXPECT_DOUBLE_EQ(number(QStringLiteral("DADO"), kFieldStock), 50);
  EXPECT_EQ(journal(JournalKind::StockQuantity).size(), 2);
  // The zero quantity counted as one on the update's own copy.
  EXPECT_DOUBLE_EQ(document.lines.first()->REC.QTA1, 0);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("DADO"));
  EXPECT_DOUBLE_EQ(documents::Doc().CurrentDocLines->REC.QTA1, 9);
}

}  // namespace

namespace stock_update_document_log {

// An update that cannot write an article's record is undone, and the documents' log names the
// document it was for, not the one the editor holds.
TEST_F(StockUpdateTest, AFailedUpdateIsLoggedUnderItsOwnDocument) {
  documents::DocumentState& session = documents::Doc();
  session.CurrentDocKind = 2;
  session.CurrentDocYear = 2025;
  session.CurrentDocNumber = 3;
  documents::DocHeader().DestFattNom1 = QStringLiteral("Trasporti Verdi");
  documents::Document invoice = DocumentOf(1, {{"VITE", 2}});
  invoice.head().DestFattNom1 = QStringLiteral("Edilizia Moretti");
  invoice.head().ALFN_FATT2 = QStringLiteral("7");
  const QString before = core::GetModuleLogText(2);
  core::InjectRecordWriteCut(0);
  EXPECT_FALSE(UpdateStockOfDocument(invoice, sale()));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 10) << "undone";
  const QString logged = core::GetModuleLogText(2).mid(before.size());
  EXPECT_TRUE(logged.contains(QStringLiteral("Aggiornamento del magazzino non eseguito"))) << logged.toStdString();
  EXPECT_TRUE(logged.contains(QStringLiteral(" ND=7/2026 "))) << logged.toStdString();
  EXPECT_TRUE(logged.contains(QStringLiteral("Edilizia Moretti"))) << logged.toStdString();
  EXPECT_FALSE(logged.contains(QStringLiteral("Trasporti Verdi"))) << logged.toStdString();
}

}  // namespace stock_update_document_log
