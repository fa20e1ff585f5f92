/*
 * Runs the whole program inside a test so that its windows can be drawn for the manual. runProgram
 * hands the test to a process of its own, gives it a temporary home, takes it through the first
 * start and then calls the test's drawing code with the main window. The helpers find buttons,
 * menu items and grid rows by the text a user reads. A modal window holds up the call that opens
 * it, so the script driving it is started before that call.
 */
#include "support/manual_pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include "core/image_file.h"
#include "core/seams.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "shell/forms/main_window.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "support/form_shots.h"
#include "support/own_process.h"

namespace testing_support {

void ManualPicturesTest::SetUp() {
  ProgramStartFixture::SetUp();
  home_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/negozio-XXXXXX"));
  ASSERT_TRUE(home_->isValid());
  core::ProgramStart().BaseFolder = home_->path() + QStringLiteral("/.local/share/brisoval/");
}

void ManualPicturesTest::runProgram(const Start& start, const std::function<void(TForm1&)>& draw) {
  // A new process of this binary running this test alone: a forked copy of a process whose
  // earlier suites drew with the painter's worker threads waits for threads it does not have,
  // and the windows the program installs stay installed for the process.
  if (!InOwnProcess()) return;
  const int failed = [&] {
    // The user's own data folder is the installation's: what the program proposes under it
    // (the family's exchange folder) is the picture's home, not the machine's.
    qputenv("HOME", home_->path().toUtf8());
    // On Linux Qt looks at XDG_DATA_HOME before falling back to a folder under HOME, so a value
    // inherited from the machine would win if only HOME were set.
    qputenv("XDG_DATA_HOME", (home_->path() + QStringLiteral("/.local/share")).toUtf8());
    core::RegisterAllSeams();
    shell::InstallProgramForms();
    ModalScript first({start.companyStep ? start.companyStep : FillCompanyWindow(start.company)});
    first.start();
    TForm1 main({programPath()});
    main.show();
    // The window opens when the main window is first activated, from the event loop.
    for (int round = 0; round < 1000 && first.done() == 0; ++round) QApplication::processEvents();
    // The lambda returns int, so the ASSERT_ macros, which return nothing, cannot be used in it. A
    // failed check lets it run on, and the HasFailure test below keeps draw away from a program
    // that did not start as expected.
    EXPECT_EQ(first.done(), 1u) << "the company window did not open at the first start";
    if (start.example) EXPECT_EQ(ChooseExampleFromMenu(main, start.example), 2u) << "the example was not laid out";
    port.clear();
    if (!::testing::Test::HasFailure()) draw(main);
    main.close();
    return ::testing::Test::HasFailure() ? 1 : 0;
  }();
  EXPECT_EQ(failed, 0) << "the program's run failed: its messages are above";
}

void ShootForManual(QWidget& window, const QString& name) {
  ASSERT_TRUE(SaveFormShot(window, QStringLiteral("Manuale_") + name)) << name.toStdString();
  EXPECT_EQ(CutTexts(window), "") << name.toStdString();
}

void ShootAboveStatusBar(QMainWindow& window, const QString& name) {
  EXPECT_EQ(CutTexts(window), "") << name.toStdString();
  // The status bar's y is the height of all that lies above it, so the grab ends just where the
  // bar begins.
  const QImage drawn = window.grab(QRect(0, 0, window.width(), window.statusBar()->y())).toImage();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(BRISOVAL_SHOTS_DIR)));
  ASSERT_TRUE(core::WriteImageFile(
      drawn, QStringLiteral(BRISOVAL_SHOTS_DIR "/Manuale_") + name + QStringLiteral(".png"), "PNG"));
}

void ClickButton(QWidget& window, const QString& caption) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (QString(button->text()).remove(u'&') != caption || !button->isVisibleTo(&window)) continue;
    EXPECT_TRUE(button->isEnabled()) << caption.toStdString() << " is disabled";
    button->click();
    return;
  }
  ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" in " << window.windowTitle().toStdString();
}

void ChooseMenuItem(QWidget& window, const QString& caption) {
  int disabled = 0;
  for (QAction* action : window.findChildren<QAction*>()) {
    // "&Salva\tCtrl+S" is compared as "Salva".
    if (QString(action->text()).remove(u'&').section(u'\t', 0, 0).trimmed() != caption) continue;
    // Unlike ClickButton, which settles on the first visible match, the search goes on past a
    // disabled or hidden item: another with the same text may be usable.
    if (!action->isEnabled() || !action->isVisible()) {
      ++disabled;
      continue;
    }
    action->trigger();
    return;
  }
  ADD_FAILURE() << "no enabled menu item \"" << caption.toStdString() << "\" in " << window.windowTitle().toStdString()
                << " (" << disabled << " disabled or hidden)";
}

void ChooseSearchRow(masters::TFormRicer& search, const QString& title, const QString& value) {
  const QAbstractItemModel& grid = *search.DrawGrid1->model();
  for (int column = 0; column < grid.columnCount(); ++column) {
    // compare gives 0 for equal titles, so any other result skips the column.
    if (grid.headerData(column, Qt::Horizontal).toString().compare(title, Qt::CaseInsensitive)) continue;
    for (int row = 0; row < grid.rowCount(); ++row)
      if (grid.index(row, column).data().toString().trimmed() == value) {
        search.DrawGrid1->setCurrentIndex(grid.index(row, column));
        search.BitBtn3->click();
        return;
      }
  }
  ADD_FAILURE() << value.toStdString() << " not in the column " << title.toStdString() << " of the search window";
}

// ModalScript queues its next tick only after the current step has returned. A step that opened a
// modal window directly would wait in it with no tick left to drive it.
void Later(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

void RunMenuCommand(TForm1& main, const QString& item, std::vector<ModalScript::Step> steps) {
  // Taken before the steps are moved into the script, which leaves the vector without them.
  const std::size_t count = steps.size();
  ModalScript script(std::move(steps));
  script.start();
  EXPECT_TRUE(core::MenuItem(item).visible) << item.toStdString() << " is hidden";
  core::RunMainCommand(item, main);
  EXPECT_EQ(script.done(), count) << item.toStdString() << ": the windows stopped at step " << script.done();
}

}  // namespace testing_support
