// The data save window: its folders and modes, the save into a chosen folder and its picture.
#include "exchange/backup_data_save.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "backup_fixture.h"
#include "core/library_routines.h"
#include "core/packed_date.h"
#include "exchange/backup_services.h"
#include "exchange/forms/data_save_form.h"
#include "support/form_shots.h"
#include "support/full_disk.h"
#include "support/search_box_keys.h"

namespace {

using backup_fixture::BackupTest;
using exchange::DataSaveMode;
using exchange::DataSaveWindow;

// The two files put in the data folder tell the kinds of copy apart: CONTI.Dat goes with every
// save, Layout.Pdp is an accessory file that only some folders take.
class DataSaveTest : public BackupTest {
 protected:
  // The base SetUp goes first: it prepares the data folder that the paths below start from, and
  // sets the three last backup dates to today.
  void SetUp() override {
    BackupTest::SetUp();
    exchange::DataSaveFolders().FamilyRoot = dataFolder() + "Famiglia/";
    put("CONTI.Dat");
    put("Layout.Pdp");
  }
  // Must stay in step with the FamilyRoot given in SetUp, since the tests compare it with the path
  // the window works out from that root.
  QString exchangeFolder() const { return dataFolder() + "Famiglia/Scambio/"; }
};

TEST_F(DataSaveTest, OpensWithOnlyTheFirstFolderAndTheLastManualFolder) {
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  EXPECT_EQ(w.mode, DataSaveMode::Backup);
  EXPECT_EQ(w.folderTexts[0], exchangeFolder());
  EXPECT_EQ(w.name1, QStringLiteral("Salvataggio Brisoval"));
  EXPECT_EQ(w.name2, QStringLiteral("Salvataggio Brisoval ") + core::FormatReferenceDateStamp());
  exchange::DataSaveControls c = exchange::DataSaveControlsOf(w);
  EXPECT_EQ(c.lineVisible, (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(c.saveEnabled);
  EXPECT_EQ(c.newFolderItems[1], QStringLiteral("Si, crea la cartella \"Salvataggio Brisoval\""));

  // The last manual folder, offered while it is there (a stick plugged in).
  core::Customisation().LastManualSaveFolder = dataFolder() + "Chiavetta/";
  // The remembered folder does not exist yet, so the window falls back on the exchange folder.
  EXPECT_EQ(exchange::OpenDataSaveWindow().folderTexts[0], exchangeFolder());
  ASSERT_TRUE(QDir().mkpath(dataFolder() + "Chiavetta"));
  // The folder texts are chosen on opening, so a new window is needed to see the folder just made.
  w = exchange::OpenDataSaveWindow();
  EXPECT_EQ(w.folderTexts[0], dataFolder() + "Chiavetta/");
  // The periodic folders shown: line 1 is the periodic folder 1, the three lines visible.
  w.showPeriodicFolders = true;
  // The flag is only a field of the window; this call brings the folder texts into line with it.
  exchange::ApplyDataSaveMode(w);
  EXPECT_EQ(w.folderTexts[0], QStringLiteral(".Salva1"));
  EXPECT_EQ(exchange::DataSaveControlsOf(w).lineVisible, (std::array<bool, 3>{true, true, true}));
  // Closed with them shown, the last manual folder is not touched.
  exchange::CloseDataSaveWindow(w);
  EXPECT_EQ(core::Customisation().LastManualSaveFolder, dataFolder() + "Chiavetta/");
}

TEST_F(DataSaveTest, SavingIntoFolderOneMovesItsDateToToday) {
  // Two days is less than the interval of 5 set by the fixture: a save asked for here does not
  // wait for the folder to be due.
  core::Customisation().LastBackupDate[0] = core::TodayPacked() - 2;
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  const int interval = core::SystemData().BackupInterval[0];
  w.folderTexts[0] = dataFolder() + "Chiavetta";
  EXPECT_TRUE(exchange::RunDataSave(w));
  EXPECT_TRUE(QFileInfo::exists(dataFolder() + "Chiavetta/CONTI.Dat"));
  EXPECT_TRUE(QFileInfo::exists(dataFolder() + "Chiavetta/Layout.Pdp"));  // folder 1 takes a full copy
  EXPECT_EQ(core::Customisation().LastBackupDate[0], core::TodayPacked());
  EXPECT_EQ(port.messageTexts(), QStringList{"Salvataggio Dati terminato"});
  // The periodic settings are as they were.
  EXPECT_EQ(core::SystemData().BackupFolder[0], QStringLiteral(".Salva1"));
  EXPECT_EQ(core::SystemData().BackupInterval[0], interval);
  // Kept relative to the data folder, whose backup folders the "." names.
  exchange::CloseDataSaveWindow(w);
  EXPECT_EQ(core::Customisation().LastManualSaveFolder, ".Chiavetta");
}

TEST_F(DataSaveTest, ASaveAskedForCopiesWhateverTheFolderDate) {
  core::Customisation().LastBackupDate[0] = core::TodayPacked() + 40;  // the clock was set back
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  w.folderTexts[0] = dataFolder() + "Chiavetta";
  // Item 2 saves into a subfolder called name2, the name with the date stamp; item 1 uses the
  // plain name1.
  w.newFolderItem = 2;
  EXPECT_TRUE(exchange::RunDataSave(w));
  const QString target = dataFolder() + "Chiavetta/" + w.name2 + "/";
  EXPECT_TRUE(QFileInfo::exists(target + "CONTI.Dat"));
  EXPECT_EQ(core::Customisation().LastBackupDate[0], core::TodayPacked());
}

TEST_F(DataSaveTest, AFailedSaveSaysSoAndNotThatItEnded) {
  // A plain file called "blocco" makes "blocco/sotto" impossible to create as a folder, so the
  // save fails before any copy.
  put("blocco", "un file", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), dataFolder());
  const int before = core::Customisation().LastBackupDate[0];
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  w.folderTexts[0] = dataFolder() + "blocco/sotto";
  EXPECT_FALSE(exchange::RunDataSave(w));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains("Non si riesce a salvare su: "));
  EXPECT_EQ(core::Customisation().LastBackupDate[0], before);
}

TEST_F(DataSaveTest, ExchangeModeWritesIntoTheExchangeFolderUnderNameOne) {
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  // Starts from 2 so that the move to 1, made by ApplyDataSaveMode, can be seen.
  w.newFolderItem = 2;
  w.mode = DataSaveMode::Exchange;
  exchange::ApplyDataSaveMode(w);
  EXPECT_EQ(w.newFolderItem, 1);
  EXPECT_FALSE(exchange::DataSaveControlsOf(w).newFolderEnabled);
  EXPECT_TRUE(exchange::RunDataSave(w));
  EXPECT_TRUE(QFileInfo::exists(exchangeFolder() + "Salvataggio Brisoval/CONTI.Dat"));
}

TEST_F(DataSaveTest, FolderThreeTakesTheMonthWhenTheOptionIsOn) {
  core::SystemData().BackupMonthlyFolder3 = true;
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  w.showPeriodicFolders = true;
  // Counted from zero: 2 is folder 3, and the same index serves folderTexts and LastBackupDate.
  w.selectedFolder = 2;
  w.folderTexts[2] = dataFolder() + "Mese";
  EXPECT_TRUE(exchange::RunDataSave(w));
  // The month is joined to the folder's own name, "Mese" becoming "Mese-Dic", so the test relies
  // on its clock standing in December.
  EXPECT_TRUE(QFileInfo::exists(dataFolder() + "Mese-Dic/CONTI.Dat"));
  EXPECT_FALSE(QFileInfo::exists(dataFolder() + "Mese-Dic/Layout.Pdp"));  // folders 2 and 3: no accessory files
  EXPECT_EQ(core::Customisation().LastBackupDate[2], core::TodayPacked());
}

// Same setup as the base, under a separate suite name for the tests that go through the form or an
// installed dialog.
class DataSaveFormTest : public DataSaveTest {};

TEST_F(DataSaveFormTest, TheWindowFollowsItsModeAndSavesItsPicture) {
  core::Customisation().LastBackupDate[1] = core::PackDate(3, 12, 2026);
  DataSaveWindow w = exchange::OpenDataSaveWindow();
  // The form works on this same window object, which is why a click on it shows up in w below.
  exchange::TFormSavPer form(w);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Salvataggi Dati"));
  // isVisibleTo is asked instead of isVisible, which is false for every child while the form
  // itself is not shown.
  EXPECT_FALSE(form.RadioButtons[1]->isVisibleTo(&form));
  form.CheckBox1->setChecked(true);
  EXPECT_TRUE(form.RadioButtons[1]->isVisibleTo(&form));
  EXPECT_EQ(form.Edits[0]->text(), QStringLiteral(".Salva1"));
  form.RadioButtons[1]->click();
  EXPECT_EQ(w.selectedFolder, 1);
  EXPECT_TRUE(form.FolderButtons[1]->isVisibleTo(&form));
  EXPECT_FALSE(form.FolderButtons[0]->isVisibleTo(&form));
  EXPECT_EQ(form.DateLabels[1]->text(), QStringLiteral("03/12/2026"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormSavPer")));
  // The exchange mode: only line 1, the exchange folder, the new folder choice fixed.
  form.ModeChanged(DataSaveMode::Exchange);
  // The check box is still ticked from before, yet the exchange mode hides the periodic lines.
  EXPECT_FALSE(form.RadioButtons[1]->isVisibleTo(&form));
  EXPECT_EQ(form.Edits[0]->text(), exchangeFolder());
  EXPECT_FALSE(form.RadioGroup1->isEnabled());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormSavPer-Scambio")));
}

TEST_F(DataSaveFormTest, TheMenuCommandOpensTheInstalledWindow) {
  // Stands in for the user: it counts its runs and picks a folder, leaving ShowDataSaveWindow to
  // open the window state before and close it after.
  struct Recording : exchange::DataSaveDialog {
    void run(DataSaveWindow& window) override {
      ++runs;
      window.folderTexts[0] = QStringLiteral("/media/chiavetta/");
    }
    int runs = 0;
  } dialog;
  exchange::InstallDataSaveDialog(&dialog);
  exchange::ShowDataSaveWindow();
  // The dialog is a local object, so it is uninstalled before it goes out of scope and leaves a
  // dangling pointer.
  exchange::InstallDataSaveDialog(nullptr);
  EXPECT_EQ(dialog.runs, 1);
  // A folder outside the data folder is kept as its full path, without the leading dot.
  EXPECT_EQ(core::Customisation().LastManualSaveFolder, QStringLiteral("/media/chiavetta/"));
}

// A save that reached its folder but could not copy every file there (the disk full, a folder
// standing where a file goes) says so and does not say it ended: the folder's date stays.
TEST_F(DataSaveFormTest, ASaveThatCouldNotCopyEveryFileSaysSoAndNotThatItEnded) {
  const struct {
    const char* why;
    bool fullDisk;
  } cases[] = {{"the disk full", true}, {"a folder where a file goes", false}};
  put("CLIENTI.DAT", QByteArray(20000, 'c'));
  exchange::InstallDataSaveForm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Messages of the previous case would break the count of exactly one made by
    // expectOnlyCannotSaveOn.
    port.clear();
    const QString target = dataFolder() + "Chiavetta-" + (c.fullDisk ? "piena" : "occupata");
    // The target can be written to, but a folder already holds the name CLIENTI.DAT, so that one
    // file cannot be copied.
    if (!c.fullDisk) ASSERT_TRUE(QDir().mkpath(target + "/CLIENTI.DAT"));
    core::Customisation().LastBackupDate[0] = core::TodayPacked() - 30;
    // Starts as true so that the check after the window fails if the timer finds no form and
    // returns early.
    bool stillOpen = true;
    // Queued before ShowDataSaveWindow, which blocks while the modal form is open: the form's own
    // event loop runs this, so the locals captured by reference are still alive.
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<exchange::TFormSavPer*>(QApplication::activeModalWidget());
      if (form == nullptr) return;
      QApplication::setActiveWindow(form);
      QTest::mouseClick(form->Edits[0], Qt::LeftButton);
      // Selects the folder already in the box, so that the typed target replaces it instead of
      // being added to it.
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(target);
      {
        // The inner block ends right after the click, so the disk is full only during the save;
        // the optional stays empty in the other case.
        std::optional<testing_support::FullDisk> full;
        if (c.fullDisk) full.emplace(1000);
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      }
      stillOpen = form->isVisible();
      // Closes a form left open, otherwise ShowDataSaveWindow would not return and the test would
      // hang instead of failing.
      if (stillOpen) form->reject();
    });
    exchange::ShowDataSaveWindow();
    EXPECT_FALSE(stillOpen);
    expectOnlyCannotSaveOn(target);
    // Thirty days back, so a date wrongly moved to today would show.
    EXPECT_EQ(core::Customisation().LastBackupDate[0], core::TodayPacked() - 30);
  }
  exchange::InstallDataSaveDialog(nullptr);
}

}  // namespace
