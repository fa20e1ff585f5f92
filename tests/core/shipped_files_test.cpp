// The shipped data files (the help texts, the information files, the manual) are found where the
// program's data are, a user's own copy first.
#include "core/shipped_files.h"

#include <gtest/gtest.h>

#include "core/help_files.h"
#include "core/help_window.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

class ShippedFilesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The installed layout: the data folder's "Altri/" apart from the program's own folder.
    core::WorkingFolders().OthersFolder = dataFolder() + QStringLiteral("Altri/");
    core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
  }
};

// The manual, the information files and the help texts shipped in the source tree's data/ are
// found by a program that has none beside it, as the README's run command starts it.
TEST_F(ShippedFilesTest, TheShippedManualAndInformationFilesAreFoundFromTheSourceTree) {
  const QString source = core::ShippedFiles().SourceDataFolder;
  EXPECT_EQ(core::HelpFilePath(core::kHelpStartPage), source + QStringLiteral("Manuale/introduzione.html"));
  EXPECT_EQ(core::HelpFilePath(core::kHelpIndexFile), source + QStringLiteral("Manuale/IndiceHelp.txt"));
  EXPECT_EQ(core::HelpFilePath(QStringLiteral("UTILITA\\Parametri.html")),
            source + QStringLiteral("Manuale/utilita/parametri.html"));
  EXPECT_EQ(core::GetHelpPFolderFile(QStringLiteral("InfoDisinstallaSoftware.rtf")),
            source + QStringLiteral("Help_p/InfoDisinstallaSoftware.rtf"));
  EXPECT_EQ(core::GetHelpFolderFile(QStringLiteral("PelmarwMan.rtf")), source + QStringLiteral("Help/PelmarwMan.rtf"));
}

// The user's own copy in "Altri/" comes before the program's, which comes before the shipped one;
// with none anywhere the name is the place beside the program, where a new file would go.
TEST_F(ShippedFilesTest, AUsersOwnCopyComesFirstThenTheProgramsThenTheShippedOne) {
  const QString source = core::ShippedFiles().SourceDataFolder;
  const QString page = QStringLiteral("vendite\\incasso_documento.html");
  writeFile(QStringLiteral("Programma/Manuale/introduzione.html"), "<h1>Del programma</h1>");
  EXPECT_EQ(core::HelpFilePath(core::kHelpStartPage), pathOf(QStringLiteral("Programma/Manuale/introduzione.html")));
  writeFile(QStringLiteral("Altri/Manuale/Introduzione.html"), "<h1>Mia</h1>");
  EXPECT_EQ(core::HelpFilePath(core::kHelpStartPage), pathOf(QStringLiteral("Altri/Manuale/Introduzione.html")));
  writeFile(QStringLiteral("Altri/Help_p/InfoBRAsst.rtf"), "{\\rtf1 Assistenza del rivenditore\\par}");
  EXPECT_EQ(core::GetHelpPFolderFile(QStringLiteral("InfoBRAsst.rtf")),
            pathOf(QStringLiteral("Altri/Help_p/InfoBRAsst.rtf")));
  EXPECT_EQ(core::GetHelpPFolderFile(QStringLiteral("Manuale.pdf")), source + QStringLiteral("Help_p/Manuale.pdf"));

  core::ShippedFiles().SourceDataFolder.clear();
  EXPECT_EQ(core::GetHelpPFolderFile(QStringLiteral("Manuale.pdf")),
            pathOf(QStringLiteral("Programma/Help_p/Manuale.pdf")));
  EXPECT_EQ(core::HelpFilePath(page), pathOf(QStringLiteral("Programma/Manuale/vendite/incasso_documento.html")));
}

// The shipped files of the program's own "data/" folder (an installation) come after the user's
// and before the source tree's; a file nowhere is no file.
TEST_F(ShippedFilesTest, AShippedFileIsLookedUpInAltriThenBesideTheProgramThenInTheSources) {
  const QString source = core::ShippedFiles().SourceDataFolder;
  EXPECT_EQ(core::ShippedDataFolders(),
            QStringList({pathOf(QStringLiteral("Altri/")), pathOf(QStringLiteral("Programma/data/")), source}));
  EXPECT_EQ(core::FindShippedFile(QStringLiteral("Capcf02.cap")), source + QStringLiteral("Capcf02.cap"));
  writeFile(QStringLiteral("Programma/data/Capcf02.cap"), "lista");
  EXPECT_EQ(core::FindShippedFile(QStringLiteral("Capcf02.cap")), pathOf(QStringLiteral("Programma/data/Capcf02.cap")));
  writeFile(QStringLiteral("Altri/Capcf02.cap"), "mia");
  EXPECT_EQ(core::FindShippedFile(QStringLiteral("Capcf02.cap")), pathOf(QStringLiteral("Altri/Capcf02.cap")));
  EXPECT_EQ(core::FindShippedFile(QStringLiteral("Nessuno.cap")), QString());
}

}  // namespace
