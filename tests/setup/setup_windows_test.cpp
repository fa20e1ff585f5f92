// The small setup windows: the information topics, the about box at start and its release date,
// the example data choice and the reference date, each also opened offscreen for its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>

#include "core/command_routines.h"
#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/forms/typed_date_edit.h"
#include "core/number_format.h"
#include "core/reference_date.h"
#include "core/shipped_files.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/web_pages.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/working_year.h"
#include "setup/about_box.h"
#include "setup/company_list.h"
#include "setup/example_data.h"
#include "setup/forms/about_box_form.h"
#include "setup/forms/example_data_form.h"
#include "setup/forms/info_window_form.h"
#include "setup/forms/reference_date_form.h"
#include "setup/forms/setup_forms.h"
#include "setup/info_topics.h"
#include "setup/reference_date_choice.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "setup/update_check.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using namespace setup;
using testing_support::FormsTest;
using testing_support::SaveFormShot;

// Runs `step` on the first modal window shown, then closes it with `accept`.
void OnNextDialog(const std::function<void(QDialog&)>& step) {
  QTimer::singleShot(0, [step] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) return step(*d);
  });
}

class SetupWindowsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    InstallSetupForms();
    core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
    QDir().mkpath(core::WorkingFolders().ProgramFolder + QStringLiteral("Help_p"));
  }
  void TearDown() override {
    SetSetupWindows(nullptr);
    FormsTest::TearDown();
  }
  void writeHelpP(const QString& name, const QByteArray& bytes) {
    core::WriteFileBytes(core::WorkingFolders().ProgramFolder + QStringLiteral("Help_p/") + name, bytes);
  }
};

TEST_F(SetupWindowsTest, AMissingTopicFileIsReportedAndNoWindowOpens) {
  // The information files the program ships are left out: the test is about a missing one.
  core::ShippedFiles().SourceDataFolder.clear();
  bool opened = false;
  OnNextDialog([&](QDialog& d) {
    opened = true;
    d.reject();
  });
  ShowInfoTopic(7, QStringLiteral("Come disinstallare"), QString(), false, QString());
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("File \"Come disinstallare\" non trovato")));
  // From the menu command, the same.
  port.clear();
  core::CallCommandRoutine(QStringLiteral("ShowInfoTopic"),
                           {QStringLiteral("8"), QStringLiteral("Come utilizzarlo su una chiavetta USB")});
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(
      port.messageTexts()[0].endsWith(QStringLiteral("File \"Come utilizzarlo su una chiavetta USB\" non trovato")));
}

// Each information command of the "Help" menu opens the window on its shipped file, with text
// and no error.
TEST_F(SetupWindowsTest, EachInformationCommandOpensItsWindowOnTheShippedText) {
  const struct {
    const char* topic;
    const char* errorText;
    const char* title;
  } commands[] = {{"3", "Assistenza Telefonica", "Assistenza"},
                  {"7", "Come disinstallare", "Come disinstallare il programma"},
                  {"8", "Come utilizzarlo su una chiavetta USB", "Come utilizzarlo su una chiavetta USB"}};
  for (const auto& c : commands) {
    QString caption, text;
    OnNextDialog([&](QDialog& d) {
      caption = d.windowTitle();
      if (auto* view = d.findChild<QTextBrowser*>()) text = view->toPlainText();
      d.reject();
    });
    core::CallCommandRoutine(QStringLiteral("ShowInfoTopic"),
                             {QString::fromLatin1(c.topic), QString::fromUtf8(c.errorText)});
    QApplication::processEvents();
    EXPECT_TRUE(port.messageTexts().isEmpty()) << c.topic;
    EXPECT_EQ(caption, QStringLiteral("Informazioni")) << c.topic;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.title))) << c.topic << ": " << text.left(80).toStdString();
    EXPECT_GT(text.size(), 500) << c.topic;
  }
}

