// The document scans of the preservation lot and of the unsent invoices check, on invoices
// saved in the test's data folder.
#include "einvoice/preservation_search.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/command_routines.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/invoice_export.h"
#include "einvoice/unsent_invoices_check.h"
#include "einvoice/utility_windows.h"
#include "preservation_fixture.h"

namespace {

using namespace einvoice;

TEST_F(PreservationSearchTest, ALotShowsRegularPreservedAndMissingDocuments) {
  saveInvoice(1, 3);
  recordEmission(false);
  saveInvoice(2, 4);
  saveInvoice(3, 5);
  recordEmission(true);
  const PreservationSearchResult r = SearchPreservationDocuments({.kind = 1, .year = 2026, .seriesLetters = "A"});
  ASSERT_EQ(r.grid.size(), 4);
  ASSERT_EQ(r.items.size(), 3);
  EXPECT_EQ(r.items[0].text, QStringLiteral("1 | doc. 1/A del 03/02/2026 di Rossi Srl 7"));
  EXPECT_TRUE(r.items[0].ticked);
  EXPECT_EQ(r.items[1].text, QStringLiteral("2 | >>> non regolare <<< doc. 2/A del 04/02/2026 di Rossi Srl 7"));
  EXPECT_FALSE(r.items[1].ticked);
  EXPECT_TRUE(r.items[2].text.contains(QStringLiteral(" >>> già conservato <<<")));
  EXPECT_FALSE(r.items[2].ticked);
  EXPECT_EQ(RowOfPreservationItem(r.items[1].text), 2);
  EXPECT_TRUE(r.grid[1][kPresFile].endsWith(QStringLiteral("Anno_2026/IT01234560017_00001.xml")));
  EXPECT_TRUE(QFileInfo::exists(r.grid[1][kPresFile]));
  EXPECT_TRUE(r.grid[2][kPresFile].isEmpty());
  const PreservationSearchTexts t = PreservationSearchCaptions(r);
  EXPECT_EQ(t.warning, QStringLiteral("Attenzione! Manca un documento"));
  EXPECT_EQ(t.gridTitle, QStringLiteral(" Elenco documenti trovati (3) "));
  EXPECT_EQ(t.listTitle, QStringLiteral(" 1/3 documenti, scegliere quelli di cui si vuole creare il lotto "));
  // The stray records of the year and series: none, each record is a row's.
  EXPECT_TRUE(FindStrayRecordFiles(core::WorkingFolders().EInvoiceYearFolder.path(), QStringLiteral("FT"), 2026,
                                   QStringLiteral("A"), r.grid)
                  .isEmpty());
  const TimeStampRecording rec = RecordPreservationTimeStamp(true, r.grid, {1, 3, 7}, QStringLiteral("marca.tsr"));
  EXPECT_EQ(rec.done, (QList<int>{1, 3}));
  EXPECT_EQ(
      rec.error,
      QStringLiteral("Per i seguenti numeri progressivi (7) non è stato possibile aggiornare il file archiviazione"));
  EXPECT_EQ(rec.message, QStringLiteral("Archiviazione terminata. Archiviati i documenti: 1 + 3"));
  LoadLifeCycleRecord(r.grid[1][kPresRecord]);
  EXPECT_TRUE(LifeCycle().record.phase5Done);
  EXPECT_EQ(LifeCycle().record.phase5File, QStringLiteral("marca.tsr"));
}

// A record that cannot be written is among the failed rows, never told as archived.
TEST_F(PreservationSearchTest, ARecordThatCannotBeWrittenIsNotToldAsArchived) {
  saveInvoice(1, 3);
  recordEmission(false);
  saveInvoice(2, 4);
  recordEmission(false);
  PreservationGrid grid = SearchPreservationDocuments({.kind = 1, .year = 2026, .seriesLetters = "A"}).grid;
  ASSERT_EQ(grid.size(), 3);
  const QString blocked = dataFolder() + QStringLiteral("bloccato.cdx");  // a folder where the record should be
  ASSERT_TRUE(QDir().mkpath(blocked));
  grid[1][kPresRecord] = blocked;
  const TimeStampRecording rec = RecordPreservationTimeStamp(true, grid, {1, 2}, QStringLiteral("marca.tsr"));
  EXPECT_EQ(rec.done, (QList<int>{2}));
  EXPECT_EQ(rec.failed, (QList<int>{1}));
  EXPECT_EQ(
      rec.error,
      QStringLiteral("Per i seguenti numeri progressivi (1) non è stato possibile aggiornare il file archiviazione"));
  EXPECT_EQ(rec.message, QStringLiteral("Archiviazione terminata. Archiviato un solo documento"));
}

// The files are read by their names and the headers found passed down as values: the document
// being edited keeps its kind, year, series, number and header.
TEST_F(PreservationSearchTest, TheSearchLeavesTheDocumentBeingEditedAsItWas) {
  saveInvoice(1, 3);
  recordEmission(false);
  holdAnotherDocument();
  const PreservationSearchResult r = SearchPreservationDocuments({.kind = 1, .year = 2026, .seriesLetters = "A"});
  ASSERT_EQ(r.items.size(), 1);
  EXPECT_EQ(r.items[0].text, QStringLiteral("1 | doc. 1/A del 03/02/2026 di Rossi Srl 7"));
  EXPECT_TRUE(r.items[0].ticked);
  expectAnotherDocumentHeld();
}

TEST_F(PreservationSearchTest, TheUnsentCheckListsInvoicesOfTheSpanStillToSend) {
  saveInvoice(1, 1);
  saveInvoice(2, 5);
  saveInvoice(3, 6, 8);     // sent by PEC, no exchange-system data yet
  saveInvoice(4, 7, 8, 3);  // sent and delivered
  saveInvoice(5, 10);
  UnsentCheckRequest q;
  q.fromDate = QDate(2026, 2, 5);
  q.referenceDate = QDate(2026, 2, 10);
  q.daysAgo = 1;
  UnsentCheckResult r = RunUnsentCheckScan(q);
  ASSERT_EQ(r.rows.size(), 1);
  EXPECT_EQ(r.rows[0][2], QStringLiteral("2"));
  EXPECT_EQ(r.rows[0][1], QStringLiteral("5"));
  EXPECT_EQ(r.label, QStringLiteral("N. 1 doc. da inviare con pec al SdI"));
  q.sdiDataMode = true;
  r = RunUnsentCheckScan(q);
  ASSERT_EQ(r.rows.size(), 2);
  EXPECT_EQ(r.rows[1][2], QStringLiteral("3"));
  EXPECT_EQ(r.rows[1][5], QStringLiteral("pec"));
  EXPECT_EQ(r.label, QStringLiteral("Importare i Dati dal SdI di 2 doc."));
  q.fromDate = QDate(2025, 12, 1);
  q.sdiDataMode = false;
  q.daysAgo = 0;
  r = RunUnsentCheckScan(q);  // the year before has no files: skipped
  ASSERT_EQ(r.rows.size(), 3);
  EXPECT_EQ(r.rows[0][3], QStringLiteral("01/02/2026"));
  EXPECT_EQ(r.rows[0][1], QStringLiteral("9"));
}

// The check reads the invoices' header files by their names: the document being edited keeps its
// kind, year, number and header.
TEST_F(PreservationSearchTest, TheUnsentCheckLeavesTheDocumentBeingEditedAsItWas) {
  saveInvoice(1, 3);
  holdAnotherDocument();
  UnsentCheckRequest q;
  q.fromDate = QDate(2026, 2, 1);
  q.referenceDate = QDate(2026, 2, 10);
  q.seriesLetters = QStringLiteral("AB");
  const UnsentCheckResult r = RunUnsentCheckScan(q);
  ASSERT_EQ(r.rows.size(), 1);
  EXPECT_EQ(r.rows[0][9], QStringLiteral("A"));
  expectAnotherDocumentHeld();
}

TEST_F(PreservationSearchTest, InvoicesSentInAZipArchiveAreMarkedSentByPec) {
  for (int n = 1; n <= 3; ++n) saveInvoice(n, n + 1, n == 2 ? 8 : 0);
  QList<ExportDocument> sent;
  for (int n = 1; n <= 3; ++n)
    sent.append({QString::number(n), QStringLiteral("0%1/02/2026").arg(n + 1), QStringLiteral("Rossi Srl 7"),
                 QStringLiteral("A"), QString(), QString(), n != 3});
  // Invoice 1 is posted to the warehouse already; 2 is not: it is posted at once.
  documents::Doc().CurrentDocNumber = 1;
  documents::ReadCurrentDocumentHeader();
  documents::DocHeader().ScaricatoMag = 1;
  ASSERT_TRUE(documents::SaveCurrentDocumentHeader());
  QList<QStringList> posted;
  core::CommandRoutinesState& routines = core::CommandRoutines();
  const core::CommandRoutine kept = routines.Routines.value(QStringLiteral("RunDocumentPrintDialog"));
  routines.Routines[QStringLiteral("RunDocumentPrintDialog")] = [&posted](const QStringList& args) {
    posted << args;
    return true;
  };
  EXPECT_EQ(MarkDocumentsSentByPec(sent, 1), 1);  // 2 was sent already, 3 not ticked
  routines.Routines[QStringLiteral("RunDocumentPrintDialog")] = kept;
  ASSERT_EQ(posted.size(), 1);
  // kind, number, purpose "Contabilizza", action "at once", no list, year, series
  EXPECT_EQ(posted[0].mid(0, 4),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("5")}));
  EXPECT_EQ(posted[0].value(5), QStringLiteral("2026"));
  UnsentCheckRequest q;
  q.fromDate = QDate(2026, 2, 1);
  q.referenceDate = QDate(2026, 2, 10);
  const UnsentCheckResult r = RunUnsentCheckScan(q);
  ASSERT_EQ(r.rows.size(), 1);
  EXPECT_EQ(r.rows[0][2], QStringLiteral("3"));
}

