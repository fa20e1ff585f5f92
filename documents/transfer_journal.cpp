// The undo record of a transfer: noting, holding, writing, checking, putting back and recovering.
#include "documents/transfer_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <map>

#include "core/clock.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/write_opening.h"
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_texts.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "documents/posting_journal.h"

namespace documents {

namespace transfer_journal {

using Contents = TransferJournal::Contents;
using FileState = TransferJournal::FileState;
using StepFile = TransferJournal::StepFile;
using StepRecord = TransferJournal::StepRecord;

TransferWriteHook& Hook() {
  static TransferWriteHook hook;  // installed once for the run
  return hook;
}

// The slots this station's live journal holds; empty when none is running.
struct OwnedJournalState {
  std::vector<int> slots;
  bool active = false;
};
std::vector<int>& OwnedSlots() { return core::StateOf<OwnedJournalState>().slots; }
bool& OwnerActive() { return core::StateOf<OwnedJournalState>().active; }

// The journal files already checked by this run of the program.
struct TransferRecoveryState {
  QString CheckedJournal;
};

const char* const kAppendedFiles[] = {"TST", "DTT", "DSV"};
const char* const kWholeFiles[] = {"DAT", "NID"};
constexpr qint64 kAnySize = -2;
constexpr qint64 kWholeFileRegion = 1 << 20;
constexpr qint64 kJournalRestartBytes = 16 << 20;

// One call to the file system: the journal asks for many sizes.
qint64 SizeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? qint64(status.st_size) : -1;
}

// What the run has written into a file so far, as one digest: the records it notes in place and
// everything beyond the size the file had before the run.
// The records a step rewrites in place are left out (read as zeros).
QByteArray CheckedHash(const FileState& f, qint64 size, const StepFile* step) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  QFile file(f.path);
  if (size < 0) return {};
  // A record the step rewrites whole reads as zeros without reading it.
  auto rewritten = [&](qint64 at, qint64 length) {
    return step && std::any_of(step->records.begin(), step->records.end(), [&](const StepRecord& r) {
             return r.offset <= at && at + length <= r.offset + r.length;
           });
  };
  bool readable = true;
  auto add = [&](qint64 at, qint64 length) {
    if (at >= size) return;
    length = qMin(length, size - at);
    if (rewritten(at, length)) {
      hash.addData(QByteArray(length, '\0'));
      return;
    }
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) readable = false;
    if (!readable || !file.seek(at)) return;
    for (qint64 left = length; left > 0;) {
      QByteArray chunk = file.read(qMin<qint64>(left, 1 << 16));
      if (chunk.isEmpty()) break;
      if (step) {
        for (const StepRecord& r : step->records) {
          const qint64 from = qMax(at, r.offset);
          const qint64 to = qMin(at + chunk.size(), r.offset + r.length);
          if (from < to) chunk.replace(from - at, to - from, QByteArray(to - from, '\0'));
        }
      }
      hash.addData(chunk);
      at += chunk.size();
      left -= chunk.size();
    }
  };
  for (const TransferJournal::Region& r : f.regions) add(r.offset, r.bytes.size());
  const qint64 from = qMax<qint64>(f.size, 0);
  add(from, size - from);
  if (!readable) return {};
  hash.addData(QByteArray::number(size));
  return hash.result();
}

const StepFile* StepOf(const Contents& c, const QString& path) {
  const auto step = std::find_if(c.step.begin(), c.step.end(), [&](const StepFile& s) { return s.path == path; });
  return step == c.step.end() ? nullptr : &*step;
}

QByteArray Encoded(const QString& path) { return path.toUtf8().toBase64(); }

// The bytes a noted file held at `offset` when its document began, when exactly `length` of
// them were noted there; null otherwise.
const QByteArray* NotedRecord(const std::vector<FileState>& files, const QString& path, qint64 offset, qint64 length) {
  for (const FileState& f : files) {
    if (f.path != path) continue;
    for (const TransferJournal::Region& r : f.regions)
      if (r.offset == offset && r.bytes.size() == length) return &r.bytes;
  }
  return nullptr;
}

// The runs of bytes in which `after` differs from `before` (of the same length), as
// "offset:base64" joined by commas; runs closer than a few bytes go as one.
QByteArray ChangedBytes(const QByteArray& before, const QByteArray& after) {
  constexpr qsizetype kJoinGap = 8;
  QByteArray text;
  for (qsizetype at = 0; at < after.size();) {
    if (before[at] == after[at]) {
      ++at;
      continue;
    }
    qsizetype end = at + 1, same = 0;
    for (qsizetype i = end; i < after.size() && same < kJoinGap; ++i) {
      if (before[i] == after[i]) {
        ++same;
      } else {
        same = 0;
        end = i + 1;
      }
    }
    if (!text.isEmpty()) text += ',';
    text += QByteArray::number(at) + ':' + after.mid(at, end - at).toBase64();
    at = end;
  }
  return text;
}

