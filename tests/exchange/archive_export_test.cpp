// The archive export and restore: the choice text, the masks, the copies between the data folder
// and another folder, the conversion after a restore, the messages and the window's pictures.
#include "exchange/archive_export.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "archive_copy_fixture.h"
#include "core/clock.h"
#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/globals.h"
#include "core/system_data.h"
#include "core/system_data_state.h"
#include "core/working_folders.h"
#include "documents/document_state.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_data_save.h"
#include "exchange/backup_services.h"
#include "exchange/forms/archive_export_form.h"
#include "held_session.h"
#include "storage/archive_types.h"
#include "support/child_process.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

namespace {

using archive_copy_fixture::ArchiveCopyTest;
using archive_copy_fixture::calls;
using exchange::ArchiveCopyMode;
using exchange::ArchiveCopyWindow;

// The choice text holds a letter for each box by position, S for ticked. Reading "SnS" has to give
// a value to the boxes past its end too, so that no tick from before survives a short text.
TEST_F(ArchiveCopyTest, ShortChoiceTextReadsMissingBoxesAsNotTicked) {
  ArchiveCopyWindow w;
  exchange::ReadArchiveChoiceText(QStringLiteral("SnS"), w);
  EXPECT_TRUE(w.ticks[exchange::kChoiceClients]);
  EXPECT_FALSE(w.ticks[exchange::kChoiceSuppliers]);
  EXPECT_TRUE(w.ticks[exchange::kChoiceArticles]);
  for (int i = 3; i < exchange::kChoicePositions; ++i) EXPECT_FALSE(w.ticks[i]) << i;
  EXPECT_EQ(w.seriesIndex, 0);
  // Position 14, counted from 0, holds the series index, between the box letters 0 to 13 and the
  // last two. An x there leaves the index at 0 without stopping the reading of the letters after
  // it.
  exchange::ReadArchiveChoiceText(QStringLiteral("NNNNNNNSNNNNNNxSS"), w);
  EXPECT_EQ(w.seriesIndex, 0);  // not a digit
  EXPECT_TRUE(w.ticks[exchange::kChoiceInvoices]);
  EXPECT_TRUE(w.ticks[exchange::kChoiceLinkedData]);
  // Writing puts the index back as a digit at the same position, so the text differs from the one
  // read just in x becoming 2.
  w.seriesIndex = 2;
  EXPECT_EQ(exchange::ArchiveChoiceText(w), QStringLiteral("NNNNNNNSNNNNNN2SS"));
}

TEST_F(ArchiveCopyTest, ExportOfClientsOnlyCopiesItsFiveFilesWhateverTheYears) {
  putClients();
  // An invoice file of a year inside the range. It must stay behind, since the invoices box is not
  // ticked.
  put(invoice("24A", ".KEY"));
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  // A window opens with the choices remembered for its mode, so the ticks are cleared before the
  // test sets its own.
  w.ticks = {};
  w.ticks[exchange::kChoiceClients] = true;
  w.firstYear = 2023;
  w.secondYear = 2024;
  w.folder = outside();
  exchange::UpdateArchiveCopyWindow(w);
  EXPECT_FALSE(exchange::ArchiveCopyControlsOf(w).yearsVisible);
  ASSERT_TRUE(exchange::ArchiveCopyControlsOf(w).runEnabled);
  exchange::RunArchiveCopy(w);
  // copied() leaves 0-Data.txt out of the list, so the five names are the client files alone, in
  // step with the counter of 5.
  EXPECT_EQ(copied(outside()),
            (QStringList{"CLIENTI.A1K", "CLIENTI.A1R", "CLIENTI.DAT", "CLIENTI.NCD", "CLIENTI_m.Dat"}));
  EXPECT_EQ(w.counter, 5);
  EXPECT_TRUE(w.lines.contains(QStringLiteral("Copia di : CLIENTI")));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Copia Dati terminata")});
  EXPECT_FALSE(exchange::LastArchiveCopyText().isEmpty());
}

// An invoice file name carries the two-digit year and the series letter: 2024 with series A looks
// for "FT_24A". With "Tutti" the letter is free, so 24A and 24B are copied, and 23A falls outside
// the years.
TEST_F(ArchiveCopyTest, DocumentMasksFollowTheSeriesAndTheYears) {
  put(invoice("24A", ".KEY"));
  put(invoice("24B", ".TST"));
  put(invoice("23A", ".KEY"));
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceInvoices] = true;
  w.folder = outside();
  exchange::UpdateArchiveCopyWindow(w);
  EXPECT_TRUE(exchange::ArchiveCopyControlsOf(w).yearsVisible);
  ASSERT_GE(w.seriesItems.size(), 2);
  EXPECT_EQ(w.seriesItems[0], QStringLiteral("Tutti"));
  w.firstYear = w.secondYear = 2024;
  const exchange_testing::HeldSession session;
  exchange::RunArchiveCopy(w);
  session.expectKept();
  EXPECT_EQ(copied(outside()), (QStringList{invoice("24A", ".KEY"), invoice("24B", ".TST")}));
  // The second item is series A only.
  QDir(outside()).removeRecursively();
  // The target was removed just before, or the 24B file of the first run would still be listed.
  // Index 0 is "Tutti", so index 1 is the first real series.
  w.seriesIndex = 1;
  exchange::RunArchiveCopy(w);
  EXPECT_EQ(copied(outside()), QStringList{invoice("24A", ".KEY")});
}

