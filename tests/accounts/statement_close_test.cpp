// The statement of account of a client opened on a fresh installation and left: closed with
// nothing changed, it writes nothing (no field the user never chose stored as his "Campo
// aggiuntivo"); an additional field the user chose is stored for the archive however he closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/statement_form.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "support/document_values.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using testing_support::ModalScript;
using testing_support::On;

class StatementCloseTest : public testing_support::FreshInstallationTest {
 protected:
  // A client with the statement movement of his invoice 1 of 100,00, and the windows installed.
  void postInvoice(storage::ELEM*& party) {
    party = testing_support::SaveClientRecord(7);
    ASSERT_NE(party, nullptr);
    documents::StatementMovement invoice;
    invoice.archive = storage::ClientsArchive();
    invoice.party = party;
    invoice.day = 10;
    invoice.month = 3;
    invoice.year = invoice.documentYear = 2026;
    invoice.description = QStringLiteral("Fattura 1");
    invoice.debit = 100;
    ASSERT_TRUE(accounts::PostStatementMovement(invoice));
    accounts::InstallCashBookForms();
    port.clear();
  }
};

TEST_F(StatementCloseTest, LeavingTheWindowWritesOnlyWhatTheUserChanged) {
  storage::ELEM* party = nullptr;
  ASSERT_NO_FATAL_FAILURE(postInvoice(party));
  const struct {
    const char* name;
    bool chooseField;  // "Campo aggiuntivo" ticked and the archive's second field chosen, "Annulla"
  } cases[] = {{"nothing changed, Escape", false}, {"an additional field chosen, \"Annulla\"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = testing_support::ReadTreeBytes(dataFolder());
    QString chosen;
    ModalScript script({On<accounts::TFormEstCon>([&](accounts::TFormEstCon& w) {
      QApplication::setActiveWindow(&w);
      if (c.chooseField) {
        w.CheckBox_CampoAgg->click();
        w.ComboBox_CampoAgg->setCurrentIndex(1);
        chosen = w.ComboBox_CampoAgg->currentText();
      }
      if (c.chooseField)
        QTest::mouseClick(w.Button_Annulla, Qt::LeftButton);
      else
        testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
    })});
    script.start();
    accounts::ShowStatementOfAccount(storage::ClientsArchive(), party, {.editable = true, .documentButtons = true});
    ASSERT_EQ(script.done(), 1u);
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().first().text.toStdString();
    const QStringList changed = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
    if (c.chooseField) {
      EXPECT_EQ(changed.size(), 1) << changed.join(u',').toStdString();
      EXPECT_EQ(storage::ClientsArchive()->DAT.CampoAggiuntivoStEstC, chosen);
      EXPECT_TRUE(storage::ClientsArchive()->DAT.StCampoAggEstContOk);
    } else {
      EXPECT_EQ(changed, QStringList{}) << changed.join(u',').toStdString();
      EXPECT_EQ(storage::ClientsArchive()->DAT.CampoAggiuntivoStEstC, QString());
    }
  }
}

// A movement typed under the posted invoice takes the next progressive of the statements as its
// description is left; the window left by Escape (the first closes the cell's editor) and "No" to
// saving gives it back: the next number is the same and no file of the data folder changed.
TEST_F(StatementCloseTest, AMovementTypedAndNotSavedGivesItsProgressiveBack) {
  storage::ELEM* party = nullptr;
  ASSERT_NO_FATAL_FAILURE(postInvoice(party));
  const int next = accounts::JournalCounters().NextStatementEntryNumber;
  const auto before = testing_support::ReadTreeBytes(dataFolder());
  QString taken;
  bool closed = false;
  ModalScript script({On<accounts::TFormEstCon>([&](accounts::TFormEstCon& w) {
    QApplication::setActiveWindow(&w);
    testing_support::ClickGridCell(*w.JvSg, 1, accounts::kStDescription);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Acconto"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    taken = w.JvSg->item(1, accounts::kStProgressive) ? w.JvSg->item(1, accounts::kStProgressive)->text() : QString();
    port.answerNext(2);  // "Salvare le modifiche": No
    for (int i = 0; i < 2 && w.isVisible() && port.boxes().isEmpty(); ++i)
      testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
    closed = !w.isVisible();
  })});
  script.start();
  accounts::ShowStatementOfAccount(storage::ClientsArchive(), party, {.editable = true, .documentButtons = true});
  ASSERT_EQ(script.done(), 1u);
  EXPECT_TRUE(closed);
  EXPECT_EQ(port.boxes().size(), 1u) << "the one question, whether to save";
  EXPECT_EQ(taken.toStdString(), std::to_string(next)) << "the movement took its progressive as it was typed";
  EXPECT_EQ(accounts::JournalCounters().NextStatementEntryNumber, next);
  EXPECT_EQ(
      testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder())).join(u' ').toStdString(), "");
}

}  // namespace
