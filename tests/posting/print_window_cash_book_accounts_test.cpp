// "Stampa documento" asked to post an invoice's cash book with a line ticked and no account on its
// "Prima Nota" page: "Conti Prima Nota non definiti. Continuo" has "No" as its default, so Invio
// does nothing; "Sì" goes on to a run that posts and prints nothing (not the stock, the statement
// or the deadlines either, so nothing stands half posted), says which lines and which page to
// fill, and leaves the window open on that page. Without the window (a posting after a PDF or a
// mail, the summaries) the run refuses the same way.
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "core/program_log.h"
#include "posting/forms/posting_settings_page.h"
#include "posting/forms/print_post_dialog_form.h"
#include "print_post_fixture.h"
#include "support/folder_bytes.h"
#include "support/print_window_script.h"

namespace print_window_cash_book_accounts_test {

using posting::TFormFattSt;
// The run's refusal naming the lines (its box says "Errore: " before it).
QString Refusal(const QString& lines, bool printing) {
  return QStringLiteral("Conti Prima Nota non definiti (") + lines +
         (printing ? QStringLiteral("): nessun documento stampato né contabilizzato.")
                   : QStringLiteral("): nessun documento contabilizzato.")) +
         QStringLiteral("\nScegliere il conto di ogni riga spuntata nella pagina \"Prima Nota\".");
}

class PrintWindowCashBookAccountsTest : public print_post_fixture::PrintPostRunTest {
 protected:
  static void inWindow(int n, const std::function<void(TFormFattSt&)>& act) {
    testing_support::InPrintWindow(1, n, posting::PrintPurpose::Print, act);
  }
  static void click(QWidget* w) {
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
  }
  static void clickBox(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
  static posting::TPagePrimaNota* showPrimaNota(TFormFattSt& f) {
    QTabBar* tabs = f.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    return dynamic_cast<posting::TPagePrimaNota*>(f.PageControl1->currentWidget());
  }
  static void showDocumentPage(TFormFattSt& f) {
    QTabBar* tabs = f.PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  }
  // Every file of the data folder but the error log a box writes to.
  testing_support::FolderBytes files() const {
    testing_support::FolderBytes all = testing_support::ReadTreeBytes(dataFolder());
    all.remove(QDir(dataFolder()).relativeFilePath(core::GetErrorLogFile()));
    return all;
  }
};

// "Azzera" on the "Prima Nota" page, then "Contabilizza" or "Stampa": Invio on the question, or
// "Sì" and the refusal; either way every file as it was, the window still open.
TEST_F(PrintWindowCashBookAccountsTest, NoAccountOnThePrimaNotaPagePostsNothingWhateverTheAnswer) {
  struct Case {
    const char* name;
    QPushButton* TFormFattSt::*button;
    bool si;
  };
  const Case cases[] = {{"Contabilizza, Invio", &TFormFattSt::BitBtn6, false},
                        {"Contabilizza, Sì", &TFormFattSt::BitBtn6, true},
                        {"Stampa, Sì", &TFormFattSt::BitBtn1_St, true}};
  SaveInvoice(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    testing_support::FolderBytes before;
    QStringList changed;
    bool stillOpen = false;
    QWidget* pageShown = nullptr;
    posting::TPagePrimaNota* page = nullptr;
    inWindow(1, [&](TFormFattSt& f) {
      page = showPrimaNota(f);
      ASSERT_NE(page, nullptr);
      clickBox(page->CheckBox12);  // "Consenti Modifica"
      port.answerNext(1);          // "Confermi azzeramento campi"
      click(page->Button2);        // "Azzera"
      for (QComboBox* account : page->ComboBoxes) EXPECT_EQ(account->currentText(), QString());
      showDocumentPage(f);
      before = files();
      if (c.si)
        port.answerNext(1);
      else
        port.pressInvioNext();
      click(f.*c.button);
      changed = testing_support::ChangedPaths(before, files());
      stillOpen = f.isVisible();
      pageShown = f.PageControl1->currentWidget();
      click(f.BitBtn2);
    });
    QStringList expected{QStringLiteral("Confermi azzeramento campi"),
                         QStringLiteral("Conti Prima Nota non definiti. Continuo")};
    if (c.si)
      expected << QStringLiteral("Errore: ") +
                      Refusal(QStringLiteral("Imponibile, Imposta, Totale"), c.button == &TFormFattSt::BitBtn1_St);
    ASSERT_EQ(port.boxes().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) EXPECT_EQ(port.boxes()[i].text, expected[i]);
    EXPECT_EQ(port.boxes()[1].defaultButton, core::DefaultButton::No);
    EXPECT_TRUE(stillOpen);
    if (c.si) EXPECT_EQ(pageShown, page) << "the window shows the page to fill";
    EXPECT_EQ(changed.join(u' ').toStdString(), "") << "stock, cash book, statement, deadlines and marks as they were";
    EXPECT_EQ(jobFiles(), 0);
  }
}

// "Prima Nota" ticked on the "Documento" page with every line of the "Prima Nota" page unticked:
// the run would post no cash-book entry, so the question comes as for a line without account.
// Invio ("No") posts and prints nothing; "Sì" prints and posts the other books, no cash-book entry.
TEST_F(PrintWindowCashBookAccountsTest, NoLineTickedOnThePrimaNotaPageAsksBeforeTheRun) {
  SaveInvoice(1);
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si ? "Sì" : "Invio");
    port.clear();
    testing_support::FolderBytes before;
    QStringList changed;
    bool stillOpen = false;
    inWindow(1, [&](TFormFattSt& f) {
      posting::TPagePrimaNota* page = showPrimaNota(f);
      ASSERT_NE(page, nullptr);
      clickBox(page->CheckBox12);  // "Consenti Modifica"
      for (QCheckBox* line : page->CheckBoxes) {
        ASSERT_TRUE(line->isChecked()) << line->text().toStdString();
        clickBox(line);
      }
      EXPECT_EQ(page->BuildPostingSettingsText().left(2), QStringLiteral("N|"));
      showDocumentPage(f);
      ASSERT_TRUE(f.CheckBox5_Pno->isChecked());
      before = files();
      if (si)
        port.answerNext(1);
      else
        port.pressInvioNext();
      click(f.BitBtn1_St);
      changed = testing_support::ChangedPaths(before, files());
      stillOpen = f.isVisible();
      if (stillOpen) click(f.BitBtn2);
    });
    ASSERT_FALSE(port.boxes().isEmpty());
    EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
    EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
    if (!si) {
      EXPECT_TRUE(stillOpen);
      EXPECT_EQ(changed.join(u' ').toStdString(), "") << "nothing printed or posted";
      EXPECT_EQ(jobFiles(), 0);
      EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
    } else {
      EXPECT_EQ(jobFiles(), 1);
      EXPECT_NE(StoredKey(1).ScaricatoMag, 0) << "the other books posted";
      for (int account : {4, 5, 6}) EXPECT_TRUE(Postings(account, 12).isEmpty()) << account;
    }
  }
}