// The years 2025 to 2024 are not swapped and do not disable the button: the range is empty, so
// neither the 24A nor the 25A file is copied and the run ends with the message for data not found.
TEST_F(ArchiveCopyTest, FirstYearAfterTheSecondCopiesNoDocuments) {
  put(invoice("24A", ".KEY"));
  put(invoice("25A", ".KEY"));
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceInvoices] = true;
  w.firstYear = 2025;
  w.secondYear = 2024;
  w.folder = outside();
  exchange::UpdateArchiveCopyWindow(w);
  EXPECT_TRUE(exchange::ArchiveCopyControlsOf(w).runEnabled);
  exchange::RunArchiveCopy(w);
  EXPECT_EQ(copied(outside()), QStringList{});
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Attenzione: Dati non trovati")});
}

TEST_F(ArchiveCopyTest, AFileThatCannotBeCopiedIsReportedWithTheCount) {
  putClients();
  // A folder in the target stands where one file should go.
  ASSERT_TRUE(QDir().mkpath(outside() + "CLIENTI.DAT"));
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceClients] = true;
  w.folder = outside();
  // Run directly, without the button's questions about folders, so the one box that appears is the
  // result of the copy.
  exchange::RunArchiveCopy(w);
  ASSERT_EQ(port.boxes().size(), 1);
  // One target out of five is blocked, so the count is 1 and its text is in the singular. A
  // partial copy must not also claim to have finished.
  const QString text = port.boxes().first().text;
  EXPECT_TRUE(text.contains(QStringLiteral("Non si riesce a salvare su: ") + outside())) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("(1 file non copiato)"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Copia Dati terminata")));
}

