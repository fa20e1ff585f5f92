#pragma once
// The sixteen transfer modes: which kind becomes which, whether the run transfers or
// duplicates, the party archive, the help page and the words the windows use for it.
#include <QString>

namespace documents {

inline constexpr int kTransferModes = 16;

struct TransferModeInfo {
  int sourceKind;
  int targetKind;
  bool duplicates;       // the source kind is the target kind
  const char* helpPage;  // in "vendite" (modes 0..9) or "acquisti"
};
const TransferModeInfo& TransferModeOf(int mode);  // a mode outside 0..15 reads as 5

inline bool IsDuplicationMode(int mode) { return TransferModeOf(mode).duplicates; }
inline bool IsSupplierMode(int mode) { return mode >= 10; }
// Orders whose delivered quantities the run subtracts: 3, 4, 10 and 11.
bool IsOrderDeliveryMode(int mode);
// A DdT into an invoice (5, 12): the source is marked with TrasfIncass.
inline bool IsDdtToInvoiceMode(int mode) { return mode == 5 || mode == 12; }
// The state bit a transfer leaves in the source: 1 into an order, 2 a DdT, 4 an invoice.
int TransferStateBitOf(int mode);
// "vendite\trasferisci_ddt_fatture" (folder and page without extension).
QString TransferHelpPage(int mode);

// The verb of the run: 0 transfer, 1 duplication, 2 copy.
enum class TransferRunKind { Transfer, Duplication, Copy };
TransferRunKind RunKindOf(int mode, bool wholeCopy);
// One of three texts by the run kind (ChooseTransferText).
QString ChooseTransferText(TransferRunKind kind, const QString& transfer, const QString& duplication,
                           const QString& copy);

// The label the references start with: the source kind's document name, else by mode; then
// "DdT" in mode 5 and "Doc" for a name starting with "DOC" or "VENDIT"; then " N. ".
QString TransferReferenceLabel(int mode, const QString& sourceDocumentName);
// The references mode of a client's DdTs from its field "Tipo trasferimento DdT": 1 all in one
// text (mode 0), 2 one line per DdT (mode 1), anything else the run's own mode.
int ReferencesModeOfClient(const QString& ddtTransferField, int runMode);

}  // namespace documents
