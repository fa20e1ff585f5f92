// The files of a ready-made set made ready for a company, its archives under the company's numbers
// and its parties added to the company's own.
#include "setup/activity_set_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <memory>

#include "core/file_lookup.h"
#include "core/text_file.h"
#include "storage/archive_duplication.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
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

// The set's schema as the company's is to be: the number of the company's archive of that name,
// when it has one; otherwise the set's as it is.
bool StageSchema(const QString& from, const QString& own, const QString& to) {
  std::unique_ptr<storage::RecArchivio> company;
  storage::CreateBlankArchiveDescriptor(company);
  QByteArray bytes;
  if (!ReadSchema(own, *company) || company->NUMARCH <= 0 || !core::ReadFileBytes(from, bytes))
    return core::CopyWholeFile(from, to);
  const QByteArray renumbered = WithNumber(bytes, company->NUMARCH);
  return renumbered.isEmpty() ? core::CopyWholeFile(from, to) : core::WriteFileBytes(to, renumbered);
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

// The records of the archive `base` of a folder, read with its own schema.
struct StoredRecords {
  QByteArray bytes;  // every whole record, live or deleted, as the file holds it
  QStringList live;  // the live records' texts
  int highestCode = 0;
  const storage::RecordClass* recordClass = nullptr;
};

// False when the archive has no schema or record file that can be read.
bool ReadStoredRecords(const QString& folder, const QString& base, storage::RecArchivio& schema,
                       StoredRecords& records) {
  if (!ReadSchema(core::FindFileNoCase(folder, base + QStringLiteral(".A1K")), schema)) return false;
  records.recordClass = storage::FindRecordClass(schema.TP_ARC);
  if (records.recordClass == nullptr ||
      !core::ReadFileBytes(core::FindFileNoCase(folder, base + QStringLiteral(".A1R")), records.bytes))
    return false;
  const int size = records.recordClass->recordSize;
  // A torn record at the end is no record: the records added go after the whole ones.
  records.bytes.truncate(records.bytes.size() / size * size);
  for (qsizetype at = 0; at < records.bytes.size(); at += size) {
    const storage::ArchiveRecord r = storage::DecodeArchiveRecord(*records.recordClass, records.bytes.mid(at, size));
    records.highestCode = qMax(records.highestCode, r.code);
    if (r.status == storage::kLiveStatus) records.live.append(r.text);
  }
  return true;
}

// A VAT number or fiscal code as two records are compared by it: no blanks, upper case, without
// the country prefix of an Italian VAT number.
QString PartyIdentifier(const QString& value) {
  QString id = value.toUpper();
  id.remove(u' ');
  if (id.size() == 13 && id.startsWith(QStringLiteral("IT"))) id = id.mid(2);
  return id;
}

// The party codes ("CODICE") in use: a set's record whose code is taken gets the next number above
// the highest, never one another record holds.
class PartyCodes {
 public:
  void take(const QString& code) {
    used_.insert(code);
    highest_ = qMax(highest_, code.toLongLong());
  }
  QString free(const QString& wanted) const {
    return wanted.isEmpty() || used_.contains(wanted) ? QString::number(highest_ + 1) : wanted;
  }

 private:
  QSet<QString> used_;
  qint64 highest_ = 0;
};

// The company's record file with the set's parties added after its own records: each the next
// internal code, its fields by name, and a party code the company already uses the next free
// number; a party whose VAT number or fiscal code the company's archive held is left out (the set's
// own parties may share one: the shops of a chain are the chain's delivery points).
bool MergeSetParties(const QString& set, const QString& base, storage::PArchivio into, StoredRecords& own,
                     PartiesAdded& tally) {
  std::unique_ptr<storage::RecArchivio> origin;
  storage::CreateBlankArchiveDescriptor(origin);
  StoredRecords theirs;
  if (!ReadStoredRecords(set, base, *origin, theirs)) return false;
  const std::vector<storage::ExportRow> rows = storage::BuildExportCorrespondence(origin.get(), into);
  const int codeField = storage::GetPredefinedFieldNumber(into, storage::kPartyCode);
  const int idFields[] = {storage::GetPredefinedFieldNumber(into, storage::kPartyVatNumber),
                          storage::GetPredefinedFieldNumber(into, storage::kPartyFiscalCode)};
  PartyCodes codes;
  QSet<QString> identifiers;
  const auto identifiersOf = [&](const QString& record) {
    QStringList ids;
    for (int field : idFields) {
      const QString id = field > 0 ? PartyIdentifier(storage::GetField(into, record, field)) : QString();
      if (!id.isEmpty()) ids << id;
    }
    return ids;
  };
  for (const QString& record : own.live) {
    if (codeField > 0) codes.take(storage::GetField(into, record, codeField).trimmed());
    for (const QString& id : identifiersOf(record)) identifiers.insert(id);
  }
  for (const QString& text : theirs.live) {
    QString record = storage::RecordByCorrespondence(origin.get(), text, into, rows);
    const QStringList ids = identifiersOf(record);
    if (std::any_of(ids.begin(), ids.end(), [&](const QString& id) { return identifiers.contains(id); })) {
      ++tally.skipped;
      continue;
    }
    if (codeField > 0) {
      const QString wanted = storage::GetField(into, record, codeField).trimmed();
      const QString code = codes.free(wanted);
      if (code != wanted) storage::SetField(into, record, code, codeField);
      codes.take(code);
    }
    own.bytes += storage::EncodeArchiveRecord(*own.recordClass, ++own.highestCode, storage::kLiveStatus, record);
    ++tally.added;
  }
  return true;
}

// The set's files of one archive (schema, records, option and field-name files).
QString ArchiveBaseOf(const QString& name) {
  for (const char* ending : {".A1K", ".A1R", ".DAT", ".NCD"})
    if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return name.chopped(4);
  return {};
}

// The set's parties added to the company's archive of that record file, staged as the company's
// whole record file; false when the company's archive is not one to add to (not a party archive,
// or empty): the set's archive then comes whole.
bool StagePartyRecords(const QString& set, const QString& company, const QString& name, const QString& to,
                       StagedArchiveSet& staged) {
  const QString base = ArchiveBaseOf(name);
  storage::PArchivio party = PartyArchiveOf(base, company);
  if (party == nullptr) return false;
  std::unique_ptr<storage::RecArchivio> schema;
  storage::CreateBlankArchiveDescriptor(schema);
  StoredRecords own;
  if (!ReadStoredRecords(company, base, *schema, own) || own.live.isEmpty()) return false;
  PartiesAdded tally{storage::GetArchiveDisplayName(party)};
  if (!MergeSetParties(set, base, party, own, tally))
    staged.failed.append(name);
  else if (tally.added > 0 && !core::WriteFileBytes(to, own.bytes))  // none added: the file stays as it is
    staged.failed.append(name);
  else if (tally.added > 0)
    staged.replaced.append(QFileInfo(to).fileName());
  staged.parties.append(tally);
  return true;
}

}  // namespace activity_set_files