// "-> PDF" of an invoice that posts when its PDF is made, with "Prima Nota" ticked and every line of
// the "Prima Nota" page unticked: the PDF is made, then the question comes as before a print.
// Invio posts nothing; "Sì" posts the other books and no cash-book entry.
TEST_F(PrintWindowCashBookAccountsTest, NoLineTickedAsksBeforeThePdfPosts) {
  SaveInvoice(1);
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si ? "Sì" : "Invio");
    port.clear();
    inWindow(1, [&](TFormFattSt& f) {
      posting::TPagePrimaNota* page = showPrimaNota(f);
      ASSERT_NE(page, nullptr);
      clickBox(page->CheckBox12);  // "Consenti Modifica"
      for (QCheckBox* line : page->CheckBoxes)
        if (line->isChecked()) clickBox(line);
      showDocumentPage(f);
      ASSERT_TRUE(f.CheckBox5_Pno->isChecked());
      // "più documenti": the PDF goes into the exchange folder without a name asked.
      QTest::mouseClick(f.RadioButton4, Qt::LeftButton, {}, QPoint(8, f.RadioButton4->height() / 2));
      ASSERT_TRUE(f.RadioButton4->isChecked());
      if (si)
        port.answerNext(1);
      else
        port.pressInvioNext();
      click(f.BitBtn_Pdf);
      click(f.BitBtn2);
    });
    ASSERT_FALSE(port.boxes().isEmpty());
    EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Conti Prima Nota non definiti. Continuo"));
    EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No);
    EXPECT_NE(StoredKey(1).StampatoDoc3 & 2, 0) << "the PDF is made (its mark) whatever the answer";
    if (!si) {
      EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
      EXPECT_TRUE(Statement().isEmpty());
    } else {
      EXPECT_NE(StoredKey(1).ScaricatoMag, 0) << "the other books posted";
    }
    for (int account : {4, 5, 6}) EXPECT_TRUE(Postings(account, 12).isEmpty()) << account;
  }
}

