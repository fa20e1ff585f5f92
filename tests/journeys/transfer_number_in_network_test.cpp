// Journey: in a network installation a transfer asked to start at a number already used makes
// its document at the next free number; the summary names the document it made, not the ones
// that were already there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/multi_user.h"
#include "documents/document_state.h"
#include "documents/forms/transfer_dialog_form.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "shell/main_commands.h"
#include "support/network_installation.h"

namespace transfer_number_in_network {

// The client of invoice `number` of 2026 as stored (-1 when there is none).
int ClientOfInvoice(int number) {
  if (!journeys::ReadSavedDocument(1, number)) return -1;
  const documents::DocumentState& d = documents::Doc();
  return d.CurrentDocKey.REC.NOMECLIFATT;
}

void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

class TransferNumberInNetwork : public journeys::JourneyTest {};

TEST_F(TransferNumberInNetwork, ARunAskedToStartAtAUsedNumberReportsTheNumberItMade) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
  ASSERT_TRUE(core::CreateInfoMuFile());
  // The shop works as station 1 of two from its next start.
  stopRun(view);
  ASSERT_NO_FATAL_FAILURE(testing_support::UseNetworkInstallation(true, 2));
  newRun();
  ASSERT_TRUE(startProgram());
  ASSERT_EQ(ClientOfInvoice(1), 1);
  ASSERT_EQ(ClientOfInvoice(2), 4);
  port.clear();

  // "Trasferisci nelle Fatture": DdT 1, "Consenti modifica", starting number 1 (the shop's invoice
  // 1), "Sì" to the run and to making a new document instead.
  port.answerNext(1);
  port.answerNext(1);
  port.answerUnscripted(1);  // the shop's warnings as they come
  const auto fromInvoiceOne = [](documents::TFormTrasfD& f) {
    journeys::TypeNumberInto(*f.SpinEdit1_DaNum, 1);
    journeys::TypeNumberInto(*f.SpinEdit2_AData, 1);
    if (f.CheckBox_Apri->isChecked()) ClickBox(f.CheckBox_Apri);
    ClickBox(f.CheckBox_ModDt);
    journeys::TypeNumberInto(*f.SpinEdit3, 1);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  };
  const std::size_t done =
      journeys::TransferFromMenu(view, core::SalesItemName(2, QStringLiteral("InFatture")), fromInvoiceOne);
  ASSERT_EQ(done, 1u) << "the transfer window did not open";

  const QStringList boxes = journeys::TakeBoxTexts(port);
  const std::string shown = boxes.join(u'\n').toStdString();
  EXPECT_TRUE(boxes.contains(QStringLiteral("Il documento n.01 esiste già, ne verrà creato uno nuovo. Continuo")))
      << shown;
  EXPECT_TRUE(boxes.contains(QStringLiteral("Il trasferimento ha generato il doc. 3"))) << shown;
  EXPECT_EQ(ClientOfInvoice(1), 1) << "the shop's invoice 1 left as it was";
  EXPECT_EQ(ClientOfInvoice(2), 4);
  EXPECT_EQ(ClientOfInvoice(3), 2) << "the DdT's client's invoice made at the next free number";
}

}  // namespace transfer_number_in_network
