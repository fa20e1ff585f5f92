// The system data dialog offscreen: the tree of each way of opening it, the search, the lock,
// the network, folder, backup and rounding pages loaded and saved, "Annulla" and "OK", the
// settings search file, and a picture of each page group.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/format_code_chooser.h"
#include "core/forms/page_tree_items.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_files.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "setup/forms/system_data_form.h"
#include "setup/setup_services.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

using namespace setup;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace system_data_dialog_test {

// The tests run the dialog without its usual caller: they build a session from context() and a
// form on the session, then call the form's handlers directly or work the controls by name.
// Changes stay in the controls and the session until saveControls puts them in the global
// settings. Help pages and settings files are kept in the folder of the test.
class SystemDataDialogTest : public testing_support::FormsTest {
 protected:
  // The base class runs first, since the folder used below comes from it. The program folder is
  // then set to the data folder, so that the help pages written here are found as those of the
  // program.
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFolders().ProgramFolder = dataFolder();
    // The help pages of the pages, as the program ships them.
    QDir(dataFolder()).mkpath(QStringLiteral("Help"));
    const std::pair<int, const char*> pages[] = {
        {30, "Il separatore delle migliaia e il troncamento dei decimali valgono per tutto il programma."},
        {31, "Per ogni tipo di numero si sceglie quante cifre decimali mostrare e come arrotondare."},
        {40, "Nome e codice identificano questa postazione quando piu' utenti lavorano sugli stessi archivi."},
        {41, "Le cartelle dei dati seguono l'azienda scelta; qui si sceglie la cartella di scambio."},
        {50, "I salvataggi periodici copiano gli archivi nelle cartelle di salvataggio."},
        {51, "Ogni cartella di salvataggio ha il suo intervallo in giorni."}};
    // The page number makes the file name, so page 30 is written to Help/FormDatSys30.rtf. The
    // text is wrapped in the least RTF that the help panel needs.
    for (const auto& [page, text] : pages)
      writeFile(QStringLiteral("Help/FormDatSys%1.rtf").arg(page), QByteArray("{\\rtf1 ") + text + "\\par}");
  }
  // The main flag counts only in network mode: context(false) leaves mainWorkstation false
  // although main is true by default. Network mode also gives five stations and a text of
  // connected codes, against one station and an empty text.
  static SystemDataContext context(bool network, bool main = true) {
    SystemDataContext c;
    c.multiUserMode = network;
    c.mainWorkstation = network && main;
    c.stationCount = network ? 5 : 1;
    c.dataFolder = core::WorkingFolders().DataFolder;
    c.programFolder = QStringLiteral("/opt/brisoval/");
    c.connectedCodes = network ? QStringLiteral("1  - 3") : QString();
    return c;
  }
  // Takes the direct children alone, in the order of the tree. Deeper levels would not appear in
  // the list.
  static QStringList texts(const QTreeWidgetItem* item) {
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i) out.append(item->child(i)->text(0));
    return out;
  }
  // Takes the picture of whatever page is open, so the caller has to choose the page first.
  static void shot(TFormDatSys& form, const QString& name) {
    ASSERT_TRUE(SaveFormShot(form, name));
    EXPECT_EQ(CutTexts(form), "") << name.toStdString();
  }
};

