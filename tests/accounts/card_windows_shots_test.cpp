// The monthly card, the deadline list and the payment-terms code builder, filled and photographed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card_print.h"
#include "accounts/cash_book_store.h"
#include "accounts/cash_book_windows.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/deadline_code_builder_form.h"
#include "accounts/forms/deadline_ledger_chooser_form.h"
#include "accounts/forms/deadline_list_form.h"
#include "accounts/journal_counters.h"
#include "accounts/payment_terms.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/forms/typed_date_edit.h"
#include "core/library_routines.h"
#include "core/packed_date.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "march_cash_card.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/logged_user.h"
#include "support/worker_processes.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class CardWindowsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts_testing::WriteMarchCashCard();
  }
  // The card shown at the size its tests use.
  static bool ShowCard(accounts::TFormpScheda& form) {
    form.resize(1000, 560);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
  }
  static void ClickCell(QTableView& grid, int row, int column) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
  }
  // "Annulla", "Salvare le modifiche" answered No.
  void CloseUnsaved(accounts::TFormpScheda& form) {
    port.answerNext(2);
    QTest::mouseClick(form.Button_Ann, Qt::LeftButton);
  }
};

TEST_F(CardWindowsTest, MonthlyCard) {
  accounts::TFormpScheda form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Scheda di Marzo 2021 - Cassa"));
  EXPECT_EQ(form.cellText(1, accounts::kCardExpense), QStringLiteral("800,00"));
  EXPECT_EQ(form.Totals[0][2]->text(), QStringLiteral("174,70"));
  form.setCurrentCell(3, accounts::kCardDay);
  form.typeCell(3, accounts::kCardDay, QStringLiteral("12"));
  form.typeCell(3, accounts::kCardCode, QStringLiteral("+"));
  EXPECT_EQ(form.cellText(3, accounts::kCardCode), QStringLiteral("U0002"));
  form.typeCell(3, accounts::kCardNote, QStringLiteral("Cancelleria"));
  form.typeCell(3, accounts::kCardExpense, QStringLiteral("35"));
  EXPECT_TRUE(form.modified());
  form.resize(900, 560);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpScheda")));
  EXPECT_EQ(CutTexts(form), "");
  ASSERT_TRUE(form.save());
  EXPECT_EQ(accounts::LoadCard().loaded, 4);
  form.CheckBox4->setChecked(true);  // "Blocca modifica accidentale della P. Nota"
  EXPECT_TRUE(form.locked());
  EXPECT_FALSE(form.Button_OK->isEnabled());
}

// Whether the text of a cell stands against its right edge in the grid's picture: the margin
// on its right is smaller than the one on its left.
bool TextSitsRight(QTableView& grid, int row, int column) {
  QCoreApplication::sendPostedEvents();
  const QModelIndex index = grid.model()->index(row, column);
  grid.scrollTo(index);
  const QRect cell = grid.visualRect(index);
  const QImage picture = grid.viewport()->grab().toImage();
  const qreal ratio = picture.devicePixelRatio();
  const auto at = [&](int x, int y) { return picture.pixelColor(int(x * ratio), int(y * ratio)); };
  const QColor background = at(cell.left() + 3, cell.center().y());
  int first = -1, last = -1;
  for (int x = cell.left() + 3; x < cell.right() - 2; ++x)
    for (int y = cell.top() + 3; y < cell.bottom() - 2; ++y)
      if (std::abs(at(x, y).lightness() - background.lightness()) > 60) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first >= 0 && cell.right() - last < first - cell.left();
}

void PressEnter(QWidget& target) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
}

