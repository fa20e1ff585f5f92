// The record files of a restore checked before anything of it is staged.
#include "exchange/restore_file_check.h"

#include <QFileInfo>
#include <QList>

#include "accounts/statement_records.h"
#include "core/file_lookup.h"
#include "core/messages.h"
#include "documents/document_kinds.h"
#include "documents/documents_services.h"
#include "documents/einvoice_register.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "exchange/backup_copy.h"
#include "exchange/data_conversion_layouts.h"
#include "masters/customer_price_list.h"
#include "masters/record_notes.h"
#include "storage/archive_integrity.h"
#include "storage/archive_schema.h"
#include "storage/record_layout.h"
#include "warehouse/bom_store.h"
#include "warehouse/journal_store.h"

namespace exchange {

namespace restore_file_check {

// A record file by its name: the sizes its records may have, today's first. Each mask is made
// into its pattern once for the run: a restore checks every file of a company against all of them.
struct RecordLayout {
  FileMask mask;
  QList<int> sizes;
};

// Four-byte first-record keys: the price lists', the bills of materials' and the notes'.
constexpr int kFirstRecordKeySize = 4;

const QList<RecordLayout>& Layouts() {
  static const QList<RecordLayout> layouts = [] {
    QList<RecordLayout> l;
    for (const int kind : storage::kIntegrityDocumentKinds) {
      const QString code = documents::DocumentTypeCodeOf(kind) + QStringLiteral("_*.");
      for (const char* ext : {"KEY", "KE_"}) l.append({FileMask(code + ext), {documents::kKeyRecordSize, kOldKeySize}});
      for (const char* ext : {"TST", "TS_"})
        l.append({FileMask(code + ext), {documents::kHeaderRecordSize, kOldHeaderSize}});
      for (const char* ext : {"DTT", "DT_", "DSV"})
        l.append({FileMask(code + ext), {documents::kLineRecordSize, kOldLineSize}});
    }
    const QList<int> journal{warehouse::kJournalRecordSize, kOldJournalSize, kOldestJournalSize};
    l.append({FileMask(QStringLiteral("PnotaMag_.a??")), journal});
    l.append({FileMask(QStringLiteral("PnotaMag_.q??")), journal});
    l.append({FileMask(QStringLiteral("EstCon*.KEY")), {accounts::kStatementKeySize}});
    l.append({FileMask(QStringLiteral("EstCon*.ARC")), {accounts::kStatementMovementSize}});
    l.append({FileMask(QStringLiteral("ARTCL_*.KEY")), {masters::kCustomerPriceKeySize}});
    l.append({FileMask(QStringLiteral("ARTCL_*.DTT")), {masters::kCustomerPriceRecordSize, kOldPriceListSize}});
    l.append({FileMask(QStringLiteral("DbaseN*.KEY")), {kFirstRecordKeySize}});
    for (const char* ext : {"DTT", "dbd"})
      l.append({FileMask(QStringLiteral("DbaseN*.") + ext), {warehouse::kBomRecordSize, kOldBomSize, kOldestBomSize}});
    l.append({FileMask(QStringLiteral("Note_*.key")), {kFirstRecordKeySize}});
    l.append({FileMask(QStringLiteral("Note_*.rec")), {masters::kNotePieceSize}});
    l.append({FileMask(QStringLiteral("NumDocPA.Arc")), {documents::kEInvoiceRegisterRecordSize}});
    return l;
  }();
  return layouts;
}

const RecordLayout* LayoutOf(const QString& name) {
  for (const RecordLayout& layout : Layouts())
    if (layout.mask.matches(name)) return &layout;
  return nullptr;
}

// The masks of the files read otherwise than by their record size, made once for the run.
struct OtherMasks {
  FileMask schema{QStringLiteral("*.A1K")};
  FileMask archive{QStringLiteral("*.A1R")};
  FileMask key{QStringLiteral("*.KEY")};
  FileMask mirrorKey{QStringLiteral("*.KE_")};
};
const OtherMasks& Masks() {
  static const OtherMasks masks;
  return masks;
}

bool IsWhole(qint64 bytes, int recordSize) { return recordSize > 0 && bytes % recordSize == 0; }

QString NotWholeReason(qint64 bytes, const QList<int>& sizes) {
  QStringList texts;
  for (const int size : sizes) texts << QString::number(size);
  return QStringLiteral("%1 byte, non un numero intero di record da %2 byte")
      .arg(bytes)
      .arg(texts.join(QStringLiteral(" o ")));
}

// A file of the folder with the same base name and another extension, when it is there.
QString Companion(const QString& folder, const QString& name, const QString& extension) {
  const QString base = name.left(name.lastIndexOf(u'.') + 1);
  return core::FileExistsNoCase(folder, base + extension) ? core::FindFileNoCase(folder, base + extension) : QString();
}

// A document key file of today's layout against its header and line files, as the archive
// check compares them. Only a set whose header file fits today's records (or is missing) is
// compared: an earlier version's set waits for its conversion.
QString DocumentSetFault(const QString& folder, const QString& keyName) {
  const bool mirror = keyName.endsWith(QStringLiteral("_"));
  const QString headers = Companion(folder, keyName, mirror ? QStringLiteral("TS_") : QStringLiteral("TST"));
  const QString lines = Companion(folder, keyName, mirror ? QStringLiteral("DT_") : QStringLiteral("DTT"));
  const QString keys = core::FindFileNoCase(folder, keyName);
  const qint64 headerBytes = headers.isEmpty() ? 0 : QFileInfo(headers).size();
  if (!IsWhole(headerBytes, documents::kHeaderRecordSize)) return {};
  const QStringList findings = documents::CheckDocumentFileSet(keys, headers, lines);
  if (findings.isEmpty()) return {};
  QString reason = QStringLiteral("chiave e documento non corrispondono: ") + findings.first();
  if (findings.size() > 1) reason += QStringLiteral(" e altri %1").arg(findings.size() - 1);
  return reason;
}

// A master archive's record file: records of the size of the class its schema names. Without
// its schema beside it there is nothing to measure it by.
QString ArchiveRecordsFault(const QString& folder, const QString& name, qint64 bytes) {
  const QString schema = Companion(folder, name, QStringLiteral("A1K"));
  if (schema.isEmpty()) return {};
  const int recordClass = storage::ReadSchemaRecordClass(schema);
  if (recordClass < 0) return {};  // the schema's own fault is told for the schema
  const int size = storage::RecordSizeOf(recordClass);
  return IsWhole(bytes, size) ? QString() : NotWholeReason(bytes, {size});
}

QString FaultOf(const QString& folder, const QString& name) {
  const QString path = core::FindFileNoCase(folder, name);
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  const qint64 bytes = info.size();
  const OtherMasks& masks = Masks();
  if (masks.schema.matches(name))
    return storage::ReadSchemaRecordClass(path) < 0 ? QStringLiteral("lo schema dell'archivio non si legge")
                                                    : QString();
  if (masks.archive.matches(name)) return ArchiveRecordsFault(folder, name, bytes);
  const RecordLayout* layout = LayoutOf(name);
  if (layout == nullptr) return {};
  bool whole = false;
  for (const int size : layout->sizes) whole = whole || IsWhole(bytes, size);
  if (!whole) return NotWholeReason(bytes, layout->sizes);
  if (masks.key.matches(name) || masks.mirrorKey.matches(name))
    for (const int kind : storage::kIntegrityDocumentKinds)
      if (name.startsWith(documents::DocumentTypeCodeOf(kind) + u'_', Qt::CaseInsensitive))
        return DocumentSetFault(folder, name);
  return {};
}

}  // namespace restore_file_check

DamagedRecordFile FindDamagedRecordFile(const QString& folder, const QStringList& names) {
  for (const QString& name : names) {
    const QString reason = restore_file_check::FaultOf(folder, name);
    if (!reason.isEmpty()) return {name, reason};
  }
  return {};
}

void ReportDamagedRecordFile(const QString& folder, const DamagedRecordFile& damaged) {
  core::ShowTranslatedErrorParts(
      QStringLiteral("Archivio danneggiato nella cartella da ripristinare: "),
      core::WithTrailingSlash(folder) + damaged.name + QStringLiteral(" (") + damaged.reason + u')',
      QStringLiteral(". Nessun archivio è stato ripristinato: i dati restano come erano"));
}

}  // namespace exchange
