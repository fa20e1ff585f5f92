// The text report of a list, built line by line and shown in the text preview window.
#include "printing/text_preview.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QStandardItemModel>

#include "core/custom_parameters_state.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/placeholder.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "printing/table_print_run.h"

namespace printing {

namespace {

// Prints a list's grid either as a graphic table or as lines of text, in the mode kept for its
// report number. PrintGridInChosenMode settles mask, mode and ranges, then runs one of the two
// paths again for as long as the mode changes during the run. The text path resets the shared
// TextPreview() state, appends title, notes and grid lines, and shows them through an installed
// hook; confirmed parameters make it start over. The reset must come before any appending, because
// it clears the lines and takes font size and width. Heading and end notes travel in two temporary
// files, removed only after the last run.
struct TextPreviewHooks {
  TextPreviewWindow window;
  TextFileEditorWindow fileEditor;
  PrintParametersDialog parameters;
  PrinterSetupDialog printerSetup;
};
// Installed once for the run, outside the reset state.
TextPreviewHooks& Hooks() {
  static TextPreviewHooks hooks;
  return hooks;
}

class BusyCursorGuard {
 public:
  BusyCursorGuard() { core::Ui().setBusyCursor(true); }
  ~BusyCursorGuard() { core::Ui().setBusyCursor(false); }
  // A copy would switch the busy cursor off a second time, possibly while the first guard is still
  // in force.
  BusyCursorGuard(const BusyCursorGuard&) = delete;
  BusyCursorGuard& operator=(const BusyCursorGuard&) = delete;
};

// A missing or unreadable notes file adds nothing. Each line passes through the pending line, so
// it starts with a blank in the report.
void AppendNotesFile(QChar which) {
  QStringList lines;
  const QString path = core::GetPrintNotesTempFile(which);
  if (QFile::exists(path) && core::ReadTextLines(path, lines))
    for (const QString& line : lines) AppendTextPreviewLine(line);
}

// The text mode: built and shown again while the user confirms new parameters.
void BuildTextReport(const QAbstractItemModel& grid, const GridReportRequest& request, QString& mask) {
  do {
    // The guard ends with the loop body, before the condition runs, so the cursor is normal again
    // while the preview window waits for the user.
    BusyCursorGuard busy;
    // Starting from a reset on each pass drops the previous lines and picks up the parameters just
    // confirmed.
    ResetTextPreview();
    AppendTextPreviewLine(request.title);
    AppendTextPreviewLine(QString());
    if (request.hasHeaderNotes) AppendNotesFile(u'1');
    WriteGridToTextPreview(grid, request, mask);
    if (request.hasEndNotes) AppendNotesFile(u'2');
  } while (!ShowTextPreview(grid, request.firstCol, request.lastCol, mask, true));
}

// The graphic table: the company letterhead goes into the heading notes when the caller wrote none.
void RunTabularReport(const QAbstractItemModel& grid, const GridReportRequest& request, QString& mask) {
  // The letterhead written here does not reach the text mode if the user switches later, since
  // BuildTextReport reads file 1 only when hasHeaderNotes is set.
  if (!request.hasHeaderNotes) core::WriteTextLines(core::GetPrintNotesTempFile(u'1'), core::LetterheadHeadingLines());
  GridPrintRequest table;
  table.lastRow = request.lastRow;
  table.bodyEndRow = request.bodyEndRow;
  table.alignments = request.alignments;
  // This may point at the local mask of PrintGridInChosenMode, so it must not be used after that
  // call returns.
  table.columnMask = &mask;
  table.title = request.title;
  table.settingsKey = request.settingsKey.isEmpty() ? GridPrintSettingsName(request.reportNumber) : request.settingsKey;
  table.headerIndicator = 2;
  table.endNoteIndicator = request.hasEndNotes ? 2 : 0;
  ShowGridPrintForm(grid, table);
}

}  // namespace

// Must list the same fields as StoreTextParameters. ClampStoredPrintParameters reads and writes
// back the whole set, so a field stored but not read here would be overwritten with its default at
// each reset.
TextReportParameters StoredTextParameters() {
  const core::CustomisationState& c = core::Customisation();
  TextReportParameters p;
  p.ListPrintFontSize = c.ListPrintFontSize;
  p.PrintSheetWidthPortrait = c.PrintSheetWidthPortrait;
  p.PrintSheetWidthLandscape = c.PrintSheetWidthLandscape;
  p.PrintLandscape = c.PrintLandscape;
  p.PrintLineSpacing = c.PrintLineSpacing;
  p.PrintExtraLines = c.PrintExtraLines;
  p.PrintHorizontalRule = c.PrintHorizontalRule;
  p.PrintCutWords = c.PrintCutWords;
  p.PrintVerticalRule = c.PrintVerticalRule;
  p.PrintRowsOnSeveralLines = c.PrintRowsOnSeveralLines;
  return p;
}

void StoreTextParameters(const TextReportParameters& p) {
  core::CustomisationState& c = core::Customisation();
  c.ListPrintFontSize = p.ListPrintFontSize;
  c.PrintSheetWidthPortrait = p.PrintSheetWidthPortrait;
  c.PrintSheetWidthLandscape = p.PrintSheetWidthLandscape;
  c.PrintLandscape = p.PrintLandscape;
  c.PrintLineSpacing = p.PrintLineSpacing;
  c.PrintExtraLines = p.PrintExtraLines;
  c.PrintHorizontalRule = p.PrintHorizontalRule;
  c.PrintCutWords = p.PrintCutWords;
  c.PrintVerticalRule = p.PrintVerticalRule;
  c.PrintRowsOnSeveralLines = p.PrintRowsOnSeveralLines;
}

void ClampStoredPrintParameters() {
  TextReportParameters p = StoredTextParameters();
  ClampPrintParameters(p);
  StoreTextParameters(p);
}

TextPreviewState& TextPreview() { return core::StateOf<TextPreviewState>(); }

// Clamping comes first so that the font size and the width are taken from corrected values: a kept
// size of 2 becomes 9, which on a 210 portrait sheet gives 100 characters.
void ResetTextPreview() {
  ClampStoredPrintParameters();
  TextPreviewState& t = TextPreview();
  t = TextPreviewState();
  t.fontSize = StoredTextParameters().ListPrintFontSize;
  t.lineWidth = TextLineCapacity(StoredTextParameters());
}

void AddToPendingLine(const QString& text) {
  TextPreviewState& t = TextPreview();
  // Only an untouched pending line gets the border: with "|" as separator, "a|b" becomes " |a|b".
  // Before a grid is written the separator is empty and no border is added.
  if (t.pendingLine == QStringLiteral(" ") && !t.separator.isEmpty() && text.contains(t.separator))
    t.pendingLine += t.separator;
  t.pendingLine += text;
}

void AppendTextPreviewLine(const QString& text) {
  TextPreviewState& t = TextPreview();
  AddToPendingLine(text);
  t.lines.append(t.pendingLine);
  // The single blank marks the line as empty again and becomes the left margin of the next one.
  t.pendingLine = QStringLiteral(" ");
}

// Goes straight into the lines, so text waiting in the pending line stays there and comes out
// after the rule.
void AppendUnderscoreLine() { TextPreview().lines.append(QString(TextPreview().lineWidth, u'_')); }

void AppendDashLine() { TextPreview().lines.append(QString(TextPreview().lineWidth, u'-')); }

// Clamps a copy, leaving the kept parameters as they are, but the width is also set in the shared
// state, where the two rule functions read it.
int ComputeTextLineWidth() {
  TextReportParameters p = StoredTextParameters();
  ClampPrintParameters(p);
  return TextPreview().lineWidth = TextLineCapacity(p);
}

void WriteGridToTextPreview(const QAbstractItemModel& grid, const GridReportRequest& request, QString& mask) {
  TextReportParameters p = StoredTextParameters();
  // The size in the preview state wins over the kept one, so a size set there since the last reset
  // counts in the layout.
  p.ListPrintFontSize = TextPreview().fontSize;
  const TextReport report = WriteGridToText(grid, request.lastRow, request.bodyEndRow, request.alignments, mask, p);
  TextPreviewState& t = TextPreview();
  t.separator = p.PrintVerticalRule ? QStringLiteral("|") : QStringLiteral(" ");
  // Anything still pending is discarded here, even when the grid yields no lines.
  t.pendingLine = QStringLiteral(" ");
  if (report.lines.isEmpty()) return;
  t.lines += report.lines;
  // The first line is the underscore rule above the heading, so its length gives the width for
  // later rules: columns of 10 and 20 give 33.
  t.lineWidth = int(report.lines.first().size());
  t.statusText = report.widthLabel;
  t.statusWarning = report.tooWide;
  if (report.tooWide) {
    const bool split = p.PrintRowsOnSeveralLines || p.PrintExtraLines > 0;
    t.statusText +=
        split ? QStringLiteral(" (Dati divisi su più righe)") : QStringLiteral(" (Attenzione st. troppo larga)");
  }
}

void PrintGridInChosenMode(const QAbstractItemModel& grid, GridReportRequest& request) {
  QString blankMask;
  // Bound to the caller's mask when there is one, so changes made while printing reach the caller;
  // otherwise they last for this call only.
  QString& mask = request.columnMask != nullptr ? *request.columnMask : blankMask;
  if (mask.trimmed().isEmpty()) mask = QStringLiteral("SSSSSSSSS");
  ReportModeState& mode = ReportMode();
  mode.CurrentReportNumber = request.reportNumber;
  // With lastChosenMode set, TabularPrint keeps the value left by the previous report.
  if (!request.lastChosenMode)
    mode.TabularPrint = ReportIsTabular(core::Customisation().ReportPrintModes, request.reportNumber);
  // A negative limit means up to the last column or row. The result is written into the caller's
  // request.
  if (request.lastCol < 0) request.lastCol = grid.columnCount() - 1;
  if (request.lastRow < 0) request.lastRow = grid.rowCount() - 1;
  do {
    // Noted before the run so that a switch can be seen afterwards: starting as text (false) and
    // ending as table (true), the two differ and the loop runs once more as a table.
    mode.PreparedTabularPrint = mode.TabularPrint;
    if (request.prepareMode) request.prepareMode(mode.TabularPrint);
    if (mode.TabularPrint)
      RunTabularReport(grid, request, mask);
    else
      BuildTextReport(grid, request, mask);
  } while (mode.PreparedTabularPrint != mode.TabularPrint);
  core::Customisation().ReportPrintModes =
      StoreReportMode(core::Customisation().ReportPrintModes, request.reportNumber, mode.TabularPrint);
  // The files must last until the loop ends, because each further run may read them again.
  QFile::remove(core::GetPrintNotesTempFile(u'1'));
  QFile::remove(core::GetPrintNotesTempFile(u'2'));
}

bool ShowTextPreview(const QAbstractItemModel& grid, int firstCol, int lastCol, QString& mask, bool showModeChoice) {
  if (!Hooks().window) {
    core::NotYetAvailable(QStringLiteral("ShowTextPreview"));
    // Answering "done" ends the loop in BuildTextReport, which would otherwise repeat without end
    // when no window is installed.
    return true;
  }
  if (!Hooks().window(QStringLiteral("Anteprima dati - "))) return true;
  // Cancelling the parameters dialog also counts as done, so the preview is not opened again.
  return !ShowPrintParameters(grid, firstCol, lastCol, showModeChoice, mask);
}

bool ShowPrintParameters(const QAbstractItemModel& grid, int firstCol, int lastCol, bool showModeChoice,
                         QString& mask) {
  if (!Hooks().parameters) {
    core::NotYetAvailable(QStringLiteral("ShowPrintParameters"));
    // Not confirmed, so a caller does not rebuild for parameters that nobody changed.
    return false;
  }
  return Hooks().parameters(grid, firstCol, lastCol, showModeChoice, mask);
}

void InstallTextPreviewWindow(TextPreviewWindow window) { Hooks().window = std::move(window); }
bool TextPreviewWindowInstalled() { return bool(Hooks().window); }

void InstallTextFileEditorWindow(TextFileEditorWindow window) { Hooks().fileEditor = std::move(window); }
bool TextFileEditorWindowInstalled() { return bool(Hooks().fileEditor); }

// The window's grid: the rows join the state reset, the model stays, since the window's view holds it.
QStandardItemModel& PreviewGrid() {
  static QStandardItemModel* const grid = [] {
    auto* model = new QStandardItemModel;
    // Registered inside the static's initialiser, hence once, on first use. The reset empties the
    // model but the pointer stays valid.
    core::RegisterStateReset([model] { model->clear(); });
    return model;
  }();
  return *grid;
}

// Copies only the displayed text, not roles or formatting. The source must not be PreviewGrid()
// itself, which is emptied before the source is read. The model takes ownership of the new items.
void CopyGridToPreviewGrid(const QAbstractItemModel& source) {
  QStandardItemModel& grid = PreviewGrid();
  grid.clear();
  grid.setRowCount(source.rowCount());
  grid.setColumnCount(source.columnCount());
  for (int r = 0; r < source.rowCount(); ++r)
    for (int c = 0; c < source.columnCount(); ++c)
      grid.setItem(r, c, new QStandardItem(source.index(r, c).data().toString()));
}

void CopyFieldListToPreviewGrid(const QAbstractItemModel& source) {
  CopyGridToPreviewGrid(source);
  QStandardItemModel& grid = PreviewGrid();
  // At least three columns, so the title row fits over a narrower source. Inserting row 0 then
  // moves each copied row down by one.
  grid.setColumnCount(std::max(3, source.columnCount()));
  grid.insertRow(0);
  const QStringList titles = {QStringLiteral("N."), QStringLiteral("Nome Campo"), QStringLiteral("Valore")};
  for (int c = 0; c < titles.size(); ++c) grid.setItem(0, c, new QStandardItem(titles[c]));
}

bool CreateHelpStubFile(const QString& path) {
  return QFile::exists(path) || core::WriteTextLines(path, {QStringLiteral("Help")});
}

void ShowTextFileEditor(const TextFileEditorRequest& request) {
  if (!Hooks().fileEditor) {
    core::NotYetAvailable(QStringLiteral("ShowTextFileEditor"));
    return;
  }
  Hooks().fileEditor(request);
}

void InstallPrintParametersDialog(PrintParametersDialog dialog) { Hooks().parameters = std::move(dialog); }
bool PrintParametersDialogInstalled() { return bool(Hooks().parameters); }

void InstallPrinterSetupDialog(PrinterSetupDialog dialog) { Hooks().printerSetup = std::move(dialog); }

bool RunPrinterSetup() {
  // Without a dialog the kept orientation is the answer.
  if (!Hooks().printerSetup) return core::Customisation().PrintLandscape;
  return Hooks().printerSetup();
}

}  // namespace printing
