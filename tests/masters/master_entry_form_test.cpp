// The master-record form on screen: a client typed into the form opened by the main window's
// "Nuovo" is saved and found by the search after the archive is read again; the picture.
#include "masters/forms/master_entry_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/access_rights.h"
#include "core/clock.h"
#include "core/grid_utilities.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "master_entry_fixture.h"
#include "masters/forms/row_table_button.h"
#include "masters/forms/search_form.h"
#include "masters/master_entry.h"
#include "masters/search.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "shell/recording_main_window_view.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/confirming_value_table.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"
#include "support/worker_processes.h"

using namespace masters;

namespace {

const char* const kClientRestartFolder = "BRISOVAL_CLIENT_RESTART_FOLDER";

class MasterEntryFormTest : public masters_testing::MasterEntryFixture {
 protected:
  void TearDown() override {
    InstallSearchDialog(nullptr);
    InstallMasterEntryDialog(nullptr);
    MasterEntryFixture::TearDown();
  }
  // The search form looks for "rossi" in the name and chooses what it found: the client saved.
  static void expectRossiFound(storage::PArchivio a) {
    TFormRicer search;
    QTimer::singleShot(0, &search, [&] {
      search.terms[0].field->setCurrentIndex(1);
      search.terms[0].condition->setCurrentIndex(1);
      search.terms[0].value->setCurrentText(QStringLiteral("rossi"));
      search.BitBtn1->click();
      EXPECT_EQ(Search().foundCount, 1);
      search.BitBtn3->click();
    });
    ASSERT_TRUE(SearchArchive(a, QStringLiteral("Cliente"), {}));
    int chosen = 0;
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) {
        ++chosen;
        EXPECT_TRUE(e->STR_ELEM.text().startsWith(QStringLiteral("ROSSI MARIO SRL")) ||
                    e->STR_ELEM.text().startsWith(QStringLiteral("Rossi Mario Srl")));
        EXPECT_TRUE(e->STR_ELEM.text().contains(QStringLiteral("00042")));
      }
    EXPECT_EQ(chosen, 1);
  }
  // The grid row showing field n (the number cell may end in " #").
  static int rowOf(const TFormInser& form, int field) {
    for (int r = 0; r < form.StringGrid1->rowCount(); ++r)
      if (form.StringGrid1->item(r, 0)->text().section(QLatin1Char(' '), 0, 0).toInt() == field) return r;
    return -1;
  }
};

TEST_F(MasterEntryFormTest, AClientSavedFromNuovoIsFoundByTheSearchAfterARestart) {
  storage::PArchivio a = writeClients({{"BIANCHI ANNA", "00041", "", "", ""}});
  a->DAT.ContrDuplPivaCodFiscOk = false;
  a->DAT.NUMC_CODICE_AUT = 2;
  a->DAT.LUNG_CODICE_AUT = 5;
  TFormInser form;
  bool shown = false;
  QTimer::singleShot(0, &form, [&] {
    shown = form.isVisible();
    EXPECT_EQ(form.StringGrid1->item(rowOf(form, 2), 2)->text(), QStringLiteral("00042"));
    form.StringGrid1->item(rowOf(form, 1), 2)->setText(QStringLiteral("Rossi Mario Srl"));
    form.StringGrid1->item(rowOf(form, 3), 2)->setText(QStringLiteral("1250,50"));
    form.BitBtn_Salva->click();
  });
  testing_support::RecordingMainWindowView view;
  const QString item = core::RegistryItemName(QChar('C'), QStringLiteral("Nuovo"));
  core::MenuItem(item).visible = true;
  core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(MasterRecords().MasterRecordSaved);

  // As after a restart: the archive read again from its file, then searched.
  storage::FreeElementList(a);
  ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  expectRossiFound(a);
  // And by the program started again in a process of its own on the same data folder.
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("MasterEntryFormTest.DISABLED_FindsTheNewClientAfterARestart"),
                                          {{{QString::fromLatin1(kClientRestartFolder), dataFolder()}}}));
}

// The worker of the test above, in a second process: nothing kept in memory.
TEST_F(MasterEntryFormTest, DISABLED_FindsTheNewClientAfterARestart) {
  const QString folder = qEnvironmentVariable(kClientRestartFolder);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the test of a client saved from Nuovo";
  }
  UseFolder(folder);
  storage::PArchivio a = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  Search().archive = a;
  expectRossiFound(a);
}

