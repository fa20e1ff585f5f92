#pragma once
// Articles made from or tied to the line editor's rows: an article created from a row's data,
// every "New" row created in turn, a row associated with an existing article (its code kept as
// a supplier code), ambiguous codes checked, the row's bill of materials edited and a new
// production-lot article placed. Each is a routine a menu item calls directly.
#include <QString>

namespace entry {

class LineEditorGrid;

// The article field a row's price presets for the applied list: 7..10 for lists 2..5, the last
// cost for list 7, else "Prezzo 1" (always in mode "a fasce"); and a category cell's number.
int PriceFieldOfList(int list, int lineDiscountMode);
QString LeadingNumber(const QString& text);

// "Crea con Dati riga": the master-record form on a new article preset from the row; true when
// an article was saved.
bool CreateArticleFromRow(LineEditorGrid& grid, int row, bool insertInSuccession);
// "Crea tutti in Successione" / "Crea tutti in Modo Automatico": after the question, every "New"
// row created in turn; the rows created.
int CreateAllNewArticleRows(LineEditorGrid& grid, bool insertInSuccession);

// "Associa nuovo Articolo \"New\"": the chosen article placed in the row keeping its figures, and
// the row's former code (with the supplier prefix) recorded as a supplier code. True when done.
bool AssociateRowArticle(LineEditorGrid& grid, int row);

// "Articolo Duplicato nel Dettaglio": the number of ambiguous codes met before the user stopped.
int CheckDuplicateArticleCodes(const LineEditorGrid& grid);

// "Distinta Base": the bill-of-materials form for the row's article; true when it returned OK.
bool EditRowBillOfMaterials(LineEditorGrid& grid, int row);
// The bill column's reference: 0 read as "no reference" (99999999); a bad text counts as 0.
int BillReferenceOfCell(const QString& text, bool& bad);

// The article of each used row whose code is found marked shown and selected (every other
// article unmarked); the number marked. The archive's current element becomes its first.
int SelectRowArticles(const LineEditorGrid& grid);

// The menu command for a new production lot: the new article placed in the row; true when placed.
bool CreateProductionLotArticle(LineEditorGrid& grid, int row);

}  // namespace entry