// Enter leads through the typing order; a code carrying an amount in brackets fills the empty
// amount; the amounts stand right-aligned in the card's colours; "Scelta" and "Codici" are there.
TEST_F(CardWindowsTest, CardKeysColoursAndBracketedAmounts) {
  ASSERT_TRUE(core::WriteTextLines(
      accounts::GetMovementCodeFileName(),
      {QStringLiteral("E0001"), QStringLiteral("Incassi da clienti"), QStringLiteral("U0010"),
       QStringLiteral("Affitto locali [800,00]"), QStringLiteral("X0001"), QStringLiteral("Nota")}));
  accounts::TFormpScheda form;
  form.resize(1000, 560);
  form.show();
  EXPECT_TRUE(form.Button_Scelta->isVisibleTo(&form));
  EXPECT_TRUE(form.Button_Codici->isVisibleTo(&form));
  EXPECT_FALSE(form.Button_GruppiCodici->isVisibleTo(&form)) << "no group tree of the codes";

  // Row 4: day, Enter to the code, Enter to the note, Enter to "Uscite" of an expense code.
  form.setCurrentCell(3, accounts::kCardDay);
  form.typeCell(3, accounts::kCardDay, QStringLiteral("15"));
  PressEnter(*form.JvSg);
  EXPECT_EQ(form.JvSg->currentIndex().column(), accounts::kCardCode);
  form.typeCell(3, accounts::kCardCode, QStringLiteral("U0010"));
  PressEnter(*form.JvSg);
  EXPECT_EQ(form.JvSg->currentIndex().column(), accounts::kCardNote);
  EXPECT_EQ(form.cellText(3, accounts::kCardExpense), QStringLiteral("800,00")) << "the description's bracketed amount";
  PressEnter(*form.JvSg);
  EXPECT_EQ(form.JvSg->currentIndex().column(), accounts::kCardExpense);
  PressEnter(*form.JvSg);
  EXPECT_EQ(form.JvSg->currentIndex().row(), 4);
  EXPECT_EQ(form.JvSg->currentIndex().column(), accounts::kCardDay);
  EXPECT_EQ(form.Totals[0][1]->text(), accounts::CardAmountText(1845.30))
      << "the filled amount is in the month's expense";

  EXPECT_TRUE(TextSitsRight(*form.JvSg, 0, accounts::kCardIncome));
  EXPECT_TRUE(TextSitsRight(*form.JvSg, 1, accounts::kCardExpense));
  EXPECT_FALSE(TextSitsRight(*form.JvSg, 1, accounts::kCardNote));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpScheda_keys")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(CardWindowsTest, CardEnterOrderBracketsAndColoursAsRules) {
  const struct {
    int column;
    const char* code;
    bool skipNote;
    int row, next;
  } moves[] = {
      {accounts::kCardDay, "", false, 2, accounts::kCardCode},
      {accounts::kCardCode, "E0001", false, 2, accounts::kCardNote},
      {accounts::kCardCode, "E0001", true, 2, accounts::kCardIncome},
      {accounts::kCardCode, "U0002", true, 2, accounts::kCardExpense},
      {accounts::kCardNote, "E0001", false, 2, accounts::kCardIncome},
      {accounts::kCardNote, "U0002", false, 2, accounts::kCardExpense},
      {accounts::kCardIncome, "E0001", false, 3, accounts::kCardDay},
      {accounts::kCardExpense, "U0002", false, 3, accounts::kCardDay},
  };
  for (const auto& m : moves) {
    const accounts::CardCell next = accounts::NextCardCellOnEnter(2, m.column, QLatin1String(m.code), m.skipNote);
    EXPECT_EQ(next.row, m.row) << m.column << ' ' << m.code;
    EXPECT_EQ(next.column, m.next) << m.column << ' ' << m.code;
  }
  accounts::CardRow row{QStringLiteral("05"), QStringLiteral("U0010")};
  EXPECT_TRUE(accounts::FillBracketedAmount(row, QStringLiteral("Affitto [1.200,00]")));
  EXPECT_EQ(row[accounts::kCardExpense], accounts::CardAmountText(1200));
  EXPECT_FALSE(accounts::FillBracketedAmount(row, QStringLiteral("Affitto [900,00]"))) << "an amount is there";
  accounts::CardRow comment{QStringLiteral("05"), QStringLiteral("X0001")};
  EXPECT_FALSE(accounts::FillBracketedAmount(comment, QStringLiteral("Nota [5,00]")));
  EXPECT_FALSE(accounts::FillBracketedAmount(row, QStringLiteral("Affitto ]5[")));

  // Colours: amounts green and red, the current cell and row green, rows white and the sales
  // grid colour by turns, the day and amount columns darker.
  EXPECT_EQ(accounts::CardCellColoursOf(QStringLiteral("E0001"), 0, accounts::kCardIncome, 5, 0).text, 0x8000);
  EXPECT_EQ(accounts::CardCellColoursOf(QStringLiteral("U0001"), 0, accounts::kCardExpense, 5, 0).text, 0xFF);
  EXPECT_EQ(
      accounts::CardCellColoursOf(QStringLiteral("U0001"), 2, accounts::kCardCode, 2, accounts::kCardCode).background,
      0x00F200);
  EXPECT_EQ(
      accounts::CardCellColoursOf(QStringLiteral("U0001"), 2, accounts::kCardNote, 2, accounts::kCardCode).background,
      0xA6FFA6);
  EXPECT_EQ(accounts::CardCellColoursOf(QString(), 0, accounts::kCardNote, 5, 0).background, 0xFFFFFF);
  EXPECT_EQ(accounts::CardCellColoursOf(QString(), 1, accounts::kCardNote, 5, 0).background,
            core::SystemData().SalesGridColor);
  EXPECT_EQ(quint32(accounts::CardCellColoursOf(QString(), 0, accounts::kCardDay, 5, 0).background),
            core::AdjustColorBrightness(0xFFFFFF, -12));
  EXPECT_EQ(quint32(accounts::CardCellColoursOf(QString(), 0, accounts::kCardIncome, 5, 0).background),
            core::AdjustColorBrightness(0xFFFFFF, -6));
  core::Customisation().ColouredMovementCodes = true;  // "Evidenziare le righe entrate / uscite"
  EXPECT_EQ(accounts::CardCellColoursOf(QStringLiteral("U0001"), 0, accounts::kCardNote, 5, 0).text, 0xFF);
}