TEST_F(SystemDataDialogTest, NetworkModeShowsOnlyMultiutenzaAndCartelle) {
  // The two flags choose the tree: true and true give the network nodes, false and false the
  // fiscal printer alone, false and true the full tree. The network state in the context is a
  // separate matter and has to be set to match.
  SystemDataSession session(true, true, context(true));
  TFormDatSys form(session);
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(form.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Multiutenza"));
  EXPECT_EQ(texts(form.TreeView1->topLevelItem(0)), QStringList{QStringLiteral("Cartelle")});
  // The dialog opens on the child node, page 41, and not on the first node of the tree. Page 40 is
  // reached below by a click on the parent.
  EXPECT_EQ(form.CurrentPage(), 41);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Cartelle"));
  EXPECT_EQ(form.Controls().caption(QStringLiteral("Label_DirServer")), QStringLiteral("Cartella Server"));
  shot(form, QStringLiteral("FormDatSys_Cartelle"));
  form.TreeView1Click(form.TreeView1->topLevelItem(0));
  EXPECT_EQ(form.CurrentPage(), 40);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Multiutenza"));
  shot(form, QStringLiteral("FormDatSys_Multiutenza"));
}

TEST_F(SystemDataDialogTest, NeitherFlagShowsOnlyTheFiscalPrinter) {
  SystemDataSession session(false, false, context(false));
  TFormDatSys form(session);
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(form.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Stampante Fiscale"));
  EXPECT_EQ(form.TreeView1->topLevelItem(0)->childCount(), 0);
  EXPECT_EQ(form.CurrentPage(), 20);
}

// Checks the groups and their order, the page the dialog opens on, and what happens with page
// numbers that lead nowhere.
TEST_F(SystemDataDialogTest, FullTreeOpensOnPersonalizza) {
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  EXPECT_EQ(form.CurrentPage(), 90);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Personalizza"));
  // Stays null if the group is missing, and the ASSERT below then stops the test before the
  // pointer is used.
  QTreeWidgetItem* personalise = nullptr;
  QStringList groups;
  for (int i = 0; i < form.TreeView1->topLevelItemCount(); ++i) {
    groups.append(form.TreeView1->topLevelItem(i)->text(0));
    if (groups.last() == QStringLiteral("Personalizza")) personalise = form.TreeView1->topLevelItem(i);
  }
  EXPECT_EQ(groups, QStringList({"Archivi", "Arrotondamenti", "Automatismi", "Menu", "Personalizza",
                                 "Prima Nota Contabile", "Stampante Fiscale", "Salvataggio (backup)"}));
  ASSERT_NE(personalise, nullptr);
  EXPECT_EQ(texts(personalise), QStringList({"Documenti", "Interfaccia", "Dati Utente", "Fatture Elettroniche"}));
  // 55 is not a page of the dialog: opening it returns false and its path is empty. Page 94 has no
  // help file, which also gives an empty text and not an error.
  EXPECT_FALSE(form.ShowSystemDataPage(55));
  EXPECT_EQ(GetSystemDataPagePath(55), QString());
  EXPECT_EQ(SelectPageHelpFile(94), QString());
  EXPECT_EQ(SelectPageHelpFile(31), QStringLiteral("utilita/dati_sistema/cifre_decimali_dts.html"));
}

// What the program manages is found as "Gestire ..." on the page of the " Gestire ... " boxes,
// even the journal's switch that sits on page 70; page 91's sentence around its number is found
// whole.
TEST_F(SystemDataDialogTest, SearchFindsManagedThingsOnTheirPageAndSentencesWhole) {
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  form.CheckBox_AttPar->setChecked(true);
  struct Case {
    const char* query;
    const char* shown;
    int page;
  };
  // A result is shown on two lines, the text found and, after the arrow, the path of its page. The
  // page number is checked apart from the path, by clicking the result.
  const Case cases[] = {
      {"significativo", "Gestire significativo\n\u2192 Automatismi -> Gestire", 82},
      {"usare solo i primi",
       "In \"Raggruppa Articoli\" usare solo i primi caratteri del codice\n\u2192 Personalizza -> Documenti", 91}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    form.Edit_CercaChange(QString::fromUtf8(c.query));
    // The count must be exactly one. A second result would mean that the same setting was entered
    // twice, for example under the caption of its control as well as under the "Gestire" text.
    ASSERT_EQ(form.ListBox_Cerca->count(), 1);
    EXPECT_EQ(form.ListBox_Cerca->item(0)->text(), QString::fromUtf8(c.shown));
    form.ListBox_CercaClick(0);
    EXPECT_EQ(form.CurrentPage(), c.page);
  }
  // The second half of the sentence is no entry of its own.
  form.Edit_CercaChange(QStringLiteral("caratteri del codice"));
  // The words are in the second half of the sentence, so the one result is the whole sentence. An
  // entry for the second label alone would make the count two.
  EXPECT_EQ(form.ListBox_Cerca->count(), 1);
}

TEST_F(SystemDataDialogTest, SearchFindsMigliaiaInAnyCaseAndOpensItsPage) {
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  // The three spellings must give the same result: the search takes no notice of capitals or of
  // blanks around the words.
  for (const char* query : {"migliaia", "MIGLIAIA", "  Migliaia "}) {
    SCOPED_TRACE(query);
    form.Edit_CercaChange(QString::fromLatin1(query));
    ASSERT_EQ(form.ListBox_Cerca->count(), 1);
    // The entry of a radio group joins its caption and its choices with " > ". The choices can
    // therefore be found too, and the result tells which values the setting can take.
    EXPECT_EQ(form.ListBox_Cerca->item(0)->text(),
              QStringLiteral("Separatore delle migliaia  > punto > spazio > niente\n\u2192 Arrotondamenti"));
  }
  // The list still holds the result of the last query of the loop, so row 0 is there to be
  // clicked.
  form.ListBox_CercaClick(0);
  EXPECT_EQ(form.CurrentPage(), 30);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Arrotondamenti"));
  ASSERT_NE(form.TreeView1->currentItem(), nullptr);
  EXPECT_EQ(form.TreeView1->currentItem()->text(0), QStringLiteral("Arrotondamenti"));  // the tree follows the page
  // Blanks leave the previous results.
  form.Edit_CercaChange(QStringLiteral("   "));
  EXPECT_EQ(form.ListBox_Cerca->count(), 1);
  // Page 31 is found by its fixed words.
  form.Edit_CercaChange(QStringLiteral("precisione"));
  ASSERT_EQ(form.ListBox_Cerca->count(), 1);
  form.ListBox_CercaClick(0);
  EXPECT_EQ(form.CurrentPage(), 31);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Arrotondamenti -> Cifre decimali"));
  form.PageControl2->setCurrentIndex(1);
  // The text is put in the edit itself, and not passed to the handler as above, so that the
  // picture shows the query.
  form.Edit_Cerca->setText(QStringLiteral("salvataggio"));
  shot(form, QStringLiteral("FormDatSys_Cerca"));
}

// The list shown to the user leaves out controls that are hidden in this mode, while the file
// written for the settings search holds them as well. The same entry is therefore looked for in
// both places, with opposite results.
TEST_F(SystemDataDialogTest, HiddenControlsAreNotFoundButGoToTheSearchFile) {
  // The folder of this file may not exist yet. It is made before an old file is written there, so
  // that the dialog finds a file to replace.
  const QString file = core::GetSettingsSearchFile(3);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
  ASSERT_TRUE(core::WriteTextLines(file, {QStringLiteral("vecchio")}));
  SystemDataSession session(false, true, context(false));
  {
    TFormDatSys form(session);
    form.Edit_CercaChange(QStringLiteral("Parametri locali"));  // network mode only
    EXPECT_EQ(form.ListBox_Cerca->count(), 0);
    // The form is closed with "Annulla" and destroyed at the end of the block before the file is
    // read. Writing the search file does not depend on the settings being confirmed.
    form.reject();
  }
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(file, lines));
  // Each line holds the text, the path of the page and a number, set apart by a bar with three
  // blanks on either side.
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Separatore delle migliaia  > punto > spazio > niente   |   Arrotondamenti   |   1")));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("Parametri locali per Vendita al Dettaglio, Carico Prodotti, ...   |   Archivi   |   1")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("Arrotondamento, cifre decimali, precisione   |   "
                                    "Arrotondamenti -> Cifre decimali   |   1")));
  // The labels that show this station's folders, and the file name that shows the company's VAT
  // number, are found by their own captions.
  EXPECT_TRUE(lines.contains(QStringLiteral("Origine  :   |   Archivi   |   1")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Programma:   |   Archivi   |   1")));
  // No line may contain the data folder. Such a line would mean that a label was entered with the
  // path it shows at the moment and not with its caption.
  EXPECT_TRUE(lines.filter(core::WorkingFolders().DataFolder).isEmpty());
  EXPECT_TRUE(
      lines.contains(QStringLiteral("IT01234567890_00001.xml   |   Personalizza -> Fatture Elettroniche   |   1")));
}

TEST_F(SystemDataDialogTest, RipristinaOnlyWithTheReservedCommands) {
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  // isHidden is used because the form is never shown here. Every child of a form that is not shown
  // reports isVisible as false, while isHidden tells whether the control itself was hidden.
  EXPECT_TRUE(form.Button_def->isHidden());
  form.Controls().as<QCheckBox>(QStringLiteral("CheckBox10"))->setChecked(true);
  EXPECT_FALSE(form.Button_def->isHidden());
  // Confirmed, the defaults come back into the controls; nothing is saved.
  core::NumberFormatGlobals().ThousandsSeparatorMode = 0;
  // The global setting and the control are both at 0, so the 1 found after the click must come
  // from the defaults and not from loading the stored value again.
  form.Controls().setValue(QStringLiteral("RadioGroup_Migl"), 0);
  port.answerNext(1);
  form.Button_def->click();
  EXPECT_EQ(form.Controls().value(QStringLiteral("RadioGroup_Migl")), 1);
}

// The controls are there but disabled until CheckBox_AttPar is ticked. One tick releases controls
// of different pages, here a check box and a radio group.
TEST_F(SystemDataDialogTest, ModificaUnlocksTheLockedControls) {
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  QWidget* truncate = form.Controls().widget(QStringLiteral("CheckBox5"));
  EXPECT_FALSE(truncate->isEnabled());
  EXPECT_FALSE(form.Controls().widget(QStringLiteral("RadioGroup_MinMax"))->isEnabled());
  form.CheckBox_AttPar->setChecked(true);
  EXPECT_TRUE(truncate->isEnabled());
  EXPECT_TRUE(form.Controls().widget(QStringLiteral("RadioGroup_MinMax"))->isEnabled());
}

TEST_F(SystemDataDialogTest, SingleUserDisablesNameAndCodeAndSavesTheCheckOff) {
  // The stored value is true, but the box opens unticked when there is one station. Saving then
  // writes false even though the user changed nothing.
  core::SystemData().ArchiveIntegrityCheck = true;
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_FALSE(c.widget(QStringLiteral("Edit10"))->isEnabled());
  EXPECT_FALSE(c.widget(QStringLiteral("SpinEdit4"))->isEnabled());
  EXPECT_FALSE(c.checked(QStringLiteral("CheckBox25")));
  // Shown but not to be ticked: a tick would not be kept.
  EXPECT_FALSE(c.widget(QStringLiteral("CheckBox25"))->isHidden());
  EXPECT_FALSE(c.widget(QStringLiteral("CheckBox25"))->isEnabled());
  EXPECT_TRUE(c.widget(QStringLiteral("CheckBox47"))->isHidden());
  // Page 40 serves both modes: it is "Multiutenza" in network mode and "Archivi" here, so it is
  // photographed under another name.
  form.ShowSystemDataPage(40);
  shot(form, QStringLiteral("FormDatSys_Archivi"));
  session.saveControls(c);
  EXPECT_FALSE(core::SystemData().ArchiveIntegrityCheck);
}

// Two sessions are open at once on the same global settings, one as an ordinary station and one,
// in the inner block, as the main station. The inner one is saved and destroyed before the outer
// one saves its own values.
TEST_F(SystemDataDialogTest, UserCodeZeroInNetworkModeIsSavedAsOne) {
  core::WS().WorkstationUserCode = 3;
  SystemDataSession session(true, true, context(true, false));
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_TRUE(c.widget(QStringLiteral("SpinEdit4"))->isEnabled());
  EXPECT_TRUE(c.widget(QStringLiteral("CheckBox25"))->isHidden());  // not the main workstation
  {
    // On the main workstation the box is ticked and kept, with its days.
    core::SystemData().ArchiveIntegrityCheck = false;
    SystemDataSession mainSession(true, true, context(true, true));
    TFormDatSys mainForm(mainSession);
    entry::WidgetControlSet& m = mainForm.Controls();
    ASSERT_TRUE(m.widget(QStringLiteral("CheckBox25"))->isEnabled());
    // The tick brings up the edit with the number of days, so it has to come before the check that
    // the edit is not hidden.
    m.setChecked(QStringLiteral("CheckBox25"), true);
    EXPECT_FALSE(m.widget(QStringLiteral("SpinEdit10"))->isHidden());
    m.setValue(QStringLiteral("SpinEdit10"), 7);
    // The network attempts are shown and kept in network mode.
    ASSERT_FALSE(m.widget(QStringLiteral("SpinEdit13"))->isHidden());
    m.setValue(QStringLiteral("SpinEdit13"), 4);
    mainSession.saveControls(m);
    EXPECT_TRUE(core::SystemData().ArchiveIntegrityCheck);
    EXPECT_EQ(core::SystemData().ArchiveIntegrityCheckDays, 7);
    EXPECT_EQ(core::SystemData().NetworkRetryCount, 4);
  }
  EXPECT_EQ(c.caption(QStringLiteral("Label_ut")), QStringLiteral("Codici Utenti collegati: 1  - 3"));
  // In network mode 0 is not kept as a user code: it is saved as 1. The name loses its outer
  // blanks, so "  Cassa 2 " becomes "Cassa 2".
  c.setValue(QStringLiteral("SpinEdit4"), 0);
  c.setText(QStringLiteral("Edit10"), QStringLiteral("  Cassa 2 "));
  session.saveControls(c);
  EXPECT_EQ(core::WS().WorkstationUserCode, 1);
  // The session was opened as not the main station, yet after saving with code 1 the station
  // counts as the main one.
  EXPECT_TRUE(core::WS().IsMainWorkstation);
  EXPECT_EQ(core::WS().WorkstationUserName, QStringLiteral("Cassa 2"));
}

TEST_F(SystemDataDialogTest, CashBookFolderApartIsReplacedByTheDataFolder) {
  // The folder lies outside the data folder. Saving replaces it with the server folder without any
  // change on the page, and one message asks the user to leave the program and come back.
  core::WorkingFolders().CashBookFolder = QStringLiteral("/srv/contabilita/");
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  session.saveControls(form.Controls());
  // The stored texts are compared, so the two folders must be written in the same way and not
  // merely lead to the same place.
  EXPECT_EQ(core::WorkingFolders().CashBookFolder.storedText(), core::WorkingFolders().ServerFolder.storedText());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(
      QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati")));
  EXPECT_EQ(core::WorkingFolders().FolderLayoutMode, 1);
}

TEST_F(SystemDataDialogTest, ExchangeFolderInsideTheDataFolderIsStoredWithADot) {
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("Scambio/Ufficio"))));
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  // The answer of the folder chooser is queued before the click that opens it. A folder inside the
  // data folder loses that part of its path and gets a dot in front, giving ".Scambio/Ufficio/"; a
  // folder elsewhere keeps its full path.
  port.chooseNextFile(pathOf(QStringLiteral("Scambio/Ufficio/")));
  form.ClickButton(QStringLiteral("BitBtn_DirStPdf"));
  EXPECT_EQ(form.Controls().text(QStringLiteral("Edit_DirStPdf")), QStringLiteral(".Scambio/Ufficio/"));
  port.chooseNextFile(QStringLiteral("/mnt/nas/scambio/"));
  form.ClickButton(QStringLiteral("BitBtn_DirStPdf"));
  EXPECT_EQ(form.Controls().text(QStringLiteral("Edit_DirStPdf")), QStringLiteral("/mnt/nas/scambio/"));
}

