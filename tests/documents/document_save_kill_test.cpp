// A document save killed at any of its writes (the process ended on the spot, the write torn, as
// a crash or a power cut leaves it), or on a disk that fails from some point on: after the next
// start, or the next opening of the documents, the files hold the document as it was before the
// save or as saved, never a mix, and the user is told which it is.
#include <QDir>
#include <QFile>
#include <functional>
#include <map>

#include "core/clock.h"
#include "document_store_fixture.h"
#include "documents/posting_journal.h"
#include "support/child_process.h"
#include "support/cut_write.h"

using namespace documents;

namespace document_save_kills {

const char* const kExtensions[] = {"TST", "DTT", "KEY", "DAT", "DSV"};

// The files of the invoices of 2026/A, main and mirror, by name: all a save may change.
std::map<QString, QByteArray> KindFiles() {
  std::map<QString, QByteArray> files;
  for (const bool mirror : {false, true})
    for (const char* extension : kExtensions) {
      QFile f(BuildDocumentFileName(QString::fromLatin1(extension), mirror));
      if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = f.readAll();
    }
  return files;
}

// The same without the line history, which a save saved whole may still lack (its append failed).
std::map<QString, QByteArray> WithoutHistory(std::map<QString, QByteArray> files) {
  files.erase(BuildDocumentFileName(QStringLiteral("DSV"), false));
  return files;
}

void PutKindFilesBack(const std::map<QString, QByteArray>& files) {
  for (const bool mirror : {false, true})
    for (const char* extension : kExtensions) {
      const QString path = BuildDocumentFileName(QString::fromLatin1(extension), mirror);
      const auto it = files.find(path);
      if (it == files.end()) {
        QFile::remove(path);
        continue;
      }
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(it->second), it->second.size());
    }
}

// A document as it reads back: its party and the code and quantity of each line.
struct ReadBack {
  int party = 0;
  QString name;
  QStringList lines;
  bool operator==(const ReadBack&) const = default;
};

ReadBack ReadDocumentBack(int number) {
  Doc().CurrentDocNumber = number;
  ReadBack read;
  if (!ReadCurrentDocument()) return read;
  read.party = DocHeader().NOMECLIFATT;
  read.name = DocHeader().DestFattNom1;
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc)
    read.lines << p->REC.CODART + QLatin1Char('x') + QString::number(p->REC.QTA1);
  return read;
}

std::ostream& operator<<(std::ostream& out, const ReadBack& r) {
  return out << r.party << " " << r.name.toStdString() << " [" << r.lines.join(u' ').toStdString() << "]";
}

// One save of the table: what it does, on which invoice.
struct Save {
  const char* what;
  int number;
  std::function<bool()> run;
};

// The same save on every round: the files as they were before it and as it leaves them.
struct Outcomes {
  std::map<QString, QByteArray> before, after;
  ReadBack readBefore, readAfter;
  int writes = 0;  // every write of the save into the data folder, its journal's included
};

QString DocumentName(int number) { return JournalDocumentList({{1, 2026, 0, number}}); }

bool JournalLeft() { return QFile::exists(PostingJournalFileName()); }

}  // namespace document_save_kills

using namespace document_save_kills;

class DocumentSaveKillTest : public DocumentStoreTest {
 protected:
  // Invoice 1 (client 7, `lines` lines) with invoice 2 (two lines) after it.
  void makeInvoices(int lines) {
    ASSERT_TRUE(saveNew(1, lines));
    ASSERT_TRUE(saveNew(2, 2, 8));
  }
  // Invoice 1 opened, its client changed to "Bianchi Nuovo" and its lines replaced by `lines` new ones.
  static std::function<bool()> ChangeInvoiceOne(int lines) {
    return [lines] {
      if (!open(1)) return false;
      DocHeader().NOMECLIFATT = 9;
      DocHeader().DestFattNom1 = QStringLiteral("Bianchi Nuovo");
      setLines(lines, QStringLiteral("N"));
      return SaveCurrentDocument(false);
    };
  }
  // Invoice 1's header alone changed (its client and date), its lines left as they are: what a
  // print's mark, the notes, the date or the client of a saved document write.
  static std::function<bool()> ChangeInvoiceOneHeader() {
    return [] {
      if (!open(1)) return false;
      DocHeader().NOMECLIFATT = 9;
      DocHeader().DestFattNom1 = QStringLiteral("Bianchi Nuovo");
      DocHeader().DGG = 5;
      return SaveCurrentDocumentHeader();
    };
  }
  // The save made once whole (its writes counted), the files then put back as they were.
  Outcomes outcomesOf(const Save& save) {
    Outcomes o;
    o.readBefore = ReadDocumentBack(save.number);
    o.before = KindFiles();
    {
      testing_support::CutWrite counting(dataFolder(), 0, 0, testing_support::CutWritesOf::EveryWrite);
      EXPECT_TRUE(save.run()) << save.what;
      o.writes = counting.writes();
    }
    o.after = KindFiles();
    o.readAfter = ReadDocumentBack(save.number);
    EXPECT_NE(o.readAfter, o.readBefore) << save.what;
    EXPECT_FALSE(JournalLeft());
    PutKindFilesBack(o.before);
    return o;
  }
  // The save run in a child process (this station) that ends at its `kill`-th write, the write torn,
  // as a crash or a power cut stops it.
  void runKilled(const Save& save, int kill) {
    testing_support::InChildProcess([&save, kill, this] {
      testing_support::CutWrite killed(dataFolder(), kill, 100, testing_support::CutWritesOf::EveryWrite,
                                       testing_support::AfterCut::ProcessEnds);
      return save.run() ? 0 : 1;
    });
  }
  // The files and the document read back are the ones before the save or the ones after, both alike.
  void expectBeforeOrAfter(const Save& save, const Outcomes& o, bool history = true) {
    const auto kept = [history](const std::map<QString, QByteArray>& files) {
      return history ? files : WithoutHistory(files);
    };
    const std::map<QString, QByteArray> files = kept(KindFiles());
    const bool before = files == kept(o.before);
    EXPECT_TRUE(before || files == kept(o.after)) << "the files are mixed";
    const ReadBack read = ReadDocumentBack(save.number);
    EXPECT_EQ(read, before ? o.readBefore : o.readAfter);
  }
};

