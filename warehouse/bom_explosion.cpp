// The bill-of-materials explosion tree.
#include "warehouse/bom_explosion.h"

#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/document_lookup.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/bom_store.h"

namespace warehouse {

namespace bom_explosion {

// Builds the tree of an article's master bill as a flat list, and formats each node as a line of
// text. BuildBomExplosionTree starts from a root of level 1 and quantity 1; explode adds the node,
// loads its components and calls itself on each, so a component's whole branch comes before its
// next sibling. Quantities multiply on the way down.
struct Explosion {
  storage::PArchivio archive;
  QList<BomTreeNode> nodes;

  // A line at a level: shown with its components below it; nothing past level 12 or without an
  // article.
  void explode(const BomTreeNode& line, storage::PuntElem article) {
    // The level limit also ends the descent when a bill leads back to its own article.
    if (line.level > kBomTreeLevels || article == nullptr) return;
    LoadArticleBom(article->CodiceInt, BomWarning::Silent);
    const QList<ArtcDbase> components = BomStore().BomList;  // deeper loads replace the store's list
    FreeBomList();
    nodes << line;
    for (const ArtcDbase& c : components) {
      BomTreeNode child;
      child.level = line.level + 1;
      child.code = c.Rec.CodArt;
      child.unit = c.Rec.UM3;
      if (storage::PuntElem byCode = documents::FindArticle(c.Rec.CodArt, 1))
        child.description = storage::GetElementPredefinedFieldValue(archive, byCode, storage::kArtDescription);
      child.reference = BomFormulaReference(c.Rec.Formula3);
      // Under a parent quantity of 2, a component with quantity 3 and waste 10 gets 1.1 x 2 x 3 =
      // 6.6, which its own components multiply in turn.
      child.quantity = (1 + c.Rec.Sfrido / 100) * line.quantity * c.Rec.Qta;
      // Only the internal code leads deeper; a component without one is left out of the tree, even
      // if its description was found by code.
      explode(child, c.ArticleCode == kNoBomRecord ? nullptr : documents::FindArticleByInternalCode(c.ArticleCode));
    }
  }
};

}  // namespace bom_explosion

std::function<void(storage::PArchivio, storage::PuntElem)>& InstalledBomTreeWindow() {
  static std::function<void(storage::PArchivio, storage::PuntElem)> window;  // installed once for the run
  return window;
}

// "a|b|c|d" gives "c" and "a|b" gives an empty text.
QString BomFormulaReference(const QString& formula) {
  // A node's reference holds at most 60 characters.
  constexpr int kReferenceLength = 60;
  const QStringList parts = formula.split(u'|');
  return parts.size() >= 3 ? parts.at(2).left(kReferenceLength) : QString();
}

QString BomTreeNode::text() const {
  QString t = code.trimmed() + QStringLiteral(" -> ") + description.trimmed();
  if (!reference.isEmpty()) t += QStringLiteral(" <") + reference + u'>';
  if (level > 1)
    t += QStringLiteral("   {Qtà=") + core::FormatNumber(core::SystemData().QuantityFormat, false, quantity) + u' ' +
         unit + u'}';
  return t;
}

QList<BomTreeNode> BuildBomExplosionTree(storage::PArchivio archive, storage::PuntElem article) {
  if (archive == nullptr || article == nullptr) return {};
  bom_explosion::Explosion e{archive, {}};
  BomTreeNode root;
  root.code = storage::GetElementPredefinedFieldValue(archive, article, storage::kArtCode);
  root.description = storage::GetElementPredefinedFieldValue(archive, article, storage::kArtDescription);
  e.explode(root, article);
  return e.nodes;
}

}  // namespace warehouse
