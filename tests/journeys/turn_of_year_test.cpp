// Journey: the turn of the year. On 31/12/2026 a document of every kind is typed and the invoice
// printed, posted and made a FatturaPA; the program is closed and started again in another
// process on 02/01/2027, where a document of every kind is typed again and the new invoice posted:
// each kind starts again from number 1, the documents of 2026 are still listed under their year,
// the two FatturaPA files have names and ProgressivoInvio of their own, each year's cash book and
// warehouse journal hold that year's postings, and the deadlines of both invoices, all due in
// 2027, are in the one clients' list.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "accounts/deadline_store.h"
#include "core/date_text.h"
#include "documents/current_document.h"
#include "einvoice/invoice_fixture.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"

namespace turn_of_year_journey {

constexpr char kFolderVariable[] = "BRISOVAL_JOURNEY_TURN_OF_YEAR_FOLDER";
const QDateTime kNewYearsEve(QDate(2026, 12, 31), QTime(10, 0));
const QDateTime kSecondOfJanuary(QDate(2027, 1, 2), QTime(10, 0));

// Every kind of document: the sales kinds to the client, the purchase kinds from the supplier.
struct Kind {
  int kind;
  const char* party;
};
constexpr Kind kKinds[] = {{4, "12"}, {3, "12"}, {2, "12"}, {1, "12"}, {7, "5"}, {6, "5"}, {5, "5"}};

// A document of every kind typed from its window, each of `drills` drills.
void TypeOneOfEachKind(core::MainWindowView& view, const QString& drills) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.kind);
    ASSERT_NO_FATAL_FAILURE(
        journeys::TypeDocument(view, k.kind, QString::fromLatin1(k.party), {{QStringLiteral("TRP-18"), drills}}));
  }
}

// The year's invoice 1 printed and posted to everything, then its FatturaPA made: the file. The
// instalments are bank transfers and the company has typed no bank: the window says to check the
// payments, naming the transfer's missing IBAN, then that the file is made.
QString PostAndMakeXml(testing_support::ScriptedUiPort& port, int year, const QString& pdf) {
  journeys::PrintAndPost(1, 1, {.warehouse = true, .statement = true, .deadlines = true, .cashBook = true}, pdf);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "posting the invoice of " << year;
  journeys::OpenDocument(1, 1, year);
  const QString xml = journeys::CreateEInvoice();
  EXPECT_EQ(journeys::TakeBoxTexts(port),
            (QStringList{QStringLiteral("Attenzione: Controllare i dati relativi ai Pagamenti\n"
                                        "Manca l'IBAN del bonifico (MP05) della prima riga dei Pagamenti"),
                         QStringLiteral("Fattura Elettronica in formato XML creata con successo!\n\n \n"
                                        "Adesso bisogna:\n- inviare la Fattura Elettronica tramite PEC allo SDI")}))
      << "the FatturaPA of " << year;
  return xml;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TurnOfYearJourney : public journeys::JourneyTest {};

TEST_F(TurnOfYearJourney, EachKindStartsAgainFromOneAndEachYearKeepsItsOwn) {
  core::SetFixedClock(kNewYearsEve);
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient({{19, QStringLiteral("3")}, {48, QStringLiteral("S")}, {53, QStringLiteral("M5UXCR1")}});
  journeys::EnterRecord(storage::SuppliersArchive(), {{1, QStringLiteral("Utensileria Lombarda S.r.l.")},
                                                      {4, QStringLiteral("Brescia")},
                                                      {8, QStringLiteral("0005")},
                                                      {9, QStringLiteral("03456780174")}});
  journeys::EnterRecord(storage::ArticlesArchive(), {{1, QStringLiteral("TRP-18")},
                                                     {3, QStringLiteral("Trapano avvitatore 18V")},
                                                     {4, QStringLiteral("pz")},
                                                     {5, QStringLiteral("22")},
                                                     {6, QStringLiteral("129,90")},
                                                     {22, QStringLiteral("50")}});
  ASSERT_NO_FATAL_FAILURE(TypeOneOfEachKind(view, QStringLiteral("2")));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing on 31/12/2026";
  const QString xml = PostAndMakeXml(port, 2026, pathOf(QStringLiteral("fattura2026.pdf")));
  EXPECT_TRUE(QFileInfo::exists(xml)) << xml.toStdString();

  // Closed, and started again in the new year by another process.
  stopRun(view);
  ASSERT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("TurnOfYearWorker.DISABLED_TheSecondOfJanuary"),
                                                  {{{QString::fromLatin1(kFolderVariable), dataFolder()}}}));
}

