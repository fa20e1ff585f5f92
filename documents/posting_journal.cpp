// The undo record of a posting run: noting before each write, putting back, recovering.
#include "documents/posting_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "core/clock.h"
#include "core/file_change_journal.h"
#include "core/messages.h"
#include "core/record_write.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "core/write_faults.h"
#include "core/write_opening.h"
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

// The writes noted since the running journal began, counted for the hook; and the journal a run of
// this process left on disk when its undo could not put everything back: the user was told that
// run failed and its work stays to be done again, so the next run puts it back without a word.
struct PostingJournalWrites {
  int Count = 0;
  QString LeftByFailedRun;
  bool TriedBeforeUse = false;  // the journal left was tried once before a use of the document files
};

int& WriteCount() { return core::StateOf<PostingJournalWrites>().Count; }
QString& LeftByFailedRun() { return core::StateOf<PostingJournalWrites>().LeftByFailedRun; }
bool& TriedBeforeUse() { return core::StateOf<PostingJournalWrites>().TriedBeforeUse; }

constexpr char kHeading[] = "POSTING";
// A file rewritten whole up to this size goes into the journal's own note, whole, in the note's
// one synced append; a larger one is copied beside the journal first.
constexpr qint64 kWholeFileInNote = 64 * 1024;

QByteArray Encoded(const QString& text) { return text.toUtf8().toBase64(); }

// The note of a small file rewritten whole: its bytes, in the note itself.
QByteArray WholeBytesLine(const QString& path, const QByteArray& bytes) {
  return "B\t" + Encoded(path) + '\t' + bytes.toBase64() + "\r\n";
}

// The file a note's key names ("A\t<path>", "W\t<path>", "R\t<offset>\t<path>").
QString PathOfNoteKey(const QString& key) { return key.mid(key.startsWith(u'R') ? key.indexOf(u'\t', 2) + 1 : 2); }

qint64 SizeOf(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.size() : -1;
}

QString JournalPrefix() { return QStringLiteral("AggInCorso"); }

QString JournalFileOfStation(int station) {
  return core::WorkingFolders().DocumentsFolder.file(JournalPrefix() + QString::number(station) +
                                                     QStringLiteral(".tmp"));
}

