#pragma once
// Municipalities: the shipped lists of Italian towns (postcodes "Cap2021.cap", cadastral codes
// "Capcf02.cap"), a binary search by a reduced key that answers at once on a unique hit, and
// the rows the list window shows and saves back.
#include <QString>
#include <vector>

#include "core/state.h"

namespace masters {

struct MunicipalitiesState {
  QString FoundTown;
  QString FoundTownCode;  // postcode or cadastral code, five characters as stored
  QString FoundProvince;
  QString FoundRegion;
  QString GridSearchPhrase;   // the window's phrase search starts from the typed town
  int LastProbedRecord = -1;  // -1 when the search did not run
  bool Confirmed = false;
  long long RecordsRead = 0;  // records read by the searches of the run (for the benchmark)
};
MunicipalitiesState& Municipalities();

// One list file and its record format.
struct MunicipalityListFile {
  QString path;
  bool newFormat = false;  // 106-byte records with 100 characters (postcodes "Cap2021.cap")
  int recordSize() const { return newFormat ? 106 : 56; }
  int textLength() const { return newFormat ? 100 : 50; }
  int nameWidth() const { return newFormat ? 90 : 40; }
};

// The list of a lookup: postcodes ("Cap2021.cap", then the older names) or cadastral codes.
MunicipalityListFile ChooseMunicipalityFile(bool postcodeList);

// Upper case, only "0"-"9" and "A"-"Z": blanks (also stored as "+"), apostrophes, dashes, dots
// and accented letters drop out.
QString MunicipalitySearchKey(const QString& town);

struct MunicipalityRow {
  QString town;  // as shown: "+" read as a blank, trimmed
  QString province;
  QString code;  // five characters as stored
  bool operator==(const MunicipalityRow&) const = default;
};

enum class MunicipalitySearchMode { Exact, Dash };
// Searches FoundTown in the file; on a unique hit fills the Found globals and answers true.
// searchRan is set when the file was opened and the town was not blank.
bool SearchMunicipality(const MunicipalityListFile& file, MunicipalitySearchMode mode, bool& searchRan);

// The live records ("A" skipped) in file order; false when the file cannot be read.
bool ReadMunicipalityRows(const MunicipalityListFile& file, std::vector<MunicipalityRow>& rows);
// Rewrites the list from the rows: rows with a blank town dropped, sorted by search key, names
// upper case with "+" for blanks; written whole to a temporary file and then put in place of the
// old one (kept as ".Bak"). Says so and answers false when it cannot be written.
bool SaveMunicipalityRows(const MunicipalityListFile& file, std::vector<MunicipalityRow> rows);

// The list window: shows the rows, lets the user choose one (and save the list when allowed).
class MunicipalityDialog {
 public:
  virtual ~MunicipalityDialog() = default;
  // The index of the chosen row, or -1 when cancelled.
  virtual int run(const MunicipalityListFile& file, std::vector<MunicipalityRow>& rows, int lastProbed) = 0;
};
void InstallMunicipalityDialog(MunicipalityDialog* dialog);  // not owned; nullptr for none

// The caller's entry: true when the town was found once (and the dialog not forced) or chosen.
bool LookUpMunicipality(const QString& town, bool postcodeList, bool forceDialog);

}  // namespace masters
