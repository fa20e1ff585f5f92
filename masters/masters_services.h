#pragma once
// Services of the master files that other parts call: the analysis-category lists loaded at
// start (masters/analysis_categories.cpp), the payments table (masters/goods_tables.cpp), the printing of an archive's
// list (masters/master_list.cpp) and the quantity price tables (masters/price_tables.cpp).
#include <QString>

#include "storage/archive_types.h"

namespace masters {

// The category list bound to an archive's field, -1 for none; oneBased adds one to a found
// list (masters/analysis_categories.cpp).
int GetCategoryListOfField(storage::PArchivio archive, int field, bool oneBased);
// The caption of category list 0..6, as the user named it or its default (masters/analysis_categories.cpp).
QString GetCategoryListCaption(int list);
// The archive's search with several elements to choose, under that caption; true when the
// user confirmed (ValidoSel on the chosen elements, PElemtr on the first)
// (masters/archive_selection.cpp).
bool SelectArchiveElements(storage::PArchivio archive, const QString& caption);
// Reloads the seven category lists from "CatAnalV.dat"; with countFlag the reload is counted.
void LoadCategoryLists(bool countFlag);
// The list of the archive's chosen elements; listKind 0 the list, 1 the articles under stock.
void MasterListPrint(storage::PArchivio archive, int listKind);
// What ShowPriceTable does; the number is the one the main window's commands pass.
enum class PriceTableMode { ViewAndEdit = 0, ChooseForArticle = 1, LookUp = 2 };
// The quantity price tables: shown to view and edit them or to choose a table for an article, or a
// price looked up without showing anything; the price found (LookUp), PriceTableFound telling
// whether the table could be read (masters/price_tables.cpp).
double ShowPriceTable(int tableNumber, const QString& articleDescription, PriceTableMode mode, double quantity);
// The payments table (payment terms, deadline code, e-invoice payment mode): the chosen row's
// value, or currentValue when cancelled (masters/goods_tables.cpp).
void ShowPaymentTable(const QString& currentValue, QString& result);

}  // namespace masters
