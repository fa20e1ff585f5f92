// Long descriptions wrapped over the line editor's rows, and the proof print's notes.
#include "entry/long_description_lines.h"

#include <algorithm>

#include "core/library_routines.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/long_description.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "masters/record_notes.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/predefined_field_numbers.h"
#include "storage/predefined_fields.h"

namespace entry {

namespace {

// Lays a long description over consecutive grid rows and composes the notes for the proof print.
// An edit settles the width, gathers the row's text and its continuation rows unless the text is
// given, and hands the lines to the writer, which reuses the old block's rows, inserts more when
// they run out and empties those left over. Article notes take the same path, starting one row
// lower. The proof notes share one notes buffer, so each routine clears it before adding lines and
// saves it before returning.
constexpr int kDefaultDescriptionLength = 60;
// Rows added when a description runs past the grid's end.
constexpr int kGrowthRows = 300;

bool Blank(const LineEditorGrid& grid, int field, int row) { return grid.field(field, row).trimmed().isEmpty(); }

// Starts at column 1, so the row number in column 0 stays.
void EmptyRow(LineEditorGrid& grid, int row) {
  for (int c = 1; c < grid.columnCount(); ++c) grid.setCell(c, row, QString());
}

// Keeps the current row and the first-line flag across calls to write, so lines written one by one
// still form a single block.
struct Writer {
  LineEditorGrid& grid;
  const WrapRequest& r;
  int row;
  bool first = true;
  void write(QString text) {
    // Done once per call, before the loop: the loop stops at the grid's end, so text that needed
    // more rows than this leaves would be cut off.
    if (row + 1 >= grid.programRowCount()) grid.setProgramRowCount(grid.programRowCount() + kGrowthRows);
    while (!text.trimmed().isEmpty() && row < grid.programRowCount()) {
      QString line;
      core::TakeWrappedLine(text, r.width, line);
      if (line.isEmpty()) continue;
      // Only rows past the old block are inserted, so the lines below are pushed down and not
      // overwritten. With row 5 and oldBlockEnd 6, three pieces reuse rows 5 and 6 and insert one
      // row for the third.
      if (!first && row > r.oldBlockEnd) grid.insertRows(row - 1, 1);
      first = false;
      grid.setField(kFieldDescription, row, r.upperCase ? line.toUpper() : line);
      ++row;
    }
  }
};

}  // namespace

// A parameter of 200 gives 160. A parameter of 0 with no article length gives 60. An article
// length under 15 is used as it is, so 0 and 12 give 12.
int LongDescriptionWidth(int parameter, int articleDescriptionLength) {
  if (parameter >= kMinWrapWidth) return std::min(parameter, kMaxWrapWidth);
  const int length = articleDescriptionLength > 0 ? articleDescriptionLength : kDefaultDescriptionLength;
  return std::min(length, kMaxWrapWidth);
}

int CurrentLongDescriptionWidth() {
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int length = articles != nullptr ? storage::GetDefaultFieldLength(articles, storage::kArtDescription) : 0;
  return LongDescriptionWidth(documents::DocParams().DocLongDescriptionWidth, length);
}

bool NeedsDescriptionWrap(const LineEditorGrid& grid, int row, int width) {
  if (row < 1) return false;
  // The length is taken untrimmed, so trailing blanks count towards the limit.
  const int length = int(grid.field(kFieldDescription, row).size());
  return length > kMaxWrapWidth || (width > kMinWrapWidth && length > width);
}

bool IsDescriptionContinuationRow(const LineEditorGrid& grid, int row) {
  return Blank(grid, kFieldCode, row) && Blank(grid, kFieldQuantity, row) && Blank(grid, kFieldPrice, row) &&
         !Blank(grid, kFieldDescription, row);
}

int WriteWrappedDescriptionLines(LineEditorGrid& grid, const QStringList& lines, const WrapRequest& request) {
  Writer w{grid, request, request.row};
  QString gathered;
  for (const QString& line : lines) {
    // The added blank keeps the last word of one line apart from the first of the next when the
    // lines flow together. A blank line takes no row, even with keepBreaks, because the writer
    // skips text that is empty once trimmed.
    gathered += line + QLatin1Char(' ');
    if (request.keepBreaks) {
      w.write(gathered);
      gathered.clear();
    }
  }
  w.write(gathered);
  NumberEditorRows(grid, false);
  // Leftover rows are emptied, not removed, so the rows below keep their place. If a block on rows
  // 5 to 7 shrinks to one line, rows 6 and 7 are cleared.
  for (int r = w.row; r <= request.oldBlockEnd; ++r) EmptyRow(grid, r);
  return w.row;
}

bool EditRowLongDescription(LineEditorGrid& grid, int row, bool fromText, bool keepBreaks, const QString& text) {
  if (row < 1) return false;
  int width = CurrentLongDescriptionWidth();
  QStringList lines;
  int oldEnd = row;
  if (fromText) {
    lines = text.split(QLatin1Char('\n'));
  } else {
    QStringList block{grid.field(kFieldDescription, row)};
    // The block ends at the first row with a code, quantity or price, or with no description.
    // oldEnd then tells the writer which rows it may reuse.
    for (int r = row + 1; r < grid.programRowCount() && IsDescriptionContinuationRow(grid, r); ++r) {
      block << grid.field(kFieldDescription, r);
      oldEnd = r;
    }
    if (!documents::EditLongDescription(block.join(QLatin1Char('|')), width, keepBreaks)) return false;
    keepBreaks = keepBreaks || documents::LongDescription().LastKeepLineBreaks;
    width = std::clamp(width, kMinWrapWidth, kMaxWrapWidth);
    documents::DocumentParameters& p = documents::DocParams();
    if (width != p.DocLongDescriptionWidth) {
      // The width is set after the load, through a fresh DocParams() call, so that loading cannot
      // overwrite it before the save.
      documents::LoadCurrentDocumentParameters();
      documents::DocParams().DocLongDescriptionWidth = width;
      documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(documents::Doc().CurrentDocKind));
    }
    lines = documents::LongDescription().Memo;
  }
  MarkHeaderModified();
  WriteWrappedDescriptionLines(grid, lines, {row, oldEnd, width, keepBreaks, UpperCaseTypedTicked()});
  return true;
}

