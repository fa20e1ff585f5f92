// The side help panels of other windows reach the shared loader: the line editor's search
// boxes, and the users form's "Help" opens the help window.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>

#include "core/form_page_help_hook.h"
#include "core/help_window.h"
#include "core/working_folders.h"
#include "entry/document_parameters_dialog.h"
#include "entry/document_parameters_fixture.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/line_editor_form.h"
#include "shell/forms/users_form.h"
#include "support/data_folder_test.h"

namespace help_panels_test {

// Checks that help reaches the user along three paths: hovering a search box, pressing a Help
// button and changing page in the document parameters. Each test writes a small help file into the
// data folder, which also serves as the program folder, then triggers the window and reads the
// panel's text or the page asked for. This class stands in for the help window and keeps only the
// page paths. It must be installed before the click and removed before it is destroyed.
class RecordingHelpWindow : public core::HelpWindowDialog {
 public:
  void open(const QString&, const std::vector<core::HelpTopic>&, const QString& page) override { pages.append(page); }
  QStringList pages;
};

class HelpPanelsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Help files are looked up under the program folder, so pointing it at the test's data folder
    // makes the files written by each test the ones found.
    core::WorkingFolders().ProgramFolder = dataFolder();
    QDir(dataFolder()).mkpath(QStringLiteral("Help"));
    QDir(dataFolder()).mkpath(QStringLiteral("Manuale/utilita"));
  }
};

TEST_F(HelpPanelsTest, HoveringALineEditorSearchBoxLoadsItsHelp) {
  writeFile(QStringLiteral("Help/FormMfat302.rtf"),
            "{\\rtf1 Cerca gli articoli con una parte della descrizione.\\par}");
  entry::TFormMfat3& form = entry::LineEditorForm();
  auto* box = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_RicDesc"));
  ASSERT_NE(box, nullptr);
  // The event is made by hand and delivered at once by sendEvent, so no real pointer is needed and
  // the panel can be read on the next line.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(box, &enter);
  EXPECT_EQ(form.RichEdit1p->toPlainText(), QStringLiteral("Cerca gli articoli con una parte della descrizione."));
  // The page number matches the end of the file name: FormMfat3 followed by 02 is page 2.
  EXPECT_EQ(core::HelpPanel().LoadedHelpPage, 2);
}

TEST_F(HelpPanelsTest, UsersFormHelpOpensTheHelpWindow) {
  writeFile(QStringLiteral("Manuale/utilita/controlla_accessi.html"), "<html><body>Accessi</body></html>");
  RecordingHelpWindow window;
  core::InstallHelpWindowDialog(&window);
  core::TFormDatiPassword form;
  form.ButtonHelp->click();
  core::InstallHelpWindowDialog(nullptr);
  // Exactly one page must have been asked for; this also guards the call to first() below.
  ASSERT_EQ(window.pages.size(), 1);
  EXPECT_TRUE(window.pages.first().endsWith(QStringLiteral("utilita/controlla_accessi.html")))
      << window.pages.first().toStdString();
}

}  // namespace help_panels_test

namespace help_panels_test {

// This fixture does not derive from HelpPanelsTest, so its test sets the program folder and makes
// the Help folder itself.
class DocumentParametersHelpTest : public DocumentParametersFormTest {};

TEST_F(DocumentParametersHelpTest, ShowingAPageLoadsItsHelpTopic) {
  core::WorkingFolders().ProgramFolder = dataFolder();
  QDir(dataFolder()).mkpath(QStringLiteral("Help"));
  writeFile(QStringLiteral("Help/FormSysFat631.rtf"), "{\\rtf1 Calcoli automatici del documento.\\par}");
  // Declared before the form that is built on it, so the session is destroyed after the form.
  entry::DocumentParametersSession session(1);
  entry::TFormSysFat form(session);
  // Page 31 takes its text from FormSysFat631.rtf, the prefix FormSysFat6 followed by the page
  // number.
  form.ShowPage(31);
  EXPECT_EQ(form.RichEdit1->toPlainText(), QStringLiteral("Calcoli automatici del documento."));
  // No help file was written for page 30, so the panel must drop the text of page 31 and not go on
  // showing it.
  form.ShowPage(30);
  EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
}

}  // namespace help_panels_test
