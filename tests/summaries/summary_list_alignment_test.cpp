/*
 * Checks the horizontal alignment that the list model reports for one row of hand-written cells.
 * The row mixes a name and a date with amounts whose thousands are parted by a space, a point, a
 * no-break space or nothing.
 */
#include <gtest/gtest.h>

#include "summaries/summary_list.h"

using namespace summaries;

// Amounts stand right in the summary's list whatever separates their thousands; texts stand left.
TEST(SummaryListAlignmentTest, AmountsStandRightTextsLeft) {
  SummaryList list;
  list.columns.resize(6);
  list.rows = {{QString(), QStringLiteral("Cliente"), QStringLiteral("Imponibile"), QStringLiteral("Iva"),
                QStringLiteral("Totale"), QStringLiteral("Data"), QStringLiteral("Q.tà")},
               {QString(), QStringLiteral("Bar Sport"), QStringLiteral("1 220,00"), QStringLiteral("268,40"),
                QStringLiteral("1.488,40"), QStringLiteral("12/12/2026"), QString::fromUtf8("1\u00A0500")}};
  SummaryListModel model;
  model.setList(&list);
  // Row 0 of the model is the list's second row, as the first holds the captions. The mask drops
  // vertical flags, leaving only left or right to compare.
  const auto alignment = [&](int column) {
    return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
  };
  EXPECT_EQ(alignment(1), Qt::AlignLeft);
  EXPECT_EQ(alignment(2), Qt::AlignRight) << "thousands parted by a space";
  EXPECT_EQ(alignment(3), Qt::AlignRight);
  EXPECT_EQ(alignment(4), Qt::AlignRight);
  // A date stays left although it is made of digits.
  EXPECT_EQ(alignment(5), Qt::AlignLeft);
  EXPECT_EQ(alignment(6), Qt::AlignRight) << "thousands parted by a no-break space";
}
