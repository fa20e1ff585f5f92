// The statement of account saved from its window while the disk refuses a write: the client's
// totals and the movements are written together or not at all, at whichever write the disk
// fails. The window stays open with the user's figures, and the files read as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/statement_form.h"
#include "accounts/statement_store.h"
#include "storage/archive_names.h"
#include "support/cut_write.h"
#include "support/document_values.h"
#include "support/folder_bytes.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using StatementSaveWholeTest = testing_support::FreshInstallationTest;

TEST_F(StatementSaveWholeTest, ASaveTheDiskCutsLeavesTotalsAndMovementsAsTheyWere) {
  storage::ELEM* party = testing_support::SaveClientRecord(7);
  ASSERT_NE(party, nullptr);
  for (const auto& [day, text, debit] : {std::tuple{10, "Fattura 1", 100.0}, std::tuple{11, "Fattura 2", 200.0}}) {
    documents::StatementMovement m;
    m.archive = storage::ClientsArchive();
    m.party = party;
    m.day = day;
    m.month = 3;
    m.year = m.documentYear = 2026;
    m.description = QString::fromLatin1(text);
    m.debit = debit;
    ASSERT_TRUE(accounts::PostStatementMovement(m));
  }
  accounts::InstallCashBookForms();
  port.clear();
  // The save writes the client's totals, then the movements: cut at each.
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    const auto before = testing_support::ReadTreeBytes(dataFolder());
    bool keptOpen = false;
    QString shown;
    testing_support::ModalScript script({testing_support::On<accounts::TFormEstCon>([&](accounts::TFormEstCon& w) {
      QApplication::setActiveWindow(&w);
      testing_support::ClickGridCell(*w.JvSg, 1, 3);
      testing_support::TypeWhereTheFocusIs(QStringLiteral("999"));
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
      {
        testing_support::CutWrite cut(dataFolder(), nth, 7, testing_support::CutWritesOf::AnyChange,
                                      testing_support::AfterCut::NextWriteFails);
        QTest::mouseClick(w.Button_Salva, Qt::LeftButton);
        EXPECT_TRUE(cut.met());
      }
      keptOpen = w.isVisible();
      shown = w.JvSg->item(1, 3)->text();
      port.answerUnscripted(2);  // left without saving
      w.close();
    })});
    script.start();
    accounts::ShowStatementOfAccount(storage::ClientsArchive(), party, {.editable = true, .documentButtons = true});
    ASSERT_EQ(script.done(), 1u);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(shown, QStringLiteral("999,00"));
    ASSERT_FALSE(port.boxes().isEmpty());
    EXPECT_TRUE(port.boxes().first().text.startsWith(QStringLiteral("Errore")))
        << port.boxes().first().text.toStdString();
    port.clear();
    QStringList changed = testing_support::ChangedPaths(before, testing_support::ReadTreeBytes(dataFolder()));
    changed.removeAll(QStringLiteral("Dati/Sys/ErrorNumGlobal.tmp"));  // the error's own note
    EXPECT_EQ(changed, QStringList{}) << changed.join(u',').toStdString();
  }
}

}  // namespace
