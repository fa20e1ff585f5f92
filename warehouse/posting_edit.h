#pragma once
// Changing or deleting one posting of a journal by hand, from the two movement lists: the
// posting read into JournalCurrentPosting (which the list reads back to refresh its row), the
// posting written back in place, or emptied (the next journal rewrite removes it). Only the
// journal changes: no stock or statistic of the article.
#include <QString>
#include <QStringList>
#include <functional>

#include "warehouse/journal_store.h"

namespace warehouse {

REC_PNOT2v& JournalCurrentPosting();

// The captions of the kind choice of each dialog ("Carico con fattura differita (0)" ...).
QStringList PostingKindItems(JournalKind kind);
// A stock movement changed by hand carries "*" before its description: shown without it.
QString ShownPostingDescription(const REC_PNOT2v& p, JournalKind kind);

// Record n of the year's journal into JournalCurrentPosting; an empty posting when the file has
// no such record.
void LoadPostingForEdit(int recordNumber, int year, JournalKind kind);
// "Aggiorna": the posting under its record number in the journal of the year it was read from
// (a stock movement's description gets its "*"), logged with the caption; false when nothing was
// written (no such record).
bool SaveEditedPosting(const REC_PNOT2v& edited, int recordNumber, int year, JournalKind kind, const QString& caption);
// "Cancella la Registrazione" / "Cancella Movimento" once confirmed: the posting emptied but for
// its number and year, and written back.
bool DeleteEditedPosting(int recordNumber, int year, JournalKind kind);

// The dialogs TFormPnMmod and TFormPnMqmd, installed by their form: true when the posting was
// saved or deleted.
struct PostingEditors {
  std::function<bool(int recordNumber, int year, JournalKind kind)> edit;
};
PostingEditors& InstalledPostingEditors();
// The user must be allowed to change module 12 ("Magazzino"); false at once otherwise.
bool EditJournalPosting(int recordNumber, int year);
bool EditQuantityMovement(int recordNumber, int year);

}  // namespace warehouse
