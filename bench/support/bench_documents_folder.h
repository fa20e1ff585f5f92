#pragma once
// A company for the document benchmarks: the document files of one kind, year 2026 and book A
// in a temporary folder, removed between runs.
#include <QTemporaryDir>

namespace bench_support {

class BenchDocumentsFolder {
 public:
  explicit BenchDocumentsFolder(int kind);
  // The kind's document files (and their mirrors) removed.
  void removeFiles() const;

 private:
  QTemporaryDir dir_;
};

}  // namespace bench_support
