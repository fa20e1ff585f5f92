// The posting journal when its own disk fails: a note torn part-way is cut back and stops the
// run, which then puts everything back; a journal that cannot be read is never removed, but named,
// and refuses every run until the user keeps it aside; and a run that finds a run left over puts
// it back quietly only when this program told that run as failed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <utility>

#include "core/clock.h"
#include "core/text_file.h"
#include "core/write_faults.h"
#include "documents/posting_journal.h"
#include "support/failing_sync.h"
#include "support/fresh_installation_test.h"

namespace posting_journal_fault_test {

const QByteArray kBefore("0123456789abcdefghij");

class PostingJournalFaultTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    FreshInstallationTest::SetUp();
    port.clear();
  }
  static qint64 JournalSize() { return QFileInfo(documents::PostingJournalFileName()).size(); }
  static QByteArray JournalBytes(const QString& name = documents::PostingJournalFileName()) {
    QByteArray bytes;
    core::ReadFileBytes(name, bytes);
    return bytes;
  }
  // "XXXXX" written over the first five bytes of the file, as a run's record write.
  static void Overwrite(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write("XXXXX"), 5);
  }
};

// One note torn after a few bytes (nothing, one, several, or all of it with its sync failing, as
// injected or as the disk reports it), the device sound again after it: the journal is cut back to
// its last whole note, no later note or finish goes on after it, and the run is put back whole
// with the journal gone.
TEST_F(PostingJournalFaultTest, ANoteTornPartWayIsCutBackAndStopsTheRunWhichIsPutBackWhole) {
  using Fault = std::function<std::shared_ptr<void>()>;
  const auto cutAfter = [](qint64 bytes) -> Fault {
    return [bytes] {
      core::InjectAppendCut(1, bytes);
      return std::shared_ptr<void>(nullptr, [](void*) { EXPECT_FALSE(core::AppendCutAhead()); });
    };
  };
  const std::pair<const char*, Fault> cases[] = {
      {"nothing written", cutAfter(0)},
      {"one byte", cutAfter(1)},
      {"seven bytes", cutAfter(7)},
      {"all of it, its sync failing", cutAfter(qint64(1) << 20)},
      {"all of it, the disk failing its sync", [] {
         return std::make_shared<testing_support::FailingSync>(
             [](const QByteArray& bytes) { return bytes.startsWith("POSTING"); });
       }}};
  for (const auto& [what, fault] : cases) {
    SCOPED_TRACE(what);
    port.clear();
    const QString balances = writeFile(QStringLiteral("Saldi.dat"), kBefore);
    const QString movements = writeFile(QStringLiteral("Movimenti.dat"), QByteArray("riga 1\r\n"));
    documents::PostingJournal journal;
    journal.NoteDocument({1, 2026, 0, 3});
    ASSERT_TRUE(journal.Begin());
    ASSERT_TRUE(journal.NoteRegion(balances, 0, 5));
    ASSERT_NO_FATAL_FAILURE(Overwrite(balances));
    const qint64 whole = JournalSize();
    {
      const std::shared_ptr<void> lasting = fault();
      EXPECT_FALSE(journal.NoteAppended(movements));
    }
    EXPECT_TRUE(journal.failed());
    EXPECT_EQ(JournalSize(), whole);
    // Nothing is noted after a torn note, though the device writes again.
    EXPECT_FALSE(journal.NoteRegion(balances, 10, 5));
    EXPECT_FALSE(journal.NoteWholeFile(movements));
    EXPECT_EQ(JournalSize(), whole);
    EXPECT_FALSE(journal.Finish());
    EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), kBefore);
    EXPECT_EQ(readFile(QStringLiteral("Movimenti.dat")), QByteArray("riga 1\r\n"));
    EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
    EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
              ("Errore: Impossibile scrivere il file " + documents::PostingJournalFileName()).toStdString());
    core::AdvanceClock(10000);  // the same box again is shown only after a while
  }
}

