#pragma once
// The production launch: the articles to produce handed over in "NfDisLav.tmp" (16 lines a row),
// loaded as finished products (kind 6) and their components unloaded (kind 7) through the stock
// update, the line of the production log "LancProd.log", the production number raised.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "storage/archive_types.h"
#include "warehouse/typed_article.h"

namespace warehouse {

// One row of the articles to produce: code, description, quantity, unit, reference, the six
// additional columns, the four category entries and the bill-of-materials chain.
struct ProductionRow {
  QStringList cells;  // columns 1..16 of the grid
  QString code() const { return cells.value(0); }
  QString quantityText() const { return cells.value(2); }
};
inline constexpr int kProductionRowValues = 16;

// "NfDisLav.tmp" in the temporary folder.
QString GetProductionListFileName();
// The rows of a hand-over file; a row with fewer values is padded.
QList<ProductionRow> ReadProductionListFile(const QString& path);
// A row filled from an article: code, description, the quantity (1 when empty), unit, the
// reference, fields 73-78, the category entries of fields 16-19 (lists 6, 3, 4, 5; the active
// warehouse instead of field 19 while one is active), no chain.
ProductionRow ProductionRowFromArticle(storage::PuntElem article, const QString& quantity, const QString& reference);
// Committing a typed cell of the articles grid (column 1..16 of row): in rows after the first a
// lone "+" copies the cell above, any other text is cleaned; the code is upper-cased, the
// quantity takes the quantity format and the unit the unit case rule. The answer says what to
// look up: the typed code, or the description typed while the code is blank.
using ProductionLookUp = TypedArticleLookUp;
ProductionLookUp CommitProductionCell(QList<ProductionRow>& rows, int row, int column, const QString& text);
// The article of a typed code or description (FindTypedArticle), the search without stock filter.
inline storage::PuntElem FindProductionArticle(const QString& text, ProductionLookUp how) {
  return FindTypedArticle(text, how, false);
}
// The row filled from the article found by a look-up; an empty quantity becomes the code's pieces
// per package when the archive has the package code field, else 1.
void FillProductionRow(ProductionRow& row, storage::PuntElem article, ProductionLookUp how, const QString& reference);

// "Copia su" / "Aggiungi su": the rows with a code written as an article list (".Laa"), replacing
// or appending to it; false when nothing was written (reported).
bool WriteProductionList(const QString& fileName, const QList<ProductionRow>& rows, bool append);
// "Incolla da": the rows of an article list, each with the given reference; empty when the file
// cannot be read.
QList<ProductionRow> ReadProductionList(const QString& fileName, const QString& reference);
// The current document's lines as rows (the list readers and the import leave them there).
QList<ProductionRow> ProductionRowsFromDocumentLines(const QString& reference);
// "Importa Dati": the lines of a text file read with the line-import settings, as rows; empty
// when nothing was imported.
QList<ProductionRow> ImportProductionRows(const QString& reference);
// "Etc": the label printing of the rows' articles; false when no quantity is typed.
bool PrintProductionLabels(const QList<ProductionRow>& rows);

// "Crea Ordine": the work-list rows (grid cells, column 0 the row number) whose "Ordinare" is at
// least 0.0001 written as a list of document lines, quantity "Ordinare", price and last cost
// "Costo Ultimo", the warehouse of field 19 (the active one when 0); replaces the file. False when
// nothing was to order or the write failed.
bool WriteOrderList(const QString& fileName, const QList<QStringList>& workRows);
// "Scelta Magazzini": the warehouses of the rows chosen in the movement dialog (loading), each
// row's column 15 then holds its warehouse entry; false when cancelled.
bool ChooseProductionWarehouses(QList<ProductionRow>& rows);
// "Sposta Merce fra Magazzini": the rows' goods moved with the production number and date.
bool MoveProductionGoods(const QList<ProductionRow>& rows, int number, const QDate& date, const QString& description);
// The "Info" page's panel of an article: prices 1-5, average sale price, last three costs and
// their dates, average costs, stock, suppliers (shortened past maxSupplierChars with "..."), and
// the stock of each warehouse "(q1/q2...)". Empty for none.
QStringList ProductionArticlePanel(storage::PuntElem article, int maxSupplierChars);
// The explosion level as the form shows it: outside 1..12, 12.
int ShownExplosionLevel(double kept);

// The launch ("Lancio della Produzione") of the rows on a date; false when nothing was launched
// (production not to be changed by the user, no quantity typed, no rows, the confirmation
// refused, or the stock update failed).
bool LaunchProduction(const QList<ProductionRow>& rows, const QDate& date, const QString& description);
// The production log "LancProd.log" in the documents folder, one line a launch.
QString ProductionLogFile();
// The log line: description + " N. " + number + " del " + date + " Artc. " + each code + ", ".
QString ProductionLogLine(const QString& description, int number, const QDate& date, const QStringList& codes);

// The form TFormDisLav on the rows handed over, with the production description, installed by
// its form.
std::function<void(const QList<ProductionRow>& rows, const QString& description)>& InstalledProductionForm();
// The production description: the caller's when not blank, else the one kept, else "Produzione".
QString ProductionDescription(const QString& given);

// A work-list row ("Distinta di Lavorazione") of a component total: "Codice", "Descizione",
// "Esistono", "Servono", "Restano", "Ordinare", "U.M.", "Cod.For.", "Fornitori", "Costo Ultimo",
// "Rif.Doc.", the six additional columns, "Peso", "Tot.Peso"; quantities in packages with
// "x confezioni".
QStringList WorkListTitles();
QStringList WorkListRow(storage::PuntElem article, double needed, const QString& reference, bool packages,
                        bool decimals);

}  // namespace warehouse