TEST_F(MasterEntryFormTest, LeavingACellNormalisesItsValueAndMarksTheFormModified) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  const int row = rowOf(form, 4);
  form.StringGrid1->setCurrentCell(row, 2);
  form.StringGrid1->item(row, 2)->setText(QStringLiteral("1/2/2026"));
  form.StringGrid1->setCurrentCell(0, 2);
  EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("01/02/2026"));
  EXPECT_TRUE(f.Modified);
  // Enter checks the row and goes on to the next one.
  form.StringGrid1->setCurrentCell(row, 2);
  form.StringGrid1->item(row, 2)->setText(QStringLiteral("3/4/2026"));
  QTest::keyClick(form.StringGrid1, Qt::Key_Return);
  EXPECT_EQ(form.StringGrid1->currentRow(), row + 1);
  EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("03/04/2026"));
}

// A locked field typed over and "Salva" clicked at once, the cursor never leaving the row: the
// row is left as the button takes the focus, so the field goes back and is saved as it was.
TEST_F(MasterEntryFormTest, ALockedFieldTypedOverGoesBackWhenSaveIsClickedStraightAway) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  a->DatiCampi[2].MODIF = 2;
  MasterRecordsState& f = prepareModify(a);
  TFormInser form;
  form.Prepare();
  const int row = rowOf(form, 2);
  form.StringGrid1->setCurrentCell(row, 2);
  form.StringGrid1->item(row, 2)->setText(QStringLiteral("99999"));
  port.clear();
  form.BitBtn_Salva->click();
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes()[0].text.endsWith(
      QStringLiteral("Campo \"Codice\" non modificabile (sbloccabile da Archivi ... Dati Campi)")))
      << port.boxes()[0].text.toStdString();
  EXPECT_TRUE(f.MasterRecordSaved);
  storage::FreeElementList(a);
  ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_EQ(storage::GetElementField(a, a->PE, 2).trimmed(), QStringLiteral("00017"));
}

// A date field's value typed with clicks and keys: a text that is no date exactly is refused with
// the box and the field keeps its date; a date taken is written as the field keeps dates.
TEST_F(MasterEntryFormTest, ADateFieldTakesTheDateOnlyAsTyped) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "12/03/2026", ""}});
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  const int row = rowOf(form, 4);
  ASSERT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("12/03/2026"));
  using testing_support::GridCellEntry;
  struct Case {
    GridCellEntry entry;
    QString keys, shown, kept;
  };
  const Case cases[] = {
      {GridCellEntry::Typing, QStringLiteral("31/02/2026"), QStringLiteral("31/02/2026"), QStringLiteral("12/03/2026")},
      {GridCellEntry::Typing, QStringLiteral("12/03/20261"), QStringLiteral("12/03/20261"),
       QStringLiteral("12/03/2026")},
      {GridCellEntry::Typing, QStringLiteral("1/2/2026"), QStringLiteral("1/2/2026"), QStringLiteral("01/02/2026")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    port.clear();
    core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
    EXPECT_EQ(testing_support::TypeIntoGridCell(*form.StringGrid1, row, 2, c.entry, c.keys), c.shown);
    const bool refused = c.kept == QStringLiteral("12/03/2026");
    EXPECT_EQ(port.messageTexts(), refused ? QStringList{testing_support::BadDateMessage(c.shown)} : QStringList());
    EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), c.kept);
  }
  EXPECT_EQ(MasterFieldValue(4), QStringLiteral("01/02/2026"));
}

