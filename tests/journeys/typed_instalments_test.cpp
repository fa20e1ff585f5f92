// Journey: instalments typed by hand. On the "Scadenze" page of the line editor the user turns
// " Calcolo rate " to "manuale", types two instalments (dates and amounts) over what the payment
// terms gave, presses "Salva" and opens the invoice again: the typed instalments are the ones
// shown and stored, on an invoice not yet posted and on one already printed and posted. The next
// day (the program started again) each invoice opens as it was left and "Salva" with nothing
// changed keeps what it holds: typed instalments, the terms' own on an invoice typed after a
// "manuale" one, the tax carried on the first instalment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "accounts/deadline_store.h"
#include "core/field_lists.h"
#include "documents/document_state.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/date_field_typing.h"
#include "support/worker_processes.h"

namespace typed_instalments_journey {

using testing_support::GridCellEntry;

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_TYPED_INSTALMENTS_FOLDER";
constexpr int kDate = entry::kDeadlineDateColumn;
constexpr int kAmount = entry::kDeadlineDateColumn + 1;

// The steps on the line editor's "Scadenze" page, shared by the journey and its next day.
struct DeadlinesPage {
  // The "Scadenze" tab clicked.
  static void showDeadlinesPage(entry::TFormMfat3& form) {
    QTabBar* tabs = form.PageControl1->tabBar();
    const int index = entry::kPageDeadlines - 1;
    ASSERT_EQ(tabs->tabText(index), QStringLiteral("Scadenze"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(form.PageControl1->currentIndex(), index);
  }
  // The instalments the page's grid shows, "date amount" a line.
  static QStringList shownInstalments(entry::TFormMfat3& form) {
    const QAbstractItemModel& grid = *form.JvSg_scad->model();
    QStringList shown;
    for (int row = 0; row < grid.rowCount(); ++row) {
      const QString date = grid.index(row, kDate).data().toString();
      if (!date.isEmpty()) shown << date + u' ' + grid.index(row, kAmount).data().toString();
    }
    return shown;
  }
  // " Calcolo rate " as the page shows it.
  static QString shownCalculation(entry::TFormMfat3& form) {
    for (QRadioButton* mode : form.findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton*>())
      if (mode->isChecked()) return mode->text();
    return {};
  }
  // " Calcolo rate " set to "manuale" with a click.
  static void chooseManual(entry::TFormMfat3& form) {
    QList<QRadioButton*> modes =
        form.findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton*>();
    ASSERT_EQ(modes.size(), 2);
    ASSERT_EQ(modes[1]->text(), QStringLiteral("manuale"));
    QTest::mouseClick(modes[1], Qt::LeftButton, {}, QPoint(6, modes[1]->height() / 2));
    ASSERT_TRUE(modes[1]->isChecked());
  }
  // Cells of the grid (rows from 0) typed into, each left with Invio.
  struct TypedCell {
    int row;
    int column;
    const char* keys;
  };
  static void typeInstalments(entry::TFormMfat3& form, const QList<TypedCell>& cells) {
    for (const TypedCell& c : cells)
      testing_support::TypeIntoGridCell(*form.JvSg_scad, c.row, c.column, GridCellEntry::Typing,
                                        QString::fromLatin1(c.keys), Qt::Key_Return);
    QApplication::processEvents();  // the last cell's editor closes
  }
  // The instalments an invoice holds on file.
  static QString storedInstalments(int invoice) {
    journeys::OpenDocument(1, invoice);
    return documents::DocHeader().sScadDoc;
  }
  // The deadlines of ledger 1, "date amount" a line.
  static QStringList ledgerDeadlines() {
    accounts::SetCurrentLedger(1);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    QStringList rows;
    for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList)
      rows << QStringLiteral("%1/%2/%3 %4")
                  .arg(d.SG, 2, 10, QLatin1Char('0'))
                  .arg(d.SM, 2, 10, QLatin1Char('0'))
                  .arg(d.SA)
                  .arg(QString::number(d.IMPORTO, 'f', 2));
    return rows;
  }
};

class TypedInstalmentsJourney : public journeys::JourneyTest, protected DeadlinesPage {};

TEST_F(TypedInstalmentsJourney, InstalmentsTypedByHandAreKeptAtSalva) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  // The client pays in two monthly instalments.
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient({{19, QStringLiteral("2")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                                             {3, QStringLiteral("Trapano 18V")},
                                                                             {4, QStringLiteral("pz")},
                                                                             {5, QStringLiteral("22")},
                                                                             {6, QStringLiteral("100,00")},
                                                                             {22, QStringLiteral("10")}}));
  // Two invoices of 244,00 (2 x 100,00 + 22 %); the second printed and posted.
  for (int i = 0; i < 2; ++i)
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::PrintAndPost(
      1, 2, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true}, pathOf("fattura2.pdf")));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing and posting the invoices";
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 2));
  ASSERT_NE(documents::DocHeader().ScaricatoMag, 0) << "invoice 2 is posted";
  ASSERT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("2|12/01/2027|122,00|12/02/2027|122,00|"))
      << "the terms' instalments, computed as the invoice was typed";

  struct Case {
    const char* name;
    int invoice;
  };
  for (const Case& c : {Case{"not posted", 1}, Case{"posted", 2}}) {
    SCOPED_TRACE(c.name);
    const QStringList typed = {QStringLiteral("31/01/2027 144,00"), QStringLiteral("28/02/2027 100,00")};
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, c.invoice, [&](entry::TFormMfat3& form) {
      ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
      // A posted invoice keeps its calculation: its group is closed, its grid open to typing.
      if (c.invoice == 1)
        ASSERT_NO_FATAL_FAILURE(chooseManual(form));
      else
        EXPECT_FALSE(form.findChild<QGroupBox*>(QStringLiteral("GroupBox_ImpScad"))->isEnabled());
      // Typed over the two instalments of the terms.
      typeInstalments(
          form, {{0, kDate, "31/01/2027"}, {0, kAmount, "144,00"}, {1, kDate, "28/02/2027"}, {1, kAmount, "100,00"}});
      EXPECT_EQ(shownInstalments(form), typed) << "as typed";
    }));
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing the instalments";
    EXPECT_EQ(storedInstalments(c.invoice), QStringLiteral("2|31/01/2027|144,00|28/02/2027|100,00|"));
    // Opened again, the page shows them.
    QStringList shown;
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(
        view, 1, c.invoice, [&shown](entry::TFormMfat3& form) { shown = shownInstalments(form); }));
    EXPECT_EQ(shown, typed) << "opened again";
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "opening the invoice again";
    EXPECT_EQ(storedInstalments(c.invoice), QStringLiteral("2|31/01/2027|144,00|28/02/2027|100,00|"))
        << "saved again as they are";
  }
}

