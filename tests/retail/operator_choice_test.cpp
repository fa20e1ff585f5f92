// The operator choice: the choices offered, the operator chosen, radio or list by count.
#include "retail/operator_choice.h"

#include <gtest/gtest.h>

#include "core/users.h"
#include "retail/forms/operator_choice_form.h"
#include "retail/retail_parameters.h"
#include "retail/retail_services.h"
#include "retail/retail_state.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

// Writes operators and options into the global retail state, then checks what the choice makes of
// them. Operators travel as plain texts: OperatorChoiceTexts lists them, the form shows them as
// radio buttons or a list, and OperatorOfChoice turns the chosen text back into a number, 0 being
// the generic user.
class OperatorChoiceTest : public testing_support::FormsTest {
 protected:
  static void SetOperators(const QStringList& names) {
    // Operators are numbered from 1. Past the end of the names, value() gives an empty string, so
    // the remaining slots are cleared and switched off whatever an earlier call left there.
    for (int i = 1; i <= 30; ++i) {
      retail::RetailServices().RetailOperatorNames[i] = names.value(i - 1);
      retail::RetailServices().RetailOperatorActive[i] = i <= names.size();
    }
  }
};

// Whether the sale's operators are the program's users, and whether the sale asks its operator,
// from the two retail options and the program's access control.
TEST_F(OperatorChoiceTest, OperatorsAreLoginUsersOnlyWithPasswordsAndAccessControl) {
  struct Case {
    bool several, withPassword, accessControl, loginUsers, ask;
  };
  // The operators are login users when both the password option and access control are on, even
  // with several operators off, as in the last row. The sale asks when there are several operators
  // and they are not login users.
  const Case cases[] = {
      {false, false, false, false, false}, {true, false, false, false, true}, {true, true, false, false, true},
      {true, false, true, false, true},    {true, true, true, true, false},   {false, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.several << c.withPassword << c.accessControl);
    retail::RetailServices().RetailMultiOperator = c.several;  // "Gestire più utenti ..."
    retail::RetailParams().RetailOperatorsWithPassword =
        c.withPassword;  // "Associare agli Utenti registrati con password"
    core::Users().AccessControlOn = c.accessControl;
    EXPECT_EQ(retail::OperatorsAreLoginUsers(), c.loginUsers);
    EXPECT_EQ(retail::AskRetailOperator(), c.ask);
  }
}

TEST_F(OperatorChoiceTest, SameNameGivesTheLowerNumber) {
  SetOperators({QStringLiteral("Anna"), QStringLiteral("Marco"), QStringLiteral("Marco")});
  // With number 2 switched off, the name finds number 3; once it is active again, the lower number
  // wins.
  retail::RetailServices().RetailOperatorActive[2] = false;
  EXPECT_EQ(retail::OperatorOfChoice(QStringLiteral("Marco")), 3);
  retail::RetailServices().RetailOperatorActive[2] = true;
  EXPECT_EQ(retail::OperatorOfChoice(QStringLiteral("Marco")), 2);
  EXPECT_EQ(retail::OperatorOfChoice(QStringLiteral("\"Utente generico\"")), 0);
}

TEST_F(OperatorChoiceTest, NoActiveOperatorOffersOnlyTheGenericUserAsRadio) {
  SetOperators({});
  EXPECT_EQ(retail::OperatorChoiceTexts(), QStringList{QStringLiteral("\"Utente generico\"")});
  retail::OperatorChoiceForm form;
  form.fill(retail::OperatorChoiceTexts(), true);
  EXPECT_FALSE(form.listMode());
  testing_support::SaveFormShot(form, QStringLiteral("OperatorChoiceRadio"));
}

TEST_F(OperatorChoiceTest, SevenChoicesSwitchToTheList) {
  SetOperators({QStringLiteral("Anna"), QStringLiteral("Marco"), QStringLiteral("Giulia"), QStringLiteral("Luca"),
                QStringLiteral("Sara"), QStringLiteral("Paolo")});
  // Six operators and the generic user make seven. The count is asserted first, since the list
  // mode checked below depends on it.
  ASSERT_EQ(retail::OperatorChoiceTexts().size(), 7);
  retail::OperatorChoiceForm form;
  form.fill(retail::OperatorChoiceTexts(), true);
  EXPECT_TRUE(form.listMode());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormScUtente")));
}

}  // namespace
