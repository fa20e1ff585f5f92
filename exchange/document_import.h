#pragma once
// The document import: a file written elsewhere (a received or issued e-invoice, plain or
// signed; the own exchange format, text and Euritmo files through their readers) becomes a
// saved document of the run's kind, built as a value: party recognised or inserted, numbered, checked for
// year, duplicates and total, saved, and the file kept, deleted or moved to the historical
// archive. The window "Importa documento" binds its controls to ImportWindow().
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/state.h"
#include "exchange/exchange_services.h"  // DocumentImportMode
#include "storage/archive_types.h"

namespace exchange {

// The format codes of the readers.
inline constexpr int kOwnFormat = 0, kTextFormat = 1, kEdiFormat = 2, kEInvoiceFormat = 3;
// " Operazioni da fare sul file dopo l’importazione ".
inline constexpr int kKeepFile = 0, kDeleteFile = 1, kAskDeleteFile = 2, kMoveToHistory = 3;
// " Dopo l'importazione visualizza ...".
inline constexpr int kShowDocument = 0, kShowMessage = 1, kShowNothing = 2;
// The party code of a document whose party is not in the archive.
inline constexpr int kUnknownParty = 9999993;

// The options of one side (sales or purchases), as "Salva Parametri" keeps them.
struct ImportOptions {
  bool CheckBox_DscrLung = true;    // "Suddividere le descrizioni lunghe"
  bool CheckBox_PV = false;         // "Leggere il Punto Vendita da <AltriDatiGestionali>"
  bool CheckBox1 = false;           // decode articles also by description
  int RadioGroup5 = kShowDocument;  // after the import
  bool CheckBox3 = false;           // "Importa più documenti in successione"
  int RadioGroup4 = 2;              // duplicate check (documents::kConfirmDuplicates ... kExcludeDuplicates)
  bool CheckBox5 = true;            // DdT references in the lines
  bool CheckBox6 = false;           // "Controlla i Codici Articoli Fornitori duplicati"
  bool CheckBox7 = false;           // insert new parties automatically
  bool CheckBox_CpXml = true;       // "Copia la Fattura importata nella cartella XML\Archivio Storico"
  double Edit1 = 0;                 // "Max Abbuono"
  int RadioGroup3 = kKeepFile;      // what to do with the file
  QString Edit2;                    // import folder (blank: the default one)
};
ImportOptions LoadImportOptions(bool salesSide);
// "Salva Parametri": the side's options and the format into the customisation parameters.
bool SaveImportOptions(bool salesSide, const ImportOptions& options, int format, bool formatShown);

// The window's controls.
struct DocumentImportWindowState {
  int Kind = 0;  // the kind imported into
  QString Caption = QStringLiteral("Importa documento");
  QString BookCaption;
  ImportOptions Options;
  bool SalesSide = false;
  bool EInvoice = false;  // Label_FatturePA shown; the format list hidden
  bool FormatListShown = true;
  QStringList FormatItems;
  int RadioGroup_EDI = 0;  // the format list's index
  int RadioGroup2 = 0;     // 0 "lasciare la data e il numero letto", 1 "aggiornare con la data"
  QDate DatePicker;
  int RadioGroup1 = 0;  // source kind list: kind - 1
  QStringList SourceKindItems;
  int Year = 0;       // "Anno documento"
  QStringList Books;  // " Bollettario "
  int Book = 0;
  bool BooksShown = true;
  bool ArchiveShown = false;  // "Archivia la Fattura Elettronica importata"
  bool ArchiveChecked = true;
  bool SameArchives = false;  // "Archivi origine e destinazione uguali"
  bool ParametersPageExists = true;
  QString NextNumberText;  // "Importa nel N."
  QString FolderHint;
  QString HelpPage;
  QString InsertCaption, InsertHint;  // CheckBox7, by side
  QString SplitCaption = QStringLiteral("Suddividere le descrizioni lunghe");
  QString LastImportedFile;
  bool ImportButtonEnabled = true;
  bool CloseRequested = false;
  // Shown or hidden by UpdateImportFormControls.
  bool SourceKindShown = false, CopyXmlShown = false, DdtShown = false, SplitShown = false, SalePointShown = false;
  bool DateShown = true, DuplicateWarningShown = false, CsvParametersShown = false;
};
DocumentImportWindowState& ImportWindow();

// The shared lists of modes 1 and 2 are documents::ReceivedInvoiceImports() (documents/received_invoice_imports.h).

// What the import of the off-line stations' files (mode 2) takes from its own options; the
// off-line import fills it before it runs the import.
struct OffLineImportSettings {
  QStringList ImportFileNames;  // names in the off-line folder, each a bar field
  int OffLineImportBook = 0;
  int OffLineImportYear = 0;
  int ShowAfter = kShowNothing;
  bool InsertAutomatically = true;
  int DuplicateCheck = 2;
  int FileAction = 1;  // 0 "Default" behaves as "Cancellare il file"
};
OffLineImportSettings& OffLineImport();
// OffLineFiles: the listed own-format files of the off-line folder, with the off-line options for the
// run and the window's choices put back afterwards.
void ImportOffLineDocumentFiles();

// The import of documents of a kind (see exchange_services.h).
void RunDocumentImport(int kind, DocumentImportMode mode, const QString& helpPage, bool eInvoice, int year);

// The whole road of one file; true when a document was saved.
bool ImportOneDocument(const QString& fileName, const QString& note);
void ImportChosenFile(const QString& fileName);
void ImportDocuments(const QString& fileName, const QString& note, bool fromList);
void StartImport(const QString& fileName, const QString& note, bool closeAfter, bool fromList);
void ImportListedFiles(const QStringList& names, const QString& folder, const QStringList& notes);

// The window's set-up and its shown parts.
void PrepareImportForm(int kind, bool eInvoice);
void UpdateImportFormControls();
void ShowNextImportNumber();
// "Parametri CSV": the text import's parameters window, which works on the session's kind, year
// and book, shown with the import window's for its length.
void ShowImportCsvParameters();
// The caption "Suddividere le descrizioni lunghe" takes the width of the kind's descriptions.
void UpdateSplitCaption();
// The folder a blank folder field means for the format.
QString DefaultImportFolder(int format);
int ImportFormatCode();

// The window of the import, installed by the forms library: shows ImportWindow() modally.
using DocumentImportWindowRunner = std::function<void()>;
void InstallDocumentImportWindow(DocumentImportWindowRunner runner);
bool DocumentImportWindowInstalled();

}  // namespace exchange