// With the cash book in a folder of its own, a whole restore places the source files there as well
// as in the data folder. Two source files therefore give 2 and 2 in the closing message.
TEST_F(ArchiveCopyTest, RestoreOfAllWithASeparateCashBookFolderCopiesTwice) {
  put("CLIENTI.DAT", "nuovo", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
  put("CONTI.DAT", "nuovo", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
  // The old copy in the data folder shows that a restore replaces a file; CONTI.DAT, missing
  // there, shows that it also adds one.
  put("CLIENTI.DAT", "vecchio");
  core::WorkingFolders().CashBookFolder = QStringLiteral(".PrimaNota");
  const QString cashBook = core::WorkingFolders().CashBookFolder.path();
  // The steps run later, when ShowArchiveRestore opens the scripted dialog, so the checks in them
  // are made in the middle of that call.
  dialog.steps = [this](ArchiveCopyWindow& w) {
    w.ticks = {};
    w.ticks[exchange::kChoiceRestoreAll] = true;
    w.folder = outside();
    exchange::UpdateArchiveCopyWindow(w);
    EXPECT_FALSE(exchange::ArchiveCopyControlsOf(w).groupVisible);
    EXPECT_TRUE(exchange::RunArchiveCopyButton(w));
  };
  // The answer is queued before the call because the warning appears inside it, ahead of the
  // window.
  port.answerNext(1);  // the warning
  EXPECT_TRUE(exchange::ShowArchiveRestore(5));
  QFile restored(data() + "CLIENTI.DAT");
  ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
  EXPECT_EQ(restored.readAll(), QByteArray("nuovo"));
  EXPECT_EQ(copied(cashBook), (QStringList{"CLIENTI.DAT", "CONTI.DAT"}));
  // The staging folder is a passing place for the files and must be gone once they are in
  // position.
  EXPECT_FALSE(QFileInfo::exists(data() + exchange::kRestoreStagingName));
  EXPECT_TRUE(messages().contains(
      QStringLiteral("Copia Dati terminata. Ripristinati: 2 file degli archivi, 2 file nella cartella di prima nota") +
      exchangeFolderNote()))
      << messages().join(u'|').toStdString();
  EXPECT_TRUE(
      messages().contains(QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati")));
}

// A restore goes in whole or not at all. CLIENTI.NCD could have been placed, but CLIENTI.DAT could
// not, so neither is left in the data folder.
TEST_F(ArchiveCopyTest, RestoreThatCannotPlaceEveryFileChangesNothing) {
  for (const char* e : {".NCD", ".DAT"})
    put(QStringLiteral("CLIENTI") + e, "nuovo", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
  // One file of the data folder cannot be replaced: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(data() + "CLIENTI.DAT/x"));
  EXPECT_FALSE(restoreClients());
  EXPECT_FALSE(QFileInfo::exists(data() + "CLIENTI.NCD"));
  EXPECT_FALSE(QFileInfo::exists(data() + exchange::kRestoreStagingName));
  // A single message has to carry both facts: where the saving failed and that the data are as
  // they were.
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("Non si riesce a salvare su: ")));
  EXPECT_TRUE(messages()[0].contains(QStringLiteral("i dati restano come erano"))) << messages()[0].toStdString();
}

// The source holds four .dat files, and the three parameter files among them must not reach the
// data folder. The variant 4 conversion still has to run, once.
TEST_F(ArchiveCopyTest, WholeRestoreFromVariant4DropsItsParameterFiles) {
  const QDateTime later(QDate(2026, 12, 2), QTime(9, 0));
  for (const char* name : {"CLIENTI.DAT", "SysFat1.dat", "SysLav2.dat", "s_doc.dat"}) put(name, "x", later, outside());
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 4);
  w.ticks = {};
  w.ticks[exchange::kChoiceRestoreAll] = true;
  w.fromVersions = true;
  // Choosing a version can fill w.folder, as VersionFoldersLieUnderTheEarlierInstallationsRoot
  // shows, so the folder of the test is set after it.
  exchange::ChooseRestoreVersion(w, 1);
  w.folder = outside();
  EXPECT_FALSE(exchange::ArchiveCopyControlsOf(w).systemDataVisible);
  exchange::RunArchiveCopy(w);
  // The filter ignores case because the archive ends in .DAT and the parameter files in .dat; a
  // case-sensitive one would miss part of them.
  EXPECT_EQ(copied(data()).filter(QStringLiteral(".dat"), Qt::CaseInsensitive), QStringList{"CLIENTI.DAT"});
  EXPECT_EQ(calls.variant4, 1);
}

// The two sources of a restore are kept apart: the archives come from w.folder, while the settings
// come from w.systemFolder and land in SysFolder.
TEST_F(ArchiveCopyTest, SystemDataOfTheOtherInstallationGoIntoTheSettingsFolder) {
  const QString system = dataFolder() + "Altra/";
  put("Stampa.pos", "layout", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), system);
  put("CLIENTI.DAT", "x", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceRestoreAll] = true;
  w.systemData = true;
  w.systemFolder = system;
  w.folder = outside();
  // Checked before the run, so that a failure of the window's state is told apart from one of the
  // copy.
  ASSERT_TRUE(exchange::ArchiveCopyControlsOf(w).systemFolderVisible);
  exchange::RunArchiveCopy(w);
  EXPECT_TRUE(w.lines.contains(QStringLiteral("-> Stampa.pos")));
  EXPECT_TRUE(QFileInfo::exists(core::WorkingFolders().SysFolder + "Stampa.pos"));
}

TEST_F(ArchiveCopyTest, RestoreFromVersionsRunsTheConversionTheSourceNeeds) {
  put("CLIENTI.DAT", "x", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
  // Each row gives the variant and version of the source, then the expected calls. Variant 1
  // version 2 needs the oldest conversion and the general one, version 9 needs none, variant 3
  // version 4 needs just the general one, and variant 4 has its own.
  const struct Case {
    int variant, version;
    int oldest, conversion, variant4;
  } cases[] = {{5, 1, 0, 0, 0}, {1, 2, 1, 1, 0}, {1, 9, 0, 0, 0}, {3, 4, 0, 1, 0}, {4, 1, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("variant %1 version %2").arg(c.variant).arg(c.version).toStdString());
    // The counters are shared and the hooks add to them, so without clearing them a row would also
    // count the calls of the rows before.
    calls = {};
    ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, c.variant);
    w.ticks = {};
    w.ticks[exchange::kChoiceClients] = true;
    w.fromVersions = true;
    exchange::ChooseRestoreVersion(w, c.version);
    w.folder = outside();
    const exchange_testing::HeldSession session;
    exchange::RunArchiveCopy(w);
    session.expectKept();
    EXPECT_EQ(calls.oldest, c.oldest);
    EXPECT_EQ(calls.conversion, c.conversion);
    EXPECT_EQ(calls.variant4, c.variant4);
  }
}

TEST_F(ArchiveCopyTest, VersionFoldersLieUnderTheEarlierInstallationsRoot) {
  // The root is given with a closing backslash, and the folders built from it are expected with
  // forward slashes throughout.
  exchange::ArchiveCopyFolders().EarlierInstallationsRoot = dataFolder() + "Vecchie\\";
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 1);
  // For version 7 the archives lie in "Archivi/" below the system folder; for version 1 the folder
  // is the program's own, with no such level.
  exchange::ChooseRestoreVersion(w, 7);
  EXPECT_EQ(w.systemFolder, dataFolder() + "Vecchie/Quandor/Pelmar7/");
  EXPECT_EQ(w.folder, dataFolder() + "Vecchie/Quandor/Pelmar7/Archivi/");
  exchange::ChooseRestoreVersion(w, 1);
  EXPECT_EQ(w.folder, dataFolder() + "Vecchie/Programmi/Quandor INFORMATICA/Pelmar win/");
  // Changing the variant in the open window is enough to make version 1 a choice without a folder.
  w.variant = 2;
  w.folder = QStringLiteral("keep");
  exchange::ChooseRestoreVersion(w, 1);  // a button without a folder does nothing
  EXPECT_EQ(w.folder, QStringLiteral("keep"));
  // The system folder is the parent of the archives folder: the last level is cut off together
  // with the closing separator, and the backslashes stay as typed.
  w.folder = QStringLiteral("D:\\Dati\\Archivi\\");
  exchange::CopyFolderToSystemFolder(w);
  EXPECT_EQ(w.systemFolder, QStringLiteral("D:\\Dati"));
}

