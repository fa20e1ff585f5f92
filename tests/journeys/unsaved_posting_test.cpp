// Journey: a supplier's invoice posted with "Contabilizza doc." whose save then fails (the share
// of the documents' files cannot be written). The user is told that the books hold the posting;
// leaving the editor asks to save again or to take the posting back, and Invio on both questions
// goes back to the editor. Taken back, the books are as before and the invoice typed again posts
// once; saved again once the share is back, the invoice is saved as posted and posts nothing twice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "accounts/deadline_store.h"
#include "accounts/statement_store.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_read.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_typing.h"
#include "entry/posting_bits.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/fresh_installation_test.h"

namespace unsaved_posting_journey {

using journeys::On;
using testing_support::ModalScript;

class UnsavedPostingJourney : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    journeys::EnterLombardaSupplier({{19, QStringLiteral("3")}});
    journeys::EnterDrillArticle(QStringLiteral("80,00"));
    port.clear();
  }
  void TearDown() override {
    letSaveThrough();
    FreshInstallationTest::TearDown();
  }
  // A folder where the invoices' header file goes: the save can neither open nor create it, as
  // on a share that refuses the documents' files.
  static QString headerFile() { return documents::DocumentFileNameFor(5, 2026, 0, QStringLiteral("TST"), false); }
  static void makeSaveFail() { ASSERT_TRUE(QDir().mkpath(headerFile())); }
  static void letSaveThrough() {
    if (QFileInfo(headerFile()).isDir()) QDir().rmdir(headerFile());
  }
  static void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
  }
  static void clickNamed(entry::TFormMfat3& f, const char* name) {
    click(f.findChild<QPushButton*>(QString::fromLatin1(name)));
  }
  // "Nuovo" purchase invoice for the supplier, 20 drills typed, "Contabilizza doc."; then the
  // editor each time it shows again, what `again` does there. How many windows acted.
  std::size_t postNewInvoice(const std::vector<std::function<void(entry::TFormMfat3&)>>& again) {
    std::vector<ModalScript::Step> steps = {
        On<entry::TFormNumFat>([](entry::TFormNumFat& f) { click(f.BitBtn1); }),
        journeys::ChoosePartyThenLines(QStringLiteral("5")), On<entry::TFormMfat3>([](entry::TFormMfat3& f) {
          entry_testing::TypeIntoLineCell(f, entry::kFieldCode, 1, QStringLiteral("TRP-18"));
          entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, 1, QStringLiteral("20"));
          clickNamed(f, "BitBtn7");
        })};
    for (const auto& act : again) steps.push_back(On<entry::TFormMfat3>(act));
    return journeys::NewDocumentFromMenu(view, 5, std::move(steps));
  }
  QStringList takeBoxes() { return journeys::TakeBoxTexts(port); }
  // What the books hold of the supplier's invoices: stock, cash book, statement, deadlines.
  struct Books {
    QString stock;
    QStringList purchases, taxable, vat;
    QList<double> statement, deadlines;
  };
  static Books books() {
    Books b;
    storage::PArchivio articles = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
    if (articles->PE) b.stock = storage::GetElementPredefinedField(articles, articles->PE, 22).trimmed();
    b.taxable = journeys::CashBookCard(4);
    b.vat = journeys::CashBookCard(5);
    b.purchases = journeys::CashBookCard(7);
    storage::PArchivio suppliers = storage::SuppliersArchive();
    accounts::MapStatementKeys(suppliers, false);
    accounts::LoadStatementMovements(suppliers, suppliers->PE);
    for (const accounts::StatementItem& m : accounts::StatementStore().StatementMovements) b.statement << m.data.credit;
    accounts::SetCurrentLedger(2);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList) b.deadlines << d.IMPORTO;
    return b;
  }
  static void expectPostedOnce(const Books& b) {
    EXPECT_EQ(b.stock, QStringLiteral("30"));
    EXPECT_EQ(b.taxable, QStringList{QStringLiteral("1600.00 UPF01")});
    EXPECT_EQ(b.vat, QStringList{QStringLiteral("352.00 UPF01")});
    EXPECT_EQ(b.purchases, QStringList{QStringLiteral("1952.00 UPF01")});
    EXPECT_EQ(b.statement, QList<double>{1952});
    ASSERT_EQ(b.deadlines.size(), 3);
    EXPECT_NEAR(b.deadlines[0] + b.deadlines[1] + b.deadlines[2], 1952, 0.001);
  }
  static QString postedBooks() { return QStringLiteral("magazzino, estratto conto, scadenze, prima nota"); }
  static QString notice() {
    return QStringLiteral("Attenzione: Il documento è stato contabilizzato ma non è stato salvato: ") + postedBooks() +
           QStringLiteral(
               " contengono già la contabilizzazione. Salvare di nuovo il documento; uscendo senza "
               "salvarlo sarà chiesto se annullare la contabilizzazione, che altrimenti verrebbe ripetuta.");
  }
  static QString saveAgain() {
    return QStringLiteral("Il documento contabilizzato (") + postedBooks() +
           QStringLiteral(") non è stato salvato. Salvo di nuovo il documento");
  }
  static QString takeBack() {
    return QStringLiteral("Annullo la contabilizzazione del documento (") + postedBooks() +
           QStringLiteral(") senza salvarlo (No: si torna al documento)");
  }
  // The boxes of the posting and of its failed save, taken.
  void expectPostedNotSaved() {
    const QStringList boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 3) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(boxes[0], QStringLiteral("Contabilizzazione effettuata"));
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("non è stato salvato"))) << boxes[1].toStdString();
    EXPECT_EQ(boxes[2], notice());
  }
};

