// The posting journal's notes: what one note costs in waits for the disk, and what a run stopped
// after its notes gives back at the next start.
#include "documents/posting_journal.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/text_file.h"
#include "support/fresh_installation_test.h"

namespace posting_journal_test {

class PostingJournalTest : public testing_support::FreshInstallationTest {};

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

}  // namespace posting_journal_test
