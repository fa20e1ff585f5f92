#pragma once
// The undo journal of a warehouse run: a stock update on its own, or a run of several writes that
// stand or go together (a retail sale with its cash book, both sides of a move between
// warehouses, a production's loads and unloads), named for the user at the next start when it
// was stopped half-way.
#include <QString>

#include "documents/posting_journal.h"
#include "warehouse/stock_update.h"

namespace warehouse {

class [[nodiscard]] WarehouseRunJournal {
 public:
  // Begins a journal of its own named `name` (with `redo`, how to make it again once put back),
  // unless this process runs one already: the run is then part of its caller's, which names it and
  // ends it.
  explicit WarehouseRunJournal(const QString& name, const QString& redo = {});
  ~WarehouseRunJournal();
  WarehouseRunJournal(const WarehouseRunJournal&) = delete;
  WarehouseRunJournal& operator=(const WarehouseRunJournal&) = delete;
  // False when its own journal could not begin (the user was told): nothing may be written.
  bool begun() const { return journal_ != nullptr; }
  bool own() const { return journal_ == &own_; }
  documents::PostingJournal& journal() const { return *journal_; }
  // The run whole: its own journal finished; false when its last writes failed and everything
  // was put back.
  bool finish();
  // The run not whole: its own journal's files put back, and the articles' texts in memory with
  // them (a caller's journal is the caller's to undo).
  void undo();

 private:
  documents::PostingJournal own_;
  documents::PostingJournal* journal_ = nullptr;
  ArticleTextsBefore textsBefore_;
};

// A run as the user knows it: "<what> N. <number> del <dd/mm/yyyy>".
QString WarehouseRunName(const QString& what, const QString& number, int day, int month, int year);

// "Aggiornamento del magazzino non eseguito (<name>): nessun movimento è stato registrato."
QString WarehouseRunNotDoneText(const QString& name);

}  // namespace warehouse
