// The compaction of a record file through a checked temporary file and one rename, and the
// recovery of a compaction that was cut short.
#include "storage/archive_compaction.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "storage/element_list.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace storage {

namespace archive_compaction {

constexpr int kRecordsPerStep = 1000;
constexpr qint64 kChunkBytes = 1 << 20;

std::function<void()>& StepHook() {
  static std::function<void()> hook;
  return hook;
}

void StepReached() {
  if (StepHook()) StepHook()();
}

// The same name with its extension replaced ("CLIENTI.A1R" -> "CLIENTI.Sr3").
QString WithExtension(const QString& path, const QString& extension) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const qsizetype slash = path.lastIndexOf(u'/');
  return (dot > slash ? path.left(dot) : path) + u'.' + extension;
}

// "Sr" + a random number 0..8 as a digit, nothing for 0.
QString BackupPath(const QString& path) {
  const int r = QRandomGenerator::global()->bounded(9);
  return WithExtension(path, QStringLiteral("Sr") + (r == 0 ? QString() : QString::number(r)));
}

void ReportSaveFailure(PArchivio a) {
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile salvare l'archivio "), a->NOME_ARCH7);
}

// Writes the live records of the list, read from the record file, into the temporary file,
// and makes them durable. The codes written, in order, go to codes.
bool WriteLiveRecords(PArchivio a, const RecordClass& cls, QFile& out, const QString& path,
                      std::vector<int>& codes) {
  QFile old(path);
  const bool opened = old.open(QIODevice::ReadOnly);
  core::RecordIOResult(old);
  if (!core::CheckReadIOResult(QStringLiteral("SAVE")) || !opened) {
    core::ShowTranslatedError(QStringLiteral("Copia SVR non presente su disco"));
    return false;
  }
  QByteArray chunk;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    QByteArray bytes;
    if (old.seek(qint64(e->NUM_REC) * cls.recordSize)) bytes = old.read(cls.recordSize);
    if (bytes.size() != cls.recordSize) {
      core::RecordIOResult(old);
      core::CheckReadIOResult(QStringLiteral("SAVE"));
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Errore di lettura dell'archivio "), a->NOME_ARCH7);
      return false;
    }
    chunk += EncodeArchiveRecord(cls, e->CodiceInt, kLiveStatus, DecodeRecordText(cls, bytes.constData()));
    codes.push_back(e->CodiceInt);
    const bool flushChunk = chunk.size() >= kChunkBytes || e->Psucc == nullptr;
    if (flushChunk && out.write(chunk) != chunk.size()) return false;
    if (flushChunk) chunk.clear();
    if (codes.size() % kRecordsPerStep == 0) StepReached();
  }
  return out.flush() && out.error() == QFileDevice::NoError && ::fsync(out.handle()) == 0;
}

// The temporary file read back: exactly the records written, each live with its code.
bool VerifyWritten(const QString& temp, const RecordClass& cls, const std::vector<int>& codes) {
  QFile in(temp);
  if (!in.open(QIODevice::ReadOnly) || in.size() != qint64(codes.size()) * cls.recordSize) return false;
  const qint64 perChunk = qMax<qint64>(1, kChunkBytes / cls.recordSize);
  for (std::size_t done = 0; done < codes.size();) {
    const qint64 count = qMin<qint64>(perChunk, qint64(codes.size() - done));
    const QByteArray chunk = in.read(count * cls.recordSize);
    if (chunk.size() != count * cls.recordSize) return false;
    for (qint64 i = 0; i < count; ++i, ++done) {
      const char* record = chunk.constData() + i * cls.recordSize;
      if (record[kStatusOffset] != kLiveStatus || DecodeRecordCode(record) != codes[done]) return false;
    }
  }
  return true;
}

// The record file kept under its backup name: a second name for the same file when the file
// system allows it, else a copy. An older backup of that name is replaced only by a whole one.
bool KeepBackup(const QString& path, const QString& backup) {
  const QString pending = backup + QStringLiteral(".tmp");
  QFile::remove(pending);
  const bool made = ::link(QFile::encodeName(path).constData(), QFile::encodeName(pending).constData()) == 0 ||
                    QFile::copy(path, pending);
  if (!made || std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(backup).constData()) != 0) {
    QFile::remove(pending);
    return false;
  }
  return true;
}

}  // namespace archive_compaction

void SetCompactionStepHook(std::function<void()> hook) { archive_compaction::StepHook() = std::move(hook); }

QString CompactionTempPath(const QString& recordFilePath) {
  return archive_compaction::WithExtension(recordFilePath, QStringLiteral("A1C"));
}

bool RecoverInterruptedCompaction(const QString& path) {
  const QString temp = CompactionTempPath(path);
  if (!QFileInfo::exists(temp)) return true;
  if (QFileInfo::exists(path)) {
    // The rename is the compaction's last step: the record file is still the complete one.
    QFile::remove(temp);
    return true;
  }
  core::ShowError(QStringLiteral("Una riscrittura dell'archivio è stata interrotta: manca il file ") + path +
                  QStringLiteral(" e resta il file ") + temp +
                  QStringLiteral(", non verificato. Controllare i due file prima di riaprire l'archivio"));
  return false;
}

bool RewriteArchiveFile(PArchivio a) {
  if (a->PE == nullptr &&
      !core::AskTranslatedYesNo(QStringLiteral("L'archivio non ha elementi; confermi aggiornamento")))
    return false;
  const RecordClass* cls = FindRecordClass(a->TP_ARC);
  const QString path = ArchiveRecordFilePath(a);
  const QString temp = CompactionTempPath(path);
  // Held for writing, so that its release tells the other workstations that positions changed.
  core::LockSlotGuard slot(GetArchiveLockId(a), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!slot || cls == nullptr) {
    archive_compaction::ReportSaveFailure(a);
    return false;
  }
  std::vector<int> codes;
  codes.reserve(std::size_t(ElementCount(a)));
  {
    QFile out(temp);
    const bool opened = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    core::RecordIOResult(out);
    if (!core::CheckWriteIOResult(QStringLiteral("CreaArchivio")) || !opened) {
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Nella creazione dell'archivio "), a->NOME_ARCH7);
      return false;
    }
    if (!archive_compaction::WriteLiveRecords(a, *cls, out, path, codes)) {
      out.close();
      QFile::remove(temp);
      archive_compaction::ReportSaveFailure(a);
      return false;
    }
  }
  archive_compaction::StepReached();
  // Nothing replaces the record file unless the new one holds every live record, and the old
  // one stays on disk as the backup.
  const QString backup = archive_compaction::BackupPath(path);
  const bool verified = archive_compaction::VerifyWritten(temp, *cls, codes);
  if (verified) archive_compaction::StepReached();
  const bool kept = verified && archive_compaction::KeepBackup(path, backup);
  if (kept) archive_compaction::StepReached();
  if (!kept || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(temp);
    archive_compaction::ReportSaveFailure(a);
    return false;
  }
  core::SyncFolderOf(path);
  archive_compaction::StepReached();
  std::size_t i = 0;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->NUM_REC = int(i++);
  return true;
}

}  // namespace storage
