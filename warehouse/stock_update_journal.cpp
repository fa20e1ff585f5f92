// The undo journal of a warehouse run, its own or its caller's.
#include "warehouse/stock_update_journal.h"

#include "core/date_text.h"
#include "storage/record_file.h"

namespace warehouse {

WarehouseRunJournal::WarehouseRunJournal(const QString& name, const QString& redo) {
  if (documents::PostingJournal* running = documents::PostingJournal::Running()) {
    journal_ = running;
    return;
  }
  own_.NoteRunName(name, redo);
  if (!own_.Begin()) return;
  journal_ = &own_;
  StockUpdate().runTextsBefore = &textsBefore_;
}

WarehouseRunJournal::~WarehouseRunJournal() {
  if (own()) StockUpdate().runTextsBefore = nullptr;
}

bool WarehouseRunJournal::finish() {
  if (!own() || own_.Finish()) return true;
  undo();  // the journal put the files back: memory follows
  return false;
}

void WarehouseRunJournal::undo() {
  if (!own()) return;
  own_.Undo();
  // The latest first, so each article ends with the text it had before the run's first update.
  for (auto it = textsBefore_.rbegin(); it != textsBefore_.rend(); ++it) storage::SetElementText(it->first, it->second);
  textsBefore_.clear();
}

QString WarehouseRunName(const QString& what, const QString& number, int day, int month, int year) {
  return what + QStringLiteral(" N. ") + number + QStringLiteral(" del ") + core::DateText(day, month, year);
}

QString WarehouseRunNotDoneText(const QString& name) {
  return QStringLiteral("Aggiornamento del magazzino non eseguito (") + name +
         QStringLiteral("): nessun movimento è stato registrato.");
}

}  // namespace warehouse
