/*
 * Checks how a requested help page becomes a file path and how the topic index is turned into
 * topics and links. The fixture writes a small manual into the data folder and installs a
 * recording window as the help dialog, so each request ends in its open call. The tests then
 * compare the caption, page and topics kept there, and read the log in the system folder for pages
 * that were not found.
 */
#include "core/help_window.h"

#include "core/dialog_services.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

namespace {

class RecordingHelpWindow : public HelpWindowDialog {
 public:
  QString caption;
  QString page;
  std::vector<HelpTopic> topics;
  void open(const QString& c, const std::vector<HelpTopic>& t, const QString& p) override {
    caption = c;
    topics = t;
    page = p;
  }
};

class HelpWindowTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
    WorkingFolders().SysFolder = dataFolder() + QStringLiteral("Sys/");
    writeFile(QStringLiteral("Programma/Manuale/introduzione.html"), "<h1>Benvenuto</h1>");
    writeFile(QStringLiteral("Programma/Manuale/vendite/fattura.html"), "<h1>Fattura</h1>");
    writeFile(QStringLiteral("Sys/.keep"), "");
    // Each line is number, title and page separated by bars, and the leading tabs give the depth:
    // "\t12|Clienti" is topic 12 at depth 1. The line of topic 2 ends after its bar, so it has a
    // title and no page.
    writeFile(QStringLiteral("Programma/Manuale/IndiceHelp.txt"),
              "1|Introduzione|introduzione.html\r\n"
              "\t12|Clienti|anagrafica\\clienti.html\r\n"
              "\t\t0|Titolo|x.html\r\n"
              "2|Vendite|\r\n");
    InstallHelpWindowDialog(&window);
  }
  void TearDown() override {
    // The installed pointer refers to a member of this fixture, so it must be taken out before the
    // fixture is destroyed.
    InstallHelpWindowDialog(nullptr);
    DataFolderTest::TearDown();
  }
  RecordingHelpWindow window;
};

}  // namespace

TEST_F(HelpWindowTest, PagesOpenByNameAndAMissingOneIsLogged) {
  struct Case {
    const char* asked;
    const char* shown;
    bool logged;
  };
  // Either slash, any letter case and a missing ".html" lead to the same file. A page that does
  // not exist falls back to the introduction and is logged.
  const Case cases[] = {
      {"vendite\\fattura", "Programma/Manuale/vendite/fattura.html", false},
      {"VENDITE/Fattura.html", "Programma/Manuale/vendite/fattura.html", false},
      {"", "Programma/Manuale/introduzione.html", false},
      {"acquisti\\ordine", "Programma/Manuale/introduzione.html", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    ShowHelpPage(QString::fromUtf8(c.asked));
    EXPECT_EQ(window.caption, QStringLiteral("Help"));
    EXPECT_EQ(window.page, pathOf(QString::fromUtf8(c.shown)));
    // An empty name is skipped because every byte array contains the empty string, so the check
    // would say nothing.
    if (*c.asked) {
      EXPECT_EQ(readFile(QStringLiteral("Sys/Arg_Help.dat")).contains(c.asked), c.logged);
    }
  }
  // The whole loop leaves a single line, for the one missing page, with ".html" added to the name
  // asked for.
  EXPECT_EQ(readFile(QStringLiteral("Sys/Arg_Help.dat")),
            QByteArray("12/12/2026 10:00:00 -> acquisti\\ordine.html\r\n"));
}

TEST_F(HelpWindowTest, TheIndexGivesTopicsAndLinks) {
  ShowHelpManual();
  ASSERT_EQ(window.topics.size(), 4u);
  EXPECT_EQ(window.topics[1].depth, 1);
  EXPECT_EQ(window.topics[1].title, QStringLiteral("Clienti"));
  EXPECT_EQ(window.topics[2].depth, 2);
  EXPECT_EQ(HelpLinkOf(12), QStringLiteral("anagrafica\\clienti.html"));
  EXPECT_EQ(HelpLinkOf(2), kEmptyHelpLink);
  // A number absent from the index gives an error text carrying that number, not the empty link.
  EXPECT_EQ(HelpLinkOf(901), QStringLiteral(">>Err:901"));
  EXPECT_TRUE(IsShowableHelpLink(HelpLinkOf(12)));
  EXPECT_FALSE(IsShowableHelpLink(HelpLinkOf(2)));
  EXPECT_FALSE(IsShowableHelpLink(HelpLinkOf(0)));  // topic 0 keeps no page
  SetHelpLink(2, QString());
  EXPECT_EQ(HelpLinkOf(2), kEmptyHelpLink);
  EXPECT_TRUE(LoadHelpIndex(pathOf(QStringLiteral("manca.txt"))).empty());
}
