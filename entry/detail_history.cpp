// The history of a document's lines: reading the ".DSV" file, the filters and the copy back.
#include "entry/detail_history.h"

#include <QFile>

#include "core/packed_date.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_store_files.h"
#include "documents/line_packing.h"
#include "entry/document_lines_grid.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_grid_lines.h"
#include "masters/analysis_categories.h"
#include "storage/archive_names.h"

namespace entry {

namespace {

// Turns the saved lines of one document into rows of text and copies chosen rows back into the
// editor's grid. PrepareDetailHistory computes the editor's columns first, because headings,
// reading and copying all place fields through HistoryColumnOf. The installed window then works on
// the view, and ShowDetailHistory copies the rows left in view.shown. The column order must not
// change between reading and copying, since the rows carry no field names.
DetailHistoryWindow* g_historyWindow = nullptr;

bool IsHistoryRowFilled(const QStringList& row) { return !row.value(0).isEmpty() || !row.value(1).isEmpty(); }

}  // namespace

void InstallDetailHistoryWindow(DetailHistoryWindow* window) { g_historyWindow = window; }

// Two leading columns (session-row and date) stand where the editor has its column 0, so editor
// column 1 lands in history column 2.
int HistoryColumnOf(int field) { return EditorColumnOf(field) + 1; }

QStringList DetailHistoryHeadings() {
  QStringList h;
  for (int c = 0; c < kHistoryColumns; ++c) h << QString();
  h[0] = QStringLiteral("S-R");
  h[1] = QStringLiteral("del");
  const struct {
    int field;
    const char* heading;
  } fixed[] = {{kFieldCode, "Codice"},
               {kFieldDescription, "Descrizione"},
               {kFieldQuantity, "Q.t\u00e0"},
               {kFieldDiscount, "Sc %"},
               {kFieldPrice, "Prezzo"},
               {kFieldAmount, "Importo"},
               {kFieldVat, "IVA"},
               {kFieldUnit, "UM"},
               {kFieldCost, "Costo"}};
  for (const auto& f : fixed) h[HistoryColumnOf(f.field)] = QString::fromUtf8(f.heading);
  h[HistoryColumnOf(kFieldPackages)] =
      documents::IsDeliveredQuantityTracked() ? QStringLiteral("Consegnato") : QStringLiteral("N.Colli");
  // The four category fields are numbered consecutively from kFieldCategory6 but belong to lists
  // 6, 3, 4 and 5 in that order, so the caption is looked up through this table.
  const int lists[] = {6, 3, 4, 5};
  for (int i = 0; i < 4; ++i) h[HistoryColumnOf(kFieldCategory6 + i)] = masters::GetCategoryListCaption(lists[i]);
  for (int i = 0; i < 6; ++i) h[HistoryColumnOf(kFieldExtra1 + i)] = storage::GetExtraColumnShortTitle(i + 1);
  h[kHistoryBaseColumn] = QStringLiteral("D.Base");
  return h;
}

std::vector<QStringList> ReadDetailHistory(int documentNumber, bool mayShowCosts) {
  std::vector<QStringList> rows;
  QFile file;
  if (!documents::OpenDocumentFileForRead(file, QStringLiteral("DSV"), false)) return rows;
  const QByteArray bytes = file.readAll();
  file.close();
  // The line is put in the editor's shape on a scratch row, then moved one column right.
  LineEditorGrid scratch;
  scratch.setProgramRowCount(2);
  documents::ARTC node;
  int session = 0, rowInSession = 0;
  qint32 lastDate = 0;
  bool first = true;
  // The bound admits whole records only; a shorter remainder at the end of the file is not
  // unpacked.
  for (qsizetype at = 0; at + documents::kLineRecordSize <= bytes.size(); at += documents::kLineRecordSize) {
    const documents::FileRec_DettFatt2v record = documents::UnpackLineRecord(bytes.mid(at, documents::kLineRecordSize));
    if (record.NumDoc != documentNumber) continue;
    // A session ends when the date differs from the previous record of this document, so dates A,
    // A, B give 1-1, 1-2, 2-1. The first flag opens session 1 even if the first date equals the
    // initial 0.
    if (first || record.NREC_SUCC != lastDate) {
      ++session;
      rowInSession = 0;
      lastDate = record.NREC_SUCC;
      first = false;
    }
    node.REC = record.REC_F;
    WriteGridLine(node, scratch, 1, mayShowCosts);
    QStringList row;
    row << QStringLiteral("%1-%2").arg(session).arg(++rowInSession) << core::PackedDateText(record.NREC_SUCC);
    // Editor columns 1 to 21 follow the two leading cells and fill indices 2 to 22. Index 22 is
    // then overwritten with the bill column, and the kept cell is appended as index 23, which is
    // kHistoryKeptColumn.
    for (int c = 1; c < kHistoryColumns - 1; ++c) row << scratch.cell(c, 1);
    row[kHistoryBaseColumn] = scratch.cell(kBillColumn, 1);
    row << scratch.cell(kKeptLineColumn, 1);
    rows.push_back(row);
  }
  return rows;
}

std::vector<QStringList> FilterDetailHistory(const std::vector<QStringList>& rows, const QString& session,
                                             const QString& text) {
  const QString s = session.trimmed().toUpper();
  const QString t = text.trimmed().toUpper();
  std::vector<QStringList> kept;
  for (const QStringList& row : rows) {
    // A prefix test: "1" also passes session 12, while "1-" passes session 1 alone.
    if (!s.isEmpty() && !row.value(0).startsWith(s)) continue;
    // The search stops before the kept cell, so a row cannot match on text the list does not show.
    const auto shownEnd = row.begin() + std::min<qsizetype>(row.size(), kHistoryColumns);
    if (!t.isEmpty() && std::none_of(row.begin(), shownEnd, [&](const QString& c) { return c.toUpper().contains(t); }))
      continue;
    kept.push_back(row);
  }
  return kept;
}

void CopyHistoryIntoGrid(const std::vector<QStringList>& rows, LineEditorGrid& grid, HistoryAction action) {
  int start = 0;
  if (action == HistoryAction::Replace) {
    ClearEditorRows(grid);
  } else {
    // Searches upwards from the last row; if no row has a code or description, start ends at 0 and
    // writing begins at row 1.
    for (start = grid.programRowCount() - 1; start > 0; --start)
      if (!grid.field(kFieldCode, start).trimmed().isEmpty() ||
          !grid.field(kFieldDescription, start).trimmed().isEmpty())
        break;
  }
  int i = 0;
  for (const QStringList& row : rows) {
    if (!IsHistoryRowFilled(row)) continue;
    // The counter moves only for filled rows, so skipped ones leave no gaps in the grid.
    const int target = start + ++i;
    // Grows well past the target so that a long copy does not resize the grid at each row.
    if (target >= grid.programRowCount()) grid.setProgramRowCount(target + 100);
    for (int field = 1; field <= kLineFields; ++field) grid.setField(field, target, row.value(HistoryColumnOf(field)));
    grid.setCell(kBillColumn, target, row.value(kHistoryBaseColumn));
    grid.setCell(kKeptLineColumn, target, row.value(kHistoryKeptColumn));
  }
}

DetailHistoryView PrepareDetailHistory(int documentNumber, bool mayShowCosts) {
  ComputeEditorColumns();
  DetailHistoryView v;
  v.headings = DetailHistoryHeadings();
  v.rows = ReadDetailHistory(documentNumber, mayShowCosts);
  v.shown = v.rows;
  return v;
}

bool ShowDetailHistory(LineEditorGrid& grid, int documentNumber, bool mayShowCosts) {
  DetailHistoryView view = PrepareDetailHistory(documentNumber, mayShowCosts);
  if (!g_historyWindow) return false;
  const HistoryAction action = g_historyWindow->run(view);
  if (action == HistoryAction::None) return false;
  CopyHistoryIntoGrid(view.shown, grid, action);
  return true;
}

}  // namespace entry
