#pragma once
// The state of the one search of the program (created once, reused by every entry): the
// archive being searched, the term being run, the counters and flags read by the callers,
// the choices of the dialog's controls, the results grid's texts and the memories kept while
// the program runs (recent values per kind group, field position per kind group).
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/state.h"
#include "storage/archive_types.h"

namespace masters {

enum class SearchCompareMode { Text, Number, Date };

// One row of terms of the dialog: field chooser index (0 = all fields, k = list position k),
// condition chooser index (0..21) and the text of the value box.
struct SearchTermRow {
  int fieldIndex = 0;
  int conditionIndex = 1;
  QString value;
};

// What the dialog's controls hold; the form shows these and writes the user's changes back.
struct SearchControls {
  std::array<SearchTermRow, 3> terms{};  // main, second ("and"), third
  bool singleSelection = true;           // CheckBox1
  bool showResults = true;               // CheckBox3 "Visualizza Risultati"
  bool goToTop = true;                   // CheckBox2 "Vai all'inizio dopo ogni ricerca"
  bool optimiseColumns = true;           // CheckBox_Otmz
  bool showOriginalDuplicates = false;   // CheckBox_dpl
  bool selectIfOnlyOne = false;          // CheckBox4 "Seleziona se trovato uno solo"
  bool onlyLettersDigits = false;        // CheckBox_RicA1 "Ricerca solo lettere e numeri"
  bool showColours = false;              // CheckBox_VisColr "Visualizza Colori"
  bool showPhotos = false;               // CheckBox_VisFoto
  bool groupSearchFirst = false;         // CheckBox_RicCat
  bool composedZeroStock = false;        // CheckBox_VisArtCmp
  bool composedZeroStockShown = false;
  bool lockShown = false;   // CheckBox_Blocca shown
  bool lockTicked = false;  // CheckBox_Blocca ticked
  int stockChoice = 0;      // RadioGroup_gia: 0 "qualsiasi", 1 "solo > 0"
  bool stockShown = false;
  int activeChoice = 2;  // RadioGroup1_Attv: 0 "si", 1 "no", 2 "tutti"
  bool activeShown = false;
  QString activeCaption = QStringLiteral(" Attivi ");
  QString activeHint;
  bool newShown = false;          // SpeedButton3 "Nuovo"
  bool groupButtonShown = false;  // Button_RicGruppi
  bool quickButtonShown = false;  // Button_RicRapida
  bool groupCheckShown = false;   // CheckBox_RicCat
  bool photoToolsShown = false;   // BitBtn6, CheckBox_VisFoto, Button_InsFoto
  QString caption;                // the form's caption and the titles made from it
  QStringList recentValues;       // the list of the value boxes, most recent first
  bool recentValuesChanged = false;
};

// The texts of the results grid (the hidden text store): row 0 the header, column 0 the row
// numbers, column 1 the marks, column c >= 2 the field at search-list position c - 1.
struct SearchGrid {
  int rowCount = 31;
  int columnCount = 2;
  // [row][column]; the field texts (columns >= 2) of rows past the first ones are read from
  // their element when first used: read them through GridText (masters/search_results.h).
  std::vector<QStringList> cells;
  std::vector<storage::PuntElem> resultOrder;  // elements of the result, row 1 first
  std::vector<char> unread;                    // per row: field texts not read yet
  std::vector<int> widths;                     // column widths in pixels
  int currentRow = 1;
  int currentColumn = 2;
  int topRow = 1;
  int highlightedColumn = 2;
  int rowColour = 0x00EFEFEF;  // colour of the archive kind, 0x00BBGGRR
};

struct SearchState {
  storage::PArchivio archive = nullptr;
  int condition = 1;
  bool negated = false;
  QString pattern;
  int patternLength = 0;
  double patternNumber = 0;
  int field = 1;
  SearchCompareMode compareMode = SearchCompareMode::Text;
  bool upperCase = true;
  int foundCount = 0;
  int totalCount = 0;
  QString totalText;  // " / " + totalCount with thousands separators
  bool multipleAllowed = false;
  bool photoInsertAllowed = false;
  bool photoExportAllowed = false;
  bool confirmed = false;
  bool oneFound = false;
  bool insertRequested = false;
  bool active = false;
  bool secondTermShown = false;
  bool thirdTermShown = false;
  int historyBit = 1;
  bool historyBackEnabled = false;         // BitBtn_Prec
  bool historyForwardEnabled = false;      // BitBtn_Succ
  bool defaultConfigurationShown = false;  // Button_DefConf
  bool foundByCode = false;
  bool sorted = false;
  double elapsedHundredths = 0;  // the last search's time for Label_Tempo

  SearchControls controls;
  SearchGrid grid;

  // Kept while the program runs.
  int lastWidthsArchive = -1;                // archive number of the last width load
  int lastRecentArchive = -1;                // NUMARCH of the last preparation that cleared the selection
  std::array<int, 4> fieldPositionByKind{};  // clients, suppliers, staff, the rest
  bool optimiseHeaderFlag = false;           // flips at each "Ottimizza larghezza colonne"
  QString findPhrase;                        // the phrase of "Trova ..."
  int findRow = 0, findColumn = 0;           // where the last hit was
};

SearchState& Search();

}  // namespace masters
