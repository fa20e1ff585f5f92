// The undo record of a posting run: noting before each write, putting back, recovering.
#include "documents/posting_journal.h"

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "core/file_change_journal.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/document_labels.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"

namespace documents {

namespace posting_journal {

// The running journal and its writes: set and cleared by the journal itself, so no reset is needed.
PostingJournal*& RunningJournal() {
  static PostingJournal* running = nullptr;
  return running;
}

// Installed once for the run (the kill tests' seam), outside the reset state.
PostingWriteHook& Hook() {
  static PostingWriteHook hook;
  return hook;
}

// The writes noted since the running journal began, counted for the hook.
struct PostingJournalWrites {
  int Count = 0;
};

int& WriteCount() { return core::StateOf<PostingJournalWrites>().Count; }

constexpr char kHeading[] = "POSTING";
// A file rewritten whole up to this size goes into the journal's own note, whole, in the note's
// one synced append; a larger one is copied beside the journal first.
constexpr qint64 kWholeFileInNote = 64 * 1024;

QByteArray Encoded(const QString& text) { return text.toUtf8().toBase64(); }
QString Decoded(const QByteArray& text) { return QString::fromUtf8(QByteArray::fromBase64(text)); }

qint64 SizeOf(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.size() : -1;
}

QString JournalPrefix() { return QStringLiteral("AggInCorso"); }

QString JournalFileOfStation(int station) {
  return core::WorkingFolders().DocumentsFolder.file(JournalPrefix() + QString::number(station) +
                                                     QStringLiteral(".tmp"));
}

// The journals of every station in the folder ("AggInCorso*.tmp", in any case): its names looked
// at as they are listed, neither sorted nor matched by a pattern (the folder may hold thousands
// of documents' files).
QStringList JournalNamesIn(const QString& folder) {
  QStringList names;
  QDirIterator it(folder, QDir::Files);
  while (it.hasNext()) {
    const QString name = it.nextFileInfo().fileName();
    if (name.startsWith(JournalPrefix(), Qt::CaseInsensitive) &&
        name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
      names << name;
  }
  return names;
}

QString CopyNameOf(const QString& journal, int n) { return journal + QStringLiteral(".%1").arg(n); }

// One noted change; a line ends with CR LF only when it reached the file whole.
struct Note {
  QByteArray tag;
  QString path;
  qint64 offset = 0, size = -1;
  QByteArray bytes;
  QString copy;
};

struct Contents {
  std::vector<PostingJournal::Document> documents;
  QStringList names;  // runs named by text
  std::vector<Note> notes;
};

// The whole lines of a journal; false when it is not one (its heading missing).
bool Parse(const QByteArray& text, Contents& c) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.isEmpty() || lines[0] != QByteArray(kHeading) + '\r') return false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (!line.endsWith('\r')) break;  // the torn last line of a stopped note: its write never began
    line.chop(1);
    const QList<QByteArray> p = line.split('\t');
    const QByteArray& tag = p.value(0);
    if (tag == "D" && p.size() == 5)
      c.documents.push_back({p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4].toInt()});
    else if (tag == "N" && p.size() == 2)
      c.names << Decoded(p[1]);
    else if (tag == "A" && p.size() == 3)
      c.notes.push_back({tag, Decoded(p[1]), 0, p[2].toLongLong(), {}, {}});
    else if (tag == "R" && p.size() == 4)
      c.notes.push_back({tag, Decoded(p[1]), p[2].toLongLong(), -1, QByteArray::fromBase64(p[3]), {}});
    else if (tag == "W" && p.size() == 4)
      c.notes.push_back({tag, Decoded(p[1]), 0, p[2].toLongLong(), {}, Decoded(p[3])});
    else if (tag == "B" && p.size() == 3)
      c.notes.push_back({tag, Decoded(p[1]), 0, 0, QByteArray::fromBase64(p[2]), {}});
    else
      return false;
  }
  return true;
}

bool SyncedFlush(QFile& file) {
  core::CountDataSync();
  return file.flush() && ::fsync(file.handle()) == 0;
}

