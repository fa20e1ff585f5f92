#pragma once
// How lines of the document being edited are read from a text file: the parameter set (kept
// with the station's customisation parameters), the dialog "Parametri per l'importazione del
// dettaglio documento da file di testo" (TFormpImpDat, entry/forms/line_import_parameters_form.h)
// with its preview of the file, the named configurations ("~31") a set is stored in and loaded
// from, and ChooseLineImportFile, which the line editors call before every import.
#include <QString>
#include <QStringList>

namespace entry {

inline constexpr int kLineImportItems = 16;
inline constexpr int kPreviewMaxFields = 1501;

struct LineImportParameters {
  QString fileName;
  int encoding = 0;    // 0 CR (a field a line), 1 CSV
  QString separator;   // blank: Tab
  QString fieldOrder;  // 16 bar fields
  bool askFileEachTime = true;
  bool fillEmptyFromArticle = true;
  bool askConfigurationEachTime = false;
  int deleteFileMode = 0;  // 0 "No", 1 "Si ", 2 "Si, chiedi prima conferma"
  int skipLines = 0;
  bool operator==(const LineImportParameters&) const = default;
};
LineImportParameters CurrentLineImportParameters();
void SetLineImportParameters(const LineImportParameters& parameters);

QStringList LineImportEncodingItems();
QStringList LineImportDeleteItems();
// The titles of the 16 items of a record (the last six: the additional columns' short titles).
QStringList LineImportItemTitles();
// The field-order text as 16 cells and back ("|" in a cell becomes a blank; always 16 bars).
QStringList FieldOrderCells(const QString& text);
QString FieldOrderText(const QStringList& cells);

// A named configuration's lines and their reading. A bad number counts as 0 and gives
// badText; false when the lines are not a configuration at all.
QStringList LineImportConfigurationLines(const LineImportParameters& parameters, int previewLine);
void ReadLineImportConfiguration(const QStringList& lines, LineImportParameters& parameters, int& previewLine,
                                 QString& badText);
bool SaveLineImportConfiguration(const QString& fileName, const LineImportParameters& parameters, int previewLine);
// False (nothing changed) when the file cannot be read.
bool LoadLineImportConfiguration(const QString& fileName, LineImportParameters& parameters, int& previewLine);
// The configurations form for "~31"; the chosen file, empty when none.
QString ChooseLineImportConfiguration(bool storeMode);

// The preview: a line cut at the separator (Tab when blank), at most 1,501 fields.
QStringList SplitPreviewLine(const QString& line, const QString& separator);
// Row 0 of the preview grid: i + 1, or k + " (" + title + ")" for the column of item number k.
QStringList PreviewHeaders(int columns, const QStringList& fieldOrderCells);

struct LineImportView {
  LineImportParameters parameters;
  int previewLine = 1;
};
class LineImportWindow {
 public:
  virtual ~LineImportWindow() = default;
  virtual bool run(LineImportView& view) = 0;  // true on "OK"
};
void InstallLineImportWindow(LineImportWindow* window);  // not owned; nullptr removes it

// The dialog on the current parameters; "OK" makes its values current.
void ShowLineImportParameters();
// The file to import now: a configuration first when asked for, then the file chosen (when
// asked each time or none is set) or the stored one. True with a name, after a beep.
bool ChooseLineImportFile(QString& fileName);

}  // namespace entry
