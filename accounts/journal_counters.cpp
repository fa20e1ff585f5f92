// The journal counters of the cash book and of the statements of account.
#include "accounts/journal_counters.h"

#include <QFile>
#include <algorithm>
#include <optional>

#include "accounts/cash_book_posting.h"
#include "accounts/text_append.h"
#include "core/control_file.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/posting_journal.h"

namespace accounts {

namespace {

constexpr int kFirstNumber = 1000;

QString LockPath() { return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("NumPrgPN.LCK")); }

struct Counters {
  int cashBook = kFirstNumber;
  int statements = kFirstNumber;
};

// The counters of the file; false (logged) when it is there but cannot be read.
bool ReadCounters(Counters& c) {
  c = {};
  const QString path = JournalCountersPath();
  if (!QFile::exists(path)) return true;
  QStringList lines;
  bool ok = core::ReadTextLines(path, lines) && !lines.isEmpty();
  if (ok) ok = ParseStoredInteger(lines.first(), c.cashBook);
  if (ok && lines.size() > 1) ok = ParseStoredInteger(lines[1], c.statements);
  if (c.statements == 0) c.statements = c.cashBook;
  if (!ok) c = {};
  core::SetIOResult(ok ? 0 : core::IOReadFault);
  core::CheckReadIOResult(QStringLiteral("LoadNumProgrPNota"));
  return ok;
}

// True when the file holds these lines already (any further lines empty).
bool FileHolds(const QString& path, const QStringList& wanted) {
  QStringList lines;
  if (!QFile::exists(path) || !core::ReadTextLines(path, lines) || lines.mid(0, wanted.size()) != wanted) return false;
  for (qsizetype i = wanted.size(); i < lines.size(); ++i)
    if (!lines[i].isEmpty()) return false;
  return true;
}

bool WriteCounters(const Counters& c) {
  const QStringList wanted = {QString::number(c.cashBook), QString::number(c.statements)};
  // Unchanged counters are not written again: a stop that took no number leaves the folder
  // as it was (its listing stays valid for the next start).
  const bool written = FileHolds(JournalCountersPath(), wanted) || core::WriteTextLines(JournalCountersPath(), wanted);
  core::SetIOResult(written ? 0 : core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SaveNumProgrPNota"));
  return written;
}

Counters InMemory() { return {core::Tables().NextCashBookEntryNumber, JournalCounters().NextStatementEntryNumber}; }

void Keep(const Counters& c) {
  core::Tables().NextCashBookEntryNumber = c.cashBook;
  JournalCounters().NextStatementEntryNumber = c.statements;
}

bool Shared() { return core::WS().MultiUserMode; }

// Under a posting run's journal a statement's number, and the numbers of the cash-book postings
// it writes together, are saved with the run's other writes, once, just before the journal goes:
// a stop before that, or a write that fails, puts back every posting they numbered.
bool DeferToPostingJournal() {
  documents::PostingJournal* journal = documents::PostingJournal::Running();
  if (journal == nullptr) return false;
  journal->WriteBeforeFinish(QStringLiteral("NumPrgPN"), [] { return WriteCounters(InMemory()); });
  return true;
}

}  // namespace

JournalCountersState& JournalCounters() { return core::StateOf<JournalCountersState>(); }

QString JournalCountersPath() { return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("NumPrgPN.dat")); }

void LoadJournalCounters(bool force) {
  if (!force && !Shared()) return;
  core::ControlFile lock(LockPath(), 1, true);
  Counters c;
  ReadCounters(c);
  Keep(c);
}

void ReadJournalCountersAgain() {
  std::optional<core::ControlFile> lock;
  if (Shared()) lock.emplace(LockPath(), 1, true);
  Counters c;
  if (ReadCounters(c)) Keep(c);
}

void SaveJournalCounters(bool force) {
  if (!force && !Shared()) return;
  core::ControlFile lock(LockPath(), 1, true);
  Counters c = InMemory();
  if (Shared()) {
    Counters onFile;
    if (ReadCounters(onFile)) {
      c.cashBook = std::max(c.cashBook, onFile.cashBook);
      c.statements = std::max(c.statements, onFile.statements);
    }
  }
  WriteCounters(c);
}

int NextJournalProgressive(bool cashBook) { return TakeJournalProgressive(cashBook).number; }

TakenProgressive TakeJournalProgressive(bool cashBook) {
  if (!Shared()) {
    Counters c = InMemory();
    int& counter = cashBook ? c.cashBook : c.statements;
    const int taken = counter++;
    Keep(c);
    // Saved with the posting it numbers (or with its document's postings, under the journal that
    // puts them back together), not only at the stop: after a crash the number is not given a
    // second time.
    const bool saved = ((!cashBook || DeferJournalCountersWrite()) && DeferToPostingJournal()) || WriteCounters(c);
    return {taken, saved};
  }
  // Read, step and write under one lock: no other station reads the same number in between.
  core::ControlFile lock(LockPath(), 1, true);
  if (!lock.isOpen()) core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile bloccare il file "), LockPath());
  Counters c;
  const bool read = ReadCounters(c);
  if (!read) c = InMemory();
  int& counter = cashBook ? c.cashBook : c.statements;
  const int taken = counter++;
  Keep(c);
  // A file that could not be read is not overwritten: the counters stay in memory until it is.
  return {taken, !read || WriteCounters(c)};
}

int TakeUnsavedJournalProgressive(bool cashBook) {
  if (Shared()) return NextJournalProgressive(cashBook);
  Counters c = InMemory();
  const int taken = (cashBook ? c.cashBook : c.statements)++;
  Keep(c);
  return taken;
}

void GiveBackJournalProgressives(const QList<int>& numbers, bool cashBook) {
  if (numbers.isEmpty()) return;
  const auto stepBack = [&](Counters& c) {
    int& counter = cashBook ? c.cashBook : c.statements;
    const int before = counter;
    while (numbers.contains(counter - 1)) --counter;
    return counter != before;
  };
  if (!Shared()) {
    Counters c = InMemory();
    if (stepBack(c)) Keep(c);
    return;
  }
  // Under the lock, on the counters as the file holds them: what another station took stays.
  core::ControlFile lock(LockPath(), 1, true);
  Counters c;
  if (!lock.isOpen() || !ReadCounters(c) || !stepBack(c)) return;
  if (WriteCounters(c)) Keep(c);
}

QString AssignProgressiveIfBlank(const QString& text, bool cashBook) {
  if (core::IsFilled(text)) return text;
  return QString::number(NextJournalProgressive(cashBook));
}

QString AssignUnsavedProgressiveIfBlank(const QString& text, bool cashBook) {
  return core::IsFilled(text) ? text : QString::number(TakeUnsavedJournalProgressive(cashBook));
}

void UnsavedProgressives::note(const QString& before, const QString& after) {
  bool ok = false;
  const int number = after.trimmed().toInt(&ok);
  if (core::IsBlank(before) && ok) numbers_.append(number);
}

void UnsavedProgressives::keep() const {
  if (!numbers_.isEmpty()) SaveJournalCounters(true);
}

void UnsavedProgressives::recorded() {
  keep();
  numbers_.clear();
}

void UnsavedProgressives::giveBack() {
  GiveBackJournalProgressives(numbers_, cashBook_);
  numbers_.clear();
}

}  // namespace accounts
