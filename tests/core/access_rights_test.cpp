// Access checks of modules, cash-book accounts and documents, and the administrator's check.
#include "core/access_rights.h"

#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "support/users_fixture.h"

namespace {

// Starts each test with access control on and MARIO logged in as user 1, whose letters give one
// access level per module. Tests change the login through login() and feed password prompts
// through the inherited answer() and cancelNext().
class AccessRightsTest : public users_testing::UsersTest {
 protected:
  void SetUp() override {
    UsersTest::SetUp();
    // Modules: 1 L, 2 N, 3 P, 4 B, 13 B, 24 N.
    defineUser(1, "MARIO", "UNO", "LNPBLLLLLLLLBLLLLLLLLLLNLL");
    // One letter only, against 26 for MARIO. ANNA serves as the other user, whose name and
    // password must not open MARIO's protected module.
    defineUser(2, "ANNA", "DUE", "L");
    // User 99 gets the refusing letter for all 26 modules, so an access granted to the
    // administrator can't come from the letters.
    defineUser(99, "", "", "BBBBBBBBBBBBBBBBBBBBBBBBBB");
    core::Users().AccessControlOn = true;
    login("MARIO", "UNO");
  }
  // Logs in without a prompt, then sets by hand the last login name and the administrator tick. An
  // ASSERT failing here ends only this helper, not the calling test.
  void login(const char* name, const char* password, bool administratorBox = false) {
    ASSERT_TRUE(core::CheckLogin(QString::fromLatin1(name), QString::fromLatin1(password), false));
    core::Customisation().LastLoginName = QString::fromLatin1(name);
    core::Users().AdministratorBoxTicked = administratorBox;
  }
};

TEST_F(AccessRightsTest, LettersOfTheLoggedUser) {
  struct Case {
    int module;
    bool change;
    bool allowed;
  };
  // Module 1 (L) may be changed, module 2 (N) may be opened but not changed, and module 4 (B) may
  // not even be opened. Module 26 checks the last letter of the string.
  const Case cases[] = {{1, true, true}, {2, false, true}, {2, true, false}, {4, false, false}, {26, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    EXPECT_EQ(core::CheckModuleAccess(c.module, c.change, false), c.allowed);
  }
  EXPECT_FALSE(core::CheckPurchaseCostAccess());
  // All refusals so far were asked for with the last argument false and so stayed silent; the next
  // call passes true and must give exactly one box.
  EXPECT_TRUE(port.messageTexts().isEmpty());
  EXPECT_FALSE(core::CheckModuleAccess(4, false, true));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Accesso \"Preventivi\" non autorizzato")));

  // With control off the blocked module 4 opens even for changes. Setting the shared flag alone
  // blocks it again, so either of the two flags is enough to turn control on.
  core::Users().AccessControlOn = false;
  EXPECT_TRUE(core::CheckModuleAccess(4, true, true));
  core::SharedCustomisation().SharedAccessControl = true;  // the shared choice counts as well
  EXPECT_FALSE(core::CheckModuleAccess(4, true, false));
}

// One check may take several prompts: ANNA's answer is passed over and a second prompt accepts
// MARIO, hence two prompts. The next check prompts again, so a password given once isn't
// remembered.
TEST_F(AccessRightsTest, ProtectedModuleAsksThePasswordEachTime) {
  answer("ANNA", "DUE");  // another user's name is ignored
  answer("MARIO", "UNO");
  EXPECT_TRUE(core::CheckModuleAccess(3, true, true));
  EXPECT_EQ(promptsShown, 2);
  EXPECT_EQ(lastPrompt.proposedName, QStringLiteral("MARIO"));
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);
  cancelNext();
  // The password is asked for even when the module is only to be read, and cancelling the prompt
  // counts as a refusal.
  EXPECT_FALSE(core::CheckModuleAccess(3, false, false));
  EXPECT_EQ(promptsShown, 3);
}

// Name and password are the same in both logins and only the tick differs. With it all modules
// open; without it the user is plain number 99 and the letters B apply.
TEST_F(AccessRightsTest, AdministratorBoxFreesEveryModuleTypedNameDoesNot) {
  login("AMMINISTRATORE", "TOLV REK", true);
  for (int m = 1; m <= core::kAccessModuleCount; ++m) EXPECT_TRUE(core::CheckModuleAccess(m, true, false)) << m;
  login("AMMINISTRATORE", "TOLV REK", false);
  EXPECT_EQ(core::Users().LoggedUserNumber, 99);
  EXPECT_FALSE(core::CheckModuleAccess(1, false, false));  // user 99's letters
}

