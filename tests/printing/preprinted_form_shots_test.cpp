// The "Stampa Modulo" window over a clients archive: its pictures on each tab, the design
// commands on the grid, and the window reached from the main window's "Moduli".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "core/command_routines.h"
#include "core/placeholder.h"
#include "documents/long_description.h"
#include "preprinted_fixture.h"
#include "printing/forms/preprinted_form_window.h"
#include "printing/preprinted_values.h"
#include "printing/preprinted_window.h"
#include "storage/archive_names.h"
#include "storage/master_file_hooks.h"
#include "support/form_shots.h"

using namespace printing;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace {

// The window works on the state returned by PreprintedForm(), so the set-up prepares that state
// and a file with the same model. Rows 4 to 6 extend the amount form with a field, a plain text
// and a quoted caption that marks a continuation row.
class PreprintedFormShotsTest : public preprinted_fixture::PreprintedTest {
 protected:
  void SetUp() override {
    PreprintedTest::SetUp();
    PreprintedForm().Model = AmountForm();
    PreprintedFormModel& m = PreprintedForm().Model;
    m.row(4).ConstantName = QStringLiteral("Città");
    m.row(4).ValueTemplate = QStringLiteral("[Città]");
    m.row(4).Positions[0] = Place(20, 50, 80);
    m.row(5).ConstantName = QStringLiteral("Causale");
    m.row(5).ValueTemplate = QStringLiteral("Saldo fattura");
    m.row(5).Positions[0] = Place(20, 60, 120);
    m.row(6).ConstantName = QStringLiteral("Causale \"2\"");
    m.ImageOn = true;
    // The names are stored by index, and index 0 is the current form in these tests: "Salva"
    // writes to "Bollettino".
    SetPreprintedFormName(clients, 0, QStringLiteral("Bollettino"));
    SetPreprintedFormName(clients, 1, QStringLiteral("Bonifico"));
    SetPreprintedFormName(clients, 2, QStringLiteral("Ricevuta"));
    ASSERT_TRUE(SavePreprintedFormFile(QStringLiteral("Bollettino")));
  }
  void TearDown() override {
    // The window installed by the main window test is global, so it is removed before the base
    // class tears down.
    InstallPreprintedFormWindow(nullptr);
    PreprintedTest::TearDown();
  }
  // A table cell without an item gives a null pointer and is read as empty text. Table rows count
  // from 0, so form row 3 is table row 2.
  static QString Cell(QTableWidget* grid, int row, int column) {
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
  }
};

TEST_F(PreprintedFormShotsTest, PrintModeShowsEachTabWithTheRecordsValues) {
  TFormStModu form;
  // The second argument chooses the mode: true prints records, false edits the design.
  form.Init(clients, true);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Moduli ") + storage::GetElementNamePlural(clients));
  EXPECT_EQ(Cell(form.StampaGrid, 2, 2), QStringLiteral("Rossi Srl [Nota]"));
  EXPECT_EQ(Cell(form.StampaGrid, 0, 1), QStringLiteral("Importo in cifre"));
  // The amount box is filled from the record through the "[Importo]" template of row 1.
  EXPECT_FALSE(form.Importo->text().isEmpty());
  EXPECT_TRUE(form.PageControl1->isTabVisible(3)) << "the image is on";
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormStModu")));
  // An empty result means that no text is cut off. The check is repeated after each change of tab
  // because it concerns what the window is showing.
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(form.formEditFlag());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormStModu_Dati")));
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(2);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormStModu_Dimensioni")));
  EXPECT_EQ(CutTexts(form), "");
  form.PageControl1->setCurrentIndex(3);
  // Opening the image tab selects row 1, the first one with a width, and shows the editor on it.
  EXPECT_EQ(form.currentField(), 1);
  EXPECT_TRUE(form.FieldEditor->isVisible());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormStModu_Visualizza")));
}

TEST_F(PreprintedFormShotsTest, DesignModeNeverOffersThePageImage) {
  TFormStModu form;
  form.Init(clients, false);
  // The set-up turns the image on, so it is the mode and not the form's setting that hides this
  // tab.
  EXPECT_FALSE(form.PageControl1->isTabVisible(3));
  // The window is not shown in this test, so isVisible would be false for every button.
  // isVisibleTo tells whether the button would appear along with its window.
  EXPECT_FALSE(form.Stampa->isVisibleTo(&form));
  EXPECT_FALSE(form.Anteprima->isVisibleTo(&form));
  EXPECT_TRUE(form.formEditFlag());
}

TEST_F(PreprintedFormShotsTest, TheDesignGridsCommandsAndSaving) {
  TFormStModu form;
  form.Init(clients, false);
  form.PageControl1->setCurrentIndex(1);
  // "+" in "X-1" of row 5 takes row 4's X.
  form.DesignGridView->item(4, 4)->setText(QStringLiteral("+"));
  // Setting the item's text is enough to trigger the replacement: the cell holds row 4's X of 20
  // and no longer the plus sign.
  EXPECT_EQ(Cell(form.DesignGridView, 4, 4), Cell(form.DesignGridView, 3, 4));
  // "Copia riga" on row 5, "Incolla riga" on row 3.
  form.DesignCellClicked(4, 1);
  // The row commands act on the row last clicked, counted from 0: 4 is form row 5, "Causale".
  // Pasting becomes available once a row has been copied.
  form.CopiaRigaClick();
  EXPECT_TRUE(form.IncollaRiga->isEnabled());
  form.DesignCellClicked(2, 1);
  form.IncollaRigaClick();
  // The pasted row goes in before the clicked one, so "Cliente" moves from row 3 to row 4.
  EXPECT_EQ(Cell(form.DesignGridView, 2, 1), QStringLiteral("Causale"));
  EXPECT_EQ(Cell(form.DesignGridView, 3, 1), QStringLiteral("Cliente"));
  // The current row is still the third, now the pasted one. Deleting it also brings row 5 back to
  // its own place, which the check after saving relies on.
  form.CancellaRigaClick();
  EXPECT_EQ(Cell(form.DesignGridView, 2, 1), QStringLiteral("Cliente"));
  form.SalvaClick();
  // Reading the file again makes the next check test what was written, not what was still in
  // memory.
  LoadPreprintedFormFile(QStringLiteral("Bollettino"));
  EXPECT_EQ(PreprintedForm().Model.row(5).Positions[0].x1, 20) << "the form was written";
  EXPECT_EQ(form.result(), QDialog::Accepted) << "design mode closes on \"Salva\"";
}

TEST_F(PreprintedFormShotsTest, ModuliFromTheMainWindowOpensStampaModulo) {
  InstallPreprintedFormWindow();
  // The hooks are global, so a copy is kept and put back after the command. The replacement
  // confirms the selection at once, without opening a window.
  storage::MasterFileHooks saved = storage::InstalledMasterFileHooks();
  storage::InstalledMasterFileHooks().selectElements = [](storage::PArchivio, const QString& caption) {
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" da stampare")));
    return true;
  };
  QString shown;
  // The command does not return while the modal window is open. The timer is therefore queued
  // beforehand and fires inside the window's own event loop, where it notes the title and closes
  // the window; otherwise the test would wait forever.
  QTimer::singleShot(0, [&] {
    if (auto* form = qobject_cast<TFormStModu*>(QApplication::activeModalWidget())) {
      shown = form->windowTitle();
      form->reject();
    }
  });
  // The list is emptied first, so that an empty list at the end shows that this command reached no
  // placeholder.
  core::Placeholders().ReachedPlaceholders.clear();
  core::CallCommandRoutine(QStringLiteral("ShowPreprintedFormPrinting"),
                           {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1")});
  storage::InstalledMasterFileHooks() = saved;
  EXPECT_EQ(shown, QStringLiteral("Moduli ") + storage::GetElementNamePlural(clients));
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.isEmpty());
}

}  // namespace

