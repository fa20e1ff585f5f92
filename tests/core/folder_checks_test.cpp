// Company suffixes, help file names and the working-folder check.
#include "core/folder_checks.h"

#include <QDir>

#include "core/command_routines.h"
#include "core/help_files.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"

namespace {

// Exercises names that depend on the current company, help file paths and the questions asked
// about missing folders. Each test sets shared state (company naming, workstation, working
// folders), calls a check, then reads the returned value and the boxes recorded by the port. An
// answer has to be queued before the call that asks for it.
class FolderChecksTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::SetProgramFolders(emptyDataFolder());
  }
};

TEST_F(FolderChecksTest, CompanySuffixes) {
  struct Case {
    int index;
    bool condition;
    QString suffix;
  };
  // The suffix is the index plus one in two digits, so 2 gives "_03". Index 0 has no suffix even
  // when the condition holds.
  const Case cases[] = {{0, true, ""}, {2, true, "_03"}, {2, false, ""}, {1, true, "_02"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    core::CompanyNaming().CompanyIndex = c.index;
    EXPECT_EQ(core::GetCompanySuffix(c.condition), c.suffix);
  }
  core::CompanyNaming().CompanyIndex = 1;
  // Must be off here for the settings file to carry the company's own suffix.
  core::CompanyNaming().SameCustomisationForAllCompanies = false;
  EXPECT_EQ(core::GetCompanySysFile(QStringLiteral("SysFat"), QStringLiteral("dat")),
            core::WorkingFolders().SysFolder + QStringLiteral("SysFat_02.dat"));
  // A full path comes back untouched; only the form with a leading dot is placed under
  // OthersFolder and given the suffix.
  EXPECT_EQ(core::ResolveCompanyFolder(QStringLiteral("/x/Salva")), QStringLiteral("/x/Salva"));
  EXPECT_EQ(core::ResolveCompanyFolder(QStringLiteral(".Salva1")),
            core::WorkingFolders().OthersFolder + QStringLiteral("Salva1_02"));
}

TEST_F(FolderChecksTest, HelpAndTemporaryFileNames) {
  // Page numbers are padded to two digits: 5 becomes P05, while 12 stays P12.
  EXPECT_TRUE(core::GetHelpPageFile(QStringLiteral("P"), 5).endsWith(QStringLiteral("Help/P05.rtf")));
  EXPECT_TRUE(core::GetHelpPageFile(QStringLiteral("P"), 12).endsWith(QStringLiteral("Help/P12.rtf")));
  EXPECT_TRUE(core::GetSettingsSearchFile(3).endsWith(QStringLiteral("Help_p/Memo_Cerca_DatSyS_B_SyS.txt")));
  EXPECT_EQ(core::GetSpecificationFile(true), QStringLiteral("Formato_FatturaSemplificata.pdf"));
  // The menu opens the technical layout document from the help folder, never a bare name.
  EXPECT_EQ(core::ResolveCommandArgument(QStringLiteral("@Specification:1")),
            core::GetHelpFolderFile(QStringLiteral("Formato_FatturaSemplificata.pdf")));
  EXPECT_EQ(core::ConvertImageToBitmapFile(QStringLiteral("logo.gif")), QStringLiteral("logo.gif"));
  EXPECT_EQ(core::GetGraphTempFile(), core::WorkingFolders().TempFolder + QStringLiteral("StGraf.tmp"));
  EXPECT_EQ(core::GetExecutableSuffix(), QStringLiteral(".exe"));
}

TEST_F(FolderChecksTest, MissingFolderAsksWhetherToContinue) {
  // An empty name passes without a question, which the empty list of boxes confirms below.
  EXPECT_TRUE(core::CheckFolderExists(QString()));
  QDir().mkpath(core::WorkingFolders().DataFolder + QStringLiteral("Esiste"));
  EXPECT_TRUE(core::CheckFolderExists(QStringLiteral(".Esiste")));
  EXPECT_TRUE(port.boxes().isEmpty());
  // Answer 2 refuses to continue, which makes the check false. The box shows the folder as stored,
  // with its dot, not the resolved path.
  port.answerNext(2);
  EXPECT_FALSE(core::CheckFolderExists(QStringLiteral(".Manca"), QStringLiteral("di Scambio")));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("Cartella di Scambio non trovata")));
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("[.Manca]")));
}

TEST_F(FolderChecksTest, WorkingFoldersCheckStopsAtTheFirstRefusal) {
  // Server and cash book exist; the PDF folder does not.
  QDir().mkpath(core::WorkingFolders().DataFolder + QStringLiteral("Archivi"));
  port.answerNext(2);
  EXPECT_FALSE(core::CheckWorkingFolders());
  // A single box shows that the refusal ended the check before any later folder was asked about.
  EXPECT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("documenti PDF")));
}

TEST_F(FolderChecksTest, EInvoiceFolderMustBeTheServersXmlInNetworkMode) {
  EXPECT_TRUE(core::CheckEInvoiceFolderPlace());  // single user
  core::WS().MultiUserMode = true;
  EXPECT_TRUE(core::CheckEInvoiceFolderPlace());  // .Archivi/Xml under .Archivi/
  core::WorkingFolders().EInvoiceFolder = QStringLiteral(".Altrove");
  // Answer 1 goes on in spite of the mismatch, so the result is true as in the cases above; only
  // the box shows that the folder was found wrong.
  port.answerNext(1);
  EXPECT_TRUE(core::CheckEInvoiceFolderPlace());
  EXPECT_TRUE(port.boxes().at(0).text.contains(QStringLiteral("Cartella Fatture Elettroniche inesatta")));
}

}  // namespace