// An invoice whose stored rows name an account no longer listed for its VAT (as a posting of an
// earlier setting left them): the page shows the others in place and the VAT line without
// account; "Sì" names that line alone, and nothing is posted.
TEST_F(PrintWindowCashBookAccountsTest, ALineWhoseAccountIsNotListedIsNamedAlone) {
  SaveInvoice(1, 12, 12, 1,
              [] { documents::DocHeader().sRegPnotaDoc = QStringLiteral("S|4|EIF01|S|12|EIF01|S|6|EIF01|"); });
  port.answerNext(1);
  inWindow(1, [&](TFormFattSt& f) {
    posting::TPagePrimaNota* page = showPrimaNota(f);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ComboBoxes[0]->currentText(), QStringLiteral("04  Imponibile"));
    EXPECT_EQ(page->ComboBoxes[1]->currentText(), QString());
    EXPECT_EQ(page->ComboBoxes[2]->currentText(), QStringLiteral("06  Totale Fatture Emesse"));
    showDocumentPage(f);
    click(f.BitBtn6);
    click(f.BitBtn2);
  });
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes()[1].text, QStringLiteral("Errore: ") + Refusal(QStringLiteral("Imposta"), false));
  EXPECT_EQ(StoredKey(1).ScaricatoMag, 0);
  for (int account : {4, 6}) EXPECT_TRUE(Postings(account, 12).isEmpty()) << account;
  EXPECT_TRUE(Statement().isEmpty());
  EXPECT_EQ(Deadlines(), 0);
}

// Without the window (the posting after a PDF or a mail, "Contabilizza" of the summaries) the lines
// come from the settings: one with no account refuses the run before any document is posted, and
// a line with an account but no code still posts (the question's "Sì" lets it go).
TEST_F(PrintWindowCashBookAccountsTest, TheRunWithoutTheWindowRefusesALineWithNoAccount) {
  SaveInvoice(1);
  SaveInvoice(2);
  OpenRun();
  PrintPost().choices.cashBookLines[entry::kFrameTotal].account = 0;
  Select(1, 2);
  EXPECT_FALSE(PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true}));
  EXPECT_EQ(PrintPost().ShownFailures, QStringList{Refusal(QStringLiteral("Totale"), false)});
  for (int n : {1, 2}) EXPECT_EQ(StoredKey(n).ScaricatoMag, 0) << n;
  EXPECT_TRUE(Statement().isEmpty());
  for (int account : {4, 5, 6}) EXPECT_TRUE(Postings(account, 12).isEmpty()) << account;

  // Unticked, the line needs no account; a ticked one without code posts as it is.
  PrintPost().choices.cashBookLines[entry::kFrameTotal].ticked = false;
  PrintPost().choices.cashBookLines[entry::kFrameVat].code.clear();
  port.clear();
  EXPECT_TRUE(PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true}));
  EXPECT_TRUE(PrintPost().ShownFailures.isEmpty()) << PrintPost().ShownFailures.join('|').toStdString();
  EXPECT_EQ(StoredKey(2).ScaricatoMag, 14);
  EXPECT_EQ(Postings(5, 12).size(), 2);
  EXPECT_TRUE(Postings(6, 12).isEmpty());
}

}  // namespace print_window_cash_book_accounts_test
