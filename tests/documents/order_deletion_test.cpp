// Deleting client orders gives their committed quantities back to the articles, once the
// deletion is on disk, and only for orders still open.
#include "committed_article_fixture.h"
#include "documents/document_cancellation.h"

using namespace documents;

namespace {

class OrderDeletionTest : public documents_testing::CommittedArticleTest {
 protected:
  void SetUp() override {
    CommittedArticleTest::SetUp();
    // Article A (code 1) with 12 pieces committed by the orders below.
    ASSERT_NO_FATAL_FAILURE(setUpArticle(QStringLiteral("12")));
    saveDocument(kClientOrder, 1, 5);
    saveDocument(kClientOrder, 2, 7, true);
  }
  void TearDown() override {
    SetCancellationWriteHook(nullptr);
    CommittedArticleTest::TearDown();
  }
};

TEST_F(OrderDeletionTest, AnOpenOrderGivesItsQuantitiesBackAndATransferredOneDoesNot) {
  DeleteDocumentRange(1, 2, false);
  EXPECT_EQ(DocumentCancellation().MarkedNumbers, (QList<int>{1, 2}));
  EXPECT_DOUBLE_EQ(committed(), 7);
}

TEST_F(OrderDeletionTest, AFailedDeletionLeavesTheQuantitiesAsTheyWere) {
  SetCancellationWriteHook([](int done) { return done < 3; });
  DeleteDocumentRange(1, 2, false);
  EXPECT_TRUE(DocumentCancellation().MarkedNumbers.isEmpty());
  EXPECT_DOUBLE_EQ(committed(), 12);
}

}  // namespace
