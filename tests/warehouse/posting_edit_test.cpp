// Changing and deleting one journal posting by hand, through the two dialogs, and their pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/forms/typed_date_edit.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "warehouse/forms/posting_edit_form.h"

using namespace warehouse;

namespace {

// Edits and deletes single journal records through the two dialogs, then reads the files back to
// see what was really stored. SetUp puts one posting in the 2026 file of each journal, so the
// tests address record 1 of 2026. TFormPnMmod works on the warehouse journal and TFormPnMqmd on
// the stock movements; both hand their changes over when the "Aggiorna" handler runs, and stored()
// fetches the result. The last test swaps the shared editor hook for a counter and has to put the
// real dialogs back.
class PostingEditTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    InstallPostingEditForms();
    REC_PNOT2v p;
    p.CodArt3 = QStringLiteral("VITE-M6");
    p.Descr3 = QStringLiteral("Vite testa esagonale M6x30");
    p.UM = QStringLiteral("PZ");
    p.TpMovPN = 3;
    p.PNG = 5;
    p.PNM = 3;
    p.PNA = 2026;
    p.QTA = 4;
    p.PnImporto = 9;
    p.PnCosto = 4;
    p.nBolFat = QStringLiteral("FT 12/A");
    p.ForCli = QStringLiteral("Ferramenta Rossi S.r.l.");
    p.PnCitta = QStringLiteral("Bologna");
    p.PnIva = 22;
    ASSERT_TRUE(AppendJournalPosting(p, JournalKind::Warehouse));
    // The same sale as a stock movement: the quantity is negative, and the two amounts now fit the
    // stock before and after, 10 - 4 = 6. The movements dialog shows the 10 in its "da " box.
    p.QTA = -4;
    p.PnImporto = 10;
    p.PnCosto = 6;
    ASSERT_TRUE(AppendJournalPosting(p, JournalKind::StockQuantity));
  }
  // An empty journal gives a default record here, so a lost posting shows up as failed comparisons
  // and not as a crash.
  static REC_PNOT2v stored(JournalKind kind) { return ReadJournalPostings(2026, kind).value(0); }
};

TEST_F(PostingEditTest, TheJournalDialogChangesThePostingInPlace) {
  TFormPnMmod form(1, 2026);
  EXPECT_EQ(form.GroupBox1->title(), QStringLiteral(" N. 1 "));
  EXPECT_EQ(form.edit(QStringLiteral("Quantità"))->text(), QStringLiteral("4"));
  EXPECT_EQ(form.edit(QStringLiteral("Nuovo"))->text(), QStringLiteral("N"));
  // The picture and the check of the texts come before any typing, so they show the posting as it
  // was stored.
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMmod")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.edit(QStringLiteral("Quantità"))->setText(QStringLiteral("6"));
  // The box shows "N" for false, yet a lower-case "si" has to be read as true.
  form.edit(QStringLiteral("Nuovo"))->setText(QStringLiteral("si"));
  form.DateTimePicker1->setDate(QDate(2027, 1, 2));  // another year: still record 1 of 2026's file
  form.BitBtn_AggiornaClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const REC_PNOT2v p = stored(JournalKind::Warehouse);
  EXPECT_DOUBLE_EQ(p.QTA, 6);
  EXPECT_TRUE(p.PnNuovoCli);
  EXPECT_EQ(p.NumPN, 1);
  // The year given to the constructor chooses the file, not the date in the posting. A new date
  // must neither move the record nor start a journal for 2027.
  EXPECT_TRUE(ReadJournalPostings(2027, JournalKind::Warehouse).isEmpty());
}

TEST_F(PostingEditTest, AMovementSavedTwiceHasOneStarAndADeletionLeavesAnEmptyRecord) {
  // Both passes expect the description without a star in the box, although the first save has
  // already marked the record. This is what keeps a second save from storing two.
  for (int i = 0; i < 2; ++i) {
    TFormPnMqmd form(1, 2026);
    EXPECT_EQ(form.edit(QStringLiteral("Descrizione"))->text(), QStringLiteral("Vite testa esagonale M6x30"));
    EXPECT_EQ(form.edit(QStringLiteral("da "))->text(), QStringLiteral("10"));
    if (i == 0) {
      EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormPnMqmd")));
      EXPECT_EQ(testing_support::CutTexts(form), "");
    }
    form.BitBtn_AggiornaClick();
  }
  EXPECT_EQ(stored(JournalKind::StockQuantity).Descr3, QStringLiteral("*Vite testa esagonale M6x30"));

  TFormPnMqmd form(1, 2026);
  // The reply has to be ready beforehand: the click handler runs to its end within the call and
  // leaves no later moment to answer.
  port.answerNext(1);
  form.BitBtn_CancellaClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const REC_PNOT2v p = stored(JournalKind::StockQuantity);
  EXPECT_TRUE(p.CodArt3.isEmpty());
  // The deleted record is emptied but keeps its place in the file. The current posting still
  // carries its number and year, so the row it belongs to can be identified.
  EXPECT_EQ(JournalCurrentPosting().NumPN, 1);
  EXPECT_EQ(JournalCurrentPosting().PNA, 2026);
}