// `before` with the runs of ChangedBytes written over it; false when a run does not fit.
bool WithChangedBytes(const QByteArray& changes, QByteArray& bytes) {
  if (changes.isEmpty()) return true;
  for (const QByteArray& run : changes.split(',')) {
    const qsizetype colon = run.indexOf(':');
    bool ok = false;
    const qint64 at = run.left(colon).toLongLong(&ok);
    const QByteArray written = QByteArray::fromBase64(run.mid(colon + 1));
    if (colon < 0 || !ok || at < 0 || at + written.size() > bytes.size()) return false;
    bytes.replace(at, written.size(), written);
  }
  return true;
}

// A step's files and records, appended to `text`. The two fields after the sizes are read from
// journals of an earlier version (one record of any bytes) and written as none. A record that
// stood as one its document noted goes with only the bytes the step changes in it.
void AppendStep(const std::vector<StepFile>& step, const std::vector<FileState>& files, QByteArray& text) {
  for (const StepFile& s : step) {
    text += "P\t" + Encoded(s.path) + '\t' + QByteArray::number(s.minSize) + '\t' + QByteArray::number(s.maxSize) +
            "\t-1\t0\r\n";
    for (const StepRecord& r : s.records) {
      const QByteArray* noted = NotedRecord(files, s.path, r.offset, r.length);
      if (noted && *noted == r.before && r.after.size() == r.length)
        text += "M\t" + QByteArray::number(r.offset) + '\t' + QByteArray::number(r.length) + '\t' +
                ChangedBytes(r.before, r.after) + "\r\n";
      else
        text += "K\t" + QByteArray::number(r.offset) + '\t' + QByteArray::number(r.length) + '\t' +
                r.before.toBase64() + '\t' + r.after.toBase64() + "\r\n";
    }
  }
}

bool ParseStepLine(const QList<QByteArray>& p, std::vector<StepFile>& step, const std::vector<FileState>& files) {
  const QByteArray& tag = p.value(0);
  if (tag == "P" && p.size() == 6) {
    step.push_back({QString::fromUtf8(QByteArray::fromBase64(p[1])), p[2].toLongLong(), p[3].toLongLong(), {}});
    if (p[4].toLongLong() >= 0) step.back().records.push_back({p[4].toLongLong(), p[5].toLongLong(), {}, {}});
    return true;
  }
  if (tag == "K" && p.size() == 5 && !step.empty()) {
    step.back().records.push_back(
        {p[1].toLongLong(), p[2].toLongLong(), QByteArray::fromBase64(p[3]), QByteArray::fromBase64(p[4])});
    return true;
  }
  if (tag == "M" && p.size() == 4 && !step.empty()) {
    const StepRecord r{p[1].toLongLong(), p[2].toLongLong(), {}, {}};
    const QByteArray* noted = NotedRecord(files, step.back().path, r.offset, r.length);
    if (!noted) return false;
    QByteArray after = *noted;
    if (!WithChangedBytes(p[3], after)) return false;
    step.back().records.push_back({r.offset, r.length, *noted, after});
    return true;
  }
  return false;
}

// The digest that closes an appended block: a block torn by a stop has none that matches.
QByteArray StepDigest(const QByteArray& text) {
  return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64();
}

// The block's end line, appended in place: a block is tens of kilobytes, built once.
void Close(QByteArray& text) {
  const QByteArray digest = StepDigest(text);
  text += "END\t";
  text += digest;
  text += "\r\n";
}

// A step appended to the journal: how every noted file stands before it (by its place in the
// list) and what it may change; into `text`, emptied first.
void AppendedStep(const Contents& c, QByteArray& text) {
  text.resize(0);
  for (std::size_t i = 0; i < c.files.size(); ++i)
    text += "C\t" + QByteArray::number(qulonglong(i)) + '\t' + QByteArray::number(c.files[i].checkedSize) + '\t' +
            c.files[i].checkedHash.toBase64() + "\r\n";
  AppendStep(c.step, c.files, text);
  Close(text);
}

