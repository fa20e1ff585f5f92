// Pictures of the master tables' windows filled with a shop's data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/grid_utilities.h"
#include "core/working_folders.h"
#include "core/write_faults.h"
#include "masters/forms/categories_form.h"
#include "masters/forms/goods_table_form.h"
#include "masters/forms/lookup_table_form.h"
#include "masters/forms/municipalities_form.h"
#include "masters/forms/record_notes_form.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/search_box_keys.h"

namespace {

using namespace masters;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

// The windows are driven partly through their handlers and partly through real clicks and keys;
// the latter need the window shown first, and typing also needs it to have the focus.
class MasterTablesShotsTest : public testing_support::FormsTest {};

TEST_F(MasterTablesShotsTest, LookupTableInViewAndEditMode) {
  const LookupRows rows = {
      {QStringLiteral("AB"), QStringLiteral("Contratto quadro"), QStringLiteral("2026-01-15"),
       QStringLiteral("Fornitura annuale")},
      {QStringLiteral("CIG"), QStringLiteral("Z1A2B3C4D5"), QString(), QStringLiteral("Comune di Bergamo")},
      {QStringLiteral("CUP"), QStringLiteral("J41B26000010004"), QString(), QStringLiteral("Lavori scuola media")},
      {QStringLiteral("ODA"), QStringLiteral("4500012345"), QStringLiteral("2026-11-30"),
       QStringLiteral("Ordine di acquisto")}};
  TFormTabGlo form;
  form.Prepare(QStringLiteral("Altri dati gestionali"),
               {QStringLiteral("Tipo dato"), QStringLiteral("Riferimento testo"), QStringLiteral("Riferimento data"),
                QStringLiteral("Commento")},
               rows, QString(), false);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTabGlo")));
  EXPECT_EQ(CutTexts(form), "");
  // Typing filters while the user writes and ignores case: the CIG row moves to the top and the
  // row after it is blank, so matching rows are gathered and the rest emptied.
  form.Edit_Cerca->setText(QStringLiteral("cig"));
  EXPECT_EQ(form.GridRows()[0][0], QStringLiteral("CIG"));
  EXPECT_EQ(form.GridRows()[1][0], QString());
  // Going into edit mode drops the filter. ODA is back in the fourth row, so the edits work on the
  // complete table and not on the rows the search had left.
  form.Button1Click();
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTabGlo_modifica")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.GridRows()[3][0], QStringLiteral("ODA"));
}

// "Ordina" goes through the program's sort window: a column of numbers sorts as numbers (the
// largest first, as the window proposes for numbers), not as texts.
TEST_F(MasterTablesShotsTest, OrdinaSortsALookupTableThroughTheSortWindow) {
  TFormTabGlo form;
  form.Prepare(QStringLiteral("Imballi"), {QStringLiteral("Pezzi"), QStringLiteral("Commento")},
               {{QStringLiteral("10"), QStringLiteral("cartone")},
                {QStringLiteral("9"), QStringLiteral("busta")},
                {QStringLiteral("100"), QStringLiteral("bancale")}},
               QString(), false);
  form.show();
  // The table is put in edit mode before sorting, and the current cell then tells the sort which
  // column to use.
  form.Button1Click();
  form.StringGrid1->setCurrentCell(0, 0);
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  QStringList order;
  // The order is read from the comments. Sorted as numbers from the largest it is 100, 10, 9; as
  // texts it would be 9, 100, 10 and start with "busta".
  for (int r = 0; r < 3; ++r) order << form.GridRows()[size_t(r)][1];
  EXPECT_EQ(order, (QStringList{QStringLiteral("bancale"), QStringLiteral("cartone"), QStringLiteral("busta")}));
}

// In edit mode a click on a row enables the row moves it allows ("up" below the first row,
// "down" above the last) and shows the cell's length; "up" then swaps the row with the one above.
TEST_F(MasterTablesShotsTest, AClickInEditModeEnablesTheRowMovesOfTheClickedRow) {
  struct Case {
    int row;
    bool up;
    bool down;
    const char* length;
  };
  // "Scatola" has 7 characters and "Busta" 5. Row 1 is the last one filled but may still move
  // down, because the grid goes on with empty rows below it.
  for (const Case& c : {Case{0, false, true, "7 car."}, Case{1, true, true, "5 car."}}) {
    SCOPED_TRACE(c.row);
    TFormTabGlo form;
    form.Prepare(QStringLiteral("Imballi"), {QStringLiteral("Tipo"), QStringLiteral("Commento")},
                 {{QStringLiteral("Scatola"), QString()}, {QStringLiteral("Busta"), QString()}}, QString(), false);
    form.show();
    form.activateWindow();
    // The Escape key below goes to whatever has the focus, so the window must be active before the
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.Button1, Qt::LeftButton);  // "Modifica"
    ASSERT_TRUE(form.editMode());
    testing_support::ClickGridCell(*form.StringGrid1, c.row, 0);
    EXPECT_EQ(form.JvXPButton_su->isEnabled(), c.up);
    EXPECT_EQ(form.JvXPButton_giu->isEnabled(), c.down);
    EXPECT_EQ(form.Label_Lung->text(), QString::fromLatin1(c.length));
    // The first row has nothing above it to change places with, so its case ends here.
    if (!c.up) continue;
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);  // the cell's editor left, as typed
    QTest::mouseClick(form.JvXPButton_su, Qt::LeftButton);
    EXPECT_EQ(form.GridRows()[0][0], QStringLiteral("Busta"));
    EXPECT_EQ(form.GridRows()[1][0], QStringLiteral("Scatola"));
    EXPECT_TRUE(form.isVisible());
  }
}