TEST_F(ArchiveCopyTest, RestoreThatFindsNothingKeepsTheProgramOpen) {
  // The folder has to exist, empty. If it were missing, the button would ask about the source
  // folder first and the message list would differ.
  QDir().mkpath(outside());
  EXPECT_FALSE(restoreClients());
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Attenzione: Dati non trovati")});
}

// Answer 2 is "No". The dialog's counter at 0 shows that the warning is asked before the window
// opens, not after the choices are made.
TEST_F(ArchiveCopyTest, NoToTheRestoreWarningCopiesNothing) {
  put("CLIENTI.DAT", "nuovo", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
  port.answerNext(2);
  EXPECT_FALSE(exchange::ShowArchiveRestore(5));
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_FALSE(QFileInfo::exists(data() + "CLIENTI.DAT"));
}

TEST_F(ArchiveCopyTest, MissingSourceFolderAsksAndNoKeepsTheWindowOpen) {
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceClients] = true;
  // The folder is named but not created. The answer "No" must make the button return false and
  // leave restoreFlag unset, so nothing counts as restored.
  w.folder = dataFolder() + "Manca";
  port.answerNext(2);
  EXPECT_FALSE(exchange::RunArchiveCopyButton(w));
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Cartella Origine non trovata")));
  EXPECT_FALSE(w.restoreFlag);
}

// The restore window with "Ripristina tutti gli archivi" and "anche i \"Dati Sistema\"" ticked:
// both folder lines shown.
ArchiveCopyWindow WholeRestoreWithSystemData() {
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceRestoreAll] = true;
  w.systemData = true;
  return w;
}

// A folder that is not there is named as the run looks for it: a relative text under the data
// folder, a stored "D:\" path as a folder of this machine, an empty field as no folder at all.
TEST_F(ArchiveCopyTest, AMissingFolderIsNamedAsTheRunLooksForIt) {
  // The expected text of the box has two quote characters on either side of the folder name, and
  // "Continuo" after them.
  const QString q = QStringLiteral("\"\"");
  const struct {
    const char* typed;
    QString named;
  } cases[] = {
      {".Salvataggi", dataFolder() + "Salvataggi/"},
      {"Chiavetta\\Vecchia\\", dataFolder() + "Chiavetta/Vecchia/"},
      {"D:\\Brisoval\\Dati\\", dataFolder() + "D:/Brisoval/Dati/"},
      {"  ", QStringLiteral("(nessuna cartella indicata)")},
  };
  for (const auto& c : cases) {
    // Each text is tried in both fields in turn while the other field names a folder that exists,
    // so exactly one question can appear and it must name the right field.
    for (const bool system : {false, true}) {
      SCOPED_TRACE(std::string(c.typed) + (system ? ", system data" : ", archives"));
      ArchiveCopyWindow w = WholeRestoreWithSystemData();
      w.folder = system ? outside() : QString::fromUtf8(c.typed);
      w.systemFolder = system ? QString::fromUtf8(c.typed) : outside();
      // mkpath also succeeds when the folder is already there, so repeating it on each pass does
      // no harm.
      ASSERT_TRUE(QDir().mkpath(outside()));
      ASSERT_TRUE(exchange::ArchiveCopyControlsOf(w).systemFolderVisible);
      // Clears the boxes of the pass before, since the count of 1 below is for this pass alone.
      port.clear();
      port.answerNext(2);
      EXPECT_FALSE(exchange::RunArchiveCopyButton(w));
      ASSERT_EQ(port.boxes().size(), 1);
      EXPECT_EQ(port.boxes().first().text, (system ? QStringLiteral("Cartella Dati non trovata")
                                                   : QStringLiteral("Cartella Origine non trovata")) +
                                               q + c.named + q + QStringLiteral("Continuo"));
      EXPECT_FALSE(w.restoreFlag);
    }
  }
}

TEST_F(ArchiveCopyTest, ExchangeModeTicksEverythingAndTakesTheExchangeFolder) {
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5);
  // Item 1 does in one step what would otherwise be ticked by hand: the whole restore, the system
  // data and the source folder. The source choices are then disabled, so they cannot contradict
  // it.
  exchange::SetArchiveCopyModeItem(w, 1);
  EXPECT_TRUE(w.ticks[exchange::kChoiceRestoreAll]);
  EXPECT_TRUE(w.systemData);
  EXPECT_TRUE(w.folder.endsWith(QStringLiteral("Scambio/")));
  const exchange::ArchiveCopyControls c = exchange::ArchiveCopyControlsOf(w);
  EXPECT_FALSE(c.sourceChoicesEnabled);
  EXPECT_TRUE(c.systemDataVisible);
  EXPECT_FALSE(c.purchaseVisible);
}

TEST_F(ArchiveCopyTest, DefaultsAreRememberedPerMode) {
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  w.ticks = {};
  w.ticks[exchange::kChoiceArticles] = true;
  w.folder = outside();
  // Saved for the export window alone: opening an export again brings back ticks and folder, while
  // the restore window still opens with an empty folder.
  exchange::SaveArchiveCopyDefaults(w);
  const ArchiveCopyWindow again = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  EXPECT_TRUE(again.ticks[exchange::kChoiceArticles]);
  EXPECT_EQ(again.folder, outside());
  EXPECT_EQ(exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5).folder, QString());
}