TEST_F(MasterEntryFormTest, PicturesOfAClientBeingModified) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "12/03/2026", "S"}});
  MasterRecordsState& f = prepareModify(a);
  f.FormCaption = QStringLiteral("Modifica Cliente");
  // A help file for the name, a table for "Attivo", a page of its own and the information panel.
  const QString programFolder = core::WorkingFolders().ProgramFolder;
  core::WorkingFolders().ProgramFolder = dataFolder();
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QStringLiteral("Help")));
  QFile help(dataFolder() + QStringLiteral("Help/RagSoc.rtf"));
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.write(
      "{\\rtf1\\ansi {\\b Ragione Sociale}\\par Il nome della ditta o il cognome e il nome della persona, "
      "come compare sulle fatture.\\par Per un privato scrivere prima il cognome.}");
  help.close();
  QFile table(core::ValueTableFilePath(QStringLiteral("Attivi"), false));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("S\r\nCliente attivo\r\nN\r\nCliente sospeso\r\n");
  table.close();
  a->DatiCampi[1].LHELP = QStringLiteral("Ragione#sociale#del#cliente");
  a->DatiCampi[1].NFINF = QStringLiteral("RagSoc");
  a->DatiCampi[5].NFTAB = QStringLiteral("Attivi");
  a->DatiCampi[5].EsisteTabOk = true;
  a->DatiCampi[3].NumPgVis = 1;
  a->DatiCampi[4].NumPgVis = 1;
  a->DAT.NomiPagInsAnag[1] = QStringLiteral("Amministrazione");
  for (int n : {1, 2, 4}) a->DatiCampi[n].TpInfo = 1;
  a->DatiCampi[3].TpInfo = 7;
  a->DatiCampi[1].Colore = 0x800000;  // navy
  TFormInser form;
  form.Prepare();
  // Where the program puts it on the screen of the pictures: 799 pixels wide and the help panel's
  // lack on top, as on any screen from 920 pixels.
  form.PlaceWindow(QRect(0, 0, testing_support::kShotScreenWidth, testing_support::kShotScreenHeight));
  EXPECT_GT(form.width(), 799);
  EXPECT_LT(form.width(), 900);
  EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Amministrazione"));
  EXPECT_EQ(form.StringGrid1->item(4, 2)->text(), QStringLiteral("S"));
  EXPECT_EQ(form.StringGrid1->item(4, 2)->data(Qt::UserRole + 1).toString(), QStringLiteral("Cliente attivo"));
  EXPECT_EQ(form.StringGrid1->item(4, 0)->text(), QStringLiteral("5 #"));
  EXPECT_TRUE(form.RichEdit_Help->toPlainText().contains(QStringLiteral("cognome")));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.Radio_Vis[int(HelpPanelKind::Info)]->click();
  EXPECT_TRUE(form.RichEdit_Help->toPlainText().contains(QStringLiteral("Importo: \n18450,75")));
  form.PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(form.BitBtn_SalvaCont->isEnabled()) << "editing commands wait for the main page";
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser_pagina")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  f.Mode = MasterFormMode::Insert;
  form.Prepare();
  form.PageControl1->setCurrentIndex(form.PageControl1->count() - 1);
  form.CheckBox_InsN->setChecked(true);
  form.SpinEdit_InsN->setValue(3);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser_parametri")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  core::WorkingFolders().ProgramFolder = programFolder;
}

TEST_F(MasterEntryFormTest, TypingPastTheFieldsLengthTurnsTheLabelYellowAndBeepsAsItGrows) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "0001", "", "", ""}});
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  form.show();
  const int row = rowOf(form, 2);  // "Codice", 6 characters
  form.StringGrid1->setCurrentCell(row, 2);
  form.StringGrid1->editItem(form.StringGrid1->item(row, 2));
  auto* editor = form.StringGrid1->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->end(false);
  const auto key = [editor](Qt::Key code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
  };
  const QColor normal = form.Label_Lung->palette().color(QPalette::Window);
  struct Step {
    Qt::Key key;
    const char* text;
    const char* label;
    int beeps;  // since the first key
  };
  const Step steps[] = {{Qt::Key_5, "5", "Lung. 5/6", 0},
                        {Qt::Key_6, "6", "Lung. 6/6", 0},
                        {Qt::Key_7, "7", "Lung. 7/6", 1},
                        {Qt::Key_8, "8", "Lung. 8/6", 2},
                        {Qt::Key_Backspace, "", "Lung. 7/6", 2}};
  const int before = port.beeps();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    key(s.key, QString::fromLatin1(s.text));
    EXPECT_EQ(form.Label_Lung->text(), QString::fromLatin1(s.label));
    EXPECT_EQ(port.beeps() - before, s.beeps);
    const bool over = QString::fromLatin1(s.label).startsWith(QLatin1String("Lung. 7")) ||
                      QString::fromLatin1(s.label).startsWith(QLatin1String("Lung. 8"));
    EXPECT_EQ(form.Label_Lung->palette().color(QPalette::Window), over ? core::ColourFromWindows(0xFFFF00) : normal);
  }
}

