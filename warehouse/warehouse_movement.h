#pragma once
// The warehouses of the document lines: the dialog "Movimentazione dei Magazzini" as a model
// (the rows, their choices and their checks), the move of goods between two warehouses, and the
// active warehouse that new lines get.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "warehouse/stock_update.h"

namespace warehouse {

// The types of "Movimentazione dei Magazzini", as its callers number them.
enum class MovementType : int {
  UnloadFrom = 0,      // choose the warehouse each line is unloaded from
  Move = 1,            // move between warehouses, unloading and loading
  LoadInto = 2,        // choose the warehouse each line is loaded into
  MoveLoadOnly = 3,    // a move, its loading part only
  MoveUnloadOnly = 4,  // a move, its unloading part only
};
// The active warehouse from a stored code: 0..999 active (index = code), 1000 and more not
// active (index = code - 1000), negative none; back as the code to store (the locked source
// warehouse when it is locked), and "Attivo: " + its name or "--> Nessun Magazzino Attivo <--".
void SetActiveWarehouse(int code);
int GetActiveWarehouseCode();
QString GetActiveWarehouseCaption();

// What the dialog does with its rows: the warehouse each is unloaded from, or loaded into, or
// the two warehouses it moves between (whichever part of the move its type makes).
enum class MovementMode { UnloadFrom, Move, LoadInto };

struct WarehouseMovementState {
  QString LineWarehouseList;  // the lines' warehouses in list order, each followed by "|"
  int ActiveWarehouseIndex = 0;
  bool ActiveWarehouseOn = false;
};
WarehouseMovementState& WarehouseMovement();

void CollectLineWarehouses();
void ApplyLineWarehouses(const QString& list);

// w + "-" + the stock field's name ("Mag." for the word), shortened to 72 / the warehouse count;
// empty outside 1..the count.
QString GetWarehouseTitle(int warehouse);
// The number before the "-" of a choice cell; 0 when none.
int WarehouseOfChoice(const QString& cell);

struct MovementRow {
  QString code;
  QString description;
  QString quantityText;
  QStringList stocks;  // of each warehouse, as stored
  QString source;      // "Scarica da" (or the only choice column)
  QString target;      // "Carica su" of a move
  bool bad = false;
};

struct MovementDialogModel {
  MovementType type = MovementType::UnloadFrom;
  MovementMode mode = MovementMode::UnloadFrom;
  bool unload = false;  // "lo Scarico" of a move
  bool load = false;    // "il Carico" of a move
  int warehouses = 0;
  QList<MovementRow> rows;
  bool numberError = false;

  bool anyBad() const;
};

// The rows of the current lines and their preset choices; the error text when the dialog
// cannot open ("Magazzini dopo la \"Quantità Attuale\" non definiti", "Selezionare prima gli
// articoli nel dettaglio").
QString PrepareMovementDialog(MovementType type, MovementDialogModel& model);
// Rewrites the row's choice cells as titles and marks it bad when its source is not a
// warehouse, (unloading) its quantity exceeds the source's stock, or (moving) its target is not
// a warehouse or is the source.
void ValidateMovementRow(MovementDialogModel& model, int row);
// The chosen warehouses of the unloading and loading modes, "|"-joined ("0" for a blank choice).
QString ChosenWarehouseList(const MovementDialogModel& model);

// The move of the confirmed rows over the current lines: loads (kind 12, "CM-") and unloads
// (kind 13, "SM-") through the stock update, composite articles moved as themselves.
void MoveGoodsBetweenWarehouses(const MovementDialogModel& model, const QString& documentNumber, int day, int month,
                                int year, const QString& description);

// The windows, installed by the forms: the movement dialog (true when confirmed, the rows as
// the user left them) and "Scelta Magazzino Attivo" (the index and the box). Not installed:
// cancelled.
struct MovementDialogs {
  std::function<bool(MovementDialogModel& model, bool editable)> showMovement;
  std::function<bool(int& index, bool& active)> chooseActive;
};
MovementDialogs& InstalledMovementDialogs();

}  // namespace warehouse
