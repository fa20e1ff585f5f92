// The undo record of a transfer: noting, writing, putting back and recovering.
#include "documents/transfer_journal.h"

#include <QFile>

#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_texts.h"
#include "documents/header_packing.h"

namespace documents {

namespace transfer_journal {

TransferWriteHook& Hook() {
  static TransferWriteHook hook;
  return hook;
}

const char* const kAppendedFiles[] = {"TST", "DTT", "DSV"};
const char* const kWholeFiles[] = {"DAT", "NID"};

}  // namespace transfer_journal

using namespace transfer_journal;

QString TransferJournalFileName() { return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("TrasfInCorso.tmp")); }

void SetTransferWriteHook(TransferWriteHook hook) { Hook() = std::move(hook); }
TransferWriteStep TransferWriteHookAt(int step) { return Hook() ? Hook()(step) : TransferWriteStep::Go; }

TransferJournal::FileState& TransferJournal::fileOf(const QString& path) {
  for (FileState& f : files_)
    if (f.path == path) return f;
  FileState state;
  state.path = path;
  const QFile file(path);
  if (file.exists()) state.size = file.size();
  files_.push_back(state);
  return files_.back();
}

void TransferJournal::noteRegion(const QString& path, qint64 offset, qint64 length) {
  FileState& state = fileOf(path);
  if (state.size <= offset) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return;
  state.regions.push_back({offset, file.read(length)});
}

void TransferJournal::NoteNewDocument(int number) {
  for (const bool mirror : {false, true}) {
    // From the number to the end: in network mode the save may move to a later free number.
    const QString keys = BuildDocumentFileName(QStringLiteral("KEY"), mirror);
    noteRegion(keys, qint64(number) * kKeyRecordSize, qMax<qint64>(kKeyRecordSize, QFile(keys).size() - qint64(number) * kKeyRecordSize));
    for (const char* ext : kAppendedFiles)
      if (!mirror || QLatin1String(ext) != QLatin1String("DSV")) fileOf(BuildDocumentFileName(QLatin1String(ext), mirror));
    for (const char* ext : kWholeFiles) {
      if (mirror && QLatin1String(ext) == QLatin1String("NID")) continue;
      const QString path = BuildDocumentFileName(QLatin1String(ext), mirror);
      noteRegion(path, 0, 1 << 20);
    }
  }
}

void TransferJournal::NoteHeaderSave(int number, int headerRecord) {
  for (const bool mirror : {false, true}) {
    noteRegion(BuildDocumentFileName(QStringLiteral("KEY"), mirror), qint64(number) * kKeyRecordSize, kKeyRecordSize);
    noteRegion(BuildDocumentFileName(QStringLiteral("TST"), mirror), qint64(headerRecord) * kHeaderRecordSize,
               kHeaderRecordSize);
  }
}

bool TransferJournal::Begin() {
  QByteArray text;
  for (const FileState& f : files_) {
    text += "F\t" + f.path.toUtf8().toBase64() + '\t' + QByteArray::number(f.size) + "\r\n";
    for (const Region& r : f.regions)
      text += "R\t" + QByteArray::number(r.offset) + '\t' + r.bytes.toBase64() + "\r\n";
  }
  text += "END\r\n";
  if (core::WriteFileBytes(TransferJournalFileName(), text)) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + TransferJournalFileName() +
                  QStringLiteral(", trasferimento annullato: i documenti sono rimasti come erano."));
  return false;
}

bool TransferJournal::Undo() {
  bool ok = true;
  // The later notes of a file hold what the earlier ones had not seen: put back in reverse.
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
    if (f->size < 0) {
      if (QFile::exists(f->path) && !QFile::remove(f->path)) ok = false;
      continue;
    }
    QFile file(f->path);
    if (!file.open(QIODevice::ReadWrite)) {
      ok = false;
      continue;
    }
    for (auto r = f->regions.rbegin(); r != f->regions.rend(); ++r)
      if (!file.seek(r->offset) || file.write(r->bytes) != r->bytes.size()) ok = false;
    if (!file.resize(f->size) || !file.flush()) ok = false;
  }
  if (ok) Finish();
  else
    LogDocumentEvent(QStringLiteral("ERRORE >>> trasferimento non annullato del tutto <<< ") + TransferJournalFileName());
  return ok;
}

void TransferJournal::Finish() { QFile::remove(TransferJournalFileName()); }

bool RecoverInterruptedTransfer() {
  const QString name = TransferJournalFileName();
  if (!QFile::exists(name)) return true;
  QByteArray bytes;
  TransferJournal journal;
  bool whole = false;
  if (core::ReadFileBytes(name, bytes)) {
    for (const QByteArray& line : bytes.split('\n')) {
      const QList<QByteArray> parts = line.trimmed().split('\t');
      if (parts.value(0) == "END") whole = true;
      else if (parts.value(0) == "F" && parts.size() == 3)
        journal.files_.push_back({QString::fromUtf8(QByteArray::fromBase64(parts[1])), parts[2].toLongLong(), {}});
      else if (parts.value(0) == "R" && parts.size() == 3 && !journal.files_.empty())
        journal.files_.back().regions.push_back({parts[1].toLongLong(), QByteArray::fromBase64(parts[2])});
    }
  }
  // A journal cut short was never begun: its run wrote nothing.
  if (!whole) {
    QFile::remove(name);
    return true;
  }
  const bool ok = journal.Undo();
  if (ok)
    core::ShowWarning(QStringLiteral("Un trasferimento di documenti si era interrotto a metà: è stato annullato e i "
                                     "documenti sono tornati come erano."));
  else
    core::ShowError(QStringLiteral("Un trasferimento di documenti interrotto non è stato annullato del tutto: "
                                   "controllare i documenti (") + name + QStringLiteral(")."));
  return ok;
}

}  // namespace documents