TEST_F(MasterEntryFormTest, TheFieldsTableFromF8OrADoubleClickFillsTheRowAndTheRowsAfterIt) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  MasterRecordsState& f = prepareModify(a);
  a->DatiCampi[2].NFTAB = QStringLiteral("Codici");
  testing_support::ConfirmingValueTable table;
  TFormInser form;
  form.Prepare();
  const int row = rowOf(form, 2);
  form.StringGrid1->setCurrentCell(row, 2);
  // F8: the chosen value in the row, the next "|" item in the row after it, each cut to its field.
  table.value = QStringLiteral("00099|1250,5012345678");
  form.Action_Tabella->trigger();
  ASSERT_EQ(table.requests.size(), 1);
  EXPECT_EQ(table.requests[0].title, QStringLiteral("Codice"));
  EXPECT_EQ(table.requests[0].tableName, QStringLiteral("Codici"));
  EXPECT_EQ(table.requests[0].initial, QStringLiteral("00017"));
  EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("00099"));
  EXPECT_EQ(form.StringGrid1->item(row + 1, 2)->text(), QStringLiteral("1250,50123"));
  EXPECT_TRUE(f.Modified);
  // A value in double quotes is one value, "|" and all.
  table.value = QStringLiteral("\"A|B\"");
  form.Action_Tabella->trigger();
  EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("A|B"));
  EXPECT_EQ(form.StringGrid1->item(row + 1, 2)->text(), QStringLiteral("1250,50123"));
  // A double click opens the table only with the option ticked and once its file exists.
  table.requests.clear();
  form.CheckBox_DoppioClic->setChecked(false);
  Q_EMIT form.StringGrid1->cellDoubleClicked(row, 2);
  form.CheckBox_DoppioClic->setChecked(true);
  Q_EMIT form.StringGrid1->cellDoubleClicked(row, 2);
  EXPECT_TRUE(table.requests.isEmpty());
  QFile file(core::ValueTableFilePath(QStringLiteral("Codici"), false));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("00099\r\nFerramenta\r\n");
  file.close();
  table.value = QStringLiteral("00099");
  Q_EMIT form.StringGrid1->cellDoubleClicked(row, 2);
  EXPECT_EQ(table.requests.size(), 1);
  EXPECT_EQ(form.StringGrid1->item(row, 0)->text(), QString::number(row + 1) + QStringLiteral(" #"));
  // Viewing, the table shows but its choice is not taken.
  f.Mode = MasterFormMode::View;
  form.Prepare();
  form.StringGrid1->setCurrentCell(row, 2);
  table.value = QStringLiteral("00123");
  form.Action_Tabella->trigger();
  EXPECT_EQ(table.requests.size(), 2);
  EXPECT_EQ(form.StringGrid1->item(row, 2)->text(), QStringLiteral("00099"));
  // Ctrl+F8: the element's own table, named after the field's table, its code and the archive.
  form.Action_TabellaPrivata->trigger();
  ASSERT_EQ(table.requests.size(), 3);
  EXPECT_EQ(table.requests.back().tableName, QStringLiteral("Codici__%1_%2").arg(f.Element->CodiceInt).arg(a->NUMARCH));
  // While inserting there is no element to own a table.
  f.Mode = MasterFormMode::Insert;
  f.Element = nullptr;
  EXPECT_FALSE(OpenMasterFieldTable(row, MasterGridFields(a), TableCall::Private));
  EXPECT_EQ(table.requests.size(), 3);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().back().contains(QStringLiteral("\"Personale\"")));
}

TEST_F(MasterEntryFormTest, TheTableButtonShowsBesideARowWithATableAndOpensItsTable) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "18450,75", "12/03/2026", "S"}});
  MasterRecordsState& f = prepareModify(a);
  f.FormCaption = QStringLiteral("Modifica Cliente");
  QFile file(core::ValueTableFilePath(QStringLiteral("Attivi"), false));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("S\r\nCliente attivo\r\nN\r\nCliente sospeso\r\n");
  file.close();
  a->DatiCampi[5].NFTAB = QStringLiteral("Attivi");
  a->DatiCampi[5].EsisteTabOk = true;
  testing_support::ConfirmingValueTable table;
  TFormInser form;
  form.Prepare();
  form.resize(760, 400);
  form.show();
  const int withTable = rowOf(form, 5);
  const int without = rowOf(form, 2);
  QToolButton* button = form.SpeedButton_Tab;
  struct Case {
    const char* what;
    int row;
    bool shown;
  };
  for (const Case& c :
       {Case{"a field without a table", without, false}, Case{"a field with a table", withTable, true}}) {
    SCOPED_TRACE(c.what);
    form.StringGrid1->setCurrentCell(c.row, 2);
    EXPECT_EQ(button->isVisible(), c.shown);
  }
  const QRect row = form.StringGrid1->visualRect(form.StringGrid1->model()->index(withTable, 2));
  EXPECT_EQ(button->geometry().right(), row.right()) << "at the right edge of the current row";
  EXPECT_EQ(button->geometry().top(), row.top());
  EXPECT_EQ(button->toolTip(), QStringLiteral("Visualizza tabella associata al campo \"") +
                                   storage::GetFieldName(a, 5).trimmed() + "\" - F8");
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInser_tabella")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  // The click opens the field's table as F8 does, and the choice fills the row.
  table.value = QStringLiteral("N");
  button->click();
  ASSERT_EQ(table.requests.size(), 1);
  EXPECT_EQ(table.requests[0].tableName, QStringLiteral("Attivi"));
  EXPECT_EQ(table.requests[0].initial, QStringLiteral("S"));
  EXPECT_EQ(form.StringGrid1->item(withTable, 2)->text(), QStringLiteral("N"));
  EXPECT_TRUE(button->isVisible());
  // A key pressed in the grid hides it until the cursor comes to a row again.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(form.StringGrid1, &press);
  EXPECT_FALSE(button->isVisible());
  form.StringGrid1->setCurrentCell(without, 2);
  form.StringGrid1->setCurrentCell(withTable, 2);
  EXPECT_TRUE(button->isVisible());
}