TEST_F(AccessRightsTest, CashBookAccountsAndPartialAccesses) {
  // The list opens account P01 although module 13 is blocked for this user, and closes P09
  // although module 8 is open. "P0" is refused too, so the beginning of a listed name isn't a
  // match.
  core::Users().Users[1].PartialAccesses = QStringLiteral("P01-P03 BLOC DOC");
  EXPECT_TRUE(core::CheckCashBookAccountAccess(13, true, true, QStringLiteral("P01")));
  EXPECT_FALSE(core::CheckCashBookAccountAccess(8, true, true, QStringLiteral("P09")));
  EXPECT_FALSE(core::CheckCashBookAccountAccess(8, true, false, QStringLiteral("P0")));
  // The two refusals above differ in their third argument, and exactly one of them may show a box.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Accesso \"Incassi e Pagamenti\" non autorizzato")));
  EXPECT_TRUE(core::IsInsertOnlyUser());

  // The document first carries user 2 as the one who inserted it and is refused to user 1; with
  // number 1 in the same field it opens.
  documents::Doc().CurrentDocHeader.REC.NumUtenteIns5 = 2;
  EXPECT_FALSE(documents::CheckDocumentAccessSilently());
  EXPECT_FALSE(documents::CheckDocumentAccessWithMessage());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Accesso al documento non autorizzato")));
  documents::Doc().CurrentDocHeader.REC.NumUtenteIns5 = 1;
  EXPECT_TRUE(documents::CheckDocumentAccessWithMessage());
  EXPECT_FALSE(core::CheckNoOwnDocumentsRestriction(false));
}

// The check uses the login prompt without logging anyone in: after a correct answer user 1 is
// still logged in and the administrator box is still unticked.
TEST_F(AccessRightsTest, AdministratorPasswordCheckKeepsTheLogin) {
  answer("AMMINISTRATORE", "TOLV REK", true);
  EXPECT_TRUE(core::AdministratorPasswordCheck());
  EXPECT_EQ(lastPrompt.proposedName, QStringLiteral("AMMINISTRATORE"));
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);
  EXPECT_FALSE(core::Users().AdministratorBoxTicked);
  answer("AMMINISTRATORE", "ALTRA", true);
  EXPECT_FALSE(core::AdministratorPasswordCheck());
  answer("MARIO", "UNO");
  EXPECT_FALSE(core::AdministratorPasswordCheck());
  // A wrong password and a correct login of an ordinary user are both refused, yet only one box is
  // counted, as the same error isn't repeated within three seconds.
  EXPECT_EQ(port.messageTexts().filter(QStringLiteral("Accesso consentito al solo Amministratore")).size(), 1);
  core::AdvanceClock(10000);  // the same error again would be shown after three seconds
  cancelNext();               // "Annulla": nothing to tell
  EXPECT_FALSE(core::AdministratorPasswordCheck());
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(AccessRightsTest, ModulesOfKindsAndCaptions) {
  EXPECT_EQ(core::GetArchiveAccessModule(0), 3);
  EXPECT_EQ(core::GetArchiveAccessModule(6), 23);
  EXPECT_EQ(core::GetStatementAccessModule(1), 10);
  const int documentModules[] = {6, 5, 19, 4, 9, 21, 20};
  // Kinds count from 1 and the array from 0, so kind 4 is compared with entry 3, module 4. Kind
  // 30, checked next, shares that module.
  for (int kind = 1; kind <= 7; ++kind) EXPECT_EQ(documents::GetDocumentAccessModule(kind), documentModules[kind - 1]);
  EXPECT_EQ(documents::GetDocumentAccessModule(30), 4);
  EXPECT_EQ(core::GetModuleCaption(13), QStringLiteral("Prima Nota"));
  EXPECT_TRUE(core::GetModuleCaption(1).startsWith(QStringLiteral("Anagrafica ")));
  EXPECT_EQ(core::GetModuleCaption(5), QStringLiteral("DdT Clienti"));
  EXPECT_EQ(core::GetModuleCaption(6), QStringLiteral("Fatture Clienti"));
  // Modules 5 and 6 are captioned by the kinds' labels, as the program's names source gives them.
  core::ModuleCaptionNames renamed;
  renamed.ddts = QStringLiteral("Fatture Proforma");
  renamed.invoices = QStringLiteral("Parcelle");
  // The lambda holds its own copy of the names. The source stays set until it is replaced, so the
  // empty one at the end keeps the renamed captions from outliving this test.
  core::SetModuleCaptionNamesSource([renamed] { return renamed; });
  EXPECT_EQ(core::GetModuleCaption(5), QStringLiteral("Fatture Proforma"));
  EXPECT_EQ(core::GetModuleCaption(6), QStringLiteral("Parcelle"));
  core::SetModuleCaptionNamesSource({});
}

}  // namespace
