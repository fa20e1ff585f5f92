// The settings search: its files, the filter over one or two phrases, the place of a found
// setting, the "Dati Sistema" button, and the window's picture.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/command_routines.h"
#include "core/help_files.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "setup/forms/settings_search_form.h"
#include "setup/system_data_session.h"
#include "setup/utility_services.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

using namespace setup;

namespace settings_search_test {

// Checks the settings search from its memo files to its window. A memo line has three fields split
// by bars: the setting, its place and a kind that selects the menu path shown before the place.
// LoadSettingsSearchFiles joins the memos, FilterSettingsSearch picks the lines for one or two
// phrases, and ShowSettingsSearchResult turns the chosen line into text and remembers its kind,
// which ShowSettingsSearch returns once the window has run. The window tests pass their lines
// straight to the form and so need no files.
const QStringList kSystemLines = {
    QStringLiteral("Separatore delle migliaia   |   Arrotondamenti   |   1"),
    QStringLiteral("Effettuare il salvataggio dei dati   |   Salvataggio (backup)   |   1"),
    QStringLiteral("Ottimizzare il salvataggio salvando solo i dati modificati   |   Salvataggio (backup)   |   1")};
// The kind in the last field, 2 here, belongs to the line and is not the number of the memo file:
// a test below writes these lines into memo 1.
const QStringList kDocumentLines = {QStringLiteral("Calcolo automatico dei bolli   |   Automatismi -> Calcola   |   2"),
                                    QStringLiteral("Numero copie da stampare   |   Stampa   |   2")};

class SettingsSearchTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Both folders lie under the test's own data folder, and end with a slash because file names
    // are appended to them directly.
    core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("programma/");
    core::WorkingFolders().OthersFolder = dataFolder() + QStringLiteral("Altri/");
    // The files the program ships stay out: each test writes the memos it reads.
    core::ShippedFiles().SourceDataFolder.clear();
  }
  // GetSettingsSearchFile gives a path even when there is no file yet, so it also tells where to
  // create one. The folder may be missing too and is made first.
  void writeMemo(int kind, const QStringList& lines) {
    const QString file = core::GetSettingsSearchFile(kind);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(core::WriteTextLines(file, lines));
  }
};

TEST_F(SettingsSearchTest, MemoLivesInTheInstallationsFolderSeededFromTheProgram) {
  const QString file = core::GetSettingsSearchFile(3);
  EXPECT_TRUE(file.startsWith(dataFolder() + QStringLiteral("Altri/Help_p/")));
  // With no copy in the program's folder to start from, the first call returns the path and
  // creates nothing.
  EXPECT_FALSE(QFileInfo::exists(file));
  ASSERT_TRUE(QDir().mkpath(dataFolder() + QStringLiteral("programma/Help_p")));
  ASSERT_TRUE(core::WriteTextLines(dataFolder() + QStringLiteral("programma/Help_p/") + QFileInfo(file).fileName(),
                                   kSystemLines));
  // The path is the same as before, but now the call finds the program's copy and brings it over;
  // the lines read next come from that copy.
  EXPECT_EQ(core::GetSettingsSearchFile(3), file);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(file, lines));
  EXPECT_EQ(lines, kSystemLines);
}

TEST_F(SettingsSearchTest, FilesAreReadInKindOrderSkippingMissingOnes) {
  // Memo 3 is written before memo 1, so the expected order can only come from the kinds. Memo 2 is
  // missing and adds nothing.
  writeMemo(3, kSystemLines);
  writeMemo(1, kDocumentLines);
  EXPECT_EQ(LoadSettingsSearchFiles(), kDocumentLines + kSystemLines);
}

TEST_F(SettingsSearchTest, FilterNeedsBothPhrasesInOneLine) {
  const QStringList lines = kDocumentLines + kSystemLines;
  // The phrase is sought in the whole line, the place included, and without regard to case. Two of
  // the five lines hold "salvataggio", and only one of them also holds "modificati".
  EXPECT_EQ(FilterSettingsSearch(lines, QStringLiteral("salvataggio"), QString()).size(), 2u);
  EXPECT_EQ(FilterSettingsSearch(lines, QStringLiteral(" SALVATAGGIO "), QStringLiteral("modificati")).size(), 1u);
  EXPECT_TRUE(FilterSettingsSearch(lines, QStringLiteral("bolli"), QStringLiteral("migliaia")).empty());
  // A blank first phrase finds nothing rather than everything.
  EXPECT_TRUE(FilterSettingsSearch(lines, QStringLiteral("  "), QString()).empty());
}

