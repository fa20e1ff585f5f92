// "Cancella solo gli aggiornamenti" of the second of three posted documents (an invoice posted to
// the warehouse, the statement, the deadlines and the cash book, alone in its month; a
// transport document posted to the warehouse) when the disk fails part-way: one write cut after
// a few bytes, the next failing, at each data write of the cancellation; the disk full at each
// size its journal passes; the program killed at each of its noted writes. Every run leaves the
// document either wholly posted, byte for byte as before, or wholly cancelled, as a cancellation
// that met no fault leaves it; a run put back says which step failed and that nothing changed
// (never "terminata"), or is put back by the next start, which names the document; the
// cancellation made again then finishes it. Stopped anywhere, the document never shows as not
// posted while any of its postings stand: its mark is cleared last.
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <set>

#include "accounts/statement_chain_ends.h"
#include "core/clock.h"
#include "documents/document_parameters.h"
#include "documents/documents_maintenance.h"
#include "documents/posting_cancellation.h"
#include "documents/posting_journal.h"
#include "print_post_fixture.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "support/cut_write.h"
#include "support/full_disk.h"
#include "support/killed_postings.h"

using namespace posting;

namespace posting_cancellation_fault_test {

constexpr int kCurrentQuantity = 22;  // articles: "Quantità Attuale"
const QString kFinished = QStringLiteral("Cancellazione degli aggiornamenti terminata");
const QString kNothingChanged = QStringLiteral("Non è stato cambiato nulla: il documento resta contabilizzato");

struct DocumentCase {
  const char* name;
  int kind;
  QString number;  // as the boxes name it
};
const DocumentCase kDocuments[] = {{"invoice", 1, QStringLiteral("Fatture 2026: N. 2/A")},
                                   {"transport document", 2, QStringLiteral("2026: N. 2/A")}};

using Snapshot = QHash<QString, QByteArray>;

class PostingCancellationFaultTest : public print_post_fixture::PrintPostRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PrintPostRunTest::SetUp());
    // The lines' articles, so that the stock is moved and taken back.
    for (int i = 1; i <= 2; ++i) {
      storage::PArchivio articles = storage::ArticlesArchive();
      QString record;
      storage::InitRecordText(record, true);
      const QString code = QStringLiteral("ART%1").arg(i, 2, 10, QLatin1Char('0'));
      storage::SetPredefinedField(articles, record, code, storage::kArtCode);
      storage::SetPredefinedField(articles, record, code, storage::kArtDescription);
      storage::SetPredefinedField(articles, record, QStringLiteral("100"), kCurrentQuantity);
      int internal = i;
      const int position = storage::SaveNewArchiveRecord(articles, record, internal);
      ASSERT_GE(position, 0);
      storage::NewElementAtEnd(articles, internal, position, record);
    }
  }

  // Documents 1 to 3 of the case's kind posted, one a month from October (an immediate invoice
  // moves its goods and writes the warehouse journals; its cash-book month ends empty), then the files as posted and as
  // a cancellation of the second that meets no fault leaves them.
  void PostThree(const DocumentCase& d) {
    document = d;
    for (int n = 1; n <= 3; ++n)
      ASSERT_NO_FATAL_FAILURE(SaveInvoice(n, 12, 9 + n, d.kind, [] { documents::DocHeader().TipoDocForn2 = 3; }));
    OpenRun(d.kind);
    PrintPost().choices.warehouse = true;
    Select(1, 3);
    PrintAndPostDocuments(CurrentLayout(), {.noPrint = true, .post = true});
    ASSERT_TRUE(PrintPost().ShownFailures.isEmpty()) << PrintPost().ShownFailures.join('|').toStdString();
    const int all = d.kind == 1 ? 15 : 1;
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(StoredKey(n).ScaricatoMag, all) << n;
    // The kind's parameter file as the cancellation's first reading completes it (its layouts).
    documents::ReadDocumentParametersOf(d.kind, 0, documents::NewLayouts::WriteToFile);
    posted = testing_support::FolderSnapshot(dataFolder());
    stockPosted = StockInMemory();
    port.clear();
    Cancel();
    ASSERT_EQ(port.messageTexts().filter(kFinished).size(), 1) << port.messageTexts().join('|').toStdString();
    ASSERT_EQ(StoredKey(2).ScaricatoMag, 0);
    cancelled = testing_support::FolderSnapshot(dataFolder());
    stockCancelled = StockInMemory();
    ASSERT_EQ(stockCancelled.toInt(), stockPosted.toInt() + 2);
    ASSERT_NE(StateNow(), "posted");
    ASSERT_EQ(StateNow(), "cancelled");
    ASSERT_NO_FATAL_FAILURE(PutBack());
  }

  // "Cancella solo gli aggiornamenti" of document 2 as its window comes up: a box ticked for each
  // target it is posted to, the cash-book rows its posting used.
  void Cancel() const {
    const documents::CancellationDocumentInfo info = documents::ReadCancellationDocument(document.kind, 0, 2026, 2);
    const quint8 mark = info.postedState;
    const documents::PostingCancellation c{.kind = document.kind,
                                           .series = 0,
                                           .year = 2026,
                                           .number = 2,
                                           .postingsOnly = true,
                                           .warehouse = (mark & kPostedWarehouseBit) != 0,
                                           .statement = (mark & kPostedStatementBit) != 0,
                                           .cashBook = (mark & kPostedCashBookBit) != 0,
                                           .deadlines = (mark & kPostedDeadlinesBit) != 0,
                                           .rows = documents::ParseCashBookPostingRows(info.postingSettings, true)};
    if (document.kind == 1)
      documents::CancelInvoiceAndPostings(c);
    else
      documents::CancelTransportDocumentAndPostings(c);
  }

  // The files as posted again, and memory with them (the articles' stocks, what the statements
  // keep of their files).
  void PutBack() {
    ASSERT_TRUE(testing_support::RestoreFolderSnapshot(dataFolder(), posted));
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
    storage::ClientsArchive()->DAT.CreatoEC_Ok = true;
    rossi = storage::FindElementByCode(storage::ClientsArchive()->PE, 7);
    accounts::ForgetAllChainEnds();
    port.clear();
    core::AdvanceClock(10000);  // the same box again is shown only after a while
  }

  // "posted" or "cancelled" when every file is as it was posted or as the cancellation left it
  // (the logs and the settings' rotating copies apart), else the files that are neither. With
  // `booksOnly` the document's own files are left out too.
  std::string StateNow(bool booksOnly = false) const {
    static const QRegularExpression aside(
        QStringLiteral(R"((ErrorNumGlobal\.tmp|PelmarLog\.dat|Brisoval\d*_\w+\d*\.dat|\.(Old|Sv\d)\w*|AggInCorso.*)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression documentFiles(QStringLiteral(R"([FD]T_26A\d*\.(TST|KEY|TS_|KE_)$)"));
    const Snapshot now = testing_support::FolderSnapshot(dataFolder());
    const auto differing = [&now, booksOnly](const Snapshot& from) {
      const auto left = [booksOnly](const QString& path) {
        return aside.match(path).hasMatch() || (booksOnly && documentFiles.match(path).hasMatch());
      };
      QStringList changed;
      for (auto it = from.cbegin(); it != from.cend(); ++it)
        if (!left(it.key()) && (!now.contains(it.key()) || now.value(it.key()) != it.value())) changed << it.key();
      for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!left(it.key()) && !from.contains(it.key())) changed << it.key();
      changed.sort();
      return changed;
    };
    const QStringList fromPosted = differing(posted);
    if (fromPosted.isEmpty()) return "posted";
    const QStringList fromCancelled = differing(cancelled);
    if (fromCancelled.isEmpty()) return "cancelled";
    return ("half: not as posted " + fromPosted.join(' ') + "; not as cancelled " + fromCancelled.join(' '))
        .toStdString();
  }

  // The stock of the first article as the articles' list in memory holds it.
  static QString StockInMemory() {
    storage::PArchivio articles = storage::ArticlesArchive();
    QString text;
    storage::GetElementText(storage::FindElementByCode(articles->PE, 1), text);
    return storage::GetPredefinedField(articles, text, kCurrentQuantity).trimmed();
  }

  // After a run the fault stopped (it said so, naming the step, and that nothing changed) or that
  // the next start put back: the document is as posted, in memory too, and cancelled again it is
  // cancelled whole. A run the fault did not stop is whole. False when the run was whole.
  bool ExpectWholeThenCancelAgain(const QStringList& told) {
    const std::string state = StateNow();
    EXPECT_TRUE(state == "posted" || state == "cancelled") << state;
    if (state != "posted") {
      EXPECT_EQ(told.filter(kFinished).size(), 1) << told.join('|').toStdString();
      return false;
    }
    EXPECT_TRUE(told.filter(kFinished).isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(StoredKey(2).ScaricatoMag, document.kind == 1 ? 15 : 1);
    EXPECT_EQ(StockInMemory(), stockPosted);
    port.clear();
    core::AdvanceClock(10000);
    Cancel();
    EXPECT_EQ(port.messageTexts().join('|').toStdString(), kFinished.toStdString());
    EXPECT_EQ(StateNow(), "cancelled");
    EXPECT_EQ(StockInMemory(), stockCancelled);
    return true;
  }

  // The box of a run a fault stopped: the document, the step (`step` when known), nothing changed.
  void ExpectToldNotDone(const QStringList& told, const QString& step = {}) const {
    const QStringList notDone = told.filter(QStringLiteral("Cancellazione degli aggiornamenti non eseguita"));
    ASSERT_EQ(notDone.size(), 1) << told.join('|').toStdString();
    EXPECT_TRUE(notDone[0].contains(document.number)) << notDone[0].toStdString();
    EXPECT_TRUE(notDone[0].contains(QStringLiteral("errore nell'aggiornamento d") + step)) << notDone[0].toStdString();
    EXPECT_TRUE(notDone[0].contains(kNothingChanged)) << notDone[0].toStdString();
  }

  DocumentCase document{};
  Snapshot posted, cancelled;
  QString stockPosted, stockCancelled;  // the first article's, as posted and as cancelled
};

// One write cut after seven bytes, the next into its file failing, at each data write of the
// cancellation in turn.
TEST_F(PostingCancellationFaultTest, AWriteCutPartWayLeavesItPostedOrCancelledAndCancellingAgainFinishesIt) {
  for (const DocumentCase& d : kDocuments) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(PostThree(d));
    QStringList paths;
    {
      const testing_support::CutWrite counting(dataFolder(), 0);
      Cancel();
      paths = counting.paths();
    }
    ASSERT_EQ(StateNow(), "cancelled");
    const int writes = int(paths.size());
    ASSERT_GT(writes, 5);
    // The step a write into a file rewritten in place belongs to (a file written whole shows only
    // its temporary file), as the box names it.
    const auto stepOf = [](const QString& path) {
      const std::pair<const char*, const char*> steps[] = {{"/ARTICOLI.A1R", "el Magazzino"},
                                                           {"/PnotaMag_.q", "el Magazzino"},
                                                           {"/EstCon", "ell'Estratto Conto"},
                                                           {"/CLIENTI.A1R", "ell'Estratto Conto"},
                                                           {"T_26A", "el documento"}};
      for (const auto& [file, step] : steps)
        if (path.contains(QLatin1String(file))) return QString::fromUtf8(step);
      return QString();
    };
    int stopped = 0;
    for (int nth = 1; nth <= writes; ++nth) {
      SCOPED_TRACE(testing::Message() << "data write " << nth << " of " << writes << " cut");
      ASSERT_NO_FATAL_FAILURE(PutBack());
      {
        const testing_support::CutWrite cut(dataFolder(), nth);
        Cancel();
        EXPECT_TRUE(cut.met());
      }
      EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
      const QStringList told = port.messageTexts();
      if (StateNow() == "posted") ASSERT_NO_FATAL_FAILURE(ExpectToldNotDone(told, stepOf(paths[nth - 1])));
      if (ExpectWholeThenCancelAgain(told)) ++stopped;
    }
    EXPECT_GT(stopped, writes / 2);
    std::printf("%s: %d of %d cut writes put the cancellation back\n", d.name, stopped, writes);
    ASSERT_NO_FATAL_FAILURE(PutBack());
  }
}