// A station's journal: "AggInCorso" + its number + ".tmp", in any case (not one kept aside).
bool IsStationJournalName(const QString& name) {
  if (!name.startsWith(JournalPrefix(), Qt::CaseInsensitive) ||
      !name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
    return false;
  const QStringView station = QStringView(name).mid(JournalPrefix().size(), name.size() - JournalPrefix().size() - 4);
  return !station.isEmpty() && std::all_of(station.begin(), station.end(), [](QChar c) { return c.isDigit(); });
}

// The journals of every station in the folder: its names looked at as they are listed, neither
// sorted nor matched by a pattern (the folder may hold thousands of documents' files).
QStringList JournalNamesIn(const QString& folder) {
  QStringList names;
  QDirIterator it(folder, QDir::Files);
  while (it.hasNext()) {
    const QString name = it.nextFileInfo().fileName();
    if (IsStationJournalName(name)) names << name;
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
  std::vector<std::pair<QString, QString>> names;  // runs named by text, with how to do each again
  std::vector<Note> notes;
  bool save = false;  // the run is the save of its documents, not a posting
};

// A number or a base64 text of a note, read whole or not at all.
bool ReadNumber(const QByteArray& text, qint64& number) {
  bool ok = false;
  number = text.toLongLong(&ok);
  return ok;
}
bool ReadBase64(const QByteArray& text, QByteArray& bytes) {
  auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;
  bytes = std::move(*decoded);
  return true;
}
bool ReadPath(const QByteArray& text, QString& path) {
  QByteArray bytes;
  if (!ReadBase64(text, bytes) || bytes.isEmpty()) return false;
  path = QString::fromUtf8(bytes);
  return true;
}

// One whole line of a journal into c; false when it is none of the notes.
bool ParseLine(const QByteArray& line, Contents& c) {
  const QList<QByteArray> p = line.split('\t');
  const QByteArray& tag = p.value(0);
  Note n{tag, {}, 0, -1, {}, {}};
  if ((tag == "D" || tag == "S") && p.size() == 5) {
    qint64 v[4];
    for (int i = 0; i < 4; ++i)
      if (!ReadNumber(p[i + 1], v[i])) return false;
    c.documents.push_back({int(v[0]), int(v[1]), int(v[2]), int(v[3])});
    if (tag == "S") c.save = true;
    return true;
  }
  if (tag == "N" && (p.size() == 2 || p.size() == 3)) {
    QByteArray name, redo;
    if (!ReadBase64(p[1], name) || !ReadBase64(p.value(2), redo)) return false;
    c.names.push_back({QString::fromUtf8(name), QString::fromUtf8(redo)});
    return true;
  }
  bool ok = false;
  if (tag == "A" && p.size() == 3)
    ok = ReadPath(p[1], n.path) && ReadNumber(p[2], n.size);
  else if (tag == "R" && p.size() == 4)
    ok = ReadPath(p[1], n.path) && ReadNumber(p[2], n.offset) && n.offset >= 0 && ReadBase64(p[3], n.bytes);
  else if (tag == "W" && p.size() == 4)
    ok = ReadPath(p[1], n.path) && ReadNumber(p[2], n.size) && ReadPath(p[3], n.copy);
  else if (tag == "B" && p.size() == 3) {
    n.size = 0;
    ok = ReadPath(p[1], n.path) && ReadBase64(p[2], n.bytes);
  }
  if (ok) c.notes.push_back(std::move(n));
  return ok;
}

// The whole lines from `first` on into c; false when a whole line is no note.
bool ParseLines(const QList<QByteArray>& lines, qsizetype first, Contents& c) {
  for (qsizetype i = first; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    // The torn last line of a note whose append failed or was stopped: its write never began.
    if (!line.endsWith('\r')) return i == lines.size() - 1;
    line.chop(1);
    if (!ParseLine(line, c)) return false;
  }
  return true;
}

// The whole lines of a journal; false when it is not one (its heading missing) or a whole line is
// no note (the journal damaged): c then holds what was read before it, the run's names included.
bool Parse(const QByteArray& text, Contents& c) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.isEmpty() || lines[0] != QByteArray(kHeading) + '\r') return false;
  return ParseLines(lines, 1, c);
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
    if (!file.exists() || !core::OpenForWriting(file, QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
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
    if (!core::OpenForWriting(emptied, QIODevice::WriteOnly | QIODevice::Truncate) || !SyncedFlush(emptied))
      return false;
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

// What the run was posting: its documents, then the runs named by text, each with how to do it
// again once it was put back (`undone`).
QString RunText(const Contents& c, bool undone) {
  QStringList parts;
  if (!c.documents.empty()) parts << JournalDocumentList(c.documents);
  for (const auto& [name, redo] : c.names) parts << (undone ? name + redo : name);
  return parts.join(QStringLiteral("; "));
}

// What an interrupted run was, for the user: a posting run, or the save of a document.
QString InterruptedText(const Contents& c) {
  return c.save ? QStringLiteral("Il salvataggio di un documento si era interrotto a metà")
                : QStringLiteral("Un aggiornamento di documenti si era interrotto a metà");
}

QString UndoneText(const Contents& c) {
  return InterruptedText(c) + QStringLiteral(" ed è stato annullato: ") + RunText(c, true) +
         (c.save ? QStringLiteral(". Il documento è com'era prima del salvataggio: ripeterne le modifiche e salvarlo "
                                  "di nuovo.")
                 : QStringLiteral(". Eseguire di nuovo l'aggiornamento."));
}

// What a run refused names of itself: its documents, or the movement, production or sale it was
// named by (each as the next start would name it).
QString NotDoneText(const Contents& run) {
  const QString text = RunText(run, false);
  if (text.isEmpty()) return {};
  return (run.save ? QStringLiteral(" Salvataggio non eseguito: ") : QStringLiteral(" Aggiornamento non eseguito: ")) +
         text + QLatin1Char('.');
}

// The dated name a journal that cannot be read is kept under, beside it and never over another
// file; empty when there is none free.
QString AsideNameOf(const QString& journal) {
  const QString base =
      journal.left(journal.size() - 4) + QLatin1Char('_') + core::Now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
  for (int n = 1; n < 100; ++n) {
    const QString aside = base + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".tmp");
    if (!QFile::exists(aside)) return aside;
  }
  return {};
}

// The journal renamed aside, and the whole copies beside it ("<journal>.1" ...) with it, so that
// the user finds the old files it kept and a new run's copies never replace them.
bool SetJournalAside(const QString& journal, const QString& aside) {
  if (!QFile::rename(journal, aside)) return false;
  const QFileInfo info(journal);
  const QString copyPrefix = info.fileName() + QLatin1Char('.');
  QStringList copies;
  QDirIterator it(info.absolutePath(), QDir::Files);
  while (it.hasNext()) {
    const QString name = it.nextFileInfo().fileName();
    if (name.startsWith(copyPrefix, Qt::CaseInsensitive)) copies << name;
  }
  for (const QString& copy : copies) QFile::rename(info.dir().filePath(copy), aside + copy.mid(info.fileName().size()));
  core::SyncFolderOf(aside);
  return true;
}

// Where this station's journal left over is found: at the program's start, or as a run begins.
enum class RecoveryAt { Start, Run };

QString UnreadableText(const QString& journal, const Contents& c, const QString& aside, RecoveryAt at) {
  const QString run = RunText(c, false);
  // Asked as a run begins, the run is not made whatever the answer: what the interrupted run
  // posted must be checked first, or posting now may post it again.
  const QString thisRun = at == RecoveryAt::Run ? QStringLiteral(
                                                      "\nL'aggiornamento richiesto ora non viene eseguito: eseguirlo "
                                                      "di nuovo dopo il controllo.")
                                                : QString();
  return QStringLiteral(
             "Un aggiornamento di documenti si era interrotto a metà e il suo registro non si può "
             "leggere: ") +
         journal + (run.isEmpty() ? QString() : QStringLiteral(" (") + run + QLatin1Char(')')) +
         QStringLiteral(
             ".\nNon è stato annullato nulla: le giacenze e i movimenti di magazzino, la Prima Nota, gli estratti "
             "conto, le scadenze e i documenti di quell'aggiornamento possono esserne rimasti cambiati in parte. "
             "Controllarli e correggerli a mano prima di aggiornare ancora.\nFinché il registro resta, da questa "
             "postazione non si esegue nessun aggiornamento.") +
         thisRun + QStringLiteral("\n\nMettere da parte il registro, rinominato ") + QFileInfo(aside).fileName() +
         QStringLiteral(", e riprendere gli aggiornamenti?");
}

// A journal that cannot be read is never removed: it may be all that tells what the run changed.
// The user is told what to check and may keep it aside to post again; true when it was.
bool KeepUnreadableJournal(const QString& journal, const Contents& c, RecoveryAt at) {
  LogRunEvent(QStringLiteral("ERRORE >>> registro di aggiornamento non leggibile <<< ") + journal, RunText(c, false));
  const QString aside = AsideNameOf(journal);
  if (aside.isEmpty()) {
    core::ShowError(QStringLiteral("Il registro di un aggiornamento interrotto non si può leggere né mettere da "
                                   "parte: ") +
                    journal + QStringLiteral(". Nessun aggiornamento viene eseguito da questa postazione."));
    return false;
  }
  if (!core::AskYesNo(UnreadableText(journal, c, aside, at), core::DefaultButton::No)) return false;
  if (!SetJournalAside(journal, aside)) {
    core::ShowError(QStringLiteral("Impossibile rinominare il file ") + journal +
                    QStringLiteral(": nessun aggiornamento viene eseguito da questa postazione."));
    return false;
  }
  LogRunEvent(QStringLiteral("Registro di aggiornamento non leggibile messo da parte: ") + aside, RunText(c, false));
  return true;
}

// Puts back what this station's interrupted run left. At the start the user is told what was put
// back; as a run begins, a run this process already told as failed is put back without a word,
// and any other is told and the new run refused, so that the click that goes on to post never says
// a run was put back to be posted again. `notDone` names the refused run.
bool RecoverStationJournal(RecoveryAt at, const QString& notDone) {
  if (RunningJournal() != nullptr) return true;  // this run's own journal
  const QString name = PostingJournalFileName();
  if (!QFile::exists(name)) {
    LeftByFailedRun().clear();
    return true;
  }
  QByteArray text;
  if (!core::ReadFileBytes(name, text)) {
    core::ShowError(QStringLiteral("Impossibile leggere il registro di un aggiornamento interrotto: ") + name +
                    QLatin1Char('.') + notDone);
    return false;
  }
  // An emptied journal is a run that finished whose journal could not be removed.
  if (text.isEmpty()) return QFile::remove(name) || !QFile::exists(name);
  Contents c;
  // Kept aside as a run begins, the journal lets the next click post: this one ends, so that nothing
  // the interrupted run posted is posted again before the user has checked it.
  if (!Parse(text, c)) return KeepUnreadableJournal(name, c, at) && at == RecoveryAt::Start;
  const bool told = at == RecoveryAt::Run && LeftByFailedRun() == name;
  if (!UndoNotes(c)) {
    core::ShowError(InterruptedText(c) + QStringLiteral(" e non è stato possibile annullarlo del tutto: ") +
                    RunText(c, false) + QStringLiteral(". Il registro è nel file ") + name + QLatin1Char('.') +
                    notDone);
    return false;
  }
  RemoveJournalFiles(name, CopiesOf(c));
  LeftByFailedRun().clear();
  LogRunEvent(UndoneText(c), {});
  if (told) return true;
  core::ShowWarning(UndoneText(c) + notDone);
  return at == RecoveryAt::Start;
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

void PostingJournal::NoteDocumentSave(const Document& document) {
  documents_.push_back(document);
  save_ = true;
}

void PostingJournal::NoteRunName(const QString& name, const QString& redo) { names_.push_back({name, redo}); }

bool PostingJournal::Begin(const std::function<Ahead()>& ahead) {
  const QString notDone = posting_journal::NotDoneText({documents_, names_, {}, save_});
  if (!posting_journal::RecoverStationJournal(posting_journal::RecoveryAt::Run, notDone)) return false;
  // A document another station is posting, or a run of its that stopped, waits for that run (its
  // documents are read from a damaged journal too: they come first in it).
  const QDir folder(QFileInfo(PostingJournalFileName()).absolutePath());
  for (const QString& name : posting_journal::JournalNamesIn(folder.path())) {
    posting_journal::Contents other;
    posting_journal::ReadJournal(folder.filePath(name), other);
    for (const Document& mine : documents_)
      for (const Document& theirs : other.documents)
        if (posting_journal::SameDocument(mine, theirs)) {
          core::ShowError(
              QStringLiteral("Il documento ") + JournalDocumentList({mine}) +
              QStringLiteral(" è in corso di aggiornamento su un'altra postazione: ") +
              (save_ ? QStringLiteral("salvataggio non eseguito.") : QStringLiteral("aggiornamento non eseguito.")));
          return false;
        }
  }
  QByteArray text = QByteArray(posting_journal::kHeading) + "\r\n";
  for (const Document& d : documents_)
    text += (save_ ? "S\t" : "D\t") + QByteArray::number(d.kind) + '\t' + QByteArray::number(d.year) + '\t' +
            QByteArray::number(d.series) + '\t' + QByteArray::number(d.number) + "\r\n";
  for (const auto& [n, redo] : names_)
    text += "N\t" + posting_journal::Encoded(n) + '\t' + posting_journal::Encoded(redo) + "\r\n";
  // What the run will write, known now, goes into the journal's first version: one wait for the
  // disk instead of a second for its append.
  NotedAhead noted;
  if (ahead && AheadLines(ahead(), noted)) {
    if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
    text += noted.lines;
  }
  const QString name = PostingJournalFileName();
  const QString cannotWrite = QStringLiteral("Impossibile scrivere il file ") + name + QLatin1Char('.') +
                              (notDone.isEmpty() ? QStringLiteral(" Aggiornamento non eseguito.") : notDone);
  if (!core::WriteFileBytes(name, text)) {
    core::ShowError(cannotWrite);
    return false;
  }
  file_.setFileName(name);
  if (!core::OpenForWriting(file_, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
    QFile::remove(name);
    core::ShowError(cannotWrite);
    return false;
  }
  begun_ = true;
  failed_ = false;
  inPlace_.clear();
  Noted(noted);
  posting_journal::WriteCount() = 0;
  posting_journal::RunningJournal() = this;
  // Every store write of the run is noted on its way; the journal's own files are not.
  auto own = [name](const QString& path) { return path.startsWith(name); };
  core::InstallFileChangeJournal(
      {.appended = [this, own](const QString& path) { return own(path) || NoteAppended(path); },
       .region = [this, own](const QString& path, qint64 offset,
                             qint64 length) { return own(path) || NoteRegion(path, offset, length); },
       .whole = [this, own](const QString& path) { return own(path) || NoteWholeFile(path); },
       .inMemory = [this](std::function<void()> putBack) { OnUndo(std::move(putBack)); }});
  return true;
}

void PostingJournal::end() {
  core::InstallFileChangeJournal({});
  file_.close();
  begun_ = false;
  if (posting_journal::RunningJournal() == this) posting_journal::RunningJournal() = nullptr;
}

bool PostingJournal::append(const QByteArray& lines) {
  if (!begun_ || failed_) return false;
  if (core::AppendWhole(file_, lines)) return true;
  // Cut back to its last whole note, the journal still undoes the run; nothing more is noted, so
  // no write of the run goes on without its note.
  failed_ = true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + file_.fileName());
  return false;
}

QByteArray PostingJournal::AppendedLine(const QString& path, qint64 size) const {
  if (noted_.contains(QStringLiteral("A\t") + path)) return {};
  return "A\t" + posting_journal::Encoded(path) + '\t' + QByteArray::number(size) + "\r\n";
}

bool PostingJournal::NoteAppended(const QString& path) {
  if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
  // A folder where the file should be takes no append: the write fails and says so, with nothing
  // to put back (a note of it could never be undone).
  if (QFileInfo(path).isDir()) return true;
  const qint64 size = posting_journal::SizeOf(path);
  const QByteArray line = AppendedLine(path, size);
  if (line.isEmpty()) return true;
  if (!append(line)) return false;
  noted_.insert(QStringLiteral("A\t") + path);
  notedSizes_.insert(path, size);
  return true;
}

bool PostingJournal::NoteRegion(const QString& path, qint64 offset, qint64 length) {
  return NoteRegions({{path, offset, length}});
}

bool PostingJournal::NoteRegions(const std::vector<Region>& regions) { return NoteAhead({regions, {}, {}}); }

bool PostingJournal::AheadLines(const Ahead& ahead, NotedAhead& noted) const {
  QByteArray& lines = noted.lines;
  QSet<QString>& keys = noted.keys;  // noted by this append (a stock update notes a record a line: no list walks)
  QHash<QString, qint64>& sizes = noted.sizes;  // the files' sizes noted by this append
  // A file's size, when not noted yet: the bytes past its old end are given back by it.
  const auto noteAppended = [this, &lines, &keys, &sizes](const QString& path) {
    if (sizes.contains(path) || notedSizes_.contains(path)) return;
    const QString appendedKey = QStringLiteral("A\t") + path;
    const qint64 size = posting_journal::SizeOf(path);
    const QByteArray appended = AppendedLine(path, size);
    if (appended.isEmpty()) return;
    lines += appended;
    keys.insert(appendedKey);
    sizes.insert(path, size);
  };
  // A region wholly past the end its file had when its size was noted needs no bytes of its own:
  // the file cut back to that size gives it back (the records a save appends, one a line).
  const auto pastNotedEnd = [this, &sizes](const Region& r) {
    const auto inThis = sizes.constFind(r.path);
    const auto before = notedSizes_.constFind(r.path);
    if (inThis == sizes.cend() && before == notedSizes_.cend()) return false;
    return r.offset >= std::max<qint64>(inThis != sizes.cend() ? *inThis : *before, 0);
  };
  QFile file;  // the regions' file, opened once for a run of regions in it
  for (const Region& r : ahead.regions) {
    if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
    // The size note goes before the old bytes in the same synced append (a torn second line leaves the first).
    noteAppended(r.path);
    if (pastNotedEnd(r)) continue;
    const QString key = QStringLiteral("R\t%1\t").arg(r.offset) + r.path;
    if (noted_.contains(key) || keys.contains(key)) continue;
    if (file.fileName() != r.path) {
      file.close();
      file.setFileName(r.path);
      file.open(QIODevice::ReadOnly);
    }
    QByteArray old;
    if (file.isOpen() && file.seek(r.offset)) old = file.read(r.length);
    lines +=
        "R\t" + posting_journal::Encoded(r.path) + '\t' + QByteArray::number(r.offset) + '\t' + old.toBase64() + "\r\n";
    keys.insert(key);
  }
  for (const QString& path : ahead.appended)
    if (!QFileInfo(path).isDir()) noteAppended(path);
  for (const QString& path : ahead.wholeFiles) {
    const QString key = QStringLiteral("W\t") + path;
    if (noted_.contains(key) || keys.contains(key)) continue;
    // A small file that is there goes into this append whole; one not there is noted as made by the
    // run (taken away again by its undo); any other is noted by its own write.
    const QFileInfo info(path);
    QByteArray bytes;
    if (!info.exists() && !info.isSymLink()) {
      lines += AppendedLine(path, -1);
      keys.insert(key);
      sizes.insert(path, -1);
      continue;
    }
    if (!info.isFile() || info.size() > posting_journal::kWholeFileInNote || !core::ReadFileBytes(path, bytes))
      continue;
    lines += posting_journal::WholeBytesLine(path, bytes);
    keys.insert(key);
  }
  return !lines.isEmpty();
}

void PostingJournal::Noted(NotedAhead& noted) {
  noted_.unite(noted.keys);
  notedSizes_.insert(noted.sizes);
}

bool PostingJournal::NoteAhead(const Ahead& ahead) {
  NotedAhead noted;
  if (!AheadLines(ahead, noted)) return true;
  if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
  if (!append(noted.lines)) return false;
  Noted(noted);
  return true;
}

bool PostingJournal::WritesInPlace(const QString& path) const {
  return begun_ && !failed_ && save_ && noted_.contains(QStringLiteral("W\t") + path);
}

bool PostingJournal::WriteInPlace(const QString& path, const QByteArray& bytes) {
  if (!WritesInPlace(path)) return false;
  if (posting_journal::Hook()) posting_journal::Hook()(++posting_journal::WriteCount());
  QFile file(path);
  if (!core::OpenForWriting(file, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return false;
  inPlace_.insert(path);
  return file.write(bytes) == bytes.size() && file.flush();
}

bool PostingJournal::SyncNotedFiles() {
  QSet<QString> paths = inPlace_;
  QSet<QString> folders;  // of the files made: their names are on the disk only once these are synced
  for (const QString& key : std::as_const(noted_)) {
    const QString path = posting_journal::PathOfNoteKey(key);
    if (!key.startsWith(u'W')) paths.insert(path);
    const auto size = notedSizes_.constFind(path);
    // Absent or empty when noted: made by the run, or just before it by the opening of its files.
    if (size != notedSizes_.cend() && *size <= 0 && QFileInfo::exists(path))
      folders.insert(QFileInfo(path).absolutePath());
  }
  bool ok = true;
  const auto sync = [&ok](const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) {
      // A file the run made and took away again has nothing to sync.
      if (QFileInfo::exists(path)) ok = false;
      return;
    }
    core::CountDataSync();
    if (core::SyncToDisk(fd) != 0) ok = false;
    ::close(fd);
  };
  for (const QString& path : std::as_const(paths)) sync(path, 0);
  for (const QString& folder : std::as_const(folders)) sync(folder, O_DIRECTORY);
  return ok;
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
    if (!append(posting_journal::WholeBytesLine(path, bytes))) return false;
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
  std::vector<std::function<void()>> putBack;
  putBack.swap(onUndo_);
  if (!begun_) return true;
  const QString name = file_.fileName();
  end();
  posting_journal::Contents c;
  const bool ok = posting_journal::ReadJournal(name, c) && posting_journal::UndoNotes(c);
  // Memory as the files were before the run, also when some file waits for the next run to be put back.
  for (auto it = putBack.rbegin(); it != putBack.rend(); ++it) (*it)();
  if (ok) {
    removeFiles(name);
    return true;
  }
  // A journal not wholly put back stays: the next run of this process puts it back (its caller told
  // the user this run was not made), or the next start.
  posting_journal::LeftByFailedRun() = name;
  posting_journal::TriedBeforeUse() = false;
  LogRunEvent(QStringLiteral("ERRORE >>> aggiornamento non annullato del tutto <<< ") + name,
              posting_journal::RunText({documents_, names_, {}, save_}, false));
  return false;
}

qint64 PostingJournal::mark() const { return begun_ && !failed_ ? file_.size() : -1; }

bool PostingJournal::UndoSince(qint64 mark) {
  if (!begun_ || failed_ || mark < 0) return false;
  QByteArray text;
  posting_journal::Contents since;
  const bool ok = core::ReadFileBytes(file_.fileName(), text) && mark <= text.size() &&
                  posting_journal::ParseLines(text.mid(mark).split('\n'), 0, since) &&
                  posting_journal::UndoNotes(since);
  // Not all put back: the run can only go back whole (Finish undoes it).
  if (!ok) failed_ = true;
  return ok;
}

void PostingJournal::OnUndo(std::function<void()> putBack) {
  if (begun_) onUndo_.push_back(std::move(putBack));
}

void PostingJournal::WriteBeforeFinish(const QString& name, std::function<bool()> write) {
  if (!begun_) return;
  const auto same = [&](const auto& w) { return w.first == name; };
  if (std::none_of(beforeFinish_.begin(), beforeFinish_.end(), same))
    beforeFinish_.emplace_back(name, std::move(write));
}

bool PostingJournal::Finish() {
  if (!begun_) return true;
  // A write it could not note was refused: the run is not whole.
  if (failed_) {
    Undo();
    return false;
  }
  std::vector<std::pair<QString, std::function<bool()>>> writes;
  writes.swap(beforeFinish_);
  for (const auto& w : writes)
    if (!w.second()) {
      Undo();
      return false;
    }
  // The journal's files are known without reading it back: its name, and the copies this run made.
  const QString name = file_.fileName();
  onUndo_.clear();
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
  return posting_journal::RecoverStationJournal(posting_journal::RecoveryAt::Start, {});
}

void PutBackFailedRunBeforeUse() {
  using namespace posting_journal;
  const QString& left = LeftByFailedRun();
  if (left.isEmpty() || TriedBeforeUse() || RunningJournal() != nullptr) return;
  TriedBeforeUse() = true;
  // Left by this station's run in another data folder: its own next run or start puts it back.
  if (left != PostingJournalFileName()) return;
  Contents c;
  if (!ReadJournal(left, c) || !UndoNotes(c)) return;
  RemoveJournalFiles(left, CopiesOf(c));
  LogRunEvent(UndoneText(c), {});
  LeftByFailedRun().clear();
}

void SetPostingWriteHook(PostingWriteHook hook) { posting_journal::Hook() = std::move(hook); }

}  // namespace documents
