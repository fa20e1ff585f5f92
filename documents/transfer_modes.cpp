// The table of the transfer modes and the texts chosen by mode.
#include "documents/transfer_modes.h"

#include <array>

#include "documents/document_labels.h"

namespace documents {

namespace {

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

const TransferModeInfo& TransferModeOf(int mode) {
  return kModes[std::size_t(mode >= 0 && mode < kTransferModes ? mode : 5)];
}

bool IsOrderDeliveryMode(int mode) { return mode == 3 || mode == 4 || mode == 10 || mode == 11; }

int TransferStateBitOf(int mode) {
  switch (TransferModeOf(mode).targetKind) {
    case 3: return 1;
    case 2:
    case 6: return 2;
    default: return 4;
  }
}

QString TransferHelpPage(int mode) {
  return QString::fromLatin1(IsSupplierMode(mode) ? "acquisti\\" : "vendite\\") +
         QString::fromLatin1(TransferModeOf(mode).helpPage);
}

TransferRunKind RunKindOf(int mode, bool wholeCopy) {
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

QString TransferReferenceLabel(int mode, const QString& sourceDocumentName) {
  QString label = sourceDocumentName;
  if (label.isEmpty()) {
    switch (mode) {
      case 3:
      case 4:
      case 7: label = GetOrderLabel(); break;
      case 5:
      case 8: label = GetDdtLabel(); break;
      case 9:
      case 15: label = QStringLiteral("Doc."); break;
      case 10:
      case 11:
      case 13: label = QStringLiteral("Ord."); break;
      case 12:
      case 14: label = QStringLiteral("DdT"); break;
      default: label = QStringLiteral("Prev."); break;
    }
  }
  const QString upper = label.trimmed().toUpper();
  if (mode == 5)
    label = QStringLiteral("DdT");
  else if (label.size() > 3 && (upper.startsWith(QLatin1String("DOC")) || upper.startsWith(QLatin1String("VENDIT"))))
    label = QStringLiteral("Doc");
  return label + QStringLiteral(" N. ");
}

int ReferencesModeOfClient(const QString& ddtTransferField, int runMode) {
  const QString value = ddtTransferField.trimmed();
  if (value == QLatin1String("1")) return 0;
  if (value == QLatin1String("2")) return 1;
  return runMode;
}

}  // namespace documents
