// EditMasterRecords: the main window's "Modifica" opens the search on the clients archive, the
// search finds a client by part of its name, and the chosen client reaches the master-record
// form. Captions by mode and the module access check.
#include "masters/master_records.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "core/access_rights.h"
#include "core/users.h"
#include "masters/forms/search_form.h"
#include "masters/master_edit_walk.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "search_fixture.h"
#include "shell/main_commands.h"
#include "shell/recording_main_window_view.h"
#include "storage/archive_names.h"

using namespace masters;

namespace {

// A dialog that keeps the caption it was opened with and closes with no choice.
class CaptionDialog : public SearchDialog {
 public:
  // One entry for each opening, so an empty list proves that the search was not opened at all.
  QStringList captions;
  // The caption is read from the shared search state while the dialog is open. Leaving that state
  // unconfirmed is what makes the caller see a cancelled search.
  void runModal() override { captions << Search().controls.caption; }
};

// A form that only counts its openings and closes without saving.
struct CountingEntryForm : MasterEntryDialog {
  int opened = 0;
  // MasterRecordSaved is left alone, so the caller takes the element as not saved.
  void runModal(bool) override { ++opened; }
};

class MasterRecordsTest : public masters_testing::SearchTest {
 protected:
  // The base fixture is set up first; the counting form then replaces the entry form for the whole
  // test.
  void SetUp() override {
    SearchTest::SetUp();
    InstallMasterEntryDialog(&entryForm);
  }
  // The search dialogs installed by the tests are locals of their bodies. Withdrawing the pointers
  // here keeps a later test from reaching a destroyed object.
  void TearDown() override {
    InstallSearchDialog(nullptr);
    InstallMasterEntryDialog(nullptr);
    SearchTest::TearDown();
  }
  CountingEntryForm entryForm;
};

TEST_F(MasterRecordsTest, ModifyOnTheClientsPageFindsAClientAndOpensTheFormOnIt) {
  storage::PArchivio a = writeClients(
      {{"BIANCHI ANNA", "C1", "", "", ""}, {"XBC ROSSI", "C2", "", "", ""}, {"VERDI LUCA", "C3", "", "", ""}});
  TFormRicer form;
  QString caption;
  // The command below stays inside the search window until it closes, so the steps of the user are
  // queued beforehand and run once the window is open.
  QTimer::singleShot(0, &form, [&] {
    ASSERT_TRUE(form.isVisible());
    caption = Search().controls.caption;
    form.terms[0].field->setCurrentIndex(1);
    form.terms[0].condition->setCurrentIndex(1);
    // "ross" in small letters has to match the middle of "XBC ROSSI", so the condition chosen
    // looks inside the name and ignores case. The other two names do not contain it, hence one
    // hit.
    form.terms[0].value->setCurrentText(QStringLiteral("ross"));
    form.BitBtn1->click();
    EXPECT_EQ(Search().foundCount, 1);
    form.BitBtn3->click();
  });
  testing_support::RecordingMainWindowView view;
  const QString item = core::RegistryItemName(QChar('C'), QStringLiteral("Modifica"));
  core::MenuItem(item).visible = true;
  core::MenuItem(item).enabled = true;
  // The log is shared, so it is emptied to make the comparison below cover this command alone.
  core::CommandRoutines().CallLog.clear();
  core::RunMainCommand(item, view);

  EXPECT_EQ(core::CommandRoutines().CallLog, QStringList{QStringLiteral("EditMasterRecords(C,0)")});
  EXPECT_EQ(caption, storage::GetElementNameSingular(a) + QStringLiteral(" da Modificare"));
  EXPECT_EQ(entryForm.opened, 1);
  const MasterRecordsState& f = MasterRecords();
  EXPECT_EQ(f.FormArchive, a);
  ASSERT_NE(f.Element, nullptr);
  // The second client written, which shows that the form received the record found and not the
  // first of the archive.
  EXPECT_EQ(f.Element->CodiceInt, 2);
  EXPECT_TRUE(f.WorkingRecordText.startsWith(QStringLiteral("XBC ROSSI")));
  EXPECT_EQ(f.Mode, MasterFormMode::Modify);
  EXPECT_EQ(f.HelpPage, QStringLiteral("anagrafica\\modifica_clienti.html"));
  // The counting form does not save, so the flag must still be false after the walk.
  EXPECT_FALSE(f.MasterRecordSaved);
}

TEST_F(MasterRecordsTest, TheWalkStopsAfterTheFirstElementTheFormDidNotSave) {
  storage::PArchivio a = writeClients({{"ROSSI", "C1", "", "", ""}, {"ROSSINI", "C2", "", "", ""}});
  // The dialog closes with both clients chosen.
  struct ChooseAll : SearchDialog {
    void runModal() override {
      // Follows the archive's linked list from PE through Psucc and marks each element, as if the
      // user had ticked them all.
      for (storage::PuntElem e = Search().archive->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
      Search().confirmed = true;
    }
  } chooser;
  InstallSearchDialog(&chooser);
  EditMasterRecords(a, MasterEditMode::View);
  // Two clients are chosen but the form opens once: it closes without saving, and that ends the
  // walk before ROSSINI.
  EXPECT_EQ(entryForm.opened, 1);
  ASSERT_NE(MasterRecords().Element, nullptr);
  EXPECT_EQ(MasterRecords().Element->CodiceInt, 1) << "the first chosen in list order";
}

TEST_F(MasterRecordsTest, SearchCaptionsByModeAndNothingOpenedWhenCancelled) {
  storage::PArchivio a = writeClients({{"ROSSI", "C1", "", "", ""}});
  const QString name = storage::GetElementNameSingular(a);
  struct Case {
    MasterEditMode mode;
    const char* suffix;
    const char* help;
  };
  // Duplicating shares the help page of modifying, and a new production batch on clients gets both
  // the caption and the help of modifying.
  const Case cases[] = {
      {MasterEditMode::Modify, " da Modificare", "modifica_clienti"},
      {MasterEditMode::View, " da Visualizzare", "visualizza_clienti"},
      {MasterEditMode::Delete, " da Cancella", "cancella_clienti"},
      {MasterEditMode::Duplicate, " da duplicare", "modifica_clienti"},
      {MasterEditMode::NewProductionBatch, " da Modificare",
       "modifica_clienti"},  // a new batch only for articles with production
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // A new dialog for each mode, so its list holds one caption. It is installed again each time
    // because the previous one is gone with its loop pass.
    CaptionDialog dialog;
    InstallSearchDialog(&dialog);
    EditMasterRecords(a, c.mode);
    EXPECT_EQ(dialog.captions, QStringList{name + QString::fromLatin1(c.suffix)});
    // The help page is set from the mode even though the search is cancelled.
    EXPECT_EQ(MasterRecords().HelpPage, QStringLiteral("anagrafica\\") + QString::fromLatin1(c.help) + ".html");
    EXPECT_EQ(entryForm.opened, 0);
  }
}

TEST_F(MasterRecordsTest, ModuleAccessIsCheckedForWritingUnlessViewing) {
  storage::PArchivio a = writeClients({{"ROSSI", "C1", "", "", ""}});
  core::UsersState& users = core::Users();
  users.AccessControlOn = true;
  users.LoggedUserNumber = 1;
  users.Users[1].LoginName = QStringLiteral("MARIO");
  // One letter per module, all "L" at first; position 0 is then changed for the clients.
  users.Users[1].AccessType = QString(78, QChar('L'));
  users.Users[1].AccessType[0] = QChar('N');  // clients: no changes
  CaptionDialog dialog;
  InstallSearchDialog(&dialog);
  EditMasterRecords(a, MasterEditMode::Modify);
  // The refusal comes before the search: no window was opened, and the user got a message.
  EXPECT_TRUE(dialog.captions.isEmpty());
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("non autorizzato")));
  // The same user with the same letter may still look at the clients. The count is 1 because the
  // refused attempt added nothing.
  EditMasterRecords(a, MasterEditMode::View);
  EXPECT_EQ(dialog.captions.size(), 1);
}

}  // namespace
