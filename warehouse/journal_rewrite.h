#pragma once
// The rewrite of one journal file of a year ("Riscrivi Prima Nota"): the postings sorted by date
// and document number, those of a cancelled document and those without an article code left
// out, the rest renumbered from 1. The new journal is written whole beside the old one and put
// in its place only when complete; "PnotaMag_.SAV" keeps the journal as it was before.
#include <QString>

#include "core/state.h"
#include "warehouse/journal_store.h"

namespace warehouse {

// The criteria the rewrite reads (the fields of TFormCanPnM that the cancellation fills).
struct JournalRewriteCriteria {
  int SpinEdit1 = 0;       // year
  bool CheckBox4 = false;  // "Elimina anche le registrazioni (utilizzando AND)"
  bool CheckBox1 = false;  // "con tipo movimento:"
  bool CheckBox6 = false;  // "con N. doc."
  int RadioGroup2 = 0;     // movement kind 0..7
  QString Edit4;           // document text
};
JournalRewriteCriteria& TFormCanPnM();

// NoJournal: the year has none of the kind; Failed: its slot refused, or a read or write failed.
enum class RewriteOutcome { Rewritten, NoJournal, Failed };

// Rewrites the year's journal of the kind with the held criteria; the party text is matched too.
// "Registrazioni di prima nota magazzino non trovate" / "Movimenti non trovati" when nothing
// matched. Nothing changes when the slot is refused, the journal is missing or any read or
// write fails (that failure is shown).
RewriteOutcome RewriteJournalFile(const JournalRewriteCriteria& criteria, JournalKind kind, const QString& partyText);

// The sort key of a posting: PackDateKey of its date + n / m, n the number at the start of the
// document text, m the running maximum of the walk (n + 1 when n passed it).
double JournalSortKey(const REC_PNOT2v& posting, int& runningMaximum);

}  // namespace warehouse
