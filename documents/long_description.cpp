/*
 * Keeps one shared list of text lines, Memo, that the description window, the printed notes and
 * the grid copy use in turn, and cuts down log files that have grown too large.
 * EditLongDescription passes bar-separated text to the installed dialog and stores the lines it
 * answers. Notes are built by ClearNotesBuffer and then AddNotesLine, which only appends, and go
 * to or come from a temporary file chosen by a character. Loading notes, writing heading notes or
 * copying a grid replaces the list, so text still needed must be saved first.
 */
#include "documents/long_description.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/grid_utilities.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "core/workstation.h"

namespace documents {

LongDescriptionState& LongDescription() { return core::StateOf<LongDescriptionState>(); }

namespace {

LongDescriptionDialog* gLongDescriptionDialog = nullptr;

// Looks only at which characters occur, not at their order. An empty cell or a lone "-" passes, so
// the caller must also look for a digit.
bool IsNumericCell(const QString& text) {
  for (const QChar c : text)
    if (!c.isDigit() && c != QLatin1Char(' ') && c != QLatin1Char('+') && c != QLatin1Char(',') &&
        c != QLatin1Char('-') && c != QLatin1Char('.'))
      return false;
  return true;
}

}  // namespace

QString AlignText(const QStringList& lines) {
  QString out;
  for (const QString& line : lines) {
    QString t = core::TrimControls(line);
    // Built once and shared by later calls. Runs are reduced within a line, before the joining
    // blank is added.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    t.replace(blanks, QStringLiteral(" "));
    out += t + QLatin1Char(' ');
  }
  return out;
}

QString MemoCountText(const QStringList& lines) {
  qsizetype characters = 0;
  // Line ends are not counted: "ab" and "c" give 2 lines and 3 characters.
  for (const QString& line : lines) characters += line.size();
  return QStringLiteral("Linee %1   car. %2").arg(lines.size()).arg(characters);
}

void InstallLongDescriptionDialog(LongDescriptionDialog* dialog) { gLongDescriptionDialog = dialog; }

bool EditLongDescription(const QString& text, int& maxLineLength, bool forceKeepBreaks) {
  LongDescriptionState& s = LongDescription();
  core::CustomisationState& c = core::Customisation();
  LongDescriptionRequest request;
  QString rest = text;
  while (!rest.isEmpty()) request.lines << core::TakeBarField(rest);
  // Set before the dialog is looked for, so Memo holds the split text even when none is installed
  // and the result is false.
  s.Memo = request.lines;
  request.maxLineLength = maxLineLength;
  request.autoOpen = s.AutoOpenLongDescription;
  request.keepBreaks = forceKeepBreaks || c.LongDescriptionAlways;
  request.keepBreaksAlways = c.LongDescriptionAlways;
  if (gLongDescriptionDialog == nullptr) return false;
  const LongDescriptionAnswer answer = gLongDescriptionDialog->run(request);
  // Memo, the opening choice and the line break choices are taken even when the window is
  // cancelled; only maxLineLength waits for confirmation.
  s.Memo = answer.lines;
  if (answer.confirmed) maxLineLength = answer.maxLineLength;
  s.AutoOpenLongDescription = answer.autoOpen;
  s.LastKeepLineBreaks = answer.keepBreaks;
  // When the caller forces the breaks, the station's lasting choice stays as it was, whatever the
  // window answers.
  if (!forceKeepBreaks) c.LongDescriptionAlways = answer.keepBreaksAlways;
  return answer.confirmed;
}

void ClearNotesBuffer() { LongDescription().Memo.clear(); }
void AddNotesLine(const QString& text) { LongDescription().Memo << text; }
bool SaveNotesBuffer(QChar ch) { return core::WriteTextLines(core::GetPrintNotesTempFile(ch), LongDescription().Memo); }

void LoadNotesBuffer(QChar ch) {
  QStringList lines;
  if (QFileInfo::exists(core::GetPrintNotesTempFile(ch))) core::ReadTextLines(core::GetPrintNotesTempFile(ch), lines);
  LongDescription().Memo = lines;
}

bool WriteHeaderNotesFile(int blankLines, const QStringList& headingLines) {
  LongDescription().Memo = core::HeadingNoteLines(blankLines, headingLines);
  return SaveNotesBuffer(QLatin1Char('1'));
}

QStringList GridClipboardLines(const QAbstractItemModel& grid, const QList<bool>& columnChoice, int numberMode,
                               int firstRow) {
  const int columns = grid.columnCount();
  const int rows = core::GridRowCount(grid);
  // A choice list shorter than the grid leaves the remaining columns out instead of being read
  // past its end.
  auto ticked = [&](int c) { return c < columnChoice.size() && columnChoice[c]; };
  QList<bool> numeric(columns, false);
  if (numberMode > 0) {
    // Columns after index 200 are not tested, so their cells are copied unchanged.
    for (int c = 0; c < columns && c <= 200; ++c) {
      if (!ticked(c)) continue;
      bool digits = false;
      bool only = true;
      for (int r = 1; r < rows && only; ++r) {
        const QString cell = core::GridCell(grid, c, r);
        only = IsNumericCell(cell);
        digits = digits || std::any_of(cell.begin(), cell.end(), [](QChar ch) { return ch.isDigit(); });
      }
      // A column of blanks or signs alone has no digit and stays text.
      numeric[c] = only && digits;
    }
  }
  QStringList lines;
  for (int r = std::max(0, firstRow); r < rows; ++r) {
    QString line;
    for (int c = 0; c < columns; ++c) {
      if (!ticked(c)) continue;
      QString cell = core::GridCell(grid, c, r);
      if (r > 0 && numeric[c]) {
        // Points must go before commas become points, or the decimal mark would be lost too:
        // "1.234,50" becomes "1234,50", then "1234.50" in mode 2.
        cell.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
        if (numberMode == 2) cell.replace(QLatin1Char(','), QLatin1Char('.'));
      }
      line += cell;
      if (c < columns - 1) line += QLatin1Char('\t');
    }
    lines << line;
  }
  return lines;
}

void CopyGridToClipboard(const QAbstractItemModel& grid, const QList<bool>& columnChoice, int numberMode,
                         int firstRow) {
  LongDescription().Memo = GridClipboardLines(grid, columnChoice, numberMode, firstRow);
  core::Ui().setClipboardText(LongDescription().Memo.join(QStringLiteral("\r\n")));
  core::ShowMessageText(QStringLiteral("Tabella copiata negli appunti di Windows"));
}

bool TrimLogFile(const QString& fileName, double megabytes) {
  const QFileInfo info(fileName);
  if (!info.exists() || double(info.size()) <= megabytes * 1000000.0) return false;
  QStringList lines;
  if (!core::ReadTextLines(fileName, lines)) return false;
  const QString backup = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".BAK");
  // The newer half is written whole before the old file is set aside; without a whole copy of
  // the old file the log is left as it was.
  core::WholeFileWrite write(fileName);
  // The division rounds down, so of 7 lines the first 3 are dropped and the last 4 kept.
  if (!write.Write(core::TextLinesBytes(lines.mid(lines.size() / 2)))) return false;
  return core::CopyWholeFile(fileName, backup) && write.Commit();
}

void TrimModuleLog(int n) { TrimLogFile(core::GetModuleLogFileName(n), 3); }

// With values spread evenly over 0 to 299, ten in 300 pass, about one call in thirty. True means
// the rotation ran, not that a file was trimmed.
bool RotateLogsWith(int randomValue) {
  const core::WorkstationState& w = core::WS();
  if (randomValue > 9 || (w.MultiUserMode && !w.IsMainWorkstation)) return false;
  TrimLogFile(core::GetErrorLogFile(), 1);
  for (int n = 1; n <= 8; ++n) TrimModuleLog(n);
  TrimLogFile(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("PelmarLog.dat")), 12);
  return true;
}

}  // namespace documents
