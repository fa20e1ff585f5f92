// Journey: a program left running while the clock moves on. Started on 31/12/2026 at 23:59, an
// invoice is typed; at 00:01 of the new year the next "Nuovo" gives invoice 1 of 2027 dated
// 01/01/2027 (the working year moves, said once), posted into January 2027; started again in
// another process on 02/01/2027, the next invoice is number 2 of 2027. Left running from Friday
// evening to Monday morning, a DdT of Friday transferred on Monday gives an invoice of Monday and
// Monday's promotions apply to the lines typed on Monday.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "core/clock.h"
#include "core/date_text.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/forms/transfer_dialog_form.h"
#include "documents/transfer_dialog.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_typing.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "shell/main_commands.h"
#include "storage/archive_types.h"
#include "support/worker_processes.h"

namespace running_clock_journey {

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_RUNNING_CLOCK_FOLDER";
const QString kNewYearNote = QStringLiteral("È iniziato il nuovo anno: l'anno di lavoro passa dal 2026 al 2027");

// The numbers of the kind's documents of the year, as its summary lists them.
QList<int> Listed(int kind, int year) {
  QList<int> numbers;
  for (const summaries::SummaryDocumentRef& d :
       journeys::KindSummary(kind, summaries::SummaryMode::Summary, year).list.documentsInRowOrder())
    numbers << d.number;
  return numbers;
}

// The document's date and its lines' prices, read back.
QString DatedPrices(int kind, int number, int year) {
  journeys::OpenDocument(kind, number, year);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QString text = core::DateText(h.DGG, h.DMM, h.DAA);
  for (const documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
    text += u' ' + QString::number(line->REC.PRZ, 'f', 2);
  return text;
}

class RunningClockJourney : public journeys::JourneyTest {
 protected:
  // The program started at 23:50 on 31/12/2026, two invoices of a drill typed.
  void twoInvoicesOnNewYearsEve() {
    core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 50)));
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    journeys::EnterMorettiClient();
    journeys::EnterDrillArticle();
    for (int invoice = 1; invoice <= 2; ++invoice)
      ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), "1"}}));
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing on 31/12/2026";
  }
};

TEST_F(RunningClockJourney, TheFirstInvoiceAfterMidnightOfTheNewYearIsOfTheNewYear) {
  core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), "1"}}));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing on 31/12/2026";

  // The program stays open past midnight.
  core::SetFixedClock(QDateTime(QDate(2027, 1, 1), QTime(0, 1)));
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), "2"}}));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{kNewYearNote}) << "the new year said once, no date moved";
  EXPECT_EQ(Listed(1, 2026), QList<int>{1});
  EXPECT_EQ(Listed(1, 2027), QList<int>{1});
  EXPECT_EQ(DatedPrices(1, 1, 2027), QStringLiteral("01/01/2027 129.90"));
  journeys::PrintAndPost(1, 1, {.cashBook = true}, pathOf(QStringLiteral("fattura.pdf")));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "posting the invoice of 2027";
  // 2 drills, 259,80 + 22 % = 316,96, in January 2027's cash book.
  EXPECT_EQ(journeys::CashBookCard(6, 1, 2027), QStringList{QStringLiteral("316.96 EIF01")});
  EXPECT_EQ(journeys::CashBookCard(6, 1, 2026), QStringList{});

  // Closed, and started again two days on by another process.
  stopRun(view);
  ASSERT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("RunningClockWorker.DISABLED_TheSecondOfJanuary"),
                                                  {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
}

