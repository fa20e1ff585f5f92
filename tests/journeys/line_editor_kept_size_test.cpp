// Journey: the line editor sized and moved by the user keeps its size and place when it opens
// again in the same run, and the next time the program starts, at the first document opened in
// that run: the window's first showing, where its pages have not been laid out yet.
#include <gtest/gtest.h>

#include <QApplication>

#include "entry/forms/line_editor_form.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/worker_processes.h"

namespace line_editor_kept_size_journey {

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_EDITOR_SIZE_FOLDER";
// Narrower than the editor opens at first, lower, and away from the screen's corner.
const QRect kChosen(40, 40, 1000, 650);

// Where the invoice 1 the editor opens on comes from: typed by the user on a new installation,
// or the example hardware shop's (rows whose articles have their photos ticked to show).
enum class Invoice { Typed, ExampleShop };

class LineEditorKeptSizeJourney : public journeys::JourneyTest, public testing::WithParamInterface<Invoice> {
 protected:
  void makeInvoice() {
    if (GetParam() == Invoice::ExampleShop) {
      ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
      port.clear();
      return;
    }
    ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient());
    ASSERT_NO_FATAL_FAILURE(journeys::EnterDrillArticle());
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  }
};

TEST_P(LineEditorKeptSizeJourney, TheSizeChosenOpensTheFirstDocumentOfTheNextRun) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(makeInvoice());
  // The editor taken by its title bar and edges.
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [](entry::TFormMfat3& form) {
    form.setGeometry(kChosen);
    QApplication::processEvents();
    ASSERT_EQ(form.geometry(), kChosen) << "the window takes the size the user gives it";
  }));
  QRect again;
  ASSERT_NO_FATAL_FAILURE(
      journeys::EditDocument(view, 1, 1, [&again](entry::TFormMfat3& form) { again = form.geometry(); }));
  EXPECT_EQ(again, kChosen) << "reopened in the same run";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});

  // The program closed and started again.
  stopRun(view);
  ASSERT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("LineEditorKeptSizeWorker.DISABLED_OpensTheInvoice"),
                                                  {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
}

INSTANTIATE_TEST_SUITE_P(Invoices, LineEditorKeptSizeJourney, testing::Values(Invoice::Typed, Invoice::ExampleShop),
                         [](const testing::TestParamInfo<Invoice>& info) {
                           return info.param == Invoice::Typed ? "Typed" : "ExampleShop";
                         });

class LineEditorKeptSizeWorker : public journeys::JourneyWorker {};

TEST_F(LineEditorKeptSizeWorker, DISABLED_OpensTheInvoice) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the editor's kept size journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  QRect shown, settled;
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [&](entry::TFormMfat3& form) {
    shown = form.geometry();
    QApplication::processEvents();
    settled = form.geometry();
  }));
  EXPECT_EQ(shown, kChosen) << "the first showing of the run";
  EXPECT_EQ(settled, kChosen) << "once the window has laid itself out";
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace line_editor_kept_size_journey
