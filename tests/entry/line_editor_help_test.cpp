// The line editor's side help panel: the page of the control under the mouse, from the help folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTextEdit>

#include "core/form_page_help_hook.h"
#include "core/working_folders.h"
#include "line_editor_touch_fixture.h"

namespace line_editor_help_test {

using LineEditorHelpTest = entry_testing::LineEditorTouchTest;

TEST_F(LineEditorHelpTest, ThePanelShowsTheFileOfItsPage) {
  entry::TFormMfat3& form = openInvoice();
  core::WorkingFolders().ProgramFolder = dataFolder();
  QDir(dataFolder()).mkpath(QStringLiteral("Help"));
  writeFile(QStringLiteral("Help/") + form.objectName() + QStringLiteral("03.rtf"),
            "{\\rtf1 Codice articolo: F4 apre la ricerca\\par}");
  core::HelpPanel().LoadedHelpPage = -1;
  form.ShowEditorHelp(3);
  EXPECT_EQ(form.RichEdit1p->toPlainText(), QStringLiteral("Codice articolo: F4 apre la ricerca"));
  form.ShowEditorHelp(7);  // no such page: the panel is emptied
  EXPECT_TRUE(form.RichEdit1p->toPlainText().isEmpty());
}

}  // namespace line_editor_help_test
