// The title names the company from the first start. The program on an example company chosen
// with "Esempi": the title names the example's company, also after a restart on it; the example
// opens on the year of its documents when the clock is past it, and the user's own data come back
// on the clock's year; a lay-out cut short by a kill is cleared at the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/globals.h"
#include "core/program_version.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_state.h"
#include "documents/working_year.h"
#include "setup/company_list.h"
#include "setup/example_data.h"
#include "shell/company_switch.h"
#include "shell/main_title.h"
#include "support/fresh_installation_test.h"
#include "support/second_company.h"
#include "utilities/text_viewers.h"

namespace example_company_test {

class ExampleCompanyTest : public testing_support::ProgramOnDataFolderTest {
 protected:
  void TearDown() override {
    stopRun(view);
    ProgramOnDataFolderTest::TearDown();
  }
  std::size_t chooseExample(int set) { return testing_support::ChooseExampleFromMenu(view, set); }
  // The program closed and started again, as a new process on the same installation.
  void restart() {
    stopRun(view);
    newRun();
    setup::InstallSetupForms();
    utilities::InstallCalculatorForms();
    ASSERT_TRUE(startProgram());
  }
  // The title's company ("Azienda: " and its name, empty when it names none), as text for the
  // failure messages.
  static std::string titleCompany() {
    const QString title = core::ComposeWindowTitle();
    const qsizetype at = title.indexOf(QStringLiteral("Azienda: "));
    return at < 0 ? std::string() : title.mid(at).toStdString();
  }
  static int years() {
    // The reference date's year, the archives' working year and the documents' year agree.
    const int year = core::TodayYear();
    EXPECT_EQ(documents::WorkingYearGlobals().WorkingYear, year);
    EXPECT_EQ(documents::Doc().CurrentDocYear, year);
    return year;
  }
  const testing_support::Company company_{};
  inline static const std::string kStudio = "Azienda: Studio Tecnico Associato Neri e Pace";
};

// The first start names the company typed in its window, at once and at the next start.
TEST_F(ExampleCompanyTest, TheTitleNamesTheCompanyFromTheFirstStart) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company_));
  const std::string own = "Azienda: " + company_.name.toStdString();
  EXPECT_EQ(titleCompany(), own);
  // and the title the window shows says it
  EXPECT_TRUE(core::MainTitle().Title.contains(company_.name)) << core::MainTitle().Title.toStdString();
  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_EQ(titleCompany(), own);
}

TEST_F(ExampleCompanyTest, TheTitleNamesTheExampleCompanyAlsoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company_));
  const std::string own = "Azienda: " + company_.name.toStdString();
  port.clear();
  ASSERT_EQ(chooseExample(15), 2u);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(titleCompany(), kStudio);
  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), core::WorkingFolders().DataFolder + QStringLiteral("Arch_15/"));
  EXPECT_EQ(titleCompany(), kStudio);
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_EQ(titleCompany(), own);
  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_EQ(titleCompany(), own);
}