TEST_F(UnsavedPostingJourney, ThePostingIsTakenBackAndTheInvoiceTypedAgainPostsOnce) {
  ASSERT_NO_FATAL_FAILURE(makeSaveFail());
  int shownAgain = 0;
  const std::size_t done = postNewInvoice({
      // Back in the editor after the failed save: "Annulla", Invio on both questions.
      [&](entry::TFormMfat3& f) {
        ++shownAgain;
        expectPostedNotSaved();
        port.pressInvioNext();
        port.pressInvioNext();
        clickNamed(f, "BitBtn_Annulla");
      },
      // Still in the editor, nothing changed: "Annulla", No to saving again, Sì to taking back.
      [&](entry::TFormMfat3& f) {
        ++shownAgain;
        const QList<core::BoxRequest> asked = port.boxes();
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked[0].text, saveAgain());
        EXPECT_EQ(asked[0].defaultButton, core::DefaultButton::No);
        EXPECT_EQ(asked[1].text, takeBack());
        EXPECT_EQ(asked[1].defaultButton, core::DefaultButton::No) << "Invio would take the posting back";
        port.clear();
        port.answerNext(0);
        port.answerNext(1);
        clickNamed(f, "BitBtn_Annulla");
      },
  });
  EXPECT_EQ(done, 5u) << "the windows stopped at step " << done;
  EXPECT_EQ(shownAgain, 2);
  EXPECT_EQ(takeBoxes(),
            (QStringList{saveAgain(), takeBack(),
                         QStringLiteral("Contabilizzazione annullata: il documento non è stato salvato")}));
  const Books after = books();
  EXPECT_EQ(after.stock, QStringLiteral("10"));
  EXPECT_EQ(after.taxable, QStringList{});
  EXPECT_EQ(after.vat, QStringList{});
  EXPECT_EQ(after.purchases, QStringList{});
  EXPECT_EQ(after.statement, QList<double>{});
  EXPECT_EQ(after.deadlines, QList<double>{});
  EXPECT_EQ(takeBoxes(), QStringList{}) << "reading the books";

  // The share back, the invoice typed again and posted: once in every book.
  letSaveThrough();
  EXPECT_EQ(postNewInvoice({}), 3u);
  EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Contabilizzazione effettuata")});
  expectPostedOnce(books());
}

TEST_F(UnsavedPostingJourney, SavedAgainOnceTheShareIsBackTheInvoiceIsPostedOnce) {
  ASSERT_NO_FATAL_FAILURE(makeSaveFail());
  const std::size_t done = postNewInvoice({[&](entry::TFormMfat3& f) {
    expectPostedNotSaved();
    letSaveThrough();
    port.answerNext(1);  // "Salvo di nuovo il documento": Sì
    clickNamed(f, "BitBtn_Annulla");
  }});
  EXPECT_EQ(done, 4u) << "the windows stopped at step " << done;
  EXPECT_EQ(takeBoxes(), QStringList{saveAgain()});
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(5, 1));
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_NEAR(h.TOT_FATTURA, 1952, 0.001);
  EXPECT_EQ(h.ScaricatoMag,
            entry::kPostedWarehouse | entry::kPostedStatement | entry::kPostedCashBook | entry::kPostedDeadlines);
  expectPostedOnce(books());
  EXPECT_EQ(takeBoxes(), QStringList{}) << "reading the books";
}

}  // namespace unsaved_posting_journey
