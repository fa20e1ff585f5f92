// The monthly card, the deadline list and the payment-terms code builder, filled and photographed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/deadline_code_builder_form.h"
#include "accounts/forms/deadline_ledger_chooser_form.h"
#include "accounts/forms/deadline_list_form.h"
#include "accounts/journal_counters.h"
#include "core/packed_date.h"
#include "core/text_file.h"
#include "masters/forms/table_form_widgets.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using testing_support::CutTexts;
using testing_support::SaveFormShot;

class CardWindowsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::LoadJournalCounters(true);
    accounts::SelectAccountByName(QStringLiteral("Cassa"));
    accounts::ActiveCard().ActiveCardMonth = 3;
    accounts::ActiveCard().ActiveCardYear = 2021;
    ASSERT_TRUE(core::WriteTextLines(accounts::GetMovementCodeFileName(),
                                     {QStringLiteral("E0001"), QStringLiteral("Incassi da clienti"), QStringLiteral("U0002"),
                                      QStringLiteral("Pagamento fornitori"), QStringLiteral("U0010"), QStringLiteral("Affitto locali")}));
    accounts::ClearPostings();
    QList<accounts::PostingEntry>& list = accounts::CashBookStore().PostingList;
    list.append({core::PackDate(2, 3, 2021), 0, 0, 0, QStringLiteral("E0001"), QStringLiteral("Incasso fattura 12 Rossi"), 1220, 101});
    list.append({core::PackDate(5, 3, 2021), 0, 0, 0, QStringLiteral("U0010"), QStringLiteral("Affitto negozio marzo"), 800, 102});
    list.append({core::PackDate(9, 3, 2021), 0, 0, 0, QStringLiteral("U0002"), QStringLiteral("Ferramenta Bianchi F 44"), 245.3, 103});
    ASSERT_TRUE(accounts::SavePostings(accounts::GetPostingFileName(3, 2021)));
  }
};

TEST_F(CardWindowsTest, MonthlyCard) {
  accounts::TFormpScheda form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Scheda di Marzo 2021 - Cassa"));
  EXPECT_EQ(masters::TableCellText(*form.JvSg, 1, accounts::kCardExpense), QStringLiteral("800,00"));
  EXPECT_EQ(form.Totals[0][2]->text(), QStringLiteral("174,70"));
  form.JvSg->setCurrentCell(3, accounts::kCardDay);
  masters::SetTableCellText(*form.JvSg, 3, accounts::kCardDay, QStringLiteral("12"));
  masters::SetTableCellText(*form.JvSg, 3, accounts::kCardCode, QStringLiteral("+"));
  EXPECT_EQ(masters::TableCellText(*form.JvSg, 3, accounts::kCardCode), QStringLiteral("U0002"));
  masters::SetTableCellText(*form.JvSg, 3, accounts::kCardNote, QStringLiteral("Cancelleria"));
  masters::SetTableCellText(*form.JvSg, 3, accounts::kCardExpense, QStringLiteral("35"));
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

TEST_F(CardWindowsTest, DeadlineList) {
  accounts::LoadDeadlineCodes();
  accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
  accounts::AppendDeadline(1, 10, 1, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"), QStringLiteral("R.1"), 610, false, 0);
  accounts::AppendDeadline(1, 10, 2, 2027, QStringLiteral("Rossi Forniture F 12 del 10/12/2026"), QStringLiteral("R.2"), 610, false, 0);
  accounts::AppendDeadline(1, 30, 11, 2026, QStringLiteral("Bianchi S.p.A. F 9 del 31/10/2026"), QStringLiteral("R.1"), 1500, true,
                           core::PackDate(30, 11, 2026));
  ASSERT_TRUE(accounts::LoadDeadlineList());
  accounts::TFormScaden form(QStringLiteral("scadenze\\in_scadenza.html"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Scadenzario Clienti"));
  form.resize(900, 480);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormScaden")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_EQ(form.Label_nTot->text(), QStringLiteral("3"));
  form.JvSg->setCurrentCell(0, accounts::kDeadlineDate);
  form.markPaid();
  EXPECT_EQ(masters::TableCellText(*form.JvSg, 0, accounts::kDeadlinePaid), QStringLiteral("P"));
  ASSERT_TRUE(form.save());
  ASSERT_TRUE(accounts::LoadDeadlineList());
  EXPECT_EQ(accounts::DeadlineStore().DeadlineList.size(), 3);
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
  EXPECT_EQ(form.result(), QStringLiteral("2"));  // "Fine" gives back the initial text
  form.Button_Riporta->click();
  EXPECT_EQ(form.result(), QStringLiteral("2103"));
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
