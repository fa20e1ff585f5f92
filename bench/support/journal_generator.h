#pragma once
// A warehouse journal of one year written straight into its file in a temporary folder, for the
// benchmarks that read, search or rewrite it.
#include <QString>
#include <functional>

namespace warehouse {
struct REC_PNOT2v;
}

namespace bench_support {

inline constexpr int kJournalYear = 2025;

// Resets the program's state, points the warehouse journal folder at a temporary folder and
// writes the journal of kJournalYear with n postings: each numbered, dated through the year,
// then shaped by vary(posting, i) (articles, kinds, amounts). Aborts when it cannot be written.
// Returns the file's path.
QString WriteWarehouseJournal(int n, const std::function<void(warehouse::REC_PNOT2v&, int)>& vary);

}  // namespace bench_support
