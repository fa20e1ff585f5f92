// Journey: a client order's committed quantity follows the order as the user saves it, with or
// without a look at "Dati Testata". The order opened with "Modifica" shows its lines first; a new
// quantity typed there and "Salva" moves the committed quantity, as the header's "Aggiorna
// Impegnato", ticked for an order that manages it, says; the box unticked in the header window
// moves nothing for that save, and the next opening has it ticked again.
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

namespace order_committed_quantity_journey {

using testing_support::On;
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

class OrderCommittedQuantityJourney : public testing_support::FreshInstallationTest {
 protected:
  // A check box clicked on its square, as the user ticks it (its row stretches past its text).
  static void clickBox(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2)); }
  // "Modifica" of order 1: the quantity of its line typed where the cursor is after a click on the
  // cell, then, with `throughHeader`, "Dati Testata" with "Aggiorna Impegnato" unticked (the state
  // boxes open with "Modifica") and the header's "Salva"; else the line editor's "Salva". Whether
  // the header window showed, and whether its box was ticked as it opened.
  struct Run {
    bool headerShown = false;
    bool boxTicked = false;
  };
  Run saveOrder(const QString& quantity, bool throughHeader) {
    Run run;
    const std::size_t done = journeys::ModifyDocumentFromMenu(
        view, kOrder,
        {journeys::ChooseNumberToModify(1),
         [&](QWidget* w) {
           if (auto* lines = dynamic_cast<entry::TFormMfat3*>(w)) {
             testing_support::ClickGridCell(*lines->JvSg, 0, entry::EditorColumnOf(entry::kFieldQuantity));
             TypeWhereTheFocusIs(quantity);
             PressWhereTheFocusIs(Qt::Key_Return);
             const QString button = throughHeader ? QStringLiteral("BitBtn_Testata") : QStringLiteral("BitBtn_Salva");
             QTest::mouseClick(lines->findChild<QPushButton*>(button), Qt::LeftButton);
             return !throughHeader;
           }
           auto* header = dynamic_cast<entry::TFormMfat1*>(w);
           if (header == nullptr) return false;
           run.headerShown = true;
           run.boxTicked = header->CheckBox_Imp->isVisible() && header->CheckBox_Imp->isChecked();
           if (!header->CheckBox6->isChecked()) clickBox(*header->CheckBox6);
           if (header->CheckBox_Imp->isChecked()) clickBox(*header->CheckBox_Imp);
           QTest::mouseClick(header->Button_Salva, Qt::LeftButton);
           return true;
         }});
    EXPECT_EQ(done, 2u) << "the windows of the order stopped at step " << done;
    return run;
  }
};

TEST_F(OrderCommittedQuantityJourney, ASaveFromTheLinesMovesTheCommittedQuantityAsTheHeaderBoxSays) {
  core::SystemData().ManageCommittedQuantity = true;  // the committed quantity is what the test is about
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, kOrder, QStringLiteral("12"),
                                                 {{QStringLiteral("TRP-18"), QStringLiteral("10")}}));
  ASSERT_EQ(DrillCommitted(), QStringLiteral("10")) << "the new order, saved through its header";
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
    const Run run = saveOrder(QString::fromLatin1(s.quantity), s.throughHeader);
    EXPECT_EQ(run.headerShown, s.throughHeader);
    if (s.throughHeader) EXPECT_TRUE(run.boxTicked) << "\"Aggiorna Impegnato\" as the header window opened";
    EXPECT_EQ(StoredQuantity(), QString::fromLatin1(s.quantity));
    EXPECT_EQ(DrillCommitted(), QString::fromLatin1(s.committed));
  }
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace order_committed_quantity_journey
