#pragma once
// What the master files open of the warehouse above them: an article's movement analysis and
// quantity summary, its bill-of-materials tree and whether it has a bill, and the production-lot
// dialog. The warehouse installs them at start (warehouse::RegisterSeams); one not installed
// answers as the warehouse's placeholder does.
#include <QString>
#include <functional>

#include "storage/archive_types.h"

namespace masters {

// The lot confirmed in the production-lot dialog, with the prefix typed.
struct LotChoice {
  QString lot;
  QString prefix;
};

// What the production-lot dialog is opened for (the numbers are the dialog's modes).
enum class LotDialogMode {
  ForDuplicate = 2,  // a copy of an article for a new lot: the supplier's lot prefix first
  ForLine = 3,       // a document line's lot: the document's lot word as the prefix
  RulesOnly = 4,     // the lot rules alone
};

struct ArticleStockHooks {
  std::function<void(const QString& articleCode, const QString& partyName, bool useDefaultInterval)> movementAnalysis;
  std::function<void(const QString& articleCode)> quantitySummary;
  std::function<bool(int articleCode)> hasBillOfMaterials;
  std::function<void(storage::PArchivio archive, storage::PuntElem article)> bomExplosionTree;
  std::function<bool(const QString& initialLot, const QString& nameCaption, const QString& articleCode,
                     LotDialogMode mode, LotChoice& choice)>
      lotDialog;
};
// Not part of the reset state: the hooks stay installed for the whole run.
ArticleStockHooks& InstalledArticleStockHooks();

void OpenArticleMovementAnalysis(const QString& articleCode, const QString& partyName, bool useDefaultInterval);
void OpenQuantitySummary(const QString& articleCode);
bool ArticleHasBillOfMaterials(int articleCode);
void OpenBomExplosionTree(storage::PArchivio archive, storage::PuntElem article);
// True when a lot was confirmed.
bool OpenLotDialog(const QString& initialLot, const QString& nameCaption, const QString& articleCode,
                   LotDialogMode mode, LotChoice& choice);

}  // namespace masters
