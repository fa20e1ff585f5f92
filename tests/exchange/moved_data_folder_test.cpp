// A data folder copied whole to another place by hand, and one restored at another path on
// another computer: the folder settings the program keeps inside the data folder follow it (the
// retail sales folder, the last folder of "Salvataggi Dati"), also where an earlier version kept
// them as full paths, and nothing is written at the old place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "archive_copy_fixture.h"
#include "core/custom_parameters.h"
#include "core/working_folders.h"
#include "retail/retail_parameters.h"
#include "setup/shipped_folders.h"
#include "support/folder_bytes.h"

namespace moved_data_folder_test {

class MovedDataFolderTest : public archive_copy_fixture::ArchiveCopyTest {
 protected:
  // An installation as the first start makes it on an empty folder.
  void Install(const QString& base) {
    ASSERT_TRUE(QDir().mkpath(base));
    core::SetProgramFolders(base);
    const core::WorkingFoldersState& f = core::WorkingFolders();
    for (const core::WorkingFolder* w : {&f.ServerFolder, &f.PdfFolder, &f.ExchangeFolder, &f.EInvoiceFolder})
      ASSERT_TRUE(QDir().mkpath(w->path()));
    ASSERT_TRUE(QDir().mkpath(f.TempFolder));
    for (const char* name : {"CLIENTI.A1R", "CONTI.Dat"}) put(QString::fromLatin1(name));
  }
  // The program started on the installation at `base`: its settings read again.
  static void StartOn(const QString& base) {
    core::SetProgramFolders(base);
    core::LoadSystemData();
    core::LoadCustomisationParameters();
    retail::LoadRetailParametersSet();
  }
  // "Salvataggi Dati" as the window opens, saved into the folder it offers, then closed.
  static QString SaveIntoOfferedFolder() {
    exchange::DataSaveWindow w = exchange::OpenDataSaveWindow();
    EXPECT_TRUE(exchange::RunDataSave(w));
    exchange::CloseDataSaveWindow(w);
    EXPECT_TRUE(core::SaveCustomisationParameters());
    return w.folderTexts[0];
  }
  // The retail parameters' "OK": the sales folder as the window shows it, saved.
  static QString ConfirmRetailParameters() {
    EXPECT_TRUE(retail::SaveRetailParametersSet());
    return core::FolderOrDataFolder(retail::RetailParams().RetailSalesFolder);
  }
  QString root() const { return dataFolder() + QStringLiteral("Computer/"); }
};

TEST_F(MovedDataFolderTest, ACopyOfTheWholeFolderKeepsItsFoldersInsideTheCopy) {
  const QString before = root() + QStringLiteral("Vecchia/Brisoval/");
  const QString after = root() + QStringLiteral("Nuova/Brisoval/");
  ASSERT_NO_FATAL_FAILURE(Install(before));
  StartOn(before);
  EXPECT_EQ(ConfirmRetailParameters(), before + QStringLiteral("Dati/Archivi/Pdf/"));
  exchange::DataSaveWindow w = exchange::OpenDataSaveWindow();
  w.folderTexts[0] = before + QStringLiteral("Altri/Salvataggi/");
  ASSERT_TRUE(exchange::RunDataSave(w));
  exchange::CloseDataSaveWindow(w);
  ASSERT_TRUE(core::SaveCustomisationParameters());

  // The whole folder copied by hand; the old one stays where it was.
  EXPECT_EQ(setup::CopyFolderTree(before, after, core::FileSync::OnWrite), QStringList{});
  const testing_support::FolderBytes old = testing_support::ReadTreeBytes(before);
  StartOn(after);
  EXPECT_EQ(retail::RetailParams().RetailSalesFolder, QStringLiteral(".Archivi/Pdf/"));
  EXPECT_EQ(SaveIntoOfferedFolder(), after + QStringLiteral("Altri/Salvataggi/"));
  EXPECT_EQ(ConfirmRetailParameters(), after + QStringLiteral("Dati/Archivi/Pdf/"));
  EXPECT_EQ(testing_support::ChangedPaths(old, testing_support::ReadTreeBytes(before)), QStringList{});
}

// Settings an earlier version kept as full paths of the old computer are read where the same
// folders lie in the restored data folder; "Salvataggi Dati" offers no folder that is not there.
TEST_F(MovedDataFolderTest, ARestoreAtAnotherPathReadsTheOldFullPathsInsideTheNewFolder) {
  const QString before = root() + QStringLiteral("Ufficio/Brisoval/");
  const QString after = dataFolder() + QStringLiteral("Casa/Programmi/Brisoval/");
  const QString stick = dataFolder() + QStringLiteral("Chiavetta/");
  ASSERT_NO_FATAL_FAILURE(Install(before));
  StartOn(before);
  retail::RetailParams().RetailSalesFolder = before + QStringLiteral("Dati/Archivi/Pdf/");
  ASSERT_TRUE(retail::SaveRetailParametersSet());
  core::Customisation().LastManualSaveFolder = before + QStringLiteral("Altri/Salvataggi/");
  ASSERT_TRUE(core::SaveCustomisationParameters());
  exchange::DataSaveWindow w = exchange::OpenDataSaveWindow();
  w.folderTexts[0] = stick;
  ASSERT_TRUE(exchange::RunDataSave(w));
  const QString backup = exchange::DataSaveTarget(w, 0);

  // The old computer is gone; a new installation at another path restores the backup.
  ASSERT_TRUE(QDir(root()).removeRecursively());
  ASSERT_NO_FATAL_FAILURE(Install(after));
  StartOn(after);
  port.clear();
  ASSERT_TRUE(restoreFrom(exchange::kChoiceRestoreAll, backup, true)) << messages().join(u'\n').toStdString();
  StartOn(after);
  EXPECT_EQ(core::FolderOrDataFolder(retail::RetailParams().RetailSalesFolder),
            after + QStringLiteral("Dati/Archivi/Pdf/"));
  EXPECT_EQ(ConfirmRetailParameters(), after + QStringLiteral("Dati/Archivi/Pdf/"));
  // The old save folder has no counterpart here: the default is offered.
  EXPECT_EQ(SaveIntoOfferedFolder(), exchange::ExchangeRootFolder());
  ASSERT_TRUE(QDir().mkpath(after + QStringLiteral("Altri/Salvataggi")));
  core::Customisation().LastManualSaveFolder = before + QStringLiteral("Altri/Salvataggi/");
  EXPECT_EQ(SaveIntoOfferedFolder(), after + QStringLiteral("Altri/Salvataggi/"));
  EXPECT_EQ(core::Customisation().LastManualSaveFolder, QStringLiteral(".Salvataggi/"));
  EXPECT_FALSE(QFileInfo::exists(root())) << "written at the old place";
}

}  // namespace moved_data_folder_test
