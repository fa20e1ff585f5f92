#pragma once
// Destinations and payments tables: two lookup tables with fixed columns shown by one window
// (TFormTab_D_M): the goods destinations of a client and the business's payment conditions, each
// with its deadline code and electronic-invoice payment mode. A confirmed row comes back as its
// value line ("|"-terminated fields), which the caller splits.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "masters/lookup_tables.h"

namespace masters {

enum class GoodsTableKind { Destinations = 1, Payments = 2 };

struct GoodsTablesState {
  bool GoodsTableConfirmed = false;  // a row was chosen in the last call
  bool GoodsTableEdited = false;     // ... while in edit mode
};
GoodsTablesState& GoodsTables();

// The value columns' titles of a kind (the comment "Commento" follows them).
QStringList GoodsTableTitles(GoodsTableKind kind);
// "Tabella \"Destinazione merce\" " + title, or with "Pagamenti".
QString GoodsTableCaption(GoodsTableKind kind, const QString& title);
int GoodsValueColumns(GoodsTableKind kind);
// The destinations table of a client: "Dm_" + code + "_" + archive number, kept to name characters.
QString DestinationTableName(int clientCode, int archiveNumber);
// The table's rows; a table that cannot be read falls back to the ".tad" copy in the temporary
// folder (withFallback).
LookupRows LoadGoodsTable(const QString& path, GoodsTableKind kind, bool withFallback);

// The payment modes of the electronic invoice, "MPnn description".
const QStringList& EInvoicePaymentModes();
// A picked payment mode applied to a payments row: the code, the conditions when empty (the
// description with a capital letter) and the deadline code when empty ("3" + the code's digits).
void ApplyPaymentMode(LookupRow& row, const QString& pickedItem);
// The filter words of the payments table's radio group.
const QStringList& PaymentFilterWords();
// The window's height with no saved place (the bottom of the screen kept 60 pixels free).
int GoodsFormHeight(int lastFilledRow, int rowHeight, int panelHeight, int formTop, int screenHeight);

// The window.
struct GoodsTableRequest {
  GoodsTableKind kind = GoodsTableKind::Payments;
  QString caption;
  QString path;
  LookupRows rows;
  LookupTableSave save;  // as for the lookup tables
};
struct GoodsTableAnswer {
  bool confirmed = false;
  bool editMode = false;
  LookupRows rows;     // the grid as it stands
  int currentRow = 0;  // index into rows
  bool saved = false;  // the window saved the edited table
};
class GoodsTableDialog {
 public:
  virtual ~GoodsTableDialog() = default;
  virtual GoodsTableAnswer run(const GoodsTableRequest& request) = 0;
};
void InstallGoodsTableDialog(GoodsTableDialog* dialog);  // not owned; nullptr for none

// Shows the table; result keeps currentValue unless a row was confirmed. In edit mode the
// table is saved on confirmation.
void ShowGoodsTable(const QString& title, const QString& tableName, const QString& currentValue, QString& result,
                    GoodsTableKind kind);
void ShowPaymentTable(const QString& currentValue, QString& result);

}  // namespace masters
