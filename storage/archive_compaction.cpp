// The compaction of a record file through a checked temporary file and one rename, and the
// recovery of a compaction that was cut short.
#include "storage/archive_compaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/io_check.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/write_opening.h"
#include "storage/archive_paths.h"
#include "storage/element_list.h"
#include "storage/record_file.h"
#include "storage/record_layout.h"

namespace storage {

namespace archive_compaction {

constexpr int kRecordsPerStep = 1000;
constexpr qint64 kChunkBytes = 1 << 20;

std::function<void()>& StepHook() {
  static std::function<void()> hook;  // installed once for the run
  return hook;
}

std::function<bool(RewriteStep)>& FaultHook() {
  static std::function<bool(RewriteStep)> hook;  // installed once for the run
  return hook;
}

void StepReached() {
  if (StepHook()) StepHook()();
}

// False when a test makes this step fail.
bool StepAllowed(RewriteStep step) { return !FaultHook() || FaultHook()(step); }

// "Sr" + a random number 0..8 as a digit, nothing for 0.
QString BackupPath(const QString& path) {
  const int r = QRandomGenerator::global()->bounded(9);
  return PathWithExtension(path, QStringLiteral("Sr") + (r == 0 ? QString() : QString::number(r)));
}

void ReportSaveFailure(PArchivio a) {
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile salvare l'archivio "), a->NOME_ARCH7);
}

// Writes the records of the elements, read from the record file and changed as asked, into
// the temporary file, and makes them durable. The codes and texts written go to codes/texts.
bool WriteRecords(PArchivio a, const RecordClass& oldClass, const RecordClass& newClass, const RecordFileRewrite& how,
                  QFile& out, const QString& path, std::vector<int>& codes) {
  QFile old(path);
  const bool opened = old.open(QIODevice::ReadOnly);
  core::RecordIOResult(old);
  if (!core::CheckReadIOResult(QStringLiteral("SAVE")) || !opened) {
    core::ShowTranslatedError(QStringLiteral("Copia SVR non presente su disco"));
    return false;
  }
  QByteArray chunk;
  const std::size_t total = how.order.size();
  for (std::size_t i = 0; i < total; ++i) {
    const ELEM* e = how.order[i];
    QByteArray bytes;
    if (old.seek(qint64(e->NUM_REC) * oldClass.recordSize)) bytes = old.read(oldClass.recordSize);
    if (bytes.size() != oldClass.recordSize || DecodeRecordCode(bytes.constData()) != e->CodiceInt) {
      core::RecordIOResult(old);
      core::CheckReadIOResult(QStringLiteral("SAVE"));
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Errore di lettura dell'archivio "), a->NOME_ARCH7);
      return false;
    }
    const QString text = DecodeRecordText(oldClass, bytes.constData());
    chunk += EncodeArchiveRecord(newClass, e->CodiceInt, kLiveStatus, how.changeText ? how.changeText(text) : text);
    codes.push_back(e->CodiceInt);
    const bool flushChunk = chunk.size() >= kChunkBytes || i + 1 == total;
    if (flushChunk && out.write(chunk) != chunk.size()) return false;
    if (flushChunk) chunk.clear();
    if (codes.size() % kRecordsPerStep == 0) StepReached();
  }
  return out.flush() && out.error() == QFileDevice::NoError && ::fsync(out.handle()) == 0 &&
         StepAllowed(RewriteStep::Write);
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
  return StepAllowed(RewriteStep::Check);
}

// The archives whose compaction was skipped for want of room in this run.
struct CompactionRoomNotes {
  QSet<QString> skipped;
};

// 0 when `bytes` could be reserved in the file, else the error (ENOSPC, EFBIG, ...); a file
// system that cannot reserve room answers 0 and the rewrite finds out for itself.
int ReserveRoom(const QString& path, qint64 bytes) {
  const int fd = core::OpenDescriptorForWriting(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return 0;
  const int error = bytes > 0 ? ::posix_fallocate(fd, 0, bytes) : 0;
  ::close(fd);
  QFile::remove(path);
  return error == EINVAL || error == EOPNOTSUPP ? 0 : error;
}

bool RenamePath(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace archive_compaction

void SetCompactionStepHook(std::function<void()> hook) { archive_compaction::StepHook() = std::move(hook); }

void SetRewriteFaultHook(std::function<bool(RewriteStep)> hook) { archive_compaction::FaultHook() = std::move(hook); }

QString PathWithExtension(const QString& path, const QString& extension) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const qsizetype slash = path.lastIndexOf(u'/');
  return (dot > slash ? path.left(dot) : path) + u'.' + extension;
}

// An older kept file of that name is replaced only by a whole one.
bool KeepFileAs(const QString& path, const QString& keptPath) {
  const QString pending = keptPath + QStringLiteral(".tmp");
  QFile::remove(pending);
  // A second name for the same bytes when the file system allows it, else a checked copy.
  if (::link(QFile::encodeName(path).constData(), QFile::encodeName(pending).constData()) != 0)
    return core::CopyWholeFile(path, keptPath);
  if (!archive_compaction::RenamePath(pending, keptPath)) {
    QFile::remove(pending);
    return false;
  }
  return true;
}

QString CompactionTempPath(const QString& recordFilePath) {
  return PathWithExtension(recordFilePath, QStringLiteral("A1C"));
}

QString KeptSchemaPath(const QString& recordFilePath) {
  return PathWithExtension(recordFilePath, QStringLiteral("K1S"));
}

bool RecoverInterruptedCompaction(const QString& path) {
  const QString temp = CompactionTempPath(path);
  // A layout change cut short: with its new records still in the temporary file, the record
  // file is the old one, so the old schema kept beside it goes back; without, the change is
  // whole and the kept schema is only a leftover.
  const QString keptSchema = KeptSchemaPath(path);
  if (QFileInfo::exists(keptSchema)) {
    if (!QFileInfo::exists(temp))
      QFile::remove(keptSchema);
    else if (QFileInfo::exists(path))
      archive_compaction::RenamePath(keptSchema,
                                     ArchiveFilePath(QFileInfo(path).completeBaseName(), QStringLiteral(".A1K")));
  }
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

bool CompactionHasRoom(PArchivio a) {
  const RecordClass* cls = FindRecordClass(a->TP_ARC);
  if (cls == nullptr) return true;  // the rewrite itself reports it
  const qint64 bytes = qint64(ElementCount(a)) * cls->recordSize;
  const int error = archive_compaction::ReserveRoom(CompactionTempPath(ArchiveRecordFilePath(a)), bytes);
  if (error == 0) return true;
  auto& skipped = core::StateOf<archive_compaction::CompactionRoomNotes>().skipped;
  if (!skipped.contains(a->NOME_ARCH7)) {
    skipped.insert(a->NOME_ARCH7);
    core::LogErrorLine(QStringLiteral("Compattazione dell'archivio ") + a->NOME_ARCH7 +
                       QStringLiteral(" non eseguita: spazio su disco insufficiente per ") + QString::number(bytes) +
                       QStringLiteral(" byte (") + QString::fromLocal8Bit(std::strerror(error)) +
                       QStringLiteral("); i record restano come sono"));
  }
  return false;
}

bool RewriteArchiveFile(PArchivio a) {
  if (a->PE == nullptr &&
      !core::AskTranslatedYesNo(QStringLiteral("L'archivio non ha elementi; confermi aggiornamento"),
                                core::DefaultButton::No))
    return false;
  return RewriteArchiveFileWith(a, {});
}

bool RewriteArchiveFileWith(PArchivio a, const RecordFileRewrite& given) {
  RecordFileRewrite how = given;
  if (how.order.empty()) {
    how.order.reserve(std::size_t(ElementCount(a)));
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) how.order.push_back(e);
  }
  const RecordClass* oldClass = FindRecordClass(a->TP_ARC);
  const RecordClass* newClass = FindRecordClass(how.recordClass < 0 ? a->TP_ARC : how.recordClass);
  const QString path = ArchiveRecordFilePath(a);
  const QString temp = CompactionTempPath(path);
  // Held for writing, so that its release tells the other workstations that positions changed.
  core::LockSlotGuard slot(GetArchiveLockId(a), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!slot || oldClass == nullptr || newClass == nullptr) {
    archive_compaction::ReportSaveFailure(a);
    return false;
  }
  std::vector<int> codes;
  codes.reserve(how.order.size());
  {
    QFile out(temp);
    const core::WriteOpening opening = core::OpenForWriting(out, QIODevice::WriteOnly | QIODevice::Truncate);
    const bool opened = bool(opening);
    core::RecordIOResult(out, opening);
    if (!core::CheckWriteIOResult(QStringLiteral("CreaArchivio")) || !opened) {
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Nella creazione dell'archivio "), a->NOME_ARCH7);
      return false;
    }
    if (!archive_compaction::WriteRecords(a, *oldClass, *newClass, how, out, path, codes)) {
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
  const bool verified = archive_compaction::VerifyWritten(temp, *newClass, codes);
  if (verified) archive_compaction::StepReached();
  const bool backedUp = verified && KeepFileAs(path, backup);
  const bool kept = backedUp && archive_compaction::StepAllowed(RewriteStep::Backup);
  if (kept) archive_compaction::StepReached();
  // The step before the replacement (a schema saved whole) is undone when the rename fails.
  bool ranBefore = false;
  bool before = kept;
  if (before && how.beforeReplace) {
    ranBefore = how.beforeReplace();
    before = ranBefore && archive_compaction::StepAllowed(RewriteStep::BeforeReplace);
  }
  const bool replaced =
      before && archive_compaction::StepAllowed(RewriteStep::Replace) && archive_compaction::RenamePath(temp, path);
  if (!replaced) {
    if (ranBefore && how.undoBeforeReplace) how.undoBeforeReplace();
    // The backup kept as a second name of the record file, which stays in use, gets bytes of its
    // own, or goes: a file with two names is not written in place, and the backup would change
    // with it.
    if (backedUp && !core::CopyWholeFile(path, backup)) QFile::remove(backup);
    QFile::remove(temp);
    archive_compaction::ReportSaveFailure(a);
    return false;
  }
  core::SyncFolderOf(path);
  archive_compaction::StepReached();
  for (std::size_t i = 0; i < how.order.size(); ++i) how.order[i]->NUM_REC = int(i);
  return true;
}

}  // namespace storage
