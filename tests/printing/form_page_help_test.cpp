// The side help panels: a numbered page loaded once, -1 reloading the last, a missing page
// clearing the panel, the switches, and the "§" numbers of the hints.
#include <QDir>
#include <QTextDocument>

#include "core/form_page_help_hook.h"
#include "core/working_folders.h"
#include "printing/printing_services.h"
#include "support/data_folder_test.h"

namespace form_page_help_test {

// Fixture that gives each test two small RTF pages on disk and an empty document standing for the
// side panel. The tests then compare the panel's plain text and the shared state in
// core::HelpPanel().
class FormPageHelpTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Pages are looked up in the Help folder under ProgramFolder, so it has to point at the test's
    // data folder before a page is loaded.
    core::WorkingFolders().ProgramFolder = dataFolder();
    QDir(dataFolder()).mkpath(QStringLiteral("Help"));
    // The returned path is kept because LastHelpFile is later compared with it as an exact string.
    page30_ = writeFile(QStringLiteral("Help/FormDatSys30.rtf"), "{\\rtf1 Separatore delle migliaia\\par}");
    page05_ = writeFile(QStringLiteral("Help/FormDatSys05.rtf"), "{\\rtf1 Pagina cinque\\par}");
  }
  QTextDocument panel;
  QString page30_, page05_;
};

TEST_F(FormPageHelpTest, PresentPageIsLoadedAndKept) {
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 30);
  EXPECT_EQ(panel.toPlainText(), QStringLiteral("Separatore delle migliaia"));
  EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 30);
  EXPECT_EQ(core::HelpPanel().LastHelpFile, page30_);
  // Two digits below 10.
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 5);
  EXPECT_EQ(panel.toPlainText(), QStringLiteral("Pagina cinque"));
}

TEST_F(FormPageHelpTest, SameNumberTwiceLoadsOnce) {
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 30);
  // The marker text would be overwritten by a second load, so its survival shows that the repeated
  // 30 left the panel alone.
  panel.setPlainText(QStringLiteral("scritto dall'utente"));
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 30);
  EXPECT_EQ(panel.toPlainText(), QStringLiteral("scritto dall'utente"));
}

TEST_F(FormPageHelpTest, MinusOneReloadsTheLastPage) {
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 30);
  panel.clear();
  // The request is -1, yet LoadedHelpPage must still read 30 afterwards: the real page number is
  // kept, not the marker.
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), -1);
  EXPECT_EQ(panel.toPlainText(), QStringLiteral("Separatore delle migliaia"));
  EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 30);
}

TEST_F(FormPageHelpTest, MissingPageClearsThePanel) {
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 30);
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 9999);
  EXPECT_TRUE(panel.isEmpty());
  // The number asked for is recorded even though no file was found; only the file name is emptied.
  EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 9999);
  EXPECT_EQ(core::HelpPanel().LastHelpFile, QString());
}

TEST_F(FormPageHelpTest, SwitchedOffPanelsStayEmpty) {
  printing::LoadFormPageHelp(panel, false, QStringLiteral("FormDatSys"), 30);
  EXPECT_TRUE(panel.isEmpty());
  core::HelpPanel().ShowHelpPanels = false;
  // Here the argument is true and the shared switch alone is off. Page 5 differs from the earlier
  // 30, so the same-number skip cannot explain the empty panel.
  printing::LoadFormPageHelp(panel, true, QStringLiteral("FormDatSys"), 5);
  EXPECT_TRUE(panel.isEmpty());
}

TEST_F(FormPageHelpTest, TheEngineHookReachesTheLoader) {
  // Goes through the core entry point instead of calling the printing loader directly; the same
  // text must arrive.
  core::LoadFormPageHelpPanel(panel, true, QStringLiteral("FormDatSys"), 30);
  EXPECT_EQ(panel.toPlainText(), QStringLiteral("Separatore delle migliaia"));
}

TEST_F(FormPageHelpTest, HintNumbers) {
  struct Case {
    const char* hint;
    int page;
  };
  // A missing, zero or negative number gives 0. In the last case only the first ten of eleven
  // digits count, giving 1234567890, which still fits a 32-bit int.
  const Case cases[] = {{"Separatore delle migliaia §30", 30},
                        {"§", 0},
                        {"ab", 0},
                        {"Nessun numero", 0},
                        {"Testo §0", 0},
                        {"Testo §-4", 0},
                        {"Testo §12345678901", 1234567890}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    EXPECT_EQ(core::HelpPageOfHint(QString::fromUtf8(c.hint)), c.page);
  }
  // The opposite direction: the number is appended after a space and the sign, in the form the
  // first case above parses.
  EXPECT_EQ(core::NumberedHelpHint(QStringLiteral("Separatore"), 30), QString::fromUtf8("Separatore §30"));
}

}  // namespace form_page_help_test
