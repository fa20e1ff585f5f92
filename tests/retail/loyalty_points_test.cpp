// Loyalty points earned by a total and the vouchers offered to a client.
#include "retail/loyalty_points.h"

#include <gtest/gtest.h>

#include "core/system_data.h"
#include "support/data_folder_test.h"

namespace {

// Counts points and vouchers under a scheme kept in the global system data: one point at 10, one
// more for each further 5, whole points only. Each test overrides some settings before its calls,
// because the functions read them from there and not from arguments.
class LoyaltyPointsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The points scheme these tests count with: a new installation gives no points.
    core::SystemDataState& s = core::SystemData();
    s.PointsThreshold = 10;
    s.PointsAtThreshold = 1;
    s.PointsStepAmount = 5;
    s.PointsPerStep = 1;
    s.WholePointsOnly = true;
  }
};

TEST_F(LoyaltyPointsTest, PointsByTotal) {
  struct Case {
    double step;
    bool whole;
    double total;
    double points;
  };
  // 27.50 is 17.50 over the threshold: 1 + 17.50 / 5 = 4.5, cut to 4 when points are whole. A step
  // of 0 adds nothing instead of dividing, so 500 still earns 1.
  for (const Case& c : {Case{5, true, 10, 1}, Case{5, true, 9.99, 0}, Case{5, true, 27.5, 4}, Case{5, false, 27.5, 4.5},
                        Case{0, true, 10, 1}, Case{0, true, 500, 1}}) {
    core::SystemData().PointsStepAmount = c.step;
    core::SystemData().WholePointsOnly = c.whole;
    EXPECT_DOUBLE_EQ(retail::ComputeLoyaltyPoints(c.total), c.points) << c.total;
  }
}

TEST_F(LoyaltyPointsTest, VouchersOffered) {
  core::SystemData().VoucherPoints = {0, 50, 100, 150, 0};
  core::SystemData().VoucherValues = {5, 10, 20, 30, 0};
  // Vouchers are numbered from 1: 100 points reach the second (50) and third (100). The first
  // costs 0 points and is not offered, despite its value.
  EXPECT_EQ(retail::OfferedVouchers(true, 100), (QList<int>{2, 3}));
  EXPECT_TRUE(retail::OfferedVouchers(false, 1000).isEmpty());
  EXPECT_EQ(retail::GetVoucherPoints(6), 0);
  core::SystemData().LoyaltyCardsEnabled = true;
  retail::Loyalty().VoucherNumber = 2;
  EXPECT_EQ(retail::GetVoucherValueText(), QStringLiteral("10,00"));
  EXPECT_EQ(retail::FormatVoucherOffer(0, 5), QStringLiteral(" usa Buono da € 5,00"));
}

}  // namespace
