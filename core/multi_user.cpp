// Named locks of InfoMuCf.dat, each search-and-write made under the file's OS lock, and the
// pause between retries of the control files.
#include "core/multi_user.h"

#include <memory>

#include "core/binary_record.h"
#include "core/control_file.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/workstation_state.h"

namespace core {

// Keeps the named locks as fixed-size records of one shared file and passes one-line notes through
// files of the exchange folder. SetNamedLock normalises the name, looks for its record and, unless
// it is refused, writes it; the holder found and the failure flag stay in MU(). LockArchiveFile
// reads them straight after a refusal, before another lock call replaces them, to choose between
// giving up and asking the user. ArchiveFileLock ties the lock to a scope. Single-user mode and a
// closing program turn locking into a success that touches no file.
MultiUserState& MU() { return StateOf<MultiUserState>(); }

void PauseBeforeRetry(int attempt) {
  // The wait grows with the attempt: 1 to 6 pause 0.12, 0.24 and so on up to 0.72, about 2.5
  // seconds together.
  const double seconds = 0.12 * attempt;
  if (MU().LockRetryWait)
    MU().LockRetryWait(seconds);
  else
    WaitSeconds(seconds);
}

QString ControlFilesFolder() { return WithTrailingSlash(GetServerFolderResolved()); }

QString GetNamedLockFile() { return FindFileNoCase(ControlFilesFolder(), QStringLiteral("InfoMuCf.dat")); }

namespace multi_user_detail {

// Record fields of InfoMuCf.dat.
constexpr int StateOffset = 0;
constexpr int StationOffset = 1;
constexpr int HolderOffset = 2;
// The two texts span 99 bytes each: 2 + 99 = 101 and 101 + 99 = 200, the record size. A longer key
// would move this offset and outgrow the record.
constexpr int KeyOffset = 101;

bool IsNamedLockSkipped(QString& key) {
  // Rewritten in the caller's variable, so names that differ only in case or outer spaces meet in
  // one record.
  key = TrimUpper(key);
  return !WS().MultiUserMode || G().ProgramClosing || WS().WorkstationUserCode <= 0 || key.isEmpty();
}

// Opens InfoMuCf.dat under its lock: seven quick attempts, then creation when missing, then
// retries that ask the user; null when given up.
std::unique_ptr<ControlFile> OpenNamedLockFile() {
  const QString path = GetNamedLockFile();
  std::unique_ptr<ControlFile> file;
  for (int attempt = 0; attempt <= 6; ++attempt) {
    if (attempt > 0) PauseBeforeRetry(attempt);
    file = std::make_unique<ControlFile>(path, NamedLockRecordSize);
    if (file->isOpen()) return file;
  }
  // Created only when missing: a file that exists keeps the other stations' locks.
  file = std::make_unique<ControlFile>(path, NamedLockRecordSize, true);
  // Goes on from the seven tries above. With LockRetryCount 10 it pauses for counts 8, 9 and 10
  // and asks at 11; a Si restarts from 0 with an immediate try.
  for (int count = 7; !file->isOpen();) {
    ++count;
    if (count > WS().LockRetryCount) {
      if (!AskTranslatedYesNo(QStringLiteral("Rete non disponibile, riprovare"))) {
        // After a Si here later lock calls are skipped and answer true, because IsNamedLockSkipped
        // tests ProgramClosing.
        G().ProgramClosing =
            AskTranslatedYesNo(QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma"));
        return nullptr;
      }
      count = 0;
    } else {
      PauseBeforeRetry(count);
    }
    file = std::make_unique<ControlFile>(path, NamedLockRecordSize, true);
  }
  return file;
}

}  // namespace multi_user_detail

bool SetNamedLock(const QString& name, bool lock) {
  using namespace multi_user_detail;
  MultiUserState& mu = MU();
  // Cleared before the skip test, so a skipped call does not leave the holder of an earlier one.
  mu.NamedLockHolder.clear();
  mu.NamedLockStation = 0;
  QString key = name;
  if (IsNamedLockSkipped(key)) return true;
  // A path counts by its file name alone, so stations that reach the file through different
  // folders compete for the same lock; so do two files of the same name in different folders.
  if ((key.contains(u'\\') || key.contains(u'/')) && key.contains(u'.')) key = FileNameOfPath(key);
  // Cut before the search: the record holds no more characters, and a longer key would never equal
  // the stored one.
  key = LeftCharacters(key, NamedLockKeyLength);

  std::unique_ptr<ControlFile> file = OpenNamedLockFile();
  mu.NamedLockFileFailed = !file || G().ProgramClosing;
  if (mu.NamedLockFileFailed) return false;

  const int count = file->recordCount();
  int found = -1;
  BinaryRecord record(NamedLockRecordSize);
  for (int n = 0; n < count; ++n) {
    const QByteArray bytes = file->readRecord(n);
    if (bytes.size() != NamedLockRecordSize) break;
    BinaryRecord candidate(bytes);
    if (candidate.shortString(KeyOffset, NamedLockKeyLength) == key) {
      found = n;
      record = candidate;
      break;
    }
  }
  if (found >= 0) {
    // Taken before the record is rewritten: after a success these name the previous holder, not
    // this station.
    mu.NamedLockStation = record.u8(StationOffset);
    mu.NamedLockHolder = QString::number(mu.NamedLockStation) + QStringLiteral(" - ") +
                         record.shortString(HolderOffset, NamedLockKeyLength);
    if (record.u8(StateOffset) == 1 && lock) return false;  // held, by this station too
  } else {
    record.setShortString(KeyOffset, NamedLockKeyLength, key);
  }
  record.setU8(StateOffset, lock ? 1 : 0);
  record.setU8(StationOffset, quint8(WS().WorkstationUserCode & 0xFF));
  record.setShortString(HolderOffset, NamedLockKeyLength, WS().WorkstationUserName);
  // A freed name keeps its record for its next lock. Only a name not found is appended, at index
  // count, so the file grows with the different names, not with the locks.
  return file->writeRecord(found >= 0 ? found : count, record.bytes());
}

bool LockArchiveFile(const QString& fileName, const QString& label, LockQuestion question) {
  if (!WS().MultiUserMode) return true;
  const bool archive = question == LockQuestion::Archive;
  const QString text = !archive          ? label
                       : label.isEmpty() ? QStringLiteral("L'Archivio")
                                         : QStringLiteral("L'Archivio ") + label;
  for (;;) {
    if (SetNamedLock(fileName, true)) return true;
    // Without the file there is no holder to name, so the question below would make no sense.
    if (MU().NamedLockFileFailed) return false;
    const QString holder = archive ? MU().NamedLockHolder : QString::number(MU().NamedLockStation);
    if (!AskTranslatedYesNoParts(text + QStringLiteral(" risulta occupato dalla postazione N° "), holder,
                                 QStringLiteral(". Riprovare")))
      return false;
  }
}

void UnlockArchiveFile(const QString& fileName) { SetNamedLock(fileName, false); }

ArchiveFileLock::ArchiveFileLock(const QString& fileName, const QString& label, LockQuestion question)
    : fileName_(fileName), held_(LockArchiveFile(fileName, label, question)) {}

ArchiveFileLock::ArchiveFileLock(ArchiveFileLock&& other) noexcept
    : fileName_(std::move(other.fileName_)), held_(other.held_) {
  // The moved-from guard must not free the lock in its destructor while the new one still relies
  // on it.
  other.held_ = false;
}

ArchiveFileLock::~ArchiveFileLock() { release(); }

void ArchiveFileLock::release() {
  // SetNamedLock frees a record whoever holds it, so a guard that was refused must not unlock: it
  // would drop another station's lock.
  if (!held_) return;
  held_ = false;
  UnlockArchiveFile(fileName_);
}

void ResetNamedLocks() {
  if (!WS().MultiUserMode || G().ProgramClosing) return;
  {
    // Emptying the file drops the locks of all stations. The inner block closes it before
    // LockNamedArchive opens it again.
    ControlFile file(GetNamedLockFile(), NamedLockRecordSize, true);
    file.truncate();  // silent on failure
  }
  LockNamedArchive(QStringLiteral("Inizio"));
}

namespace multi_user_detail {
QString SharedNoteFile(const QString& name) {
  return GetExchangeFolderFile(AddExtensionIfMissing(name, QStringLiteral("tmp")));
}
}  // namespace multi_user_detail

void SaveSharedNote(const QString& text, const QString& name) {
  if (G().ProgramClosing) return;
  WriteTextLines(multi_user_detail::SharedNoteFile(name), {text});  // silent on failure
}

bool LoadSharedNote(QString& text, const QString& name) {
  text.clear();
  if (G().ProgramClosing) return false;
  QStringList lines;
  if (!ReadTextLines(multi_user_detail::SharedNoteFile(name), lines)) return false;
  // An empty file gives an empty text and still counts as read.
  text = lines.value(0);
  return true;
}

QString GetSharedNote(const QString& name) {
  QString text;
  LoadSharedNote(text, name);
  return text;
}

}  // namespace core
