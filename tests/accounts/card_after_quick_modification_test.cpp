// The monthly card after a quick modification run from it ("Codici", then "Mod" on a code): the card shows what the
// modification wrote, keeps the rows the user typed meanwhile, and saving it never writes the old codes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <utility>
#include <vector>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/movement_code_forms.h"
#include "accounts/forms/quick_modification_form.h"
#include "core/forms/typed_date_edit.h"
#include "core/text_file.h"
#include "march_cash_card.h"
#include "support/data_folder_test.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

using accounts::CardRow;
using accounts::CardRows;
using testing_support::ModalScript;
using testing_support::On;

// Checks how the rows shown on a card are reconciled with a month file that changed underneath.
// The first test calls MergeCardWithFile on rows in memory; the others drive the real forms
// through a ModalScript, whose steps must stand in the order in which the dialogs come to the
// front. Row builds a card row, and Codes condenses a card to one line for comparison. The form
// tests start from the March card written to disk, and the saving test reads that file again at
// the end to see what was stored.
CardRow Row(const char* day, const char* code, const char* note, const char* in, const char* out, const char* number) {
  return {QString::fromUtf8(day), QString::fromUtf8(code), QString::fromUtf8(note),
          QString::fromUtf8(in),  QString::fromUtf8(out),  QString::fromUtf8(number)};
}

// Gives "E0001/101 U0010/102" in row order. Blank rows are left out, and so are amounts, which is
// why the merge test checks the row count and the changed expense separately.
QString Codes(const CardRows& rows) {
  QStringList out;
  for (const CardRow& r : rows)
    if (accounts::IsFilledCardRow(r)) out << r[accounts::kCardCode] + QLatin1Char('/') + r[accounts::kCardNumber];
  return out.join(QLatin1Char(' '));
}

// A three-way comparison: the rows shown now, the rows as they were before, and the rows now on
// file. A row equal to its earlier state follows the file; one that differs from it is the user's
// and stays.
TEST(CardMergeWithFileTest, UntouchedRowsTakeTheFileTypedRowsStay) {
  const CardRows before = {Row("02", "E0001", "Rossi", "1.220,00", "", "101"),
                           Row("05", "U0010", "Affitto", "", "800,00", "102"),
                           Row("09", "U0002", "Bianchi", "", "245,30", "103"),
                           {}};
  // Differs from the earlier rows only in the code of number 101.
  const CardRows modified = {Row("02", "E0002", "Rossi", "1.220,00", "", "101"),
                             Row("05", "U0010", "Affitto", "", "800,00", "102"),
                             Row("09", "U0002", "Bianchi", "", "245,30", "103"),
                             {}};
  // With the rent gone, 103 moves up to the second place, so matching by position would compare it
  // with 102.
  const CardRows deletedRent = {
      Row("02", "E0001", "Rossi", "1.220,00", "", "101"), Row("09", "U0002", "Bianchi", "", "245,30", "103"), {}};
  CardRows typed = before;
  typed[3] = Row("12", "E0001", "Nuovo", "50,00", "", "104");
  CardRows rentChanged = before;
  // Number 102 stays the same, so the row is still the rent, but no longer as it was before.
  rentChanged[1][accounts::kCardExpense] = QStringLiteral("900,00");
  // Two blank rows at the end keep the card at four rows after the removal.
  CardRows rentRemoved = {before[0], before[2], {}, {}};
  // Number 110 sits at the index where the typed card has its 104, so the merge has to keep both.
  const CardRows appended = {before[0], before[1], before[2], Row("20", "U0002", "Altro", "", "10,00", "110")};
  // The removed row shows why the earlier state is needed: 102 is on file but not on the card, and
  // only its presence in the earlier rows tells a removal by the user from a posting new on file.
  const struct {
    const char* name;
    CardRows shown, now;
    const char* codes;
  } cases[] = {
      {"code changed on file, card untouched", before, modified, "E0002/101 U0010/102 U0002/103"},
      {"a row typed on the card stays", typed, modified, "E0002/101 U0010/102 U0002/103 E0001/104"},
      {"a row changed on the card stays as typed", rentChanged, deletedRent, "E0001/101 U0010/102 U0002/103"},
      {"an untouched row deleted on file goes", before, deletedRent, "E0001/101 U0002/103"},
      {"a row removed on the card does not come back", rentRemoved, modified, "E0002/101 U0002/103"},
      {"a posting new on file comes after the last filled row", typed, appended,
       "E0001/101 U0010/102 U0002/103 E0001/104 U0002/110"},
      {"nothing changed on file", typed, before, "E0001/101 U0010/102 U0002/103 E0001/104"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CardRows merged = accounts::MergeCardWithFile(c.shown, before, c.now);
    EXPECT_EQ(Codes(merged).toStdString(), c.codes);
    // The card must not shrink, even when the file has fewer rows: the deleted-rent file has three
    // against the four shown.
    EXPECT_GE(merged.size(), c.shown.size());
  }
  const CardRows merged = accounts::MergeCardWithFile(rentChanged, before, modified);
  EXPECT_EQ(merged[1][accounts::kCardExpense].toStdString(), "900,00");
}

class CardAfterQuickModificationTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts_testing::WriteMarchCashCard();
    accounts::InstallCashBookForms();
  }
};