// Each kind of damage makes a journal that cannot be read, whatever its lines before it: the start
// puts nothing back from it (a part of it would leave the run in part), keeps it byte for byte and
// asks.
TEST_F(PostingJournalFaultTest, EveryDamageOfALineMakesTheJournalUnreadable) {
  const QByteArray path = pathOf(QStringLiteral("Saldi.dat")).toUtf8().toBase64();
  const QByteArray heading = "POSTING\r\nD\t1\t2026\t0\t3\r\n";
  const std::pair<const char*, QByteArray> cases[] = {
      {"a note torn with a note after it", heading + "A\t" + path + "\t1A\t" + path + "\t2\r\n"},
      {"a line that lost its carriage return", heading + "A\t" + path + "\t1\nA\t" + path + "\t2\r\n"},
      {"a size that is no number", heading + "A\t" + path + "\t1x\r\n"},
      {"an offset that is no number", heading + "R\t" + path + "\tz\tMDEy\r\n"},
      {"old bytes that are no base64", heading + "R\t" + path + "\t0\tMD!y\r\n"},
      {"a path that is no base64", heading + "A\t*\t1\r\n"},
      {"a document number that is no number", "POSTING\r\nD\t1\t2026\t0\tN3\r\n"},
      {"an unknown note", heading + "X\t" + path + "\r\n"}};
  for (const auto& [what, damaged] : cases) {
    SCOPED_TRACE(what);
    writeFile(QStringLiteral("Saldi.dat"), QByteArray("dopo"));
    ASSERT_TRUE(core::WriteFileBytes(documents::PostingJournalFileName(), damaged));
    port.clear();
    port.pressInvioNext();
    EXPECT_FALSE(documents::RecoverInterruptedPosting());
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("non si può leggere")))
        << port.boxes()[0].text.toStdString();
    EXPECT_EQ(JournalBytes(), damaged);
    EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), QByteArray("dopo"));
  }
}

// The journal an earlier program left damaged (a torn note with notes after it): at the start it
// is kept byte for byte, and the box names it and its run and asks, defaulting to No, whether to
// keep it aside; a run then finds the same question and posts nothing over it; answered Sì, the
// journal and its copy go aside under a dated name, and that run still posts nothing (what the
// interrupted run posted is checked first, as the box says): the next one goes on.
TEST_F(PostingJournalFaultTest, AJournalThatCannotBeReadIsKeptNamedAndRefusesEveryRunUntilKeptAside) {
  const QString balances = writeFile(QStringLiteral("Saldi.dat"), QByteArray("dopo"));
  const QString journalName = documents::PostingJournalFileName();
  const QByteArray path64 = balances.toUtf8().toBase64();
  const QByteArray damaged = "POSTING\r\nD\t1\t2026\t0\t3\r\nN\t" +
                             QStringLiteral("Vendita al dettaglio n.01 del 12/12/2026").toUtf8().toBase64() + '\t' +
                             QStringLiteral(", da ricaricare").toUtf8().toBase64() + "\r\nA\t" + path64 + "\t1\r\nA\t" +
                             path64 + "\t1R\t" + path64 + "\t0\tMDEyMzQ=\r\n";
  ASSERT_TRUE(core::WriteFileBytes(journalName, damaged));
  ASSERT_TRUE(core::WriteFileBytes(journalName + QStringLiteral(".1"), QByteArray("copia")));
  const QString aside = journalName.left(journalName.size() - 4) + QStringLiteral("_20261212_100000.tmp");

  const auto expectAsked = [&](const core::BoxRequest& box) {
    EXPECT_FALSE(box.isMessage);
    EXPECT_EQ(box.defaultButton, core::DefaultButton::No);
    EXPECT_TRUE(box.text.contains(journalName + QStringLiteral(" (Fatture 2026: N. 3/A; Vendita al dettaglio "
                                                               "n.01 del 12/12/2026)")))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Non è stato annullato nulla"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("rinominato ") + QFileInfo(aside).fileName()))
        << box.text.toStdString();
  };
  // The start: asked, Invio keeps it.
  port.pressInvioNext();
  EXPECT_FALSE(documents::RecoverInterruptedPosting());
  ASSERT_EQ(port.boxes().size(), 1);
  expectAsked(port.boxes()[0]);
  EXPECT_EQ(JournalBytes(), damaged);
  EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), QByteArray("dopo"));

  // A run: the same question, and No posts nothing.
  port.clear();
  documents::PostingJournal run;
  run.NoteDocument({1, 2026, 0, 4});
  port.answerNext(2);
  EXPECT_FALSE(run.Begin());
  ASSERT_EQ(port.boxes().size(), 1);
  expectAsked(port.boxes()[0]);
  EXPECT_EQ(JournalBytes(), damaged);

  // Sì: kept aside with its copy; the box said this run is not made, and it is not.
  port.clear();
  port.answerNext(1);
  EXPECT_FALSE(run.Begin());
  ASSERT_EQ(port.boxes().size(), 1);
  expectAsked(port.boxes()[0]);
  EXPECT_TRUE(port.boxes()[0].text.contains(
      QStringLiteral("L'aggiornamento richiesto ora non viene eseguito: eseguirlo di nuovo dopo il controllo.")))
      << port.boxes()[0].text.toStdString();
  EXPECT_EQ(JournalBytes(aside), damaged);
  EXPECT_EQ(JournalBytes(aside + QStringLiteral(".1")), QByteArray("copia"));
  EXPECT_FALSE(QFile::exists(journalName + QStringLiteral(".1")));
  EXPECT_FALSE(QFile::exists(journalName));
  EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), QByteArray("dopo"));
  // The next click goes on under a journal of its own, asking nothing.
  port.clear();
  ASSERT_TRUE(run.Begin());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(run.Finish());
  EXPECT_FALSE(QFile::exists(journalName));
  // Kept aside, it is nobody's journal: the next start says nothing and leaves it, and its
  // document may be posted again once checked.
  port.clear();
  EXPECT_TRUE(documents::RecoverInterruptedPosting());
  documents::PostingJournal again;
  again.NoteDocument({1, 2026, 0, 3});
  EXPECT_TRUE(again.Begin());
  EXPECT_TRUE(again.Finish());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_EQ(JournalBytes(aside), damaged);
  EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), QByteArray("dopo"));
}

