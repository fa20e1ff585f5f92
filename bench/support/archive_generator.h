#pragma once
// A large master archive for the benchmarks: the schema and the record file of an articles
// archive laid out as the program writes them, filled with varied Windows-1252 texts.
#include <QString>

namespace bench_support {

// Writes folder + name + ".A1K" and ".A1R" with `records` live records of `recordClass`
// (codes 1..records); returns the record file's path.
QString GenerateArticlesArchive(const QString& folder, const QString& name, int records,
                                int recordClass = 106);

}  // namespace bench_support
