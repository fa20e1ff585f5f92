#pragma once
// The RiBa data files: the two field definition files that come with the installation
// ("RiBaDati.txt" for the creditor's bank data, "RiBaDett.txt" for the columns of a RiBa row) and
// the bank data file of each bank (".drb": the window's options, a marker, then the values).
#include <QList>
#include <QString>
#include <QStringList>

namespace accounts {

// A definition grid: row 0 the titles, then one row per datum with its record type (col 1),
// length (2), "O"/"F" (3), "N"/"A" (4), name (5) and description (6).
using RibaDefinitions = QList<QStringList>;
inline constexpr int kRibaDefRecord = 1, kRibaDefLength = 2, kRibaDefMandatory = 3, kRibaDefKind = 4, kRibaDefName = 5,
                     kRibaDefDescription = 6;

// The definition file of the system data folder, copied there from the installation when it is
// not there yet; empty when neither exists.
QString RibaDefinitionFile(const QString& name);
// Reads the file into grid (emptied first); a missing file leaves it empty. Bad counts are
// reported with the file name and read as 0; a count (or the cells of both) beyond the file's
// lines is a damaged file: "File parametri errato" and an empty grid.
void LoadRibaFieldDefinitions(RibaDefinitions& grid, const QString& fileName);

// The options of the "Parametri" page and the bank's values, as the bank data file keeps them.
struct RibaBankData {
  QString supportName;      // "Nome supporto"
  bool stampHours = false;  // "Ins. ore"
  QString fileName;         // "Nome file Ri.Ba. da creare per la Banca"
  bool skipMandatoryCheck = false;
  bool skipNumericCheck = false;
  bool mergeSameDebtor = false;  // "Accorpa documenti dello stesso cliente con la stessa data di pagamento"
  QStringList values;            // bank data rows 1.. (as many as the definitions give)
};

// The name of the bank data field reduced to a bare base name (letters, digits, blank, "-", "_").
QString RibaBankDataName(const QString& typed);
// The file of a bank data name: the system data folder, extension "drb"; empty for no name.
QString RibaBankDataFile(const QString& name);
// "Creato alle " + the time.
QString StampedSupportName();
// Reads the bank's file: a file that does not open changes nothing; values beyond data.values'
// size are ignored, missing ones become empty. "Ins. ore" is ticked exactly when the stored name
// is blank, and then stamps the name.
bool LoadRibaBankData(const QString& name, RibaBankData& data);
// Rewrites the bank's file; false, after saying so, when it cannot be written (the old file stays).
// An empty name writes nothing and says nothing.
bool SaveRibaBankData(const QString& name, const RibaBankData& data);

}  // namespace accounts
