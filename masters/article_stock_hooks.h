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

struct ArticleStockHooks {
  std::function<void(const QString& articleCode, const QString& partyName, bool useDefaultInterval)> movementAnalysis;
  std::function<void(const QString& articleCode)> quantitySummary;
  std::function<bool(int articleCode)> hasBillOfMaterials;
  std::function<void(storage::PArchivio archive, storage::PuntElem article)> bomExplosionTree;
  std::function<bool(const QString& initialLot, const QString& nameCaption, const QString& articleCode, int mode,
                     LotChoice& choice)>
      lotDialog;
};
// Not part of the reset state: the hooks stay installed for the whole run.
ArticleStockHooks& InstalledArticleStockHooks();

void OpenArticleMovementAnalysis(const QString& articleCode, const QString& partyName, bool useDefaultInterval);
void OpenQuantitySummary(const QString& articleCode);
bool ArticleHasBillOfMaterials(int articleCode);
void OpenBomExplosionTree(storage::PArchivio archive, storage::PuntElem article);
// True when a lot was confirmed; mode 2 duplicates an article for a new lot.
bool OpenLotDialog(const QString& initialLot, const QString& nameCaption, const QString& articleCode, int mode,
                   LotChoice& choice);

}  // namespace masters