// The documents, the noted files as they stood with their checkpoints, and the step in progress,
// appended to `text`.
void AppendDocumentLines(const Contents& c, QByteArray& text) {
  for (const TransferJournal::Document& d : c.documents)
    text += "D\t" + QByteArray::number(d.kind) + '\t' + QByteArray::number(d.year) + '\t' +
            QByteArray::number(d.series) + '\t' + QByteArray::number(d.number) + "\r\n";
  for (const FileState& f : c.files) {
    text += "F\t" + Encoded(f.path) + '\t' + QByteArray::number(f.size) + '\t' + QByteArray::number(f.checkedSize) +
            '\t' + f.checkedHash.toBase64() + "\r\n";
    for (const TransferJournal::Region& r : f.regions) {
      text += "R\t" + QByteArray::number(r.offset) + '\t';
      text += r.bytes.toBase64();
      text += "\r\n";
    }
  }
  AppendStep(c.step, c.files, text);
}

// A journal of one document, written whole (as the undo rewrites it).
QByteArray Serialized(const Contents& c) {
  QByteArray text;
  for (int slot : c.slots) text += "S\t" + QByteArray::number(slot) + "\r\n";
  AppendDocumentLines(c, text);
  if (c.undoing) text += "U\r\n";
  text += "END\r\n";
  return text;
}

// The first block of a run's journal, written whole: the slots the run holds.
QByteArray RunHead(const std::vector<int>& slots) {
  QByteArray text;
  for (int slot : slots) text += "S\t" + QByteArray::number(slot) + "\r\n";
  return text + "RUN\r\nEND\r\n";
}

// A document of the run begins: appended, it stands for every earlier one as written whole.
// Into `text`, emptied first (its room kept for the next document's block).
void DocumentBlock(const Contents& c, QByteArray& text) {
  text.resize(0);
  text += "N\r\n";
  AppendDocumentLines(c, text);
  Close(text);
}

// The run's document was written whole.
QByteArray DocumentEnd() {
  QByteArray text("X\r\n");
  Close(text);
  return text;
}

// One line of the journal's first block (written whole) or of a document's block; false when it
// is none of them.
bool ParseDocumentLine(const QList<QByteArray>& p, Contents& c) {
  const QByteArray& tag = p.value(0);
  if (tag == "S" && p.size() == 2)
    c.slots.push_back(p[1].toInt());
  else if (tag == "D" && p.size() == 5)
    c.documents.push_back({p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4].toInt()});
  else if (tag == "F" && p.size() == 5)
    c.files.push_back({QString::fromUtf8(QByteArray::fromBase64(p[1])),
                       p[2].toLongLong(),
                       {},
                       p[3].toLongLong(),
                       QByteArray::fromBase64(p[4])});
  else if (tag == "R" && p.size() == 3 && !c.files.empty())
    c.files.back().regions.push_back({p[1].toLongLong(), QByteArray::fromBase64(p[2])});
  else if (tag == "U" && p.size() == 1)
    c.undoing = true;
  else if (tag == "RUN" && p.size() == 1)
    c.run = true;
  else
    return ParseStepLine(p, c.step, c.files);
  return true;
}

// A block appended to the journal, read so far: a document's (its own contents), a document's
// end, or a step (the files' checkpoints and what the step may change).
struct AppendedBlock {
  bool document = false, documentEnd = false;
  Contents parts;
  std::vector<std::pair<std::size_t, std::pair<qint64, QByteArray>>> checks;
};

bool ParseAppendedLine(const QList<QByteArray>& p, const Contents& c, AppendedBlock& a) {
  const bool first = !a.document && !a.documentEnd && a.checks.empty() && a.parts.step.empty();
  if (first && p.size() == 1 && p[0] == "N") {
    a.document = true;
    return true;
  }
  if (first && p.size() == 1 && p[0] == "X") {
    a.documentEnd = true;
    return true;
  }
  if (a.documentEnd) return false;
  if (a.document) return p.value(0) != "S" && p.value(0) != "RUN" && ParseDocumentLine(p, a.parts);
  if (p.value(0) == "C" && p.size() == 4) {
    a.checks.push_back({std::size_t(p[1].toULongLong()), {p[2].toLongLong(), QByteArray::fromBase64(p[3])}});
    return true;
  }
  return ParseStepLine(p, a.parts.step, c.files);
}

// A whole appended block read into the journal; false when it does not fit it.
bool ApplyBlock(AppendedBlock& a, Contents& c) {
  if (a.document) {
    c.documents = std::move(a.parts.documents);
    c.files = std::move(a.parts.files);
    c.step = std::move(a.parts.step);
    c.documentDone = false;
    return true;
  }
  if (a.documentEnd) {
    c.documentDone = true;
    return true;
  }
  for (const auto& [index, check] : a.checks) {
    if (index >= c.files.size()) return false;
    c.files[index].checkedSize = check.first;
    c.files[index].checkedHash = check.second;
  }
  c.step = std::move(a.parts.step);
  return true;
}

