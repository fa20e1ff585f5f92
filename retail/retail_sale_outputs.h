#pragma once
// What the retail sale hands to the rest of the system: a document filled with its rows, its
// printouts (text list, layout, PDF), the list of articles to produce, the bill of materials of a
// row, and the articles created from typed codes or rows.
#include <QDate>
#include <QString>
#include <QStringList>

#include "retail/sale_grid.h"

namespace retail {

// "Emetti ...": the rows (the marked ones when any) into the program line clipboard, then the
// document editor on a new document of the kind (1 invoice, 2 transport document, 3 order,
// 4 quote) filled from it; when the document was saved the grid is emptied. True when saved.
bool WriteSaleToLinesClipboard();
bool IssueDocumentFromSale(int kind);

// The production list: 16 lines a used row (code, description, quantity, unit, number/year, the
// six additional columns, kind and three categories, an empty line), trimmed and without
// control characters.
QStringList ProductionListLines(const SaleGrid& grid, const QString& numberText, const QDate& date);
// "Produzione Manuale" / "Produzione Automatica": the list rewritten, then the production form;
// nothing opens when the list could not be written.
bool ProduceFromSale(bool automatic);

// The current document header filled from the sale for a layout print (totals, customer,
// number, date; a fiscal code longer than 15 characters to CodiceFisc, else to PartitaIva), and
// the lines from every row.
void FillSaleDocumentForPrint();
// The chosen layout ("Modulo 1..3") and its file name with the ".Pdp" extension.
QString SaleLayoutFile();
enum class SaleLayoutOutput { Printer, Preview, Pdf };
// True when printed; for Pdf the file name is asked ("N. " + number + " " + reference).
bool PrintSaleOnLayout(SaleLayoutOutput output);
// "Stampa" of the "Stampa" page: the layout with the print dialog; the sale posted afterwards
// when "Aggiorna il Magazzino durante la stampa" is checked.
bool PrintSaleFromPage();
// The text list of the sale, as shown in the text preview.
QStringList SaleTextListHeading(const QString& caption, const QString& numberCaption);
void PrintSaleTextList(const QString& caption, const QString& numberCaption);
// "Stampa" of the toolbar: on the layout with "St. su modulo", else the text list.
void PrintSale(const QString& caption, const QString& numberCaption);

// "Stampa Etichette", "Catalogo Foto", "Visualizza Foto" (false when the article is not found).
void PrintSaleLabels();
int ShowSaleCatalogue();
bool ShowRowPhoto(int row);

// "Distinta Base" of a row: its bill reference (column 22; 0 the article's own, a bad text
// reported) edited; true when saved (the row's reference, cost and price set again).
bool EditSaleRowBillOfMaterials(int row);
// "Scelta Magazzini" (move false: a warehouse per row) and "Sposta Merce fra Magazzini".
bool ChooseSaleWarehouses(bool move);

// "Costi" / "Analisi dei Costi" / "Analisi": what each used row earns, in the line editor's
// analysis window titled "Analisi " + the screen's caption; the prices of a repricing from a list
// come back into their rows. True when the rows were repriced. Offered only to a user who may
// see purchase costs (SaleCostToolsShown).
bool AnalyseSaleCosts(const QString& caption);
bool SaleCostToolsShown();

// Article creation: from a typed code (presets by the search options, EAN codes to the barcode),
// and every row whose code is not in the archive (marked "New" in column 0, one question for all),
// each made as "Crea con Dati riga" makes it (retail_sale_tools.h CreateSaleArticleFromRow).
bool CreateArticleFromCode(const QString& code);
int CreateAllSaleArticles(bool automatic);

}  // namespace retail
