#include "masters/forms/search_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/system_data.h"
#include "core/value_tables.h"
#include "masters/forms/results_grid.h"
#include "masters/search.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "search_fixture.h"
#include "storage/field_access.h"
#include "support/search_box_keys.h"

using namespace masters;

namespace {

class SearchFormTest : public masters_testing::SearchTest {
 protected:
  void TearDown() override {
    InstallSearchDialog(nullptr);
    SearchTest::TearDown();
  }
};

}  // namespace

TEST_F(SearchFormTest, FindsAClientByPartOfItsName) {
  storage::PArchivio a = writeClients(
      {{"BIANCHI ANNA", "C1", "", "", ""}, {"XBC ROSSI", "C2", "", "", ""}, {"VERDI LUCA", "C3", "", "", ""}});
  storage::FreeElementList(a);  // the entry loads the clients archive itself
  TFormRicer form;
  bool checked = false;
  QTimer::singleShot(0, &form, [&] {
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.DrawGrid1->gridModel()->data(form.DrawGrid1->gridModel()->index(2, 2), Qt::DisplayRole).toString(),
              QStringLiteral("VERDI LUCA"));
    form.terms[0].field->setCurrentIndex(1);
    form.terms[0].condition->setCurrentIndex(1);
    form.terms[0].value->setCurrentText(QStringLiteral("ross"));
    form.BitBtn1->click();
    EXPECT_EQ(Search().foundCount, 1);
    EXPECT_EQ(form.DrawGrid1->gridModel()->data(form.DrawGrid1->gridModel()->index(0, 2), Qt::DisplayRole).toString(),
              QStringLiteral("XBC ROSSI"));
    EXPECT_FALSE(form.BitBtn3->isHidden());
    EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("Ok elemento attivo"));
    checked = true;
    form.BitBtn3->click();
  });
  EXPECT_TRUE(SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.singleOnly = true}));
  EXPECT_TRUE(checked);
  ASSERT_NE(a->PElemtr, nullptr);
  EXPECT_EQ(storage::GetElementPredefinedField(a, a->PElemtr, 1), QStringLiteral("XBC ROSSI"));
  EXPECT_FALSE(form.isVisible());
}

// The search window keeps the size and place the user leaves it at, also for the window of the
// next run, and its grid takes the rows' height the user set for the program's tables.
TEST_F(SearchFormTest, KeepsItsSizeAndPlaceAndTheTablesRowHeight) {
  writeClients({{"ROSSI", "C1", "", "", ""}, {"VERDI", "C2", "", "", ""}});
  core::SystemData().GridRowHeight = 30;  // the setting this test is about ("Altezza righe tabelle")
  const QRect left(40, 60, 1100, 620);
  {
    TFormRicer form;
    QTimer::singleShot(0, &form, [&] {
      EXPECT_EQ(form.DrawGrid1->verticalHeader()->defaultSectionSize(), 30);
      form.setGeometry(left);
      form.BitBtn4->click();  // "Annulla"
    });
    SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {});
  }
  TFormRicer next;  // the window as the next run makes it
  QRect shown;
  QTimer::singleShot(0, &next, [&] {
    shown = next.geometry();
    next.BitBtn4->click();
  });
  SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {});
  EXPECT_EQ(shown.size(), left.size());
  EXPECT_EQ(shown.topLeft(), left.topLeft());
}

TEST_F(SearchFormTest, TermButtonsAndConditionsWithoutValue) {
  writeClients({{"ROSSI", "C1", "", "", ""}});
  TFormRicer form;
  QTimer::singleShot(0, &form, [&] {
    EXPECT_TRUE(form.Button_and3->isHidden());
    form.Button_and->click();
    EXPECT_EQ(form.Button_and->text(), QStringLiteral("-"));
    EXPECT_FALSE(form.Button_and3->isHidden());
    form.Button_and3->click();
    EXPECT_FALSE(form.terms[2].value->isHidden());
    form.Button_and->click();
    EXPECT_TRUE(Search().controls.terms[2].value.isEmpty());
    EXPECT_FALSE(Search().thirdTermShown) << "hiding the second term hides the third";
    EXPECT_TRUE(form.Button_and3->isHidden());
    form.terms[0].field->setCurrentIndex(1);
    form.terms[0].condition->setCurrentIndex(14);  // "Vuoto"
    EXPECT_TRUE(form.terms[0].value->isHidden());
    EXPECT_TRUE(form.Label2->styleSheet().contains(QStringLiteral("red")));
    form.terms[0].condition->setCurrentIndex(2);
    form.terms[0].field->setCurrentIndex(0);  // all fields: "=" becomes "che contengono"
    EXPECT_EQ(form.terms[0].condition->currentIndex(), 1);
    form.BitBtn4->click();
  });
  EXPECT_FALSE(SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.singleOnly = true}));
}