// Invoice 1 changed (its client and its lines, more of them or fewer, or its header alone) and a
// new invoice 3, each killed at every write it makes, its journal's included: the next start puts back what the killed
// save wrote, naming the document, and finds the invoice as it was or as saved, never the new
// client over old lines.
TEST_F(DocumentSaveKillTest, ASaveKilledAtAnyWriteIsFoundAsItWasOrAsSaved) {
  ASSERT_NO_FATAL_FAILURE(makeInvoices(3));
  const Save saves[] = {{"invoice 1 with four new lines", 1, ChangeInvoiceOne(4)},
                        {"invoice 1 with one new line", 1, ChangeInvoiceOne(1)},
                        {"invoice 1's header alone", 1, ChangeInvoiceOneHeader()},
                        {"a new invoice 3", 3, [] { return saveNew(3, 3, 11); }}};
  for (const Save& save : saves) {
    const Outcomes o = outcomesOf(save);
    ASSERT_GE(o.writes, 5) << save.what;  // the journal, then header and key, main and mirror at least
    for (int kill = 1; kill <= o.writes; ++kill) {
      SCOPED_TRACE(testing::Message() << save.what << ", killed at write " << kill << " of " << o.writes);
      runKilled(save, kill);
      port.clear();
      const bool journal = JournalLeft();
      EXPECT_TRUE(RecoverInterruptedPosting());
      EXPECT_FALSE(JournalLeft());
      if (journal) {
        ASSERT_EQ(port.messageTexts().size(), 1);
        EXPECT_TRUE(port.messageTexts()[0].contains(
            QStringLiteral("Il salvataggio di un documento si era interrotto a metà ed è stato annullato: ") +
            DocumentName(save.number) + QLatin1Char('.')))
            << port.messageTexts()[0].toStdString();
      }
      expectBeforeOrAfter(save, o);
      ASSERT_NO_FATAL_FAILURE(PutKindFilesBack(o.before));
      if (HasFailure()) return;
    }
  }
}

// A 200-line invoice whose client and lines all change, killed at points spread over its ~400
// writes (the journal's first, the main lines, the key, the mirror, the history): as it was or as
// saved after the next start.
TEST_F(DocumentSaveKillTest, ALongInvoiceKilledAnywhereIsFoundAsItWasOrAsSaved) {
  ASSERT_NO_FATAL_FAILURE(makeInvoices(200));
  const Save save{"invoice 1 with 200 new lines", 1, ChangeInvoiceOne(200)};
  const Outcomes o = outcomesOf(save);
  ASSERT_GT(o.writes, 400);
  const int n = o.writes;
  for (const int kill : {1, 2, 3, 4, n / 8, n / 4, n / 3, n / 2 - 1, n / 2 + 1, 2 * n / 3, 3 * n / 4, 7 * n / 8, n - 3,
                         n - 2, n - 1, n}) {
    SCOPED_TRACE(testing::Message() << "killed at write " << kill << " of " << n);
    runKilled(save, kill);
    EXPECT_TRUE(RecoverInterruptedPosting());
    expectBeforeOrAfter(save, o);
    ASSERT_NO_FATAL_FAILURE(PutKindFilesBack(o.before));
    if (HasFailure()) return;
  }
}

