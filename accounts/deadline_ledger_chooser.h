#pragma once
// "Scelta Scadenzario": a deadline ledger chosen by name, its deadlines narrowed by date, paid
// state, type and phrase, and the list window opened on them under the ledger's lock.
#include <QString>

#include "core/state.h"

namespace accounts {

struct DeadlineFilter {
  enum class Dates { Any, From, UpTo } dates = Dates::Any;
  int from = 0, to = 0, upTo = 0;  // packed dates; to only with toTicked ("a data")
  bool toTicked = false;
  int paid = 0;  // 0 "tutte", 1 "pagate", 2 "non pagate"
  bool phraseTicked = false;
  QString phrase;
  bool typeTicked = false;
  QString type;
  bool different = false;  // "diverso"
};
// Marks hidden (Nascondi3) the deadlines of DeadlineList that fail the filter; the number kept.
int FilterDeadlineList(const DeadlineFilter& filter);

struct LedgerChoiceState {
  QString LastLedgerNumber, LastLedgerName;  // the ledger last worked on (the default one at first)
};
LedgerChoiceState& LedgerChoice();
// The ledger of that name becomes current; "Scadenzario non definito" and false when none.
bool ResolveChosenLedger(const QString& name);
// Resolves, locks, loads, filters and shows the list (not with autoRun when nothing passes).
// An unknown name stops the run after its message.
bool RunDeadlineLedger(const QString& ledgerName, const DeadlineFilter& filter, bool autoRun);

// The dialog's opening: the ledger is chosen by its number (0: the last one worked on).
struct LedgerChooserRequest {
  bool autoRun = false;
  int paidFilter = 0;
  int ledgerNumber = 0;
  QString phrase;
};
// The ledger's name the dialog opens on.
QString InitialLedgerName(const LedgerChooserRequest& request);
// True when the dialog was left by "Modifica" (the run done).
bool ChooseDeadlineLedger(const LedgerChooserRequest& request);

}  // namespace accounts