// Adds nothing to the fixture. TEST_F takes the suite name from the class, so the tests that build
// the real form get a suite of their own.
class ArchiveCopyFormTest : public ArchiveCopyTest {};

TEST_F(ArchiveCopyFormTest, ExportWindowPicture) {
  // The whole part counts days and the fraction is the part of the day: 0.75 of 24 hours is 18:00.
  core::Customisation().ArchiveExportValue273 = 46000.75;  // 9/12/2025 18:00
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  w.ticks[exchange::kChoiceClients] = true;
  w.ticks[exchange::kChoiceInvoices] = true;
  w.ticks[exchange::kChoiceDdt] = true;
  w.folder = QStringLiteral("E:\\Chiavetta\\Brisoval\\");
  exchange::UpdateArchiveCopyWindow(w);
  // The form works on w itself: the click on the label below shows up in w.ticks. The window
  // therefore has to outlive the form.
  exchange::TFormCpxPer form(w);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Esporta Archivi per il programma Brisoval"));
  // isHidden() is asked because the form is not shown here; isVisible() would be false for its
  // controls whatever their state.
  EXPECT_FALSE(form.Boxes[exchange::kChoiceExportAll]->isHidden());
  EXPECT_TRUE(form.Boxes[exchange::kChoiceRestoreAll]->isHidden());
  EXPECT_TRUE(form.BitBtn1->isEnabled());
  EXPECT_EQ(exchange::LastArchiveCopyText(), QStringLiteral("Ultima esportazione: 09/12/2025 18:00"));
  // The label toggles its group.
  form.GroupLabelClick(0);
  // The clients were ticked already; the click adds the rest of the group, of which articles and
  // suppliers are checked.
  EXPECT_TRUE(w.ticks[exchange::kChoiceArticles]);
  EXPECT_TRUE(w.ticks[exchange::kChoiceSuppliers]);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCpxPer_export")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

// The folder buttons open their chooser in the folder the field names when it is there, else
// in the backup folder that holds a save, never in the program's own working directory; a
// chooser closed without a choice leaves the field as it was, a choice fills it.
TEST_F(ArchiveCopyFormTest, TheFolderChoosersOpenInTheBackupFolder) {
  const QString save = others() + "Salva2/";
  ASSERT_TRUE(QDir().mkpath(save));
  // The marker is what makes the folder a save; OnlyTheSavesThatExistAreOffered shows a folder
  // with an archive but no marker being passed over.
  ASSERT_TRUE(exchange::WriteBackupMarker(save));
  ASSERT_TRUE(QDir().mkpath(outside()));
  const struct {
    const char* what;
    QString typed;
    QString opensIn;
  } cases[] = {
      {"an empty field", QString(), save},
      {"a folder that is not there", QStringLiteral("E:\\Chiavetta\\"), save},
      {"a folder that is there", outside(), outside()},
  };
  for (const auto& c : cases) {
    for (const bool system : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (system ? ", system data" : ", archives"));
      ArchiveCopyWindow w = WholeRestoreWithSystemData();
      (system ? w.systemFolder : w.folder) = c.typed;
      // Built after the text is placed in w, because the field takes its first text from there.
      exchange::TFormCpxPer form(w);
      QPushButton* button = system ? form.Button_DirSys : form.Button_DirPrec;
      QLineEdit* field = system ? form.Edit_DirSys : form.Edit_DirPrec;
      ASSERT_FALSE(button->isHidden());
      port.clear();
      // An empty path stands for closing the chooser. The field must then still hold what was
      // typed, even where the chooser opened in another folder.
      port.chooseNextFile(QString());  // closed without a choice
      QTest::mouseClick(button, Qt::LeftButton);
      ASSERT_EQ(port.proposedPaths().size(), 1);
      EXPECT_EQ(port.proposedPaths().first(), c.opensIn);
      EXPECT_EQ(field->text(), c.typed);
      // The second click, with a path queued, shows that the same button does fill the field once
      // a choice is made.
      port.chooseNextFile(dataFolder() + "Scelta/");
      QTest::mouseClick(button, Qt::LeftButton);
      EXPECT_EQ(field->text(), dataFolder() + "Scelta/");
    }
  }
}

