#pragma once
// The kind, year and series a summary window or run works on: its own, carried by the window,
// never the editing session's (which stays on the document the user has open).

namespace summaries {

struct SummaryScope {
  int kind = 1;
  int year = 0;
  int series = 0;  // 0..11
};

}  // namespace summaries