// A destinations table edited and confirmed while its file cannot be written: the failure is told
// and the window stays open with the rows typed, so a second "OK" saves them.
TEST_F(MasterTablesShotsTest, AnEditedTableThatCannotBeSavedKeepsItsWindowOpen) {
  // Makes ShowGoodsTable open the real window, which creates it internally; the steps below
  // therefore have to find it as the active modal widget.
  InstallGoodsTableForm();
  const QString path = LookupTableFilePath(QStringLiteral("Dm_1_1"));
  bool openAfterRefusal = false;
  QString fileAfterRefusal;
  // Queued before ShowGoodsTable, which does not return until the window closes. What the steps
  // observe goes into the locals above, because the window cannot be examined after that.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TFormTab_D_M*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->Button1, Qt::LeftButton);  // "Modifica"
    testing_support::ClickGridCell(*form->StringGrid1, 0, 0);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Deposito Sud"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    // Return confirms the text. The row is then clicked again and its editor left with Escape, so
    // "OK" is pressed with the typed row current and no cell being edited.
    testing_support::ClickGridCell(*form->StringGrid1, 0, 0);
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
    // The fault hits one write: the first "OK" fails and the second one, with nothing reset in
    // between, succeeds.
    core::InjectWriteFault(core::WriteFault::CutShort);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    openAfterRefusal = form->isVisible();
    // The file is read between the two "OK" clicks, since afterwards the second one has already
    // written the new row. A file that cannot be opened counts as empty.
    QFile file(path);
    fileAfterRefusal = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    // The second click is made if the window is still there; had the first one closed it,
    // openAfterRefusal would report that.
    if (form->isVisible()) QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  });
  QString result;
  ShowGoodsTable(QStringLiteral("Destinazione merce"), QStringLiteral("Dm_1_1"), QString(), result,
                 GoodsTableKind::Destinations);
  // Withdrawn before the assertions that can end the test early, so that the dialog does not stay
  // installed for later tests.
  InstallGoodsTableDialog(nullptr);
  EXPECT_TRUE(openAfterRefusal);
  // A write cut short must leave no part of the new row in the table's file.
  EXPECT_FALSE(fileAfterRefusal.contains(QStringLiteral("Deposito"))) << fileAfterRefusal.toStdString();
  ASSERT_FALSE(port.boxes().empty());
  EXPECT_TRUE(port.boxes().front().text.contains(QStringLiteral("Impossibile scrivere il file")));
  EXPECT_TRUE(result.startsWith(QStringLiteral("Deposito Sud"))) << result.toStdString();
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("Deposito Sud"));
}

