// The production explosion, the summary and the maximum producible.
#include "warehouse/production_explosion.h"

#include <QHash>
#include <cmath>

#include "core/folder_checks.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "documents/document_lookup.h"
#include "documents/document_records.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/bom_store.h"

namespace warehouse {

namespace production_explosion {

// Breaks production lines down through their bills of materials into the quantities of each
// article needed, and prepares the result for display. ExplodeProduction walks each line
// recursively with a Run, which gathers totals per article code and, on request, detail rows. The
// details are then merged for a summary, filled from the articles archive and turned into rows and
// overall totals; merging relies on the finished flag the explosion sets, and the rows need the
// filled costs and weights. MaximumProducible uses the totals alone and compares them with the
// stock on hand.
double StockOf(storage::PuntElem article) {
  bool error = false;
  return core::TextToFloatFlag(
      storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article, storage::kArtCurrentQuantity)
          .trimmed(),
      30, error);
}

// One Run serves all lines of an explosion, so stock used up by an earlier line is no longer free
// for a later one.
struct Run {
  int level = kBomTreeLevels;
  bool useStock = false, withDetails = false;
  int product = 0;
  QHash<int, double> freeStock;  // the stock still free of each article met, read when first needed
  ProductionExplosion out;

  void addTotal(storage::PuntElem article, const QString& code, double quantity, int compound, bool detail) {
    if (article == nullptr || quantity == 0) return;
    if (detail && withDetails)
      out.details << ProductionDetail{article, code, code, quantity, product, compound, false, true, QString()};
    // The upper-case key joins spellings that differ only in case: "ab1" and "AB1" share one
    // total. The detail row above keeps the code as written.
    ProductionTotal& t = out.totals[code.toUpper()];
    t.article = article;
    t.quantity += quantity;
  }

  // Level l is 1 for the product and grows by one for each step down. With a chosen level of 1 the
  // product is opened and its direct components, at l = 2, are totalled without being opened.
  void explode(const QString& code, double quantity, storage::PuntElem article, int chain, int compound, int l) {
    // The depth limit also ends the recursion when a bill of materials contains itself. A zero
    // quantity or an unknown article adds nothing.
    if (l > kBomTreeLevels || quantity == 0 || article == nullptr) return;
    documents::ARTC line;
    line.REC.CODART = code;
    line.REC.nRecDbase = chain;
    line.PArtc3 = article;
    LoadLineBom(line);
    // The list is copied and the shared store freed before going deeper, because each recursive
    // call loads its own components into the same store.
    const QList<ArtcDbase> components = BomStore().BomList;
    FreeBomList();
    // This test precedes the stock test, so an article that is not opened further is totalled in
    // full, whatever its stock.
    if (components.isEmpty() || l > level) {
      addTotal(article, code, quantity, compound, true);
      return;
    }
    // Stock is used from the second level down; the product itself is always opened for its whole
    // quantity.
    if (useStock && l >= 2) {
      auto found = freeStock.find(article->CodiceInt);
      if (found == freeStock.end()) found = freeStock.insert(article->CodiceInt, StockOf(article));
      double& stock = *found;
      if (stock > 0) {
        // With 4 in stock and 10 needed, 4 are totalled as the article itself and the other 6 are
        // exploded again at the same level. With 10 in stock and 4 needed, all 4 come from stock
        // and 6 stay free.
        if (stock <= quantity) {
          const double taken = stock;
          addTotal(article, code, taken, compound, false);
          // Set to zero before the recursive call: the call then skips the stock branch and
          // reaches the components. The reference must not be used after it, since deeper
          // insertions into the hash can move the entry.
          stock = 0;
          explode(code, quantity - taken, article, chain, compound, l);
        } else {
          addTotal(article, code, quantity, compound, true);
          stock -= quantity;
        }
        return;
      }
    }
    for (const ArtcDbase& c : components) {
      // Sfrido is a percentage added on top: 10 pieces with Qta 2 and Sfrido 5 need 1.05 * 10 * 2
      // = 21.
      const double q = (1 + c.Rec.Sfrido / 100) * quantity * c.Rec.Qta;
      storage::PuntElem child =
          c.ArticleCode == kNoBomRecord ? nullptr : documents::FindArticleByInternalCode(c.ArticleCode);
      // Only the product carries the chain given by its line; components go down without one. A
      // null child returns at once and drops that component.
      explode(c.Rec.CodArt, q, child, kNoBomRecord, c.CodComp, l + 1);
    }
  }
};

}  // namespace production_explosion

