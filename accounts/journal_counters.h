#pragma once
// The two journal counters of "NumPrgPN.dat" (documents folder): the next registration number
// of the cash book and the next progressive of statement-of-account movements. In single-user
// mode they live in memory between start and stop; in multi-user mode every take reads, steps
// and writes them under one OS lock, so two stations never get the same number.
#include <QList>
#include <QString>

#include "core/state.h"

namespace accounts {

struct JournalCountersState {
  int NextStatementEntryNumber = 1000;  // the cash book's counter is core::Tables()
};
JournalCountersState& JournalCounters();

QString JournalCountersPath();

// Reads both counters (always when forced, else only in multi-user mode): 1000 and 1000 when
// the file is missing; a second counter of 0 takes the first.
void LoadJournalCounters(bool force);
// Reads both counters again after a restore brought their file back (or set it aside); a file
// that cannot be read leaves those held. Under the lock only in multi-user mode: a single
// station reads its own file and leaves no lock file beside the restored ones.
void ReadJournalCountersAgain();
// Writes both counters (always when forced, else only in multi-user mode). In multi-user mode a
// counter already stepped further by another station is never lowered.
void SaveJournalCounters(bool force);
// Takes the next number of the cash book (cashBook) or of the statements.
int NextJournalProgressive(bool cashBook);
// The same, saying whether the counters file keeps the number: false when its write failed, so
// that after a stop the number would be given again and what it numbers is not whole.
struct TakenProgressive {
  int number = 0;
  bool saved = true;
};
TakenProgressive TakeJournalProgressive(bool cashBook);
// A number for a row typed and not yet saved. In multi-user mode it is taken as any other; in
// single-user mode only the counters held step, and the file gets them when the row is recorded
// (SaveJournalCounters(true)): a crash before that loses no record that carries the number.
int TakeUnsavedJournalProgressive(bool cashBook);
// Gives back numbers taken for rows dropped before anything recorded them: the counter steps back
// over those of them it gave last, so that the next take gives them again. A number another take
// followed (another road, another station) stays used, and so do those before it. In single-user
// mode only the counters held change (numbers taken as unsaved were never written).
void GiveBackJournalProgressives(const QList<int>& numbers, bool cashBook);
// The text unchanged when filled, else the next number as plain digits.
QString AssignProgressiveIfBlank(const QString& text, bool cashBook);
// The same for a row typed and not yet saved (TakeUnsavedJournalProgressive).
QString AssignUnsavedProgressiveIfBlank(const QString& text, bool cashBook);

// The numbers a window gave its rows since they were last recorded (saved, moved, or written to a
// file or a receipt): a window left without saving gives them back, so that rows typed and dropped
// use up no number.
class UnsavedProgressives {
 public:
  explicit UnsavedProgressives(bool cashBook) : cashBook_(cashBook) {}
  // A row's number as it was and as it is now: a number filled in where there was none is noted.
  void note(const QString& before, const QString& after);
  // The counters written with the numbers noted, before their rows are written anywhere.
  void keep() const;
  // The rows went somewhere with their numbers: they are taken for good.
  void recorded();
  void giveBack();

 private:
  bool cashBook_;
  QList<int> numbers_;
};

}  // namespace accounts
