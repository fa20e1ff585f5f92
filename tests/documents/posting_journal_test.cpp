// The posting journal's notes: what one note costs in waits for the disk, and what a run stopped
// after its notes gives back at the next start.
#include "documents/posting_journal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/program_log.h"
#include "core/text_file.h"
#include "documents/document_state.h"
#include "support/fresh_installation_test.h"

namespace posting_journal_test {

class PostingJournalTest : public testing_support::FreshInstallationTest {
 protected:
  // The waits for the disk a note makes.
  template <typename Note>
  static qint64 SyncsOf(Note note) {
    const qint64 before = core::DataSyncCount();
    EXPECT_TRUE(note());
    return core::DataSyncCount() - before;
  }
  // A journal begun for one document of 2026.
  static void Begin(documents::PostingJournal& journal, int number) {
    journal.NoteDocument({1, 2026, 0, number});
    ASSERT_TRUE(journal.Begin());
  }
};

// A record rewritten in place in a file that also grows: the file's size and the record's old
// bytes go to the journal in one synced append; a second record of the same file adds only its
// own note. Stopped there (the journal left on disk), the next start puts the file back whole.
TEST_F(PostingJournalTest, ARegionsTwoNotesAreOneSyncedAppendAndBothAreUndoneAtTheNextStart) {
  const QByteArray before = QByteArray("0123456789abcdefghij");
  const QString path = writeFile(QStringLiteral("Saldi.dat"), before);
  {
    documents::PostingJournal journal;
    journal.NoteDocument({2, 2026, 0, 7});
    ASSERT_TRUE(journal.Begin());
    const qint64 syncs = core::DataSyncCount();
    ASSERT_TRUE(journal.NoteRegion(path, 5, 5));
    EXPECT_EQ(core::DataSyncCount() - syncs, 1);
    ASSERT_TRUE(journal.NoteRegion(path, 15, 5));
    EXPECT_EQ(core::DataSyncCount() - syncs, 2);
    ASSERT_TRUE(journal.NoteRegion(path, 5, 5));  // noted already: no write
    EXPECT_EQ(core::DataSyncCount() - syncs, 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(5));
    ASSERT_EQ(file.write("XXXXX"), 5);
    ASSERT_TRUE(file.seek(15));
    ASSERT_EQ(file.write("YYYYYZZZZZ"), 10);
  }
  ASSERT_TRUE(QFile::exists(documents::PostingJournalFileName()));
  const QByteArray journalText = [] {
    QFile f(documents::PostingJournalFileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  EXPECT_EQ(journalText.count("\nA\t"), 1);
  EXPECT_EQ(journalText.count("\nR\t"), 2);
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), before);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

// The log names the run that was put back, never the document the editor happens to hold.
TEST_F(PostingJournalTest, TheLogOfARunPutBackNamesItsOwnDocuments) {
  const QString path = writeFile(QStringLiteral("Saldi.dat"), QByteArray("0123456789"));
  {
    documents::PostingJournal journal;
    Begin(journal, 7);
    ASSERT_TRUE(journal.NoteRegion(path, 0, 5));
  }
  documents::DocHeader().NUM_FATT = 99;
  documents::DocHeader().NomeDoc = QStringLiteral("Preventivo");
  const QString before = core::GetModuleLogText(2);
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  const QString logged = core::GetModuleLogText(2).mid(before.size());
  EXPECT_TRUE(logged.contains(QStringLiteral("annullato: Fatture 2026: N. 7/A."))) << logged.toStdString();
  EXPECT_FALSE(logged.contains(QStringLiteral("ND="))) << logged.toStdString();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Fatture 2026: N. 7/A.")));
}

// Records noted together (a header save's four, a statement's new record and its link): one
// synced append for all of them; one of them noted again costs nothing, and a stop after the
// writes gives every record back at the next start.
TEST_F(PostingJournalTest, RecordsNotedTogetherAreOneSyncedAppendAndAreUndoneAtTheNextStart) {
  const QByteArray before = QByteArray("0123456789abcdefghij");
  const QString path = writeFile(QStringLiteral("Testate.tst"), before);
  {
    documents::PostingJournal journal;
    Begin(journal, 4);
    EXPECT_EQ(SyncsOf([&] { return journal.NoteRegions({{path, 0, 5}, {path, 10, 5}, {path, 20, 5}}); }), 1);
    EXPECT_EQ(SyncsOf([&] { return journal.NoteRegion(path, 10, 5); }), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write("XXXXX"), 5);
    ASSERT_TRUE(file.seek(10));
    ASSERT_EQ(file.write("YYYYY"), 5);
    ASSERT_TRUE(file.seek(20));
    ASSERT_EQ(file.write("ZZZZZ"), 5);
  }
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  EXPECT_EQ(readFile(QStringLiteral("Testate.tst")), before);
}

// A small file rewritten whole (the journal counters, a balance file): its bytes go into the note,
// one synced append and no copy beside the journal; stopped after the rewrite, the next start puts
// it back byte for byte.
TEST_F(PostingJournalTest, ASmallFileRewrittenWholeIsOneSyncedNoteAndIsPutBackAtTheNextStart) {
  const QByteArray before = QByteArray("1000\r\n1200\r\n");
  const QString path = writeFile(QStringLiteral("NumPrgPN.dat"), before);
  {
    documents::PostingJournal journal;
    Begin(journal, 5);
    EXPECT_EQ(SyncsOf([&] { return journal.NoteWholeFile(path); }), 1);
    ASSERT_TRUE(core::WriteFileBytes(path, QByteArray("1001\r\n1200\r\n")));
  }
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName() + QStringLiteral(".1")));
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  EXPECT_EQ(readFile(QStringLiteral("NumPrgPN.dat")), before);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
}