using namespace production_explosion;

ProductionExplosion ExplodeProduction(const QList<ProductionLine>& lines, int level, bool useStock, bool withDetails) {
  Run run;
  // A level outside 1 to kBomTreeLevels, such as 0, means the full depth.
  run.level = (level < 1 || level > kBomTreeLevels) ? kBomTreeLevels : level;
  run.useStock = useStock;
  run.withDetails = withDetails;
  for (const ProductionLine& line : lines) {
    storage::PuntElem article = documents::FindArticle(line.code, 1);
    if (article == nullptr) continue;
    if (withDetails) {
      // The product's row goes in before its components, which take the same number through
      // run.product. Lines with an unknown article were skipped above and use up no number.
      ++run.product;
      run.out.details << ProductionDetail{article, line.code, line.description, line.quantity, run.product, 0,
                                          true,    true,      QString(),        line.extras};
    }
    run.explode(line.code, line.quantity, article, line.chain, 0, 1);
  }
  return run.out;
}

// Call it once per list: validity is set afresh at the start but the quantities are not, so a
// second run would add the absorbed ones again. Absorbed rows stay in the list, marked invalid.
void MergeProductionDetails(QList<ProductionDetail>& details) {
  for (ProductionDetail& d : details) {
    d.valid = !d.finished;
    d.products = QString::number(d.product);
  }
  // From the newest: each valid detail absorbs the older valid ones of its code.
  for (qsizetype i = details.size() - 1; i >= 0; --i) {
    ProductionDetail& d = details[i];
    if (!d.valid) continue;
    for (qsizetype j = i - 1; j >= 0; --j) {
      ProductionDetail& older = details[j];
      if (!older.valid || older.code != d.code) continue;
      d.quantity += older.quantity;
      // Walking backwards and putting the older text in front leaves the products in list order:
      // "3" becomes "2-3", then "1-2-3". A product that uses the code twice appears twice.
      d.products = older.products + u'-' + d.products;
      older.valid = false;
    }
  }
}

void FillProductionDetails(QList<ProductionDetail>& details) {
  storage::PArchivio a = storage::ArticlesArchive();
  for (ProductionDetail& d : details) {
    if (d.article == nullptr) continue;
    const auto field = [a, &d](int predefined) {
      return storage::GetElementPredefinedFieldValue(a, d.article, predefined).trimmed();
    };
    bool error = false;  // a field that is no number counts as 0
    const auto number = [&](int predefined) { return core::TextToFloatFlag(field(predefined), 30, error); };
    // A finished product keeps the description and extra columns of its production line;
    // components take theirs from the archive.
    if (!d.finished) {
      d.description = field(3);
      d.extras.clear();
      for (int k = 73; k <= 78; ++k) d.extras << field(k);
    }
    d.vat = number(5);
    d.unit = field(4);
    d.cost = number(28);
    // Zero for finished products, whose rows therefore show no weight beside that of their
    // materials.
    d.weight = d.finished ? 0 : number(48);
  }
}

// The column order must match ProductionDetailRow. Both forms have 18 columns: the summary drops
// "P.Finito" and gains "Rif. PF" after the unit.
QStringList ProductionDetailTitles(bool summary) {
  QStringList t{QStringLiteral("N.")};
  if (!summary) t << QStringLiteral("P.Finito");
  t << QStringLiteral("Codice") << QStringLiteral("Descrizione") << QStringLiteral("Quantità") << QStringLiteral("UM");
  if (summary) t << QStringLiteral("Rif. PF");
  t << QStringLiteral("Costo") << QStringLiteral("Importo") << QStringLiteral("IVA") << QStringLiteral("Rif.Doc.");
  for (int k = 1; k <= 6; ++k) t << storage::GetExtraColumnTitle(QStringLiteral("Colonna aggiuntiva "), k);
  t << QStringLiteral("Peso") << QStringLiteral("Tot.Peso");
  return t;
}

int ArticleWeightFormat() { return storage::GetArticlePredefinedFieldFormatCode(storage::kArtUnitWeight, 13); }