// In the payments and destinations tables the spare width of a wide window goes to the first
// column (the conditions or the name), not to the comment.
TEST_F(MasterTablesShotsTest, TheFirstColumnOfThePaymentsTableTakesTheSpareWidth) {
  GoodsTableRequest payments;
  payments.kind = GoodsTableKind::Payments;
  payments.caption = GoodsTableCaption(GoodsTableKind::Payments, QStringLiteral("Pagamenti"));
  payments.rows = {{QStringLiteral("Rimessa diretta"), QStringLiteral("300"), QStringLiteral("MP01"), QString()}};
  TFormTab_D_M form;
  form.Prepare(payments);
  form.show();
  // Much wider than the columns need, so there is spare width to hand out. Column 0 holds the
  // conditions and column 3 the comment.
  form.resize(1600, form.height());
  QHeaderView* header = form.StringGrid1->horizontalHeader();
  EXPECT_GT(header->sectionSize(0), 3 * header->sectionSize(3));
}

TEST_F(MasterTablesShotsTest, PaymentsAndDestinationsTables) {
  GoodsTableRequest payments;
  payments.kind = GoodsTableKind::Payments;
  payments.caption = GoodsTableCaption(GoodsTableKind::Payments, QStringLiteral("Pagamenti"));
  payments.rows = {
      {QStringLiteral("Rimessa diretta"), QStringLiteral("300"), QStringLiteral("MP01"), QString()},
      {QStringLiteral("Bonifico bancario 30 gg d.f.f.m."), QStringLiteral("330F"), QStringLiteral("MP05"), QString()},
      {QStringLiteral("RiBa 60/90 gg f.m."), QStringLiteral("360F390F"), QStringLiteral("MP12"),
       QStringLiteral("clienti storici")},
      {QStringLiteral("Assegno circolare alla consegna"), QStringLiteral("300"), QStringLiteral("MP03"), QString()}};
  TFormTab_D_M form;
  form.Prepare(payments);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTab_D_M")));
  EXPECT_EQ(CutTexts(form), "");
  // A child widget counts as visible only while its window is shown, so this check comes after the
  // picture.
  EXPECT_TRUE(form.RadioGroup1->isVisible());
  // Edit mode exchanges controls: the radio group gives way to the button for the due dates.
  form.Button1Click();
  EXPECT_FALSE(form.RadioGroup1->isVisible());
  EXPECT_TRUE(form.Button_Scad->isVisible());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormTab_D_M_modifica")));
  EXPECT_EQ(CutTexts(form), "");

  GoodsTableRequest destinations;
  destinations.kind = GoodsTableKind::Destinations;
  destinations.caption = GoodsTableCaption(GoodsTableKind::Destinations, QStringLiteral("Ferramenta Rossi Srl"));
  destinations.rows = {
      {QStringLiteral("Ferramenta Rossi Srl - Magazzino"), QStringLiteral("Via dell'Industria 12"),
       QStringLiteral("24040 Stezzano (BG)"), QStringLiteral("PV01"), QString()},
      {QStringLiteral("Punto vendita centro"), QStringLiteral("Piazza Vecchia 3"), QStringLiteral("24129 Bergamo (BG)"),
       QStringLiteral("PV02"), QStringLiteral("consegne al mattino")}};
  TFormTab_D_M dest;
  dest.Prepare(destinations);
  EXPECT_FALSE(dest.RadioGroup1->isVisible());
  ASSERT_TRUE(SaveFormShot(dest, QStringLiteral("TFormTab_D_M_destinazioni")));
  EXPECT_EQ(CutTexts(dest), "");
}