// A larger file rewritten whole is copied beside the journal. A run that finishes keeps the new
// file and leaves neither the journal nor the copy; a run undone puts the old file back and leaves
// neither either.
TEST_F(PostingJournalTest, ALargeFilesCopyGoesWithTheJournalWhenTheRunFinishesOrIsUndone) {
  const QByteArray before(100 * 1024, 'a'), after(100 * 1024, 'b');
  for (const bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "finished" : "undone");
    const QString path = writeFile(QStringLiteral("Movimenti.dat"), before);
    documents::PostingJournal journal;
    Begin(journal, 6);
    ASSERT_TRUE(journal.NoteWholeFile(path));
    const QString copy = documents::PostingJournalFileName() + QStringLiteral(".1");
    ASSERT_TRUE(QFile::exists(copy));
    ASSERT_TRUE(core::WriteFileBytes(path, after));
    EXPECT_TRUE(finish ? journal.Finish() : journal.Undo());
    EXPECT_EQ(readFile(QStringLiteral("Movimenti.dat")), finish ? after : before);
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    EXPECT_FALSE(QFile::exists(copy));
  }
}

// A journal that could not be removed at the end of a run is emptied instead: the next start
// takes an empty journal for one never written, removes it and puts nothing back.
TEST_F(PostingJournalTest, AnEmptiedJournalIsRemovedAtTheNextStartAndPutsNothingBack) {
  writeFile(QStringLiteral("Movimenti.dat"), QByteArray("dopo"));
  ASSERT_TRUE(core::WriteFileBytes(documents::PostingJournalFileName(), QByteArray()));
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  EXPECT_EQ(readFile(QStringLiteral("Movimenti.dat")), QByteArray("dopo"));
}

// A part of a run put back while the run goes on (one document's cash-book lines): the files noted
// after the mark go back, those noted before stay as the run left them; the notes stay, so a stop
// afterwards still puts the whole run back at the next start. One that cannot be put back (a
// folder now where the file was) fails the run, which can then only be undone.
TEST_F(PostingJournalTest, APartOfTheRunPutBackLeavesTheRestAndTheWholeStillGoesBackAtTheNextStart) {
  const QString statement = writeFile(QStringLiteral("Estratto.dat"), QByteArray("riga 1\r\n"));
  const QString cashBook = writeFile(QStringLiteral("Conto04.dat"), QByteArray("prima\r\n"));
  const QString totals = writeFile(QStringLiteral("Saldi04.dat"), QByteArray("0123456789"));
  const auto append = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
  };
  {
    documents::PostingJournal journal;
    ASSERT_NO_FATAL_FAILURE(Begin(journal, 3));
    ASSERT_TRUE(journal.NoteAppended(statement));
    ASSERT_NO_FATAL_FAILURE(append(statement, "riga 2\r\n"));
    const qint64 mark = journal.mark();
    ASSERT_GE(mark, 0);
    ASSERT_TRUE(journal.NoteAppended(cashBook));
    ASSERT_NO_FATAL_FAILURE(append(cashBook, "F.03 (Imp)\r\n"));
    ASSERT_TRUE(journal.NoteWholeFile(totals));
    ASSERT_TRUE(core::WriteFileBytes(totals, "9999999999"));
    EXPECT_TRUE(journal.UndoSince(mark));
    EXPECT_FALSE(journal.failed());
    EXPECT_EQ(readFile(QStringLiteral("Conto04.dat")), QByteArray("prima\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Saldi04.dat")), QByteArray("0123456789"));
    EXPECT_EQ(readFile(QStringLiteral("Estratto.dat")), QByteArray("riga 1\r\nriga 2\r\n"));
    // The run goes on, then stops before its end: the journal stays on disk.
  }
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  EXPECT_EQ(readFile(QStringLiteral("Estratto.dat")), QByteArray("riga 1\r\n"));
  EXPECT_EQ(readFile(QStringLiteral("Conto04.dat")), QByteArray("prima\r\n"));
  EXPECT_EQ(readFile(QStringLiteral("Saldi04.dat")), QByteArray("0123456789"));
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  port.clear();

  documents::PostingJournal journal;
  ASSERT_NO_FATAL_FAILURE(Begin(journal, 4));
  const qint64 mark = journal.mark();
  ASSERT_TRUE(journal.NoteAppended(cashBook));
  ASSERT_TRUE(QFile::remove(cashBook));
  ASSERT_TRUE(QDir().mkpath(cashBook));
  EXPECT_FALSE(journal.UndoSince(mark));
  EXPECT_TRUE(journal.failed());
  EXPECT_EQ(journal.mark(), -1);
  EXPECT_FALSE(journal.NoteAppended(statement)) << "nothing more noted";
  EXPECT_FALSE(journal.Finish());
}

}  // namespace posting_journal_test
