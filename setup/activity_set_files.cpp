// The files of a ready-made set brought into a company, its archives under the company's numbers
// and its parties added to the company's own.
#include "setup/activity_set_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <memory>

#include "core/file_lookup.h"
#include "core/text_file.h"
#include "storage/archive_duplication.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace setup {

namespace activity_set_files {

// The line of a schema file that holds the archive's number (0-based).
constexpr int kNumberLine = 2;

// The schema file's archive; false when it cannot be read.
bool ReadSchema(const QString& path, storage::RecArchivio& archive) {
  return QFileInfo(path).isFile() &&
         storage::ReadArchiveSchemaFile(path, archive.Arita, archive.TP_ARC, archive.NUMARCH, archive.DatiCampi);
}

// The schema's bytes with its number line replaced, every other byte as it was; empty when the
// schema has no number line.
QByteArray WithNumber(const QByteArray& schema, int number) {
  qsizetype start = 0;
  for (int line = 0; line < kNumberLine; ++line) {
    start = schema.indexOf('\n', start);
    if (start < 0) return {};
    ++start;
  }
  qsizetype end = start;
  while (end < schema.size() && schema.at(end) != '\r' && schema.at(end) != '\n') ++end;
  if (end == schema.size()) return {};
  return schema.left(start) + QByteArray::number(number) + schema.mid(end);
}

// The set's schema written as the company's: the number of the company's archive of that name,
// when it has one; otherwise a plain copy.
bool CopySchema(const QString& from, const QString& company, const QString& name) {
  std::unique_ptr<storage::RecArchivio> own;
  storage::CreateBlankArchiveDescriptor(own);
  QByteArray bytes;
  if (!ReadSchema(core::FindFileNoCase(company, name), *own) || own->NUMARCH <= 0 || !core::ReadFileBytes(from, bytes))
    return core::CopyWholeFile(from, company + name);
  const QByteArray renumbered = WithNumber(bytes, own->NUMARCH);
  return renumbered.isEmpty() ? core::CopyWholeFile(from, company + name)
                              : core::WriteFileBytes(company + name, renumbered);
}

// The company's clients or suppliers archive of that file name, as the program holds it (its layout
// and fields); none for another archive or another company's folder.
storage::PArchivio PartyArchiveOf(const QString& base, const QString& company) {
  if (QFileInfo(storage::ArchivesFolderPath()).canonicalFilePath() != QFileInfo(company).canonicalFilePath())
    return nullptr;
  for (storage::PArchivio a : {storage::ClientsArchive(), storage::SuppliersArchive()})
    if (a != nullptr && a->Arita > 0 && a->NOME_ARCH7.compare(base, Qt::CaseInsensitive) == 0) return a;
  return nullptr;
}

// The live records of the archive `base` of the folder, as its record file holds them, read with
// its own schema into `archive`; empty when it has none or cannot be read.
QStringList ReadLiveRecords(const QString& folder, const QString& base, storage::RecArchivio& archive) {
  QStringList texts;
  QByteArray bytes;
  if (!ReadSchema(core::FindFileNoCase(folder, base + QStringLiteral(".A1K")), archive)) return texts;
  const storage::RecordClass* cls = storage::FindRecordClass(archive.TP_ARC);
  if (cls == nullptr || !core::ReadFileBytes(core::FindFileNoCase(folder, base + QStringLiteral(".A1R")), bytes))
    return texts;
  for (qsizetype at = 0; at + cls->recordSize <= bytes.size(); at += cls->recordSize) {
    const storage::ArchiveRecord r = storage::DecodeArchiveRecord(*cls, bytes.mid(at, cls->recordSize));
    if (r.status == storage::kLiveStatus) texts.append(r.text);
  }
  return texts;
}

// The set's records added to the company's archive, whose own records are `own`: each the next
// internal code, its fields by name, and a party code ("CODICE") the company already uses the next
// free number.
bool AddSetRecords(const QString& set, const QString& base, storage::PArchivio into, const QStringList& own) {
  std::unique_ptr<storage::RecArchivio> origin;
  storage::CreateBlankArchiveDescriptor(origin);
  const QStringList texts = ReadLiveRecords(set, base, *origin);
  const std::vector<storage::ExportRow> rows = storage::BuildExportCorrespondence(origin.get(), into);
  const int codeField = storage::GetPredefinedFieldNumber(into, storage::kPartyCode);
  QSet<QString> used;
  qint64 highest = 0;
  const auto take = [&](const QString& code) {
    used.insert(code);
    highest = qMax(highest, code.toLongLong());
  };
  if (codeField > 0)
    for (const QString& text : own) take(storage::GetField(into, text, codeField).trimmed());
  for (const QString& text : texts) {
    QString record = storage::RecordByCorrespondence(origin.get(), text, into, rows);
    if (codeField > 0) {
      QString code = storage::GetField(into, record, codeField).trimmed();
      if (code.isEmpty() || used.contains(code)) {
        code = QString::number(highest + 1);
        storage::SetField(into, record, code, codeField);
      }
      take(code);
    }
    int element = storage::NextElementCode(into);
    if (storage::SaveNewArchiveRecord(into, record, element) == storage::kNoPosition) return false;
  }
  return true;
}

// The set's files of one archive (schema, records, option and field-name files).
QString ArchiveBaseOf(const QString& name) {
  for (const char* ending : {".A1K", ".A1R", ".DAT", ".NCD"})
    if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return name.chopped(4);
  return {};
}

}  // namespace activity_set_files

QStringList CopyArchiveSetFiles(const QString& set, const QString& company) {
  using namespace activity_set_files;
  const QString from = core::WithTrailingSlash(set);
  const QString to = core::WithTrailingSlash(company);
  if (!QDir().mkpath(to)) return {to};
  const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  // The parties of the set added to the company's own, before any file of the set arrives.
  QSet<QString> added;
  QStringList failed;
  for (const QString& name : names) {
    if (!name.endsWith(QStringLiteral(".A1R"), Qt::CaseInsensitive)) continue;
    const QString base = ArchiveBaseOf(name);
    storage::PArchivio party = PartyArchiveOf(base, to);
    std::unique_ptr<storage::RecArchivio> stored;
    storage::CreateBlankArchiveDescriptor(stored);
    const QStringList own = party != nullptr ? ReadLiveRecords(to, base, *stored) : QStringList();
    if (own.isEmpty()) continue;
    added.insert(base.toUpper());
    if (!AddSetRecords(from, base, party, own)) failed.append(name);
  }
  for (const QString& name : names) {
    if (added.contains(ArchiveBaseOf(name).toUpper())) continue;
    const bool schema = name.endsWith(QStringLiteral(".A1K"), Qt::CaseInsensitive);
    if (!(schema ? CopySchema(from + name, to, name) : core::CopyWholeFile(from + name, to + name)))
      failed.append(name);
  }
  return failed;
}

}  // namespace setup
