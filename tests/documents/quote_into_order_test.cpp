// A quote's lines added to an open order of the same client ("Aggiungi al doc." of the transfer from
// quotes to orders): the article's committed quantity counts the order once, as it now stands.
#include "committed_article_fixture.h"
#include "documents/document_read.h"
#include "documents/document_transfer.h"
#include "documents/transfer_modes.h"
#include "documents/transfer_settings.h"

using namespace documents;

namespace quote_into_order {

class QuoteIntoOrderTest : public documents_testing::CommittedArticleTest {
 protected:
  // Article A's pieces in order 1 as it reads back.
  static double orderedOfA() {
    Doc().CurrentDocKind = kClientOrder;
    Doc().CurrentDocNumber = 1;
    EXPECT_TRUE(ReadCurrentDocument());
    double pieces = 0;
    for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc)
      if (p->REC.CODART == QLatin1String("A")) pieces += p->REC.QTA1;
    return pieces;
  }
};

// Quote 1 (A x 4) added to open order 1 (A x 6) of the same client: the order holds 10, and so does
// the article's committed quantity (not 16: the order's own 6 are taken off before its 10 count).
TEST_F(QuoteIntoOrderTest, AQuoteAddedToAnOpenOrderIsCommittedOnce) {
  ASSERT_NO_FATAL_FAILURE(setUpArticle(QStringLiteral("6")));  // committed by the open order
  ASSERT_NO_FATAL_FAILURE(saveDocument(kClientOrder, 1, 6));
  ASSERT_NO_FATAL_FAILURE(saveDocument(kQuote, 1, 4));
  TransferSettings s{
      .mode = TransferMode::QuoteToOrder, .group = true, .addToDocument = true, .overrideParameters = true};
  s.year = s.newYear = 2026;
  s.toNumber = 99;
  s.newDay = 12;
  s.newMonth = 2;
  ASSERT_TRUE(ExecuteDocumentTransfer(s, false));
  EXPECT_DOUBLE_EQ(orderedOfA(), 10);
  EXPECT_DOUBLE_EQ(committed(), 10);
}

}  // namespace quote_into_order
