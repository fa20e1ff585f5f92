// A layout edited from the document parameters form: its additional-data names become the
// form's question labels at once.
#include <gtest/gtest.h>

#include "document_parameters_fixture.h"
#include "entry/document_parameters_dialog.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/parameter_form_controls.h"
#include "entry/parameter_grid_files.h"
#include "printing/default_layouts.h"
#include "printing/layout_editor.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "storage/archive_load.h"
#include "support/layout_archive.h"

namespace {

// Runs the parameters form against a scripted layout editor. Each test installs a handler that
// receives the edit request, changes one cell of the editor's additional-data grid and returns
// true, as if the user had confirmed. Clicking the form's layout button then reaches that handler,
// and the form's question grid is read back. The archives, the current layout and its file are
// prepared beforehand, and the handler is removed again afterwards.
class ParametersLayoutTest : public DocumentParametersFormTest {
 protected:
  void SetUp() override {
    DocumentParametersFormTest::SetUp();
    const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"Città", 20}};
    testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, {{"Rossi Forniture S.r.l.", "Milano"}}, 2,
                                        storage::AClienti7);
    testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), fields, {{"Verdi Ingrosso S.p.A.", "Torino"}}, 3,
                                        storage::AFornitori7);
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{"Vite a testa piana", "PZ"}}, 1,
                                        storage::AArticoli78);
    // The three archives must be on disk before this call, which loads what the lines above wrote.
    ASSERT_TRUE(storage::EnsureArchivesLoaded(storage::AArtCliFor7));
    printing::PdpLayout() = printing::DefaultLayout();
    // The form finds a layout by its name, so the file carries the same name the test types into
    // Edit_2.
    ASSERT_TRUE(
        printing::WritePdpLayoutFile(printing::LayoutFilePath(QStringLiteral("Fattura Logo")), printing::PdpLayout()));
  }
  void TearDown() override {
    printing::InstallLayoutEditorWindow({});
    DocumentParametersFormTest::TearDown();
  }
};

TEST_F(ParametersLayoutTest, ANameAddedInTheLayoutShowsInTheLabelsAtOnce) {
  printing::InstallLayoutEditorWindow([](const printing::LayoutEditRequest& request) {
    EXPECT_FALSE(request.keepQuestions);
    // The two grids number their cells differently: what is written at 4, 1 here is read at 3, 1
    // in StringGrid1.
    printing::LayoutEditor().grid(printing::EditorTab::AdditionalData).setCell(4, 1, QStringLiteral("Targa automezzo"));
    return true;
  });
  entry::DocumentParametersSession session(1);
  entry::TFormSysFat form(session);
  auto& c = form.Controls();
  c.setChecked(QStringLiteral("CheckBox_Bloc"), false);
  c.setText(QStringLiteral("Edit_2"), QStringLiteral("Fattura Logo"));
  form.ClickButton(QStringLiteral("Button_Mod2"));
  EXPECT_EQ(entry::GridCell(c.grid(QStringLiteral("StringGrid1")), 3, 1), QStringLiteral("Targa automezzo"));

  // Locked labels stay as they are.
  c.setChecked(QStringLiteral("CheckBox_Bloc"), true);
  // With the box ticked the request arrives with keepQuestions true. The handler still renames the
  // cell, so the old label below shows that the form ignored a real change.
  printing::InstallLayoutEditorWindow([](const printing::LayoutEditRequest& request) {
    EXPECT_TRUE(request.keepQuestions);
    printing::LayoutEditor().grid(printing::EditorTab::AdditionalData).setCell(4, 1, QStringLiteral("Altro"));
    return true;
  });
  form.ClickButton(QStringLiteral("Button_Mod2"));
  EXPECT_EQ(entry::GridCell(c.grid(QStringLiteral("StringGrid1")), 3, 1), QStringLiteral("Targa automezzo"));
}

}  // namespace
