// "Riepilogo Punti Fedeltà": the card holder read from the clients archive, the vouchers offered,
// the three ways out of the dialog, and its picture.
#include "retail/voucher_choice.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "../storage/archive_fixture.h"
#include "core/system_data.h"
#include "retail/forms/voucher_choice_form.h"
#include "retail/loyalty_points.h"
#include "support/form_shots.h"

namespace {

// Tests share the loyalty state behind Loyalty() and the installed dialog pointer, so SetUp and
// TearDown reset them around every test.
class VoucherChoiceTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::SystemDataState& s = core::SystemData();
    s.LoyaltyCardsEnabled = true;
    // Values and points pair up by index: voucher 2 is worth 20 and costs 250 points, voucher 3 is
    // worth 50 and costs 400.
    s.VoucherValues = {5, 10, 20, 50, 0};
    s.VoucherPoints = {0, 100, 250, 400, 0};  // the first costs nothing: never offered
    retail::ClearLoyaltyState();
    retail::InstallVoucherChoiceDialog(nullptr);
  }
  void TearDown() override {
    // The test's Answer objects are locals, so the pointer must be dropped before another test
    // could call a destroyed dialog.
    retail::InstallVoucherChoiceDialog(nullptr);
    ArchiveTest::TearDown();
  }
  // Rossi Maria with the given points, the current client.
  void UseClient(const QString& points) {
    // The widths 20, 20 and 8 are those the record below is padded to; a change in one must be
    // made in the other, or the fields are read from the wrong columns.
    WriteSchema(QStringLiteral("CLIENTI"),
                {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Punti Fedeltà")}, {20, 20, 8}, 3,
                1);
    WriteRecords(QStringLiteral("CLIENTI"), 3,
                 {{QStringLiteral("Rossi").leftJustified(20) + QStringLiteral("Maria").leftJustified(20) +
                       points.leftJustified(8),
                   1, false}});
    storage::PArchivio clients = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
    // Maps the numbers the program asks for to the positions in this small schema: 1 is the
    // surname, 2 the name, 67 the points in third place.
    clients->DAT.CorrCampiDef3[1] = 1;
    clients->DAT.CorrCampiDef3[2] = 2;
    clients->DAT.CorrCampiDef3[67] = 3;
    // Makes the loaded record the current client; loading alone does not choose one.
    clients->PElemtr = clients->PE;
  }
};

// Stands in for the window: it keeps the view it was given and answers with a fixed choice, so no
// event loop is needed.
class Answer : public retail::VoucherChoiceDialog {
 public:
  explicit Answer(int choice) : choice_(choice) {}
  int run(const retail::VoucherChoiceView& view) override {
    seen = view;
    return choice_;
  }
  retail::VoucherChoiceView seen;

 private:
  int choice_;
};

TEST_F(VoucherChoiceTest, OffersTheVouchersTheClientCanAfford) {
  UseClient(QStringLiteral("250"));
  const retail::VoucherChoiceView view = retail::PrepareVoucherChoice();
  EXPECT_EQ(view.clientLabel, QStringLiteral("Rossi Maria"));
  EXPECT_EQ(view.pointsLabel, QStringLiteral("Punti: 250"));
  EXPECT_TRUE(view.offers[0].isEmpty());  // costs 0 points
  EXPECT_FALSE(view.offers[1].isEmpty());
  EXPECT_EQ(view.offers[2], retail::FormatVoucherOffer(250, 20));  // costs exactly the points
  EXPECT_TRUE(view.offers[3].isEmpty());
  EXPECT_TRUE(view.noVoucherVisible);
  EXPECT_EQ(retail::Loyalty().LoyaltyClientName, QStringLiteral("Rossi Maria"));
  EXPECT_EQ(retail::Loyalty().LoyaltyClientPoints, 250);
}

TEST_F(VoucherChoiceTest, NoCurrentClientGivesNoPointsAndNoVoucher) {
  // A leftover value, to prove that preparing the view without a client sets the points back to 0.
  retail::Loyalty().LoyaltyClientPoints = 99;
  const retail::VoucherChoiceView view = retail::PrepareVoucherChoice();
  EXPECT_TRUE(view.clientLabel.isEmpty());
  EXPECT_TRUE(view.pointsLabel.isEmpty());
  for (const QString& offer : view.offers) EXPECT_TRUE(offer.isEmpty());
  EXPECT_FALSE(view.noVoucherVisible);
  EXPECT_EQ(retail::Loyalty().LoyaltyClientPoints, 0);
}

TEST_F(VoucherChoiceTest, TheThreeWaysOutOfTheDialog) {
  UseClient(QStringLiteral("300"));
  struct Case {
    int choice;
    bool result;
    int voucher;  // the voucher left after a previous choice of 2
  };
  // With 300 points, choice 3 (250 points) is accepted. 0 drops the earlier voucher, -1 leaves it
  // at 2, and 4 costs 400, more than the client has, so it is refused and the voucher cleared.
  for (const Case& c : {Case{3, true, 3}, Case{0, false, 0}, Case{-1, false, 2}, Case{4, false, 0}}) {
    // Set again for each case, since the case before may have changed or cleared it.
    retail::Loyalty().VoucherNumber = 2;
    retail::Loyalty().VoucherText = retail::FormatVoucherOffer(100, 10);
    Answer answer(c.choice);
    retail::InstallVoucherChoiceDialog(&answer);
    EXPECT_EQ(retail::ChooseLoyaltyVoucher(), c.result) << c.choice;
    EXPECT_EQ(retail::Loyalty().VoucherNumber, c.voucher) << c.choice;
    EXPECT_EQ(retail::Loyalty().VoucherText.isEmpty(), c.voucher == 0) << c.choice;
  }
}

TEST_F(VoucherChoiceTest, WindowShowsTheOffers) {
  UseClient(QStringLiteral("420"));
  retail::TFormPuntCl form;
  form.fill(retail::PrepareVoucherChoice());
  EXPECT_EQ(form.LabelCliente->text(), QStringLiteral("Rossi Maria"));
  EXPECT_TRUE(form.PanelBuono[0]->isHidden());
  EXPECT_FALSE(form.PanelBuono[3]->isHidden());
  EXPECT_FALSE(form.GroupNessuno->isHidden());
  form.PanelBuono[1]->click();
  // Panels count from 0 but choices from 1, which leaves 0 free for no voucher: panel 1 gives
  // choice 2.
  EXPECT_EQ(form.choice(), 2);
  form.fill(retail::PrepareVoucherChoice());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPuntCl")));
}

}  // namespace
