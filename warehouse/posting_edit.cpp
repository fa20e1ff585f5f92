// One journal posting changed or deleted by hand.
#include "warehouse/posting_edit.h"

#include <QFile>

#include "core/access_rights.h"
#include "core/program_log.h"
#include "core/state.h"
#include "core/working_folders.h"

namespace warehouse {

namespace posting_edit {

// Reads one record of a yearly journal into a single shared posting and writes it back in place,
// either changed or emptied. An edit first passes an access check and then runs the installed
// dialog callback. Saving and deleting both write through WriteOver and replace the shared posting
// only once that has succeeded, so after a failure it still holds the earlier content. Deletion
// takes the article code and description for its log line from the shared posting, so the posting
// must have been loaded before.
struct PostingEditState {
  REC_PNOT2v JournalCurrentPosting;
};
PostingEditState& State() { return core::StateOf<PostingEditState>(); }

inline constexpr int kWarehouseModule = 12;

QString RecordText(int recordNumber, int year, const REC_PNOT2v& p) {
  return QString::number(recordNumber) + QStringLiteral(" anno ") + QString::number(year) + QStringLiteral(" Art. ") +
         p.CodArt3 + QStringLiteral(" - ") + p.Descr3;
}

// The posting written over record n of the year's file: the year the posting was read from,
// whatever date the user gave it, so that no other year's record is overwritten.
bool WriteOver(const REC_PNOT2v& p, int year, JournalKind kind) {
  if (!QFile::exists(core::WorkingFolders().WarehouseJournalFolder.file(GetJournalFileName(year, kind))))
    return false;  // opening to write would create it
  JournalFile file(year, JournalAccess::Write, kind);
  if (!file) return false;
  const bool written = file.rewrite(p);
  // close() stands first so that it also runs after a failed rewrite; a failure of either one
  // makes the result false.
  return file.close() && written;
}

// False covers three cases alike: the user may not change the module, no dialog is installed, or
// the dialog itself reported that nothing was saved or deleted.
bool Edit(int recordNumber, int year, JournalKind kind) {
  if (!core::CheckModuleAccess(kWarehouseModule, true, true)) return false;
  const PostingEditors& editors = InstalledPostingEditors();
  return editors.edit && editors.edit(recordNumber, year, kind);
}

}  // namespace posting_edit

using namespace posting_edit;

REC_PNOT2v& JournalCurrentPosting() { return State().JournalCurrentPosting; }
PostingEditors& InstalledPostingEditors() {
  static PostingEditors editors;  // installed once for the run
  return editors;
}

// In both lists the position of an entry equals the number in its brackets, so a new caption
// belongs at the end and the order must stay.
QStringList PostingKindItems(JournalKind kind) {
  if (kind == JournalKind::Warehouse)
    return {QStringLiteral("Carico con fattura differita (0)"),
            QStringLiteral("Carico con fattura immediata (1)"),
            QStringLiteral("Carico manuale (2)"),
            QStringLiteral("Vendita con fattura differita (3)"),
            QStringLiteral("Vendita con fattura immediata (4)"),
            QStringLiteral("Vendita al dettaglio (5)"),
            QStringLiteral("Carico da produzione (6)"),
            QStringLiteral("Scarico per produzione (7)")};
  return {QStringLiteral("Carico con DdT. (0)"),
          QStringLiteral("Carico con Fattura Immediata (1)"),
          QStringLiteral("Carico manuale (2)"),
          QStringLiteral("Vendita con DdT (3)"),
          QStringLiteral("Vendita con Fattura Immediata (4)"),
          QStringLiteral("Vendita al dettaglio (5)"),
          QStringLiteral("Carico da produzione (6)"),
          QStringLiteral("Scarico per produzione (7)"),
          QStringLiteral("Inserimento articolo (8)"),
          QStringLiteral("Modifica articolo (9)"),
          QStringLiteral("Modifica rapida (10)"),
          QStringLiteral("Ricalcolo quantità (11)")};
}

// Only one leading star is cut: "*Vite" gives "Vite", "**Vite" gives "*Vite". Warehouse journal
// descriptions come back untouched, star included.
QString ShownPostingDescription(const REC_PNOT2v& p, JournalKind kind) {
  return kind == JournalKind::StockQuantity && p.Descr3.startsWith(u'*') ? p.Descr3.mid(1) : p.Descr3;
}

void LoadPostingForEdit(int recordNumber, int year, JournalKind kind) {
  REC_PNOT2v& p = JournalCurrentPosting();
  ClearJournalPosting(p);
  JournalFile file(year, JournalAccess::Read, kind);
  // Valid numbers run from 1 to count() - 1: with a count of 5, records 1 to 4 are read, while 0
  // or 5 leaves the posting empty. A failed read clears again, so that no partly filled record
  // remains.
  if (file && recordNumber >= 1 && recordNumber <= file.count() - 1 && !file.read(recordNumber, p))
    ClearJournalPosting(p);
}

bool SaveEditedPosting(const REC_PNOT2v& edited, int recordNumber, int year, JournalKind kind, const QString& caption) {
  REC_PNOT2v p = edited;
  p.NumPN = recordNumber;
  const bool movement = kind == JournalKind::StockQuantity;
  // The star is stripped before it is added, so a movement edited twice still carries exactly one.
  if (movement) p.Descr3 = QStringLiteral("*") + ShownPostingDescription(p, kind);
  if (!WriteOver(p, year, kind)) return false;
  // The shared posting and the log follow only after the write, so a failed save leaves no trace
  // in either.
  JournalCurrentPosting() = p;
  core::AddModuleLog(movement ? 8 : 4, caption + QStringLiteral(" -> ") + RecordText(recordNumber, year, p),
                     movement ? 41 : 18);
  return true;
}

bool DeleteEditedPosting(int recordNumber, int year, JournalKind kind) {
  const bool movement = kind == JournalKind::StockQuantity;
  REC_PNOT2v p = JournalCurrentPosting();
  // The log text is built before the clear below, while the posting still holds its code and
  // description.
  core::AddModuleLog(movement ? 8 : 4,
                     (movement ? QStringLiteral("Canc. Mov. Q.tà Att. -> ") : QStringLiteral("Canc. P.N. Mag. -> ")) +
                         RecordText(recordNumber, year, p),
                     movement ? 42 : 20);
  ClearJournalPosting(p);
  // Number and year go back in after the clear, so the emptied record keeps its identity in the
  // file.
  p.NumPN = recordNumber;
  p.PNA = quint16(year);
  if (!WriteOver(p, year, kind)) return false;
  JournalCurrentPosting() = p;
  return true;
}

bool EditJournalPosting(int recordNumber, int year) { return Edit(recordNumber, year, JournalKind::Warehouse); }
bool EditQuantityMovement(int recordNumber, int year) { return Edit(recordNumber, year, JournalKind::StockQuantity); }

}  // namespace warehouse
