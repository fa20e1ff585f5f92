// The census of a window's side help, on a fixture window: a small source of its own, one of its
// pages shipped and one not. Each fault of the window's help is a line of the census, and a
// window whose help is whole has none.
#include "support/side_help_census.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/shipped_files.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace side_help_census_test {

using testing_support::HelpCarrier;
using testing_support::SideHelpCensus;

// Lays out a small help source and one shipped page in the test's data folder; each test then
// hands the census a list of numbered controls and reads the faults back as text, one to a line.
// The source, the shipped pages and the controls have to agree. `window` agrees with the source,
// so on the untouched fixture the missing second page is the one fault.
class SideHelpCensusTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    sources = dataFolder() + QStringLiteral("sources/");
    ASSERT_TRUE(QDir().mkpath(sources));
    // Number 2 is shared by two controls under one heading, so the source has three entries but
    // only two pages.
    writeFile(QStringLiteral("sources/FormProva.md"),
              "# FormProva\n\nA window of two pages.\n\n## 1 CheckBox1: Uno\nLa prima pagina.\n\n"
              "## 2 Edit2, 2 Label2: Due\nLa seconda pagina.\n");
    // The program's places hold the first page only; nothing else is shipped.
    core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("program/");
    // ProgramFolder names a folder this setup does not create, so a page can be found only under
    // shipped/Help.
    core::ShippedFiles().SourceDataFolder = dataFolder() + QStringLiteral("shipped/");
    ASSERT_TRUE(QDir().mkpath(dataFolder() + QStringLiteral("shipped/Help")));
    writeFile(QStringLiteral("shipped/Help/FormProva01.rtf"), "{\\rtf1 Uno\\par La prima pagina.\\par}");
  }
  std::string census(const QList<HelpCarrier>& carriers) {
    return SideHelpCensus(QStringLiteral("FormProva"), carriers, sources);
  }
  QString sources;
  const QList<HelpCarrier> window = {
      {1, QStringLiteral("CheckBox1")}, {2, QStringLiteral("Edit2")}, {2, QStringLiteral("Label2")}};
};

TEST_F(SideHelpCensusTest, APageNotShippedIsReported) {
  const std::string found = census(window);
  EXPECT_NE(found.find("FormProva02.rtf is not shipped"), std::string::npos) << found;
  EXPECT_EQ(found.find("FormProva01.rtf"), std::string::npos) << found;
  // Edit2 and Label2 both carry 2, yet their missing page gives one line, not two.
  EXPECT_EQ(std::count(found.begin(), found.end(), '\n'), 1) << found;
  writeFile(QStringLiteral("shipped/Help/FormProva02.rtf"), "{\\rtf1 Due\\par La seconda pagina.\\par}");
  EXPECT_EQ(census(window), "") << "both pages shipped";
}

TEST_F(SideHelpCensusTest, EntriesAndControlsThatDoNotMatchAreReported) {
  writeFile(QStringLiteral("shipped/Help/FormProva02.rtf"), "{\\rtf1 Due\\par La seconda pagina.\\par}");
  // Page 03 exists so that the cases using number 3 are about the entry and not about a missing
  // page. The last check of the test also shows that a shipped page no entry names is not a fault.
  writeFile(QStringLiteral("shipped/Help/FormProva03.rtf"), "{\\rtf1 Tre\\par}");
  struct Case {
    const char* fault;
    QList<HelpCarrier> carriers;
    const char* line;
  };
  const Case cases[] = {
      {"a control without its entry",
       {{1, QStringLiteral("CheckBox1")},
        {2, QStringLiteral("Edit2")},
        {2, QStringLiteral("Label2")},
        {3, QStringLiteral("Button3")}},
       "no entry \"3 Button3\" in docs/manual/sidehelp/FormProva.md"},
      {"an entry whose control is gone",
       {{1, QStringLiteral("CheckBox1")}, {2, QStringLiteral("Edit2")}},
       "\"2 Label2\" is carried by no control of the window"},
      {"a control renumbered",
       {{1, QStringLiteral("CheckBox1")}, {2, QStringLiteral("Edit2")}, {3, QStringLiteral("Label2")}},
       "no entry \"3 Label2\""},
      {"a control without a name", window + QList<HelpCarrier>{{2, QString()}}, "a control without a name carries 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::string found = census(c.carriers);
    // Searched for rather than compared whole, since one change can break both sides: Label2 moved
    // from 2 to 3 has no entry "3 Label2", and the entry "2 Label2" has lost its control.
    EXPECT_NE(found.find(c.line), std::string::npos) << found;
  }
  EXPECT_EQ(census(window), "");
}

TEST_F(SideHelpCensusTest, AWindowWithoutASourceIsReported) {
  const std::string found = SideHelpCensus(QStringLiteral("FormSenzaAiuto"), window, sources);
  EXPECT_NE(found.find("docs/manual/sidehelp/FormSenzaAiuto.md is missing"), std::string::npos) << found;
  // A missing source does not end the census: the controls are still checked against it, and the
  // page numbers can then come only from the controls, here 2 from Edit2 and Label2.
  EXPECT_NE(found.find("no entry \"1 CheckBox1\""), std::string::npos) << found;
  EXPECT_NE(found.find("FormSenzaAiuto02.rtf is not shipped"), std::string::npos) << found;
}

}  // namespace side_help_census_test