TEST_F(SettingsSearchTest, ResultTellsWhereTheSettingLives) {
  const SettingsSearchResult r = ShowSettingsSearchResult(kSystemLines.first());
  // Kind 1 puts "Utilità -> Dati Sistema -> " before the place taken from the second field.
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.memo, QStringList({QStringLiteral("Il parametro \"Separatore delle migliaia\""), QString(),
                                 QStringLiteral("si trova in: "),
                                 QStringLiteral("Utilità -> Dati Sistema -> Arrotondamenti")}));
  EXPECT_EQ(SettingsSearch().LastSearchKind, 1);
  // A line without bars is taken whole as the setting's name; its kind falls to 0 and the path to
  // "... -> " with no place after it.
  const SettingsSearchResult bare = ShowSettingsSearchResult(QStringLiteral("Una riga senza campi"));
  EXPECT_EQ(bare.kind, 0);
  EXPECT_EQ(bare.memo.first(), QStringLiteral("Il parametro \"Una riga senza campi\""));
  EXPECT_EQ(bare.memo.last(), QStringLiteral("... -> "));
}

TEST_F(SettingsSearchTest, WindowShowsTheResultAndTheSystemDataButtonOnlyForKindOne) {
  TFormRicParam form(kDocumentLines + kSystemLines);
  // isHidden() is asked because the form has not been shown: isVisible() would be false for every
  // child, whatever the form did with it.
  EXPECT_TRUE(form.Edit_Cerca2->isHidden());
  form.Edit_Cerca1->setText(QStringLiteral("migliaia"));
  EXPECT_FALSE(form.Edit_Cerca2->isHidden());
  ASSERT_EQ(form.ListBox_Cerca->count(), 1);
  // Choosing a row is what fills the result, so the checks on panel, memo and button come after
  // it.
  form.ListBox_Cerca->setCurrentRow(0);
  EXPECT_FALSE(form.Panel_Ris->isHidden());
  EXPECT_TRUE(form.Memo_Ris->toPlainText().contains(QStringLiteral("si trova in: ")));
  EXPECT_TRUE(form.Memo_Ris->toPlainText().contains(QStringLiteral("Utilità -> Dati Sistema -> Arrotondamenti")));
  EXPECT_FALSE(form.Button_DatSys->isHidden());
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormRicParam")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.Edit_Cerca1->setText(QStringLiteral("bolli"));
  ASSERT_EQ(form.ListBox_Cerca->count(), 1);
  form.ListBox_Cerca->setCurrentRow(0);
  // Kind 2 leads to another menu path, and the system data button goes away with the previous
  // result.
  EXPECT_TRUE(
      form.Memo_Ris->toPlainText().contains(QStringLiteral("Utilità -> Parametri -> Vendita/Acquisto -> DdT/...")));
  EXPECT_TRUE(form.Button_DatSys->isHidden());
  // Two words found in no single line empty the list.
  form.Edit_Cerca2->setText(QStringLiteral("migliaia"));
  EXPECT_EQ(form.ListBox_Cerca->count(), 0);
  // Clearing the first edit hides the second, keeps the list and clears the result.
  form.Edit_Cerca2->clear();
  form.Edit_Cerca1->setText(QStringLiteral("salvataggio"));
  form.ListBox_Cerca->setCurrentRow(0);
  form.Edit_Cerca1->clear();
  EXPECT_TRUE(form.Edit_Cerca2->isHidden());
  // The filter itself returns nothing for a blank phrase, so the two rows are still there because
  // the window leaves its list alone.
  EXPECT_EQ(form.ListBox_Cerca->count(), 2);
  EXPECT_TRUE(form.Memo_Ris->toPlainText().isEmpty());
}