// Two invoices of 2026 made, the number window of a third opened at 23:59 on 31/12/2026 shows
// 2026/3; the user confirms it at 00:01 of the new year: the invoice is the first of 2027, dated
// 01/01/2027 (the working year moves, said once), not invoice 3 of 2026 with its date moved back
// to 01/01/2026.
TEST_F(RunningClockJourney, ANumberWindowConfirmedAfterMidnightOfTheNewYearTakesTheNewYearsNumber) {
  ASSERT_NO_FATAL_FAILURE(twoInvoicesOnNewYearsEve());

  core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  QString shown;
  using testing_support::On;
  const std::size_t done = journeys::NewDocumentFromMenu(
      view, 1,
      {On<entry::TFormNumFat>([&](entry::TFormNumFat& f) {
         shown = f.SpinEdit2->text() + u'/' + f.SpinEdit1->text();
         core::SetFixedClock(QDateTime(QDate(2027, 1, 1), QTime(0, 1)));  // read past midnight
         QTest::mouseClick(f.BitBtn1, Qt::LeftButton);                    // "Inserisci"
       }),
       journeys::ChoosePartyThenLines(QStringLiteral("12")), On<entry::TFormMfat3>([](entry::TFormMfat3& f) {
         entry_testing::TypeIntoLineCell(f, entry::kFieldCode, 1, QStringLiteral("TRP-18"));
         entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, 1, QStringLiteral("1"));
         f.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click();
       })});
  ASSERT_EQ(done, 3u);
  EXPECT_EQ(shown, QStringLiteral("2026/3"));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{kNewYearNote}) << "the new year said once, no date moved";
  EXPECT_EQ(Listed(1, 2026), QList<int>({1, 2}));
  EXPECT_EQ(Listed(1, 2027), QList<int>{1});
  EXPECT_EQ(DatedPrices(1, 1, 2027), QStringLiteral("01/01/2027 129.90"));
}

// Two invoices of 2026 made, the number window of a new one opened at 23:59 on 31/12/2026:
// "cambia N." ticked and 2 typed, the window finds invoice 2 and offers "Modifica"; clicked at
// 00:01 of the new year, the editor goes on with invoice 2026/2, not with a new document of 2027
// (the working year stays, and nothing is said).
TEST_F(RunningClockJourney, ANumberTypedBeforeMidnightOpensThatDocumentAfterIt) {
  ASSERT_NO_FATAL_FAILURE(twoInvoicesOnNewYearsEve());

  core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  QString caption, opened;
  using testing_support::On;
  const std::size_t done = journeys::NewDocumentFromMenu(
      view, 1,
      {On<entry::TFormNumFat>([&](entry::TFormNumFat& f) {
         QTest::mouseClick(f.CheckBox_Mod, Qt::LeftButton);  // "cambia N."
         ASSERT_TRUE(f.SpinEdit1->isEnabled()) << "the number stays locked";
         // A click in the number's box, all of it selected, then 2 typed over it.
         QWidget* number = f.SpinEdit1->findChild<QLineEdit*>();
         ASSERT_NE(number, nullptr);
         QTest::mouseClick(number, Qt::LeftButton);
         QTest::keyClick(f.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(f.SpinEdit1, QStringLiteral("2"));
         EXPECT_EQ(f.SpinEdit1->value(), 2);
         caption = f.BitBtn1->text();
         core::SetFixedClock(QDateTime(QDate(2027, 1, 1), QTime(0, 1)));  // clicked past midnight
         QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
       }),
       [&](QWidget* w) {
         // Whatever opens next goes on with the number the window was confirmed on; it is left
         // without a change.
         const documents::DocumentState& d = documents::Doc();
         opened = QStringLiteral("%1/%2").arg(d.CurrentDocYear).arg(d.CurrentDocNumber);
         if (auto* search = dynamic_cast<masters::TFormRicer*>(w)) {
           search->reject();
         } else if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
           header->Button_Annulla->click();
         } else if (auto* editor = dynamic_cast<entry::TFormMfat3*>(w)) {
           editor->findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla"))->click();
         } else {
           ADD_FAILURE() << "a " << w->metaObject()->className() << " opened";
           w->close();
         }
         return true;
       }});
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(caption, QStringLiteral("Modifica"));
  EXPECT_EQ(opened, QStringLiteral("2026/2"));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "the working year stays";
  EXPECT_EQ(Listed(1, 2026), QList<int>({1, 2}));
  EXPECT_EQ(Listed(1, 2027), QList<int>{});
  EXPECT_EQ(DatedPrices(1, 2, 2026), QStringLiteral("31/12/2026 129.90"));
}

class RunningClockWorker : public journeys::JourneyWorker {
 protected:
  QDateTime moment() const override { return QDateTime(QDate(2027, 1, 2), QTime(9, 0)); }
};

