#pragma once
// The long description of a document line, typed in the window that the document entry installs
// (TFormFtDesc), and the text buffer that the same window's memo gives the whole program: heading
// and note lines for printouts, grids copied to the clipboard. Also the trimming of the log files.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/state.h"

class QAbstractItemModel;

namespace documents {

struct LongDescriptionState {
  QStringList Memo;                      // the window's text; it stays after the window closes
  bool AutoOpenLongDescription = false;  // "Apertura auto"
  bool LastKeepLineBreaks = false;       // the last state of "Mantieni il ritorno daccapo"
  QString LastTextFile;                  // "Leggi" and "Salva"
};
LongDescriptionState& LongDescription();

// "Allinea": each line cleaned of control characters at its ends, its runs of blanks made one,
// the lines joined each followed by a blank.
QString AlignText(const QStringList& lines);
// "Linee n   car. m" for the memo's text.
QString MemoCountText(const QStringList& lines);

// The window.
struct LongDescriptionRequest {
  QStringList lines;
  int maxLineLength = 0;
  bool autoOpen = false;
  bool keepBreaks = false;
  bool keepBreaksAlways = false;
};
struct LongDescriptionAnswer {
  bool confirmed = false;
  QStringList lines;
  int maxLineLength = 0;
  bool autoOpen = false;
  bool keepBreaks = false;
  bool keepBreaksAlways = false;
};
class LongDescriptionDialog {
 public:
  virtual ~LongDescriptionDialog() = default;
  virtual LongDescriptionAnswer run(const LongDescriptionRequest& request) = 0;
};
void InstallLongDescriptionDialog(LongDescriptionDialog* dialog);  // not owned; nullptr for none

// The window on text ('|'-separated lines); true on "OK", the lines then in Memo.
bool EditLongDescription(const QString& text, int& maxLineLength, bool forceKeepBreaks);

// The text buffer.
void ClearNotesBuffer();
void AddNotesLine(const QString& text);
bool SaveNotesBuffer(QChar ch);  // to GetPrintNotesTempFile(ch)
void LoadNotesBuffer(QChar ch);  // the file's lines, or empty when there is none
// blankLines empty lines, then the filled heading lines; at least one line; saved as '1'.
bool WriteHeaderNotesFile(int blankLines, const QStringList& headingLines);

// The chosen columns of a grid as tab-separated lines from firstRow (0 the titles) on; numeric
// columns (numberMode above 0) lose blanks and points below the titles, and with numberMode 2
// their commas become points. Then on the clipboard with "Tabella copiata negli appunti di Windows".
QStringList GridClipboardLines(const QAbstractItemModel& grid, const QList<bool>& columnChoice, int numberMode,
                               int firstRow);
void CopyGridToClipboard(const QAbstractItemModel& grid, const QList<bool>& columnChoice, int numberMode, int firstRow);

// Logs: a file past megabytes x 1,000,000 bytes is kept as ".BAK" and keeps its newer half.
bool TrimLogFile(const QString& fileName, double megabytes);
void TrimModuleLog(int n);
// The rotation when randomValue (0..299) is at most 9, never on a secondary network station.
bool RotateLogsWith(int randomValue);

}  // namespace documents
