#pragma once
// Lock slots of the multi-user control file InfoMu.dat: a numbered 4-byte record per shared
// resource (archives, statements, price lists, bills of materials, warehouse journal years,
// document files), 0 free, 1 held for reading, 10000 held for writing, and the change flags
// that a write release raises for the other stations. Each read-test-write of the file is made
// under an OS byte-range lock, so two stations can never both take a slot.
#include <QString>

namespace core {

// The slot table.
inline constexpr int ClientsLockSlot = 51;             // clients archive
inline constexpr int SuppliersLockSlot = 52;           // suppliers, and any other archive kind
inline constexpr int ArticlesLockSlot = 53;            // articles archive
inline constexpr int ClientStatementsLockSlot = 54;    // statements of account of clients
inline constexpr int SupplierStatementsLockSlot = 55;  // statements of account of suppliers
inline constexpr int PriceListLockSlot = 56;           // customer price lists
inline constexpr int BillOfMaterialsLockSlot = 57;     // bills of materials
inline constexpr int ContactsLockSlot = 58;            // contacts and staff archive
inline constexpr int FirstJournalLockSlot = 60;        // warehouse journal: 60 + (year mod 10)
// Document files: base + 2 x series index (0 to 11) + (year mod 2), 24 slots per base.
inline constexpr int InvoiceDocumentSlotBase = 70;     // kinds 1 and 30
inline constexpr int TransportDocumentSlotBase = 100;  // kind 2
inline constexpr int OtherDocumentSlotBase = 130;      // any other kind
inline constexpr int OrderDocumentSlotBase = 160;      // kinds 3 and 4
inline constexpr int PurchaseInvoiceSlotBase = 310;    // kind 5
inline constexpr int PurchaseTransportSlotBase = 340;  // kind 6
inline constexpr int SupplierOrderSlotBase = 370;      // kind 7
inline constexpr int DocumentSlotsPerBase = 24;

// Lock slot of the warehouse journal of a year.
int JournalLockSlot(int year);

// Layout of InfoMu.dat: records 0 to 410 of 4 bytes.
inline constexpr int InfoMuLastRecord = 410;
inline constexpr int InfoMuRecordSize = 4;
inline constexpr int InfoMuReservedValue = 0;  // record 0, written once at creation
inline constexpr int SlotFree = 0;
inline constexpr int SlotHeldForReading = 1;
inline constexpr int SlotHeldForWriting = 10000;
inline constexpr int SlotChanged = 3;  // value of a raised change flag
// Record of the change flag of `slot` for `station`.
inline constexpr int ChangeFlagRecord(int slot, int station) { return slot + 140 + 10 * station; }
// Only the archive and statement slots have change flags: the flag records of any other slot
// fall on other slots (an order slot's flag of station 1 is the purchase invoices' slot 310).
inline constexpr bool HasChangeFlags(int slot) { return slot >= ClientsLockSlot && slot <= ContactsLockSlot; }

// Operations of ManageInfoMuRecord.
enum InfoMuOperation { InfoMuAcquire = 0, InfoMuRelease = 1, InfoMuTestChange = 2, InfoMuPresence = 3 };

// The one routine behind every slot operation: 0 done, 1 not done. value: acquire, true for a
// read lock; release, notify the other stations. flag: release, clear this station's own
// change flag; presence, claim the record.
int ManageInfoMuRecord(int record, int operation, bool value, bool& flag);

// True when the lock was NOT obtained (the user gave up, or the network is given up); false
// when obtained, and always false in single-user mode. shared: a read lock.
bool AcquireLockSlot(int slot, bool shared);
// True when not done. notifyOthers raises the slot's change flag of every other station.
bool ReleaseLockSlot(int slot, bool notifyOthers, bool clearOwnFlag);
// True when this station's change flag of the slot was set; the test clears it.
bool TestLockSlotChanged(int slot);

// How a guard takes its slot, and what its release tells the other stations.
enum class SlotUse { Read, Write };
enum class ReleaseNotice { Silent, NotifyOthers };

// Holds a slot for one scope: released on every way out, so no error path leaves it taken.
// Test it before touching the resource:
//   core::LockSlotGuard lock(slot, core::SlotUse::Write);
//   if (!lock) return false;
// Every store takes its slots only through this guard; AcquireLockSlot and ReleaseLockSlot
// stay for callers that follow the system's own calling order.
class [[nodiscard]] LockSlotGuard {
 public:
  // Holds nothing; its test fails.
  LockSlotGuard() = default;
  [[nodiscard]] LockSlotGuard(int slot, SlotUse use, ReleaseNotice notice = ReleaseNotice::Silent);
  // Takes nothing and passes its test: the caller's caller holds the slot already.
  [[nodiscard]] static LockSlotGuard HeldByCaller();
  LockSlotGuard(LockSlotGuard&& other) noexcept;
  LockSlotGuard& operator=(LockSlotGuard&& other) noexcept;
  LockSlotGuard(const LockSlotGuard&) = delete;
  LockSlotGuard& operator=(const LockSlotGuard&) = delete;
  ~LockSlotGuard();

  // True when the resource may be used: the slot was obtained (always in single-user mode).
  bool held() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // What the release tells the other stations (a write that changed the resource notifies).
  void setNotice(ReleaseNotice notice) { notice_ = notice; }
  // Releases now (Clear: this station's own change flag of the slot too); true when released
  // or when nothing was held.
  enum class OwnFlag { Keep, Clear };
  bool release(OwnFlag ownFlag = OwnFlag::Keep);

 private:
  int slot_ = 0;
  ReleaseNotice notice_ = ReleaseNotice::Silent;
  bool taken_ = false;  // a slot of the file to give back
  bool ok_ = false;
};

// Recreates InfoMu.dat with every record 0; false, after the error "Apertura file " + path,
// when it cannot be written.
bool CreateInfoMuFile();
// Full path of InfoMu.dat in the server folder (its state computed at the first call).
QString GetInfoMuFile();
// InfoMuState from the file date of InfoMu.dat.
void UpdateInfoMuState();
// Multi-user server whose InfoMu.dat was last written on an earlier day.
bool IsServerFirstStartOfDay();

}  // namespace core