// An export into a folder that cannot be made (a file stands in its path) says that it cannot
// save there, not that the data were not found.
TEST_F(ArchiveCopyFormTest, AnExportIntoAFolderThatCannotBeMadeSaysSo) {
  const struct {
    const char* what;
    exchange::ArchiveChoiceBox box;
    const char* folder;
  } cases[] = {{"the clients", exchange::kChoiceClients, "clienti"},
               {"every archive", exchange::kChoiceExportAll, "tutti"}};
  putClients();
  // A regular file takes the name that the target path needs as a folder, so creating the target
  // fails on any account.
  writeFile("unfile", "x");
  // Replaces the scripted dialog that SetUp installed, so ShowArchiveExport opens the real form.
  // TearDown uninstalls it.
  exchange::InstallArchiveCopyForm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    port.clear();
    const QString target = dataFolder() + "unfile/" + c.folder + "/";
    // Starts as true, so that if the timer finds no form and returns early, the check after the
    // call fails instead of passing unnoticed.
    bool stillOpen = true;
    // ShowArchiveExport does not return while its modal window is open. The timer is set before
    // the call and fires inside the window's own event loop, where it can drive the form.
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<exchange::TFormCpxPer*>(QApplication::activeModalWidget());
      if (form == nullptr) return;
      // Keys go to the focused control of the active window, so the form is made active before
      // typing. The click then puts the focus in the field, and Ctrl+A selects the old text so
      // that the new one replaces it.
      QApplication::setActiveWindow(form);
      QTest::mouseClick(form->Edit_DirPrec, Qt::LeftButton);
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(target);
      // Clicks 6 pixels from the left edge at half height, on the tick mark; the middle of a wide
      // box can lie beyond its text, where a click does nothing.
      QTest::mouseClick(form->Boxes[c.box], Qt::LeftButton, {}, QPoint(6, form->Boxes[c.box]->height() / 2));
      port.answerNext(1);  // "Si" to going on without the folder
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      // The state is read before the fallback below closes the form. Without that fallback a
      // window left open would keep the call from returning and hang the test.
      stillOpen = form->isVisible();
      if (stillOpen) form->reject();
    });
    exchange::ShowArchiveExport();
    EXPECT_FALSE(stillOpen);
    expectOnlyCannotSaveOn(target);
  }
}

// "anche i \"Dati Sistema\"" from a folder whose settings file cannot be read whole (a folder by
// its name, a preferences file cut short) keeps the settings in use, in the run and on the disk,
// and says that the import did not succeed; the archives still come back.
TEST_F(ArchiveCopyFormTest, SettingsThatCannotBeReadKeepThoseInUse) {
  // Takes the first 200 bytes of the preferences file in use, so that file must have been saved
  // before a case calls it. A failed ASSERT in here leaves just the lambda, not the test.
  const auto cutShort = [](const QString& path) {
    QFile in(core::CustomisationPath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.read(200));
  };
  // A folder with the name of the settings file exists for a lookup by name but cannot be opened
  // and read as a file.
  const auto folderByItsName = [](const QString& path) { QDir().mkpath(path); };
  const struct {
    const char* file;
    const char* line;  // the run's line of a file taken
    std::function<void(const QString&)> make;
  } cases[] = {{"wiultima.dat", "-> Preferenze programma", folderByItsName},
               {"wiultima.dat", "-> Preferenze programma", cutShort},
               {"wiSys.dat", "-> Dati Sistema", folderByItsName}};
  // Takes out the scripted dialog from SetUp, because the run has to go through the controls of
  // the real form.
  exchange::InstallArchiveCopyDialog(nullptr);
  exchange::InstallArchiveCopyForm();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << n + 1 << " " << c.file);
    port.clear();
    // Both values are set in memory and saved, so memory and disk start each case alike and either
    // one can later be seen to have changed.
    core::Customisation().LastManualSaveFolder = QStringLiteral("Chiavetta del negozio");
    ASSERT_TRUE(core::SaveCustomisationParameters());
    core::SystemData().BackupFolder[1] = QStringLiteral("Salvataggi del negozio");
    ASSERT_TRUE(core::SaveSystemData());
    // A new folder for each case, Altra1 to Altra3. The first case leaves a folder named
    // wiultima.dat, and in a shared place the second could not write its file of that name.
    const QString system = dataFolder() + QStringLiteral("Altra%1/").arg(++n);
    // Made before the case runs, because opening a file for writing does not create the folder it
    // lies in.
    QDir().mkpath(system);
    const QString settings = system + c.file;
    c.make(settings);
    put("CLIENTI.DAT", "dal salvataggio", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
    QStringList lines;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<exchange::TFormCpxPer*>(QApplication::activeModalWidget());
      if (form == nullptr) return;
      QApplication::setActiveWindow(form);
      const auto typeInto = [](QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
        testing_support::TypeWhereTheFocusIs(text);
      };
      const auto tick = [](QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      };
      typeInto(form->Edit_DirPrec, outside());
      // The order matters: the whole restore and the system data are ticked before typing in
      // Edit_DirSys, since a hidden field cannot take the focus.
      tick(form->Boxes[exchange::kChoiceRestoreAll]);
      tick(form->CheckBox13);
      typeInto(form->Edit_DirSys, system);
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
      // The log is copied out while the form still exists; after the modal call the pointer may no
      // longer be used.
      lines = form->RichEdit1->toPlainText().split(u'\n');
      if (form->isVisible()) form->reject();
    });
    port.answerNext(1);  // the warning before a restore
    EXPECT_TRUE(exchange::ShowArchiveRestore(5));
    // The archives are judged apart from the settings: a failed import of the settings must not
    // hold back the files of the restore.
    QFile restored(data() + "CLIENTI.DAT");
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), "dal salvataggio");
    // The log must not list the settings as taken, and the message must name the very file that
    // could not be read.
    EXPECT_FALSE(lines.contains(QString::fromUtf8(c.line))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(messages().contains(QStringLiteral("Errore: Importazione non riuscita: ") + settings))
        << messages().join(u'\n').toStdString();
    EXPECT_EQ(core::Customisation().LastManualSaveFolder, QStringLiteral("Chiavetta del negozio"));
    EXPECT_EQ(core::SystemData().BackupFolder[1], QStringLiteral("Salvataggi del negozio"));
    // Emptied in memory first, so that the value found after loading can have come from nowhere
    // but the file on disk. The system data below are checked in the same way.
    core::Customisation().LastManualSaveFolder.clear();
    ASSERT_TRUE(core::LoadCustomisationParameters());
    EXPECT_EQ(core::Customisation().LastManualSaveFolder, QStringLiteral("Chiavetta del negozio"));
    core::SystemData().BackupFolder[1].clear();
    ASSERT_TRUE(core::LoadSystemData());
    EXPECT_EQ(core::SystemData().BackupFolder[1], QStringLiteral("Salvataggi del negozio"));
    // The flag belongs to the program's shared state and would otherwise carry over into the next
    // case.
    core::G().DataRestored = false;
  }
}

