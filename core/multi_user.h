#pragma once
// The multi-user state kept beside the control files, the named locks of InfoMuCf.dat (one
// 200-byte record per locked name, an archive file, with the number and user name of the
// station that holds it, so that a refusal can say who holds it) and the notes the stations
// leave each other in the exchange folder.
#include <QString>
#include <functional>

namespace core {

struct MultiUserState {
  int InfoMuState = 0;               // 0 unknown, 1 InfoMu.dat written on an earlier day, 2 missing or today
  QString NamedLockHolder;           // station + " - " + holder found by the last named-lock operation
  int NamedLockStation = 0;          // the station of that record (0 when none)
  bool NamedLockFileFailed = false;  // the last named-lock operation could not open InfoMuCf.dat
  // How a retry waits its growing pause (seconds); empty: WaitSeconds. Tools that hammer the
  // slots (and tests) put a shorter pause here.
  std::function<void(double)> LockRetryWait;
};
MultiUserState& MU();

// The pause before retry `attempt` of a control-file operation: 0.12 x attempt seconds.
void PauseBeforeRetry(int attempt);

// Folder of InfoMu.dat and InfoMuCf.dat: the server folder, resolved, ending with "/".
QString ControlFilesFolder();
// Full path of InfoMuCf.dat in the server folder.
QString GetNamedLockFile();

// Layout of InfoMuCf.dat.
inline constexpr int NamedLockRecordSize = 200;
inline constexpr int NamedLockKeyLength = 98;

// Locks (lock true) or frees the named resource for this station: true when done (and always
// when skipped: single-user, closing, no station number or an empty key); false when the name
// is held already (by any station, this one too) or the file cannot be opened.
bool SetNamedLock(const QString& key, bool lock);
inline bool LockNamedArchive(const QString& key) { return SetNamedLock(key, true); }
// The question asked while another station holds the file: "L'Archivio " + label + " risulta
// occupato dalla postazione N° " + station + " - " + its user + ". Riprovare", or, for a store
// whose label says it all, label + " risulta occupato dalla postazione N° " + station + ". Riprovare".
enum class LockQuestion { Archive, OwnLabel };
// Locks a shared file for a rewrite, asking while it is held; true when locked (always in
// single-user mode).
bool LockArchiveFile(const QString& fileName, const QString& label, LockQuestion question = LockQuestion::Archive);
// Frees this station's named lock of the file.
void UnlockArchiveFile(const QString& fileName);

// Holds the named lock of a shared file for one scope (LockArchiveFile at the start,
// UnlockArchiveFile on every way out); test it before the rewrite. Every store locks its
// shared files only through this guard.
class [[nodiscard]] ArchiveFileLock {
 public:
  [[nodiscard]] ArchiveFileLock(const QString& fileName, const QString& label,
                                LockQuestion question = LockQuestion::Archive);
  ArchiveFileLock(ArchiveFileLock&& other) noexcept;
  ArchiveFileLock& operator=(ArchiveFileLock&&) = delete;
  ArchiveFileLock(const ArchiveFileLock&) = delete;
  ArchiveFileLock& operator=(const ArchiveFileLock&) = delete;
  ~ArchiveFileLock();

  // True when locked (always in single-user mode).
  bool held() const { return held_; }
  explicit operator bool() const { return held_; }
  // Frees the name now.
  void release();

 private:
  QString fileName_;
  bool held_ = false;
};
// Recreates InfoMuCf.dat empty, then locks the name "Inizio" (multi-user mode only).
void ResetNamedLocks();

// Notes passed between stations through the exchange folder: one line in name + ".tmp".
void SaveSharedNote(const QString& text, const QString& name);  // silent on failure
bool LoadSharedNote(QString& text, const QString& name);        // false when unreadable
QString GetSharedNote(const QString& name);                     // empty when unreadable

}  // namespace core
