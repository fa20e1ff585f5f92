// The line import parameters: the set, its configurations, the preview and the file choice.
#include "entry/line_import_parameters.h"

#include <QFile>
#include <QFileInfo>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/dialog_services.h"
#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "storage/archive_names.h"

namespace entry {

namespace {

// Keeps the settings that tell a text-file import how to read document lines, and decides which
// file is imported. The settings live in the shared customisation state; the rest of the code
// works on a LineImportParameters copy and puts it back whole when it is accepted. A stored
// configuration is a plain list of lines read by position, so its writer and reader must change
// together. ChooseLineImportFile joins the parts before an import: configuration first, then the
// file. The window is reached through an installed pointer, and without one the dialog call
// changes nothing.
LineImportWindow* g_lineImportWindow = nullptr;

// Caption and pattern alternate, separated by bars, and several patterns for one caption are
// joined by semicolons.
const QString kImportFilter = QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*");

// Forces a stored number into 0..last so that it is a valid index of a choice list: with last 1,
// -3 gives 0 and 5 gives 1.
int ChoiceInRange(int value, int last) { return value <= 0 ? 0 : std::min(value, last); }

// The file dialog opens where the last file was; a blank name would resolve to the process's
// current folder, so the data folder is used instead.
QString FolderOfImportFile(const QString& fileName) {
  return fileName.trimmed().isEmpty() ? core::WorkingFolders().DataFolder : QFileInfo(fileName).absolutePath();
}

}  // namespace

// The pointer is kept, not the object, so the window must stay alive until it is replaced or
// removed with nullptr.
void InstallLineImportWindow(LineImportWindow* window) { g_lineImportWindow = window; }

// Returns a copy: changing it has no effect until it goes through SetLineImportParameters.
LineImportParameters CurrentLineImportParameters() {
  const core::CustomisationState& c = core::Customisation();
  // Filled by position, so this order must follow the struct's declaration. The three neighbouring
  // booleans would swap without a compile error.
  return {c.LineImportFileName,
          c.LineImportEncoding,
          c.LineImportSeparator,
          c.LineImportFieldOrder,
          c.LineImportAskFileEachTime,
          c.LineImportFillEmptyFromArticle,
          c.LineImportAskConfigurationEachTime,
          c.LineImportDeleteFileMode,
          c.LineImportSkipLines};
}

// The counterpart of CurrentLineImportParameters: a field added to the struct must be added in
// both, or it is lost on the way back.
void SetLineImportParameters(const LineImportParameters& p) {
  core::CustomisationState& c = core::Customisation();
  c.LineImportFileName = p.fileName;
  c.LineImportEncoding = p.encoding;
  c.LineImportSeparator = p.separator;
  c.LineImportFieldOrder = p.fieldOrder;
  c.LineImportAskFileEachTime = p.askFileEachTime;
  c.LineImportFillEmptyFromArticle = p.fillEmptyFromArticle;
  c.LineImportAskConfigurationEachTime = p.askConfigurationEachTime;
  c.LineImportDeleteFileMode = p.deleteFileMode;
  c.LineImportSkipLines = p.skipLines;
}

// The index of an item is the value kept in encoding, so the order is fixed: 0 is CR, 1 is CSV.
QStringList LineImportEncodingItems() {
  return {QStringLiteral("CR    (un campo su ogni riga)"),
          QStringLiteral("CSV  (tutti i campi sulla stessa riga con separatore)")};
}

// The index is the value kept in deleteFileMode; adding an item also means raising the limit of 2
// used when a configuration is read.
QStringList LineImportDeleteItems() {
  return {QStringLiteral("No"), QStringLiteral("Si "), QStringLiteral("Si, chiedi prima conferma")};
}

// The position in this list is the item number used by the field order. Ten fixed titles and six
// additional columns make the sixteen of kLineImportItems, and PreviewHeaders indexes the list up
// to that count.
QStringList LineImportItemTitles() {
  QStringList t{QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantit\u00e0"),
                QStringLiteral("Prezzo"), QStringLiteral("IVA"),         QStringLiteral("UM"),
                QStringLiteral("Sc% 1"),  QStringLiteral("Sc% 2"),       QStringLiteral("Sc% 3"),
                QStringLiteral("Colli")};
  for (int n = 1; n <= 6; ++n) t << storage::GetExtraColumnShortTitle(n);
  return t;
}

// TakeBarField cuts the field it returns off its argument, hence the working copy. The loop runs a
// fixed sixteen times, so whatever follows the sixteenth field is dropped.
QStringList FieldOrderCells(const QString& text) {
  QString rest = text;
  QStringList cells;
  for (int i = 0; i < kLineImportItems; ++i) cells << core::TakeBarField(rest);
  return cells;
}

// A list that is too short is padded with empty fields, because value() returns an empty string
// past the end; extra cells are ignored.
QString FieldOrderText(const QStringList& cells) {
  QString text;
  for (int i = 0; i < kLineImportItems; ++i) text += core::MakeBarField(cells.value(i));
  return text;
}

QStringList LineImportConfigurationLines(const LineImportParameters& p, int previewLine) {
  core::SettingsWriter w;
  w.WriteParameterBoolean(p.askFileEachTime);
  w.WriteParameterBoolean(p.fillEmptyFromArticle);
  w.WriteRawLine(core::IntToStrOrEmpty(p.encoding));
  w.WriteRawLine(core::IntToStrOrEmpty(p.deleteFileMode));
  w.WriteParameterText(p.fileName);
  w.WriteParameterText(p.separator);
  w.WriteParameterText(p.fieldOrder);
  w.WriteRawLine(core::FormatPlainNumber(p.skipLines));
  w.WriteRawLine(core::FormatPlainNumber(previewLine));
  w.WriteEmptyLines(10);
  w.WriteRawLine(QString::fromLatin1(core::kSectionMarker));
  return w.lines();
}

void ReadLineImportConfiguration(const QStringList& lines, LineImportParameters& p, int& previewLine,
                                 QString& badText) {
  // Cleared first, since number() records a text only while this is empty; the caller thus gets
  // the first bad number, not the last.
  badText.clear();
  auto number = [&](int index) {
    const QString text = lines.value(index).trimmed();
    bool error = false;
    const double value = core::TextToFloatFlag(text, 0, error);
    if (error && badText.isEmpty()) badText = text;
    return error ? 0 : int(value);
  };
  // Missing lines read as empty strings, so in a short file both booleans become false rather than
  // keeping their previous values.
  p.askFileEachTime = lines.value(0) == QLatin1String("1");
  p.fillEmptyFromArticle = lines.value(1) == QLatin1String("1");
  // The two choices are limited to their lists, 0..1 and 0..2; the skip count and the preview line
  // are taken as read.
  p.encoding = ChoiceInRange(number(2), 1);
  p.deleteFileMode = ChoiceInRange(number(3), 2);
  p.fileName = lines.value(4);
  p.separator = lines.value(5);
  p.fieldOrder = lines.value(6);
  p.skipLines = number(7);
  previewLine = number(8);
}

bool SaveLineImportConfiguration(const QString& fileName, const LineImportParameters& p, int previewLine) {
  if (fileName.trimmed().isEmpty()) return false;
  if (core::WriteTextLines(fileName, LineImportConfigurationLines(p, previewLine))) return true;
  // WriteTextLines tells only success or failure, so the I/O result is set here for
  // CheckWriteIOResult to work on.
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

// Up to the reading of the lines p and previewLine are untouched. A wrong number is reported but
// does not make the load fail: the remaining values are taken and the result is true.
bool LoadLineImportConfiguration(const QString& fileName, LineImportParameters& p, int& previewLine) {
  if (fileName.trimmed().isEmpty()) return false;
  QStringList lines;
  if (!core::ReadTextLines(fileName, lines)) {
    // A file that exists but could not be read is told apart from one that is not there, so that
    // the check gets the fitting code.
    core::SetIOResult(QFile::exists(fileName) ? core::IOReadFault : core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
    return false;
  }
  QString bad;
  ReadLineImportConfiguration(lines, p, previewLine, bad);
  if (!bad.isEmpty())
    core::ShowError(QStringLiteral("Dati numerici errati") + QStringLiteral(" -> ") + fileName + QStringLiteral(" [") +
                    bad + QLatin1Char(']'));
  return true;
}

QString ChooseLineImportConfiguration(bool storeMode) {
  QString file;
  core::ChooseConfiguration(
      storeMode ? QStringLiteral("Memorizza la configurazione") : QStringLiteral("Carica la configurazione"), QString(),
      core::WorkingFolders().SysFolder, QStringLiteral("~31"), QString(), QString(), QString(),
      {.storeMode = storeMode}, file);
  return file;
}

QStringList SplitPreviewLine(const QString& line, const QString& separator) {
  const QString s = separator.isEmpty() ? QStringLiteral("\t") : separator;
  QStringList fields;
  qsizetype from = 0;
  // The test is <= so that an empty line still enters the loop and gives one empty field.
  while (from <= line.size() && fields.size() < kPreviewMaxFields) {
    const qsizetype at = line.indexOf(s, from);
    if (at < 0) {
      // Text after the last separator is a field only when there is some: "a;;b" gives "a", "" and
      // "b", while "a;b;" gives just "a" and "b".
      if (from < line.size() || fields.isEmpty()) fields << line.mid(from);
      break;
    }
    fields << line.mid(from, at - from);
    from = at + s.size();
  }
  return fields;
}

// Each cell holds the 1-based file column of its item. With five columns and "3" in the first
// cell, the third header becomes "3 (Codice)". Blank cells and columns outside the range leave the
// plain numbers, and when two items name the same column the later title replaces the earlier.
QStringList PreviewHeaders(int columns, const QStringList& cells) {
  QStringList headers;
  for (int i = 0; i < columns; ++i) headers << QString::number(i + 1);
  const QStringList titles = LineImportItemTitles();
  for (int item = 0; item < cells.size() && item < kLineImportItems; ++item) {
    if (cells[item].trimmed().isEmpty()) continue;
    const int k = core::TextToIntOrWarn(cells[item].trimmed());
    if (k >= 1 && k <= columns)
      headers[k - 1] = QString::number(k) + QStringLiteral(" (") + titles[item] + QLatin1Char(')');
  }
  return headers;
}

void ShowLineImportParameters() {
  LineImportView view{CurrentLineImportParameters(), 1};
  if (g_lineImportWindow && g_lineImportWindow->run(view)) SetLineImportParameters(view.parameters);
}

bool ChooseLineImportFile(QString& fileName) {
  fileName.clear();
  if (core::Customisation().LineImportAskConfigurationEachTime) {
    // Starts from the current set because the configuration does not carry
    // askConfigurationEachTime; a default set would switch the question off for later imports.
    LineImportParameters p = CurrentLineImportParameters();
    int previewLine = 1;
    // Cancelling the choice gives an empty name, which the load refuses, so the whole import stops
    // here.
    if (!LoadLineImportConfiguration(ChooseLineImportConfiguration(false), p, previewLine)) return false;
    // Taken as the window's "OK" would take it: the separator in capitals, the field order as
    // its sixteen fields.
    p.separator = p.separator.toUpper();
    p.fieldOrder = FieldOrderText(FieldOrderCells(p.fieldOrder));
    SetLineImportParameters(p);
  }
  // Read again after the configuration, which may have changed both the file name and whether the
  // file is asked for.
  const LineImportParameters p = CurrentLineImportParameters();
  if (p.askFileEachTime || p.fileName.trimmed().isEmpty()) {
    if (core::ChooseFileToOpenFiltered(QStringLiteral("Importare i dati da:"), QFileInfo(p.fileName).fileName(),
                                       FolderOfImportFile(p.fileName), QString(), kImportFilter))
      fileName = core::FileDialogs().ChosenFileName;
  } else {
    fileName = p.fileName;
  }
  // Still empty when the file dialog was cancelled.
  if (fileName.isEmpty()) return false;
  core::Ui().beep();
  return true;
}

}  // namespace entry