// A click on "valore" refreshes the states of the terms: a second term left on all the fields with
// "=   uguali a" (as a choice made while the dialog did not react) turns to "che contengono".
TEST_F(SearchFormTest, AClickOnValoreRefreshesTheTermsStates) {
  writeClients({{"ROSSI", "C1", "", "", ""}});
  TFormRicer form;
  QTimer::singleShot(0, &form, [&] {
    form.Button_and->click();
    Search().active = false;
    form.terms[1].field->setCurrentIndex(0);
    form.terms[1].condition->setCurrentIndex(2);
    Search().active = true;
    EXPECT_EQ(form.terms[1].condition->currentIndex(), 2);
    QTest::mouseClick(form.Label7, Qt::LeftButton);
    EXPECT_EQ(form.terms[1].condition->currentIndex(), 1);
    form.BitBtn4->click();
  });
  EXPECT_FALSE(SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.singleOnly = true}));
}

namespace {

// The value-table window confirming the row holding `value`.
class PickingTableDialog : public core::ValueTableDialog {
 public:
  QString value;
  QString title;
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    title = request.title;
    core::ValueTableChoice choice;
    choice.confirmed = true;
    choice.rows = {{value, QStringLiteral("Cliente di prova")}};
    choice.currentRow = 1;
    return choice;
  }
};

}  // namespace

TEST_F(SearchFormTest, MenusSortValueTableAndTheActiveCell) {
  storage::PArchivio a = writeClients(
      {{"BIANCHI ANNA", "C1", "30", "", ""}, {"ROSSI MARIO", "C2", "5", "", ""}, {"VERDI LUCA", "C3", "120", "", ""}});
  a->DatiCampi[2].NFTAB = QStringLiteral("CODICI");
  a->DatiCampi[2].EsisteTabOk = true;
  PickingTableDialog table;
  table.value = QStringLiteral("C3");
  core::InstallValueTableDialog(&table);
  TFormRicer form;
  bool checked = false;
  QTimer::singleShot(0, &form, [&] {
    ASSERT_TRUE(form.isVisible());
    QStringList menus;
    for (QAction* m : form.MainMenu1->actions()) menus << m->text();
    EXPECT_EQ(menus, (QStringList{"Ricerca", "Trova", "Utilità", "Help"}));

    // "Ordina i risultati" on the amounts: as numbers (largest first), whole rows moving.
    form.BitBtn9->click();
    form.DrawGrid1->setCurrentGridCell(1, 4);
    form.Button_Ord->click();
    EXPECT_TRUE(Search().sorted);
    EXPECT_EQ(Search().grid.cells[1][2], QStringLiteral("VERDI LUCA"));
    EXPECT_EQ(Search().grid.cells[3][2], QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(ElementOfRow(1)->CodiceInt, 3);

    // "Assegna valore = "Dato" attivo", then "Ricerca il "Dato" attivo su tutti".
    form.DrawGrid1->setCurrentGridCell(3, 2);
    form.AssegnavaloreDatoattivo1Click();
    EXPECT_EQ(Search().controls.terms[0].fieldIndex, 1);
    EXPECT_EQ(form.terms[0].value->currentText(), QStringLiteral("ROSSI MARIO"));
    form.DrawGrid1->setCurrentGridCell(1, 2);
    form.RicercaquestoDato1Click();
    EXPECT_EQ(Search().foundCount, 1);

    // The table button of a field with a value table takes the chosen value.
    form.terms[0].field->setCurrentIndex(2);
    ASSERT_TRUE(form.terms[0].table->isEnabled());
    form.terms[0].table->click();
    EXPECT_EQ(table.title, QStringLiteral("Codice"));
    EXPECT_EQ(form.terms[0].value->currentText(), QStringLiteral("C3"));
    checked = true;
    form.BitBtn4->click();
  });
  SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.multipleAllowed = true});
  core::InstallValueTableDialog(nullptr);
  EXPECT_TRUE(checked);
}