// The card of March 2021: a new row typed (not saved), then the codes table opened by "Codici" or through the code
// list's "Ins" ("Scelta"), E0001's row, "Mod", E0001 into E0002 up to 31/12/2021; back on the card the rent changed
// to 900 and OK.
TEST_F(CardAfterQuickModificationTest, TheCardShowsTheModificationAndSavingKeepsIt) {
  // Sends the text to whatever has the focus, then Return. The calls in a row below rely on Return
  // moving on to the next cell.
  const auto type = [](const QString& text) {
    testing_support::TypeWhereTheFocusIs(text);
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
  };
  for (const bool throughTheList : {false, true}) {
    SCOPED_TRACE(throughTheList ? "Scelta, Ins" : "Codici");
    // The first pass saves its changes to the file, so the second needs the March card written
    // afresh.
    accounts_testing::WriteMarchCashCard();
    port.answerUnscripted(2);  // the codes table closed without saving its codes
    QString codesBack, typedBack, label;
    // The steps common to both passes. The codes table appears twice, before the quick
    // modification and again once that closes, so it needs two steps.
    const auto modify = [&] {
      return std::vector<ModalScript::Step>{
          On<accounts::TFormCodMov>([&](accounts::TFormCodMov& codes) {
            testing_support::ClickGridCell(*codes.Grids.income_, 0, 1);
            // The click opens another dialog, so it is left to the event loop: made directly, it
            // would not return to this step until that dialog had closed.
            QTimer::singleShot(0, &codes, [&codes] { QTest::mouseClick(codes.Button_Mod, Qt::LeftButton); });
          }),
          On<accounts::TFormpModDaa>([&](accounts::TFormpModDaa& quick) {
            QTest::mouseClick(quick.Edit_Al, Qt::LeftButton);
            // Selects the date already there, so that the typed one replaces it.
            testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
            testing_support::TypeWhereTheFocusIs(QStringLiteral("31/12/2021"));
            QTest::mouseClick(quick.Edit_ACod, Qt::LeftButton);
            testing_support::TypeWhereTheFocusIs(QStringLiteral("E0002"));
            QTest::mouseClick(quick.Button_Esegui, Qt::LeftButton);
            label = quick.Label_Ris->text();
            testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
            // A fallback in case Escape did not close the form, which would otherwise stay in
            // front of the steps that follow.
            if (quick.isVisible()) quick.close();
          }),
          On<accounts::TFormCodMov>(
              [&](accounts::TFormCodMov& codes) { QTest::mouseClick(codes.Button_Ann, Qt::LeftButton); })};
    };
    std::vector<ModalScript::Step> steps{On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      // Row 3 is the first blank one, after the three postings of the file.
      testing_support::ClickGridCell(*card.JvSg, 3, accounts::kCardDay);
      type(QStringLiteral("12"));
      type(QStringLiteral("E0001"));
      type(QStringLiteral("Acconto Verdi"));
      type(QStringLiteral("50"));
      QToolButton* button = throughTheList ? card.Button_Scelta : card.Button_Codici;
      QTimer::singleShot(0, &card, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    })};
    // By this road the code list opens before the codes table and comes back after it, hence one
    // step here and another after the common ones.
    if (throughTheList)
      steps.push_back(On<accounts::TFormScCod>([](accounts::TFormScCod& list) {
        QTimer::singleShot(0, &list, [&list] { QTest::mouseClick(list.Button_Ins, Qt::LeftButton); });
      }));
    for (ModalScript::Step& step : modify()) steps.push_back(std::move(step));
    if (throughTheList)
      steps.push_back(On<accounts::TFormScCod>(
          [](accounts::TFormScCod& list) { QTest::mouseClick(list.Button_Ann, Qt::LeftButton); }));
    steps.push_back(On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
      // Read before the next edit and before saving, so these values show what the card itself
      // displays on return.
      codesBack = card.cellText(0, accounts::kCardCode);
      typedBack = card.cellText(3, accounts::kCardCode) + QLatin1Char(' ') + card.cellText(3, accounts::kCardNote);
      testing_support::ClickGridCell(*card.JvSg, 1, accounts::kCardExpense);
      type(QStringLiteral("900"));
      QTest::mouseClick(card.Button_OK, Qt::LeftButton);
    }));
    ModalScript script(std::move(steps));
    script.start();
    EXPECT_TRUE(accounts::RunCashBookCard());
    // Only the stored posting 101 counts: the new E0001 row was not yet saved, so it keeps its
    // code.
    EXPECT_EQ(label.toStdString(), "Modificata 1 reg.");
    EXPECT_EQ(codesBack.toStdString(), "E0002");
    EXPECT_EQ(typedBack.toStdString(), "E0001 Acconto Verdi");
    // Emptying the list first makes sure that what is compared comes from the file.
    accounts::ClearPostings();
    accounts::LoadPostings(accounts::GetPostingFileName(3, 2021), true);
    QStringList onDisk;
    for (const accounts::PostingEntry& p : accounts::CashBookStore().PostingList)
      onDisk << p.code + QLatin1Char(' ') + QString::number(p.amount);
    accounts::ClearPostings();
    // One result from each source: E0002 from the quick modification, 900 from the edit on the
    // card, U0002 untouched, and 50 from the typed row.
    EXPECT_EQ(onDisk.join(QStringLiteral(", ")).toStdString(), "E0002 1220, U0010 900, U0002 245.3, E0001 50");
    port.clear();
  }
}

// The month file cannot be read when the codes table closes (damaged meanwhile): the card keeps every row it shows.
TEST_F(CardAfterQuickModificationTest, AMonthFileThatCannotBeReadEmptiesNoRowOfTheCard) {
  port.answerUnscripted(2);
  QString shown;
  ModalScript script(
      {On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
         // Overwritten while the card is open, after its rows were loaded. A failed ASSERT leaves
         // only this lambda, and the click below is then not scheduled.
         ASSERT_TRUE(core::WriteTextLines(accounts::GetPostingFileName(3, 2021),
                                          {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
         QTimer::singleShot(0, &card, [&card] { QTest::mouseClick(card.Button_Codici, Qt::LeftButton); });
       }),
       On<accounts::TFormCodMov>(
           [&](accounts::TFormCodMov& codes) { QTest::mouseClick(codes.Button_Ann, Qt::LeftButton); }),
       On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
         // Taken before the card is left, from the rows it holds after the codes table closed.
         shown = Codes(card.rows());
         QTest::mouseClick(card.Button_Ann, Qt::LeftButton);
       })});
  script.start();
  accounts::RunCashBookCard();
  EXPECT_EQ(shown.toStdString(), "E0001/101 U0010/102 U0002/103");
}

}  // namespace