// The journal: its first block, whole, then the blocks appended to it, each taken only when it
// ends with its digest (the tail of a block torn by a stop is read as no block: nothing of that
// block's document or step was written before it was synced). False when the first block is not
// whole.
bool Parse(const QByteArray& bytes, Contents& c) {
  bool whole = false;
  qsizetype blockStart = 0;
  AppendedBlock appended;
  for (qsizetype at = 0; at < bytes.size();) {
    qsizetype end = bytes.indexOf('\n', at);
    const bool torn = end < 0;
    if (torn) end = bytes.size();
    const qsizetype lineStart = at;
    QByteArray line = bytes.mid(at, end - at);
    at = end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    const QList<QByteArray> p = line.split('\t');  // an empty last field stays
    if (!whole) {
      if (p.size() == 1 && p[0] == "END") {
        whole = true;
        blockStart = at;
      } else if (!ParseDocumentLine(p, c)) {
        return false;
      }
      continue;
    }
    if (torn) break;
    if (p.size() == 2 && p[0] == "END") {
      if (p[1] != StepDigest(bytes.mid(blockStart, lineStart - blockStart))) break;
      if (!ApplyBlock(appended, c)) return false;
      appended = {};
      blockStart = at;
    } else if (!ParseAppendedLine(p, c, appended)) {
      break;
    }
  }
  return whole;
}

// CheckedHash of a file as its document found it, from the records just read: the same digest
// without reading them again, the records the step rewrites read as zeros.
QByteArray NotedHash(const FileState& f, const StepFile* step) {
  if (f.size < 0) return {};
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const TransferJournal::Region& r : f.regions) {
    QByteArray bytes = r.bytes.left(qMax<qint64>(f.size - r.offset, 0));
    for (const StepRecord& rewritten : step ? step->records : std::vector<StepRecord>{}) {
      const qint64 from = qMax(r.offset, rewritten.offset);
      const qint64 to = qMin(r.offset + bytes.size(), rewritten.offset + rewritten.length);
      if (from < to) bytes.replace(from - r.offset, to - from, QByteArray(to - from, '\0'));
    }
    hash.addData(bytes);
  }
  hash.addData(QByteArray::number(f.size));
  return hash.result();
}

void TakeCheckpoint(Contents& c) {
  for (FileState& f : c.files) {
    f.checkedSize = SizeOf(f.path);
    f.checkedHash = CheckedHash(f, f.checkedSize, StepOf(c, f.path));
  }
}

QByteArray BytesAt(const QString& path, qint64 offset, qint64 length) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return {};
  return file.read(length);
}

// True when each record of the step stands as it was before the step or as the step writes it:
// a source not marked yet that another station rewrote is neither.
bool RecordsAsBeforeOrAsWritten(const StepFile& step) {
  for (const StepRecord& r : step.records) {
    if (r.before.isEmpty() && r.after.isEmpty()) continue;  // any bytes
    const QByteArray bytes = BytesAt(step.path, r.offset, r.length);
    if (bytes != r.before && bytes != r.after) return false;
  }
  return true;
}

// True when every noted file stands as the run left it: exactly as at the last checkpoint, or,
// for the files of the step in progress, within what that step may have written.
bool StandsAsLeft(const Contents& c) {
  for (const FileState& f : c.files) {
    const qint64 size = SizeOf(f.path);
    const StepFile* step = StepOf(c, f.path);
    if (step && step->records.empty()) {
      if (f.checkedSize < 0) continue;  // made by the step itself
      if (size < 0 || (step->minSize != kAnySize && size < step->minSize) ||
          (step->maxSize != kAnySize && size > step->maxSize))
        return false;
    } else if (size != f.checkedSize || (size >= 0 && CheckedHash(f, size, step) != f.checkedHash)) {
      return false;
    } else if (step && !RecordsAsBeforeOrAsWritten(*step)) {
      return false;
    }
  }
  return true;
}

bool SyncedFlush(QFile& file) { return file.flush() && ::fsync(file.handle()) == 0; }

