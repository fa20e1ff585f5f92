// Names and small files of the documents of one kind, year and series.
#include "documents/document_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/field_lists.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/parameter_file.h"
#include "core/program_log.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/write_opening.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "documents/document_value.h"
#include "documents/line_packing.h"
#include "documents/posting_journal.h"

namespace documents {

namespace document_files {

// The full path of a documented name in a folder, found whatever its case on disk.
QString InFolderNoCase(const QString& folder, const QString& name) {
  // The path is joined first and split again, so a subfolder inside the name becomes part of the
  // folder searched and only the last part is matched without regard to case.
  const QString joined = core::JoinPath(folder, name);
  return core::FindFileNoCase(QFileInfo(joined).path() + QLatin1Char('/'), QFileInfo(joined).fileName());
}

QString MirrorExtension(const QString& extension) {
  QString e = extension;
  // "TST" becomes "TS_" and "KEY" becomes "KE_". An extension shorter than three characters comes
  // back unchanged, so its mirror name would equal the main one.
  if (e.size() >= 3) e[2] = QLatin1Char('_');
  return e;
}

// ok says only whether the file could be read: an empty file gives 0 with ok true. Only the first
// line counts, up to the first character that is not a digit, with a minus accepted in front: "12
// x" gives 12, while "-" alone or a number too large for an int gives 0.
int FirstIntegerOf(const QString& path, bool& ok) {
  QStringList lines;
  ok = core::ReadTextLines(path, lines);
  if (!ok || lines.isEmpty()) return 0;
  QString digits;
  const QString t = lines.first().trimmed();
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t.at(i).isDigit() || (i == 0 && t.at(i) == QLatin1Char('-')))
      digits += t.at(i);
    else
      break;
  }
  return digits.toInt();
}

// The file parts exchanged between two series: main files, their mirrors, NID and DSV.
const char* const kSwappedExtensions[] = {"TST", "KEY", "DTT", "DAT", "TS_", "KE_", "DT_", "DA_", "NID", "DSV"};

struct Rename {
  QString from, to;
};

bool DoRename(const QString& from, const QString& to, QList<Rename>& done) {
  // QFile::rename refuses a target that exists instead of overwriting it. A rename is recorded
  // only after it succeeded, so UndoRenames never moves back a file that stayed where it was.
  if (!QFile::rename(from, to)) return false;
  done.append({from, to});
  return true;
}

// Puts back, newest first, every rename made so far.
bool UndoRenames(QList<Rename>& done) {
  bool all = true;
  // The order matters in a three-step exchange: the file that took b's name must leave it before
  // the scratch file can return there. A rename that fails is logged and the older ones are still
  // tried.
  for (qsizetype i = done.size() - 1; i >= 0; --i)
    if (!QFile::rename(done[i].to, done[i].from)) {
      all = false;
      core::LogErrorLine(QStringLiteral("SwapSeriesFiles: non ripristinato ") + done[i].to);
    }
  done.clear();
  return all;
}

QString FreeScratchName(const QString& folder) {
  QString name = folder + QStringLiteral("RenDoc.tmp");
  // A scratch name already on disk is passed over, going on to RenDoc1.tmp, RenDoc2.tmp and so on:
  // the rename onto it would fail, and it may hold a document file left by an exchange that could
  // not be undone.
  for (int n = 1; QFileInfo::exists(name); ++n) name = folder + QStringLiteral("RenDoc%1.tmp").arg(n);
  return name;
}

}  // namespace document_files

using namespace document_files;

// No torn tail reads as saved lines (or as a journal's step).
bool AppendWholeBytes(const QString& fileName, const QByteArray& bytes, core::AppendSync sync) {
  QFile file(fileName);
  // Unbuffered: nothing left to write at close.
  if (!core::OpenForWriting(file, QIODevice::Append | QIODevice::Unbuffered)) return false;
  return core::AppendWhole(file, bytes, sync);
}

