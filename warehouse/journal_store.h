#pragma once
// The two yearly journals of the warehouse: the warehouse journal ("PnotaMag_.a" + two year
// digits: each posted line with its price, cost and discount) and the journal of stock-quantity
// movements ("PnotaMag_.q" + two digits: each change of an article's current stock, with the
// stock before and after). Both hold 361-byte records, record 0 blank, a posting's NumPN its
// record number. A year's two files are changed under lock slot 60 + (year mod 10).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

#include "core/lock_slots.h"

namespace warehouse {

// The two yearly journals: the warehouse journal (".a") and the stock-quantity journal (".q").
enum class JournalKind { Warehouse, StockQuantity };
// A year's journal file name ("PnotaMag_.a24" / "PnotaMag_.q24" in the warehouse journal folder;
// 1924 shares 2024's file).
QString GetJournalFileName(int year, JournalKind kind);

// One posting of either journal.
struct REC_PNOT2v {
  QString CodArt3;  // article code
  QString nBolFat;  // document text
  QString ForCli;   // party text, or the description of the movement
  QString PnCitta;
  QString Descr3;
  QString UM;
  QString PnProv;
  QString PnCap;
  QString PnZona;
  qint32 NumPN = 0;  // its record number (1 the first posting)
  quint16 TpMovPN = 0;
  quint16 PNG = 0, PNM = 0, PNA = 0;  // day, month, four-digit year
  double QTA = 0;
  double PnImporto = 0;  // sale price; in the quantity journal the stock before
  double PnCosto = 0;    // unit cost; in the quantity journal the stock after
  double PnSconto = 0;
  qint32 PnCodProd1 = 0, PnCodProd2 = 0, PnCodProd3 = 0, PnCodProd0 = 0;
  qint32 PnCodCli1 = 0, PnCodCli2 = 0, PnCodCli3 = 0;
  bool PnNuovoCli = false;
  float PnIva = 0;
};

inline constexpr int kJournalRecordSize = 361;
inline constexpr int kJournalTextCapacity = 255;
inline constexpr char kJournalRecordMark = 'N';

enum class JournalAccess { Read, Write };

// The movement kinds' classes: loads 0-2, sales 3-5, production 6-7; 3, 4, 5, 7 and 13 lower
// the stock.
bool IsLoadKind(int kind);
bool IsSaleKind(int kind);
bool IsStockDecreaseKind(int kind);
bool IsProductionKind(int kind);

// The working copy of the journal rewrite, "PnotaMag_.SAV", beside the journals.
QString JournalRewriteCopyName();

void ClearJournalPosting(REC_PNOT2v& posting);
// Record 0 of every journal: numbers zero, text empty, the mark.
QByteArray BlankJournalRecord();
// The disk record: numbers at their offsets, the nine texts packed into one text of at most
// 255 characters (fields cut, "~" made blanks, each closed by "~"), the mark "N" at 360.
QByteArray PackJournalRecord(const REC_PNOT2v& posting);
REC_PNOT2v UnpackJournalRecord(const QByteArray& bytes);
// The packed text before the 255-character cut.
QString PackJournalText(const REC_PNOT2v& posting);

// One journal file of a year held open under its lock slot (shared for reading, exclusive for
// writing), closed and released on every way out. A missing file opened for writing is created
// with its blank record 0. Test it before use:
//   JournalFile f(year, JournalAccess::Write, JournalKind::StockQuantity); if (!f) return false;
class [[nodiscard]] JournalFile {
 public:
  [[nodiscard]] JournalFile(int year, JournalAccess access, JournalKind kind);
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;
  ~JournalFile() { close(); }

  bool held() const { return file_.isOpen(); }
  explicit operator bool() const { return held(); }
  int count() const;  // records, record 0 included
  // Record n (0 or more), or the next record in sequence when n is negative.
  bool read(int recordNumber, REC_PNOT2v& posting);
  // The bytes of count records from record `first`, in one read (fewer when the file is short).
  QByteArray readRecords(int first, int count);
  // Writes over record n (1..count-1); false, writing nothing, outside that range.
  bool rewrite(const REC_PNOT2v& posting);
  // Appends at the end and sets NumPN to the record number it got.
  bool append(REC_PNOT2v& posting);
  // Closes (the failure logged under "ChiudiPnot") and releases the slot whatever the close
  // gave; true when every write reached the file.
  bool close();

 private:
  bool writeAt(int recordNumber, const REC_PNOT2v& posting);
  bool writeBytes(int recordNumber, const QByteArray& bytes);

  core::LockSlotGuard lock_;  // declared first: the file closes before the slot is released
  QFile file_;
  bool failed_ = false;  // a seek or write failed
};

// The single-posting operations: each opens the file of year PNA, works and closes.
bool AppendJournalPosting(REC_PNOT2v& posting, JournalKind kind);
// The path of a year's journal file.
QString JournalFilePath(int year, JournalKind kind);
bool RewriteJournalPosting(const REC_PNOT2v& posting, JournalKind kind);
void DeleteJournalFile(int year, JournalKind kind);
// Every posting of a year's journal, record 1 onward (empty when the file is missing).
QList<REC_PNOT2v> ReadJournalPostings(int year, JournalKind kind);
// Each posting of a year's journal, record 1 onward, handed over one at a time as the file is
// read a megabyte at a time: a list over a large journal holds no copy of every posting.
void ForEachJournalPosting(int year, JournalKind kind, const std::function<void(const REC_PNOT2v&)>& each);

// Appends a stock-quantity movement of `year`; nothing when the quantity is zero.
struct StockMovement {
  int kind = 0;
  int day = 0, month = 0, year = 0;
  double quantity = 0;
  double amount = 0;  // the stock before
  double cost = 0;    // the stock after
  QString articleCode, description, unit, documentText, partyText;
  qint32 prodCode0 = 0, prodCode1 = 0, prodCode2 = 0, prodCode3 = 0;
};
bool PostStockMovement(const StockMovement& movement);

}  // namespace warehouse
