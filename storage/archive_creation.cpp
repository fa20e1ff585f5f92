// The creation of a new user archive from its grid of fields.
#include "storage/archive_creation.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/text_utils.h"
#include "storage/archive_choice.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/archive_structure.h"
#include "storage/archive_types.h"
#include "storage/predefined_fields.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace storage {

namespace archive_creation {

constexpr int kTelephoneLength = 24;
// The order counts: the fields are appended as listed, so field 42 comes between 6 and 4 in the
// new archive.
constexpr int kMetelFields[] = {1, 2, 3, 6, 42, 4, 5};

// The predefined fields of a layout with their default names and lengths.
void AppendPredefined(QList<NewArchiveField>& rows, Tarchivio kind, std::initializer_list<int> numbers) {
  // The lookups below take a descriptor, so a temporary one carrying only the kind stands for the
  // layout.
  RecArchivio layout;
  layout.TipoArc7 = kind;
  const int type = GetEffectiveArchiveType(&layout);
  for (int p : numbers)
    rows.append({PredefinedNameOfLayout(type, p), QString::number(GetDefaultFieldLength(&layout, p))});
}

void AppendPredefinedRange(QList<NewArchiveField>& rows, Tarchivio kind, int last) {
  for (int p = 1; p <= last; ++p) AppendPredefined(rows, kind, {p});
}

// The length a field really gets, between 1 and kLongestField. Blank text or "0" gives 1 without
// an error; text that cannot be read also gives 1 but sets bad. bad is never cleared here, so one
// flag can gather the errors of a whole grid.
int HeldLength(const QString& text, bool& bad) {
  bool error = false;
  const int value = text.trimmed().isEmpty() ? 0 : core::TextToIntFlag(text, error);
  bad = bad || error;
  return qBound(1, error ? 0 : value, kLongestField);
}

}  // namespace archive_creation

using namespace archive_creation;

// The rows are a proposal with the lengths kept as text, the form in which CheckNewRecordLength
// and CreateArchiveFromRows read them back.
QList<NewArchiveField> NewArchiveFields(NewArchiveStart start, const QString& otherArchive) {
  QList<NewArchiveField> rows;
  switch (start) {
    case NewArchiveStart::Nothing: break;
    case NewArchiveStart::AddressAndTelephone:
      AppendPredefinedRange(rows, AClienti7, 8);
      rows.append({QStringLiteral("Telefono"), QString::number(kTelephoneLength)});
      rows.append({QStringLiteral("Cellulare"), QString::number(kTelephoneLength)});
      break;
    case NewArchiveStart::Clients: AppendPredefinedRange(rows, AClienti7, 68); break;
    case NewArchiveStart::Articles: AppendPredefinedRange(rows, AArticoli78, 85); break;
    case NewArchiveStart::Metel:
      for (int p : kMetelFields) AppendPredefined(rows, AArticoli78, {p});
      break;
    case NewArchiveStart::OtherArchive: {
      int count = 0, recordClass = 0, number = 0;
      auto fields = std::make_unique<TINF_CAMPI>();
      // An empty name or a schema that fails to load leaves the rows empty, as with Nothing.
      if (!otherArchive.isEmpty() && LoadArchiveSchema(otherArchive, count, recordClass, number, *fields))
        for (int i = 1; i <= count && i <= kNewArchiveRows; ++i)
          rows.append({(*fields)[i].NomeCampo, QString::number((*fields)[i].LunghCampo)});
      break;
    }
  }
  // The predefined ranges above are not limited while they are appended, so the cut to the grid's
  // size is made here.
  return rows.mid(0, kNewArchiveRows);
}

// A 1-based row number that also serves as the field count. Blank names before it are counted:
// "A", "", "C", "" gives 3.
int LastNamedField(const QList<NewArchiveField>& rows) {
  for (int i = int(rows.size()); i > 0; --i)
    if (!core::IsBlank(rows[i - 1].name)) return i;
  return 0;
}

bool CheckNewRecordLength(const QList<NewArchiveField>& rows, QString& text) {
  bool bad = false;
  // 64 bits, so that many large typed lengths cannot overflow the sum before it is compared with
  // the limit.
  qint64 sum = 0;
  for (int i = 0; i < LastNamedField(rows); ++i) {
    bool error = false;
    const QString& length = rows[i].length;
    if (!length.trimmed().isEmpty()) sum += core::TextToIntFlag(length, error);
    bad = bad || error;
  }
  // Filled before the checks, so the caller has the total to show even when the answer is false.
  text = QStringLiteral("Lunghezza record: ") + core::FormatInteger(sum) + QStringLiteral("/") +
         core::FormatInteger(kLongestRecord);
  if (bad) {
    core::ReportNumericErrors(true, QString());
    return false;
  }
  if (sum > kLongestRecord) {
    core::ShowTranslatedError(QStringLiteral("Superata la lunghezza max del record"));
    return false;
  }
  return true;
}