StagedArchiveSet StageArchiveSetFiles(const QString& set, const QString& company, const QString& stage) {
  using namespace activity_set_files;
  const QString from = core::WithTrailingSlash(set);
  const QString own = core::WithTrailingSlash(company);
  const QString into = core::WithTrailingSlash(stage);
  StagedArchiveSet staged;
  if (!QDir().mkpath(into)) {
    staged.failed.append(into);
    return staged;
  }
  const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  // The archives whose parties are added to the company's: their other files stay the company's.
  QSet<QString> merged;
  for (const QString& name : names) {
    if (!name.endsWith(QStringLiteral(".A1R"), Qt::CaseInsensitive)) continue;
    const QString place = core::FindFileNoCase(own, name);
    if (StagePartyRecords(from, own, name, into + QFileInfo(place).fileName(), staged))
      merged.insert(ArchiveBaseOf(name).toUpper());
  }
  for (const QString& name : names) {
    const QString place = core::FindFileNoCase(own, name);
    const QString target = QFileInfo(place).fileName();
    const QFileInfo there(place);
    // A folder in the file's place would refuse it after the others had come.
    if (there.isDir()) {
      staged.failed.append(name);
      continue;
    }
    if (merged.contains(ArchiveBaseOf(name).toUpper())) continue;  // the company's files, its records staged above
    (there.exists() ? staged.replaced : staged.added).append(target);
    const bool schema = name.endsWith(QStringLiteral(".A1K"), Qt::CaseInsensitive);
    if (!(schema ? StageSchema(from + name, place, into + target) : core::CopyWholeFile(from + name, into + target)))
      staged.failed.append(name);
  }
  const auto byName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  std::sort(staged.replaced.begin(), staged.replaced.end(), byName);
  std::sort(staged.added.begin(), staged.added.end(), byName);
  return staged;
}

}  // namespace setup