TEST_F(SystemDataDialogTest, BackupPagesFollowTheirTicks) {
  // A date is stored as day + 35 * month + 500 * year, so 5 December 2026 is 5 + 420 + 1013000 =
  // 1013425. The parts cannot run into each other: a day stays below 35, and month and day
  // together reach at most 451, below 500.
  core::Customisation().LastBackupDate[0] = 5 + 35 * 12 + 500 * 2026;
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_FALSE(c.widget(QStringLiteral("DateTimePicker1"))->isHidden());
  EXPECT_EQ(c.text(QStringLiteral("DateTimePicker1")), QStringLiteral("05/12/2026"));
  EXPECT_TRUE(c.widget(QStringLiteral("DateTimePicker2"))->isHidden());  // never written
  form.ShowSystemDataPage(50);
  shot(form, QStringLiteral("FormDatSys_Salvataggio"));
  form.ShowSystemDataPage(51);
  shot(form, QStringLiteral("FormDatSys_CartelleSalvataggio"));
  // Turning the backup off shows the notice and disables the whole group. It is turned on again so
  // that the rest of the test works on enabled controls.
  c.setChecked(QStringLiteral("CheckBox12"), false);
  EXPECT_FALSE(c.widget(QStringLiteral("Label_Blocco"))->isHidden());
  EXPECT_FALSE(c.widget(QStringLiteral("GroupBox_Salva"))->isEnabled());
  c.setChecked(QStringLiteral("CheckBox12"), true);
  // "Minimo" hides the photo and accessory choices and saves them as "solo sulla Cartella1".
  form.CheckBox_AttPar->setChecked(true);
  c.setValue(QStringLiteral("RadioGroup_MinMax"), 1);
  // The photo choice is set to 0 on purpose. With "Minimo" the value saved is 2, so the control's
  // own value is passed over while it is hidden.
  c.setValue(QStringLiteral("RadioGroup_Ft"), 0);
  form.ClickButton(QString());
  EXPECT_TRUE(c.widget(QStringLiteral("RadioGroup_Ft"))->isHidden());
  session.saveControls(c);
  EXPECT_EQ(core::SystemData().BackupPhotosMode, 2);
  EXPECT_EQ(core::SystemData().BackupAccessoryMode, 2);
  EXPECT_FALSE(core::SystemData().BackupMonthlyFolder3);
  // The date was not touched, so it must come back from the date control as the same number.
  EXPECT_EQ(core::Customisation().LastBackupDate[0], 5 + 35 * 12 + 500 * 2026);
}

