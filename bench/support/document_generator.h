#pragma once
// A document's lines for the benchmarks: codes over 500 articles, numbered descriptions,
// quantities 1 to 7, prices in 13 steps, the given VAT rates in turn and 10% off every third line.
#include <functional>
#include <span>

#include "documents/document_lines.h"

namespace bench_support {

// Appends `lines` lines to the current document, numbered from `first`; `more` may set further
// fields of each line (by its number).
void AppendVariedDocumentLines(int lines, int first, std::span<const double> vatRates,
                               const std::function<void(documents::ARTC&, int)>& more = {});

}  // namespace bench_support