// "Seleziona" with "Seleziona un solo Cliente" ticked marks the current row only, which chooses
// it; unticked, it marks every row found.
TEST_F(SearchFormTest, SelezionaWithOneClientTickedMarksTheCurrentRowOnly) {
  struct Case {
    bool single;
    int marked;
    bool chosen;
  };
  for (const Case& c : {Case{true, 1, true}, Case{false, 3, false}}) {
    SCOPED_TRACE(c.single);
    storage::PArchivio a = writeClients(
        {{"BIANCHI ANNA", "C1", "", "", ""}, {"ROSSI MARIO", "C2", "", "", ""}, {"VERDI LUCA", "C3", "", "", ""}});
    storage::FreeElementList(a);
    TFormRicer form;
    int marked = -1;
    QTimer::singleShot(0, &form, [&] {
      ASSERT_TRUE(form.isVisible());
      form.CheckBox1->setChecked(c.single);
      EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("Seleziona un solo Cliente"));
      form.DrawGrid1->selectRow(1);
      form.SpeedButton1->click();
      marked = MarkedRowCount();
      if (form.isVisible()) form.BitBtn4->click();  // "Annulla"
    });
    EXPECT_EQ(SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {.multipleAllowed = true}), c.chosen);
    EXPECT_EQ(marked, c.marked);
    if (c.chosen) {
      ASSERT_NE(a->PElemtr, nullptr);
      EXPECT_EQ(storage::GetElementPredefinedField(a, a->PElemtr, 1), QStringLiteral("ROSSI MARIO"));
    }
  }
}

// A click on the title of a column: the column becomes current and the main term's field
// chooser shows its field, so the next search looks in that field.
TEST_F(SearchFormTest, AClickOnAColumnTitleChoosesItsFieldForTheSearch) {
  writeClients({{"BIANCHI ANNA", "C1", "", "", ""}, {"ROSSI MARIO", "C2", "", "", ""}});
  TFormRicer form;
  bool checked = false;
  QTimer::singleShot(0, &form, [&] {
    ASSERT_TRUE(form.isVisible());
    QHeaderView& titles = *form.DrawGrid1->horizontalHeader();
    QTest::mouseClick(form.DrawGrid1->viewport(), Qt::LeftButton, {},
                      form.DrawGrid1->visualRect(form.DrawGrid1->model()->index(1, 2)).center());
    constexpr int kColumn = 3;
    const QString title = form.DrawGrid1->model()->headerData(kColumn, Qt::Horizontal).toString();
    QTest::mouseClick(
        titles.viewport(), Qt::LeftButton, {},
        QPoint(titles.sectionViewportPosition(kColumn) + titles.sectionSize(kColumn) / 2, titles.height() / 2));
    EXPECT_EQ(form.terms[0].field->currentText(), title);
    EXPECT_EQ(Search().controls.terms[0].fieldIndex, kColumn - 1);
    EXPECT_EQ(form.DrawGrid1->currentIndex().column(), kColumn);
    EXPECT_EQ(form.Label_Pos->text(), QStringLiteral("c 3   r 2"));
    checked = true;
    form.BitBtn4->click();
  });
  SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {});
  EXPECT_TRUE(checked);
}

