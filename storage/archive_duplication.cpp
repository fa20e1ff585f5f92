// Renaming, duplication and copy of elements of the user archives.
#include "storage/archive_duplication.h"

#include <QFile>
#include <QFileInfo>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "storage/archive_choice.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace storage {

namespace archive_duplication {

// Moves or copies one archive's files to another name, and appends the selected elements of one
// archive to another through a table of field pairs. Both file operations upper-case the names,
// refuse equal ones and first have an archive already standing under the destination moved aside;
// its spare name is passed back so that a failure can undo the move. ConfirmArchiveDuplication
// runs one of them and, once it succeeds, loads the result as the contacts archive and saves its
// options. For elements, BuildExportCorrespondence proposes the rows, RecordByCorrespondence
// builds a record from them and ExportArchiveElements writes the records in list order.
constexpr int kSchemaNumberLine = 2;  // the third line holds the archive number
constexpr int kBlankRecordLength = 2040;

// An archive under the destination name: after the user's yes it is kept as <name>_OLD<n>
// (the first free n), whose name goes into kept; false when the user said no or it could not
// be moved.
bool MakeRoomFor(const QString& destination, QString& kept) {
  kept.clear();
  if (!ArchiveExists(destination)) return true;
  QString spare;
  // The empty spare forces a first pass before ArchiveExists is asked: with X_OLD1 and X_OLD2
  // taken, the loop ends with spare holding X_OLD3.
  for (int n = 1; spare.isEmpty() || ArchiveExists(spare); ++n) spare = destination + QStringLiteral("_OLD%1").arg(n);
  if (!core::AskTranslatedYesNoParts(QStringLiteral("L'archivio \""), destination,
                                     QStringLiteral("\" esiste già. Sostituirlo? L'archivio esistente sarà conservato "
                                                    "con il nome \"") +
                                         spare + QStringLiteral("\""),
                                     core::DefaultButton::No))
    return false;
  // kept is filled only after the move succeeded, so an empty kept tells the callers there is
  // nothing to put back.
  if (MoveArchiveFiles(destination, spare)) {
    kept = spare;
    return true;
  }
  core::ShowTranslatedErrorParts(QStringLiteral("Impossibile spostare l'archivio \""), destination,
                                 QStringLiteral("\": nessun file modificato"));
  return false;
}

// After a failure the archive kept aside takes its name back.
void PutBack(const QString& kept, const QString& destination) {
  if (!kept.isEmpty()) MoveArchiveFiles(kept, destination);
}

// True means the names are equal and the user has been told, so callers just stop; "listino" and
// "LISTINO" count as equal.
bool SameNames(const QString& origin, const QString& destination) {
  if (origin.toUpper() != destination.toUpper()) return false;
  core::ShowTranslatedError(QStringLiteral("Nuovo Archivio uguale a nome archivio origine"));
  return true;
}

// The copy of one file through a checked temporary file and a rename; a missing origin is
// skipped.
bool CopyWhole(const QString& from, const QString& to) {
  return !QFileInfo::exists(from) || core::CopyWholeFile(from, to);
}

// The number is not checked here: it must lie between 1 and Arita, which ExportFieldText tests
// first for a typed one.
QString FieldText(PArchivio a, int field) {
  return a->DatiCampi[field].NomeCampo + QStringLiteral(" (") + QString::number(a->DatiCampi[field].LunghCampo) +
         QStringLiteral(")");
}

}  // namespace archive_duplication

using namespace archive_duplication;

bool RenameArchiveFiles(const QString& origin, const QString& destination) {
  if (IsMasterArchiveName(origin, true) || IsMasterArchiveName(destination, true)) return false;
  const QString from = origin.toUpper(), to = destination.toUpper();
  QString kept;
  // SameNames must come first: with equal names MakeRoomFor would find the origin itself under the
  // destination and move it aside.
  if (SameNames(from, to) || !MakeRoomFor(to, kept)) return false;
  if (MoveArchiveFiles(from, to)) return true;
  PutBack(kept, to);
  core::ShowTranslatedErrorParts(QStringLiteral("Impossibile rinominare l'archivio \""), from,
                                 QStringLiteral("\": nessun file modificato"));
  return false;
}