// The disk full at each size the cancellation's journal passes (the journal's own note or any
// file written past it fails first).
TEST_F(PostingCancellationFaultTest, AFullDiskLeavesItPostedOrCancelledAndCancellingAgainFinishesIt) {
  for (const DocumentCase& d : kDocuments) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(PostThree(d));
    std::set<rlim_t> journalSizes;
    documents::SetPostingWriteHook(
        [&journalSizes](int) { journalSizes.insert(rlim_t(QFileInfo(documents::PostingJournalFileName()).size())); });
    Cancel();
    documents::SetPostingWriteHook({});
    int stopped = 0;
    for (const rlim_t limit : journalSizes) {
      SCOPED_TRACE(testing::Message() << "disk full at " << limit << " bytes");
      ASSERT_NO_FATAL_FAILURE(PutBack());
      {
        const testing_support::FullDisk full(limit);
        Cancel();
      }
      EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
      const QStringList told = port.messageTexts();
      if (StateNow() == "posted") ASSERT_NO_FATAL_FAILURE(ExpectToldNotDone(told));
      if (ExpectWholeThenCancelAgain(told)) ++stopped;
    }
    EXPECT_GT(stopped, 3);
    std::printf("%s: %d of %zu full disks put the cancellation back\n", d.name, stopped, journalSizes.size());
    ASSERT_NO_FATAL_FAILURE(PutBack());
  }
}

