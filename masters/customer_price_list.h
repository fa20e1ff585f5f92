#pragma once
// The customers' personal price lists ("Listino Personalizzato"): per client and article the
// last price and discounts charged and the date of that document. Two files in the documents
// folder: ARTCL_n.KEY (per internal code the first entry record) and ARTCL_n.DTT (104-byte
// records chained per client; record 0 heads the chain of free records). One client's list is
// held in memory at a time.
#include <QList>
#include <QString>
#include <functional>

#include "core/state.h"

namespace documents {
struct ARTC;
}

namespace masters {

inline constexpr qint32 kNoPriceRecord = 99999999;
inline constexpr int kCustomerPriceRecordSize = 104;
inline constexpr int kCustomerPriceKeySize = 4;
inline constexpr int kCustomerPriceCodeLength = 45;

struct CustomerPriceEntry {
  double price = 0;
  int day = 0, month = 0, year = 0;
  double discount1 = 0;
  int discount2 = 0, discount3 = 0;  // stored in one byte each: 0..255
  QString code;                      // upper case; empty marks an entry to drop
};

struct CustomerPriceListState {
  QList<CustomerPriceEntry> Entries;  // the in-memory list of one client
  int LoadedClient = -1;              // whose list Entries holds; -1 none
  QString LastCustomerPriceText;      // the formatted price of the last summary
  qint64 RecordsRead = 0;             // records read from both files (for the benchmark)
};
CustomerPriceListState& CustomerPrices();

// A discount stored in one byte: below 0 gives 0, above 255 gives 255.
int ClampStoredDiscount(double value);

QString GetCustomerPriceFileName(const QString& extension);  // DocumentsFolder + "ARTCL_n." + ext
// First entry record of the client, kNoPriceRecord when none.
qint32 ReadCustomerPriceKey(int clientCode, bool checkRange);
// Writes one index record; false (reported) when nothing could be written.
bool WriteCustomerPriceKey(int clientCode, qint32 firstRecord);

void ClearCustomerPriceList();
void InitCustomerPriceEntry(CustomerPriceEntry& entry);  // price 0, no code, today's date
void AppendBlankCustomerPriceEntry();
void LoadCustomerPriceList(int clientCode, bool checkRange);
// Loads the client's list unless it is the one in memory already.
void EnsureCustomerPriceList(int clientCode);
void PurgeEmptyCustomerPriceEntries();
// Writes the in-memory list as the client's chain; false (reported, old data kept) when the
// files could not be written. The switch from the old chain to the new one is one index write.
bool SaveCustomerPriceList(int clientCode);
// Tests: called before every write and sync of a save.
void SetCustomerPriceSaveStepHook(std::function<void()> hook);
bool CustomerPriceCodesDiffer(const QString& code1, const QString& code2);
// The client's list updated from the lines given of a document of that date, by its kind's update
// mode.
void UpdateCustomerPriceListFrom(int clientCode, int mode, documents::ARTC* lines, int day, int month, int year);

// Lookups in the loaded list.
QString GetCustomerPriceSummary(const QString& articleCode);
QString GetCustomerPriceText(const QString& articleCode, const QString& defaultText);
QString GetCustomerDiscountText(const QString& articleCode, const QString& defaultText);

}  // namespace masters
