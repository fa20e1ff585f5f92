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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <tuple>

#include "accounts/deadline_store.h"
#include "core/field_lists.h"
#include "deadlines_page_steps.h"
#include "documents/document_state.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/date_field_typing.h"
#include "support/worker_processes.h"

namespace typed_instalments_journey {

using journeys::On;
using testing_support::GridCellEntry;

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_TYPED_INSTALMENTS_FOLDER";
constexpr int kDate = journeys::DeadlinesPage::kDate;
constexpr int kAmount = journeys::DeadlinesPage::kAmount;
using journeys::DeadlinesPage;

// The drill's client with payment terms of two monthly instalments, and the drill.
void EnterClientAndDrill() {
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient({{19, QStringLiteral("2")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                                             {3, QStringLiteral("Trapano 18V")},
                                                                             {4, QStringLiteral("pz")},
                                                                             {5, QStringLiteral("22")},
                                                                             {6, QStringLiteral("100,00")},
                                                                             {22, QStringLiteral("10")}}));
}

class TypedInstalmentsJourney : public journeys::JourneyTest, protected DeadlinesPage {};

TEST_F(TypedInstalmentsJourney, InstalmentsTypedByHandAreKeptAtSalva) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  // The client pays in two monthly instalments.
  ASSERT_NO_FATAL_FAILURE(EnterClientAndDrill());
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

// In "automatico" the page follows the document: the date moved in "Dati Testata" and a terms code
// typed in "Codice scadenze" (left with Tab, or with Invio) each show the instalments they give at
// once, and "Salva" stores what the page shows.
TEST_F(TypedInstalmentsJourney, ThePageFollowsTheDateAndTheTermsAsTheyChange) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(EnterClientAndDrill());
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  ASSERT_EQ(storedInstalments(1), QStringLiteral("2|12/01/2027|122,00|12/02/2027|122,00|"));

  QStringList afterDate, afterTab, afterInvio;
  QString codeShown;
  const std::size_t done = journeys::ModifyDocumentFromMenu(
      view, 1,
      {
          journeys::ChooseNumberToModify(1),
          // The line editor: "Dati Testata".
          journeys::InLineEditor([](entry::TFormMfat3& lines) {
            QTest::mouseClick(lines.findChild<QPushButton*>(QStringLiteral("BitBtn_Testata")), Qt::LeftButton);
          }),
          // The header: the date moved back to 30 November, then "Dettaglio".
          On<entry::TFormMfat1>([](entry::TFormMfat1& header) {
            EXPECT_EQ(testing_support::TypeIntoDateField(
                          *header.DateTimePicker1,
                          {.entry = testing_support::DateFieldEntry::DoubleClickSelectAll, .keys = "30/11/2026"}),
                      QStringLiteral("30/11/2026"));
            QTest::mouseClick(header.Button_Dettaglio, Qt::LeftButton);
          }),
          // The lines again: "Scadenze", then the terms code typed over with Tab, and with Invio.
          On<entry::TFormMfat3>([&](entry::TFormMfat3& form) {
            ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
            afterDate = shownInstalments(form);
            testing_support::TypeIntoDateField(
                *form.Edit1, {.entry = testing_support::DateFieldEntry::DoubleClickSelectAll, .keys = "1"});
            afterTab = shownInstalments(form);
            testing_support::TypeIntoDateField(
                *form.Edit1,
                {.entry = testing_support::DateFieldEntry::DoubleClickSelectAll, .keys = "3", .leave = Qt::Key_Return});
            afterInvio = shownInstalments(form);
            codeShown = form.Edit1->text();
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva")), Qt::LeftButton);
          }),
      });
  ASSERT_EQ(done, 4u) << "the windows stopped at step " << done;
  EXPECT_EQ(afterDate, (QStringList{"30/12/2026 122,00", "30/01/2027 122,00"})) << "the date moved";
  EXPECT_EQ(afterTab, (QStringList{"30/12/2026 244,00"})) << "terms 1, left with Tab";
  EXPECT_EQ(afterInvio, (QStringList{"30/12/2026 81,33", "30/01/2027 81,33", "28/02/2027 81,34"}))
      << "terms 3, left with Invio";
  EXPECT_EQ(codeShown, QStringLiteral("3"));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(storedInstalments(1), QStringLiteral("3|30/12/2026|81,33|30/01/2027|81,33|28/02/2027|81,34|"))
      << "stored as the page showed them";
  EXPECT_EQ(documents::DocHeader().COPASC9, 3);
}