QString ReformatFieldLength(const QString& typed) { return core::ReformatIntegerText(typed, 1, kLongestField); }

bool CreateArchiveFromRows(const QString& baseName, const QList<NewArchiveField>& rows) {
  const QString name = core::KeepNameChars(baseName);
  const int n = qMin(LastNamedField(rows), kMaxFields);
  if (n == 0 || name.isEmpty() || IsMasterArchiveName(name, true)) return false;
  // Either file alone blocks the creation, so a record file left without its schema is not
  // overwritten.
  for (const char* ending : {".A1K", ".A1R"})
    if (QFileInfo::exists(ArchiveFilePath(name, QString::fromLatin1(ending)))) {
      core::ShowTranslatedErrorParts(QStringLiteral("Archivio già esistente: "), name, QString());
      return false;
    }
  std::unique_ptr<RecArchivio> archive;
  CreateBlankArchiveDescriptor(archive);
  ResetArchiveOptions(archive.get());
  ClearFieldDescriptions(archive->DatiCampi);
  archive->Arita = n;
  archive->AritaAtt2_0Ana1Ric = {n, n};
  bool bad = false;
  // Fields lie end to end from position 1. Lengths 10, 24 and 5 start at 1, 11 and 35; start ends
  // at 40, so the record is start - 1 = 39 long.
  int start = 1;
  for (int i = 1; i <= n; ++i) {
    INF_CAMPI& f = archive->DatiCampi[i];
    // An unnamed row between named ones still becomes a field, which keeps field numbers equal to
    // row numbers.
    f.NomeCampo = core::IsBlank(rows[i - 1].name) ? QStringLiteral("...") : rows[i - 1].name.trimmed();
    f.LunghCampo = HeldLength(rows[i - 1].length, bad);
    f.InizioCampo = start;
    start += f.LunghCampo;
  }
  core::ReportNumericErrors(bad, QString());
  // Tested again on the held lengths, whose total can exceed the one CheckNewRecordLength shows: a
  // blank length adds 0 there but takes 1 here.
  if (start - 1 > kLongestRecord) {
    core::ShowTranslatedError(QStringLiteral("Superata la lunghezza max del record"));
    return false;
  }
  archive->NOME_ARCH7 = name;
  archive->TP_ARC = GetRecordClassForLength(start - 1);
  archive->NUMARCH = ChooseFreeArchiveNumber();
  archive->TipoArc7 = APersonale78;
  archive->DAT.NomeFArchivio7 = core::CapitalizeText(name);
  archive->DAT.NomeElementi2p = QStringLiteral("Elementi");
  archive->DAT.NomeElemento1s = QStringLiteral("Elemento");
  FillDefaultTableNames(archive.get());
  // The schema first: a record file never stands without the layout that reads it. A write
  // refused on the way takes back the files this creation made: no half archive stays to be
  // met later as "already there".
  const QList<QString> paths = ArchiveFilePaths(name);
  // Noted before anything is written: a companion file already on disk under this name must
  // survive the undo below.
  QList<bool> existed;
  for (const QString& path : paths) existed.append(QFileInfo::exists(path));
  // The first step that fails stops the others, and the undo then covers whatever was written
  // until then.
  if (!SaveArchiveDefinition(archive.get(), false, true) ||
      !CreateArchiveFile(archive.get(), name, archive->TP_ARC, true) || !SaveAllArchiveOptions(archive.get())) {
    for (int i = 0; i < paths.size(); ++i)
      if (!existed[i]) QFile::remove(paths[i]);
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile salvare l'archivio "), name);
    return false;
  }
  FreeElementList(archive.get());
  // The new archive takes the fourth archive's place. LoadContactsArchive records the name in the
  // state and the customisation but does not set it in the descriptor, so that is done here. If
  // the load fails the result is false, yet the new files stay on disk.
  ContactsArchive()->NOME_ARCH7 = name;
  return LoadContactsArchive(name);
}

}  // namespace storage
