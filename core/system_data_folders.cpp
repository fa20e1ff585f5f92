// The folder file 3Dir_Sys.dat: reading it sets the working folders by their layout mode.
#include "core/system_data_folders.h"

#include <QDir>

#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/parameter_file.h"
#include "core/system_data_state.h"
#include "core/working_folders.h"

namespace core {

namespace system_data_folders {

// The lines as they stand in the file, before the layout mode places them.
struct FolderFileValues {
  // Six folder lines hold text exactly as stored; Load3DirSys turns them into local folders before
  // anything compares or uses them.
  QString ServerFolder;
  QString CashBookFolder;
  QString PdfFolder;
  QString ExchangeFolder;
  QString FiscalPrinterFolder;
  QString EInvoiceFolder;
  int FolderLayoutMode = 0;
};

// Two folder texts naming the same folder, whether written relative to DataFolder or not.
bool SameFolder(const QString& a, const QString& b) {
  // Both texts are resolved against DataFolder first, so a relative and an absolute spelling of
  // one place give equal keys.
  return FolderCompareKey(ResolveDataRelativeFolder(a)) == FolderCompareKey(ResolveDataRelativeFolder(b));
}

// Mode 1 when the cash book, PDF and e-invoice folders are those under the server folder.
int WorkOutLayoutMode(const FolderFileValues& v) {
  // The slash lets the subfolder names be appended directly. With server /srv/dati, a cash book in
  // /srv/dati itself, PDF in /srv/dati/DocPdf and e-invoices in /srv/dati/Xml give 1; moving just
  // the PDF folder gives 2. The exchange and fiscal printer folders have no say, since the load
  // takes them from the file in either mode.
  const QString s = WithTrailingSlash(v.ServerFolder);
  const bool underServer = SameFolder(v.CashBookFolder, s) && SameFolder(v.PdfFolder, s + QStringLiteral("DocPdf")) &&
                           SameFolder(v.EInvoiceFolder, s + QStringLiteral("Xml"));
  return underServer ? 1 : 2;
}

}  // namespace system_data_folders

const SettingsTable& FolderFileTable() {
  using system_data_folders::FolderFileValues;
  // Reading and writing share these line numbers: changing one would make files already on disk be
  // read into the wrong fields.
  static const SettingsTable table = {
      BRISOVAL_SETTING(FolderFileValues, 1, ServerFolder, Text,
                       "the data folder of the company or installation (\"Cartella Server\")"),
      BRISOVAL_SETTING(FolderFileValues, 2, CashBookFolder, Text, "first-entry cash book (\"Cartella prima nota\")"),
      BRISOVAL_SETTING(FolderFileValues, 3, PdfFolder, Text,
                       "documents printed to PDF automatically (\"Cartella doc. in Pdf\")"),
      BRISOVAL_SETTING(FolderFileValues, 4, ExchangeFolder, Text,
                       "documents and files passed between workstations (\"Cartella di scambio\")"),
      BRISOVAL_SETTING(
          FolderFileValues, 5, FiscalPrinterFolder, Text,
          "data exchanged with the fiscal printer (\"Cartella di Scambio dati con la stampante fiscale\")"),
      BRISOVAL_SETTING(FolderFileValues, 6, EInvoiceFolder, Text,
                       "electronic invoices (\"Cartella Fatture El.\"); when the file ends before it, the Xml folder "
                       "of the server folder"),
      BRISOVAL_SETTING(
          FolderFileValues, 7, FolderLayoutMode, Integer,
          "1 the other folders follow the server folder, 2 every folder on its own, 0 worked out from the folders"),
  };
  return table;
}

// Sought in DataFolder rather than in the server folder, which is known only once this file has
// been read.
QString FolderFilePath() { return FindFileNoCase(WorkingFolders().DataFolder, QString::fromLatin1(kFolderFileName)); }

bool Load3DirSys() {
  using system_data_folders::FolderFileValues;
  // Read into a local first, so a failed load returns with the working folders untouched.
  FolderFileValues v;
  SettingsFileStatus& status = SystemData().FolderFile;
  if (!LoadSettingsFile(FolderFileTable(), &v, FolderFilePath(), false, 0, status)) return false;

  for (QString* folder :
       {&v.ServerFolder, &v.CashBookFolder, &v.PdfFolder, &v.ExchangeFolder, &v.FiscalPrinterFolder, &v.EInvoiceFolder})
    *folder = LocalFolderFromStored(*folder);
  WorkingFoldersState& f = WorkingFolders();
  // Set directly because neither of the two calls below receives it.
  f.FiscalPrinterFolder = v.FiscalPrinterFolder;
  // A file of five lines has no e-invoice folder: with server /a it gets /a/Xml, created if
  // absent. This must come before the mode is worked out, or the blank folder would be compared
  // with /a/Xml.
  if (status.lineCount <= 5) {
    v.EInvoiceFolder = JoinPath(v.ServerFolder, QStringLiteral("Xml"));
    QDir().mkpath(ResolveDataRelativeFolder(v.EInvoiceFolder));
  }
  if (v.FolderLayoutMode == 0) v.FolderLayoutMode = system_data_folders::WorkOutLayoutMode(v);
  f.FolderLayoutMode = v.FolderLayoutMode;
  // Any mode but 2 lands in the other branch, where the cash book, PDF and e-invoice folders read
  // from the file are not used.
  if (v.FolderLayoutMode == 2)
    SetWorkingFolders(v.ServerFolder, v.CashBookFolder, v.PdfFolder, v.ExchangeFolder, v.EInvoiceFolder);
  else
    SetWorkingFoldersWithExchange(v.ServerFolder, v.ExchangeFolder);
  return true;
}

namespace system_data_folders {

// The working folders in memory as the file holds them.
FolderFileValues CurrentValues() {
  // Shared by FolderFileLines and Save3DirSys, so a staged copy and the real file get the same
  // values.
  const WorkingFoldersState& f = WorkingFolders();
  FolderFileValues v;
  v.ServerFolder = f.ServerFolder.storedText();
  v.CashBookFolder = f.CashBookFolder.storedText();
  v.PdfFolder = f.PdfFolder.storedText();
  v.ExchangeFolder = f.ExchangeFolder.storedText();
  v.FiscalPrinterFolder = f.FiscalPrinterFolder.storedText();
  v.EInvoiceFolder = f.EInvoiceFolder.storedText();
  v.FolderLayoutMode = f.FolderLayoutMode;
  return v;
}

}  // namespace system_data_folders

QStringList FolderFileLines() {
  const system_data_folders::FolderFileValues v = system_data_folders::CurrentValues();
  SettingsWriter writer;
  WriteSettingsLines(FolderFileTable(), &v, writer);
  return writer.lines();
}

bool Save3DirSys() {
  const system_data_folders::FolderFileValues v = system_data_folders::CurrentValues();
  // The backup copies follow wiSys.dat: a folder file saved after a failed start keeps its Old.
  SettingsFileStatus status = SystemData().FolderFile;
  // Changed in the copy only: the state in memory still tells whether the folder file itself was
  // read.
  status.wasRead = SystemData().SystemFile.wasRead;
  const bool written = SaveSettingsFile(FolderFileTable(), &v, FolderFilePath(), status);
  // Just this flag goes back; assigning the whole copy would overwrite the folder file's wasRead
  // with that of wiSys.dat.
  SystemData().FolderFile.unreadableAtLoad = status.unreadableAtLoad;
  return written;
}

}  // namespace core
