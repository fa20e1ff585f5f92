// Journey: a user the administrator restricted meets, on the side roads inside windows, the same
// refusal as on the menu's road, before anything is written: the print window's "Anticipo
// Fatture" page for a user refused "Scadenze", "Salva su altro tipo ..." into the invoices for a
// user who may not change them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/deadline_store.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/users.h"
#include "documents/document_read.h"
#include "documents/header_packing.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/save_as_other_kind_form.h"
#include "entry/line_editor_typing.h"
#include "entry/save_as_other_kind.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/invoice_advance_page.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "shell/forms/password_form.h"
#include "shell/main_commands.h"
#include "shell/users_grid.h"
#include "support/manual_pictures.h"
#include "warehouse/forms/production_form.h"
#include "warehouse/journal_store.h"
#include "warehouse/production_launch.h"

namespace side_road_rights_journey {

using journeys::ModalScript;
using testing_support::On;

// Every module free but those given, each with its letter (' ' blocked, 'N' no changes).
QString Letters(std::initializer_list<std::pair<int, char>> restricted) {
  QString letters(26, QLatin1Char('L'));
  for (const auto& [module, letter] : restricted) letters[module - 1] = QLatin1Char(letter);
  return letters;
}

// The line editor's menu `path[0]` opened by a click on its title, then its items reached with the
// arrow keys, a sub-menu opened with the right arrow and the last item chosen with Invio.
void ChooseEditorMenuItem(entry::TFormMfat3& f, const QStringList& path) {
  QAction* title = nullptr;
  for (QAction* a : f.MainMenu1->actions())
    if (a->text() == path[0]) title = a;
  ASSERT_NE(title, nullptr) << path[0].toStdString();
  QTest::mouseClick(f.MainMenu1, Qt::LeftButton, {}, f.MainMenu1->actionGeometry(title).center());
  for (int round = 0; round < 100 && !title->menu()->isVisible(); ++round) QApplication::processEvents();
  for (int i = 1; i < path.size(); ++i) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu open for " << path[i].toStdString();
    for (int press = 0;
         press <= menu->actions().size() && !(menu->activeAction() && menu->activeAction()->text() == path[i]); ++press)
      QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_TRUE(menu->activeAction() && menu->activeAction()->text() == path[i]) << path[i].toStdString();
    QTest::keyClick(menu, i + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
  }
}

class SideRoadRightsJourney : public testing_support::FreshInstallationTest {
 protected:
  void TearDown() override {
    core::SetLoginPromptHandler(nullptr);
    FreshInstallationTest::TearDown();
  }
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }

  // The administrator makes user 1 ("CASSA") with these access letters and turns access control
  // on in the users' window's data; the user logs in at "Metti in Pausa".
  void logInWithRights(const QString& letters) {
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;  // quick hashes
    core::UsersFormData data = core::LoadUsersFormData();
    data.cells[1][core::ColLoginName] = QStringLiteral("CASSA");
    data.cells[1][core::ColPassword] = QStringLiteral("TURNO1");
    data.cells[1][core::ColActive] = QStringLiteral("S");
    data.cells[1][core::ColAccessType] = letters;
    data.accessControlOn = true;
    ASSERT_TRUE(core::ApplyUsersFormData(data));
    core::InstallPasswordForm();
    ModalScript login({On<core::TFormPassWord>([](core::TFormPassWord& w) {
      QTest::keyClicks(w.EditNome, QStringLiteral("CASSA"));
      QTest::keyClicks(w.EditPassword, QStringLiteral("TURNO1"));
      QTest::keyClick(w.EditPassword, Qt::Key_Return);
    })});
    login.start();
    runItem(QStringLiteral("MettiInPausa"));
    ASSERT_EQ(login.done(), 1u) << "no login prompt";
    ASSERT_EQ(core::Users().LoggedUserNumber, 1) << takeBoxes().join(u'\n').toStdString();
    port.clear();
  }
  void runItem(const QString& name) {
    core::MenuItem(name).visible = core::MenuItem(name).enabled = true;
    core::RunMainCommand(name, view);
  }
  // The page "Anticipo Fatture" (the subject, so turned on) and invoice 1 for a client paying in
  // three monthly instalments.
  void typeInvoiceInThreeInstalments() {
    core::Customisation().InvoiceAdvancesEnabled = true;
    journeys::EnterMorettiClient({{19, QStringLiteral("3")}});
    journeys::EnterDrillArticle();
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("1")}}));
  }
  static int deadlinesOfLedger(int ledger) {
    accounts::SetCurrentLedger(ledger);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    return int(accounts::DeadlineStore().DeadlineList.size());
  }
};