// Puts the files back, the latest note first. Running it again after a stop gives the same files.
bool UndoNotes(const Contents& c) {
  bool ok = true;
  for (auto n = c.notes.rbegin(); n != c.notes.rend(); ++n) {
    if (n->size < 0 && n->tag != "R") {
      if (QFile::exists(n->path) && !QFile::remove(n->path)) ok = false;
      continue;
    }
    if (n->tag == "W") {
      if (!core::CopyWholeFile(n->copy, n->path)) ok = false;
      continue;
    }
    if (n->tag == "B") {
      if (!core::WriteFileBytes(n->path, n->bytes)) ok = false;
      continue;
    }
    QFile file(n->path);
    if (!file.exists() || !file.open(QIODevice::ReadWrite)) {
      ok = !file.exists() && n->tag == "R" ? ok : false;
      continue;
    }
    if (n->tag == "A" && file.size() > n->size && !file.resize(n->size)) ok = false;
    if (n->tag == "R" && (!file.seek(n->offset) || file.write(n->bytes) != n->bytes.size())) ok = false;
    if (!SyncedFlush(file)) ok = false;
  }
  return ok;
}

// The journal goes first, then its copies: a journal left behind would put back, at the next
// start, a run that finished. One that cannot be removed is emptied instead (an empty journal reads
// as one never written, which the next start only removes). False when it is still there whole;
// its copies then stay for the undo it will make.
bool RemoveJournalFiles(const QString& journal, const QStringList& copies) {
  if (!QFile::remove(journal) && QFile::exists(journal)) {
    QFile emptied(journal);
    if (!emptied.open(QIODevice::WriteOnly | QIODevice::Truncate) || !SyncedFlush(emptied)) return false;
  }
  for (const QString& copy : copies) QFile::remove(copy);
  return true;
}

QStringList CopiesOf(const Contents& c) {
  QStringList copies;
  for (const Note& n : c.notes)
    if (n.tag == "W" && !n.copy.isEmpty()) copies << n.copy;
  return copies;
}

bool ReadJournal(const QString& name, Contents& c) {
  QByteArray text;
  return core::ReadFileBytes(name, text) && Parse(text, c);
}

bool SameDocument(const PostingJournal::Document& a, const PostingJournal::Document& b) {
  return a.kind == b.kind && a.year == b.year && a.series == b.series && a.number == b.number;
}

// What the run was posting: its documents, then the runs named by text.
QString RunText(const Contents& c) {
  QStringList parts;
  if (!c.documents.empty()) parts << JournalDocumentList(c.documents);
  parts << c.names;
  return parts.join(QStringLiteral("; "));
}

QString UndoneText(const Contents& c) {
  return QStringLiteral("Un aggiornamento di documenti si era interrotto a metà ed è stato annullato: ") + RunText(c) +
         QStringLiteral(". Eseguire di nuovo l'aggiornamento.");
}

}  // namespace posting_journal

QString PostingJournalFileName() { return posting_journal::JournalFileOfStation(core::WS().WorkstationUserCode); }

QString JournalDocumentList(const std::vector<PostingJournal::Document>& documents) {
  std::vector<std::pair<QString, QStringList>> groups;
  for (const PostingJournal::Document& d : documents) {
    const QString group = GetDocumentKindPluralNameOf(d.kind) + QLatin1Char(' ') + QString::number(d.year);
    const QString number = QString::number(d.number) + QLatin1Char('/') + SeriesLetterFromIndex(d.series);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == group; });
    if (it == groups.end())
      groups.push_back({group, {number}});
    else if (!it->second.contains(number))
      it->second << number;
  }
  QStringList parts;
  for (const auto& [group, numbers] : groups)
    parts << group + QStringLiteral(": N. ") + numbers.join(QStringLiteral(", "));
  return parts.join(QStringLiteral("; "));
}

PostingJournal::~PostingJournal() {
  if (begun_) end();
}

void PostingJournal::NoteDocument(const Document& document) { documents_.push_back(document); }

void PostingJournal::NoteRunName(const QString& name) { names_ << name; }

