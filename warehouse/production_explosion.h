#pragma once
// The explosion of the articles to produce into their components: the components needed down to
// a chosen level (taking sub-assemblies from stock when asked), every exploded line, the lines
// merged by code with the products they serve, and the largest quantity the stock allows to
// produce. Nothing is written to the warehouse.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace warehouse {

// One article to produce.
struct ProductionLine {
  QString code, description, unit;
  double quantity = 0;
  int chain = 99999999;  // the line's own bill of materials (nRecDbase), none by default
  QStringList extras;    // the six additional columns
};

// One exploded line (CompLavDet).
struct ProductionDetail {
  storage::PuntElem article = nullptr;
  QString code, description;
  double quantity = 0;
  int product = 0;   // the number of the finished product it belongs to
  int compound = 0;  // the internal code of the compound it came from
  bool finished = false;
  bool valid = true;  // still counted in the summary
  QString products;   // "Rif. PF": the finished products it serves, "1-2"
  // From the article (FillProductionDetails); a finished product keeps its line's texts.
  QStringList extras;
  QString unit;
  double cost = 0, vat = 0, weight = 0;
};

struct ProductionTotal {
  storage::PuntElem article = nullptr;
  double quantity = 0;
};

struct ProductionExplosion {
  QList<ProductionDetail> details;        // in the order the explosion made them
  QMap<QString, ProductionTotal> totals;  // by upper-case code, in code order
};

// Explodes the lines: level the "Livello di esplosione distinta base" (1..12); useStock takes a
// sub-assembly from its stock on hand before exploding it; withDetails keeps every line.
ProductionExplosion ExplodeProduction(const QList<ProductionLine>& lines, int level, bool useStock, bool withDetails);
// "Riepilogo": each valid detail absorbs the older ones with its code; finished products stay out.
void MergeProductionDetails(QList<ProductionDetail>& details);
// Each detail's unit, VAT, last cost and unit weight (none for a finished product) from its
// article; a component also takes the article's description and additional columns.
void FillProductionDetails(QList<ProductionDetail>& details);
// The rows of "Esplosione" (summary false) and "Riepilogo" (summary true): "N." (left empty),
// "P.Finito" or after "Quantità" "Rif. PF", "Codice", "Descrizione", "Quantità", "UM", "Costo",
// "Importo" (cost x quantity), "IVA", "Rif.Doc.", the six additional columns, "Peso", "Tot.Peso".
QStringList ProductionDetailTitles(bool summary);
QStringList ProductionDetailRow(const ProductionDetail& d, const QString& reference, bool summary);
// The labels under the grids: "Materia Prima" the components' amounts, "Prodotto Finito" the
// finished products' amounts (of the details counted: every one, or the summary's valid ones),
// "Peso totale" the components' total weight, empty when zero.
struct ProductionDetailTotals {
  QString materials, finished, weight;
};
ProductionDetailTotals ProductionDetailLabels(const QList<ProductionDetail>& details, bool summary);
// "Produrre considerando la Quantità esistente": each quantity less the article's stock, not below 0.
void SubtractExistingStock(QList<ProductionLine>& lines);

// "Max produzione": the least of stock / need over the components (10,000,000,000 when none
// limits), and the limiting article's code.
struct MaximumProduction {
  double minimum = 1e10;
  QString limiting;
  QString text() const;          // the minimum - 0.4999 as a whole number with thousands separators
  QString limitingText() const;  // "Art. Insuff. " + code, the code alone past 15 characters
};
MaximumProduction MaximumProducible(const QList<ProductionLine>& lines, int level);

// The number format of weights: that of the articles' "Peso Unitario" field.
int ArticleWeightFormat();

// "x confezioni": a quantity in packages of piecesPerPackage (when above 0): with decimals as it
// is, else the whole number nearest to value + 0.499999.
double QuantityInPackages(double quantity, double piecesPerPackage, bool decimals);

}  // namespace warehouse