TEST_F(MasterTablesShotsTest, CategoryEditorHandsBackCaptionAndEntries) {
  CategoryEditorRequest request;
  request.list = 6;
  request.caption = QStringLiteral("Cat. Merceologica");
  const char* entries[] = {"Ferramenta [0012]", "Utensileria",         "Vernici e smalti",   "Giardinaggio",
                           "Idraulica",         "Materiale elettrico", "Colle e sigillanti", "Minuteria metallica"};
  // Eight entries are filled in and the rest, up to kCategoryEntries, are added empty, so the
  // request has the full number of entries.
  for (const char* e : entries) request.entries << QString::fromUtf8(e);
  while (request.entries.size() < kCategoryEntries) request.entries << QString();
  TFormCateg form;
  form.FillCategoryGrid(request);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCateg")));
  EXPECT_EQ(CutTexts(form), "");
  form.Edit1->setText(QStringLiteral("Reparto"));
  // Confirming is what sets the answer's confirmed flag; the caption is taken from the edit field
  // and the entries from the grid.
  form.BitBtn1Click();
  const CategoryEditorAnswer answer = form.Answer();
  EXPECT_TRUE(answer.confirmed);
  EXPECT_EQ(answer.caption, QStringLiteral("Reparto"));
  // The answer counts its entries from 0, so index 1 is the second one.
  EXPECT_EQ(answer.entries[1], QStringLiteral("Utensileria"));
  // The editor hands back an answer and the lists change when it is applied, so the two checks
  // below need this call first.
  ApplyCategoryEditorAnswer(6, answer);
  // Here the categories count from 1: number 1 is entries[0], "Ferramenta [0012]". The numbered
  // form puts the number in front and leaves out the part in square brackets.
  EXPECT_EQ(GetCategoryText(6, 1, CategoryTextForm::NumberedText), QStringLiteral("1-Ferramenta"));
  EXPECT_EQ(GetCategoryListCaption(6), QStringLiteral("Reparto"));
}

TEST_F(MasterTablesShotsTest, MunicipalityListOnTheShippedCadastralList) {
  const MunicipalityListFile file = ChooseMunicipalityFile(false);
  std::vector<MunicipalityRow> rows;
  ASSERT_TRUE(ReadMunicipalityRows(file, rows));
  // The town to look for is passed through shared state, not as an argument, so it has to be set
  // before the search.
  Municipalities().FoundTown = QStringLiteral("Bergamo");
  bool ran = false;
  SearchMunicipality(file, MunicipalitySearchMode::Exact, ran);
  TFormAggCap form;
  // The search leaves its position in LastProbedRecord, which tells the window which record to
  // start from; loading the rows before the search would pass an older position.
  form.LoadRows(file, rows, Municipalities().LastProbedRecord);
  form.resize(620, 520);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormAggCap")));
  EXPECT_EQ(CutTexts(form), "");
  // The check box switches the window to editing, where the closing button reads "Chiudi" and the
  // button that saves the list appears.
  form.CheckBox1->setChecked(true);
  EXPECT_EQ(form.Button_Chiudi->text(), QStringLiteral("Chiudi"));
  EXPECT_TRUE(form.Button_SavAll->isVisible());
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormAggCap_modifica")));
  EXPECT_EQ(CutTexts(form), "");
  // No row was picked, which the window reports as -1.
  EXPECT_EQ(form.ChosenRow(), -1);
}