class RecordingSystemDataDialog : public SystemDataDialog {
 public:
  // Notes the page it was opened on and returns at once, so a dialog opened by mistake shows up in
  // pages instead of blocking the test.
  bool run(SystemDataSession& session) override {
    pages.append(session.tree().openedPage);
    return false;
  }
  QList<int> pages;
};

// Invio in either search box shows the first result and presses no button, "Dati Sistema" (shown
// once a result of the system data is) least of all.
TEST_F(SettingsSearchTest, InvioShowsTheFirstResultAndPressesNoButton) {
  RecordingSystemDataDialog dialog;
  InstallSystemDataDialog(&dialog);
  TFormRicParam form(kDocumentLines + kSystemLines);
  const testing_support::InvioInSearchBox first =
      testing_support::TypeAndPressInvio(form, *form.Edit_Cerca1, QStringLiteral("migliaia"));
  EXPECT_TRUE(first.stayedOpen);
  EXPECT_EQ(first.pressed.join(u'|').toStdString(), "");
  // Nothing in the test chose a row, so row 0 is the work of the key press.
  EXPECT_EQ(form.ListBox_Cerca->currentRow(), 0);
  EXPECT_TRUE(form.Memo_Ris->toPlainText().contains(QStringLiteral("Utilità -> Dati Sistema -> Arrotondamenti")));
  // The button has to be on view before the second key press, otherwise there would be nothing to
  // press by mistake.
  ASSERT_FALSE(form.Button_DatSys->isHidden());
  // "separatore" is in the same line as "migliaia", so one result remains for the second box.
  const testing_support::InvioInSearchBox second =
      testing_support::TypeAndPressInvio(form, *form.Edit_Cerca2, QStringLiteral("separatore"));
  // The dialog lives on this test's stack, so the installed pointer is taken back before it goes.
  InstallSystemDataDialog(nullptr);
  EXPECT_TRUE(second.stayedOpen);
  EXPECT_EQ(second.pressed.join(u'|').toStdString(), "");
  EXPECT_EQ(dialog.pages, QList<int>{});
  EXPECT_FALSE(form.Memo_Ris->toPlainText().isEmpty());
}

// "Dati Sistema" runs the menu's own command, so the main window follows what the dialog saved as
// it does after the menu (menus, colours, the daily backup's timer), and closes the search.
TEST_F(SettingsSearchTest, DatiSistemaRunsTheMenusCommand) {
  int runs = 0;
  // Puts a counter in the place of the real command under the name the button looks up. It holds a
  // reference to the local runs, so the table is emptied before the test ends.
  core::CommandRoutines().Routines[QStringLiteral("RunSystemDataCommand")] = [&runs](const QStringList& args) {
    EXPECT_TRUE(args.isEmpty());
    ++runs;
    return false;
  };
  TFormRicParam form(kSystemLines);
  // The form is shown so that the last check means something: a form never shown is not visible
  // either, closed or not.
  form.show();
  form.Edit_Cerca1->setText(QStringLiteral("migliaia"));
  form.ListBox_Cerca->setCurrentRow(0);
  ASSERT_FALSE(form.Button_DatSys->isHidden());
  QTest::mouseClick(form.Button_DatSys, Qt::LeftButton);
  core::CommandRoutines().Routines.clear();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(form.isVisible());
}

class RecordingSearchWindow : public SettingsSearchWindow {
 public:
  // Acts as a user who chooses the last line. Showing the result stores its kind, which the
  // service reads after run() returns.
  void run(const QStringList& lines) override {
    shown = lines;
    ShowSettingsSearchResult(lines.last());
  }
  QStringList shown;
};

TEST_F(SettingsSearchTest, ServiceReadsTheFilesAndReturnsTheLastKind) {
  writeMemo(1, kDocumentLines);
  RecordingSearchWindow window;
  InstallSettingsSearchWindow(&window);
  // The returned 2 is the kind of the last line shown, not the 1 of the memo it was read from.
  EXPECT_EQ(ShowSettingsSearch(), 2);
  InstallSettingsSearchWindow(nullptr);
  EXPECT_EQ(window.shown, kDocumentLines);
}

}  // namespace settings_search_test
