#pragma once
// The import of the data that off-line stations leave in the off-line folder: the files found
// per document kind (and the retail sales ".Vd3"), shown by the window "Dati da importare creati
// con il funzionamento in off-line"; on "Importa" each kind's files go through the document
// import, book by book and year by year, and the retail sales to the retail sale screen.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace exchange {

// One list of the window: the retail sales (kind 30) or a document kind 1 to 7.
struct OffLineKindList {
  int kind = 0;
  QString extension;   // "Vd3" or the kind's export extension
  QStringList files;   // names in the off-line folder, as they are on disk
  bool shown = false;  // check box (and page) shown: some file is listed
  bool checked = false;
  QString caption;  // of the check box and of the page
};

// "Parametri": the off-line import's own options (customisation parameters).
struct OffLineImportOptions {
  int RadioGroup5 = 0;     // "il documento" | "un messaggio" | "niente"
  bool CheckBox9 = false;  // "Inserire i nuovi Clienti in modo automatico"
  int RadioGroup3 = 0;     // "Default" | "Cancellare il file " | "Chiedi prima ..." | "Spostarlo ..."
  int RadioGroup4 = 0;     // "Si, con conferma" | "No, importa sempre" | "Si, escludendo i duplicati"
};

struct OffLineWindowState {
  std::array<OffLineKindList, 8> lists;  // [0] retail sales (CheckBox0), [k] kind k
  bool found = false;
  bool reloadShown = false;  // "Ricarica", shown after "Apri"
  bool importPressed = false;
  OffLineImportOptions options;
};

// The retail sales' check box caption.
QString RetailOffLineCaption();
// Whether a file name belongs to the kind's list (by its first three characters).
bool IsOffLineFileOfKind(const QString& name, int kind);
void ScanOffLineKind(OffLineKindList& list, int kind);
// Every list scanned again; found tells whether anything waits.
void ScanOffLineFiles(OffLineWindowState& window);
OffLineImportOptions LoadOffLineImportOptions();
void StoreOffLineImportOptions(const OffLineImportOptions& options);
// One kind's listed files through the document import, book by book, for the year of the first
// listed file; true when files were left for another pass.
bool ImportOffLineKind(const OffLineKindList& list);
// "Importa": at most 11 passes while some kind has files left.
void RunOffLineImport(OffLineWindowState& window);
// "Apri": the off-line folder in the file manager, and "Ricarica" shown.
void OpenOffLineFolder(OffLineWindowState& window);

// The window and the retail sale screen, reached through what the forms library and the
// retail subsystem install (a test installs recorders).
struct OffLineImportHooks {
  std::function<void(OffLineWindowState&)> showWindow;
  std::function<void(int sale, int fromLineEditor, int importOffLine, int retailOperator)> showRetailSale;
};
OffLineImportHooks& OffLineHooks();
void InstallOffLineImportWindow(std::function<void(OffLineWindowState&)> runner);
bool OffLineImportWindowInstalled();

}  // namespace exchange
