// Journey: the line editor's column widths set by the user and frozen with "Blocca e Memorizza"
// ("Utilità", "Larghezza colonne") come back the next day at the first document opened, when the
// program has just started: the window's first showing in its run.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "core/grid_column_widths.h"
#include "core/text_file.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/worker_processes.h"

namespace frozen_column_widths_journey {

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_FROZEN_WIDTHS_FOLDER";

// The widths of the columns the grid shows, by column.
QMap<int, int> ShownWidths(const entry::TFormMfat3& form) {
  QMap<int, int> widths;
  for (int c = 0; c < entry::kEditorGridColumns; ++c)
    if (!form.JvSg->isColumnHidden(c)) widths[c] = form.JvSg->columnWidth(c);
  return widths;
}

// The frozen widths of the shown columns, as the company's file holds them.
QMap<int, int> FrozenWidths(const entry::TFormMfat3& form) {
  QStringList lines;
  EXPECT_TRUE(core::ReadTextLines(core::GridColumnWidthsFilePath(QStringLiteral("FormMfat3")), lines));
  QMap<int, int> widths;
  for (int c = 0; c < entry::kEditorGridColumns; ++c)
    if (!form.JvSg->isColumnHidden(c)) widths[c] = lines.value(c).toInt();
  return widths;
}

class FrozenColumnWidthsJourney : public journeys::JourneyTest {};

TEST_F(FrozenColumnWidthsJourney, TheFrozenWidthsOpenTheFirstDocumentOfTheNextRun) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient());
  ASSERT_NO_FATAL_FAILURE(journeys::EnterDrillArticle());
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  // The code column widened by its header's edge, 40 pixels to the right (the description gives
  // them up), then "Blocca e Memorizza".
  QMap<int, int> frozen;
  int description = 0;
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [&](entry::TFormMfat3& form) {
    QHeaderView& header = *form.JvSg->horizontalHeader();
    const int code = entry::EditorColumnOf(entry::kFieldCode);
    description = entry::EditorColumnOf(entry::kFieldDescription);
    const int before = header.sectionSize(code), descriptionBefore = header.sectionSize(description);
    const QPoint edge(header.sectionViewportPosition(code) + before - 1, header.height() / 2);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header.viewport(), edge + QPoint(40, 0));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    ASSERT_EQ(header.sectionSize(code), before + 40);
    ASSERT_LT(header.sectionSize(description), descriptionBefore);
    form.findChild<QAction*>(QStringLiteral("ColonneBlocca1"))->trigger();
    frozen = FrozenWidths(form);
    EXPECT_EQ(ShownWidths(form), frozen) << "the file holds the widths shown";
  }));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  ASSERT_GT(frozen.value(description), 200) << "the description is wide: its texts are readable";

  // The next day: the program started again, its first document opened.
  stopRun(view);
  ASSERT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("FrozenColumnWidthsWorker.DISABLED_OpensTheInvoice"),
                                                  {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
}

class FrozenColumnWidthsWorker : public journeys::JourneyWorker {};

TEST_F(FrozenColumnWidthsWorker, DISABLED_OpensTheInvoice) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the frozen-widths journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  QMap<int, int> shown, frozen;
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [&](entry::TFormMfat3& form) {
    shown = ShownWidths(form);
    frozen = FrozenWidths(form);
  }));
  EXPECT_EQ(shown, frozen) << "the first opening of the run shows the frozen widths";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace frozen_column_widths_journey
