#pragma once
// The text report of a list: the print parameters the user keeps, the report's lines built one
// by one for the text preview window, the list printed in the mode chosen for its report number
// (graphic table or text, switched again when the parameters dialog asks), and the hooks the
// forms install (the preview window, the parameters dialog, the printer set-up).
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/grid_report_request.h"
#include "printing/text_report.h"

class QAbstractItemModel;
class QStandardItemModel;

namespace printing {

// The text print parameters as kept: sheet widths, orientation, spacing and rules in the
// customisation parameters; the font size, the extra lines and "Stampare i dati su più righe",
// which have no line of their own there, for the run.
TextReportParameters StoredTextParameters();
void StoreTextParameters(const TextReportParameters& p);
// The clamps applied to the kept values in place.
void ClampStoredPrintParameters();

// The report being built: its lines, the pending line (" " = nothing pending), the separator,
// the line width, the editor's font size and the status label ("Larghezza stampa car." ...,
// red when the report is wider than the sheet).
struct TextPreviewState {
  QStringList lines;
  QString pendingLine = QStringLiteral(" ");
  QString separator;  // none until a grid is written
  int lineWidth = 0;
  int fontSize = 9;
  QString statusText;
  bool statusWarning = false;
};
TextPreviewState& TextPreview();

// Clamps the kept parameters, clears the text and takes the font size.
void ResetTextPreview();
// A pending " " followed by a text holding the separator gets the separator as left border.
void AddToPendingLine(const QString& text);
// The pending line with the text added becomes a line of the report.
void AppendTextPreviewLine(const QString& text);
void AppendUnderscoreLine();
void AppendDashLine();
// The line width for list windows that lay out their own lines: the sheet's capacity.
int ComputeTextLineWidth();

// One report of a list's grid.
// The grid's rows written into the report (a blank mask becomes "SSSSSSSSS", a mask without "S"
// writes nothing); the status label tells the width used.
void WriteGridToTextPreview(const QAbstractItemModel& grid, const GridReportRequest& request, QString& mask);

// The report in the mode kept for its number (or the last one chosen when asked), produced
// again while the parameters dialog switches the mode; the mode is then stored and both notes
// files removed.
void PrintGridInChosenMode(const QAbstractItemModel& grid, GridReportRequest& request);

// The built text shown modally ("Anteprima dati - "); true when the user is done, false when
// new parameters were confirmed and the report must be built again.
bool ShowTextPreview(const QAbstractItemModel& grid, int firstCol, int lastCol, QString& mask, bool showModeChoice);

// "Parametri di Stampa": true when the user confirmed; the kept parameters, the mode and the mask
// change as the dialog says.
bool ShowPrintParameters(const QAbstractItemModel& grid, int firstCol, int lastCol, bool showModeChoice, QString& mask);

// The window's plain grid that callers fill to print it (StringGrid_st): a copy of a grid, or of
// a field list under the row "N.", "Nome Campo", "Valore".
QStandardItemModel& PreviewGrid();
void CopyGridToPreviewGrid(const QAbstractItemModel& source);
void CopyFieldListToPreviewGrid(const QAbstractItemModel& source);

// The preview window as the editor of one text file: with askForFile the open dialog chooses it,
// else a missing file is first made with the single line "Help".
struct TextFileEditorRequest {
  QString title;
  QString fileName;
  bool editable = false;
  bool askForFile = false;
  bool showPrint = false;
};
void ShowTextFileEditor(const TextFileEditorRequest& request);
// True when the file exists or could be made with the line "Help".
bool CreateHelpStubFile(const QString& path);

// The forms' parts. The preview window answers true when the user closed it with "Parametri".
using TextPreviewWindow = std::function<bool(const QString& caption)>;
void InstallTextPreviewWindow(TextPreviewWindow window);
bool TextPreviewWindowInstalled();
using TextFileEditorWindow = std::function<void(const TextFileEditorRequest& request)>;
void InstallTextFileEditorWindow(TextFileEditorWindow window);
bool TextFileEditorWindowInstalled();
using PrintParametersDialog =
    std::function<bool(const QAbstractItemModel& grid, int firstCol, int lastCol, bool showModeChoice, QString& mask)>;
void InstallPrintParametersDialog(PrintParametersDialog dialog);
bool PrintParametersDialogInstalled();
// The printer set-up dialog (printer, paper, orientation): whether the current printer is
// sideways afterwards, whatever the user did.
using PrinterSetupDialog = std::function<bool()>;
void InstallPrinterSetupDialog(PrinterSetupDialog dialog);
bool RunPrinterSetup();

}  // namespace printing