// A second company made from the company list and switched to, then "Esempi": "Archivio Vuoto"
// goes back to that company, not to the first one; chosen on the user's own company it stays there.
TEST_F(ExampleCompanyTest, ArchivioVuotoGoesBackToTheCompanyLeft) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company_));
  ASSERT_NO_FATAL_FAILURE(testing_support::AddCompanyFromList(QStringLiteral("Sala")));
  testing_support::ChooseCompanyNext(setup::DefaultCompanyFolderName(1), 1, QStringLiteral("Sala"));
  testing_support::Company second;
  second.name = QStringLiteral("Sala Costruzioni S.n.c.");
  second.vat = QStringLiteral("01234560165");
  {
    testing_support::ModalScript script({testing_support::FillCompanyWindow(second)});
    script.start();
    ASSERT_EQ(core::SwitchCompany(view, false), core::CompanySwitchResult::Switched);
    ASSERT_EQ(script.done(), 1u) << "the second company's window did not open at its first opening";
  }
  const QString secondFolder = core::WorkingFolders().ServerFolder.path();
  const std::string secondTitle = "Azienda: Sala";
  EXPECT_EQ(titleCompany(), secondTitle);
  port.clear();

  ASSERT_EQ(chooseExample(8), 2u);
  EXPECT_EQ(core::G().SellerCompanyName, QStringLiteral("Ferramenta Colorificio Santini S.r.l."));
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), secondFolder);
  EXPECT_EQ(core::G().SellerCompanyName, second.name);
  EXPECT_EQ(core::CompanyNaming().CompanyIndex, 1);
  EXPECT_EQ(titleCompany(), secondTitle);
  // From one example to another and back: still the company left for the first.
  ASSERT_EQ(chooseExample(15), 2u);
  ASSERT_EQ(chooseExample(20), 2u);
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), secondFolder);
  // "Archivio Vuoto" on the user's own company leaves it open.
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), secondFolder);
  EXPECT_EQ(core::G().SellerCompanyName, second.name);
  // The program closed on an example and started again on it: the way back is the same.
  ASSERT_EQ(chooseExample(8), 2u);
  ASSERT_NO_FATAL_FAILURE(restart());
  ASSERT_EQ(core::WorkingFolders().ServerFolder.path(), core::WorkingFolders().DataFolder + QStringLiteral("Arch_08/"));
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), secondFolder);
  EXPECT_EQ(core::G().SellerCompanyName, second.name);
  EXPECT_EQ(titleCompany(), secondTitle);
}

// The clock two years past the examples' documents (all of 2026): the example opens on 2026, at a
// restart too; the user's own data on the clock's year.
TEST_F(ExampleCompanyTest, AnExampleOpensOnTheYearOfItsDocuments) {
  core::SetFixedClock(QDateTime(QDate(2028, 3, 15), QTime(9, 0)));
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company_));
  EXPECT_EQ(years(), 2028);
  port.clear();
  ASSERT_EQ(chooseExample(20), 2u);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(years(), 2026);
  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_EQ(years(), 2026);
  ASSERT_EQ(chooseExample(0), 1u);
  EXPECT_EQ(years(), 2028);
  EXPECT_TRUE(core::ReferenceDateGlobals().UsePcDate);
}

// The rich-text viewer as the start opens it: the titles it was asked to show.
struct ShownViewers : utilities::TextViewerWindows {
  QStringList titles;
  utilities::TextWindowResult runTextWindow(const utilities::TextWindowRequest&) override { return {}; }
  bool runRichTextViewer(const utilities::RichTextViewerRequest& request) override {
    titles << request.title;
    return false;
  }
};

// The sets carry this release's date: a restart on an example, as one on the user's own company,
// shows no change list ("Ultimi aggiornamenti" comes once, after an update).
TEST_F(ExampleCompanyTest, ARestartOnAnExampleShowsNoChangeList) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company_));
  ASSERT_EQ(chooseExample(8), 2u);
  EXPECT_EQ(core::Customisation().StoredProgramDate, core::ProgramReleaseDateText());
  ShownViewers shown;
  utilities::TextViewerWindows* previous = utilities::InstalledTextViewerWindows();
  utilities::InstallTextViewerWindows(&shown);
  ASSERT_NO_FATAL_FAILURE(restart());
  utilities::InstallTextViewerWindows(previous);
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), core::WorkingFolders().DataFolder + QStringLiteral("Arch_08/"));
  EXPECT_TRUE(shown.titles.isEmpty()) << shown.titles.join(u',').toStdString();
}

// A lay-out killed half way leaves its ".parziale" folder: the next start removes it, whichever
// set the user chooses afterwards.
TEST_F(ExampleCompanyTest, AKilledLayOutIsClearedAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(company_));
  stopRun(view);
  const QString partial = core::ResolveDataRelativeFolder(setup::ExampleSetFolder(8)) + QStringLiteral(".parziale");
  ASSERT_TRUE(QDir().mkpath(partial + QStringLiteral("/Pdf")));
  ASSERT_TRUE(core::WriteTextLines(partial + QStringLiteral("/ARTICOLI.A1K"), {QStringLiteral("0")}));
  newRun();
  ASSERT_TRUE(startProgram());
  EXPECT_FALSE(QFileInfo::exists(partial));
  EXPECT_FALSE(QFileInfo::exists(core::ResolveDataRelativeFolder(setup::ExampleSetFolder(8))));
}

}  // namespace example_company_test