TEST_F(CardWindowsTest, CardPrefixesSortFileRowsAndPreferences) {
  core::Customisation().CashBookLastPrefix = QStringLiteral("->");
  core::Customisation().CashBookPrintAsTable = false;
  accounts::TFormpScheda form;
  EXPECT_EQ(form.ComboBox_Pref->count(), 18);
  EXPECT_EQ(form.ComboBox_Pref->currentText(), QStringLiteral("->"));
  EXPECT_FALSE(form.CheckBox6->isChecked());
  form.resize(1000, 560);
  for (const int page : {1, 2}) {
    form.PageControl->setCurrentIndex(page);
    ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpScheda_") + QString::number(page)));
    EXPECT_EQ(CutTexts(form), "");
  }
  form.setCurrentCell(1, accounts::kCardNote);
  form.insertPrefix();
  EXPECT_EQ(form.cellText(1, accounts::kCardNote), QStringLiteral("-> Affitto negozio marzo"));
  form.removePrefix();
  EXPECT_EQ(form.cellText(1, accounts::kCardNote), QStringLiteral("Affitto negozio marzo"));
  // Sorting by "Uscite" compares numbers: 245,30 between 800,00 and the income row (blank).
  form.setCurrentCell(0, accounts::kCardExpense);
  form.sortRows();
  EXPECT_EQ(form.cellText(1, accounts::kCardExpense), QStringLiteral("245,30"));
  EXPECT_EQ(form.Totals[0][2]->text(), QStringLiteral("174,70"));
  // The search finds a note and "Successivo" is enabled after the hit.
  core::PhraseSearch().SearchPhrase = QStringLiteral("ROSSI");
  form.setCurrentCell(0, accounts::kCardDay);
  EXPECT_TRUE(form.findPhrase(false));
  EXPECT_EQ(form.cellText(form.JvSg->currentIndex().row(), accounts::kCardNote),
            QStringLiteral("Incasso fattura 12 Rossi"));
  EXPECT_TRUE(form.Button_Succ->isEnabled());
  // Every row to a chosen row file, then pasted back after the last filled row.
  const QString file = core::WorkingFolders().CashBookFolder.file(QStringLiteral("marzo.~29"));
  core::Customisation().FileDialogsEnabled = true;
  port.chooseNextFile(file);
  form.writeRowsToChosenFile(false, false);
  ASSERT_TRUE(QFileInfo::exists(file)) << port.messageTexts().join(u'|').toStdString();
  port.chooseNextFile(file);
  form.pasteFromChosenFile();
  EXPECT_EQ(accounts::FilledCardRowCount(form.rows()), 6);
  port.answerNext(1);
  form.clearAllRows();
  EXPECT_EQ(accounts::FilledCardRowCount(form.rows()), 0);
  form.CheckBox_Cart->setChecked(true);
  form.CheckBox6->setChecked(true);
  form.storePreferences();
  EXPECT_TRUE(core::Customisation().CashBookFolderPerRegistration);
  EXPECT_TRUE(core::Customisation().CashBookPrintAsTable);
}

constexpr char kCardSysFolder[] = "BRISOVAL_CARD_PREFERENCES_SYS";

// The card's receipt and transfer preferences as the window shows them.
QString ShownCardPreferences(const accounts::TFormpScheda& form) {
  return QStringLiteral("righe=%1 note=%2 aggiungi=%3")
      .arg(form.Spin_Righe->value())
      .arg(form.Memo_Note->toPlainText().replace(u'\n', u'/'))
      .arg(form.CheckBox_Agg->isChecked());
}

void ClickTab(QTabWidget* pages, const QString& caption) {
  for (int i = 0; i < pages->count(); ++i)
    if (pages->tabText(i) == caption)
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
}

// The user sets how many registrations a receipt prints, its notes and "Aggiungi senza cancellare
// gli appunti precedenti", and leaves the card; the program, started again in a new process, opens
// the card with them as they were left.
TEST_F(CardWindowsTest, ReceiptAndTransferPreferencesAreKeptAcrossARestart) {
  accounts::TFormpScheda form;
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  ClickTab(form.PageControl, QStringLiteral(" Nella stampa della ricevuta ... "));
  QTest::mouseClick(form.Spin_Righe, Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
  QTest::mouseClick(form.Memo_Note->viewport(), Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Grazie"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Conservare lo scontrino"));
  ClickTab(form.PageControl, QStringLiteral("Preferenze"));
  QTest::mouseClick(form.CheckBox_Agg, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Agg->height() / 2));
  const QString left = ShownCardPreferences(form);
  ASSERT_EQ(left, QStringLiteral("righe=4 note=Grazie/Conservare lo scontrino aggiungi=1"));
  QTest::mouseClick(form.Button_Ann, Qt::LeftButton);
  ASSERT_TRUE(core::SaveCustomisationParameters());  // as the program's end saves them
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("CardWindowsTest.DISABLED_TheCardPreferencesComeBackInANewProcess"),
      {{{QString::fromLatin1(kCardSysFolder), core::WorkingFolders().SysFolder}}}));
}