TEST_F(MasterEntryFormTest, SaveAndContinueKeepsTheFormOpenWithoutItsCloseButton) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  prepareModify(a);
  TFormInser form;
  form.Prepare();
  ASSERT_TRUE(form.BitBtn_SalvaCont->isVisibleTo(&form));
  form.StringGrid1->item(rowOf(form, 3), 2)->setText(QStringLiteral("99"));
  form.BitBtn_SalvaContClick();
  EXPECT_FALSE(form.BitBtn_Chiudi->isEnabled());
  EXPECT_FALSE(form.Action_Esci->isEnabled()) << "nor the menu's Esci";
  EXPECT_TRUE(MasterRecords().MasterRecordSaved);
  EXPECT_EQ(storage::GetElementField(a, a->PE, 3).trimmed(), QStringLiteral("99"));
}

// "Attiva il controllo dei campi" cleared on the page "Parametri" holds at once, in the window
// still open: a field to confirm is changed without the question, a mandatory field left blank
// without the error; ticked again, both rules are back.
TEST_F(MasterEntryFormTest, TheFieldChecksTickHoldsAtOnceInTheOpenWindow) {
  storage::PArchivio a = writeClients({{"Ferramenta Colombo", "00017", "", "", ""}});
  prepareModify(a).CheckFieldsOption = true;  // the form opens with the checks on
  TFormInser form;
  form.Prepare();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* tabs = form.PageControl1->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  const auto clickChecks = [&] {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.PageControl1->count() - 1).center());
    QTest::mouseClick(form.CheckBox_Controllo, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Controllo->height() / 2));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  };
  struct Case {
    int mode;             // the field's edit mode
    const char* keys[2];  // typed into the field's cell, then Invio: checks cleared, ticked again
    const char* kept[2];  // the field's value then
    const char* box;      // what the checks show
    bool question;
  };
  const Case cases[] = {{1, {"S", "N"}, {"S", "N"}, "Confermi variazione", true},
                        {3, {" ", " "}, {"", ""}, "Campo \"Attivo\" obbligatorio", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    a->DatiCampi[5].MODIF = c.mode;
    for (const int ticked : {0, 1}) {
      SCOPED_TRACE(ticked ? "checks ticked again" : "checks cleared");
      clickChecks();
      ASSERT_EQ(form.CheckBox_Controllo->isChecked(), ticked == 1);
      port.clear();
      core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
      if (ticked && c.question) port.answerNext(1);
      testing_support::ClickGridCell(*form.StringGrid1, rowOf(form, 5), 2);
      testing_support::TypeWhereTheFocusIs(QString::fromLatin1(c.keys[ticked]));
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      testing_support::ClickGridCell(*form.StringGrid1, rowOf(form, 1), 2);
      ASSERT_EQ(port.boxes().size(), ticked ? 1 : 0);
      if (ticked)
        EXPECT_TRUE(port.boxes()[0].text.endsWith(QString::fromUtf8(c.box))) << port.boxes()[0].text.toStdString();
      EXPECT_EQ(MasterFieldValue(5).trimmed(), QString::fromLatin1(c.kept[ticked]));
      EXPECT_TRUE(form.isVisible());
    }
  }
}

}  // namespace