QString TwoDigitYearText(int year) {
  // 2005 gives "05". Adding 100 before the second remainder keeps a negative year in range: -1
  // gives 99, not -1.
  return QStringLiteral("%1").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

QString GetPartyArchiveNumberText() { return PartyArchiveNumberTextOf(Doc().CurrentDocKind); }

QString PartyArchiveNumberTextOf(int kind) {
  // Any other kind, an unknown one included, falls to the clients' archive.
  const bool supplier = IsDocumentKindIn(kind, {kPurchaseInvoice, kPurchaseDdt, kSupplierOrder});
  return QString::number(supplier ? SuppliersArchiveNumber() : ClientsArchiveNumber());
}

QString BuildDocumentFileName(const QString& extension, bool mirror) {
  const DocumentState& d = Doc();
  return DocumentFileNameFor(d.CurrentDocKind, d.CurrentDocYear, GetCurrentSeriesIndex(), extension, mirror);
}

QString DocumentFileNameFor(int kind, int year, int series, const QString& extension, bool mirror) {
  // In FT_24A1.KEY the parts are type code FT, year 24, series letter A and archive number 1; its
  // mirror is FT_24A1.KE_.
  const QString name = DocumentTypeCodeOf(kind) + QLatin1Char('_') + TwoDigitYearText(year) +
                       SeriesLetterFromIndex(series) + PartyArchiveNumberTextOf(kind) + QLatin1Char('.') +
                       (mirror ? MirrorExtension(extension) : extension);
  return InFolderNoCase(DocumentsFolderPath(), name);
}

int DocumentLockSlotFor(int kind, int series, int year) {
  int base = core::OtherDocumentSlotBase;
  switch (kind) {
    // Kinds that share a base share their slots: a sales invoice and a retail sale of the same
    // series and year wait for each other although their files differ.
    case kSalesInvoice:
    case kRetailSale: base = core::InvoiceDocumentSlotBase; break;
    case kSalesDdt: base = core::TransportDocumentSlotBase; break;
    case kClientOrder:
    case kQuote: base = core::OrderDocumentSlotBase; break;
    case kPurchaseInvoice: base = core::PurchaseInvoiceSlotBase; break;
    case kPurchaseDdt: base = core::PurchaseTransportSlotBase; break;
    case kSupplierOrder: base = core::SupplierOrderSlotBase; break;
    default: WarnUnknownDocumentKindOf(kind, base); break;  // the files' kind, and the base it falls back on
  }
  // Each series takes two slots, one for even and one for odd years: series 2 gives base + 4 in
  // 2024 and base + 5 in 2025. Years of the same parity share a slot, which only makes them wait
  // for each other. A series out of range is brought to the nearest valid one, so the slot stays
  // within its base's block.
  return base + 2 * qBound(0, series, kMaxSeries - 1) + (year % 2);
}

QString DocumentFileNameOf(const DocumentRef& ref, const QString& extension, bool mirror) {
  return DocumentFileNameFor(ref.kind, ref.year, ref.series, extension, mirror);
}

int ReadLineCountFileOf(const DocumentRef& ref, bool mirror) {
  bool ok = false;
  return FirstIntegerOf(DocumentFileNameOf(ref, QStringLiteral("DAT"), mirror), ok);
}

bool WriteLineCountFileOf(const DocumentRef& ref, bool mirror, int count) {
  const QString path = DocumentFileNameOf(ref, QStringLiteral("DAT"), mirror);
  const QStringList lines{QString::number(count)};
  // A save whose own journal holds the file as it was rewrites it in place and syncs it with the
  // save's other files: one wait for the disk instead of two (the file's and its folder's).
  if (PostingJournal* save = PostingJournal::Running(); save != nullptr && save->WritesInPlace(path)) {
    const QByteArray bytes = core::TextLinesBytes(lines);
    // A file that already holds these bytes counts as written and is left untouched.
    return core::FileHoldsBytes(path, bytes) || save->WriteInPlace(path, bytes);
  }
  return core::WriteTextLines(path, lines);
}

int ReadLastDocumentNumber() { return ReadLastDocumentNumberOf(CurrentDocumentRef()); }

int ReadLastDocumentNumberOf(const DocumentRef& ref) {
  bool ok = false;
  return FirstIntegerOf(DocumentFileNameOf(ref, QStringLiteral("NID"), false), ok);
}

bool WriteLastDocumentNumber(int number) { return WriteLastDocumentNumberOf(CurrentDocumentRef(), number); }

bool WriteLastDocumentNumberOf(const DocumentRef& ref, int number) {
  return core::WriteTextLines(DocumentFileNameOf(ref, QStringLiteral("NID"), false), {QString::number(number)});
}

void EnsureMirrorFiles() { EnsureMirrorFilesOf(CurrentDocumentRef()); }

void EnsureMirrorFilesOf(const DocumentRef& ref) {
  // The mirror KEY stands for the whole set: while it exists nothing is copied, so mirrors in use
  // are not overwritten. When it is missing, each main file that exists is copied over whatever
  // mirror has its name.
  if (QFileInfo::exists(DocumentFileNameOf(ref, QStringLiteral("KEY"), true))) return;
  for (const char* ext : {"TST", "KEY", "DTT", "DAT"}) {
    const QString e = QString::fromLatin1(ext);
    const QString source = DocumentFileNameOf(ref, e, false);
    if (QFileInfo::exists(source)) core::CopyFileOverwriting(source, DocumentFileNameOf(ref, e, true));
  }
}

QString GetLinesClipboardFileName() { return core::InTempFolder(QStringLiteral("Appunti.tmp")); }

bool SaveLinesToFile(const QString& fileName, bool append) {
  return SaveLinesToFileOf(Doc().CurrentDocLines, fileName, append);
}

bool SaveLinesToFileOf(const ARTC* head, const QString& fileName, bool append) {
  if (fileName.trimmed().isEmpty() || !head) return true;
  // A single line with a blank description is taken as an empty document, whatever its other
  // fields hold; the file is then left as it is and the call succeeds.
  if (!head->Pasucc && head->REC.DSCR.trimmed().isEmpty()) return true;
  QByteArray bytes;
  // All lines are packed in memory first, so the file receives them in one write. Only REC_F
  // carries data, the one part LoadLinesFromFile takes back; the order of the records in the file
  // replaces the Pasucc chain.
  for (const ARTC* p = head; p; p = p->Pasucc) {
    FileRec_DettFatt2v record;
    record.NREC_SUCC = 0;
    record.NumDoc = 0;
    record.Stato3 = 0;
    record.REC_F = p->REC;
    bytes += PackLineRecord(record);
  }
  const int refusals = core::WriteRefusalCount();
  const bool written = append ? AppendWholeBytes(fileName, bytes) : core::WriteFileBytes(fileName, bytes);
  if (!written) {
    core::LogErrorLine(QStringLiteral("@ write SaveLinesToFile Errore IO ") + fileName);
    core::ShowError(core::WriteFailureText(fileName, refusals));
  }
  return written;
}

bool LoadLinesFromFile(const QString& fileName) {
  QByteArray bytes;
  if (!core::ReadFileBytes(fileName, bytes)) return false;
  const bool keepBom = BomDuplicateInDocuments();
  // Only whole records are read: a file two and a half records long gives two lines. The lines are
  // added after those already in the document, so a caller wanting only the file's lines must
  // clear the document first.
  for (qsizetype at = 0; at + kLineRecordSize <= bytes.size(); at += kLineRecordSize) {
    ARTC* node = NewDocumentLine();
    node->REC = UnpackLineRecord(bytes.mid(at, kLineRecordSize)).REC_F;
    // nRecDbase survives the copy only when BomDuplicateInDocuments says so; otherwise the new
    // line starts with 0.
    if (!keepBom) node->REC.nRecDbase = 0;
    AppendDocumentLine(node);
  }
  return true;
}

bool SwapSeriesFiles(int seriesA, int seriesB, int year) {
  DocumentState& d = Doc();
  // The year stays current after the return, as series b does, even when the exchange fails.
  d.CurrentDocYear = year;
  const int kind = d.CurrentDocKind;
  // BuildDocumentFileName works from the current series, so building a list of names changes it.
  // The list of b must therefore be built last.
  auto namesOf = [&](int series) {
    SetCurrentSeriesIndex(series);
    QStringList names;
    for (const char* ext : kSwappedExtensions) names << BuildDocumentFileName(QString::fromLatin1(ext), false);
    return names;
  };
  const QStringList a = namesOf(seriesA);
  const QStringList b = namesOf(seriesB);  // series b stays current, as callers expect
  // This comes after the names, so the year and series are set in this case too, and before the
  // locks, which would otherwise ask for the same slot twice.
  if (seriesA == seriesB) return true;

  // Both series' files must be free on every station while they change names.
  const core::LockSlotGuard lockA(DocumentLockSlotFor(kind, seriesA, year), core::SlotUse::Write,
                                  core::ReleaseNotice::NotifyOthers);
  if (!lockA) return false;
  const core::LockSlotGuard lockB(DocumentLockSlotFor(kind, seriesB, year), core::SlotUse::Write,
                                  core::ReleaseNotice::NotifyOthers);
  if (!lockB) return false;

  // The scratch file lies in the documents' own folder, so each step is a plain rename within one
  // folder.
  const QString scratch = FreeScratchName(QFileInfo(a.first()).path() + QLatin1Char('/'));
  QList<Rename> done;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const bool hasA = QFileInfo::exists(a[i]);
    const bool hasB = QFileInfo::exists(b[i]);
    bool ok = true;
    // With both files present, b's goes to the scratch name, a's takes b's name and the scratch
    // file takes a's; the chain stops at the first step that fails. With only one present, it
    // moves across and its old name is left free. With neither, the extension is skipped.
    if (hasA && hasB)
      ok = DoRename(b[i], scratch, done) && DoRename(a[i], b[i], done) && DoRename(scratch, a[i], done);
    else if (hasA)
      ok = DoRename(a[i], b[i], done);
    else if (hasB)
      ok = DoRename(b[i], a[i], done);
    if (!ok) {
      // The undo covers every extension exchanged so far, not just the one that failed, since a
      // KEY of one series beside the DTT of the other would not match.
      const bool restored = UndoRenames(done);
      core::ShowError(QStringLiteral("Scambio dei file dei bollettari %1 e %2 non riuscito (%3)%4")
                          .arg(SeriesLetterFromIndex(seriesA))
                          .arg(SeriesLetterFromIndex(seriesB))
                          .arg(QFileInfo(a[i]).fileName())
                          .arg(restored ? QStringLiteral(": i file sono stati ripristinati")
                                        : QStringLiteral(": controllare i file ") + scratch));
      return false;
    }
  }
  return true;
}

int GetDocumentLockSlot() {
  const DocumentState& d = Doc();
  // The slot is worked out afresh from the current state at each call, and UnlockDocumentFiles
  // asks for it again: the kind, series and year must not change between lock and unlock, or
  // another slot would be released.
  return DocumentLockSlotFor(d.CurrentDocKind, GetCurrentSeriesIndex(), d.CurrentDocYear);
}

}  // namespace documents
