// The code list opened by the monthly card's "Scelta" opens with the focus on the first income
// code, so the arrows the user presses first move along the codes and "OK" chooses the code
// reached for the card's row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "accounts/cash_book_card.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/movement_code_forms.h"
#include "accounts/movement_codes.h"
#include "core/text_file.h"
#include "march_cash_card.h"
#include "support/data_folder_test.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace code_chooser_opening_keys_test {

using testing_support::ModalScript;
using testing_support::On;

class CodeChooserOpeningKeysTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::InstallCashBookForms();
  }
  // The March card with a second income code, so the row reached is told from the first.
  static void writeCard() {
    accounts_testing::WriteMarchCashCard();
    ASSERT_TRUE(core::WriteTextLines(
        accounts::GetMovementCodeFileName(),
        {QStringLiteral("E0001"), QStringLiteral("Incassi da clienti"), QStringLiteral("E0002"),
         QStringLiteral("Incassi vari"), QStringLiteral("U0002"), QStringLiteral("Pagamento fornitori"),
         QStringLiteral("U0010"), QStringLiteral("Affitto locali")}));
  }
};

TEST_F(CodeChooserOpeningKeysTest, TheArrowsPressedFirstMoveAlongTheIncomeCodes) {
  const struct {
    const char* what;
    std::vector<Qt::Key> keys;  // sent where the focus is, then "OK" clicked
    const char* code;
  } cases[] = {
      {"OK at once", {}, "E0001"},
      {"Down, OK", {Qt::Key_Down}, "E0002"},
      {"Down, Down, Up, OK", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "E0002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(writeCard());
    port.answerUnscripted(2);  // the card closed without saving
    QString code;
    bool listOpen = true;
    ModalScript script({On<accounts::TFormpScheda>([](accounts::TFormpScheda& card) {
                          testing_support::ClickGridCell(*card.JvSg, 1, accounts::kCardCode);
                          QTimer::singleShot(0, &card,
                                             [&card] { QTest::mouseClick(card.Button_Scelta, Qt::LeftButton); });
                        }),
                        On<accounts::TFormScCod>([&](accounts::TFormScCod& list) {
                          for (Qt::Key key : c.keys) testing_support::PressWhereTheFocusIs(key);
                          QTest::mouseClick(list.Button_OK, Qt::LeftButton);
                          listOpen = list.isVisible();
                          if (listOpen) list.reject();
                        }),
                        On<accounts::TFormpScheda>([&](accounts::TFormpScheda& card) {
                          code = card.cellText(1, accounts::kCardCode);
                          QTest::mouseClick(card.Button_Ann, Qt::LeftButton);
                        })});
    script.start();
    accounts::RunCashBookCard();
    ASSERT_EQ(script.done(), 3u);
    EXPECT_FALSE(listOpen) << "the list chose and closed";
    EXPECT_EQ(code.toStdString(), c.code);
  }
}

}  // namespace code_chooser_opening_keys_test