TEST_F(RunningClockWorker, DISABLED_TheSecondOfJanuary) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the running clock journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), "1"}}));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing on 02/01/2027";
  EXPECT_EQ(Listed(1, 2026), QList<int>{1});
  EXPECT_EQ(Listed(1, 2027), QList<int>({1, 2}));
  EXPECT_EQ(DatedPrices(1, 2, 2027), QStringLiteral("02/01/2027 129.90"));
}

// Left running over the weekend: Friday's DdT and quote; on Monday the DdT transferred into an
// invoice of Monday, and the lines added to the quote take Monday's promotions, not Friday's.
TEST_F(RunningClockJourney, AWeekendLaterTransfersAndPromotionsAreOfMonday) {
  core::SetFixedClock(QDateTime(QDate(2026, 12, 11), QTime(18, 0)));
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  core::SystemData().PromotionsEnabled = true;  // the test is about the promotions
  journeys::EnterMorettiClient();
  // A promotion until Sunday and one from Monday: price 5 in the period "In promozione dal al".
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                     {3, QStringLiteral("Trapano avvitatore 18V")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("129,90")},
                                                     {10, QStringLiteral("109,90")},
                                                     {22, QStringLiteral("10")},
                                                     {70, QStringLiteral("01/12/2026 13/12/2026")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("AVV-12")},
                                                     {3, QStringLiteral("Avvitatore 12V")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("89,90")},
                                                     {10, QStringLiteral("79,90")},
                                                     {22, QStringLiteral("10")},
                                                     {70, QStringLiteral("14/12/2026 31/12/2026")}});
  const QList<journeys::TypedLine> lines = {{QStringLiteral("TRP-18"), "1"}, {QStringLiteral("AVV-12"), "1"}};
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 2, QStringLiteral("12"), lines));
  ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, 4, QStringLiteral("12"), {lines[0]}));
  EXPECT_EQ(DatedPrices(2, 1, 2026), QStringLiteral("11/12/2026 109.90 89.90"));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing on Friday";

  core::SetFixedClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  // "Trasferisci nelle Fatture": the last DdT, "Sì" to the question.
  port.answerNext(1);
  journeys::ModalScript transfer({journeys::On<documents::TFormTrasfD>([](documents::TFormTrasfD& f) {
    f.Button_sel1->click();
    f.BitBtn1->click();
  })});
  transfer.start();
  documents::InstallTransferDialog(documents::ShowTransferDialog);  // as the main window installs it
  const QString item = QStringLiteral("Vendite_Doc2_InFatture");
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  documents::InstallTransferDialog({});
  ASSERT_EQ(transfer.done(), 1u) << "the transfer window did not open";
  // The DdT's reference line, then its lines at Friday's prices: the invoice is of Monday.
  EXPECT_EQ(DatedPrices(1, 1, 2026), QStringLiteral("14/12/2026 0.00 109.90 89.90"));
  EXPECT_EQ(journeys::TakeBoxTexts(port),
            QStringList({QStringLiteral("Confermi il trasferimento del documento N. 1"),
                         QStringLiteral("Attenzione, per \"Edilizia Moretti S.p.A.\" vi sono Ddt non scaricati. Viene "
                                        "generata una Fattura Differita quindi scaricare successivamente i DdT con il "
                                        "pulsante \"Magazzino\" (\"Scarica solo il Magazzino\") della stampa di "
                                        "ciascun DdT."),
                         QStringLiteral("Il trasferimento ha generato il doc. 1")}));
  // Friday's quote opened again: the lines added on Monday take Monday's prices.
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 4, 1, [](entry::TFormMfat3& f) {
    entry_testing::TypeIntoLineCell(f, entry::kFieldCode, 2, QStringLiteral("TRP-18"));
    entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, 2, QStringLiteral("1"));
    entry_testing::TypeIntoLineCell(f, entry::kFieldCode, 3, QStringLiteral("AVV-12"));
    entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, 3, QStringLiteral("1"));
  }));
  EXPECT_EQ(DatedPrices(4, 1, 2026), QStringLiteral("11/12/2026 109.90 129.90 79.90"));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "the quote on Monday";
}

}  // namespace running_clock_journey
