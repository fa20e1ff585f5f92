// The arithmetic of collections: one amount over several documents, the VAT due on collection
// and the withholding's due date.
#include "accounts/collection_amounts.h"

#include <gtest/gtest.h>

#include "core/packed_date.h"

namespace {

TEST(CollectionAmountsTest, OneAmountOverSeveralDocuments) {
  const QList<accounts::CollectionShare> shares = accounts::AllocateCollection({50, 30, 40}, 100, 0.01);
  ASSERT_EQ(shares.size(), 3);
  EXPECT_TRUE(shares[0].settled);
  EXPECT_TRUE(shares[1].settled);
  EXPECT_FALSE(shares[2].settled);
  EXPECT_DOUBLE_EQ(shares[2].taken, 20);
  const QList<accounts::CollectionShare> short_ = accounts::AllocateCollection({50, 30}, 40, 0.01);
  EXPECT_DOUBLE_EQ(short_[0].taken, 40);
  EXPECT_DOUBLE_EQ(short_[1].taken, 0);
}

TEST(CollectionAmountsTest, VatDueOnCollectionFollowsWhatEachCollectionBrings) {
  // An invoice of 100 with 22 of VAT: 40 then 60.
  const accounts::CashVatPosting first = accounts::CashVatForCollection(0, 40, 100, 22);
  EXPECT_DOUBLE_EQ(first.vat, 8.8);
  EXPECT_FALSE(first.complete);
  const accounts::CashVatPosting last = accounts::CashVatForCollection(40, 60, 100, 22);
  EXPECT_DOUBLE_EQ(last.vat, 13.2);  // the other 60 %, 100 % in all
  EXPECT_TRUE(last.complete);
  EXPECT_DOUBLE_EQ(accounts::CashVatForCollection(100, 10, 100, 22).vat, 0);  // nothing beyond the whole
}

TEST(CollectionAmountsTest, WithholdingIsDueOnThe15thOfTheNextMonth) {
  EXPECT_EQ(accounts::WithholdingDueDate(core::PackDate(20, 12, 2025)), core::PackDate(15, 1, 2026));
  EXPECT_EQ(accounts::WithholdingDueDate(core::PackDate(3, 5, 2026)), core::PackDate(15, 6, 2026));
}

}  // namespace
