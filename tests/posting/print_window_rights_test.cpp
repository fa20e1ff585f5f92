// "Stampa documento" for a user the administrator denied changes: each posting box is offered only
// where the user may change its book (warehouse, the clients' statements, the cash book, the
// deadlines) and the invoices themselves; "Stampa" then prints and posts to those books only, and
// a run asked to post to a book the user may not change posts nothing there and says why.
#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/messages.h"
#include "core/program_log.h"
#include "core/users.h"
#include "einvoice/forms/email_form.h"
#include "einvoice/mail_sending.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/forms/print_post_modulo_page.h"
#include "print_post_fixture.h"
#include "support/folder_bytes.h"
#include "support/logged_user.h"
#include "support/print_window_script.h"

namespace print_window_rights_test {

using posting::TFormFattSt;

class PrintWindowRightsTest : public print_post_fixture::PrintPostRunTest {
 protected:
  int cashBookPostings() { return int(Postings(6, 12).size()); }
};

TEST_F(PrintWindowRightsTest, TheBoxesAndThePrintPostOnlyToTheBooksTheUserMayChange) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<int, char>> letters;
    quint8 posted;  // the invoice's posted marks after "Stampa"
  };
  const Case cases[] = {
      {"every book free", {}, 15},
      {"the four books blocked", {{12, 'B'}, {10, 'B'}, {13, 'B'}, {14, 'B'}}, 0},
      {"the four books read only", {{12, 'N'}, {10, 'N'}, {13, 'N'}, {14, 'N'}}, 0},
      {"the invoices read only", {{6, 'N'}}, 0},
      {"the cash book read only", {{13, 'N'}}, 1 | 2 | 8},
      {"the warehouse and the deadlines blocked", {{12, 'B'}, {14, 'B'}}, 2 | 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveInvoice(++n);
    core::Users() = {};
    testing_support::LogInUserWith(c.letters);
    port.clear();
    const int jobsBefore = jobFiles();
    const int entriesBefore = cashBookPostings();
    testing_support::InPrintWindow(1, n, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      const std::pair<QCheckBox*, quint8> boxes[] = {
          {f.CheckBox1_Mag, 1}, {f.CheckBox2_Eco, 2}, {f.CheckBox5_Pno, 4}, {f.CheckBox4_Sca, 8}};
      for (const auto& [box, bit] : boxes) {
        EXPECT_EQ(box->isHidden(), (c.posted & bit) == 0) << box->text().toStdString();
        if (!box->isHidden()) EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
      }
      EXPECT_EQ(f.CheckBox13->isHidden(), c.posted == 0) << "\"Consenti Modifica\" with no box to change";
      EXPECT_EQ(f.PageControl1->isTabVisible(2), (c.posted & 4) != 0) << "the \"Prima Nota\" page";
      QTest::mouseClick(f.BitBtn1_St, Qt::LeftButton);
      f.BitBtn2->click();
    });
    EXPECT_EQ(jobFiles(), jobsBefore + 1) << "printing is a read";
    EXPECT_EQ(StoredKey(n).ScaricatoMag, c.posted);
    EXPECT_EQ(cashBookPostings() - entriesBefore, (c.posted & 4) != 0 ? 1 : 0);
    EXPECT_EQ(port.boxes().size(), 0u) << port.boxes().value(0).text.toStdString();
  }
}

// A user who may only look at the invoices and the parameters: the window says so in its title,
// prints, and keeps the kind's layouts and their default as they are.
TEST_F(PrintWindowRightsTest, AReadOnlyUserPrintsButChangesNoLayoutOrDefault) {
  SaveInvoice(1);
  testing_support::LogInUserWith({{6, 'N'}, {17, 'N'}});
  testing_support::InPrintWindow(1, 1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stampa Fattura (sola lettura)"));
    auto* page = dynamic_cast<posting::TFormFattStModulo*>(f.PageControl1->widget(1));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->BitBtn3->isEnabled()) << "\"Modifica\" of the layout";
    EXPECT_FALSE(page->Button_def->isEnabled()) << "\"Default\"";
    EXPECT_TRUE(page->Button1->isEnabled()) << "\"Sfoglia ...\" chooses what this print uses";
    EXPECT_TRUE(f.BitBtn1_St->isEnabled());
    f.BitBtn2->click();
  });
}