TEST_F(ArchiveCopyFormTest, RestoreWindowPicture) {
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 1);
  w.ticks[exchange::kChoiceClients] = true;
  w.ticks[exchange::kChoicePurchaseInvoices] = true;
  w.fromVersions = true;
  // The choice is made on w before the form is built, so the picture shows the version group as it
  // looks with a version already chosen.
  exchange::ChooseRestoreVersion(w, 9);
  exchange::UpdateArchiveCopyWindow(w);
  exchange::TFormCpxPer form(w);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Importa e Ripristina Archivi"));
  // The array counts from 0, so index 8 is the ninth button.
  EXPECT_FALSE(form.RadioButton_v[8]->isHidden());
  EXPECT_FALSE(form.Boxes[exchange::kChoicePurchaseInvoices]->isHidden());
  EXPECT_TRUE(form.CheckBox14->isHidden());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCpxPer_restore")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

// A whole restore of six files killed before its move number `kill` leaves the old and the new
// side by side; the next start finishes it from its journal and says so.
TEST_F(ArchiveCopyTest, ARestoreKilledAmongItsMovesIsFinishedAtTheNextStart) {
  constexpr int kFiles = 6;
  // Stops before the first move, after one, half way and before the last, so both ends of the
  // sequence are covered.
  for (const int kill : {0, 1, 3, kFiles - 1}) {
    SCOPED_TRACE(kill);
    for (int i = 0; i < kFiles; ++i) {
      // Both sides are written again on each pass, because the pass before has ended with new
      // files in the data folder.
      put(QStringLiteral("ARC%1.DAT").arg(i), "nuovo", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
      put(QStringLiteral("ARC%1.DAT").arg(i), "vecchio");
    }
    // The restore dies in a process of its own, so the test goes on with its own memory untouched
    // and sees just what was left on disk.
    testing_support::InChildProcess([this, kill] {
      exchange::SetRestoreMoveHook([kill](int move) {
        // _exit ends the process at once, with no destructors run, so nothing gets the chance to
        // tidy up as it would after an error. If the hook never reaches the chosen move, the child
        // returns 1 instead of 0.
        if (move == kill) ::_exit(0);
      });
      restoreFromOutside(exchange::kChoiceRestoreAll);
      return 1;
    });
    // Counts the files whose whole content equals the given bytes. A missing or half-written file
    // counts in neither group, so the two counts adding up to six also shows that no file was
    // lost.
    auto count = [this](const QByteArray& bytes) {
      int n = 0;
      for (int i = 0; i < kFiles; ++i) {
        QFile f(data() + QStringLiteral("ARC%1.DAT").arg(i));
        if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes) ++n;
      }
      return n;
    };
    // What survived the kill: the moves made, the rest old, and the journal.
    EXPECT_EQ(count("nuovo"), kill);
    EXPECT_EQ(count("vecchio"), kFiles - kill);
    ASSERT_TRUE(QFileInfo::exists(exchange::RestoreJournalPath()));
    // The next start.
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    EXPECT_EQ(count("nuovo"), kFiles);
    EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
    EXPECT_FALSE(QFileInfo::exists(data() + exchange::kRestoreStagingName));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(
        QStringLiteral("Il ripristino degli archivi era stato interrotto: è stato completato")))
        << messages()[0].toStdString();
    // The closing message has been checked, so the list is emptied to show that a second start
    // adds none.
    port.clear();
    // A start with nothing to finish says nothing.
    EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
    EXPECT_TRUE(messages().isEmpty());
  }
}

// A whole restore that runs to its end removes its journal: the next start has nothing to
// finish and says nothing.
TEST_F(ArchiveCopyTest, AWholeRestoreThatFinishesLeavesNoJournal) {
  constexpr int kFiles = 3;
  for (int i = 0; i < kFiles; ++i) {
    put(QStringLiteral("ARC%1.DAT").arg(i), "nuovo", QDateTime(QDate(2026, 12, 2), QTime(9, 0)), outside());
    put(QStringLiteral("ARC%1.DAT").arg(i), "vecchio");
  }
  int moves = 0;
  // The hook does nothing but count, to show that the files went in through the moves that the
  // journal covers.
  exchange::SetRestoreMoveHook([&moves](int) { ++moves; });
  const bool restored = restoreFromOutside(exchange::kChoiceRestoreAll);
  // The hook holds a reference to the local counter and stays installed until replaced, so it is
  // taken out before the counter goes away.
  exchange::SetRestoreMoveHook({});
  EXPECT_TRUE(restored);
  EXPECT_EQ(moves, kFiles) << "the files took their places through the journal";
  for (int i = 0; i < kFiles; ++i) {
    QFile f(data() + QStringLiteral("ARC%1.DAT").arg(i));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("nuovo"));
  }
  EXPECT_FALSE(QFileInfo::exists(exchange::RestoreJournalPath()));
  EXPECT_FALSE(QFileInfo::exists(data() + exchange::kRestoreStagingName));
  port.clear();
  // The next start.
  EXPECT_EQ(exchange::FinishInterruptedRestore(), exchange::RestoreAtStart::Finished);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

