#pragma once
// The list of an archive's chosen records (TFormStAnag, "Stampa Anagrafica"): one row a
// record, one column a field of the entry form; the columns chosen, ordered and sized; the
// table fields shown as values or comments, the numbers cleaned; the settings kept per archive
// and list kind in "Pst_" + record class + "_" + kind + the company suffix + ".dat"; and what
// its prints draw.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "storage/archive_types.h"

namespace masters {

struct MasterListSettings {
  QString exportFile;           // Edit1
  QString otherDelimiter;       // Edit2
  int layout = 0;               // RadioGroup1_Tp: 0 delimited, 1 fixed width
  int qualifier = 0;            // RadioGroup2_Qu: 0 none, 1 single quote, 2 double quote
  int delimiter = 0;            // RadioGroup3_Del
  bool wholeTitles = false;     // CheckBox1 "descrizione campi intera"
  bool fieldNamesFirst = true;  // CheckBox2 "Nomi campo nella prima riga"
  bool tablePrint = false;      // CheckBox3 "Stampa Tabellare"
  bool customOrder = false;     // CheckBox_ClPers
  bool minimise = false;        // CheckBox_MinCmp
  bool oneLine = false;         // CheckBox_riga
  QString columnOrder;          // positions, each followed by "|"
  int tableChoice = 0;          // RadioGroup_Cat: 0 value, 1 value and comment, 2 comment
  int numberChoice = 0;         // RadioGroup5_Nm: 0 no, 1 comma only, 2 point only
  bool standardExport = false;  // CheckBox_ExpStd
};

// The list of one run of the window. Its rows are texts, a text that repeats down its column (a
// unit, a category, a figure) held once for all its rows, so that a list of every article costs
// what its texts cost; the window's grid reads them through a model, no item a cell.
struct MasterList {
  storage::PArchivio archive = nullptr;
  int kind = 0;  // 0 the list, 1 the articles under stock
  QString settingsPath;
  MasterListSettings settings;
  QList<QStringList> rows{QStringList()};  // rows[0] the titles, then a row a chosen record
  int columns = 0;
  std::vector<int> columnFields;  // the field of each column (0 for "N.")
  QString selection;              // column-selection text, "S"/"N" a column
  std::vector<int> order;         // the order grid: the position shown as column r (r from 1)
  // The rows and the columns' fields in their loaded order, once the columns were reordered.
  std::optional<QList<QStringList>> loadedRows;
  std::vector<int> loadedFields;
  int loadedTableChoice = 0, loadedNumberChoice = 0;
  QString caption = QStringLiteral("Stampa Anagrafica");
  QString helpPage;
  int lineSpacing = 1;  // "interlinea"
  int fontSize = 10;    // "dimesione caratteri"

  int rowCount() const { return int(rows.size()) - 1; }  // records
  int columnCount() const { return columns; }
  QString cell(int row, int column) const;  // row 0 the titles
  void setCell(int row, int column, const QString& text);
};

// The list for the archive's chosen records (from its current element on): settings read, the
// grid set up and loaded, the remembered column selection applied.
void PrepareMasterList(MasterList& list, storage::PArchivio archive, int kind);
QString MasterListSettingsPath(storage::PArchivio archive, int kind);
void ReadMasterListSettings(MasterList& list);
bool WriteMasterListSettings(const MasterList& list);
QStringList MasterListSettingsLines(const MasterList& list);
// The remembered column selection of the kind (articles, clients, suppliers, others).
QString& RememberedListColumns(storage::PArchivio archive, int kind);

// Fills the rows from the chosen records, each value through TransformListCell.
void LoadMasterListData(MasterList& list);
QString TransformListCell(storage::PArchivio archive, int field, const QString& value, int tableChoice,
                          int numberChoice);
// "Rivisualizza" is offered while the choices differ from those of the loaded data.
bool MasterListReloadOffered(const MasterList& list);

// The order grid from the saved order line; the grid's columns put in that order.
void ParseColumnOrder(MasterList& list);
QString ColumnOrderText(const MasterList& list);
void ApplyColumnOrder(MasterList& list);
// The field of the loaded column n (the column as loaded, before any custom order).
int LoadedColumnField(const MasterList& list, int n);

struct ListColumnWidths {
  std::vector<int> widths;
  int total = 0;
  int count = 0;
};
ListColumnWidths ComputeListColumnWidths(const MasterList& list, bool separator, bool minimise);
// "Stampare n colonne (Tot. t caratteri)" or "Numero di colonne da stampare: n".
QString MasterListWidthLabel(const MasterList& list);
// Text columns: bit i set when column i holds a text field.
std::vector<bool> MasterListTextColumns(const MasterList& list);

// What the two prints of the list draw: the rows (0 the titles) up to the last filled one, the ticked
// columns and their alignment (text columns left, the others right).
struct MasterListPrintData {
  QList<QStringList> rows;
  std::vector<int> columns;
  std::vector<bool> textColumns;
};
MasterListPrintData MasterListPrintDataOf(const MasterList& list);

// Articles under their minimum stock; true to go on.
bool FilterUnderStock(storage::PArchivio archive, bool filter);

// "Etichette", "Moduli", "Lettere" on the same records; the current element is put back.
enum class MasterListOtherPrint { Labels, Forms, Letters };
void PrintMasterListOn(MasterList& list, MasterListOtherPrint what);

// The window; TFormStAnag installs itself.
class MasterListDialog {
 public:
  virtual ~MasterListDialog() = default;
  virtual void run(MasterList& list) = 0;
};
void InstallMasterListDialog(MasterListDialog* dialog);  // not owned; nullptr for none
void ShowMasterListPrint(storage::PArchivio archive, int kind);

}  // namespace masters
