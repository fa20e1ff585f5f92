// The table of the transfer modes and the texts chosen by mode.
#include "documents/transfer_modes.h"

#include <array>

#include "documents/document_labels.h"

namespace documents {

namespace {

// Describes every transfer mode by source kind, target kind, duplication flag and help page, and
// derives texts and choices from that. The table is indexed by mode number, so its rows must stay
// in the sequence of the TransferMode values. TransferModeOf does the lookup and checks the number
// first. Rows flagged as duplication have the same kind on both sides; the others have two
// different kinds.
constexpr std::array<TransferModeInfo, kTransferModes> kModes{{
    {4, 3, false, "trasferisci_ord"},
    {4, 2, false, "trasferisci_ddt"},
    {4, 1, false, "trasferisci_fatture"},
    {3, 2, false, "trasferisci_ord_ddt"},
    {3, 1, false, "trasferisci_ord_fat"},
    {2, 1, false, "trasferisci_ddt_fatture"},
    {4, 4, true, "duplica_preventivi"},
    {3, 3, true, "duplica_ordini"},
    {2, 2, true, "duplica_ddt"},
    {1, 1, true, "duplica_fatture"},
    {7, 6, false, "trasferisci_ordforn_ddt"},
    {7, 5, false, "trasferisci_ordforn_fat"},
    {6, 5, false, "trasferisci_ddt_ac"},
    {7, 7, true, "duplica_ord_fornitori"},
    {6, 6, true, "duplica_ddt_ac"},
    {5, 5, true, "duplica_fat_ac"},
}};

}  // namespace

// Numbers outside the table, such as -1 or kTransferModes itself, fall back to DdtToInvoice, so
// the cast and the table index stay in range.
TransferMode TransferModeFromNumber(int number) {
  return number >= 0 && number < kTransferModes ? static_cast<TransferMode>(number) : TransferMode::DdtToInvoice;
}

const TransferModeInfo& TransferModeOf(TransferMode mode) {
  // A mode cast from an unchecked number reads as DdtToInvoice, as TransferModeFromNumber gives.
  const TransferMode checked = TransferModeFromNumber(TransferModeNumber(mode));
  return kModes[std::size_t(TransferModeNumber(checked))];
}

// Covers only orders turned into a DdT or an invoice; copying an order and turning a quote into an
// order are left out.
bool IsOrderDeliveryMode(TransferMode mode) {
  return mode == TransferMode::OrderToDdt || mode == TransferMode::OrderToInvoice ||
         mode == TransferMode::SupplierOrderToDdt || mode == TransferMode::SupplierOrderToInvoice;
}

int TransferStateBitOf(TransferMode mode) {
  // The target kind alone decides, so OrderToDdt with target 2 gives 2. Each value is a separate
  // bit, and invoices share 4 with the remaining kinds.
  switch (TransferModeOf(mode).targetKind) {
    case 3: return 1;
    case 2:
    case 6: return 2;
    default: return 4;
  }
}

QString TransferHelpPage(TransferMode mode) {
  return QString::fromLatin1(IsSupplierMode(mode) ? "acquisti\\" : "vendite\\") +
         QString::fromLatin1(TransferModeOf(mode).helpPage);
}

TransferRunKind RunKindOf(TransferMode mode, bool wholeCopy) {
  // Tested first, so wholeCopy has no effect in a duplication mode.
  if (IsDuplicationMode(mode)) return TransferRunKind::Duplication;
  return wholeCopy ? TransferRunKind::Copy : TransferRunKind::Transfer;
}

QString ChooseTransferText(TransferRunKind kind, const QString& transfer, const QString& duplication,
                           const QString& copy) {
  switch (kind) {
    case TransferRunKind::Duplication: return duplication;
    case TransferRunKind::Copy: return copy;
    default: return transfer;
  }
}

QString TransferReferenceLabel(TransferMode mode, const QString& sourceDocumentName) {
  QString label = sourceDocumentName;
  // A source name given by the caller takes precedence over the label of the mode, though the
  // shortening below still applies to it.
  if (label.isEmpty()) {
    switch (mode) {
      case TransferMode::OrderToDdt:
      case TransferMode::OrderToInvoice:
      case TransferMode::DuplicateOrders: label = GetOrderLabel(); break;
      case TransferMode::DdtToInvoice:
      case TransferMode::DuplicateDdts: label = GetDdtLabel(); break;
      case TransferMode::DuplicateInvoices:
      case TransferMode::DuplicateSupplierInvoices: label = QStringLiteral("Doc."); break;
      case TransferMode::SupplierOrderToDdt:
      case TransferMode::SupplierOrderToInvoice:
      case TransferMode::DuplicateSupplierOrders: label = QStringLiteral("Ord."); break;
      case TransferMode::SupplierDdtToInvoice:
      case TransferMode::DuplicateSupplierDdts: label = QStringLiteral("DdT"); break;
      default: label = QStringLiteral("Prev."); break;
    }
  }
  const QString upper = label.trimmed().toUpper();
  // DdtToInvoice ends as "DdT" even when a name was given. For the others, long names starting
  // with DOC or VENDIT, in either case, shrink to "Doc": "Doc." gives "Doc N. ".
  if (mode == TransferMode::DdtToInvoice)
    label = QStringLiteral("DdT");
  else if (label.size() > 3 && (upper.startsWith(QLatin1String("DOC")) || upper.startsWith(QLatin1String("VENDIT"))))
    label = QStringLiteral("Doc");
  // SplitTransferLines recognises reference lines by this " N. ", so the two must change together.
  return label + QStringLiteral(" N. ");
}

// The client's field is one higher than the mode it stands for: "1" gives 0 and "2" gives 1.
// Anything else, blank included, keeps the mode of the run.
int ReferencesModeOfClient(const QString& ddtTransferField, int runMode) {
  const QString value = ddtTransferField.trimmed();
  if (value == QLatin1String("1")) return 0;
  if (value == QLatin1String("2")) return 1;
  return runMode;
}

}  // namespace documents