TEST_F(SetupWindowsTest, TheInformationWindowShowsItsTopicAndZoomsDownTo40) {
  writeHelpP(QStringLiteral("InfoDisinstallaSoftware.rtf"),
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Per disinstallare il programma aprire "
             "\\b Impostazioni\\b0 , scegliere App e selezionare Brisoval.\\par}");
  writeHelpP(QStringLiteral("InfoBRLicenza.rtf"), "{\\rtf1\\ansi Termini di licenza.\\par}");
  EXPECT_TRUE(InfoTopicFile(9).endsWith(QStringLiteral("Help_p/InfoBRLicenza.rtf")));
  {
    // A new installation has no updates or video courses page: no link leads nowhere.
    TFormVisMes bare({QString(), InfoTopicFile(7), QString(), true, true, QStringLiteral("Brisoval"), QString()});
    EXPECT_TRUE(bare.Panel3->isHidden());
  }
  // The installation's pages set, so that the window offers their links.
  core::WebPages().UpdatesDownload = QStringLiteral("https://aggiornamenti.example/");
  core::WebPages().VideoCourses = QStringLiteral("https://videocorsi.example/");
  TFormVisMes form({QString(), InfoTopicFile(7), QString(), true, true, QStringLiteral("Brisoval"), QString()});
  EXPECT_TRUE(form.NuovoRichEdit->toPlainText().contains(QStringLiteral("Per disinstallare")));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Informazioni"));
  EXPECT_FALSE(form.Panel3->isHidden());
  EXPECT_FALSE(form.Button_Stampa->isHidden());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormVisMes")));
  QTextCursor start(form.NuovoRichEdit->document());
  start.movePosition(QTextCursor::NextCharacter);
  const double before = start.charFormat().fontPointSize();
  form.ZoomOutClick();
  EXPECT_EQ(form.Zoom(), 80);
  QTextCursor after(form.NuovoRichEdit->document());
  after.movePosition(QTextCursor::NextCharacter);
  EXPECT_NEAR(after.charFormat().fontPointSize(), before * 0.8, 0.01);

  form.ZoomOutClick();
  form.ZoomOutClick();
  EXPECT_EQ(form.Zoom(), 40);
  form.ZoomOutClick();
  EXPECT_EQ(form.Zoom(), 40);
  form.ZoomInClick();
  EXPECT_EQ(form.Zoom(), 60);
  EXPECT_EQ(ZoomOutStep(60), 40);
  EXPECT_EQ(ZoomOutStep(40), 40);
}

// The maker's site and mail are the installation's: a new installation has neither, so the about
// box offers no link that would open nothing; set, each shows.
TEST_F(SetupWindowsTest, TheAboutBoxOffersTheMakersLinksOnlyWhereTheInstallationHasThem) {
  const auto siteCaption = [](const TAboutBox& form) {
    for (const QLabel* l : form.findChildren<QLabel*>())
      if (l->text() == QStringLiteral("Per aggiornamenti visitate il sito:")) return l;
    return static_cast<const QLabel*>(nullptr);
  };
  {
    TAboutBox form;
    ASSERT_NE(siteCaption(form), nullptr);
    EXPECT_TRUE(siteCaption(form)->isHidden());
    EXPECT_TRUE(form.Label9->isHidden());
    EXPECT_TRUE(form.Label8->isHidden());
    EXPECT_TRUE(form.Label_acq->isHidden());
    EXPECT_TRUE(form.Button1_YouTube->isHidden());
  }
  EXPECT_EQ(UpdateCheckErrorText(), QStringLiteral("Non è possibile controllare la presenza di aggiornamenti."));
  core::WebPages().MakerSite = QStringLiteral("https://negozio.example/");
  core::WebPages().InformationMail = QStringLiteral("info@negozio.example");
  {
    TAboutBox form;
    EXPECT_FALSE(siteCaption(form)->isHidden());
    EXPECT_FALSE(form.Label9->isHidden());
    EXPECT_EQ(form.Label9->text(), QStringLiteral("https://negozio.example/"));
    EXPECT_FALSE(form.Label8->isHidden());
    EXPECT_EQ(form.Label8->text(), QStringLiteral("info@negozio.example"));
  }
  EXPECT_TRUE(UpdateCheckErrorText().contains(QStringLiteral("al sito https://negozio.example/ per effettuare")));
  core::WebPages() = {};
}