// The worker of the test above: the settings read as a start reads them, the card opened.
TEST_F(CardWindowsTest, DISABLED_TheCardPreferencesComeBackInANewProcess) {
  const QString sys = qEnvironmentVariable(kCardSysFolder);
  if (sys.isEmpty()) GTEST_SKIP() << "started only by the test of the preferences kept across a restart";
  core::WorkingFolders().SysFolder = sys;
  ASSERT_TRUE(core::LoadCustomisationParameters());
  const accounts::TFormpScheda form;
  EXPECT_EQ(ShownCardPreferences(form).toStdString(), "righe=4 note=Grazie/Conservare lo scontrino aggiungi=1");
}

// The card's rows as the user works on them: the totals run down to the row the cursor stands on
// while the user moves (all the filled rows after a change); an amount typed rewrites its own
// row and moves the totals; "Duplica riga", "Cancella" and the row moves act on the rows shown.
TEST_F(CardWindowsTest, CardRowsTotalsFollowTheCursorAndTheRowButtons) {
  accounts::TFormpScheda form;
  form.resize(1000, 560);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableView& grid = *form.JvSg;
  const auto month = [&form] {
    return QStringList({form.Totals[0][0]->text(), form.Totals[0][1]->text(), form.Totals[0][2]->text()});
  };
  const auto amounts = [](double income, double expense) {
    return QStringList({accounts::CardAmountText(income), accounts::CardAmountText(expense),
                        accounts::CardAmountText(income - expense)});
  };
  EXPECT_EQ(month(), amounts(1220, 1045.30));
  ClickCell(grid, 0, accounts::kCardNote);
  EXPECT_EQ(month(), amounts(1220, 0)) << "down to the first row";
  ClickCell(grid, 1, accounts::kCardNote);
  EXPECT_EQ(month(), amounts(1220, 800));
  // "Affitto" typed at 850: its own row, the rows around it as they were.
  const accounts::CardRows before = form.rows();
  testing_support::TypeIntoGridCell(grid, 1, accounts::kCardExpense, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("850"), Qt::Key_Return);
  EXPECT_EQ(form.cellText(1, accounts::kCardExpense), QStringLiteral("850,00"));
  for (const int row : {0, 2, 3}) EXPECT_EQ(form.rows()[row], before[row]) << row;
  EXPECT_EQ(form.Totals[2][1]->text(), accounts::CardAmountText(1095.30)) << "with the months before";
  ClickCell(grid, 1, accounts::kCardNote);
  QTest::mouseClick(form.Button_Dup, Qt::LeftButton);  // "Duplica riga"
  EXPECT_EQ(form.cellText(2, accounts::kCardNote), QStringLiteral("Affitto negozio marzo"));
  EXPECT_NE(form.cellText(2, accounts::kCardNumber), form.cellText(1, accounts::kCardNumber));
  EXPECT_EQ(form.cellText(3, accounts::kCardNote), QStringLiteral("Ferramenta Bianchi F 44"));
  EXPECT_EQ(month()[1], accounts::CardAmountText(1945.30));
  ClickCell(grid, 2, accounts::kCardNote);
  QTest::mouseClick(form.Button_Canc, Qt::LeftButton);  // "Cancella"
  EXPECT_TRUE(form.cellText(2, accounts::kCardNote).isEmpty());
  EXPECT_EQ(month()[1], accounts::CardAmountText(1095.30));
  ClickCell(grid, 3, accounts::kCardNote);
  QTest::mouseClick(form.Button_Su, Qt::LeftButton);
  EXPECT_EQ(form.cellText(2, accounts::kCardNote), QStringLiteral("Ferramenta Bianchi F 44"));
  EXPECT_EQ(grid.currentIndex().row(), 2);
  EXPECT_EQ(month()[1], accounts::CardAmountText(1095.30));
  port.answerNext(2);  // "Salvare le modifiche": No
  QTest::mouseClick(form.Button_Ann, Qt::LeftButton);
}

