// The cash-book card and the deadline window opened by a user whose cash book (module 13) and
// deadlines (module 14) the administrator set to "No modifica": each window says it is read-only
// in its title, its editing buttons are off and its cells take no text, and every button, pop-up
// action, double click and key the user tries, and every command called by its own road, leaves
// the data folder's bytes as they were.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/deadline_ledger_chooser.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/deadline_ledger_chooser_form.h"
#include "accounts/forms/deadline_list_form.h"
#include "core/access_rights.h"
#include "core/login_prompt.h"
#include "core/packed_date.h"
#include "core/users.h"
#include "march_cash_card.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "shell/users_login.h"
#include "support/data_folder_test.h"
#include "support/folder_bytes.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/users_fixture.h"

namespace read_only_windows_test {

using testing_support::ModalScript;
using testing_support::On;

// The access letters of a user: every module free but those given.
QString Letters(std::initializer_list<std::pair<int, QChar>> modules) {
  QString letters(26, u'L');
  for (const auto& [module, letter] : modules) letters[module - 1] = letter;
  return letters;
}

class ReadOnlyWindowsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts_testing::WriteMarchCashCard();
    accounts::InstallCashBookForms();
    // The printer: what each print asked, by its title.
    printing::InstallGridPrintWindow([this](const QAbstractItemModel&, printing::GridPrintRequest& request,
                                            printing::TablePrintWindowValues&) { printed << request.title; });
    printing::InstallTextPreviewWindow([this](const QString& caption) {
      printed << caption;
      return false;
    });
    accounts::LoadDeadlineCodes();
    accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
    ASSERT_TRUE(accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Bianchi S.p.A. F 9 del 31/10/2026"),
                                         QStringLiteral("R.1"), 802.03, true, core::PackDate(30, 11, 2026)));
    ASSERT_TRUE(accounts::AppendDeadline(1, 10, 1, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"),
                                         QStringLiteral("R.1"), 610, false, 0));
  }
  void TearDown() override {
    core::SetLoginPromptHandler(nullptr);
    printing::InstallGridPrintWindow({});
    printing::InstallTextPreviewWindow({});
    FormsTest::TearDown();
  }
  // The administrator gives user 1 ("CASSA") these letters in the users' window, and the user
  // logs in at "Metti in Pausa".
  void logInWith(const QString& letters, const QString& partialAccesses = {}) {
    ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("CASSA"), QStringLiteral("TURNO1"), letters,
                                                           partialAccesses));
    core::SetLoginPromptHandler([](core::LoginPrompt& prompt) {
      prompt.name = QStringLiteral("CASSA");
      prompt.password = QStringLiteral("TURNO1");
      return true;
    });
    ASSERT_TRUE(core::LoginUser(true));
    ASSERT_EQ(core::Users().LoggedUserNumber, 1);
    port.clear();
  }

  // Every button of the window clicked, every action of its pop-ups triggered, every cell of its
  // first rows double-clicked and typed into; the user goes on ("Sì") at every question and
  // chooses no file; every other window that opens meanwhile is closed. The window itself stays.
  void tryEverything(QDialog& window, QAbstractItemView& grid, const QList<QAbstractButton*>& closing) {
    port.answerUnscripted(1);
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before << w;
    before << &window;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || before.contains(w)) continue;
        opened << w->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(w))
          d->reject();
        else
          w->close();
      }
    });
    closer.start();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
      if (closing.contains(b) || (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))) continue;
      SCOPED_TRACE(b->text().toStdString());
      grid.setCurrentIndex(grid.model()->index(0, 2));
      QTest::mouseClick(b, Qt::LeftButton);
    }
    for (QMenu* menu : window.findChildren<QMenu*>())
      for (QAction* a : menu->actions()) {
        grid.setCurrentIndex(grid.model()->index(0, 2));
        a->trigger();
      }
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
      const QModelIndex cell = grid.model()->index(0, column);
      grid.scrollTo(cell);
      QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
      // The window the user comes back to after the windows the double click opened.
      QApplication::setActiveWindow(&window);
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
      QWidget* typing = QApplication::focusWidget();
      ASSERT_NE(typing, nullptr);
      QTest::keyClicks(typing, QStringLiteral("5"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    }
    closer.stop();
  }
  QStringList opened;   // the titles of the windows the tries opened
  QStringList printed;  // the prints a read-only user may make
};

