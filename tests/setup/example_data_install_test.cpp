// Laying out a shipped example set in the data folder: whole or not at all, a failure told.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/write_faults.h"
#include "setup/example_data.h"
#include "support/data_folder_test.h"

namespace example_data_install_test {

using testing_support::DataFolderTest;

class ExampleDataInstallTest : public DataFolderTest {
 protected:
  static QString folderOf(const QString& set) { return core::ResolveDataRelativeFolder(set); }
};

TEST_F(ExampleDataInstallTest, TheChosenSetIsLaidOutWithItsEmptyFolders) {
  ASSERT_TRUE(setup::InstallExampleSet(QStringLiteral(".Arch_08")));
  const QString folder = core::WithTrailingSlash(folderOf(QStringLiteral(".Arch_08")));
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("DatiAzienda.dat")).isFile());
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("ARTICOLI.A1R")).isFile());
  for (const char* sub : {"DocPdf", "Pdf", "Xml"}) EXPECT_TRUE(QFileInfo(folder + QString::fromLatin1(sub)).isDir());
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // Set 0 is the user's own folder: nothing to lay out.
  EXPECT_TRUE(setup::InstallExampleSet(QStringLiteral(".Archivi")));
}

TEST_F(ExampleDataInstallTest, ASetInstalledAlreadyIsLeftAsTheUserLeftIt) {
  ASSERT_TRUE(setup::InstallExampleSet(QStringLiteral(".Arch_08")));
  const QString identity =
      core::WithTrailingSlash(folderOf(QStringLiteral(".Arch_08"))) + QStringLiteral("DatiAzienda.dat");
  ASSERT_TRUE(core::WriteTextLines(identity, {QStringLiteral("Dati cambiati dall'utente")}));
  ASSERT_TRUE(setup::InstallExampleSet(QStringLiteral(".Arch_08")));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(identity, lines));
  EXPECT_EQ(lines.value(0), QStringLiteral("Dati cambiati dall'utente"));
}

TEST_F(ExampleDataInstallTest, ACopyCutShortLeavesNoSetAndIsTold) {
  // A file where the copy lays the set out first: nothing can be written there.
  const QString partial = folderOf(QStringLiteral(".Arch_08")) + QStringLiteral(".parziale");
  ASSERT_TRUE(core::WriteTextLines(partial, {QStringLiteral("occupato")}));
  EXPECT_FALSE(setup::InstallExampleSet(QStringLiteral(".Arch_08")));
  EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral(".Arch_08"))));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(
      QStringLiteral("Non è stato possibile copiare i dati di esempio nella cartella ")));
}

TEST_F(ExampleDataInstallTest, ASetNotShippedIsTold) {
  EXPECT_FALSE(setup::InstallExampleSet(QStringLiteral(".Arch_30")));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: I dati di esempio scelti non sono presenti nell'installazione.")});
}

}  // namespace example_data_install_test

namespace example_data_install_sync_test {

using testing_support::DataFolderTest;
using ExampleDataInstallSyncTest = DataFolderTest;

// The set is made durable once, as a whole, before it takes its name (one sync of its file system,
// one of the data folder after the rename), not file by file.
TEST_F(ExampleDataInstallSyncTest, TheLayOutSyncsOnceForTheWholeSet) {
  const qint64 before = core::DataSyncCount();
  ASSERT_TRUE(setup::InstallExampleSet(QStringLiteral(".Arch_20")));
  EXPECT_LE(core::DataSyncCount() - before, 2);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// A file cut short on its way, or the one sync failing, is still caught: no set is left, and the
// user is told. (The set is one file here, so the fault falls on a file with bytes to cut.)
TEST_F(ExampleDataInstallSyncTest, AFaultOnTheWayLeavesNoSet) {
  const QString shipped = core::WorkingFolders().OthersFolder + QStringLiteral("examples/Arch_08/");
  ASSERT_TRUE(QDir().mkpath(shipped));
  ASSERT_TRUE(core::WriteTextLines(shipped + QStringLiteral("DatiAzienda.dat"), {QStringLiteral("Ferramenta")}));
  const QString target = core::ResolveDataRelativeFolder(QStringLiteral(".Arch_08"));
  for (const core::WriteFault fault : {core::WriteFault::CutShort, core::WriteFault::FailedSync}) {
    SCOPED_TRACE(int(fault));
    port.clear();
    core::InjectWriteFault(fault);
    EXPECT_FALSE(setup::InstallExampleSet(QStringLiteral(".Arch_08")));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(setup::PartialExampleSetFolder(QStringLiteral(".Arch_08"))));
    EXPECT_EQ(port.messageTexts().size(), 1);
    EXPECT_EQ(core::TakeWriteFault(), core::WriteFault::None);
  }
  ASSERT_TRUE(setup::InstallExampleSet(QStringLiteral(".Arch_08")));
  EXPECT_TRUE(QFileInfo(core::WithTrailingSlash(target) + QStringLiteral("DatiAzienda.dat")).isFile());
}

}  // namespace example_data_install_sync_test
