// The manual's pictures drawn as a new installation shows the windows the pages describe:
// build/shots/Manuale_<name>.png, copied into docs/manual/img/<name>.png by
// python3 scripts/make_manual.py --pictures. Nothing here is set by hand but what the user types.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>

#include "core/image_file.h"
#include "core/working_folders.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_records.h"
#include "program_start_fixture.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/system_data_form.h"
#include "setup/system_data_session.h"
#include "shell/forms/main_window.h"
#include "shell/master_archives.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/side_help_census.h"

namespace manual_pictures_test {

using testing_support::CutTexts;
using testing_support::SaveFormShot;
using testing_support::ShippedSideHelpText;

class ManualPicturesTest : public testing_support::FormsTest {
 protected:
  static void shot(QWidget& form, const QString& name) {
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("Manuale_") + name));
    EXPECT_EQ(CutTexts(form), "") << name.toStdString();
  }
};

// "Dati Azienda" at the first configuration: the letterhead still to be written, the panel
// showing the page's shipped help.
TEST_F(ManualPicturesTest, TheCompanyDataAtTheFirstConfiguration) {
  setup::TFormSysAzi form({.firstStart = true}, true);
  ASSERT_EQ(form.PageControl->currentIndex(), 0);
  EXPECT_EQ(form.HelpPanel->toPlainText(), ShippedSideHelpText(QStringLiteral("FormDatSys"), 601));
  shot(form, QStringLiteral("TFormSysAzi"));
}

// "Dati di Sistema" opened from the menu, on the pages the manual shows.
TEST_F(ManualPicturesTest, TheSystemDataPages) {
  setup::SystemDataContext context;
  context.dataFolder = core::WorkingFolders().DataFolder;
  context.stationCount = 1;
  setup::SystemDataSession session(false, true, context);
  setup::TFormDatSys form(session);
  EXPECT_TRUE(form.Button_def->isHidden());  // "Ripristina" only with the reserved commands
  for (const auto& [page, name] :
       {std::pair<int, const char*>{80, "FormDatSys_Automatismi"}, {51, "FormDatSys_CartelleSalvataggio"}}) {
    ASSERT_TRUE(form.ShowSystemDataPage(page));
    EXPECT_EQ(form.RichEdit1->toPlainText(), ShippedSideHelpText(QStringLiteral("FormDatSys"), page));
    shot(form, QString::fromLatin1(name));
  }
}

// A new client of a new company: the clients archive as the program makes it, its form opened
// by the insertion as "Anagrafica" > "Clienti" > "Inserisci" opens it.
TEST_F(ManualPicturesTest, ANewClient) {
  core::OpenMasterArchives();
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_NE(clients, nullptr);
  masters::TFormInser form;
  bool shown = false;
  testing_support::ModalScript script({[&](QWidget* w) {
    if (w != &form) return false;
    shown = true;
    EXPECT_GT(form.StringGrid1->rowCount(), 10);  // the archive's own fields
    shot(form, QStringLiteral("TFormInser"));
    form.close();
    return true;
  }});
  script.start();
  masters::InsertMasterRecord(clients, {});
  EXPECT_TRUE(shown);
}

// The main window of a new installation on its "Vendite" page, with its picture; drawn down to the
// status line, whose panels name the test's own folders.
class ManualMainWindowPictureTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {};

TEST_F(ManualMainWindowPictureTest, TheMainWindowOfANewInstallation) {
  TForm1 w({programPath()});
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
  ASSERT_FALSE(w.Image1->pixmap().isNull());
  EXPECT_EQ(CutTexts(w), "");
  const QImage drawn = w.grab(QRect(0, 0, w.width(), w.statusBar()->y())).toImage();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(BRISOVAL_SHOTS_DIR)));
  ASSERT_TRUE(
      core::WriteImageFile(drawn, QStringLiteral(BRISOVAL_SHOTS_DIR "/Manuale_finestra_principale.png"), "PNG"));
  EXPECT_TRUE(w.close());
}

}  // namespace manual_pictures_test