// Invoice 1 changed, its header alone and a new invoice 3, each saved on a disk that fails from one of the save's
// writes on, every write after it failing too (a share that drops): the save's own put-back then
// fails as well. The box says so, naming the document, and never that it was just not saved while
// its files are mixed; the next opening of the documents, the disk back, puts it back as it was.
TEST_F(DocumentSaveKillTest, ASaveOnADiskThatFailsFromSomePointOnIsPutBackAtTheNextOpening) {
  ASSERT_NO_FATAL_FAILURE(makeInvoices(3));
  const Save saves[] = {{"invoice 1 with four new lines", 1, ChangeInvoiceOne(4)},
                        {"invoice 1's header alone", 1, ChangeInvoiceOneHeader()},
                        {"a new invoice 3", 3, [] { return saveNew(3, 3, 11); }}};
  for (const Save& save : saves) {
    const Outcomes o = outcomesOf(save);
    for (int failing = 1; failing <= o.writes; ++failing) {
      SCOPED_TRACE(testing::Message() << save.what << ", the disk failing from write " << failing << " of "
                                      << o.writes);
      port.clear();
      core::AdvanceClock(5000);  // the same error is not shown twice within 3 seconds
      bool saved = false;
      {
        testing_support::CutWrite failingDisk(dataFolder(), failing, 7, testing_support::CutWritesOf::EveryWrite,
                                              testing_support::AfterCut::EveryWriteFails);
        saved = save.run();
        EXPECT_TRUE(failingDisk.met());
      }
      // A save told saved is whole, its line history included.
      if (saved) {
        EXPECT_TRUE(KindFiles() == o.after) << "saved, yet not as saved";
      }
      const bool journal = JournalLeft();
      const QString told = port.messageTexts().join(u'\n');
      SCOPED_TRACE(testing::Message() << "saved " << saved << ", journal " << journal << ": " << told.toStdString());
      if (journal) {
        EXPECT_FALSE(saved);
        EXPECT_TRUE(told.contains(QStringLiteral(" non è stato salvato e non è stato possibile rimetterlo com'era")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(DocumentName(save.number))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral(", il documento non è stato salvato"))) << told.toStdString();
      } else if (!saved) {
        // Put back at once: the files are as they were, and the box says the save was not made.
        EXPECT_TRUE(WithoutHistory(KindFiles()) == WithoutHistory(o.before)) << "not saved, yet not as it was";
        EXPECT_TRUE(told.contains(QStringLiteral("non è stato salvato")) ||
                    told.contains(QStringLiteral("Salvataggio non eseguito: ") + DocumentName(save.number)))
            << told.toStdString();
      }
      // The disk is back: the next opening of the documents puts back what the save left.
      port.clear();
      ReadDocumentBack(save.number);
      expectBeforeOrAfter(save, o, false);
      EXPECT_FALSE(JournalLeft());
      if (!saved) {
        EXPECT_EQ(ReadDocumentBack(save.number), o.readBefore);
      }
      // The line history holds whole records only.
      EXPECT_EQ(QFileInfo(BuildDocumentFileName(QStringLiteral("DSV"), false)).size() % kLineRecordSize, 0);
      ASSERT_NO_FATAL_FAILURE(PutKindFilesBack(o.before));
      if (HasFailure()) return;
    }
  }
}

// Station 2 killed half-way through its save of invoice 1 leaves its journal: station 1 may read
// the invoice but not save it over the half-written files ("salvataggio non eseguito", nothing
// written), so that station 2's next start, putting its save back, takes nothing of station 1's
// away; after that start station 1's save goes through. (The files' lock is not what holds the
// invoice here, the journal is: the two stations run in single-user mode.)
TEST_F(DocumentSaveKillTest, AnotherStationsSaveKilledHalfWayHoldsTheDocumentUntilItsStartPutsItBack) {
  ASSERT_NO_FATAL_FAILURE(makeInvoices(3));
  const Save save{"invoice 1 with four new lines", 1, ChangeInvoiceOne(4)};
  const Outcomes o = outcomesOf(save);
  core::WS().WorkstationUserCode = 2;
  runKilled(save, o.writes / 2);
  const QString secondStation = PostingJournalFileName();
  core::WS().WorkstationUserCode = 1;
  ASSERT_TRUE(QFile::exists(secondStation));
  ASSERT_TRUE(KindFiles() != o.before) << "station 2 wrote nothing";

  // Station 1 opens the invoice (its read repairs the main files from the mirror where it finds
  // them damaged), changes it and saves.
  port.clear();
  ASSERT_TRUE(open(1));
  const std::map<QString, QByteArray> opened = KindFiles();
  setLines(2, QStringLiteral("N"));
  EXPECT_FALSE(SaveCurrentDocument(false));
  EXPECT_TRUE(KindFiles() == opened) << "station 1's save wrote";
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(
      QStringLiteral("Il documento ") + DocumentName(1) +
      QStringLiteral(" è in corso di aggiornamento su un'altra postazione: salvataggio non eseguito.")))
      << port.messageTexts().join(u'\n').toStdString();

  core::WS().WorkstationUserCode = 2;  // station 2 starts again
  EXPECT_TRUE(RecoverInterruptedPosting());
  EXPECT_TRUE(KindFiles() == o.before) << "station 2's save not put back";
  core::WS().WorkstationUserCode = 1;
  EXPECT_TRUE(ChangeInvoiceOne(2)());
  EXPECT_EQ(ReadDocumentBack(1).lines, (QStringList{QStringLiteral("N1x1"), QStringLiteral("N2x2")}));
}