// Puts every file back; the later notes of a file hold what the earlier ones had not seen, so
// they are put back in reverse. Running it again after a stop gives the same files.
bool UndoFiles(const Contents& c) {
  bool ok = true;
  for (auto f = c.files.rbegin(); f != c.files.rend(); ++f) {
    if (f->size < 0) {
      if (QFile::exists(f->path) && !QFile::remove(f->path)) ok = false;
      continue;
    }
    QFile file(f->path);
    if (!file.exists() || !core::OpenForWriting(file, QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
      ok = false;
      continue;
    }
    for (auto r = f->regions.rbegin(); r != f->regions.rend(); ++r)
      if (!file.seek(r->offset) || file.write(r->bytes) != r->bytes.size()) ok = false;
    if (!file.resize(f->size) || !SyncedFlush(file)) ok = false;
  }
  return ok;
}

QString DocumentList(const Contents& c) {
  std::vector<PostingJournal::Document> documents;
  documents.reserve(c.documents.size());
  for (const TransferJournal::Document& d : c.documents) documents.push_back({d.kind, d.year, d.series, d.number});
  return JournalDocumentList(documents);
}

// The journal goes aside under a dated name, never over another one; the name it got, or the
// journal's own when it could not be moved.
QString KeepAside(const QString& name) {
  const QString base =
      name.left(name.size() - 4) + QLatin1Char('_') + core::Now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
  for (int n = 1; n < 100; ++n) {
    const QString aside = base + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".tmp");
    if (!QFile::exists(aside) && QFile::rename(name, aside)) return aside;
  }
  return name;
}

enum class Recovery { Clear, Busy, Failed };

// The documents a journal that cannot be read still names on its whole lines ("D" kind, year,
// series, number): the ones the user is asked to check.
QString DocumentsNamedIn(const QByteArray& bytes) {
  Contents c;
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> p = line.trimmed().split('\t');
    if (p.size() != 5 || p[0] != "D") continue;
    int v[4];
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) v[i] = p[i + 1].toInt(&ok);
    if (ok) c.documents.push_back({v[0], v[1], v[2], v[3]});
  }
  return DocumentList(c);
}

// A journal nothing was undone from goes aside under a dated name, and the box says why and where.
// One that cannot be moved stays, and no transfer runs over it until it is gone (the box says so).
Recovery KeepAsideAndTell(const QString& name, const QString& text) {
  const QString aside = KeepAside(name);
  if (aside == name) {
    core::ShowError(text + QStringLiteral(" Il registro del trasferimento resta nel file ") + name +
                    QStringLiteral(", che non è stato possibile rinominare: nessun trasferimento viene eseguito "
                                   "finché resta."));
    return Recovery::Failed;
  }
  core::ShowError(text + QStringLiteral(" Il registro del trasferimento è stato conservato nel file ") + aside +
                  QLatin1Char('.'));
  return Recovery::Clear;
}

Recovery Recover() {
  if (OwnerActive()) return Recovery::Clear;  // this station's own run is in progress
  const QString name = TransferJournalFileName();
  if (!QFile::exists(name)) return Recovery::Clear;
  QByteArray first;
  Contents c;
  const bool whole = core::ReadFileBytes(name, first) && Parse(first, c);
  // Never removed: it may be all that tells what the run changed.
  if (!whole) {
    const QString named = DocumentsNamedIn(first);
    LogRunEvent(QStringLiteral("ERRORE >>> registro di trasferimento non leggibile <<< ") + name, named);
    return KeepAsideAndTell(name,
                            QStringLiteral("Un trasferimento di documenti si era interrotto a metà e il suo "
                                           "registro non è leggibile: non è stato annullato nulla, controllare ") +
                                (named.isEmpty() ? QStringLiteral("gli ultimi documenti trasferiti")
                                                 : QStringLiteral("i documenti ") + named) +
                                QLatin1Char('.'));
  }
  // The run's slots: while its owner lives they are held, and the files are its own.
  std::vector<core::LockSlotGuard> held;
  for (int slot : c.slots) {
    held.emplace_back(slot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
    if (!held.back()) return Recovery::Busy;
  }
  QByteArray second;
  if (!QFile::exists(name)) return Recovery::Clear;
  if (!core::ReadFileBytes(name, second) || second != first) return Recovery::Busy;  // another run's journal now
  // A run stopped between two documents (or before its first one's block was whole) wrote every
  // document it began whole: nothing to put back.
  if (c.run && !c.undoing && (c.documentDone || c.files.empty())) {
    QFile::remove(name);
    return Recovery::Clear;
  }
  if (!c.undoing && !StandsAsLeft(c)) {
    LogRunEvent(QStringLiteral("ERRORE >>> trasferimento interrotto non annullato <<< "), DocumentList(c));
    return KeepAsideAndTell(name, QStringLiteral("Un trasferimento di documenti si era interrotto a metà e i suoi "
                                                 "documenti sono stati modificati dopo: non è stato annullato "
                                                 "nulla. Controllare i documenti ") +
                                      DocumentList(c) + QLatin1Char('.'));
  }
  // A stop during the undo takes it up again, with no second check.
  c.undoing = true;
  core::WriteFileBytes(name, Serialized(c));
  if (!UndoFiles(c)) {
    LogRunEvent(QStringLiteral("ERRORE >>> trasferimento non annullato del tutto <<< ") + name, DocumentList(c));
    core::ShowError(QStringLiteral("Un trasferimento di documenti interrotto non è stato annullato del tutto: "
                                   "controllare i documenti ") +
                    DocumentList(c) + QStringLiteral(" (") + name + QStringLiteral(")."));
    return Recovery::Failed;
  }
  QFile::remove(name);
  core::ShowWarning(
      QStringLiteral("Un trasferimento di documenti si era interrotto a metà: è stato annullato e i "
                     "documenti sono tornati come erano."));
  return Recovery::Clear;
}

}  // namespace transfer_journal