// Killed at each write its journal notes: stopped there, the document shows as posted unless all
// of it is taken back; the next start puts a run it finds back, naming the document and the
// cancellation to make again, and made again it finishes.
TEST_F(PostingCancellationFaultTest, KilledAnywhereItIsPutBackAtTheNextStartAndCancellingAgainFinishesIt) {
  for (const DocumentCase& d : kDocuments) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(PostThree(d));
    int notes = 0;
    documents::SetPostingWriteHook([&notes](int write) { notes = std::max(notes, write); });
    Cancel();
    documents::SetPostingWriteHook({});
    ASSERT_GT(notes, 5);
    for (int kill = 1; kill <= notes + 1; ++kill) {
      SCOPED_TRACE(testing::Message() << "killed at noted write " << kill << " of " << notes);
      ASSERT_NO_FATAL_FAILURE(PutBack());
      testing_support::RunKilledPosting(kill, -1, [this] {
        Cancel();
        return true;
      });
      const bool leftOver = QFile::exists(documents::PostingJournalFileName());
      EXPECT_EQ(leftOver, kill <= notes);
      // As another station reads it before any start: not posted only when none of its postings stands.
      const std::string books = StateNow(true);
      if (StoredKey(2).ScaricatoMag == 0) EXPECT_EQ(books, "cancelled");
      EXPECT_TRUE(documents::RecoverInterruptedPosting());
      if (!leftOver) {  // not killed: whole
        EXPECT_EQ(StateNow(), "cancelled");
        continue;
      }
      const QStringList told = port.messageTexts();
      ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
      EXPECT_TRUE(told[0].contains(document.number)) << told[0].toStdString();
      EXPECT_TRUE(told[0].contains(QStringLiteral("Cancellazione degli aggiornamenti, da ripetere")))
          << told[0].toStdString();
      EXPECT_TRUE(ExpectWholeThenCancelAgain({}));
    }
    ASSERT_NO_FATAL_FAILURE(PutBack());
  }
}

}  // namespace posting_cancellation_fault_test
