#pragma once
// Large master archives for the benchmarks: the schema and the record file of an articles or a
// clients archive laid out as the program writes them, filled with varied Windows-1252 texts.
#include <QString>

namespace bench_support {

// Writes folder + name + ".A1K" and ".A1R" with `records` live records of `recordClass`
// (codes 1..records); returns the record file's path.
QString GenerateArticlesArchive(const QString& folder, const QString& name, int records, int recordClass = 106);
// The same for clients: the clients layout's field names; codes, VAT numbers, company names and
// towns varying by record.
QString GenerateClientsArchive(const QString& folder, const QString& name, int records, int recordClass = 106);

}  // namespace bench_support