DescriptionLengthView DescriptionLengthOf(int length, int width, int previousLength) {
  DescriptionLengthView v;
  v.text = QStringLiteral("Lung. ") + QString::number(length) + QLatin1Char('/') + QString::number(width);
  v.overWidth = length > width;
  // Beeps only while the text grows: at width 60, going from 60 to 61 characters beeps, while
  // going from 62 to 61 is still over the width but silent.
  v.beep = v.overWidth && length > previousLength;
  return v;
}

bool WriteProofHeaderNotes() {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const QString indent(40, QLatin1Char(' '));
  documents::ClearNotesBuffer();
  documents::AddNotesLine(QString());
  // Thirty blanks plus the ten characters of the label make 40, so the first name lines up with
  // the indented lines below.
  documents::AddNotesLine(QString(30, QLatin1Char(' ')) + QStringLiteral("Spett.le: ") + h.DestFattNom1);
  documents::AddNotesLine(indent + h.DestFattNom2);
  documents::AddNotesLine(indent + h.DestFattInd);
  documents::AddNotesLine(indent + h.Cap + QLatin1Char(' ') + h.DestFattCit + QLatin1Char(' ') + h.Prov);
  documents::AddNotesLine(QStringLiteral(" "));
  documents::AddNotesLine(QStringLiteral(" "));
  return documents::SaveNotesBuffer(QLatin1Char('1'));
}

bool WriteProofTotalsNotes(const ProofTotals& t) {
  QString line = QStringLiteral("Totale: ");
  QStringList parts;
  // Blank amounts are left out together with their plus sign: 100,00 and 22,00 with no exempt part
  // and a total of 122,00 give "Totale: 100,00 + 22,00 = 122,00".
  for (const QString& part : {t.taxable, t.vat, t.exempt})
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
  line += parts.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + t.total.trimmed();
  documents::ClearNotesBuffer();
  documents::AddNotesLine(QString());
  documents::AddNotesLine(line);
  return documents::SaveNotesBuffer(QLatin1Char('2'));
}

int GetActiveTabNumber(int page) {
  switch (page) {
    case kPageInfo:
    case kPageVarious:
    case kPageCashBook:
    case kPageSummary:
    case kPageTouch:
    case kPageKeyboard: return page;
    default: return kPageTotals;
  }
}

QStringList InsertArticleNotesInLines(LineEditorGrid& grid, int row) {
  if (row < 1 || row >= grid.programRowCount() - 2) return {};
  const QString code = grid.field(kFieldCode, row).trimmed();
  const storage::PuntElem article = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
  if (article == nullptr) return {};
  const QStringList notes = masters::LoadRecordNotes(article->CodiceInt, storage::ArticlesArchive());
  const QString text = notes.join(QLatin1Char('\n'));
  if (text.size() > 1) {
    EditRowLongDescription(grid, row + 1, true, true, text);
    MarkHeaderModified();
  }
  // The notes are returned even when they were too short to be written into the grid.
  return notes;
}

}  // namespace entry