// Instalments typed by hand no longer adding up to the amount to pay (a line changed after): "Salva"
// tells it, and Invio (the default) goes back to the page to correct them; "No" saves them as they
// are, and the posting of that invoice lets them stand. Posting another invoice whose instalments
// do not add up tells it again, and Invio stops the run: nothing posted.
TEST_F(TypedInstalmentsJourney, TypedInstalmentsThatNoLongerAddUpAreToldAtSalvaAndAtPosting) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(EnterClientAndDrill());
  for (int invoice = 1; invoice <= 2; ++invoice) {
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), QStringLiteral("2")}}));
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, invoice, [](entry::TFormMfat3& form) {
      ASSERT_NO_FATAL_FAILURE(showDeadlinesPage(form));
      ASSERT_NO_FATAL_FAILURE(chooseManual(form));
      typeInstalments(form, {{0, kAmount, "150,00"}, {1, kAmount, "94,00"}});
    }));
  }
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typed instalments adding up";

  // Invoice 1: three drills (366,00); "Salva", Invio: back on "Scadenze", the second typed again.
  bool backOnThePage = false;
  QStringList shownBack;
  port.pressInvioNext();
  const std::size_t done = journeys::ModifyDocumentFromMenu(
      view, 1,
      {
          journeys::ChooseNumberToModify(1),
          journeys::InLineEditor([](entry::TFormMfat3& form) {
            typeFirstQuantity(form, "3");
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva")), Qt::LeftButton);
          }),
          On<entry::TFormMfat3>([&](entry::TFormMfat3& form) {
            backOnThePage = form.PageControl1->currentIndex() == entry::kPageDeadlines - 1;
            shownBack = shownInstalments(form);
            typeInstalments(form, {{1, kAmount, "216,00"}});
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva")), Qt::LeftButton);
          }),
      });
  ASSERT_EQ(done, 3u) << "the windows stopped at step " << done;
  EXPECT_EQ(journeys::TakeBoxTexts(port),
            QStringList{"Le rate (244,00) non corrispondono al totale da pagare (366,00).\n"
                        "Tornare alla pagina \"Scadenze\" per correggerle?"});
  EXPECT_TRUE(backOnThePage);
  EXPECT_EQ(shownBack, (QStringList{"12/01/2027 150,00", "12/02/2027 94,00"})) << "as typed, not yet saved";
  EXPECT_EQ(storedInstalments(1), QStringLiteral("2|12/01/2027|150,00|12/02/2027|216,00|"));

  // Invoice 1 with four drills and invoice 2 with three, each saved with "No": as they are.
  for (const auto& [invoice, quantity, told] :
       {std::tuple{1, "4", "Le rate (366,00) non corrispondono al totale da pagare (488,00)"},
        std::tuple{2, "3", "Le rate (244,00) non corrispondono al totale da pagare (366,00)"}}) {
    port.answerNext(2);
    ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(
        view, 1, invoice, [quantity = quantity](entry::TFormMfat3& form) { typeFirstQuantity(form, quantity); }));
    const QStringList boxes = journeys::TakeBoxTexts(port);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8(told))) << boxes[0].toStdString();
  }
  EXPECT_EQ(storedInstalments(2), QStringLiteral("2|12/01/2027|150,00|12/02/2027|94,00|"));

  // Invoice 1 posted to the deadlines: told, Invio stops the run.
  port.pressInvioNext();
  ASSERT_NO_FATAL_FAILURE(journeys::PrintAndPost(1, 1, {.deadlines = true}, pathOf("fattura1.pdf")));
  EXPECT_EQ(journeys::TakeBoxTexts(port),
            QStringList{"Documento N. 1 \"Edilizia Moretti S.p.A.\": Le rate (366,00) non corrispondono al totale "
                        "da pagare (488,00).\nAnnullare stampa e contabilizzazione per correggere le rate nella "
                        "pagina \"Scadenze\"?"});
  EXPECT_EQ(ledgerDeadlines(), QStringList{});
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  EXPECT_EQ(documents::DocHeader().ScaricatoMag, 0) << "nothing posted";
  // Invoice 2, whose instalments the user let stand at its "Salva": posted as they are.
  ASSERT_NO_FATAL_FAILURE(journeys::PrintAndPost(1, 2, {.deadlines = true}, pathOf("fattura2.pdf")));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(ledgerDeadlines(), (QStringList{"12/01/2027 150.00", "12/02/2027 94.00"}));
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