// The last backup date is chosen on a calendar; the chosen day is what "OK" stores.
TEST_F(SystemDataDialogTest, LastBackupDateIsChosenOnTheCalendar) {
  core::SystemData().BackupFolderEnabled = {true, false, false};
  core::Customisation().LastBackupDate[0] = 5 + 35 * 12 + 500 * 2026;
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  form.ShowSystemDataPage(51);
  // The controls are reached by name as plain widgets. The cast gives access to the calendar, and
  // the ASSERT stops the test if the control is of another type.
  auto* picker = dynamic_cast<core::TypedDateEdit*>(form.Controls().widget(QStringLiteral("DateTimePicker1")));
  ASSERT_NE(picker, nullptr);
  picker->openCalendar();
  ASSERT_NE(picker->calendar(), nullptr);
  EXPECT_TRUE(picker->calendar()->isVisible());
  // The calendar opens on the stored date and not on the current day.
  EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2026, 12, 5));
  // The signal of the calendar is sent by hand in place of a mouse click on a day, so the test
  // does not depend on where that day is drawn.
  Q_EMIT picker->calendar()->clicked(QDate(2026, 11, 28));
  EXPECT_FALSE(picker->calendar()->isVisible());
  EXPECT_EQ(picker->dateText(), QStringLiteral("28/11/2026"));
  session.saveControls(form.Controls());
  // The chosen day is coded as 28 + 385 + 1013000 = 1013413.
  EXPECT_EQ(core::Customisation().LastBackupDate[0], 28 + 35 * 11 + 500 * 2026);
}

