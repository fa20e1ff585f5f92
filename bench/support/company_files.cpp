// Data files of a company for the copy benchmarks.
#include "support/company_files.h"

namespace bench_support {

QByteArray CompanyFileBytes(int i) {
  QByteArray bytes;
  const int size = 1024 * (1 + i % 8);
  bytes.reserve(size + 64);
  for (int line = 0; bytes.size() < size; ++line)
    bytes += "DOC" + QByteArray::number(i) + ";" + QByteArray::number(line) + ";ART" +
             QByteArray::number((i * 31 + line * 7) % 5000) + ";" + QByteArray::number((i + line) % 97 * 1.35, 'f', 2) +
             "\r\n";
  bytes.truncate(size);
  return bytes;
}

}  // namespace bench_support