// What each invoice of example 8 holds when the day's work is done, and how its page shows it the
// next day.
struct LeftInvoice {
  int number;
  const char* instalments;
  const char* calculation;  // " Calcolo rate "
  const char* vatChoice;    // "Riporta l’Imposta:"
};
const LeftInvoice kLeftInvoices[] = {
    // 639,40: typed over the terms' 319,70 + 319,70.
    {1, "2|31/12/2026|300,00|31/01/2027|339,40|", "manuale", "su tutte le rate"},
    // 61,61: typed over the one instalment on the invoice's date, then printed and posted.
    {2, "2|31/12/2026|30,00|31/01/2027|31,61|", "manuale", "su tutte le rate"},
    // 103,70 typed after invoice 1, in two instalments; then the tax (18,70) carried on the first.
    {3, "2|31/01/2027|61,20|28/02/2027|42,50|", "automatico", "solo sulla prima rata"},
};

TEST_F(TypedInstalmentsJourney, KeptAtTheNextDaysSalvaOnExampleEight) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_08")));
  port.clear();
  // Invoice 1 (terms 102: two instalments at the ends of the months): "manuale", the amounts typed
  // over the terms' own.
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [](entry::TFormMfat3& form) {
    ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
    EXPECT_EQ(shownInstalments(form), (QStringList{"31/12/2026 319,70", "31/01/2027 319,70"}));
    EXPECT_EQ(shownCalculation(form), QStringLiteral("automatico"));
    ASSERT_NO_FATAL_FAILURE(chooseManual(form));
    typeInstalments(form, {{0, kAmount, "300,00"}, {1, kAmount, "339,40"}});
  }));
  EXPECT_EQ(storedInstalments(1), QString::fromLatin1(kLeftInvoices[0].instalments));
  // A new invoice for the same client, nothing chosen on its page: the terms' instalments; then
  // the tax carried on the first instalment (without "memorizza"), and saved twice.
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("1"), {{QStringLiteral("VT-5060"), QStringLiteral("10")}}));
  EXPECT_EQ(storedInstalments(3), QStringLiteral("2|31/01/2027|51,85|28/02/2027|51,85|"));
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 3, [](entry::TFormMfat3& form) {
    ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
    EXPECT_EQ(shownCalculation(form), QStringLiteral("automatico"));
    QComboBox* vat = form.ComboBox_Iva1rata;
    ASSERT_FALSE(vat->isHidden());
    ASSERT_EQ(vat->currentText(), QStringLiteral("su tutte le rate"));
    QTest::mouseClick(vat, Qt::LeftButton);  // its list opens, the keys go to it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(vat->currentText(), QStringLiteral("solo sulla prima rata"));
    EXPECT_EQ(shownInstalments(form), (QStringList{"31/01/2027 61,20", "28/02/2027 42,50"}));
  }));
  EXPECT_EQ(storedInstalments(3), QString::fromLatin1(kLeftInvoices[2].instalments));
  ASSERT_NO_FATAL_FAILURE(journeys::ResaveDocument(view, 1, 3));
  EXPECT_EQ(storedInstalments(3), QString::fromLatin1(kLeftInvoices[2].instalments)) << "saved again";
  // Invoice 2 (a private client without terms): two instalments typed, then posted.
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 2, [](entry::TFormMfat3& form) {
    ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
    EXPECT_EQ(shownInstalments(form), QStringList{"04/12/2026 61,61"});
    ASSERT_NO_FATAL_FAILURE(chooseManual(form));
    typeInstalments(form,
                    {{0, kDate, "31/12/2026"}, {0, kAmount, "30,00"}, {1, kDate, "31/01/2027"}, {1, kAmount, "31,61"}});
  }));
  ASSERT_NO_FATAL_FAILURE(journeys::PrintAndPost(
      1, 2, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true}, pathOf("fattura2.pdf")));
  EXPECT_EQ(storedInstalments(2), QString::fromLatin1(kLeftInvoices[1].instalments));
  const QStringList posted = ledgerDeadlines();
  EXPECT_EQ(posted, (QStringList{"31/12/2026 30.00", "31/01/2027 31.61"}));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});

  // The next day: the program started again (another process) opens each invoice and saves it
  // with nothing changed.
  stopRun(view);
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("TypedInstalmentsJourneyWorker.DISABLED_OpensAndSavesEach"),
                                          {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
  newRun();
  ASSERT_TRUE(startProgram());
  for (const LeftInvoice& left : kLeftInvoices)
    EXPECT_EQ(storedInstalments(left.number), QString::fromLatin1(left.instalments)) << "invoice " << left.number;
  EXPECT_EQ(ledgerDeadlines(), posted) << "the posted invoice's header agrees with its ledger";
}

// The program started again on the journey's folder: each invoice opened with "Modifica", its
// page as the invoice was left, "Salva".
class TypedInstalmentsJourneyWorker : public journeys::JourneyWorker, protected DeadlinesPage {};

TEST_F(TypedInstalmentsJourneyWorker, DISABLED_OpensAndSavesEach) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the typed-instalments journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  for (const LeftInvoice& left : kLeftInvoices) {
    SCOPED_TRACE(left.number);
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, left.number, [&left](entry::TFormMfat3& form) {
      ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
      EXPECT_EQ(shownCalculation(form), QString::fromUtf8(left.calculation));
      EXPECT_EQ(form.ComboBox_Iva1rata->currentText(), QString::fromUtf8(left.vatChoice));
      QStringList expected;
      QString rest = QString::fromLatin1(left.instalments);
      for (int n = core::TakeBarFieldInt(rest); n > 0; --n) {
        const QString date = core::TakeBarField(rest);
        expected << date + u' ' + core::TakeBarField(rest);
      }
      EXPECT_EQ(shownInstalments(form), expected);
    }));
  }
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace typed_instalments_journey