TEST_F(MasterTablesShotsTest, NotesEditorAndWarning) {
  NotesEditorRequest request;
  request.caption = QStringLiteral("Note di : Ferramenta Rossi Srl");
  request.lines = {QStringLiteral("12/12/2026"), QString(),
                   QStringLiteral("Consegne solo al mattino, dalle 8 alle 12."),
                   QStringLiteral("Referente acquisti: sig.ra Bianchi, tel. 035 123456."),
                   QStringLiteral("# Pagamenti in ritardo: chiedere acconto sugli ordini sopra i 2.000 euro.")};
  request.colour = 15269887;
  request.archive = storage::ClientsArchive();
  TFormArNote form;
  form.Prepare(request);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormArNote")));
  EXPECT_EQ(CutTexts(form), "");
  // Lines must come back unchanged, including the empty one and the one that begins with "#".
  EXPECT_EQ(form.Result().lines, request.lines);
  // The same request is used again with another flag and other lines, so caption, colour and
  // archive are those of the editor above.
  request.warning = true;
  request.lines = {QStringLiteral("ATTENZIONE!  Pagamenti in ritardo: chiedere acconto")};
  TFormArNote warning;
  warning.Prepare(request);
  ASSERT_TRUE(SaveFormShot(warning, QStringLiteral("TFormArNote_avviso")));
  EXPECT_EQ(CutTexts(warning), "");
  // A warning is there to be read: the text cannot be changed and the button offers to close.
  EXPECT_TRUE(warning.NuovoRichEdit->isReadOnly());
  EXPECT_EQ(warning.BitBtn2->text(), QStringLiteral("Chiudi"));
}

// A phrase search of another window leaves its hit behind; the list of towns opens without it, so
// no row of its own shows as a hit.
TEST_F(MasterTablesShotsTest, TheMunicipalityListForgetsAnEarlierSearchHit) {
  // Leaves a hit in the shared grid state, as another window's search would. Once the list is
  // shown both values must be -1, which stands for no hit.
  core::GridUtilities().ActiveGridRow = 2;
  core::GridUtilities().ActiveGridCol = 1;
  TFormAggCap form;
  form.LoadRows({pathOf(QStringLiteral("Capcf02.cap")), false},
                {{QStringLiteral("ALBINO"), QStringLiteral("BG"), QStringLiteral("A163")},
                 {QStringLiteral("ZOGNO"), QStringLiteral("BG"), QStringLiteral("M184")}},
                -1);
  form.show();
  EXPECT_EQ(core::GridUtilities().ActiveGridRow, -1);
  EXPECT_EQ(core::GridUtilities().ActiveGridCol, -1);
}

TEST_F(MasterTablesShotsTest, MunicipalityListSavedFromTheWindow) {
  core::WorkingFolders().OthersFolder = dataFolder();
  const MunicipalityListFile file{pathOf(QStringLiteral("Capcf02.cap")), false};
  // Written in mixed case and not in alphabetical order, then read back so that the window works
  // on rows as the file gives them.
  ASSERT_TRUE(SaveMunicipalityRows(file, {{QStringLiteral("Zogno"), QStringLiteral("BG"), QStringLiteral("M184")},
                                          {QStringLiteral("Albino"), QStringLiteral("BG"), QStringLiteral("A163")}}));
  std::vector<MunicipalityRow> rows;
  ASSERT_TRUE(ReadMunicipalityRows(file, rows));
  TFormAggCap form;
  form.LoadRows(file, rows, -1);
  form.CheckBox1->setChecked(true);
  // In this grid column 1 is the town and column 3 the code; the province between them is left as
  // it was.
  form.StringGrid1->item(1, 1)->setText(QStringLiteral("Ponte San Pietro"));  // ZOGNO corrected
  form.StringGrid1->item(1, 3)->setText(QStringLiteral("G856"));
  form.Button_SavAllClick();
  ASSERT_TRUE(ReadMunicipalityRows(file, rows));
  ASSERT_EQ(rows.size(), 2u);
  // Saving turns the town into capitals, whatever the user typed.
  EXPECT_EQ(rows[1].town, QStringLiteral("PONTE SAN PIETRO"));
  // The code comes back five characters wide, so the four typed are followed by a space. A
  // comparison with the bare code would fail.
  EXPECT_EQ(rows[1].code, QStringLiteral("G856 "));
  // Saving over an existing list leaves a .Bak file beside it.
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("Capcf02.Bak"))));
  Municipalities().FoundTown = QStringLiteral("ponte san pietro");
  bool ran = false;
  // Small letters find the town saved in capitals. An exact search that succeeds also shows that
  // the corrected row is stored where the search can reach it.
  EXPECT_TRUE(SearchMunicipality(file, MunicipalitySearchMode::Exact, ran));
}

}  // namespace
