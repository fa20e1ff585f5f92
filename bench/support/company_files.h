#pragma once
// Data files of a company for the copy benchmarks: 1 to 8 KB each, each its own contents
// (document-like records numbered by file and line).
#include <QByteArray>

namespace bench_support {

// The bytes of file number i: 1024 × (1 + i % 8) bytes of "DOC<i>;<line>;ART...;<amount>" lines.
QByteArray CompanyFileBytes(int i);

}  // namespace bench_support