bool DuplicateArchiveFiles(const QString& origin, const QString& destination, bool withElements) {
  const QString from = origin.toUpper(), to = destination.toUpper();
  if (SameNames(from, to)) return false;
  QStringList schema;
  if (!core::ReadTextLines(ArchiveFilePath(from, QStringLiteral(".A1K")), schema) ||
      schema.size() <= kSchemaNumberLine + 1) {
    core::ShowTranslatedError(QStringLiteral("File origine non trovato"));
    return false;
  }
  QString kept;
  if (!MakeRoomFor(to, kept)) return false;
  schema[kSchemaNumberLine] = QString::number(ChooseFreeArchiveNumber());
  // Reduced to a plain number: " 3 " becomes "3" and unreadable text "0". The same line gives the
  // class of an empty record file.
  schema[kSchemaNumberLine + 1] = QString::number(schema[kSchemaNumberLine + 1].trimmed().toInt());
  // Both lists follow one order, so equal indexes pair up: 0 is the schema, 1 the record file.
  const QList<QString> sources = ArchiveFilePaths(from), targets = ArchiveFilePaths(to);
  // The schema last: until it stands, the destination is no archive the program would open.
  bool written = withElements ? CopyWhole(sources[1], targets[1]) : [&] {
    RecArchivio empty;
    empty.TipoArc7 = APersonale78;
    return CreateArchiveFile(&empty, to, schema[kSchemaNumberLine + 1].toInt(), true);
  }();
  // Starts at 2 because the record file is already done and the schema waits; the first failed
  // copy ends the loop.
  for (int i = 2; written && i < sources.size(); ++i) written = CopyWhole(sources[i], targets[i]);
  if (written) written = core::WriteTextLines(targets[0], schema);
  if (written) return true;
  // Partly written targets are removed before PutBack, as the archive kept aside takes these same
  // names again.
  for (const QString& path : targets) QFile::remove(path);
  PutBack(kept, to);
  core::ShowTranslatedError(QStringLiteral("Apertura file destinazione"));
  return false;
}

bool ConfirmArchiveDuplication(DuplicationMode mode, const QString& origin, const QString& destination,
                               bool withElements) {
  const bool done = mode == DuplicationMode::Rename ? RenameArchiveFiles(origin, destination)
                                                    : DuplicateArchiveFiles(origin, destination, withElements);
  if (!done) return false;
  const QString name = destination.toUpper();
  // The files are already in place, so a failed load still returns true; only the name, type and
  // option saving are skipped.
  if (!LoadContactsArchive(name)) return true;
  PArchivio contacts = ContactsArchive();
  contacts->DAT.NomeFArchivio7 = core::CapitalizeText(name);
  // A duplicate sets the flag either way from the origin's name: "articoli2" gives true, "LISTINO"
  // false. A rename keeps the loaded value.
  if (mode == DuplicationMode::Duplicate)
    contacts->DAT.TipoArchArticoliOk = origin.toUpper().contains(QStringLiteral("ARTIC"));
  SaveAllArchiveOptions(contacts);
  return true;
}

std::vector<ExportRow> BuildExportCorrespondence(PArchivio origin, PArchivio destination) {
  std::vector<ExportRow> rows;
  for (int i = 1; i <= destination->Arita; ++i) {
    ExportRow row;
    row.destinationField = i;
    row.destinationText = FieldText(destination, i);
    const QString name = core::UpperText(destination->DatiCampi[i].NomeCampo);
    // The search stops once originField is set, so of two origin fields with the same name the
    // lower number wins. One origin field may serve several destination fields.
    for (int k = 1; k <= origin->Arita && row.originField == 0; ++k)
      if (core::UpperText(origin->DatiCampi[k].NomeCampo) == name) {
        row.originField = k;
        row.originText = FieldText(origin, k);
      }
    rows.push_back(row);
  }
  return rows;
}

QString ExportFieldText(PArchivio archive, int field) {
  return field >= 1 && field <= archive->Arita ? FieldText(archive, field) : QString();
}

QString RecordByCorrespondence(PArchivio origin, const QString& text, PArchivio destination,
                               const std::vector<ExportRow>& rows) {
  // Starting from spaces leaves destination fields without an origin blank; rows whose originField
  // is 0 or beyond Arita are passed over.
  QString record(kBlankRecordLength, QLatin1Char(' '));
  for (const ExportRow& row : rows)
    if (row.originField >= 1 && row.originField <= origin->Arita)
      SetField(destination, record, GetRawField(origin, text, row.originField), row.destinationField);
  return record;
}

int ExportArchiveElements(PArchivio origin, PArchivio destination, const std::vector<ExportRow>& rows, bool sameCode) {
  int written = 0;
  for (PuntElem e = origin->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    QString text;
    ReadElementText(origin, e, text);
    const QString record = RecordByCorrespondence(origin, text, destination, rows);
    int code = sameCode ? e->CodiceInt : NextElementCode(destination);
    // A failed save ends the whole export, and records already appended stay: if the fourth fails,
    // the result is 3.
    if (SaveNewArchiveRecord(destination, record, code) == kNoPosition) break;
    ++written;
  }
  return written;
}

}  // namespace storage