// A run that finds a run left over that nobody was told of (stopped without being finished or
// undone) puts it back and says so, naming both, and posts nothing in that click: what was put
// back is done again first. One left by a run this program told as failed (its undo could not put
// everything back) is put back without a word, and the run goes on.
TEST_F(PostingJournalFaultTest, ARunPutsBackARunLeftOverAndGoesOnOnlyWhenItsFailureWasToldAlready) {
  const QString balances = writeFile(QStringLiteral("Saldi.dat"), kBefore);
  {
    documents::PostingJournal stopped;
    stopped.NoteDocument({1, 2026, 0, 3});
    ASSERT_TRUE(stopped.Begin());
    ASSERT_TRUE(stopped.NoteRegion(balances, 0, 5));
    ASSERT_NO_FATAL_FAILURE(Overwrite(balances));
  }
  ASSERT_TRUE(QFile::exists(documents::PostingJournalFileName()));
  documents::PostingJournal next;
  next.NoteDocument({1, 2026, 0, 4});
  EXPECT_FALSE(next.Begin());
  EXPECT_EQ(port.messageTexts().join(u'\n').toStdString(),
            "Attenzione: Un aggiornamento di documenti si era interrotto a metà ed è stato annullato: Fatture 2026: "
            "N. 3/A. Eseguire di nuovo l'aggiornamento. Aggiornamento non eseguito: Fatture 2026: N. 4/A.");
  EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), kBefore);
  EXPECT_FALSE(QFile::exists(documents::PostingJournalFileName()));
  port.clear();
  ASSERT_TRUE(next.Begin());
  EXPECT_TRUE(next.Finish());
  EXPECT_TRUE(port.boxes().isEmpty());

  // A failed run whose undo cannot reach its file (a folder stands in its place for a while).
  {
    documents::PostingJournal failed;
    failed.NoteDocument({1, 2026, 0, 5});
    ASSERT_TRUE(failed.Begin());
    ASSERT_TRUE(failed.NoteRegion(balances, 0, 5));
    ASSERT_NO_FATAL_FAILURE(Overwrite(balances));
    ASSERT_TRUE(QFile::remove(balances));
    ASSERT_TRUE(QDir().mkpath(balances));
    EXPECT_FALSE(failed.Undo());
  }
  ASSERT_TRUE(QDir(balances).removeRecursively());
  writeFile(QStringLiteral("Saldi.dat"), QByteArray("XXXXX") + kBefore.mid(5));
  ASSERT_TRUE(QFile::exists(documents::PostingJournalFileName()));
  documents::PostingJournal again;
  again.NoteDocument({1, 2026, 0, 5});
  ASSERT_TRUE(again.Begin());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
  EXPECT_EQ(readFile(QStringLiteral("Saldi.dat")), kBefore);
  EXPECT_TRUE(again.Finish());
}

}  // namespace posting_journal_fault_test