// Pages 100 and 101: no node and no search entry lead to them, every control is locked, and
// the settings come back as they were loaded, save for the multiple applied to the dimensions.
TEST_F(SystemDataDialogTest, MeasurePagesPassTheirSettingsThrough) {
  // This is a reference to the global settings: the values set through it are loaded by the
  // session below, and the checks at the end read what saving left.
  core::SystemDataState& s = core::SystemData();
  s.CustomDimensionNames = true;
  s.AddMeasureMultiple = true;
  s.ApplyMultipleToDimensions = true;
  s.ThirdDimensionEnabled = true;
  s.DimensionUnitIndex = 3;  // "centimetri"
  s.QuantityByUnit = false;
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  entry::WidgetControlSet& c = form.Controls();
  EXPECT_TRUE(c.checked(QStringLiteral("CheckBox35f")));
  EXPECT_FALSE(c.widget(QStringLiteral("CheckBox37f"))->isHidden());  // shown with custom names
  // This box is hidden while the multiple is added, and the setting behind it is the one that does
  // not come back: it goes in as true and is saved as false.
  EXPECT_TRUE(c.widget(QStringLiteral("CheckBox36f"))->isHidden());   // hidden while the multiple is added
  EXPECT_TRUE(c.widget(QStringLiteral("GroupBox_UM"))->isHidden());
  EXPECT_EQ(c.value(QStringLiteral("RadioGroup3f")), 3);
  for (const char* name : {"CheckBox35f", "CheckBox28f", "CheckBox_PF", "RadioGroup3f", "CheckBox34_UM"})
    EXPECT_FALSE(c.widget(QString::fromLatin1(name))->isEnabled()) << name;
  // Walks the nodes at every depth and reads the page number each one carries. A node with 100 or
  // more would give the user a way to these pages.
  for (QTreeWidgetItemIterator it(form.TreeView1); *it; ++it)
    EXPECT_LT((*it)->data(0, core::kPageTreeRole).toInt(), 100) << (*it)->text(0).toStdString();
  for (const SearchResult& r : session.search(c, QStringLiteral("multiplo")))
    EXPECT_LT(SearchResultPage(r.line), 100) << r.text.toStdString();
  // The pages can still be opened by number, which is how their pictures are taken.
  form.ShowSystemDataPage(100);
  EXPECT_EQ(form.Label_cf->text(), QStringLiteral("Misure"));
  shot(form, QStringLiteral("FormDatSys_Misure"));
  form.CheckBox_AttPar->setChecked(true);
  // Ticking the box shows GroupBox_UM for the picture. It is unticked again before saving, so that
  // QuantityByUnit comes back false as it was loaded.
  c.setChecked(QStringLiteral("CheckBox34_UM"), true);
  form.ShowSystemDataPage(101);
  EXPECT_FALSE(c.widget(QStringLiteral("GroupBox_UM"))->isHidden());
  shot(form, QStringLiteral("FormDatSys_CalcoloQuantita"));
  c.setChecked(QStringLiteral("CheckBox34_UM"), false);
  session.saveControls(c);
  EXPECT_TRUE(s.CustomDimensionNames);
  EXPECT_TRUE(s.AddMeasureMultiple);
  EXPECT_FALSE(s.ApplyMultipleToDimensions);
  EXPECT_TRUE(s.ThirdDimensionEnabled);
  EXPECT_EQ(s.DimensionUnitIndex, 3);
  EXPECT_FALSE(s.QuantityByUnit);
}

