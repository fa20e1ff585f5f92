#pragma once
// The master-data import from text: new elements of an archive (clients, suppliers, articles,
// contacts, staff) from the lines of a file, or the fields of chosen elements updated from it;
// the articles' prices cleaned, multiplied and divided (METEL price lists). The elements are
// found by their key through a map built once a run, and written through the archive engine.
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/text_layouts.h"
#include "storage/archive_types.h"

namespace exchange {

// " Ricerca gli elementi per: " and " Importare: ".
inline constexpr int kOnlyNewElements = 0, kAllElements = 1;
// Over this many lines the new elements are not kept in memory: the archive is reloaded at the end.
inline constexpr int kLargeMasterFileLines = 10000;
inline constexpr int kMasterWaitLines = 3000;

struct MasterImportParameters {
  bool import = true;                 // false: the chosen elements are updated
  QString dataFile;                   // Edit1_NfImp
  TextLayoutOptions options;          // delimiterSet MasterData
  FieldLayout layout;                 // StringGrid1: one row per archive field
  int importKind = kOnlyNewElements;  // RadioGroup1
  int searchKey = 0;                  // RadioGroup2: 0 code, 1 name/description, 2 VAT number/bar code
  bool skipFirst = false;             // CheckBox3 with SpinEdit1 (options.skipLines)
  bool confirmEach = false;           // CheckBox2
  bool monitor = false;               // CheckBox1
  bool filterOn = false;              // CheckBox_Frase
  bool startsOn = false;              // CheckBox1_Iniz
  QString startsWith;                 // Edit_Iniz1
  bool containsOn = true;             // CheckBox2_Cont
  QStringList contains{QString(), QString(), QString()};  // Edit_Cont2a..c
  bool cleanPrices = false;                               // CheckBox8
  bool multiplyPrices = false;                            // CheckBox7
  QString multiplier = QStringLiteral("0");               // Edit4
  bool divisorOn = false;                                 // CheckBox13
  QString divisorPosition, divisorLength;                 // Edit5, Edit6
  bool metel = false;                                     // CheckBox6
  bool rangeOn = false;                                   // CheckBox9 with SpinEdit3 .. SpinEdit4
  int rangeFrom = 1, rangeTo = 1;
  bool preview = true;            // CheckBox4 "Anteprima file txt"
  bool namesOnFirstLine = false;  // CheckBox5 "Nome campi sulla prima riga"
};

// The field layout of the archive: its field names and lengths.
FieldLayout MasterFieldLayout(storage::PArchivio archive, bool import, int kind);
// The archive's field number of the search key ("Cod. Articolo", "Descrizione", "Cod. a Barre"
// for articles; "Codice", "Nome", "Partita IVA" for the others); 0 when the archive lacks it.
int MasterKeyField(storage::PArchivio archive, int searchKey);
bool IsArticlesArchive(storage::PArchivio archive);
// The help page of the import ("archivi2\\importa_<kind>_arc.html") or the update
// ("archivi2\\aggiorna_dati_<kind>.html") of the archive's elements.
QString MasterImportHelpPage(storage::PArchivio archive, bool import);
// The archive's price fields (articles only).
bool IsMasterPriceField(storage::PArchivio archive, int field);

// "Leggi solo le righe che ...": "iniziano con" and then every "contengono" text, upper case.
bool LinePassesFilter(const MasterImportParameters& p, const QString& line);
// The price steps on a price text: multiplied, then divided by the divisor read at its place of
// the line when that is at least 1. error when a text is no number.
double MasterPriceValue(const MasterImportParameters& p, const QString& text, const QString& line, bool& error);
// "Valore numerico errato (" + text + ")" for a multiplier, divisor position or divisor length in
// use that is no number (0 is then used); called before a run and a preview.
void WarnBadPriceNumbers(const MasterImportParameters& p);

// "Listini   METEL°": the fixed-width layout of METEL price lists.
void ApplyMetelLayout(MasterImportParameters& p, storage::PArchivio archive);

struct MasterImportResult {
  int linesRead = 0;
  int added = 0;
  int updated = 0;
  bool stopped = false;
  QStringList log;  // " Risultati "
};
// What the window shows while a run goes on: with "Monitorare il risultato" or "Chiedere
// conferma" each record read and the count so far.
struct MasterImportWatch {
  std::function<void(const QString& record, int linesRead)> recordRead;
};
// One run; the elements to update carry the selection mark. Nothing when the data file is blank.
MasterImportResult RunMasterImport(storage::PArchivio archive, const MasterImportParameters& p,
                                   const MasterImportWatch& watch = {});
// The wait window's text of a long run: "Importo i dati " + the time since the start (hh:mm:ss).
QString MasterImportProgressText(qint64 elapsedMilliseconds);

// "Visualizza in tabella": the records of the preview read into a table, nothing written.
struct MasterPreviewTable {
  QStringList titles;       // "N." then one per archive field, "[L.C./longest]" on the read ones
  QList<QStringList> rows;  // "N." then the field values
  QString tooLong;          // the fields read longer than their archive length ("" when none)
  int rangeTo = 0;          // the range becomes 1 .. rangeTo
};
// fieldNames: the titles of the field columns (the archive's names, or the grid's as shown with
// "Nome campi sulla prima riga"); firstThousand: "Visualizza solo i primi 1000".
MasterPreviewTable PreviewMasterImport(storage::PArchivio archive, const MasterImportParameters& p,
                                       const QStringList& previewLines, const QStringList& fieldNames,
                                       bool firstThousand);

}  // namespace exchange

namespace exchange {

// The ".fpi" file of the parameter file name, in the archives folder unless qualified.
QString MasterImportParameterPath(const QString& parameterFile);
QStringList MasterImportParameterLines(const MasterImportParameters& p, bool automatic, bool succession);
// The price options cleared again for an archive other than the articles'.
void ReadMasterImportParameterLines(MasterImportParameters& p, storage::PArchivio archive, const QStringList& lines);
bool SaveMasterImportParameters(const MasterImportParameters& p, const QString& parameterFile);
// "Attenzione! Parametri d'importazione non trovati (" + path + ")" when it cannot be read.
bool LoadMasterImportParameters(MasterImportParameters& p, storage::PArchivio archive, const QString& parameterFile);

// The window TFormImpTxt on the parameters of a run; installed by its form.
struct MasterImportWindowRequest {
  storage::PArchivio archive = nullptr;
  MasterImportParameters& parameters;
  QString parameterFile;
};
std::function<void(MasterImportWindowRequest&)>& MasterImportWindow();
// The menus' "Importa" and "Aggiorna" of clients, suppliers, articles and contacts.
void OpenMasterImport(storage::PArchivio archive, bool import);

}  // namespace exchange