// The print window on invoice 1, its "Anticipo Fatture" page clicked, then "Riporta Scadenze" and,
// when asked, "Visualizza" (a few seconds apart, so a message repeated is shown again); false when
// the page was not there.
bool OnInvoiceAdvancePage(bool alsoView) {
  posting::InstallPrintPostDialogForm();
  bool shown = false;
  ModalScript script({On<posting::TFormFattSt>([&](posting::TFormFattSt& f) {
    auto* page = f.findChild<posting::TPageAnticipo*>(QStringLiteral("PageAnticipo"));
    auto* tabs = page ? qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()) : nullptr;
    if (tabs != nullptr && tabs->isTabVisible(tabs->indexOf(page))) {
      shown = true;
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
      EXPECT_FALSE(page->StringGrid2->item(2, 2) == nullptr || page->StringGrid2->item(2, 2)->text().isEmpty())
          << "the invoice's third instalment";
      QTest::mouseClick(page->JvXPButton1, Qt::LeftButton);  // "Riporta Scadenze"
      core::AdvanceClock(5000);
      if (alsoView) QTest::mouseClick(page->JvXPButton2, Qt::LeftButton);  // "Visualizza"
      core::AdvanceClock(5000);
    }
    f.BitBtn2->click();
  })});
  script.start();
  posting::RunDocumentPrintDialog(
      {.kind = 1, .number = 1, .purpose = posting::PrintPurpose::Print, .action = posting::PrintAction::Show});
  posting::InstallPrintPostWindow({});
  EXPECT_EQ(script.done(), 1u) << "the print window did not open";
  return shown;
}

// "Riporta Scadenze" and "Visualizza" of the print window's "Anticipo Fatture" page, for a user
// refused "Scadenze": the refusal of the deadlines' own command, and no deadline written.
TEST_F(SideRoadRightsJourney, InvoiceAdvancesAskTheDeadlinesRight) {
  ASSERT_NO_FATAL_FAILURE(typeInvoiceInThreeInstalments());
  ASSERT_NO_FATAL_FAILURE(logInWithRights(Letters({{14, ' '}})));
  const int before = deadlinesOfLedger(1);
  const QString refused = QStringLiteral("Errore: Accesso \"Scadenze\" non autorizzato");
  ASSERT_TRUE(OnInvoiceAdvancePage(true)) << "no \"Anticipo Fatture\" page: " << takeBoxes().join(u'\n').toStdString();
  EXPECT_EQ(takeBoxes(), (QStringList{refused, refused}));
  EXPECT_EQ(deadlinesOfLedger(1), before) << "no deadline written";
  // The deadlines' own command, "Modifica Scadenze", says the same.
  accounts::ChooseDeadlineLedgerRepeatedly();
  EXPECT_EQ(takeBoxes(), QStringList{refused});
}

// A user who may only look at the deadlines ("No modifica") is refused "Riporta Scadenze" too.
TEST_F(SideRoadRightsJourney, InvoiceAdvancesAreCarriedOnlyByWhoMayChangeTheDeadlines) {
  ASSERT_NO_FATAL_FAILURE(typeInvoiceInThreeInstalments());
  ASSERT_NO_FATAL_FAILURE(logInWithRights(Letters({{14, 'N'}})));
  const int before = deadlinesOfLedger(1);
  ASSERT_TRUE(OnInvoiceAdvancePage(false));
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Errore: Accesso \"Scadenze\" non autorizzato")});
  EXPECT_EQ(deadlinesOfLedger(1), before) << "no deadline written";
}

// A quote stored as it was, header, key and lines.
QByteArray QuoteBytes() {
  documents::DocumentReadResult read = documents::ReadDocument({4, 2026, 0, 1});
  if (!read) return QByteArrayLiteral("<not there>");
  QByteArray bytes =
      documents::PackDocumentHeader(read.document->head()) + documents::PackKeyRecord(read.document->key);
  for (const documents::ARTC* l = read.document->lines.first(); l != nullptr; l = l->Pasucc)
    bytes += l->REC.CODART.toUtf8() + QByteArray::number(l->REC.QTA1);
  return bytes;
}