// No session or form is needed: the marker is worked out from the stored settings and the last
// backup date alone.
TEST_F(SystemDataDialogTest, ExitButtonMarkerWhenTheBackupIsDue) {
  core::SystemDataState& s = core::SystemData();
  s.BackupEnabled = true;
  s.BackupAtExit = true;
  s.BackupAskConfirm = false;
  s.BackupFolderEnabled = {true, false, false};
  // With an interval of three days and only the first folder in use, a backup made on the 12th
  // gives no marker. One made on the 9th is 12 - 9 = 3 days old, which already counts as due.
  s.BackupInterval = {3, 3, 3};
  core::Customisation().LastBackupDate[0] = 12 + 35 * 12 + 500 * 2026;  // today
  QString marker;
  GetExitBackupMarker(marker);
  EXPECT_EQ(marker, QString());
  core::Customisation().LastBackupDate[0] = 9 + 35 * 12 + 500 * 2026;  // three days ago
  GetExitBackupMarker(marker);
  EXPECT_EQ(marker, QStringLiteral("> "));
  s.BackupAskConfirm = true;
  GetExitBackupMarker(marker);
  // The variable still held "> " from the call before. The empty text shows that the function
  // clears it when a confirmation is asked for, and does not just leave it alone.
  EXPECT_EQ(marker, QString());
}