// The card's columns are shares of the grid's width, set again when the window is resized;
// "Visualizzare colonna numero progressivo" shows the registration number or hides it.
TEST_F(CardWindowsTest, CardColumnsShareTheGridsWidthAndTheNumberColumnFollowsItsBox) {
  core::Customisation().CashBookShowNumberColumn = false;
  accounts::TFormpScheda form;
  ASSERT_TRUE(ShowCard(form));
  QTableView& grid = *form.JvSg;
  const auto share = [&grid](double fraction) { return qRound(grid.viewport()->width() * fraction); };
  EXPECT_TRUE(grid.isColumnHidden(accounts::kCardNumber));
  EXPECT_NEAR(grid.columnWidth(accounts::kCardIncome), share(0.15), 1);
  EXPECT_NEAR(grid.columnWidth(accounts::kCardCode), share(0.07), 1);
  const int narrow = grid.columnWidth(accounts::kCardIncome);

  form.PageControl->setCurrentIndex(1);  // "Preferenze"
  QTest::mouseClick(form.CheckBox7, Qt::LeftButton, {}, QPoint(6, form.CheckBox7->height() / 2));
  ASSERT_TRUE(form.CheckBox7->isChecked());
  EXPECT_FALSE(grid.isColumnHidden(accounts::kCardNumber));
  EXPECT_GE(grid.columnWidth(accounts::kCardNumber), share(0.075) - 1) << "its share, or its title's width";
  int used = 0;
  for (int c = 0; c < accounts::kCardColumns; ++c) used += grid.columnWidth(c);
  EXPECT_LE(used, grid.viewport()->width()) << "the columns fit the grid";
  EXPECT_GE(used, grid.viewport()->width() - 10) << "and fill it";

  form.resize(1300, 600);
  QCoreApplication::processEvents();
  EXPECT_GT(grid.columnWidth(accounts::kCardIncome), narrow) << "the shares follow the new width";
  EXPECT_NEAR(grid.columnWidth(accounts::kCardIncome), share(0.15), 1);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormpScheda_columns")));
  EXPECT_EQ(CutTexts(form), "");
  form.storePreferences();
  EXPECT_TRUE(core::Customisation().CashBookShowNumberColumn);
}

// A code is asked for by typing "*" in its cell, or by a click on "Codici entrate" or "Codici
// uscite" as on "Scelta": the chosen code goes into the row, its amount placed, the cursor on the
// note.
TEST_F(CardWindowsTest, AStarTypedAsACodeOrAClickOnACodeLabelChoosesTheCode) {
  accounts::CashBookWindows& windows = accounts::InstalledCashBookWindows();
  const auto installed = windows.codeChooser;
  int opened = 0;
  windows.codeChooser = [&opened](const accounts::CodeChooserRequest&) {
    ++opened;
    return QStringLiteral("U0002");
  };
  accounts::TFormpScheda form;
  ASSERT_TRUE(ShowCard(form));
  QTableView& grid = *form.JvSg;
  testing_support::TypeIntoGridCell(grid, 3, accounts::kCardDay, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("12"), Qt::Key_Return);
  testing_support::TypeIntoGridCell(grid, 3, accounts::kCardCode, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("*"), Qt::Key_Return);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(form.cellText(3, accounts::kCardCode), QStringLiteral("U0002"));
  EXPECT_EQ(grid.currentIndex().row(), 3);
  EXPECT_EQ(grid.currentIndex().column(), accounts::kCardNote);

  ClickCell(grid, 4, accounts::kCardNote);
  QTest::mouseClick(form.Label_Uscite, Qt::LeftButton);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(form.cellText(4, accounts::kCardCode), QStringLiteral("U0002"));
  QTest::mouseClick(form.Label_Entrate, Qt::LeftButton);
  EXPECT_EQ(opened, 3);
  windows.codeChooser = installed;
  CloseUnsaved(form);
}

// "Tab." puts a standard entry into the row: with its amount the cursor goes on to the next row,
// without one to the note when it is empty, else to the amount of the code's kind.
TEST_F(CardWindowsTest, AStandardEntryLeavesTheCursorWhereTheTypingGoesOn) {
  accounts::CashBookWindows& windows = accounts::InstalledCashBookWindows();
  const auto installed = windows.standardEntries;
  QString chosen;
  windows.standardEntries = [&chosen](const accounts::StandardEntriesRequest&) { return chosen; };
  accounts::TFormpScheda form;
  ASSERT_TRUE(ShowCard(form));
  QTableView& grid = *form.JvSg;
  const struct {
    const char* entry;
    int row, column;
  } cases[] = {
      {"Affitto|05|U0002|||", 4, accounts::kCardExpense},
      {"Cancelleria|06|U0002||42,50|", 6, accounts::kCardDay},
      {"|07|E0001|||", 6, accounts::kCardNote},
  };
  int row = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    chosen = QLatin1String(c.entry);
    ClickCell(grid, row, accounts::kCardNote);
    QTest::mouseClick(form.Button_Tab, Qt::LeftButton);
    EXPECT_FALSE(form.cellText(row, accounts::kCardNumber).trimmed().isEmpty()) << "a new registration number";
    EXPECT_EQ(grid.currentIndex().row(), c.row);
    EXPECT_EQ(grid.currentIndex().column(), c.column);
    row = c.row == row ? row + 1 : c.row;
  }
  EXPECT_EQ(form.cellText(5, accounts::kCardExpense), QStringLiteral("42,50"));
  windows.standardEntries = installed;
  CloseUnsaved(form);
}