// Counts the windows the services open.
struct CountingWindows final : UtilityWindows {
  int unsent = 0, preserved = 0;
  void preservation(int) override { ++preserved; }
  void unsentCheck(const UnsentCheckRequest&, const UnsentCheckResult&) override { ++unsent; }
  bool portalImport(const SummaryGrid&) override { return false; }
  bool invoiceExport(const AccountantExportOptions&, const QList<ExportDocument>&, AccountantExportResult&) override {
    return false;
  }
};

TEST_F(PreservationSearchTest, AtStartTheUnsentCheckOpensOnlyWhenSomethingWasFound) {
  CountingWindows windows;
  SetUtilityWindows(&windows);
  use(5, 2025, 1);
  RunUnsentInvoicesCheck(true);
  EXPECT_EQ(windows.unsent, 0);
  EXPECT_EQ(documents::Doc().CurrentDocKind, 5);  // the check's kind is its own
  RunUnsentInvoicesCheck(false);
  EXPECT_EQ(windows.unsent, 1);
  core::Customisation().UnsentCheckFromDate = int(QDate(1899, 12, 30).daysTo(QDate(2026, 2, 1)));
  saveInvoice(1, 3);
  RunUnsentInvoicesCheck(true);
  EXPECT_EQ(windows.unsent, 2);
  OpenPreservationWindow(5);
  EXPECT_EQ(windows.preserved, 1);
  SetUtilityWindows(nullptr);
}

}  // namespace