TEST_F(SystemDataDialogTest, SeparatorSevenShowsNienteAndSavesTwo) {
  // The choices of the radio group run from 0 to 2, so 7 is outside them. It is shown as the last
  // one, "niente", and saving writes 2 in its place.
  core::NumberFormatGlobals().ThousandsSeparatorMode = 7;
  core::SystemData().DimensionUnitIndex = 1;  // "metri,000"
  core::SystemData().DimensionsFormat = 11;
  core::SystemData().AddMeasureMultiple = true;
  core::SystemData().ApplyMultipleToDimensions = true;
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  EXPECT_EQ(form.Controls().value(QStringLiteral("RadioGroup_Migl")), 2);
  EXPECT_TRUE(form.Controls().widget(QStringLiteral("Edit_a12"))->isHidden());
  EXPECT_EQ(form.Controls().text(QStringLiteral("Edit_a1")), core::DescribeFormatCode(12));
  form.ShowSystemDataPage(30);
  shot(form, QStringLiteral("FormDatSys_Arrotondamenti"));
  form.ShowSystemDataPage(31);
  shot(form, QStringLiteral("FormDatSys_CifreDecimali"));
  session.saveControls(form.Controls());
  EXPECT_EQ(core::NumberFormatGlobals().ThousandsSeparatorMode, 2);
  // The format went in as 11 and is saved as 15 although its row was not touched, so opening the
  // dialog and pressing "OK" can change this setting.
  EXPECT_EQ(core::SystemData().DimensionsFormat, 15);
  EXPECT_FALSE(core::SystemData().ApplyMultipleToDimensions);
}

// The rounding chooser answers as the test says.
class ScriptedFormatCodes : public core::FormatCodeDialog {
 public:
  // A negative answer stands for closing the chooser without a choice: chosen becomes false and
  // the code passed in is returned. The caption is kept either way, so the test can check which
  // row asked.
  int run(const QString& caption, int code, bool& chosen) override {
    captions.append(caption);
    chosen = answer >= 0;
    return chosen ? answer : code;
  }
  int answer = -1;
  QStringList captions;
};

TEST_F(SystemDataDialogTest, FormatCodeRowChangesOnlyWhenChosen) {
  ScriptedFormatCodes chooser;
  core::InstallFormatCodeDialog(&chooser);
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  form.ClickButton(QStringLiteral("Button_a2"));
  // The first click finds the answer at -1, so the row keeps its code 12. The second, with 14,
  // changes both the code held by the session and the text in the edit.
  EXPECT_EQ(session.formatCode(2), 12);
  chooser.answer = 14;
  form.ClickButton(QStringLiteral("Button_a2"));
  EXPECT_EQ(session.formatCode(2), 14);
  EXPECT_EQ(form.Controls().text(QStringLiteral("Edit_a2")), core::DescribeFormatCode(14));
  EXPECT_EQ(core::SystemData().SalePriceFormat, 12);  // nothing stored before "OK"
  // The chooser is a local object, so it is taken out before the test ends. This comes before the
  // ASSERT, which could otherwise leave the test with the chooser still installed.
  core::InstallFormatCodeDialog(nullptr);
  ASSERT_FALSE(chooser.captions.isEmpty());
  EXPECT_EQ(chooser.captions.first(), QStringLiteral("Arrotondamento: Prezzi di Vendita"));
}

TEST_F(SystemDataDialogTest, HelpPanelLoadsThePageAndTheHoveredControl) {
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("Help"))));
  // Replaces the text that SetUp wrote for page 30, so that the words found in the panel are known
  // to come from this file.
  writeFile(QStringLiteral("Help/FormDatSys30.rtf"), "{\\rtf1 Arrotondamenti dei numeri\\par}");
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  form.ShowSystemDataPage(30);
  // The panel is compared as plain text, without the RTF marks of the file.
  EXPECT_EQ(form.RichEdit1->toPlainText(), QStringLiteral("Arrotondamenti dei numeri"));
  EXPECT_EQ(form.CurrentPageHelp, QStringLiteral("utilita/dati_sistema/arrotondamenti_dts.html"));
  form.ShowControlHelp(324);  // "Modifica": its shipped page
  EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith(QStringLiteral("Modifica\n")));
  form.ShowControlHelp(9999);  // a number without a page empties the panel
  EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
}

