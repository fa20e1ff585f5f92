#pragma once
// The company list: several companies side by side, each with a description, a working folder
// (empty: the default folder of its place in the list) and an active flag, kept in
// "Aziende.Dat" of this station's settings folder with the list options in "ParamAziende.Dat";
// the naming and creation of a new company's working folder; and the list page of the company
// setup dialog ("   Aziende   "), whose operations that dialog calls.
#include <QString>
#include <QStringList>
#include <vector>

#include "setup/setup_state.h"

namespace setup {

// One company of the list; its index is its place.
struct CompanyEntry {
  QString Name;
  QString Folder;  // empty: DefaultCompanyFolderName(index)
  QString Active;  // "N" switched off; anything else active
  bool isActive() const;
  bool isEmpty() const;
  // The "S/N." column: "S" active, "N" switched off, nothing for a removed company's empty row.
  QString activeMark() const;
};

// The list as the chooser uses it: index i of allNames and folders is company i; activeNames
// holds the filled names of the active companies. An empty or missing list is the single
// company 0, named after its own first heading line, in the default folder.
struct CompanyNameLists {
  QStringList activeNames, allNames, folders;
};
CompanyNameLists ReadCompanyList();
// The entries as the file holds them (empty when it is missing or its count is 0); an entry whose
// name was never typed is named by CompanyOwnName.
std::vector<CompanyEntry> ReadCompanyEntries();
// The name company `index` (its folder as the list stores it) has in its own data, its first
// heading line: the letterhead when the program runs on it, else the identity kept in its folder;
// empty when it has none.
QString CompanyOwnName(const QString& folder, int index);
// A list file that is there and cannot be read whole (a pipe, a device, a folder, a file far
// beyond a list's size) is told once a run, naming it ("Il file delle Aziende ..."), and read as
// no list; the list is never written over it.
inline constexpr qint64 kMostCompanyListBytes = qint64(1) << 20;
inline const QString kCompanyListWhat = QStringLiteral("delle Aziende ");
QString CompanyListPath();        // SysFolder + "Aziende.Dat"
QString CompanyListParamsPath();  // SysFolder + "ParamAziende.Dat"

// ".Archivi" for index 0, ".Archivi_" + at least two digits after it (".Archivi_01").
QString DefaultCompanyFolderName(int index);
// A folder text that counts as a default folder: blank, or beginning with ".ARCHIV" (any case).
bool IsDefaultCompanyFolder(const QString& folder);

// "ParamAziende.Dat": the five options reset, then read when the file opens; the company values
// of core (index, name, same customisation) follow them.
void LoadCompanyListParams();
// The options read again for a window that shows them, the company chosen last in this run kept.
void ReloadCompanyListParams();
// Writes the five options; "Nel salvataggio parametri Aziende" and false on failure.
bool SaveCompanyListParams();
// LoadAskCompanyAtStart (setup_services.h): LoadCompanyListParams, then AskCompanyAtStart; the
// program starts on the last company chosen.

// Creates and fills a new company's default working folder (index 1 and above): the template
// "Archivi2" of the data folder copied in, "DocPdf", "Pdf" and "Xml" (with the template's Xml
// files), an identity of its own with heading line 1 = name and nothing else (never the current
// company's data), and kCompanySetupMarker; the current company's identity is not changed. A
// default folder that exists and holds files (a removed company's) is not used silently: the user
// reuses it ("Si"), takes the next free default folder ("No") or gives up ("Annulla"). Returns
// the folder text the entry must keep: empty for its own default folder, the other default
// folder's name, or empty with ok false when cancelled or not created.
QString CreateCompanyFolder(const QString& name, int index, bool& ok);
// The mark a new company's folder carries until its first opening gives it its archives: an
// archives folder without archives is otherwise asked about, never filled silently.
inline const QString kNewCompanyMarker = QStringLiteral("NuovaAzienda.txt");
bool IsNewCompanyFolder(const QString& folder);  // folder: a resolved path
void ClearNewCompanyMarker(const QString& folder);
// The mark a company's folder carries until its first opening has shown the company's data
// window, as the first start of an installation does with the same file in the "Altri" folder.
inline const QString kCompanySetupMarker = QStringLiteral("DatiUtente.txt");

// The company entry dialog ("Dati Azienda"): true when confirmed, with the entered values.
struct CompanyEntryValues {
  QString name;
  QString folder;  // empty: the default folder
  bool active = true;
};
class CompanyEntryDialog {
 public:
  virtual ~CompanyEntryDialog() = default;
  virtual bool run(CompanyEntryValues& values) = 0;
};
void InstallCompanyEntryDialog(CompanyEntryDialog* dialog);  // not owned; nullptr for none
// The dialog's rules, for the window: "Utilizza una cartella di lavoro personalizzata" ticked
// for a filled folder that is not a default one; the error that keeps the dialog open (empty
// when it may close); the name derived from a folder ("C:\Dati\Ditta Rossi\" -> "Ditta Rossi").
bool IsCustomCompanyFolder(const QString& folder);
QString CompanyEntryError(const QString& name, bool customFolder, const QString& folder);
QString CompanyNameFromFolder(const QString& folder);
// EditCompanyEntry: the dialog filled with the three values; the folder comes back empty
// unless a custom folder was chosen.
bool EditCompanyEntry(const QString& name, const QString& folder, bool active, CompanyEntryValues& entered);

// The list page of the company setup dialog, edited in memory and written when the dialog is
// confirmed. Row r (from 1) is company r - 1; rows of removed companies stay as empty rows.
class CompanyListPage {
 public:
  // "Chiedi Azienda all'avvio" and the rows from the files; a row without a folder shows its
  // default folder.
  void LoadCompanyGrid();
  // "Crea una nuova Azienda": the entry dialog, a new row, its folder created when default.
  bool AddCompany();
  // "Modifica dati Azienda" on the selected row.
  bool ModifyCompany();
  // The remove button: after "Confermi la cancellazione dell'Azienda "<name>"" the row is emptied;
  // its folder and the later companies' indexes stay.
  bool DeleteCompany();
  // "Azienda duplicata "<name>"" for the first pair of equal names (case and blanks ignored).
  bool CheckDuplicateCompanies();
  // Writes "Aziende.Dat" (after the duplicate check, a warning only) and, when the ask box
  // changed, "ParamAziende.Dat". False after "Nel salvataggio della lista delle Aziende", or when
  // a list file that cannot be read stands in its place (told, naming it, and kept).
  bool SaveCompanyList();
  // "Azienda Attiva" of the selected row.
  void SetSelectedActive(bool active);
  bool SelectedActive() const;
  // The warning shown while the selected company is switched off.
  static QString InactiveWarning();

  std::vector<CompanyEntry> rows;
  int selectedRow = 0;      // index into rows
  bool askAtStart = false;  // "Chiedi Azienda all’avvio"

 private:
  int lastFilledRow() const;  // -1 when none
  bool loadedAskAtStart_ = false;
};

}  // namespace setup
