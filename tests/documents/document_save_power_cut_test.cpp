// A document save and the power cut: what a killed process leaves, the page cache keeps, but a power
// cut loses whatever was not synced. So every file a save changes is on the disk (its bytes synced,
// and the folder of a file it made) before its journal goes; and a final sync that fails has the
// save put back, told as not saved, or, when the put-back fails too, as not saved and left to the
// journal, which the next opening of the documents puts back.
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <vector>

#include "core/clock.h"
#include "core/text_file.h"
#include "core/write_faults.h"
#include "document_store_fixture.h"
#include "documents/posting_journal.h"
#include "support/cut_write.h"
#include "support/failing_sync.h"

using namespace documents;

namespace document_save_power_cut {

// The invoices' files of the folder ("FT_26A1.TST" ...), of every year, by name.
std::map<QString, QByteArray> FolderFiles(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
    if (!info.fileName().startsWith(QLatin1String("FT_"), Qt::CaseInsensitive)) continue;
    QFile f(info.filePath());
    if (f.open(QIODevice::ReadOnly)) files[info.canonicalFilePath()] = f.readAll();
  }
  return files;
}

QByteArray PathOfDescriptor(int fd) {
  char target[4096];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  const ssize_t n = ::readlink(link.constData(), target, sizeof target);
  return n > 0 ? QByteArray(target, n) : QByteArray();
}

// One sync as the disk sees it: of which file or folder, what the file held, and whether the
// journal was still there.
struct Sync {
  QString path;
  bool folder = false;
  QByteArray bytes;
  bool journal = false;
};

// Every sync made while it lives, in order; `fails` picks the syncs that meet an input/output
// error instead (the disk's answer).
class SyncRecorder {
 public:
  explicit SyncRecorder(std::function<bool(const Sync&)> fails = {}) {
    core::SetSyncCall([this, fails = std::move(fails)](int fd) {
      Sync s;
      s.path = QFile::decodeName(PathOfDescriptor(fd));
      s.folder = QFileInfo(s.path).isDir();
      if (!s.folder) s.bytes = testing_support::BytesWrittenTo(fd);
      s.journal = QFile::exists(PostingJournalFileName());
      syncs.push_back(s);
      if (fails && fails(s)) return -1;
      return ::fsync(fd);
    });
  }
  ~SyncRecorder() { core::SetSyncCall({}); }
  SyncRecorder(const SyncRecorder&) = delete;
  SyncRecorder& operator=(const SyncRecorder&) = delete;
  std::vector<Sync> syncs;
};

// A whole write's temporary file beside `target` (named, or made without a name).
bool TemporaryOf(const QString& path, const QString& target) {
  const QFileInfo info(path);
  return info.absolutePath() == QFileInfo(target).absolutePath() &&
         (core::IsWholeWriteTemporaryName(info.fileName()) || path.endsWith(QLatin1String(" (deleted)")));
}

// The invoices of a year, series A, become the current documents.
void UseInvoicesOf(int year) {
  Doc().CurrentDocKind = 1;
  Doc().CurrentDocYear = year;
  SetCurrentSeriesIndex(0);
}

struct Save {
  const char* what;
  std::function<bool()> run;
};

class DocumentSavePowerCutTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    ASSERT_TRUE(saveNew(1, 3));
    ASSERT_TRUE(saveNew(2, 2, 8));
  }
  void TearDown() override {
    core::SetSyncCall({});
    DocumentStoreTest::TearDown();
  }
  static std::vector<Save> Saves() {
    return {{"invoice 1 with four new lines",
             [] {
               UseInvoicesOf(2026);
               if (!open(1)) return false;
               DocHeader().NOMECLIFATT = 9;
               setLines(4, QStringLiteral("N"));
               return SaveCurrentDocument(false);
             }},
            {"invoice 1's header alone",
             [] {
               UseInvoicesOf(2026);
               if (!open(1)) return false;
               DocHeader().NOMECLIFATT = 9;
               DocHeader().DGG = 5;
               return SaveCurrentDocumentHeader();
             }},
            {"a new invoice 3", [] { return saveNew(3, 3, 11); }},
            // Its files made by the save: their names too must be on the disk.
            {"the first invoice of 2027", [] {
               UseInvoicesOf(2027);
               return saveNew(1, 2, 12);
             }}};
  }
  void putBack(const std::map<QString, QByteArray>& files) {
    for (const auto& [path, bytes] : FolderFiles(dataFolder()))
      if (files.find(path) == files.end()) QFile::remove(path);
    for (const auto& [path, bytes] : files) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(f.write(bytes), bytes.size());
    }
  }
};