// The right to change follows the letter of the module, and for the cash book also the account
// among the user's partial accesses; a protected module, its password asked at the opening, may
// be changed.
TEST_F(ReadOnlyWindowsTest, AModuleOpenedWithNoModificaIsReadOnly) {
  const struct {
    const char* what;
    QString letters, partial;
    bool cashBookChange, deadlinesChange;
  } cases[] = {
      {"both free", Letters({}), {}, true, true},
      {"both \"No modifica\"", Letters({{13, u'N'}, {14, u'N'}}), {}, false, false},
      {"the account among the partial accesses", Letters({{13, u'N'}}), QStringLiteral("P01"), true, true},
      {"another account among them", Letters({{13, u'N'}}), QStringLiteral("P02"), false, true},
      {"the deadlines protected", Letters({{14, u'P'}}), {}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(logInWith(c.letters, c.partial));
    EXPECT_EQ(core::CashBookAccountAllowsChange(QStringLiteral("P01")), c.cashBookChange);
    EXPECT_EQ(core::ModuleAllowsChange(14), c.deadlinesChange);
  }
  core::Users().AccessControlOn = false;
  EXPECT_TRUE(core::ModuleAllowsChange(14)) << "free access";
}

TEST_F(ReadOnlyWindowsTest, TheCashBookCardChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(logInWith(Letters({{13, u'N'}, {14, u'N'}})));
  const testing_support::FolderBytes was = testing_support::ReadTreeBytes(dataFolder());
  bool shown = false;
  ModalScript script({On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
    shown = true;
    EXPECT_EQ(card.windowTitle(), QStringLiteral("Scheda di Marzo 2021 - Cassa (sola lettura)"));
    EXPECT_TRUE(card.readOnly());
    EXPECT_EQ(card.JvSg->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             card.Button_Canc, card.Button_Dup, card.Button_Riporta, card.Button_Tab, card.Button_Incolla,
             card.Button_Sposta, card.Button_CopiaSu, card.Button_Su, card.Button_Giu, card.Button_Saldo,
             card.Button_Scelta, card.Button_Codici, card.Button_Salva, card.Button_OK, card.Button_Ok2,
             card.Button_Lire, card.Button_Euro, card.Button_Appunti, card.Button_DaFile})
      EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(card.Button_Stampa->isEnabled());
    EXPECT_TRUE(card.Button_Copia->isEnabled()) << "copying the rows out changes nothing";
    EXPECT_TRUE(testing_support::SaveFormShot(card, QStringLiteral("TFormpScheda_SolaLettura")));
    tryEverything(card, *card.JvSg, {card.Button_Ann});
    // The commands by their own roads, as other doors would call them.
    card.setCurrentCell(1, accounts::kCardNote);
    card.typeCell(1, accounts::kCardExpense, QStringLiteral("999"));
    card.deleteRow();
    card.duplicateRow();
    card.moveRows(false);
    card.convert(true);
    card.carryBalance();
    card.clearAllRows();
    card.pasteFromTransferFile();
    card.takeChosenCode(QStringLiteral("U0002"));
    EXPECT_FALSE(card.save());
    EXPECT_EQ(card.cellText(1, accounts::kCardExpense), QStringLiteral("800,00"));
    EXPECT_FALSE(card.modified());
    QTest::mouseClick(card.Button_Ann, Qt::LeftButton);
  })});
  script.start();
  EXPECT_FALSE(accounts::RunCashBookCard());
  EXPECT_TRUE(shown);
  EXPECT_EQ(printed.size(), 1) << "\"Stampa\" prints";
  QStringList changed = testing_support::ChangedPaths(was, testing_support::ReadTreeBytes(dataFolder()));
  // The card's own clipboard of rows ("Copia"), read by a card the user may change.
  changed.removeAll(QStringLiteral("Archivi/Pdf/SchedaPn.tmp"));
  for (const QString& path : changed) ADD_FAILURE() << path.toStdString() << ": " << readFile(path).toStdString();
  EXPECT_EQ(changed.join(u'|').toStdString(), "") << "windows opened: " << opened.join(u'|').toStdString();
}

TEST_F(ReadOnlyWindowsTest, TheDeadlineWindowChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(logInWith(Letters({{13, u'N'}, {14, u'N'}})));
  const testing_support::FolderBytes was = testing_support::ReadTreeBytes(dataFolder());
  bool shown = false;
  ModalScript script(
      {On<accounts::TFormScScad>([](accounts::TFormScScad& chooser) {
         // "Modifica" once this step is done, so that the script sees the window it opens.
         QTimer::singleShot(0, &chooser, [&chooser] { QTest::mouseClick(chooser.BitBtn1, Qt::LeftButton); });
       }),
       On<accounts::TFormScaden>([&](accounts::TFormScaden& window) {
         shown = true;
         EXPECT_EQ(window.windowTitle(), QStringLiteral("Scadenzario Clienti (sola lettura)"));
         EXPECT_EQ(window.JvSg->editTriggers(), QAbstractItemView::NoEditTriggers);
         window.setCurrentCell(1, accounts::kDeadlineDescription);
         for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                  window.Button_Pag, window.SpeedButton1, window.SpeedButton2, window.BitBtn5, window.BitBtn2,
                  window.Button_Tab, window.Button_Cli, window.Button_For, window.Button_Inc})
           EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
         EXPECT_TRUE(testing_support::SaveFormShot(window, QStringLiteral("TFormScaden_SolaLettura")));
         tryEverything(window, *window.JvSg, {window.BitBtn1});
         window.setCurrentCell(0, accounts::kDeadlineDescription);
         window.markPaid();
         window.nextYear();
         window.annual();
         window.deleteRow();
         window.pickType();
         window.pasteClipboard();
         EXPECT_FALSE(window.save());
         QTest::mouseClick(window.BitBtn1, Qt::LeftButton);  // "Chiudi": nothing to ask
       })});
  script.start();
  EXPECT_TRUE(accounts::ChooseDeadlineLedger({})) << "left by \"Modifica\"";
  EXPECT_TRUE(shown);
  EXPECT_EQ(printed.size(), 1) << "\"Stampa\" prints";
  QStringList changed = testing_support::ChangedPaths(was, testing_support::ReadTreeBytes(dataFolder()));
  // Where the window stood when it closed: the station's memory, kept for any user.
  changed.removeAll(QStringLiteral("FormScaden.pos"));
  EXPECT_EQ(changed.join(u'|').toStdString(), "") << "windows opened: " << opened.join(u'|').toStdString();
}

}  // namespace read_only_windows_test