// "Email" > "Dati Account" for a user who may only look at the parameters: the account shows, but
// "Consenti la modifica dei Dati Account" is not offered and "Salva Dati Account" never shows; no
// file changes. The save itself refuses such a user and says so. A user free on the parameters
// is offered both and saves.
TEST_F(PrintWindowRightsTest, TheMailAccountIsSavedOnlyByAUserWhoMayChangeTheParameters) {
  SaveInvoice(1);
  einvoice::InstallEmailForm();
  const auto uninstall = qScopeGuard([] { einvoice::SetEmailFormOpener(nullptr); });
  // Every file but the error log and the invoice's PDF the mail attaches (made for any user).
  const auto files = [this] {
    testing_support::FolderBytes all = testing_support::ReadTreeBytes(dataFolder());
    all.remove(QDir(dataFolder()).relativeFilePath(core::GetErrorLogFile()));
    all.removeIf([](const auto& file) { return file.key().endsWith(QStringLiteral(".pdf")); });
    return all;
  };
  for (const char parameters : {'N', 'L'}) {
    SCOPED_TRACE(parameters == 'N' ? "parameters read only" : "parameters free");
    core::Users() = {};
    testing_support::LogInUserWith({{17, parameters}});
    port.clear();
    const testing_support::FolderBytes before = files();
    bool modifyOffered = false, saveShown = false;
    testing_support::InPrintWindow(1, 1, posting::PrintPurpose::Print, [&](TFormFattSt& f) {
      testing_support::ModalScript mail({testing_support::On<einvoice::TFormEmail>([&](einvoice::TFormEmail& m) {
        QTabBar* tabs = m.PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());  // "Dati Account"
        QCheckBox* modify = m.CheckBox_Modifica;
        QTest::mouseClick(modify, Qt::LeftButton, {}, QPoint(6, modify->height() / 2));
        modifyOffered = modify->isEnabled() && modify->isChecked();
        saveShown = m.Button_SalvaAccount->isVisible();
        if (saveShown) QTest::mouseClick(m.Button_SalvaAccount, Qt::LeftButton);
        m.reject();
      })});
      mail.start();
      QTest::mouseClick(f.Button_Email, Qt::LeftButton);
      EXPECT_EQ(mail.done(), 1u) << "the mail window did not open";
      f.BitBtn2->click();
    });
    const QStringList changed = testing_support::ChangedPaths(before, files());
    EXPECT_EQ(modifyOffered, parameters == 'L');
    EXPECT_EQ(saveShown, parameters == 'L');
    if (parameters == 'L') {
      EXPECT_FALSE(changed.isEmpty()) << "the account saved";
      EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("I parametri sono stati salvati")));
      continue;
    }
    EXPECT_EQ(changed.join(u' ').toStdString(), "");
    // The save as such, reached by no control of this user's window, refuses too.
    port.clear();
    core::MessagesGlobals() = {};
    einvoice::EmailSession session;
    EXPECT_FALSE(einvoice::SaveAccountPage(session));
    EXPECT_EQ(port.messageTexts().join(u'|').toStdString(), "Errore: Accesso \"Parametri\" non autorizzato");
    EXPECT_EQ(testing_support::ChangedPaths(before, files()).join(u' ').toStdString(), "");
  }
}

// A run asked to post where the user may not change (the window offers no such box, yet a run
// that came with it ticked): the invoices' module and each book's are asked as a change, and told.
TEST_F(PrintWindowRightsTest, ARunPostsNothingWhereTheUserMayNotChange) {
  SaveInvoice(1);
  SaveInvoice(2);
  SaveInvoice(3);
  struct Case {
    const char* name;
    std::initializer_list<std::pair<int, char>> letters;
    int invoice;
    quint8 posted;
    const char* told;
  };
  const Case cases[] = {
      {"the invoices read only", {{6, 'N'}}, 1, 0, "Errore: Accesso \"Fatture Clienti\" non autorizzato"},
      {"the statements blocked", {{10, 'B'}}, 2, 4 | 8, "Errore: Accesso \"E/C Clienti\" non autorizzato"},
      {"the cash book read only", {{13, 'N'}}, 3, 2 | 8, "Errore: Accesso \"Prima Nota\" non autorizzato"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::Users() = {};
    testing_support::LogInUserWith(c.letters);
    OpenRun();
    Select(c.invoice, c.invoice);
    port.clear();
    ASSERT_TRUE(posting::PrintAndPostDocuments(posting::CurrentLayout(),
                                               {.skipPrintDialog = true, .noPrint = true, .post = true}));
    EXPECT_EQ(StoredKey(c.invoice).ScaricatoMag, c.posted);
    ASSERT_FALSE(port.boxes().isEmpty());
    EXPECT_EQ(port.boxes()[0].text.toStdString(), c.told);
  }
}

}  // namespace print_window_rights_test
