#pragma once
// A company as the program's first start makes it on an empty data folder (its folders, the
// default clients, suppliers, articles and contacts archives), its clients archive generated with
// codes 1 to 100 + `clients`. remake() makes it anew, so both sides of a benchmark start from the
// same files; a company that cannot be made stops the benchmark's program.
#include <QTemporaryDir>

namespace bench_support {

class GeneratedCompany {
 public:
  explicit GeneratedCompany(int clients) : clients_(clients) { remake(); }
  void remake();

 private:
  QTemporaryDir dir_;
  int clients_;
};

}  // namespace bench_support