// A staging folder that is a link would carry the restore into the folder it points to, and
// its removal would empty that folder. The refusal is the one message: no file failed to copy,
// none was even tried, and nothing of a whole restore follows.
TEST_F(ArchiveCopyTest, AStagingFolderThatIsALinkIsRefused) {
  const QDateTime later(QDate(2026, 12, 2), QTime(9, 0));
  for (const char* e : {".NCD", ".DAT"}) put(QStringLiteral("CLIENTI") + e, "nuovo", later, outside());
  // A file that belongs to a whole restore but not to the clients' archive; the data folder is
  // checked for it below, to show that no later step of a whole restore ran.
  put(core::kCompanyIdentityFile + QStringLiteral(".dat"), "azienda", later, outside());
  const QString victim = dataFolder() + "Vittima/";
  put("importante.txt", "da non perdere", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), victim);
  // The link stands exactly where the restore would make its staging folder, and the folder behind
  // it holds a file to be missed if anything were cleared there.
  ASSERT_TRUE(QFile::link(victim, data() + exchange::kRestoreStagingName));
  // Tried with one archive and with everything, because the whole restore has further steps that
  // could go on after the refusal.
  for (const exchange::ArchiveChoiceBox box : {exchange::kChoiceClients, exchange::kChoiceRestoreAll}) {
    SCOPED_TRACE(box == exchange::kChoiceClients ? "clients" : "all");
    port.clear();
    core::AdvanceClock(60000);  // the same error shown again at once is not repeated
    EXPECT_FALSE(restoreFromOutside(box));
    EXPECT_EQ(filesOf(victim), QStringList{"importante.txt"});
    // isSymLink() looks at the link itself, where exists() would follow it to the target, so this
    // shows that the link was neither removed nor replaced by a folder.
    EXPECT_TRUE(QFileInfo(data() + exchange::kRestoreStagingName).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(data() + "CLIENTI.NCD"));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + core::kCompanyIdentityFile + QStringLiteral(".dat")));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + exchange::kRestoreStagingName));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Errore: Cartella di ripristino non valida (collegamento): ") +
                                      data() + exchange::kRestoreStagingName});
  }
}

// "Ripristina da precedenti salvataggi" offers the saves that are there and whole.
TEST_F(ArchiveCopyTest, OnlyTheSavesThatExistAreOffered) {
  // Salva1 has the marker file and counts as whole, Salva2 has an archive but no marker, and the
  // third save does not exist: hence true, false, false.
  put("0-Data.txt", " >>> Ultimo salvataggio >>> 01/12/2026 09:00:00", QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
      others() + "Salva1/");
  put("CLIENTI.DAT", "mezzo", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), others() + "Salva2/");  // no marker
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5);
  w.fromBackups = true;
  EXPECT_EQ(exchange::ArchiveCopyControlsOf(w).backupExists, (std::array<bool, 3>{true, false, false}));
  // A save that is not offered cannot be chosen either: the number stays 0. Choosing the first one
  // sets both the number and the folder.
  exchange::ChooseRestoreBackup(w, 2);
  EXPECT_EQ(w.backup, 0);
  exchange::ChooseRestoreBackup(w, 1);
  EXPECT_EQ(w.backup, 1);
  EXPECT_EQ(w.folder, others() + "Salva1/");
}

}  // namespace

namespace {

TEST_F(ArchiveCopyFormTest, ExchangeModeRestorePicture) {
  exchange::DataSaveFolders().FamilyRoot = dataFolder() + "Quandor/";
  ArchiveCopyWindow w = exchange::OpenArchiveCopyWindow(ArchiveCopyMode::Restore, 5);
  // The log lines are put in by hand so that the picture shows a filled log without a restore
  // being run.
  w.lines = {QStringLiteral("Importa e Ripristina Archivi"), QStringLiteral("-> CLIENTI.DAT"),
             QStringLiteral("-> Dati Sistema")};
  exchange::TFormCpxPer form(w);
  // The same choice as in ExchangeModeTicksEverythingAndTakesTheExchangeFolder, made this time
  // through the form, to see that its controls follow.
  form.ModeItemChosen(1);
  EXPECT_TRUE(form.GroupBox1->isHidden());
  EXPECT_FALSE(form.CheckBox13->isHidden());
  // The system data box is shown but locked, because the exchange mode has already ticked it.
  EXPECT_FALSE(form.CheckBox13->isEnabled());
  EXPECT_FALSE(form.Edit_DirSys->isHidden());
  EXPECT_TRUE(form.Edit_DirPrec->text().endsWith(QStringLiteral("Scambio/")));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCpxPer_exchange")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

}  // namespace