using namespace transfer_journal;

QString TransferJournalFileName() {
  return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("TrasfInCorso.tmp"));
}

void SetTransferWriteHook(TransferWriteHook hook) { Hook() = std::move(hook); }
TransferWriteStep TransferWriteHookAt(int step) { return Hook() ? Hook()(step) : TransferWriteStep::Go; }

bool TransferJournalHoldsSlot(int slot) {
  const std::vector<int>& slots = OwnedSlots();
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

const QString& TransferJournal::fileName(const char* extension, bool mirror) {
  const DocumentState& d = Doc();
  const FileKey key{d.CurrentDocKind, d.CurrentDocYear, GetCurrentSeriesIndex(), extension, mirror};
  auto name = fileNames_.find(key);
  if (name == fileNames_.end())
    name = fileNames_.emplace(key, BuildDocumentFileName(QLatin1String(extension), mirror)).first;
  return name->second;
}

void TransferJournal::noteFile(const QString& path) {
  for (const FileState& f : contents_.files)
    if (f.path == path) return;
  contents_.files.push_back({path, -1, {}, -1, {}});
}

void TransferJournal::noteRegion(const QString& path, qint64 offset, qint64 length) {
  noteFile(path);
  pending_.push_back({path, offset, length});
}

void TransferJournal::noteCurrentDocument(int number) {
  const DocumentState& d = Doc();
  documentSlots_.push_back(GetDocumentLockSlot());
  contents_.documents.push_back({d.CurrentDocKind, d.CurrentDocYear, GetCurrentSeriesIndex(), number});
}

void TransferJournal::NoteNewDocument(int number) {
  noteCurrentDocument(number);
  auto touches = [&](const QString& path, Growth growth) {
    for (const NewDocumentFile& f : newDocumentFiles_)
      if (f.path == path) return;
    newDocumentFiles_.push_back({path, growth});
  };
  for (const bool mirror : {false, true}) {
    // From the number to the end: in network mode the save may move to a later free number.
    const QString keys = fileName("KEY", mirror);
    noteRegion(keys, qint64(number) * kKeyRecordSize, -1);
    touches(keys, Growth::Key);
    for (const char* ext : kAppendedFiles) {
      if (mirror && QLatin1String(ext) == QLatin1String("DSV")) continue;
      const QString path = fileName(ext, mirror);
      noteFile(path);
      touches(path, QLatin1String(ext) == QLatin1String("TST") ? Growth::Header : Growth::Lines);
    }
    for (const char* ext : kWholeFiles) {
      if (mirror && QLatin1String(ext) == QLatin1String("NID")) continue;
      const QString path = fileName(ext, mirror);
      noteRegion(path, 0, kWholeFileRegion);
      touches(path, Growth::Any);
    }
  }
}

void TransferJournal::NoteHeaderSave(int number, int headerRecord) {
  noteCurrentDocument(number);
  for (const bool mirror : {false, true}) {
    noteRegion(fileName("KEY", mirror), qint64(number) * kKeyRecordSize, kKeyRecordSize);
    noteRegion(fileName("TST", mirror), qint64(headerRecord) * kHeaderRecordSize, kHeaderRecordSize);
  }
}

void TransferJournal::forgetDocument() {
  contents_.documents.clear();
  contents_.files.clear();
  contents_.step.clear();
  contents_.undoing = false;
  documentSlots_.clear();
  newDocumentFiles_.clear();
  pending_.clear();
  marks_.clear();
  declaredMarks_.clear();
}

bool TransferJournal::open(const std::vector<int>& slots) {
  const QString name = TransferJournalFileName();
  const QString unchanged = QStringLiteral(", trasferimento annullato: i documenti sono rimasti come erano.");
  // Every slot in one order, as every station takes them, so two runs never wait on each other.
  for (int slot : slots) {
    held_.emplace_back(slot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
    if (!held_.back()) {
      held_.clear();
      core::ShowError(QStringLiteral("I documenti da trasferire sono occupati da un'altra postazione") + unchanged);
      return false;
    }
  }
  OwnedSlots() = slots;
  OwnerActive() = true;
  // The journal is made under another name and moved in place only when none is there: a
  // journal of another station's run is never overwritten.
  const QString staging = name + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
  const bool made = core::WriteFileBytes(staging, RunHead(slots));
  if (!made || !QFile::rename(staging, name)) {
    QFile::remove(staging);
    const bool other = made && QFile::exists(name);
    OwnedSlots().clear();
    OwnerActive() = false;
    held_.clear();
    core::ShowError(other ? QStringLiteral("Un altro trasferimento di documenti è in corso") + unchanged
                          : QStringLiteral("Impossibile scrivere il file ") + name + unchanged);
    return false;
  }
  contents_.slots = slots;
  open_ = true;
  journalBytes_ = 0;
  return true;
}

bool TransferJournal::Begin(int number, int lineCount) {
  std::vector<int>& slots = documentSlots_;
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  // The run's slots are taken once, in one order: a document that needs another one closes the
  // journal of the run so far and opens its own. A long run starts its journal again now and
  // then, so that a recovery never reads a large one.
  if (open_ && (journalBytes_ > kJournalRestartBytes ||
                !std::includes(contents_.slots.begin(), contents_.slots.end(), slots.begin(), slots.end())))
    Close();
  if (!open_ && !open(slots)) {
    forgetDocument();
    return false;
  }
  // How the files stand, read under the slots, each file opened once.
  for (FileState& f : contents_.files) {
    f.size = SizeOf(f.path);
    QFile file(f.path);
    for (const PendingRegion& p : pending_) {
      if (p.path != f.path || f.size <= p.offset) continue;
      if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) break;
      if (file.seek(p.offset)) f.regions.push_back({p.offset, p.length < 0 ? file.readAll() : file.read(p.length)});
    }
  }
  pending_.clear();
  // The first step, the save of the new document, goes into the document's block: nothing is
  // written between the two. Its checkpoint is what was just read.
  contents_.step = newDocumentStep(number, lineCount, [&](const QString& path) {
    for (const FileState& f : contents_.files)
      if (f.path == path) return f.size;
    return SizeOf(path);
  });
  // The declared marks join that step when they touch none of the new document's files: a stop
  // anywhere before the marks' own step is on disk finds each source as it was or as marked.
  const bool marksJoin = std::none_of(declaredMarks_.begin(), declaredMarks_.end(), [&](const StepFile& m) {
    return std::any_of(newDocumentFiles_.begin(), newDocumentFiles_.end(),
                       [&](const NewDocumentFile& f) { return f.path == m.path; });
  });
  if (!marksJoin) declaredMarks_.clear();
  for (StepFile& m : declaredMarks_) {
    for (StepRecord& r : m.records) r.before = recordAsNoted(m.path, r.offset, r.length);
    contents_.step.push_back(m);
  }
  for (FileState& f : contents_.files) {
    f.checkedSize = f.size;
    f.checkedHash = NotedHash(f, StepOf(contents_, f.path));
  }
  DocumentBlock(contents_, blockText_);
  journalBytes_ += blockText_.size();
  if (!AppendWholeBytes(TransferJournalFileName(), blockText_)) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + TransferJournalFileName() +
                    QStringLiteral(", trasferimento annullato: i documenti sono rimasti come erano."));
    forgetDocument();
    return false;
  }
  documentInProgress_ = true;
  return true;
}