// A user whose cash book is append-only ("BLOC") adds rows after those found at opening and
// changes none of those by any road: typing, "Cancella Tutte le righe", the row moves, a move of
// all the rows to another card, the Lire conversion.
TEST_F(CardWindowsTest, AnAppendOnlyUserAddsRowsAndChangesNoneOfTheLoadedOnes) {
  testing_support::LogInUserWith({}).PartialAccesses = QStringLiteral("BLOC");
  accounts::CashBookWindows& windows = accounts::InstalledCashBookWindows();
  const auto installed = windows.cardChooser;
  windows.cardChooser = [](const QString&, bool, accounts::CardChooserAnswer& answer) {
    answer.month = 4;  // April of the same account
    return true;
  };
  accounts::TFormpScheda form;
  ASSERT_TRUE(ShowCard(form));
  QTableView& grid = *form.JvSg;
  const auto menu = [&form](const QString& caption) {
    for (QAction* a : form.PopupMenu1->actions())
      if (a->text() == caption) return a->trigger();
    ADD_FAILURE() << caption.toStdString();
  };
  const accounts::CardRows found = form.rows();
  const auto foundRowsKept = [&form, &found](const char* road) {
    for (int r = 0; r < 3; ++r) EXPECT_EQ(form.rows()[r], found[r]) << road << ", row " << r;
  };
  ClickCell(grid, 1, accounts::kCardNote);
  EXPECT_TRUE(form.locked());
  EXPECT_FALSE(form.Button_Canc->isEnabled());
  testing_support::TypeIntoGridCell(grid, 3, accounts::kCardNote, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("Spese postali"), Qt::Key_Return);
  EXPECT_EQ(form.cellText(3, accounts::kCardNote), QStringLiteral("Spese postali"));

  ClickCell(grid, 3, accounts::kCardNote);
  port.answerNext(1);  // "Confermi la cancellazione di tutte le righe": Sì
  menu(QStringLiteral("Cancella Tutte le righe"));
  EXPECT_TRUE(form.cellText(3, accounts::kCardNote).isEmpty()) << "the row added goes";
  foundRowsKept("Cancella Tutte le righe");

  testing_support::TypeIntoGridCell(grid, 3, accounts::kCardNote, testing_support::GridCellEntry::Typing,
                                    QStringLiteral("Spese postali"), Qt::Key_Return);
  ClickCell(grid, 3, accounts::kCardNote);
  QTest::mouseClick(form.Button_Su, Qt::LeftButton);
  EXPECT_EQ(form.cellText(3, accounts::kCardNote), QStringLiteral("Spese postali"));
  foundRowsKept("Su");
  menu(QStringLiteral("Sposta Tutte le righe su ..."));
  foundRowsKept("Sposta Tutte le righe");
  form.convert(true);
  foundRowsKept("Converte gli importi in Lire");
  windows.cardChooser = installed;
  CloseUnsaved(form);
}

// The chooser of a copy or move to another card starts on the card chosen last time, the card's
// own at first.
TEST_F(CardWindowsTest, TheNextCopyStartsOnTheCardChosenLastTime) {
  accounts::CashBookWindows& windows = accounts::InstalledCashBookWindows();
  const auto installed = windows.cardChooser;
  QList<int> offered;  // the month each chooser opened on
  windows.cardChooser = [&offered](const QString&, bool, accounts::CardChooserAnswer& answer) {
    offered << answer.month;
    answer.month = 5;
    return true;
  };
  accounts::TFormpScheda form;
  ASSERT_TRUE(ShowCard(form));
  ClickCell(*form.JvSg, 0, accounts::kCardNote);
  QTest::mouseClick(form.Button_CopiaSu, Qt::LeftButton);
  QTest::mouseClick(form.Button_CopiaSu, Qt::LeftButton);
  EXPECT_EQ(offered, QList<int>({3, 5}));
  EXPECT_EQ(accounts::ActiveCard().ActiveCardMonth, 3) << "the card's own month stays active";
  windows.cardChooser = installed;
}

