#pragma once
// Reading one archive field of a master-data record through the layout: the raw read of the key
// and name (a layout error cleared silently) and the full read with the articles' price steps and
// the numeric fields formatted by their number code. Shared by the import run and its preview.
#include <QString>

#include "exchange/master_data_import.h"

namespace exchange {

class MasterFieldReader {
 public:
  MasterFieldReader(storage::PArchivio archive, const MasterImportParameters& p) : archive_(archive), p_(p) {}
  // The key or name field: never asks, a layout error is forgotten.
  QString raw(const QString& record, int field);
  // Field (from 1) of the record, the question asked on a bad layout number.
  QString read(const QString& record, int field);
  LayoutRunState& run() { return run_; }

 private:
  storage::PArchivio archive_;
  const MasterImportParameters& p_;
  LayoutRunState run_;
};

}  // namespace exchange