// A date typed short in the value box, the condition chosen by keys, finds by date with "Ricerca
// solo lettere e numeri" ticked as on a new installation: "1/10/2026" is 1 October, not "1102026".
TEST_F(SearchFormTest, AShortDateFindsByDateWithLettersAndDigitsOnly) {
  writeClients({{"BIANCHI ANNA", "C1", "", "01/02/2026", ""},
                {"ROSSI MARIO", "C2", "", "10/10/2026", ""},
                {"VERDI LUCA", "C3", "", "01/01/2027", ""}});
  TFormRicer form;
  QStringList found;
  QTimer::singleShot(0, &form, [&] {
    ASSERT_TRUE(form.isVisible());
    QApplication::setActiveWindow(&form);
    QCheckBox* lettersDigits = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_RicA1"));
    ASSERT_NE(lettersDigits, nullptr);
    EXPECT_TRUE(lettersDigits->isChecked());
    QHeaderView& titles = *form.DrawGrid1->horizontalHeader();
    constexpr int kDateColumn = 5;
    QTest::mouseClick(
        titles.viewport(), Qt::LeftButton, {},
        QPoint(titles.sectionViewportPosition(kDateColumn) + titles.sectionSize(kDateColumn) / 2, titles.height() / 2));
    EXPECT_EQ(form.terms[0].field->currentText().trimmed(), QStringLiteral("Data"));
    QTest::mouseClick(form.terms[0].condition, Qt::LeftButton);
    testing_support::PressWhereTheFocusIs(Qt::Key_Home);
    for (int i = 0; i < 4; ++i) testing_support::PressWhereTheFocusIs(Qt::Key_Down);  // ">   maggiore di"
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    EXPECT_TRUE(form.terms[0].condition->currentText().startsWith(QStringLiteral(">   maggiore di")));
    QTest::mouseClick(form.terms[0].value->lineEdit(), Qt::LeftButton);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("1/10/2026"));
    EXPECT_EQ(form.terms[0].value->currentText(), QStringLiteral("1/10/2026"));
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    for (int r = 0; r < Search().foundCount; ++r)
      found << form.DrawGrid1->gridModel()->data(form.DrawGrid1->gridModel()->index(r, 2), Qt::DisplayRole).toString();
    form.BitBtn4->click();
  });
  SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {});
  EXPECT_EQ(found, QStringList({QStringLiteral("ROSSI MARIO"), QStringLiteral("VERDI LUCA")}));
}

// "Incolla" puts the clipboard's text in the value box; "Incolla e vai" puts it there and searches
// it at once, without filters. An empty clipboard, or one of 999 characters or more, leaves the
// box as typed and searches nothing.
TEST_F(SearchFormTest, IncollaAndIncollaEVaiTakeTheClipboardIntoTheValueBox) {
  struct Case {
    const char* name;
    QString clipboard;
    bool andSearch;  // "Incolla e vai"
    QString valueAfter;
    int foundAfter;
  };
  const QString typed = QStringLiteral("bianchi");
  const QString tooLong(999, QLatin1Char('x'));
  const Case cases[] = {
      {"Incolla", QStringLiteral("ross"), false, QStringLiteral("ross"), 1},
      {"Incolla e vai", QStringLiteral("verdi"), true, QStringLiteral("verdi"), 1},
      {"Incolla e vai, empty clipboard", QString(), true, typed, 1},
      {"Incolla e vai, 999 characters", tooLong, true, typed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storage::PArchivio a = writeClients(
        {{"BIANCHI ANNA", "C1", "", "", ""}, {"ROSSI MARIO", "C2", "", "", ""}, {"VERDI LUCA", "C3", "", "", ""}});
    storage::FreeElementList(a);
    TFormRicer form;
    bool checked = false;
    QTimer::singleShot(0, &form, [&] {
      form.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
      QTest::mouseClick(form.terms[0].value, Qt::LeftButton);
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);  // over the last value kept
      testing_support::TypeWhereTheFocusIs(typed);
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      EXPECT_EQ(Search().foundCount, 1) << "the typed value searched";
      if (c.clipboard.isEmpty())
        QApplication::clipboard()->clear();
      else
        QApplication::clipboard()->setText(c.clipboard);
      QTest::mouseClick(c.andSearch ? form.Button_IncVai : form.Button_Inc, Qt::LeftButton);
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(form.terms[0].value->currentText(), c.valueAfter);
      EXPECT_EQ(Search().foundCount, c.foundAfter);
      const QString firstFound =
          form.DrawGrid1->gridModel()->data(form.DrawGrid1->gridModel()->index(0, 2), Qt::DisplayRole).toString();
      EXPECT_TRUE(firstFound.contains(c.andSearch ? c.valueAfter.toUpper() : QStringLiteral("BIANCHI")))
          << firstFound.toStdString();
      checked = true;
      form.BitBtn4->click();
    });
    SearchArchive(storage::ClientsArchive(), QStringLiteral("Clienti"), {});
    EXPECT_TRUE(checked);
  }
}
