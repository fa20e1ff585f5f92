#pragma once
// The collection of the company's files for technical support ("Invio Dati in Assistenza"):
// the chosen groups of files are copied with the backup's folder copies into a dated folder
// "InvioDati-<d>-<m>-<yyyy>" of the temporary folder, which the user then compresses and mails.
#include <QString>
#include <array>

namespace setup {

// The boxes of the window, by the number of their CheckBox (1..19; 0 unused).
enum SupportBox {
  kSupportArticles = 1,
  kSupportClients = 2,
  kSupportSuppliers = 3,
  kSupportStatementClients = 4,
  kSupportStatementSuppliers = 5,
  kSupportQuotes = 6,
  kSupportSalesDdt = 7,
  kSupportSalesInvoices = 8,
  kSupportPurchaseInvoices = 9,
  kSupportCustomerOrders = 10,
  kSupportSupplierOrders = 11,
  kSupportPurchaseDdt = 12,
  kSupportWarehouseJournal = 13,
  kSupportAccountingJournal = 14,
  kSupportContacts = 15,
  kSupportLabelLayouts = 16,
  kSupportDocumentLayouts = 17,
  kSupportProduction = 18,
  kSupportOtherData = 19,
};
inline constexpr int kSupportBoxCount = 20;

struct SupportDataChoice {
  bool all = false;  // "Copia tutti gli archivi del programma"
  std::array<bool, kSupportBoxCount> boxes{};
  int year = 0;
};

// The group headings a click toggles.
enum class SupportHeading { Masters, Statements, SalesDocuments, PurchaseDocuments };

// "InvioDati-" + day + "-" + month + "-" + year of the working date, without leading zeros.
QString SupportFolderName();
QString SupportFolderPath();  // in the temporary folder, ending without a separator
// The create button: a year above 0 and at least one box ticked.
bool SupportCreateEnabled(const SupportDataChoice& choice);
// The year is shown while one of the seven document boxes is ticked.
bool SupportYearVisible(const SupportDataChoice& choice);
// The heading's first box flips and the others of its group follow it.
void ToggleSupportHeading(SupportDataChoice& choice, SupportHeading heading);
// The mask of one kind of documents of the year: prefix + yy + "?" + party archive number + ".*";
// leaves the current document kind and year at the ones given.
QString SupportDocumentMask(int kind, int year);

struct SupportCollection {
  bool folderMade = false;
  int copied = 0;
  int failed = 0;  // files that could not be copied
};
// Copies the chosen files into the dated folder under the wait window.
SupportCollection CollectSupportData(const SupportDataChoice& choice);
// The window, then the collection, the report of what could not be saved and the folder shown
// in the file manager; true when the collection ran.
bool RunSupportDataCollection();

// The window, installed by the forms library; without it nothing is collected.
class SupportDataWindow {
 public:
  virtual ~SupportDataWindow() = default;
  // The modal window on the folder name and year; true with the choice on "Crea Cartella".
  virtual bool run(const QString& folderName, SupportDataChoice& choice) = 0;
};
void InstallSupportDataWindow(SupportDataWindow* window);  // not owned
SupportDataWindow* InstalledSupportDataWindow();

}  // namespace setup