TEST_F(SetupWindowsTest, TheAboutBoxShowsTheCompiledReleaseDateAndItsStartChoiceIsKept) {
  EXPECT_EQ(GetExecutableDateText(), QStringLiteral("12/12/2026"));
  EXPECT_TRUE(GetManualPdfFile().endsWith(QStringLiteral("Help_p/Manuale.pdf")));
  EXPECT_TRUE(GetFeaturesPdfFile().endsWith(QStringLiteral("Help_p/CaratteristicheBrisoval.pdf")));
  ASSERT_TRUE(SaveShowAboutAtStart(true));
  {
    TAboutBox form;
    EXPECT_EQ(form.Comments->text(), QStringLiteral("Aggiornata al 12/12/2026"));
    EXPECT_EQ(form.Version->text(), QStringLiteral("Versione 2"));
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_TRUE(form.Button_Es->isHidden());  // no remote-assistance program installed
    // "Memoria:" is followed by the computer's memory, total and free.
    EXPECT_FALSE(form.Label6->isHidden());
    EXPECT_FALSE(form.Label7->isHidden());
    EXPECT_TRUE(form.Label6->text().contains(QRegularExpression(QStringLiteral("^Totale [1-9][0-9]* MB$"))))
        << form.Label6->text().toStdString();
    EXPECT_TRUE(form.Label7->text().contains(QRegularExpression(QStringLiteral("^Libera [0-9]+ MB$"))))
        << form.Label7->text().toStdString();
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TAboutBox")));
  }
  // The user unticks the box: the next start shows nothing.
  int shown = 0;
  OnNextDialog([&](QDialog& d) {
    ++shown;
    static_cast<TAboutBox&>(d).CheckBox1->setChecked(false);
    d.accept();
  });
  ShowAboutBoxAtStart();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(LoadShowAboutAtStart());
  OnNextDialog([&](QDialog& d) {
    ++shown;
    d.accept();
  });
  ShowAboutBoxAtStart();
  QApplication::processEvents();
  EXPECT_EQ(shown, 1);
}

TEST_F(SetupWindowsTest, TheExampleSetFollowsTheWorkingFolder) {
  EXPECT_EQ(PreselectedExampleSet(QStringLiteral(".Arch_24")), 24);
  EXPECT_EQ(PreselectedExampleSet(QStringLiteral(".Arch_05")), 5);
  EXPECT_EQ(PreselectedExampleSet(QStringLiteral(".Arch_99")), 0);
  EXPECT_EQ(PreselectedExampleSet(QStringLiteral(".Archivi")), 0);
  EXPECT_EQ(ExampleSetFolder(1), QStringLiteral(".Arch_01"));
  EXPECT_EQ(ExampleSetTexts().size(), 25);
  EXPECT_EQ(UserBusinessCategories().size(), 176);
  // The program ships the example sets: the command is offered before any is laid out.
  EXPECT_FALSE(QFileInfo::exists(core::ResolveDataRelativeFolder(QStringLiteral(".Arch_08"))));
  EXPECT_TRUE(ExampleDataAvailable());

  core::WorkingFolders().ServerFolder = core::WorkingFolder(QStringLiteral(".Arch_24"));
  int preselected = -1;
  OnNextDialog([&](QDialog& d) {
    auto& form = static_cast<TFormEsempi&>(d);
    preselected = form.JvImageComboBox1->currentIndex();
    form.CheckBox1->setChecked(true);
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormEsempi")));
    form.JvImageComboBox1->setCurrentIndex(0);
    form.accept();
  });
  ASSERT_TRUE(ChooseExampleDataSet());
  EXPECT_EQ(preselected, 24);
  EXPECT_EQ(ExampleData().ChosenExampleFolder, QStringLiteral(".Archivi"));
}

