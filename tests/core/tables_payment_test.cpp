// Payment kinds, register codes and departments, and descriptions fitted to the register.
#include "core/tables_payment.h"

#include "core/payment_kinds.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;
using TablesPaymentTest = testing_support::DataFolderTest;

// The kind is a position, counted from 0, in the list DefaultPaymentNames returns. A number
// outside it, above or below, falls back to the first, "Contanti".
TEST_F(TablesPaymentTest, KindNamesAndCustomNames) {
  EXPECT_EQ(GetPaymentKindName(2), QStringLiteral("Bancomat"));
  EXPECT_EQ(GetPaymentKindName(5), QStringLiteral("Ticket"));
  EXPECT_EQ(GetPaymentKindName(9), QStringLiteral("Contanti"));
  EXPECT_EQ(GetPaymentKindName(-1), QStringLiteral("Contanti"));
  EXPECT_EQ(DefaultPaymentNames(), QStringLiteral("Contanti|Carta|Bancomat|Assegno|Non riscosso|Ticket|"));
  // A custom name is trimmed. A blank entry, such as kind 1, or one past the end of the list, such
  // as kind 4, takes the default name.
  SystemData().RegisterPaymentNames = QStringLiteral("Cash| |Bancomat Poste |");
  EXPECT_EQ(GetCustomPaymentName(0), QStringLiteral("Cash"));
  EXPECT_EQ(GetCustomPaymentName(1), QStringLiteral("Carta"));
  EXPECT_EQ(GetCustomPaymentName(2), QStringLiteral("Bancomat Poste"));
  EXPECT_EQ(GetCustomPaymentName(4), QStringLiteral("Non riscosso"));
}

TEST_F(TablesPaymentTest, RegisterCodes) {
  // The short setting is trimmed to "1|3|", then each character of "1332" is added as an entry of
  // its own, then two blank entries. Kind 5 therefore finds the 2, and kind 6 finds a blank.
  SystemData().RegisterPaymentCodes = QStringLiteral(" 1|3| ");
  InitRegisterPaymentCodes(QStringLiteral("1332"));
  EXPECT_EQ(SystemData().RegisterPaymentCodes, QStringLiteral("1|3|1|3|3|2| | |"));
  EXPECT_EQ(GetRegisterPaymentCode(1), QStringLiteral("3"));
  EXPECT_EQ(GetRegisterPaymentCode(5), QStringLiteral("2"));
  EXPECT_EQ(GetRegisterPaymentCode(6), QStringLiteral("7"));  // blank: kind + 1

  SystemData().RegisterPaymentCodes = QStringLiteral("1|2|3|4|5|");  // 10 characters: kept
  InitRegisterPaymentCodes(QStringLiteral("133245"));
  EXPECT_EQ(SystemData().RegisterPaymentCodes, QStringLiteral("1|2|3|4|5|"));
}

TEST_F(TablesPaymentTest, DepartmentsAndDescriptionLength) {
  SystemDataState& s = SystemData();
  s.RegisterMainDepartment = 3;
  // Departments are numbered from 1 in the order of these rates, so 10 belongs to department 2.
  s.RegisterDepartmentVatCodes = {22, 10, 4, 0};
  s.RegisterDepartmentsByVat = false;  // "Fisso"
  for (const double rate : {22.0, 10.0, 4.0, 0.0}) EXPECT_EQ(GetRegisterDepartment(rate), 3);
  s.RegisterDepartmentsByVat = true;  // "Variabile in base all'IVA"
  // 10.4 still finds the rate 10. A rate of 5 matches none and goes to the main department.
  EXPECT_EQ(GetRegisterDepartment(10.4), 2);
  EXPECT_EQ(GetRegisterDepartment(5), 3);
  // A main department beyond the four that exist is brought back to 4.
  s.RegisterMainDepartment = 9;
  EXPECT_EQ(GetRegisterDepartment(5), 4);

  struct Case {
    int width;
    int kind;
    int length;
  };
  // Width 0 leaves the length to the register's kind; a width that is set replaces it, as 40 does
  // for kind 12, which has 24 of its own.
  const Case cases[] = {{0, 12, 24}, {0, 13, 32}, {0, 10, 20}, {40, 12, 40}};
  for (const Case& c : cases) {
    s.RegisterDescriptionWidth = c.width;
    s.RegisterKind = c.kind;
    EXPECT_EQ(GetRegisterDescriptionLength(), c.length);
  }
}

TEST_F(TablesPaymentTest, AbbreviateWordsToFit) {
  struct Case {
    const char* text;
    int max;
    const char* result;
  };
  // The first text has 26 characters. "Descr." alone brings it to 21, still over 20, so "articolo"
  // is shortened as well, giving 17. Runs of blanks shrink to one. The last text would not fit in
  // 16 even with "Descr.", so it ends in a plain cut.
  const Case cases[] = {
      {"Descrizione lunga articolo", 20, "Descr. lunga art."},
      {"  Penna   blu ", 20, "Penna blu"},
      {"Descrizione lunga articolo", 14, "Descrizione lu"},  // 14 or less: only cut
      {"Descrizione lunga articolo", 10, "Descrizion"},
      {"Xyzzy Qwrtp Bcdfgh Descrizione", 16, "Xyzzy Qwrtp Bcdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AbbreviateWordsToFit(QString::fromUtf8(c.text), c.max), QString::fromUtf8(c.result));
  }
}

TEST_F(TablesPaymentTest, ConfirmMailSent) {
  // Answer 1 means yes, and an empty argument brings up the default question.
  port.answerNext(1);
  EXPECT_TRUE(ConfirmMailSent({}));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("La mail è stata inviata con successo?"));
  port.answerNext(2);
  EXPECT_FALSE(ConfirmMailSent(QStringLiteral("Inviata?")));
  // With the question switched off the mail counts as sent and no box appears: the count stays at
  // the two already shown.
  Tables().MailSentQuestionOff = true;
  EXPECT_TRUE(ConfirmMailSent({}));
  EXPECT_EQ(port.boxes().size(), 2);
}

}  // namespace
