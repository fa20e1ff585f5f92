#pragma once
// The sixteen transfer modes: which kind becomes which, whether the run transfers or
// duplicates, the party archive, the help page and the words the windows use for it.
#include <QString>

namespace documents {

inline constexpr int kTransferModes = 16;

// The transfer modes; the number is the one the main window's commands pass, the one the summary's
// transfer codes use and the one in the name of the mode's parameter file ("TrasfDupl_05.dat").
enum class TransferMode {
  QuoteToOrder = 0,
  QuoteToDdt = 1,
  QuoteToInvoice = 2,
  OrderToDdt = 3,
  OrderToInvoice = 4,
  DdtToInvoice = 5,
  DuplicateQuotes = 6,
  DuplicateOrders = 7,
  DuplicateDdts = 8,
  DuplicateInvoices = 9,
  SupplierOrderToDdt = 10,
  SupplierOrderToInvoice = 11,
  SupplierDdtToInvoice = 12,
  DuplicateSupplierOrders = 13,
  DuplicateSupplierDdts = 14,
  DuplicateSupplierInvoices = 15,
};
// The mode of a stored or passed number; a number outside 0..15 reads as DdtToInvoice.
TransferMode TransferModeFromNumber(int number);
constexpr int TransferModeNumber(TransferMode mode) { return static_cast<int>(mode); }

struct TransferModeInfo {
  int sourceKind;
  int targetKind;
  bool duplicates;       // the source kind is the target kind
  const char* helpPage;  // in "vendite" (modes 0..9) or "acquisti"
};
const TransferModeInfo& TransferModeOf(TransferMode mode);

inline bool IsDuplicationMode(TransferMode mode) { return TransferModeOf(mode).duplicates; }
inline bool IsSupplierMode(TransferMode mode) { return mode >= TransferMode::SupplierOrderToDdt; }
// Orders whose delivered quantities the run subtracts (orders into DdTs or invoices, both sides).
bool IsOrderDeliveryMode(TransferMode mode);
// A DdT into an invoice (both sides): the source is marked with TrasfIncass.
inline bool IsDdtToInvoiceMode(TransferMode mode) {
  return mode == TransferMode::DdtToInvoice || mode == TransferMode::SupplierDdtToInvoice;
}
// The state bit a transfer leaves in the source: 1 into an order, 2 a DdT, 4 an invoice.
int TransferStateBitOf(TransferMode mode);
// "vendite\trasferisci_ddt_fatture" (folder and page without extension).
QString TransferHelpPage(TransferMode mode);

// The verb of the run: 0 transfer, 1 duplication, 2 copy.
enum class TransferRunKind { Transfer, Duplication, Copy };
TransferRunKind RunKindOf(TransferMode mode, bool wholeCopy);
// One of three texts by the run kind (ChooseTransferText).
QString ChooseTransferText(TransferRunKind kind, const QString& transfer, const QString& duplication,
                           const QString& copy);

// The label the references start with: the source kind's document name, else by mode; then
// "DdT" from DdTs into invoices and "Doc" for a name starting with "DOC" or "VENDIT"; then " N. ".
QString TransferReferenceLabel(TransferMode mode, const QString& sourceDocumentName);
// The references mode of a client's DdTs from its field "Tipo trasferimento DdT": 1 all in one
// text (mode 0), 2 one line per DdT (mode 1), anything else the run's own mode.
int ReferencesModeOfClient(const QString& ddtTransferField, int runMode);

}  // namespace documents