namespace {

TEST_F(PreprintedFormShotsTest, ImportaTakesAnotherFormsParametersUnderTheCurrentName) {
  // The other form differs in height and in the caption of row 3, which are the two values looked
  // for after the import. It is saved under its own name before the window opens.
  PreprintedFormModel other = AmountForm();
  other.PageHeight = 99;
  other.row(3).ConstantName = QStringLiteral("Beneficiario");
  PreprintedForm().Model = other;
  ASSERT_TRUE(SavePreprintedFormFile(QStringLiteral("Vecchio")));
  TFormStModu form;
  form.Init(clients, false);
  // The answer to the file dialog has to be ready before the click that asks for it.
  port.chooseNextFile(pathOf(QStringLiteral("Vecchio.mdl")));
  form.ImportaClick();
  EXPECT_EQ(form.AltezzaUtile->value(), 99);
  EXPECT_EQ(Cell(form.DesignGridView, 2, 1), QStringLiteral("Beneficiario"));
  form.SalvaClick();
  LoadPreprintedFormFile(QStringLiteral("Bollettino"));
  // The import brings in the parameters but not the name, so saving replaces "Bollettino" with a
  // height of 99.
  EXPECT_EQ(PreprintedForm().Model.PageHeight, 99) << "saved under the current form's name";
}

}  // namespace

namespace {

// The long description window answering with one text of 100 characters at width 40.
class HundredCharacters : public documents::LongDescriptionDialog {
 public:
  // The request is ignored and the answer is already confirmed. The text is padded to 99
  // characters, too long for two lines of 40, so it needs a third row.
  documents::LongDescriptionAnswer run(const documents::LongDescriptionRequest&) override {
    documents::LongDescriptionAnswer answer;
    answer.confirmed = true;
    answer.lines = {QStringLiteral("Pagamento fattura 125 del 12/12/2026 per fornitura di materiale elettrico, "
                                   "trasporto incluso")
                        .leftJustified(99, QLatin1Char('.'))};
    answer.maxLineLength = 40;
    return answer;
  }
};

TEST_F(PreprintedFormShotsTest, LungaSpreadsALongTextOverTheMarkedRows) {
  HundredCharacters dialog;
  // The dialog is installed by pointer and lives on this test's stack, so it is taken out again
  // right after its use.
  documents::InstallLongDescriptionDialog(&dialog);
  PreprintedFormModel& m = PreprintedForm().Model;
  // Rows 11 and 12 are marked as continuations. The model is saved before the window opens, so the
  // file carries the marks too.
  m.row(11).ConstantName = QStringLiteral("Causale \"2\"");
  m.row(12).ConstantName = QStringLiteral("Causale \"3\"");
  ASSERT_TRUE(SavePreprintedFormFile(QStringLiteral("Bollettino")));
  TFormStModu form;
  form.Init(clients, true);
  // Table row 9 is form row 10, the unmarked row where the text begins.
  form.StampaGrid->setCurrentCell(9, 2);
  form.LungaClick();
  documents::InstallLongDescriptionDialog(nullptr);
  EXPECT_FALSE(Cell(form.StampaGrid, 9, 2).isEmpty());
  EXPECT_FALSE(Cell(form.StampaGrid, 10, 2).isEmpty());
  EXPECT_FALSE(Cell(form.StampaGrid, 11, 2).isEmpty());
  // The text ends in form row 12, so row 13 stays empty. The width given in the dialog is kept in
  // the model.
  EXPECT_TRUE(Cell(form.StampaGrid, 12, 2).isEmpty());
  EXPECT_EQ(PreprintedForm().Model.LongTextWidth, 40);
}

}  // namespace