bool PostingJournal::Begin() {
  if (!RecoverInterruptedPosting()) return false;
  // A document another station is posting, or a run of its that stopped, waits for that run.
  const QDir folder(QFileInfo(PostingJournalFileName()).absolutePath());
  for (const QString& name : posting_journal::JournalNamesIn(folder.path())) {
    posting_journal::Contents other;
    if (!posting_journal::ReadJournal(folder.filePath(name), other)) continue;
    for (const Document& mine : documents_)
      for (const Document& theirs : other.documents)
        if (posting_journal::SameDocument(mine, theirs)) {
          core::ShowError(
              QStringLiteral("Il documento ") + JournalDocumentList({mine}) +
              QStringLiteral(" è in corso di aggiornamento su un'altra postazione: aggiornamento non eseguito."));
          return false;
        }
  }
  QByteArray text = QByteArray(posting_journal::kHeading) + "\r\n";
  for (const Document& d : documents_)
    text += "D\t" + QByteArray::number(d.kind) + '\t' + QByteArray::number(d.year) + '\t' +
            QByteArray::number(d.series) + '\t' + QByteArray::number(d.number) + "\r\n";
  for (const QString& n : names_) text += "N\t" + posting_journal::Encoded(n) + "\r\n";
  const QString name = PostingJournalFileName();
  if (!core::WriteFileBytes(name, text)) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + name +
                    QStringLiteral(": aggiornamento non eseguito."));
    return false;
  }
  file_.setFileName(name);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
    QFile::remove(name);
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + name +
                    QStringLiteral(": aggiornamento non eseguito."));
    return false;
  }
  begun_ = true;
  posting_journal::WriteCount() = 0;
  posting_journal::RunningJournal() = this;
  // Every store write of the run is noted on its way; the journal's own files are not.
  auto own = [name](const QString& path) { return path.startsWith(name); };
  core::InstallFileChangeJournal(
      {.appended = [this, own](const QString& path) { return own(path) || NoteAppended(path); },
       .region = [this, own](const QString& path, qint64 offset,
                             qint64 length) { return own(path) || NoteRegion(path, offset, length); },
       .whole = [this, own](const QString& path) { return own(path) || NoteWholeFile(path); }});
  return true;
}

void PostingJournal::end() {
  core::InstallFileChangeJournal({});
  file_.close();
  begun_ = false;
  if (posting_journal::RunningJournal() == this) posting_journal::RunningJournal() = nullptr;
}

bool PostingJournal::append(const QByteArray& line) {
  if (!begun_) return false;
  if (file_.write(line) != line.size() || !posting_journal::SyncedFlush(file_)) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + file_.fileName());
    return false;
  }
  return true;
}

QByteArray PostingJournal::AppendedLine(const QString& path) const {
  if (noted_.contains(QStringLiteral("A\t") + path)) return {};
  return "A\t" + posting_journal::Encoded(path) + '\t' + QByteArray::number(posting_journal::SizeOf(path)) + "\r\n";
}

bool PostingJournal::NoteAppended(const QString& path) {
  if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
  const QByteArray line = AppendedLine(path);
  if (line.isEmpty()) return true;
  if (!append(line)) return false;
  noted_.insert(QStringLiteral("A\t") + path);
  return true;
}

bool PostingJournal::NoteRegion(const QString& path, qint64 offset, qint64 length) {
  return NoteRegions({{path, offset, length}});
}

bool PostingJournal::NoteRegions(const std::vector<Region>& regions) {
  QByteArray lines;
  QSet<QString> keys;  // noted by this append (a stock update notes a record a line: no list walks)
  QFile file;          // the regions' file, opened once for a run of regions in it
  for (const Region& r : regions) {
    if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
    const QString key = QStringLiteral("R\t%1\t").arg(r.offset) + r.path;
    if (noted_.contains(key) || keys.contains(key)) continue;
    if (file.fileName() != r.path) {
      file.close();
      file.setFileName(r.path);
      file.open(QIODevice::ReadOnly);
    }
    QByteArray old;
    if (file.isOpen() && file.seek(r.offset)) old = file.read(r.length);
    // The bytes past the old end are given back by the file's size: its note, when not there yet,
    // goes in the same synced append, before the old bytes (a torn second line leaves the first).
    const QString appendedKey = QStringLiteral("A\t") + r.path;
    if (!keys.contains(appendedKey)) {
      const QByteArray appended = AppendedLine(r.path);
      if (!appended.isEmpty()) {
        lines += appended;
        keys.insert(appendedKey);
      }
    }
    lines +=
        "R\t" + posting_journal::Encoded(r.path) + '\t' + QByteArray::number(r.offset) + '\t' + old.toBase64() + "\r\n";
    keys.insert(key);
  }
  if (lines.isEmpty()) return true;
  if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
  if (!append(lines)) return false;
  noted_.unite(keys);
  return true;
}