// "Archivio Vuoto" from an example goes to the company noted as left for the examples, else to the
// running company's place in the list, else to ".Archivi"; a folder that is gone is passed over,
// and off an example the program stays where it is.
TEST_F(SetupWindowsTest, ArchivioVuotoFindsTheCompanyLeftForTheExamples) {
  core::WorkingFoldersState& f = core::WorkingFolders();
  f.SysFolder = dataFolder() + QStringLiteral("Sys/");
  ASSERT_TRUE(QDir().mkpath(f.SysFolder));
  for (const char* folder : {".Archivi", ".Archivi_02", ".Arch_05", ".Arch_08"})
    ASSERT_TRUE(QDir().mkpath(core::ResolveDataRelativeFolder(QString::fromLatin1(folder))));
  CompanyListPage list;
  list.rows = {{QStringLiteral("Bianchi"), QString(), QString()},
               {QStringLiteral("Rossi"), QStringLiteral(".Altrove"), QString()},  // its folder is gone
               {QStringLiteral("Verdi"), QString(), QString()}};
  ASSERT_TRUE(list.SaveCompanyList());
  const struct Case {
    const char* noted;  // the note's line, none when null
    int index;          // the running company index
    const char* running;
    const char* back;
  } cases[] = {
      {".Archivi_02", 0, ".Arch_08", ".Archivi_02"},  // the company left
      {".Sparita", 2, ".Arch_08", ".Archivi_02"},     // the company left is gone: the running index's
      {nullptr, 2, ".Arch_08", ".Archivi_02"},       {nullptr, 1, ".Arch_08", ".Archivi"},  // its folder gone too
      {nullptr, 7, ".Arch_08", ".Archivi"},                                                 // an index out of the list
      {".Arch_05", 2, ".Arch_08", ".Archivi_02"},     // an example is no company to go back to
      {".Archivi", 2, ".Archivi_02", ".Archivi_02"},  // off an example: where it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.noted ? c.noted : "-") + " " + c.running);
    QFile::remove(FolderLeftForExamplesPath());
    if (c.noted) ASSERT_TRUE(core::WriteTextLines(FolderLeftForExamplesPath(), {QString::fromLatin1(c.noted)}));
    core::CompanyNaming().CompanyIndex = c.index;
    EXPECT_EQ(FolderBackFromExamples(QString::fromLatin1(c.running)), QString::fromLatin1(c.back));
  }
  // The note is taken on the user's own company only.
  NoteFolderLeftForExamples(QStringLiteral(".Archivi_02"));
  NoteFolderLeftForExamples(QStringLiteral(".Arch_08"));
  EXPECT_EQ(FolderBackFromExamples(QStringLiteral(".Arch_15")), QStringLiteral(".Archivi_02"));
}

TEST_F(SetupWindowsTest, AFixedReferenceDateSetsTheRulesLevelAndTheWorkingYear) {
  OnNextDialog([](QDialog& d) {
    auto& form = static_cast<TFormDataOggi&>(d);
    EXPECT_TRUE(form.RadioButton1->isChecked());
    EXPECT_TRUE(form.RadioButton1->text().contains(QStringLiteral("(12/12/2026)")));
    form.RadioButton2->setChecked(true);
    form.DateTimePicker1->setDate(QDate(2016, 12, 31));
    EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormDataOggi")));
    form.accept();
  });
  ASSERT_TRUE(core::CallCommandRoutine(QStringLiteral("ApplyReferenceDateChoice")));
  EXPECT_EQ(core::ReferenceDateGlobals().EInvoiceRulesLevel, 1);
  EXPECT_EQ(core::TodayYear(), 2016);
  EXPECT_EQ(documents::WorkingYearGlobals().WorkingYear, 2016);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2016);
  // Back to the computer's date: the picker's date is kept but not used.
  StoreReferenceDateChoice({true, QDate(2016, 12, 31)});
  core::LoadReferenceDate();
  EXPECT_EQ(core::TodayYear(), 2026);
  EXPECT_EQ(CurrentReferenceDateChoice().fixedDate, QDate(2016, 12, 31));
}

}  // namespace