TEST_F(PostingEditTest, ARecordBeyondTheFileIsEmptyAndSavesNothing) {
  // Reads the whole file before the dialog opens; the lambda's QFile closes on return. Comparing
  // all the bytes later also catches a record appended by mistake, which reading back record 1
  // would miss.
  const QByteArray before = [] {
    QFile f(core::WorkingFolders().WarehouseJournalFolder.file(GetJournalFileName(2026, JournalKind::Warehouse)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  TFormPnMmod form(9, 2026);
  EXPECT_TRUE(form.edit(QStringLiteral("Codice"))->text().isEmpty());
  form.edit(QStringLiteral("Codice"))->setText(QStringLiteral("NUOVO"));
  form.BitBtn_AggiornaClick();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  QFile f(core::WorkingFolders().WarehouseJournalFolder.file(GetJournalFileName(2026, JournalKind::Warehouse)));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  // Saving to a year without a journal has to fail, and must not create the file while trying.
  EXPECT_FALSE(SaveEditedPosting(REC_PNOT2v{}, 1, 2019, JournalKind::Warehouse, QString()));
  EXPECT_FALSE(QFile::exists(
      core::WorkingFolders().WarehouseJournalFolder.file(GetJournalFileName(2019, JournalKind::Warehouse))));
}

// A posting whose category codes have no entry in their lists (a warehouse 99, a client
// category 7 of a list left empty) keeps them when only its quantity is typed and "Aggiorna"
// clicked: the boxes show the bare number, and what the user did not touch is not lost.
TEST_F(PostingEditTest, CodesWithoutAListEntryAreKeptWhenAnotherFieldIsChanged) {
  for (const JournalKind kind : {JournalKind::Warehouse, JournalKind::StockQuantity}) {
    SCOPED_TRACE(kind == JournalKind::Warehouse ? "journal" : "movements");
    REC_PNOT2v p = stored(kind);
    p.PnCodProd3 = 99;
    p.PnCodCli1 = 7;
    p.NumPN = 1;
    // Saved directly, without a dialog, because the point is to have codes in the file that the
    // lists do not offer.
    ASSERT_TRUE(SaveEditedPosting(p, 1, 2026, kind, QString()));
    std::unique_ptr<PostingEditForm> form;
    if (kind == JournalKind::Warehouse)
      form = std::make_unique<TFormPnMmod>(1, 2026);
    else
      form = std::make_unique<TFormPnMqmd>(1, 2026);
    form->show();
    form->activateWindow();
    // Typed keys go to the widget with the focus, and without an active window there may be none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* quantity = form->edit(QStringLiteral("Quantità"));
    QTest::mouseClick(quantity, Qt::LeftButton);
    // Selects the old quantity so that the 5 replaces it instead of being added to its digits.
    quantity->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    // Tab leaves the box first, as a user would, so whatever the form does when a field is left
    // has happened before the save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::mouseClick(form->BitBtn_Aggiorna, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const REC_PNOT2v saved = stored(kind);
    EXPECT_DOUBLE_EQ(saved.QTA, 5);
    EXPECT_EQ(saved.PnCodProd3, 99);
    if (kind == JournalKind::Warehouse) EXPECT_EQ(saved.PnCodCli1, 7);
  }
}

TEST_F(PostingEditTest, AUserWhoMayNotChangeTheWarehouseOpensNeitherDialog) {
  core::UsersState& users = core::Users();
  users.AccessControlOn = true;
  users.LoggedUserNumber = 1;
  users.Users[1].LoginName = QStringLiteral("MARIO");
  users.Users[1].AccessType = QString(78, QChar('L'));
  // Position 11 is the one changed from the other rights, and "N" there has to stop both dialogs.
  users.Users[1].AccessType[11] = QChar('N');
  int opened = 0;
  InstalledPostingEditors().edit = [&opened](int, int, JournalKind) { return ++opened > 0; };
  EXPECT_FALSE(EditJournalPosting(1, 2026));
  EXPECT_FALSE(EditQuantityMovement(1, 2026));
  EXPECT_EQ(opened, 0);
  // The hook outlives the test, while its lambda refers to the local counter. Leaving it in place
  // would let a later call write to a variable that is gone.
  InstallPostingEditForms();
}

}  // namespace