bool PostingJournal::NoteWholeFile(const QString& path) {
  if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
  const QString key = QStringLiteral("W\t") + path;
  if (noted_.contains(key)) return true;
  // A folder where the file should go takes no file: the write fails and says so, with nothing to put back.
  if (QFileInfo(path).isDir()) return true;
  const bool exists = QFile::exists(path);
  // A small file's bytes go into the note itself: one wait for the disk instead of a synced copy
  // and its folder's sync before the note's own.
  QByteArray bytes;
  if (exists && QFileInfo(path).size() <= posting_journal::kWholeFileInNote && core::ReadFileBytes(path, bytes)) {
    if (!append("B\t" + posting_journal::Encoded(path) + '\t' + bytes.toBase64() + "\r\n")) return false;
    noted_.insert(key);
    return true;
  }
  const QString copy = posting_journal::CopyNameOf(file_.fileName(), int(noted_.size()) + 1);
  copies_ << copy;  // removed with the journal even when its note never reaches the journal
  if (exists && !core::CopyWholeFile(path, copy)) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + copy);
    return false;
  }
  if (!append("W\t" + posting_journal::Encoded(path) + '\t' + QByteArray::number(exists ? 0 : -1) + '\t' +
              posting_journal::Encoded(copy) + "\r\n"))
    return false;
  noted_.insert(key);
  return true;
}

bool PostingJournal::Undo() {
  beforeFinish_.clear();
  if (!begun_) return true;
  const QString name = file_.fileName();
  end();
  posting_journal::Contents c;
  const bool ok = posting_journal::ReadJournal(name, c) && posting_journal::UndoNotes(c);
  // A journal not wholly put back stays for the next start.
  if (ok)
    removeFiles(name);
  else
    LogDocumentEvent(QStringLiteral("ERRORE >>> aggiornamento non annullato del tutto <<< ") + name);
  return ok;
}

void PostingJournal::WriteBeforeFinish(const QString& name, std::function<bool()> write) {
  if (!begun_) return;
  const auto same = [&](const auto& w) { return w.first == name; };
  if (std::none_of(beforeFinish_.begin(), beforeFinish_.end(), same))
    beforeFinish_.emplace_back(name, std::move(write));
}

bool PostingJournal::Finish() {
  if (!begun_) return true;
  std::vector<std::pair<QString, std::function<bool()>>> writes;
  writes.swap(beforeFinish_);
  for (const auto& w : writes)
    if (!w.second()) {
      Undo();
      return false;
    }
  // The journal's files are known without reading it back: its name, and the copies this run made.
  const QString name = file_.fileName();
  end();
  if (!removeFiles(name))
    core::ShowError(QStringLiteral("L'aggiornamento dei documenti è concluso, ma non è stato possibile cancellare il "
                                   "registro ") +
                    name +
                    QStringLiteral(": alla prossima apertura del programma l'aggiornamento verrebbe annullato. "
                                   "Cancellare il file prima di riaprire il programma."));
  return true;
}

bool PostingJournal::removeFiles(const QString& journal) {
  const bool removed = posting_journal::RemoveJournalFiles(journal, copies_);
  copies_.clear();
  return removed;
}

PostingJournal* PostingJournal::Running() { return posting_journal::RunningJournal(); }

bool RecoverInterruptedPosting() {
  if (posting_journal::RunningJournal() != nullptr) return true;  // this run's own journal
  const QString name = PostingJournalFileName();
  if (!QFile::exists(name)) return true;
  posting_journal::Contents c;
  if (!posting_journal::ReadJournal(name, c)) {
    // Only a journal whose first version never reached the disk whole: nothing was written after it.
    QFile::remove(name);
    return true;
  }
  if (!posting_journal::UndoNotes(c)) {
    core::ShowError(QStringLiteral("Un aggiornamento di documenti si era interrotto a metà e non è stato possibile "
                                   "annullarlo del tutto: ") +
                    posting_journal::RunText(c) + QStringLiteral(". Il registro è nel file ") + name +
                    QLatin1Char('.'));
    return false;
  }
  posting_journal::RemoveJournalFiles(name, posting_journal::CopiesOf(c));
  core::ShowWarning(posting_journal::UndoneText(c));
  LogDocumentEvent(posting_journal::UndoneText(c));
  return true;
}

void SetPostingWriteHook(PostingWriteHook hook) { posting_journal::Hook() = std::move(hook); }

}  // namespace documents
