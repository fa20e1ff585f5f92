// Journey: articles placed with the line editor's "Ricerca" (several may be chosen) from the first
// empty row of invoice 1 of the example hardware shop, by its key, its toolbar button and its menu
// item. After each placing the cursor stands on the row below the articles placed, so the next
// search fills that row and leaves the ones just placed as they are.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "shell/forms/program_forms.h"
#include "support/search_box_keys.h"

namespace search_placing_cursor {

using entry::EditorColumnOf;
using entry::TFormMfat3;

// The search window's row showing `code` made current and "Ok elemento attivo" clicked.
testing_support::ModalScript::Step ChooseArticle(const QString& code) {
  return [code](QWidget* w) {
    auto* search = dynamic_cast<masters::TFormRicer*>(w);
    if (search == nullptr) return false;
    const QAbstractItemModel& m = *search->DrawGrid1->model();
    int row = -1;
    for (int r = 0; r < m.rowCount() && row < 0; ++r)
      for (int c = 0; c < m.columnCount(); ++c)
        if (m.index(r, c).data().toString().trimmed() == code) row = r;
    EXPECT_GE(row, 0) << code.toStdString() << " not in the search window";
    if (row < 0) {
      search->close();
      return true;
    }
    search->DrawGrid1->setCurrentIndex(m.index(row, 1));
    QTest::mouseClick(search->BitBtn3, Qt::LeftButton);  // "Ok elemento attivo"
    return true;
  };
}

QString Cell(TFormMfat3& f, int row, int field) {
  return f.JvSg->model()->index(row - 1, EditorColumnOf(field)).data().toString();
}

class SearchPlacingCursor : public journeys::JourneyTest {};

TEST_F(SearchPlacingCursor, TheNextSearchFillsTheRowBelowTheArticlesPlaced) {
  const struct {
    const char* road;
    std::function<void(TFormMfat3&)> search;
  } roads[] = {
      {"F5", [](TFormMfat3&) { testing_support::PressWhereTheFocusIs(Qt::Key_F5); }},
      {"toolbar \"Ricerca\"",
       [](TFormMfat3& f) {
         QAction* action = f.findChild<QAction*>(QStringLiteral("ToolButton_Ricerca"));
         ASSERT_NE(action, nullptr);
         QTest::mouseClick(f.ToolBar1->widgetForAction(action), Qt::LeftButton);
       }},
      {"menu of the articles (titled with the archive's name) > \"&Ricerca\"",
       [](TFormMfat3& f) {
         QAction* item = f.findChild<QAction*>(QStringLiteral("Ricerca1"));
         ASSERT_NE(item, nullptr);
         for (QAction* title : f.MainMenu1->actions())
           if (title->menu() != nullptr && title->menu()->actions().contains(item))
             journeys::ClickLineEditorMenuItem(f, title->text(), QStringLiteral("Ricerca1"));
         QApplication::processEvents();
       }},
  };
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
  shell::InstallProgramForms();  // the search window among them
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    port.clear();
    port.answerNext(2);  // "Vuoi salvare le modifiche" on leaving: "No"
    const std::size_t done = journeys::ModifyDocumentFromMenu(
        view, 1, {journeys::ChooseNumberToModify(1), testing_support::On<TFormMfat3>([&](TFormMfat3& f) {
                    f.activateWindow();
                    // Invoice 1 holds four rows: the cursor on the code of the first empty one.
                    ASSERT_EQ(Cell(f, 4, entry::kFieldCode), QStringLiteral("SC-AL8"));
                    ASSERT_TRUE(Cell(f, 5, entry::kFieldCode).isEmpty());
                    testing_support::ClickGridCell(*f.JvSg, 4, EditorColumnOf(entry::kFieldCode));
                    for (const char* code : {"FI-ANT", "VT-4040"}) {
                      testing_support::ModalScript chosen({ChooseArticle(QString::fromLatin1(code))});
                      chosen.start();
                      road.search(f);
                      QTest::qWait(20);
                      ASSERT_EQ(chosen.done(), 1u) << "the search window did not open";
                      f.activateWindow();  // the window manager gives the editor back its focus
                      QApplication::processEvents();
                      ASSERT_TRUE(f.isVisible());
                      EXPECT_EQ(f.CurrentRow(), Cell(f, 6, entry::kFieldCode).isEmpty() ? 6 : 7)
                          << "after " << code << ": the cursor below the row placed";
                      EXPECT_EQ(testing_support::WhereTheFocusIs(), f.JvSg);
                    }
                    // Each article in its own row with its own price: the second never over the first.
                    EXPECT_EQ(Cell(f, 5, entry::kFieldCode), QStringLiteral("FI-ANT"));
                    EXPECT_EQ(Cell(f, 5, entry::kFieldPrice), QStringLiteral("27,50"));
                    EXPECT_EQ(Cell(f, 6, entry::kFieldCode), QStringLiteral("VT-4040"));
                    EXPECT_EQ(Cell(f, 6, entry::kFieldPrice), QStringLiteral("7,90"));
                    EXPECT_TRUE(Cell(f, 7, entry::kFieldCode).isEmpty());
                    EXPECT_EQ(Cell(f, 4, entry::kFieldCode), QStringLiteral("SC-AL8"));
                    f.close();
                  })});
    EXPECT_EQ(done, 2u);
  }
}

}  // namespace search_placing_cursor