// The whole flow: "Annulla" writes nothing; "OK" saves what the controls hold.
class ScriptedSystemDataDialog : public SystemDataDialog {
 public:
  // Makes the same two changes in both cases and differs only in how the form is closed. The save
  // comes after the confirmation and belongs to this branch alone, so with "Annulla" the controls
  // are changed but never stored.
  bool run(SystemDataSession& session) override {
    TFormDatSys form(session);
    form.Controls().setValue(QStringLiteral("RadioGroup_Migl"), 0);
    form.Controls().setChecked(QStringLiteral("CheckBox13"), true);
    if (confirm) {
      form.BitBtn1Click();
      session.saveControls(form.Controls());
    } else {
      form.reject();
    }
    return form.Confirmed();
  }
  bool confirm = false;
};

TEST_F(SystemDataDialogTest, AnnullaLeavesTheFileByteForByteAndOkSaves) {
  // The file is saved once before the dialog is used, to have bytes to compare with. Without it an
  // empty file before and after would look like a pass.
  ASSERT_TRUE(core::SaveSystemData());
  const QByteArray before = readFile(QString::fromLatin1(core::kSystemDataFileName));
  ASSERT_FALSE(before.isEmpty());
  ScriptedSystemDataDialog dialog;
  InstallSystemDataDialog(&dialog);
  ShowSystemDataDialog(false, true);
  EXPECT_EQ(readFile(QString::fromLatin1(core::kSystemDataFileName)), before);
  // The dialog had put 0 in the control, so a 1 here shows that the settings in memory were left
  // alone as well as the file.
  EXPECT_EQ(core::NumberFormatGlobals().ThousandsSeparatorMode, 1);
  EXPECT_FALSE(core::SystemData().BackupAskConfirm);
  dialog.confirm = true;
  ShowSystemDataDialog(false, true);
  InstallSystemDataDialog(nullptr);
  EXPECT_NE(readFile(QString::fromLatin1(core::kSystemDataFileName)), before);
  // The settings are read again from the file, so the last checks prove what was written and not
  // what was still in memory.
  core::LoadSystemData();
  EXPECT_EQ(core::NumberFormatGlobals().ThousandsSeparatorMode, 0);
  EXPECT_TRUE(core::SystemData().BackupAskConfirm);
}

}  // namespace system_data_dialog_test

namespace system_data_dialog_test {

TEST_F(SystemDataDialogTest, RadioGroupsAndCombosCarryTheirHelpAsANumberedHint) {
  EXPECT_EQ(SystemDataHelpNumber(QStringLiteral("RadioGroup_Migl")), 3001);
  // The text before the first \\par is the title, which becomes the hint; the rest is the body of
  // the page.
  const std::pair<const char*, const char*> controls[] = {
      {"RadioGroup_Migl", "Separatore delle migliaia\\par Il punto, lo spazio o niente fra le migliaia."},
      {"ComboBox_BloccaMm", "Blocco dei movimenti\\par Da quale mese i movimenti non si modificano piu'."}};
  // The files must be there before the form is built, because the hints are taken from them. The
  // number of the control makes the file name, as in FormDatSys3001.rtf.
  for (const auto& [name, help] : controls)
    writeFile(QStringLiteral("Help/FormDatSys%1.rtf").arg(SystemDataHelpNumber(QString::fromLatin1(name))),
              QByteArray("{\\rtf1 ") + help + "\\par}");
  SystemDataSession session(false, true, context(false));
  TFormDatSys form(session);
  form.show();
  for (const auto& [name, help] : controls) {
    SCOPED_TRACE(name);
    const QString first = QString::fromLatin1(help).section(QLatin1Char('\\'), 0, 0);
    const int number = SystemDataHelpNumber(QString::fromLatin1(name));
    QWidget* control = form.Controls().widget(QString::fromLatin1(name));
    // The hint is the title, a blank, the sign "§" and the help number: "Separatore delle migliaia
    // §3001" for the first control.
    EXPECT_EQ(control->toolTip(), first + QString::fromUtf8(" §") + QString::number(number));
    // Resting on it loads its page through the "§" of the hint.
    form.ShowControlHelp(324);
    QEvent tip(QEvent::ToolTip);
    // sendEvent handles the event before it returns and does not take it over, so a local event
    // will do and the panel can be checked on the next line. Page 324 was loaded just before, so
    // the title found there was not left from an earlier step.
    QCoreApplication::sendEvent(control, &tip);
    EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith(first));
  }
  form.close();
}

}  // namespace system_data_dialog_test
