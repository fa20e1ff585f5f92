#pragma once
// The explosion of an article's master bill of materials as a tree: every component under its
// parent, level by level down to level 12, with its quantity for one unit of the article.
#include <QList>
#include <QString>
#include <functional>

#include "storage/archive_types.h"

namespace warehouse {

inline constexpr int kBomTreeLevels = 12;

struct BomTreeNode {
  int level = 1;  // 1 the article itself
  QString code, description, unit, reference;
  double quantity = 1;
  QString text() const;  // "code -> description <reference>   {Qtà=q unit}" (no quantity on the root)
};
// The nodes in tree order (each node's parent is the last node of the level above); empty when
// the archive or the article is missing.
QList<BomTreeNode> BuildBomExplosionTree(storage::PArchivio archive, storage::PuntElem article);
// The window TFormAlbero, installed by its form (ShowBomExplosionTree opens it).
std::function<void(storage::PArchivio archive, storage::PuntElem article)>& InstalledBomTreeWindow();
// The third '|'-separated part of a component's formula text (empty when fewer), at most 60
// characters.
QString BomFormulaReference(const QString& formula);

}  // namespace warehouse
