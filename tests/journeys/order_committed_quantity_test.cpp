// Journey: a client order's committed quantity follows the order as the user saves it, with or
// without a look at "Dati Testata". The order opened with "Modifica" shows its lines first; a new
// quantity typed there and "Salva" moves the committed quantity, as the header's "Aggiorna
// Impegnato", ticked for an order that manages it, says, also in a run that has shown no header
// yet; the box unticked in the header window moves nothing for that save, and the next opening
// has it ticked again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/system_data.h"
#include "documents/document_read.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

namespace order_committed_quantity_journey {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

constexpr int kOrder = 3;
constexpr int kCommitted = 47;  // articles: "Quantità Impegnata"

QString DrillCommitted() {
  storage::PArchivio articles = storage::ArticlesArchive();
  EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
  return articles->PE ? storage::GetElementPredefinedField(articles, articles->PE, kCommitted).trimmed() : QString();
}

QString StoredQuantity() {
  const documents::DocumentReadResult read = documents::ReadDocument({kOrder, 2026, 0, 1});
  if (!read || read.document->lines.first() == nullptr) return QStringLiteral("<no line>");
  return QString::number(read.document->lines.first()->REC.QTA1);
}

// A check box clicked on its square, as the user ticks it (its row stretches past its text).
void ClickBox(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2)); }

// "Modifica" of order 1: the quantity of its line typed where the cursor is after a click on the
// cell, then, with `throughHeader`, "Dati Testata" with "Aggiorna Impegnato" unticked (the state
// boxes open with "Modifica") and the header's "Salva"; else the line editor's "Salva". Whether
// the header window showed, and whether its box was ticked as it opened.
struct SaveRun {
  bool headerShown = false;
  bool boxTicked = false;
};
SaveRun SaveOrder(core::MainWindowView& view, const QString& quantity, bool throughHeader) {
  SaveRun run;
  const std::size_t done = journeys::ModifyDocumentFromMenu(
      view, kOrder, {journeys::ChooseNumberToModify(1), [&](QWidget* w) {
                       if (auto* lines = dynamic_cast<entry::TFormMfat3*>(w)) {
                         testing_support::ClickGridCell(*lines->JvSg, 0, entry::EditorColumnOf(entry::kFieldQuantity));
                         TypeWhereTheFocusIs(quantity);
                         PressWhereTheFocusIs(Qt::Key_Return);
                         const QString button =
                             throughHeader ? QStringLiteral("BitBtn_Testata") : QStringLiteral("BitBtn_Salva");
                         QTest::mouseClick(lines->findChild<QPushButton*>(button), Qt::LeftButton);
                         return !throughHeader;
                       }
                       auto* header = dynamic_cast<entry::TFormMfat1*>(w);
                       if (header == nullptr) return false;
                       run.headerShown = true;
                       run.boxTicked = header->CheckBox_Imp->isVisible() && header->CheckBox_Imp->isChecked();
                       if (!header->CheckBox6->isChecked()) ClickBox(*header->CheckBox6);
                       if (header->CheckBox_Imp->isChecked()) ClickBox(*header->CheckBox_Imp);
                       QTest::mouseClick(header->Button_Salva, Qt::LeftButton);
                       return true;
                     }});
  EXPECT_EQ(done, 2u) << "the windows of the order stopped at step " << done;
  return run;
}

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_ORDER_COMMITTED_FOLDER";

class OrderCommittedQuantityJourney : public journeys::JourneyTest {};

// The order typed through its header; the program then started again, so that the first save of
// the run comes from the lines with no header window shown before it.
TEST_F(OrderCommittedQuantityJourney, ASaveFromTheLinesMovesTheCommittedQuantityAsTheHeaderBoxSays) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  // The committed quantity is what the test is about: managed, as the system data keep it.
  core::SystemData().ManageCommittedQuantity = true;
  ASSERT_TRUE(core::SaveSystemData());
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient());
  ASSERT_NO_FATAL_FAILURE(journeys::EnterDrillArticle());
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, kOrder, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("10")}}));
  ASSERT_EQ(DrillCommitted(), QStringLiteral("10")) << "the new order, saved through its header";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  stopRun(view);
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("OrderCommittedQuantityWorker.DISABLED_SavesTheOrderAgain"),
                                          {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
}

class OrderCommittedQuantityWorker : public journeys::JourneyWorker {};

TEST_F(OrderCommittedQuantityWorker, DISABLED_SavesTheOrderAgain) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the committed-quantity journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  ASSERT_TRUE(core::SystemData().ManageCommittedQuantity);
  const struct {
    const char* step;
    const char* quantity;
    bool throughHeader;
    const char* committed;
  } steps[] = {
      {"15 typed, the lines' \"Salva\": the 10 taken back, the 15 committed", "15", false, "15"},
      {"20 typed, the header's box unticked, its \"Salva\": nothing moves", "20", true, "15"},
      // The box is ticked again at the next opening: the 20 the order holds go back, its 12 come in.
      {"12 typed, the lines' \"Salva\"", "12", false, "7"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    const SaveRun run = SaveOrder(view, QString::fromLatin1(s.quantity), s.throughHeader);
    EXPECT_EQ(run.headerShown, s.throughHeader);
    if (s.throughHeader) EXPECT_TRUE(run.boxTicked) << "\"Aggiorna Impegnato\" as the header window opened";
    EXPECT_EQ(StoredQuantity(), QString::fromLatin1(s.quantity));
    EXPECT_EQ(DrillCommitted(), QString::fromLatin1(s.committed));
  }
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace order_committed_quantity_journey
