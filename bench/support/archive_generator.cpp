// Generator of large master archives (articles, clients) for the benchmarks.
#include "support/archive_generator.h"

#include <QFile>

#include "core/working_folders.h"
#include "storage/archive_schema.h"
#include "storage/predefined_fields.h"
#include "storage/record_layout.h"

namespace bench_support {

namespace archive_generator_detail {

// Fields named as the layout's predefined fields (0 articles, 1 clients), laid end to end.
int BuildFields(storage::TINF_CAMPI& fields, int longestText, int layout) {
  storage::ClearFieldDescriptions(fields);
  const int lengths[] = {15, 15, 60, 4, 4, 12, 12, 12, 12, 12};
  int start = 1;
  int n = 0;
  for (int p = 1; start <= longestText && n < storage::kMaxFields; ++p) {
    const int length = p <= 10 ? lengths[p - 1] : 20;
    if (start + length - 1 > longestText) break;
    ++n;
    fields[n].NomeCampo = p <= 85 ? storage::PredefinedNameOfLayout(layout, p) : QStringLiteral("Campo %1").arg(p);
    fields[n].InizioCampo = start;
    fields[n].LunghCampo = length;
    start += length;
  }
  return n;
}

// The text after the first three fields: numbers varying by record and field.
QString FilledTo(QString t, int i, int longestText) {
  QString rest;
  rest.reserve(longestText);
  for (int k = 0; rest.size() < longestText - t.size(); ++k)
    rest += QStringLiteral("%1,%2 ").arg((i * 7 + k) % 1000).arg(k % 100);
  return (t + rest).left(longestText);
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