// "Salva su altro tipo ..." of a quote into the invoices, by a user who may look at the invoices
// but not change them: refused before anything is written, as the menu's transfer of quotes into
// invoices refuses it; the quote stays as it was and no invoice is made.
TEST_F(SideRoadRightsJourney, SavingAQuoteAsAnInvoiceAsksBothKindsBeforeWriting) {
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  ASSERT_NO_FATAL_FAILURE(logInWithRights(Letters({{6, 'N'}})));
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 4, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  ASSERT_EQ(takeBoxes(), QStringList{}) << "typing the quote";
  const QByteArray quote = QuoteBytes();
  const QString refused = QStringLiteral("Errore: Accesso \"Fatture Clienti\" non autorizzato");

  // "Modifica" of quote 1, "&File" > "Salva su altro tipo ...", the invoices, "OK"; then "Annulla".
  entry::InstallSaveAsKindForm();
  int editors = 0;
  const std::size_t done = journeys::ModifyDocumentFromMenu(
      view, 4,
      {
          On<entry::TFormNumFat>([](entry::TFormNumFat& f) {
            if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
            f.SpinEdit1->setValue(1);
            f.BitBtn1->click();
          }),
          [&](QWidget* w) {
            if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
              header->Button_Dettaglio->click();
              return false;
            }
            auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
            if (lines == nullptr) return false;
            ++editors;
            QMenu* file = nullptr;
            for (QAction* title : lines->MainMenu1->actions())
              if (title->text() == QStringLiteral("&File")) {
                QTest::mouseClick(lines->MainMenu1, Qt::LeftButton, {},
                                  lines->MainMenu1->actionGeometry(title).center());
                for (int round = 0; round < 100 && !title->menu()->isVisible(); ++round) QApplication::processEvents();
                file = title->menu();
              }
            EXPECT_TRUE(file != nullptr && file->isVisible()) << "the File menu did not open";
            QAction* otherKind = lines->findChild<QAction*>(QStringLiteral("Salvasualtrotipo1"));
            if (file == nullptr || otherKind == nullptr) return true;
            const QPoint at = file->actionGeometry(otherKind).center();
            testing_support::Later([file, at] { QTest::mouseClick(file, Qt::LeftButton, {}, at); });
            return true;
          },
          On<entry::TFormExpDoc>([](entry::TFormExpDoc& f) {
            QTest::mouseClick(f.KindButtons->button(0), Qt::LeftButton);  // the invoices
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
          }),
          [&](QWidget* w) {
            auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
            if (lines == nullptr) return false;
            ++editors;
            lines->findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla"))->click();
            return true;
          },
      });
  entry::InstallSaveAsKindWindow(nullptr);
  EXPECT_EQ(done, 4u) << takeBoxes().join(u'\n').toStdString();
  EXPECT_EQ(takeBoxes(), QStringList{refused});
  EXPECT_EQ(editors, 2) << "the editor stays on the quote after the refusal";
  EXPECT_TRUE(QuoteBytes() == quote) << "the quote changed";
  EXPECT_FALSE(documents::ReadDocument({1, 2026, 0, 1})) << "an invoice was written";

  // The menu's road, "Trasferisci nelle Fatture" of the quotes, refuses the same.
  core::AdvanceClock(5000);
  runItem(QStringLiteral("Vendite_Doc4_InFatture"));
  EXPECT_EQ(takeBoxes(), QStringList{refused});
}

// A line editor's production, by a user who may look at production but not change it: the
// automatic one (Ctrl+F2) is refused before it posts, as the manual one's launch from its form
// (F2, then "Lancio") is; no stock moves and no journal line is written.
TEST_F(SideRoadRightsJourney, AutomaticProductionAsksProductionAsAChange) {
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  ASSERT_NO_FATAL_FAILURE(logInWithRights(Letters({{18, 'N'}})));
  const QString refused = QStringLiteral("Errore: Accesso \"Produzione\" non autorizzato");
  const auto journals = [] {
    return warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity).size() +
           warehouse::ReadJournalPostings(2026, warehouse::JournalKind::Warehouse).size();
  };
  const qsizetype before = journals();
  warehouse::InstallProductionForm();
  QStringList seen;
  const std::size_t done = journeys::NewDocumentFromMenu(
      view, 1,
      {
          On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
          journeys::ChoosePartyThenLines(QStringLiteral("12")),
          On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
            entry_testing::TypeIntoLineCell(f, entry::kFieldCode, 1, QStringLiteral("TRP-18"));
            entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, 1, QStringLiteral("2"));
            // "&Utilità" > "Produzione" > "Produzione Automatica".
            ASSERT_NO_FATAL_FAILURE(ChooseEditorMenuItem(f, {QStringLiteral("&Utilità"), QStringLiteral("Produzione"),
                                                             QStringLiteral("Produzione Automatica")}));
            seen << takeBoxes();
            core::AdvanceClock(5000);
            // "Produzione Manuale": its form opens to be looked at, "Lancio" is refused.
            ModalScript form({On<warehouse::TFormDisLav>([](warehouse::TFormDisLav& w) {
              QTest::mouseClick(w.Button_Lancio, Qt::LeftButton);
              w.reject();
            })});
            form.start();
            ASSERT_NO_FATAL_FAILURE(ChooseEditorMenuItem(
                f, {QStringLiteral("&Utilità"), QStringLiteral("Produzione"), QStringLiteral("Produzione Manuale")}));
            EXPECT_EQ(form.done(), 1u) << "the production form did not open";
            seen << takeBoxes();
            port.answerNext(2);  // "No" to saving the invoice
            f.findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla"))->click();
          }),
      });
  warehouse::InstalledProductionForm() = {};
  ASSERT_EQ(done, 3u);
  EXPECT_EQ(seen, (QStringList{refused, refused}));
  EXPECT_EQ(journals(), before) << "a journal line written";
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Vuoi salvare le modifiche")});
}

}  // namespace side_road_rights_journey