QStringList ProductionDetailRow(const ProductionDetail& d, const QString& reference, bool summary) {
  const core::SystemDataState& f = core::SystemData();
  QStringList row{QString()};
  if (!summary)
    row << (d.finished ? QStringLiteral(" PF ---> ") + QString::number(d.product) : QString::number(d.product));
  // With the reserved commands the explosion names the article each line comes from.
  QString description = d.description;
  if (!summary && core::CompanyNaming().ReservedCommandsEnabled)
    description = u'[' + QString::number(d.finished && d.article ? d.article->CodiceInt : d.compound) +
                  QStringLiteral("] ") + description;
  row << d.code << description << core::FormatNumber(f.QuantityFormat, true, d.quantity) << d.unit;
  if (summary) row << d.products;
  row << core::FormatNumber(f.PurchaseCostFormat, true, d.cost)
      << core::FormatNumber(f.PurchaseCostFormat, true, d.cost * d.quantity)
      << core::FormatNumber(core::Tables().VatRateFormat, true, d.vat) << reference;
  // value(k) gives an empty text for a missing entry, so a row with fewer than six extras keeps
  // its later columns in place.
  for (int k = 0; k < 6; ++k) row << d.extras.value(k);
  const int weightFormat = ArticleWeightFormat();
  row << core::FormatNumber(weightFormat, true, d.weight)
      << core::FormatNumber(weightFormat, true, d.weight * d.quantity);
  return row;
}

ProductionDetailTotals ProductionDetailLabels(const QList<ProductionDetail>& details, bool summary) {
  double materials = 0, finished = 0, weight = 0;
  for (const ProductionDetail& d : details) {
    // In a summary the quantities of invalid rows are already inside the row that absorbed them.
    // Merging also marks finished products invalid, so their sum is then 0.
    if (summary && !d.valid) continue;
    (d.finished ? finished : materials) += d.cost * d.quantity;
    if (!d.finished) weight += d.weight * d.quantity;
  }
  const core::SystemDataState& f = core::SystemData();
  return {core::FormatNumber(f.PurchaseCostFormat, false, materials),
          core::FormatNumber(f.PurchaseCostFormat, false, finished),
          core::FormatNumber(ArticleWeightFormat(), true, weight)};
}

// The quantity never falls below 0: 10 wanted with 4 in stock leaves 6, with 12 leaves 0. A
// negative stock raises it: -3 gives 13. A line whose article is not found keeps its quantity.
void SubtractExistingStock(QList<ProductionLine>& lines) {
  for (ProductionLine& line : lines)
    if (storage::PuntElem article = documents::FindArticle(line.code, 1))
      line.quantity = qMax(0.0, line.quantity - StockOf(article));
}

// Rounds down to whole units with a small tolerance: 7.8 becomes 7.3001 and gives 7, 7 becomes
// 6.5001 and stays 7.
QString MaximumProduction::text() const { return core::FormatNumber(1, false, std::round(minimum - 0.4999)); }

QString MaximumProduction::limitingText() const {
  if (limiting.isEmpty()) return {};
  // A code longer than 15 characters is shown alone, without the caption.
  return limiting.size() > 15 ? limiting : QStringLiteral("Art. Insuff. ") + limiting;
}

MaximumProduction MaximumProducible(const QList<ProductionLine>& lines, int level) {
  MaximumProduction m;
  // Exploded without using stock, because the stock is compared with the totals below and would
  // otherwise count twice.
  const ProductionExplosion e = ExplodeProduction(lines, level, false, false);
  for (auto it = e.totals.constBegin(); it != e.totals.constEnd() && m.minimum > 0; ++it) {
    if (it->article == nullptr) continue;
    const double onHand = StockOf(it->article);
    if (onHand <= 0) {
      m.minimum = 0;
      m.limiting = it.key();
    } else if (it->quantity > 0 && onHand / it->quantity < m.minimum) {
      m.minimum = onHand / it->quantity;
      m.limiting = it.key();
    }
  }
  return m;
}

double QuantityInPackages(double quantity, double piecesPerPackage, bool decimals) {
  if (piecesPerPackage <= 0) return quantity;
  const double packages = quantity / piecesPerPackage;
  // Without decimals a started package counts as whole: 10 pieces by 4 are 2.5, which gives 3,
  // while 8 by 4 stays 2. The addend is just under a half so that exact results do not go up.
  return decimals ? packages : std::round(packages + 0.499999);
}

}  // namespace warehouse
