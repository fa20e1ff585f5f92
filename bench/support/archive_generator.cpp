// Generator of large master archives (articles, clients) for the benchmarks.
#include "support/archive_generator.h"

#include <QFile>

#include "core/working_folders.h"
#include "storage/archive_schema.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"

namespace bench_support {

namespace archive_generator_detail {

// The length of field p (1-based): code, barcode or VAT number, name, then figures.
int FieldLength(int p) {
  const int lengths[] = {15, 15, 60, 4, 4, 12, 12, 12, 12, 12};
  return p <= 10 ? lengths[p - 1] : 20;
}

// Fields named as the layout's predefined fields (0 articles, 1 clients), laid end to end.
int BuildFields(storage::TINF_CAMPI& fields, int longestText, int layout) {
  storage::ClearFieldDescriptions(fields);
  int start = 1;
  int n = 0;
  for (int p = 1; start <= longestText && n < storage::kMaxFields; ++p) {
    const int length = FieldLength(p);
    if (start + length - 1 > longestText) break;
    ++n;
    fields[n].NomeCampo = p <= 85 ? storage::PredefinedNameOfLayout(layout, p) : QStringLiteral("Campo %1").arg(p);
    fields[n].InizioCampo = start;
    fields[n].LunghCampo = length;
    start += length;
  }
  return n;
}

// The fields after the first three: a number varying by record and field in each, as a figure
// field holds it (a whole number in the four-character fields, two decimals in the others), so
// that reading a figure takes the path a user's archive takes, not the bad-number message's.
QString FilledTo(QString t, int i, int longestText) {
  t.reserve(longestText);
  for (int p = 4; t.size() + FieldLength(p) <= longestText; ++p) {
    const int length = FieldLength(p);
    const int value = (i * 7 + p) % 1000;
    t += (length < 12 ? QString::number(value)
                      : QStringLiteral("%1,%2").arg(value).arg(p % 100, 2, 10, QLatin1Char('0')))
             .leftJustified(length);
  }
  return t.leftJustified(longestText);
}

// A client: code, VAT number, company name with its town, then varied figures.
QString ClientText(int i, int longestText) {
  static const char* const kTowns[] = {"Bologna", "Forl\u00EC", "Reggio nell'Emilia", "Sant'Agata", "Cant\u00F9"};
  const QString t = QStringLiteral("CLI%1").arg(i, 8, 10, QLatin1Char('0')).leftJustified(15) +
                    QStringLiteral("IT%1").arg(10000000000LL + i * 7919LL, 11, 10, QLatin1Char('0')).leftJustified(15) +
                    QStringLiteral("%1 %2 S.r.l. \u2013 %3")
                        .arg(i % 3 == 0 ? QStringLiteral("Ferramenta") : QStringLiteral("Caff\u00E8"))
                        .arg(i)
                        .arg(QString::fromUtf8(kTowns[i % 5]))
                        .leftJustified(60);
  return FilledTo(t, i, longestText);
}

QString RecordText(int i, int longestText) {
  QString t = QStringLiteral("ART%1").arg(i, 8, 10, QLatin1Char('0')).leftJustified(15) +
              QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')).leftJustified(15) +
              QStringLiteral("Articolo n\u00B0 %1 \u2013 caff\u00E8 e cioccolato \u20AC").arg(i).leftJustified(60);
  return FilledTo(t, i, longestText);
}

QString GenerateArchive(const QString& folder, const QString& name, int records, int recordClass, int layout,
                        QString (*text)(int, int)) {
  const storage::RecordClass* cls = storage::FindRecordClass(recordClass);
  core::WorkingFolders().ArchivesFolder = folder;
  static storage::TINF_CAMPI fields;
  const int n = BuildFields(fields, cls->longestText, layout);
  storage::SaveArchiveSchema(name, n, recordClass, 1, fields);
  const QString path = folder + name + QStringLiteral(".A1R");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  QByteArray chunk;
  for (int i = 1; i <= records; ++i) {
    chunk += storage::EncodeArchiveRecord(*cls, i, storage::kLiveStatus, text(i, cls->longestText));
    if (chunk.size() > (1 << 20)) {
      file.write(chunk);
      chunk.clear();
    }
  }
  file.write(chunk);
  return path;
}

}  // namespace archive_generator_detail

QString GenerateArticlesArchive(const QString& folder, const QString& name, int records, int recordClass) {
  return archive_generator_detail::GenerateArchive(folder, name, records, recordClass, 0,
                                                   archive_generator_detail::RecordText);
}

QString GenerateClientsArchive(const QString& folder, const QString& name, int records, int recordClass) {
  return archive_generator_detail::GenerateArchive(folder, name, records, recordClass, 1,
                                                   archive_generator_detail::ClientText);
}

}  // namespace bench_support