// The program started on 02/01/2027 on the data folder of the last day of 2026.
class TurnOfYearWorker : public journeys::JourneyWorker {
 protected:
  QDateTime moment() const override { return kSecondOfJanuary; }
  // The numbers of the kind's documents of the year, as its summary lists them.
  static QList<int> listed(int kind, int year) {
    QList<int> numbers;
    for (const summaries::SummaryDocumentRef& d :
         journeys::KindSummary(kind, summaries::SummaryMode::Summary, year).list.documentsInRowOrder())
      numbers << d.number;
    return numbers;
  }
  // The year's warehouse journal: each posting's date and quantity.
  static QStringList journal(int year) {
    QStringList postings;
    for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(year, warehouse::JournalKind::Warehouse))
      postings << core::DateText(p.PNG, p.PNM, p.PNA) + u' ' + QString::number(p.QTA);
    return postings;
  }
};

TEST_F(TurnOfYearWorker, DISABLED_TheSecondOfJanuary) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the turn-of-year journey";
  }
  ASSERT_TRUE(startProgramOn(folder));
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "the first start of 2027";
  journeys::OpenDocument(1, 1, 2026);
  const QString xml2026 = core::WorkingFolders().EInvoiceFolder.file(documents::DocHeader().nf_Xml + ".xml");

  ASSERT_NO_FATAL_FAILURE(TypeOneOfEachKind(view, QStringLiteral("3")));
  for (const Kind& k : kKinds) {
    EXPECT_EQ(listed(k.kind, 2027), QList<int>{1}) << "kind " << k.kind << " numbered again from 1";
    EXPECT_EQ(listed(k.kind, 2026), QList<int>{1}) << "kind " << k.kind << " of 2026 still listed";
  }
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing on 02/01/2027";
  const QString xml2027 = PostAndMakeXml(port, 2027, folder + QStringLiteral("fattura2027.pdf"));

  // Two FatturaPA files, each with its own name and sending number.
  EXPECT_NE(QFileInfo(xml2026).fileName(), QFileInfo(xml2027).fileName());
  const QStringList sent = invoice_fixture::ReadTexts(FileBytes(xml2026), QStringLiteral("ProgressivoInvio")) +
                           invoice_fixture::ReadTexts(FileBytes(xml2027), QStringLiteral("ProgressivoInvio"));
  ASSERT_EQ(sent.size(), 2) << xml2026.toStdString() << ", " << xml2027.toStdString();
  EXPECT_NE(sent[0], sent[1]);
  // Each year's cash book and warehouse journal hold that year's invoice: 2 drills, 259,80 + 22 %
  // = 316,96; 3 drills, 389,70 + 22 % = 475,43.
  EXPECT_EQ(journeys::CashBookCard(6, 12, 2026), QStringList{QStringLiteral("316.96 EIF01")});
  EXPECT_EQ(journeys::CashBookCard(6, 1, 2027), QStringList{QStringLiteral("475.43 EIF01")});
  EXPECT_EQ(journal(2026), QStringList{QStringLiteral("31/12/2026 2")});
  EXPECT_EQ(journal(2027), QStringList{QStringLiteral("02/01/2027 3")});
  // The clients' deadlines: both invoices' instalments, all due in 2027, in the one list.
  accounts::SetCurrentLedger(1);
  ASSERT_TRUE(accounts::LoadDeadlineList());
  QStringList due;
  for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList)
    due << core::DateText(d.SG, d.SM, d.SA) + u' ' + QString::number(d.IMPORTO, 'f', 2);
  EXPECT_EQ(due.join(QStringLiteral(", ")).toStdString(),
            "31/01/2027 105.65, 02/02/2027 158.48, 28/02/2027 105.65, 02/03/2027 158.48, 31/03/2027 105.66, "
            "02/04/2027 158.47");
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "reading the accounts";
}

}  // namespace turn_of_year_journey