// Appended, not rewritten: one wait for the disk instead of two (the file and its folder); none
// when the step was written ahead already (a stop that loses it finds that earlier step). A step
// the disk tears is cut back, unsynced or not: nothing is appended after torn bytes.
bool TransferJournal::beforeStep(std::vector<StepFile> step, bool writtenAhead) {
  contents_.step = std::move(step);
  TakeCheckpoint(contents_);
  AppendedStep(contents_, blockText_);
  journalBytes_ += blockText_.size();
  return AppendWholeBytes(TransferJournalFileName(), blockText_,
                          writtenAhead ? core::AppendSync::NotSynced : core::AppendSync::Synced);
}

std::vector<TransferJournal::StepFile> TransferJournal::newDocumentStep(
    int number, int lineCount, const std::function<qint64(const QString&)>& sizeOf) const {
  std::vector<StepFile> step;
  const qint64 lines = qint64(qMax(lineCount, 0)) * kLineRecordSize;
  for (const NewDocumentFile& f : newDocumentFiles_) {
    if (f.growth == Growth::Any) {
      step.push_back({f.path, kAnySize, kAnySize});
      continue;
    }
    const qint64 size = sizeOf(f.path);
    qint64 most = lines;
    if (f.growth == Growth::Key)
      most = qMax<qint64>(kKeyRecordSize, qint64(number + 1) * kKeyRecordSize - qMax<qint64>(size, 0));
    else if (f.growth == Growth::Header)
      most = kHeaderRecordSize;
    step.push_back({f.path, size < 0 ? kAnySize : size, size < 0 ? kAnySize : qMax(size + most, most)});
  }
  return step;
}

