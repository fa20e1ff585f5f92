// Journey: a logged-in user's new documents carry him as their author, also those a transfer
// makes: the invoice made from a DdT is his, so once his rights keep him to his own documents he
// still opens it, and another author's invoice stays out of his reach.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/users.h"
#include "documents/document_state.h"
#include "documents/forms/transfer_dialog_form.h"
#include "entry/forms/line_editor_form.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "shell/main_commands.h"
#include "support/logged_user.h"

namespace own_documents_author {

// The author of invoice `number` of 2026 as stored.
int AuthorOfInvoice(int number) {
  if (!journeys::ReadSavedDocument(1, number)) return -1;
  const documents::DocumentState& d = documents::Doc();
  return d.CurrentDocHeader.REC.NumUtenteIns5;
}

// "Modifica" of invoice `number`: whether its lines opened.
bool OpensInvoice(core::MainWindowView& view, int number) {
  bool opened = false;
  journeys::ModifyDocumentFromMenu(
      view, 1, {journeys::ChooseNumberToModify(number), journeys::InLineEditor([&](entry::TFormMfat3& lines) {
                  opened = true;
                  lines.close();
                })});
  return opened;
}

class OwnDocumentsAuthor : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    core::Users() = core::UsersState{};
    JourneyTest::TearDown();
  }
};

TEST_F(OwnDocumentsAuthor, TheInvoiceATransferMakesCarriesTheUserWhoRanIt) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
  // User 1 logged in, as the users' window keeps him; the shop's invoices 1 and 2 are of nobody.
  core::UserRecord& user = testing_support::LogInUserWith({});
  port.clear();

  // "Vendite" > "DdT" > "Trasferisci nelle Fatture": DdT 1 only, its invoice not opened, "Sì".
  port.answerNext(1);
  port.answerUnscripted(1);  // the shop's warnings (DdT not unloaded, the number made) as they come
  const std::size_t done = journeys::TransferFromMenu(
      view, core::SalesItemName(2, QStringLiteral("InFatture")), [](documents::TFormTrasfD& f) {
        journeys::TypeNumberInto(*f.SpinEdit1_DaNum, 1);
        journeys::TypeNumberInto(*f.SpinEdit2_AData, 1);
        if (f.CheckBox_Apri->isChecked())
          QTest::mouseClick(f.CheckBox_Apri, Qt::LeftButton, {}, QPoint(6, f.CheckBox_Apri->height() / 2));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
      });
  ASSERT_EQ(done, 1u) << "the transfer window did not open";
  ASSERT_TRUE(journeys::TakeBoxTexts(port).contains(QStringLiteral("Il trasferimento ha generato il doc. 3")));
  EXPECT_EQ(AuthorOfInvoice(3), 1) << "the invoice is of the user who ran the transfer";

  // Kept to his own documents from now on: his invoice opens, the shop's does not.
  user.PartialAccesses = QStringLiteral("DOC");
  port.answerUnscripted(2);
  EXPECT_TRUE(OpensInvoice(view, 3));
  EXPECT_FALSE(OpensInvoice(view, 1));
}

}  // namespace own_documents_author
