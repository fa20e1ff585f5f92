#pragma once
// A document's lines for the benchmarks: codes over 500 articles, numbered descriptions,
// quantities 1 to 7, prices in 13 steps, the given VAT rates in turn and 10% off every third line.
#include <functional>
#include <span>

#include "documents/document_lines.h"
#include "documents/document_records.h"

namespace bench_support {

// Appends `lines` lines to the current document, numbered from `first`; `more` may set further
// fields of each line (by its number).
void AppendVariedDocumentLines(int lines, int first, std::span<const double> vatRates,
                               const std::function<void(documents::ARTC&, int)>& more = {});

// A year of a shop's documents of one kind, saved through the program's document save: numbers 1
// to `count` of 2026, book A, of `clients` clients in turn ("Cliente <code> S.r.l."), dated over
// the year, each with `lines` varied lines (VAT 22, 10 and 4 in turn); `header` and `line` may
// set further fields of each document (by its number) and line (by its running number).
struct YearOfDocuments {
  int kind = 1;
  int count = 0;
  int clients = 400;
  int lines = 10;
  std::function<void(documents::Rec_TestFatt2v&, int number)> header{};
  std::function<void(documents::ARTC&, int)> line{};
};
// False when a document could not be saved.
bool SaveYearOfDocuments(const YearOfDocuments& year);

}  // namespace bench_support