bool TransferJournal::BeforeNewDocumentSave(int number, int lineCount) {
  declaredMarks_.clear();  // the step that held them is over
  return beforeStep(newDocumentStep(number, lineCount, SizeOf), false);
}

void TransferJournal::addMark(std::vector<StepFile>& marks, int number, int headerRecord,
                              const HeaderSaveRecords& marked) {
  for (const bool mirror : {false, true}) {
    auto rewrites = [&](const char* ext, qint64 offset, const QByteArray& after) {
      const QString path = fileName(ext, mirror);
      auto file = std::find_if(marks.begin(), marks.end(), [&](const StepFile& s) { return s.path == path; });
      if (file == marks.end()) file = marks.insert(marks.end(), StepFile{path, kAnySize, kAnySize, {}});
      // Declared before the document begins, the record as it stands is read when it begins.
      file->records.push_back({offset, after.size(),
                               documentInProgress_ ? recordAsNoted(path, offset, after.size()) : QByteArray(), after});
    };
    rewrites("KEY", qint64(number) * kKeyRecordSize, marked.key);
    rewrites("TST", qint64(headerRecord) * kHeaderRecordSize, marked.header);
  }
}

void TransferJournal::DeclareMark(int number, int headerRecord, const HeaderSaveRecords& marked) {
  addMark(declaredMarks_, number, headerRecord, marked);
}

void TransferJournal::AddMarkToStep(int number, int headerRecord, const HeaderSaveRecords& marked) {
  addMark(marks_, number, headerRecord, marked);
}

QByteArray TransferJournal::recordAsNoted(const QString& path, qint64 offset, qint64 length) const {
  // As the document's block noted it, read under the slots: nothing wrote it since.
  const QByteArray* noted = NotedRecord(contents_.files, path, offset, length);
  return noted ? *noted : BytesAt(path, offset, length);
}

bool TransferJournal::BeforeMarks() {
  // Marks written ahead in the document's first step: their own step need not wait for the disk.
  const auto same = [](const StepFile& a, const StepFile& b) {
    return a.path == b.path && std::equal(a.records.begin(), a.records.end(), b.records.begin(), b.records.end(),
                                          [](const StepRecord& x, const StepRecord& y) {
                                            return x.offset == y.offset && x.length == y.length && x.after == y.after;
                                          });
  };
  const bool writtenAhead =
      !marks_.empty() && std::equal(marks_.begin(), marks_.end(), declaredMarks_.begin(), declaredMarks_.end(), same);
  return beforeStep(std::move(marks_), writtenAhead);
}

bool TransferJournal::Undo() {
  contents_.undoing = true;
  core::WriteFileBytes(TransferJournalFileName(), Serialized(contents_));  // a stop during the undo takes it up again
  const bool ok = UndoFiles(contents_);
  if (ok) {
    documentInProgress_ = false;
    forgetDocument();
    Close();
  } else {
    LogRunEvent(QStringLiteral("ERRORE >>> trasferimento non annullato del tutto <<< ") + TransferJournalFileName(),
                DocumentList(contents_));
  }
  return ok;
}

bool TransferJournal::Finish() {
  // Torn, the end is cut back: the next document's block never follows torn bytes.
  if (documentInProgress_ && !AppendWholeBytes(TransferJournalFileName(), DocumentEnd(), core::AppendSync::NotSynced))
    return false;
  documentInProgress_ = false;
  forgetDocument();
  return true;
}

void TransferJournal::Close() {
  if (open_ && !documentInProgress_) QFile::remove(TransferJournalFileName());
  open_ = false;
  documentInProgress_ = false;
  if (!held_.empty()) {
    OwnedSlots().clear();
    OwnerActive() = false;
  }
  held_.clear();
  contents_.slots.clear();
}

bool RecoverInterruptedTransfer() {
  core::StateOf<TransferRecoveryState>().CheckedJournal = TransferJournalFileName();
  switch (Recover()) {
    case Recovery::Clear: return true;
    case Recovery::Busy:
      core::ShowError(
          QStringLiteral("Un altro trasferimento di documenti è in corso: riprovare quando sarà terminato."));
      return false;
    case Recovery::Failed: break;
  }
  return false;
}

void RecoverInterruptedTransferBeforeUse() {
  QString& checked = core::StateOf<TransferRecoveryState>().CheckedJournal;
  const QString name = TransferJournalFileName();
  if (checked == name || OwnerActive()) return;
  checked = name;
  Recover();
}

}  // namespace documents