// "Stampa" prints the rows the card shows, up to the last filled one.
TEST_F(CardWindowsTest, CardPrintShowsItsRowsAndTotals) {
  core::Customisation().ReportPrintModes = QString(20, u'N');  // the text report
  core::Customisation().CashBookPrintAsTable = false;
  accounts::TFormpScheda form;
  form.typeCell(3, accounts::kCardDay, QStringLiteral("12"));
  form.typeCell(3, accounts::kCardCode, QStringLiteral("U0002"));
  form.typeCell(3, accounts::kCardNote, QStringLiteral("Cancelleria Rossi"));
  form.typeCell(3, accounts::kCardExpense, QStringLiteral("35"));
  printing::InstallTextPreviewWindow([](const QString&) { return false; });
  QTest::mouseClick(form.Button_Stampa, Qt::LeftButton);
  printing::InstallTextPreviewWindow({});
  const QString text = printing::TextPreview().lines.join(u'\n');
  for (const char* shown :
       {"Incasso fattura 12 Rossi", "Affitto negozio marzo", "Ferramenta Bianchi F 44", "Cancelleria Rossi", "35,00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
  // As a table the card keeps its own table print settings, apart from every other list's.
  QString settings;
  printing::InstallGridPrintWindow([&settings](const QAbstractItemModel&, printing::GridPrintRequest& request,
                                               printing::TablePrintWindowValues&) { settings = request.settingsKey; });
  QTest::mouseClick(form.CheckBox6, Qt::LeftButton, {}, QPoint(6, form.CheckBox6->height() / 2));  // "Stampa Tabellare"
  QTest::mouseClick(form.Button_Stampa, Qt::LeftButton);
  printing::InstallGridPrintWindow({});
  EXPECT_EQ(settings, QStringLiteral("DsScheda"));
  port.answerNext(2);  // "Salvare le modifiche": No
  QTest::mouseClick(form.Button_Ann, Qt::LeftButton);
}

TEST_F(CardWindowsTest, CardTotalsNotesAndTextBlock) {
  accounts::CardTotals t{220, 45.3, 300, 100};
  const QStringList notes = accounts::CardTotalsNotes(t, false);
  ASSERT_EQ(notes.size(), 5);
  EXPECT_EQ(notes[0], QStringLiteral("Totali: Entrate - Uscite = Saldo"));
  EXPECT_EQ(notes[2], QStringLiteral("del mese: 220,00 - 45,30 = 174,70"));
  EXPECT_EQ(notes[4], QStringLiteral("totale: 520,00 - 145,30 = 374,70"));
  EXPECT_EQ(accounts::CardTotalsNotes(t, true).size(), 3);
  const QStringList block = accounts::CardTotalsTextBlock(t, false, 100);
  ASSERT_EQ(block.size(), 7);
  EXPECT_EQ(block[1], QStringLiteral("Totali: "));
  EXPECT_TRUE(block[3].startsWith(QStringLiteral("Entrate ")));
  EXPECT_TRUE(block[3].endsWith(QStringLiteral("520,00")));
  EXPECT_EQ(block[3].size(), 96);  // four fields of 24 characters
  EXPECT_TRUE(block[6].endsWith(QStringLiteral("374,70")));
  EXPECT_EQ(accounts::CardTotalsTextBlock(t, true, 100).size(), 6);
  EXPECT_EQ(accounts::InsertNotePrefix(QStringLiteral("x"), QStringLiteral("#")), QStringLiteral("# x"));
  EXPECT_EQ(accounts::RemoveNotePrefix(QStringLiteral("x"), QStringLiteral("#")), QStringLiteral("x"));
}

TEST_F(CardWindowsTest, DeadlineList) {
  accounts::LoadDeadlineCodes();
  accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
  accounts::AppendDeadline(1, 10, 1, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"), QStringLiteral("R.1"),
                           610, false, 0);
  accounts::AppendDeadline(1, 10, 2, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"), QStringLiteral("R.2"),
                           610, false, 0);
  accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Bianchi S.p.A. F 9 del 31/10/2026"), QStringLiteral("R.1"),
                           1500, true, core::PackDate(30, 11, 2026));
  ASSERT_TRUE(accounts::LoadDeadlineList());
  accounts::TFormScaden form(QStringLiteral("scadenze\\in_scadenza.html"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Scadenzario Clienti"));
  form.resize(900, 480);
  form.show();
  EXPECT_TRUE(TextSitsRight(*form.JvSg, 0, accounts::kDeadlineAmount)) << "amounts right-aligned";
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormScaden")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.Label_nTot->text(), QStringLiteral("3"));
  form.setCurrentCell(0, accounts::kDeadlineDate);
  form.markPaid();
  EXPECT_EQ(form.cellText(0, accounts::kDeadlinePaid), QStringLiteral("P"));
  ASSERT_TRUE(form.save());
  ASSERT_TRUE(accounts::LoadDeadlineList());
  EXPECT_EQ(accounts::DeadlineStore().DeadlineList.size(), 3);
  form.setCurrentCell(0, accounts::kDeadlineDescription);
  form.copyCell();
  EXPECT_EQ(port.clipboard(), form.cellText(0, accounts::kDeadlineDescription));
  QGuiApplication::clipboard()->setText(QStringLiteral("01/03/2027\tAffitto marzo\t500,00"));
  port.answerNext(2);  // No: the table stays
  form.pasteClipboard();
  EXPECT_NE(form.cellText(0, accounts::kDeadlineDescription), QStringLiteral("Affitto marzo"));
  port.answerNext(1);
  form.pasteClipboard();
  EXPECT_EQ(form.cellText(0, accounts::kDeadlineDescription), QStringLiteral("Affitto marzo"));
  EXPECT_EQ(form.cellText(0, accounts::kDeadlineAmount), QStringLiteral("500,00"));
  EXPECT_TRUE(form.cellText(1, accounts::kDeadlineDescription).isEmpty());
  form.Button_OptCol->click();
  EXPECT_GE(form.JvSg->columnWidth(accounts::kDeadlineDescription), 60);
}

TEST_F(CardWindowsTest, PaymentTermsCodeBuilder) {
  accounts::TFormCreaCodScad form(QStringLiteral("2"), true);
  form.Spin_Rate->setValue(3);
  form.Radio_Base[1]->setChecked(true);
  form.Combo_Giorni->setCurrentIndex(2);
  form.compute();
  EXPECT_EQ(form.Edit_Cod->text(), QStringLiteral("2103"));
  EXPECT_TRUE(form.Button_Riporta->isVisibleTo(&form));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormCreaCodScad")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.codeText(), QStringLiteral("2"));  // "Fine" gives back the initial text
  form.Button_Riporta->click();
  EXPECT_EQ(form.codeText(), QStringLiteral("2103"));
}

// The code the user composes is tested on the test date: a code of no instalments gives the test
// date itself; a code typed by hand leaves the test on the last composed code; "Nessuna scadenza"
// is 300 with no dates.
TEST_F(CardWindowsTest, TheCodeBuilderTestsTheLastComposedCode) {
  accounts::TFormCreaCodScad form(QStringLiteral("5"), false);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Edit_Data->setDate(QDate(2021, 3, 20));
  form.Spin_Rate->setValue(0);
  QTest::mouseClick(form.Button_Calcola, Qt::LeftButton);
  EXPECT_EQ(form.Edit_Cod->text(), QStringLiteral("0"));
  EXPECT_EQ(form.Label_Scad->text(), QStringLiteral("20/03/2021"));

  // 2 instalments of 30 days from the 15th, one skipped, 10 days more, in advance.
  form.Spin_Rate->setValue(2);
  QTest::mouseClick(form.Radio_Base[2], Qt::LeftButton);
  form.Combo_Salta->setCurrentIndex(1);
  form.Spin_Agg->setValue(10);
  QTest::mouseClick(form.CheckBox_Ant, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Ant->height() / 2));
  QTest::mouseClick(form.Button_Calcola, Qt::LeftButton);
  EXPECT_EQ(form.Edit_Cod->text(), QStringLiteral("-1010202"));
  EXPECT_EQ(form.Label_Scad->text(), accounts::DescribePaymentTermsCode(20, 3, 2021, -1010202, 0, 240));
  form.Edit_Cod->selectAll();
  QTest::keyClicks(form.Edit_Cod, QStringLiteral("2103"));
  form.Edit_Data->setDate(QDate(2021, 4, 1));
  EXPECT_EQ(form.Label_Scad->text(), accounts::DescribePaymentTermsCode(1, 4, 2021, -1010202, 0, 240));

  QTest::mouseClick(form.Radio_Nessuna, Qt::LeftButton, {}, QPoint(6, form.Radio_Nessuna->height() / 2));
  EXPECT_FALSE(form.Group_Scelte->isVisible());
  QTest::mouseClick(form.Button_Calcola, Qt::LeftButton);
  EXPECT_EQ(form.Edit_Cod->text(), QStringLiteral("300"));
  EXPECT_TRUE(form.Label_Scad->text().isEmpty());
  EXPECT_FALSE(form.Button_Riporta->isVisible()) << "no transfer allowed";
  EXPECT_EQ(form.codeText(), QStringLiteral("5"));
}

TEST_F(CardWindowsTest, DeadlineLedgerChooser) {
  accounts::TFormScScad form({.paidFilter = 2, .ledgerNumber = 2, .phrase = QStringLiteral("Rossi Forniture")});
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Fornitori"));
  EXPECT_TRUE(form.CheckBox1->isChecked());
  form.RadioButton2->setChecked(true);
  form.CheckBox4->setChecked(true);
  EXPECT_TRUE(form.DateTimePicker2->isVisibleTo(&form));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormScScad")));
  EXPECT_EQ(CutTexts(form), "");
  const accounts::DeadlineFilter f = form.filter();
  EXPECT_EQ(f.paid, 2);
  EXPECT_EQ(f.dates, accounts::DeadlineFilter::Dates::From);
  EXPECT_TRUE(f.toTicked);
}

}  // namespace
