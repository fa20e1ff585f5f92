// The committed quantity ("Impegnata") of an order's article as the orders' summary transfers the
// order into a transport document, wholly or in part, or duplicates it: an order counts while it
// is open, so one already transferred or fulfilled is never taken off again, and after every road
// the figure is what "Ricalcola Quantità Impegnata" rebuilds from the orders.
#include <gtest/gtest.h>

#include <iterator>

#include "articles_summary_fixture.h"
#include "core/custom_parameters_state.h"
#include "documents/committed_quantities.h"
#include "documents/document_read.h"
#include "documents/document_store_numbers.h"
#include "documents/document_transfer.h"
#include "summaries/ordered_quantities.h"
#include "summaries/summary_row_actions.h"
#include "summaries/summary_tools.h"

namespace order_transfer_commitments {

using summaries::TransferOperation;

enum class OrderState { Open, Transferred, Fulfilled };

struct Case {
  const char* name;
  OrderState state;
  TransferOperation operation;
  bool lineLeftBehind;  // its line of 2 marked "--": a partial transfer takes the other 3 only
  const char* committedAfter;
  const char* told;  // the last message of the road
};

// Each case's article has another open order of 4 beside the case's order of 3 + 2.
const Case kCases[] = {
    {"open, transferred", OrderState::Open, TransferOperation::Transfer, false, "4",
     "Il trasferimento ha generato il doc. %1"},
    {"transferred, transferred again", OrderState::Transferred, TransferOperation::Transfer, false, "4",
     "Il trasferimento ha generato il doc. %1"},
    {"fulfilled, transferred", OrderState::Fulfilled, TransferOperation::Transfer, false, "4",
     "Il trasferimento ha generato il doc. %1"},
    {"open, partial, delivered whole", OrderState::Open, TransferOperation::Partial, false, "4", "Consegna ultimata"},
    {"transferred, partial, delivered whole", OrderState::Transferred, TransferOperation::Partial, false, "4",
     "Consegna ultimata"},
    {"fulfilled, partial, delivered whole", OrderState::Fulfilled, TransferOperation::Partial, false, "4",
     "Consegna ultimata"},
    // The order is left open with the 2 to deliver.
    {"open, partial, 2 left", OrderState::Open, TransferOperation::Partial, true, "6",
     "Sono rimasti ancora articoli da consegnare (2 Pz)"},
    {"transferred, partial, 2 left", OrderState::Transferred, TransferOperation::Partial, true, "6",
     "Sono rimasti ancora articoli da consegnare (2 Pz)"},
    {"fulfilled, partial, 2 left", OrderState::Fulfilled, TransferOperation::Partial, true, "6",
     "Sono rimasti ancora articoli da consegnare (2 Pz)"},
    // The copy is a new open order.
    {"open, duplicated", OrderState::Open, TransferOperation::Duplicate, false, "14",
     "La duplicazione ha generato il doc. %1"},
    {"transferred, duplicated", OrderState::Transferred, TransferOperation::Duplicate, false, "9",
     "La duplicazione ha generato il doc. %1"},
};
constexpr int kCaseCount = int(std::size(kCases));

class OrderTransferCommitmentsTest : public OrderingTest {
 protected:
  // Case i's article is code i + 1; its orders are 2i + 1 (the other, open) and 2i + 2.
  static int articleOf(int i) { return i + 1; }
  static int orderOf(int i) { return 2 * i + 2; }
  static QString codeOf(int i) { return QStringLiteral("ART%1").arg(articleOf(i)); }

  // The articles, each committed by the orders that are open, and the orders.
  static void saveOrders() {
    QList<OrderingArticle> articles;
    for (int i = 0; i < kCaseCount; ++i) {
      const bool open = kCases[i].state == OrderState::Open;
      articles.append({.code = codeOf(i),
                       .description = QStringLiteral("Articolo"),
                       .unit = QStringLiteral("PZ"),
                       .stock = QStringLiteral("50"),
                       .committed = open ? QStringLiteral("9") : QStringLiteral("4")});
    }
    writeArticles(articles);
    use(3);
    for (int i = 0; i < kCaseCount; ++i) {
      const Case& c = kCases[i];
      saveDocument(orderOf(i) - 1, QStringLiteral("Rossi Srl"), {{codeOf(i), 4}});
      saveDocument(orderOf(i), QStringLiteral("Rossi Srl"),
                   {{codeOf(i), 3}, {codeOf(i), 2, 0, c.lineLeftBehind ? QStringLiteral("--") : QString()}},
                   [&c](documents::Rec_TestFatt2v& h) {
                     h.NOMECLIFATT = 1;
                     if (c.state == OrderState::Transferred) h.ScaricatoMag = 2;
                     if (c.state == OrderState::Fulfilled) h.TrasfIncass = true;
                   });
    }
    documents::UpdateLastDocumentNumberOf({3, 2026, 0, orderOf(kCaseCount - 1)});
  }
  static int codeFor(TransferOperation operation) {
    return operation == TransferOperation::Duplicate ? summaries::DuplicationCode(3) : summaries::TransferCode(3, 2);
  }
  static QStringList committedFigures() {
    QStringList figures;
    for (int i = 0; i < kCaseCount; ++i) figures << articleField(articleOf(i), documents::kArtCommittedQuantity);
    return figures;
  }
};

TEST_F(OrderTransferCommitmentsTest, AnOrderThatNoLongerCommitsIsNeverTakenOffAgain) {
  core::Customisation().OrderUpdateAfterTransferMode = 0;  // the order brought up to date after a partial transfer
  saveOrders();
  for (int i = 0; i < kCaseCount; ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(c.name);
    port.clear();
    ASSERT_TRUE(summaries::TransferRowDocument(codeFor(c.operation), c.operation, {orderOf(i), 0, 2026}, 0, 2026));
    const int made = documents::DocumentTransfer().LastGenerated;
    EXPECT_EQ(port.messageTexts().value(port.messageTexts().size() - 1),
              QString::fromUtf8(c.told).replace(QStringLiteral("%1"), QString::number(made)));
    EXPECT_EQ(articleField(articleOf(i), documents::kArtCommittedQuantity), QString::fromLatin1(c.committedAfter));
    for (int j = i + 1; j < kCaseCount; ++j)
      EXPECT_EQ(articleField(articleOf(j), documents::kArtCommittedQuantity),
                kCases[j].state == OrderState::Open ? QStringLiteral("9") : QStringLiteral("4"))
          << "a later case's article " << kCases[j].name;
  }
  // What every road left is what the recalculation from the orders gives.
  const QStringList left = committedFigures();
  storage::PArchivio articles = storage::ArticlesArchive();
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  articles->PElemtr = articles->PE;
  use(3);
  documents::DocumentIndexNode* orders = allDocuments();
  EXPECT_GT(summaries::RecalculateChosenArticles(3, documents::kArtCommittedQuantity, false, orders), 0);
  documents::FreeDocumentIndexList(orders);
  EXPECT_EQ(committedFigures(), left);
}

}  // namespace order_transfer_commitments