// Each save, watched at every sync: each file it changed was synced holding its final bytes while
// the journal was still there (a file replaced whole: its temporary file, then its folder), and the
// folder of each file it made was synced after it; the journal itself was synced before.
TEST_F(DocumentSavePowerCutTest, EveryFileASaveChangesIsOnTheDiskBeforeItsJournalGoes) {
  for (const Save& save : Saves()) {
    SCOPED_TRACE(save.what);
    const std::map<QString, QByteArray> before = FolderFiles(dataFolder());
    std::vector<Sync> syncs;
    {
      SyncRecorder recorder;
      ASSERT_TRUE(save.run());
      syncs = recorder.syncs;
    }
    EXPECT_FALSE(QFile::exists(PostingJournalFileName()));
    const std::map<QString, QByteArray> after = FolderFiles(dataFolder());
    int changed = 0;
    for (const auto& [path, bytes] : after) {
      const auto was = before.find(path);
      if (was != before.end() && was->second == bytes) continue;
      ++changed;
      SCOPED_TRACE(path.toStdString());
      const QString folder = QFileInfo(path).absolutePath();
      // The last sync of its final bytes while the journal was there.
      int synced = -1;
      for (int i = 0; i < int(syncs.size()); ++i) {
        const Sync& s = syncs[std::size_t(i)];
        if (s.journal && !s.folder && s.bytes == bytes && (s.path == path || TemporaryOf(s.path, path))) synced = i;
      }
      ASSERT_GE(synced, 0) << "not synced before the journal went";
      const bool replaced = TemporaryOf(syncs[std::size_t(synced)].path, path);
      if (replaced || was == before.end()) {
        bool folderSynced = false;
        for (std::size_t i = std::size_t(synced) + 1; i < syncs.size(); ++i)
          folderSynced = folderSynced || (syncs[i].journal && syncs[i].folder && syncs[i].path == folder);
        EXPECT_TRUE(folderSynced) << "its name not synced before the journal went";
      }
    }
    EXPECT_GE(changed, 4);
    ASSERT_NO_FATAL_FAILURE(putBack(before));
    UseInvoicesOf(2026);
  }
}

// A save whose last sync before its journal goes fails (the disk reports an error for the main
// header file): the save is put back and told as not saved. When the disk fails from there on, the
// put-back fails too: the box says the document is neither saved nor as it was and that the journal
// will put it back, the journal stays, and the next opening of the documents, the disk back, puts
// the document back as it was.
TEST_F(DocumentSavePowerCutTest, AFailedFinalSyncIsPutBackOrToldAsLeftToTheJournal) {
  for (const Save& save : Saves()) {
    if (QByteArray(save.what).contains("2027")) continue;  // made files: nothing of invoice 1 to read back
    for (const bool putBackFails : {false, true}) {
      SCOPED_TRACE(testing::Message() << save.what << (putBackFails ? ", the put-back failing" : ""));
      const std::map<QString, QByteArray> before = FolderFiles(dataFolder());
      int writes = 0;
      {
        testing_support::CutWrite counting(dataFolder(), 0, 0, testing_support::CutWritesOf::EveryWrite);
        ASSERT_TRUE(save.run());
        writes = counting.writes();
      }
      ASSERT_NO_FATAL_FAILURE(putBack(before));
      port.clear();
      core::AdvanceClock(5000);  // the same error is not shown twice within 3 seconds
      bool saved = true;
      {
        SyncRecorder failing([](const Sync& s) { return s.journal && s.path.endsWith(QLatin1String(".TST")); });
        // Every write after the save's own fails: the put-back's.
        testing_support::CutWrite disk(dataFolder(), putBackFails ? writes + 1 : 0, 0,
                                       testing_support::CutWritesOf::EveryWrite,
                                       testing_support::AfterCut::EveryWriteFails);
        saved = save.run();
        EXPECT_EQ(disk.met(), putBackFails);
      }
      EXPECT_FALSE(saved);
      const QString told = port.messageTexts().join(u'\n');
      if (putBackFails) {
        EXPECT_TRUE(told.contains(QStringLiteral(" non è stato salvato e non è stato possibile rimetterlo com'era")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("registro ") + PostingJournalFileName())) << told.toStdString();
        EXPECT_TRUE(QFile::exists(PostingJournalFileName()));
        // The disk back, the next opening of the documents puts the save back.
        UseInvoicesOf(2026);
        EXPECT_TRUE(open(1));
      } else {
        EXPECT_TRUE(told.endsWith(QStringLiteral(", il documento non è stato salvato"))) << told.toStdString();
      }
      EXPECT_FALSE(QFile::exists(PostingJournalFileName()));
      const std::map<QString, QByteArray> now = FolderFiles(dataFolder());
      for (const auto& [path, bytes] : now) {
        const auto was = before.find(path);
        EXPECT_TRUE(was != before.end() && was->second == bytes) << path.toStdString() << " not as it was";
      }
      EXPECT_EQ(now.size(), before.size());
      UseInvoicesOf(2026);
      ASSERT_TRUE(open(1));
      EXPECT_EQ(DocHeader().NOMECLIFATT, 7);
      EXPECT_EQ(CountDocumentLines(), 3);
      ASSERT_NO_FATAL_FAILURE(putBack(before));
      if (HasFailure()) return;
    }
  }
}

}  // namespace document_save_power_cut
