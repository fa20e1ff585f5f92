// Journey: grids typed into as a quick typist does, each window opened by its command. The cursor
// put on a cell as the user does (a click, a key typed and taken back with Escape), then a click on
// that cell, "12" typed at once where the focus is, before the double-click time has passed, and
// Invio: the cell holds "12" and the window is still open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/forms/value_table_form.h"
#include "core/value_tables.h"
#include "documents/document_parameters.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "support/search_box_keys.h"

namespace grid_typing_after_click {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

struct Pressed {
  int opened = 0;
  QString written;
  bool stayedOpen = false;
};

// The grid's cell clicked, "x" typed and left with Escape: the cursor on the cell, no editor open.
// Then the cell clicked again, "12" typed at once and Invio; what the cell and the window show.
void PressCell(QWidget& window, QTableWidget& grid, int row, int column, Pressed& seen) {
  ++seen.opened;
  testing_support::ClickGridCell(grid, row, column);
  TypeWhereTheFocusIs(QStringLiteral("x"));
  PressWhereTheFocusIs(Qt::Key_Escape);
  ASSERT_TRUE(window.isVisible()) << "Escape left the cell only";
  ASSERT_EQ(grid.currentRow(), row);
  ASSERT_EQ(grid.currentColumn(), column);
  ASSERT_EQ(testing_support::WhereTheFocusIs(), &grid) << "no editor open on the cell";
  testing_support::ClickGridCell(grid, row, column);
  TypeWhereTheFocusIs(QStringLiteral("12"));
  PressWhereTheFocusIs(Qt::Key_Return);
  QApplication::processEvents();  // a cell editor left with Invio writes its cell once back in the loop
  seen.written = grid.item(row, column) ? grid.item(row, column)->text() : QString();
  seen.stayedOpen = window.isVisible();
}

class GridTypingAfterClick : public journeys::JourneyTest {
 protected:
  void TearDown() override {
    core::InstallValueTableDialog(nullptr);
    JourneyTest::TearDown();
  }
};

TEST_F(GridTypingAfterClick, KeysTypedRightAfterAClickOnTheCursorsCellAreKept) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient());
  // A question of the invoices' additional data, as the parameters window saves it: the header's
  // grid has a row to answer.
  documents::DocumentParameters p = documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
  p.DocParamQuestions[1] = QStringLiteral("Porto");
  ASSERT_TRUE(documents::SaveDocumentParametersOf(p, p.DocParamFileName));
  port.clear();
  core::InstallValueTableForm();
  const struct {
    const char* name;
    std::function<void(core::MainWindowView&, Pressed&)> press;
    QStringList boxes;  // shown while the window was open and closed
  } cases[] = {
      {"a value table edited (\"Tabelle\" > \"Articoli\" > \"Unità di Misura\", \"Modifica\")",
       [](core::MainWindowView& view, Pressed& seen) {
         testing_support::ModalScript script({testing_support::On<core::TFormTabell>([&](core::TFormTabell& form) {
           QTest::mouseClick(form.Button1_Mod, Qt::LeftButton);
           ASSERT_TRUE(form.editMode());
           PressCell(form, *form.StringGrid1_Vis, 0, 0, seen);
           QTest::mouseClick(form.BitBtn2, Qt::LeftButton);  // "Annulla"
         })});
         script.start();
         const QString item = QStringLiteral("Tabelle_A_Unita");
         core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
         core::RunMainCommand(item, view);
         EXPECT_EQ(script.done(), 1u);
       },
       {}},
      {"the additional data of a new invoice's header",
       [this](core::MainWindowView& view, Pressed& seen) {
         journeys::NewDocumentFromMenu(view, 1,
                                       {testing_support::On<entry::TFormNumFat>(
                                            [](entry::TFormNumFat&) { PressWhereTheFocusIs(Qt::Key_Return); }),
                                        testing_support::On<masters::TFormRicer>([](masters::TFormRicer&) {
                                          TypeWhereTheFocusIs(QStringLiteral("Moretti"));
                                          PressWhereTheFocusIs(Qt::Key_Return);
                                          PressWhereTheFocusIs(Qt::Key_Return);
                                        }),
                                        testing_support::On<entry::TFormMfat1>([&](entry::TFormMfat1& header) {
                                          PressCell(header, *header.StringGrid1, 0, 1, seen);
                                          port.answerNext(2);  // "Vuoi salvare le modifiche": "No"
                                          header.close();
                                        })});
       },
       {QStringLiteral("Vuoi salvare le modifiche")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pressed seen;
    c.press(view, seen);
    ASSERT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.written.toStdString(), "12");
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(journeys::TakeBoxTexts(port), c.boxes);
  }
}

}  // namespace grid_typing_after_click
