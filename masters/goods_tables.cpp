/*
 * Loads, shows and saves the lookup tables of goods destinations and payments, and helps to fill
 * their rows and size their window. ShowGoodsTable is the centre: it reads the file, runs the
 * installed dialog on the rows and returns the chosen row as one line of text. The dialog must be
 * installed beforehand, or the call ends with the current value unchanged. Whether a choice was
 * confirmed and edited is left in the shared GoodsTables state, which each call resets.
 */
#include "masters/goods_tables.h"

#include <QFileInfo>
#include <QtMath>

#include "core/folder_names.h"

namespace masters {

GoodsTablesState& GoodsTables() { return core::StateOf<GoodsTablesState>(); }

namespace {

// Only a pointer to the installed dialog, not owned here; it is null until InstallGoodsTableDialog
// is called.
GoodsTableDialog* gGoodsTableDialog = nullptr;

}  // namespace

QStringList GoodsTableTitles(GoodsTableKind kind) {
  if (kind == GoodsTableKind::Destinations)
    return {QStringLiteral("Ragione Sociale"), QStringLiteral("Indirizzo"), QStringLiteral("CAP Città (Pr)"),
            QStringLiteral("Codice PV")};
  return {QStringLiteral("Condizioni di Pagamento"), QStringLiteral("Codice Scadenze"), QStringLiteral("Pagamento FE")};
}

// The column count follows the titles, 4 for destinations and 3 for payments, and is used for
// reading, writing and joining values, so a new title also changes what is expected of the file.
int GoodsValueColumns(GoodsTableKind kind) { return int(GoodsTableTitles(kind).size()); }

QString GoodsTableCaption(GoodsTableKind kind, const QString& title) {
  const QString what =
      kind == GoodsTableKind::Destinations ? QStringLiteral("Destinazione merce") : QStringLiteral("Pagamenti");
  return QStringLiteral("Tabella \"") + what + QStringLiteral("\" ") + title;
}

// Client 12 in archive 3 gives Dm_12_3, so each pair has a table of its own.
QString DestinationTableName(int clientCode, int archiveNumber) {
  return core::KeepNameChars(QStringLiteral("Dm_%1_%2").arg(clientCode).arg(archiveNumber));
}

// If the file cannot be read and withFallback is set, a file with the same base name and the
// ending .tad is tried in the temporary folder, such as TabPag3.tad for TabPag3.tab. The caller is
// not told which one was read or that both failed.
LookupRows LoadGoodsTable(const QString& path, GoodsTableKind kind, bool withFallback) {
  LookupRows rows;
  if (!ReadLookupTableFile(path, GoodsValueColumns(kind), rows) && withFallback)
    ReadLookupTableFile(core::InTempFolder(QFileInfo(path).completeBaseName() + QStringLiteral(".tad")),
                        GoodsValueColumns(kind), rows);
  return rows;
}

const QStringList& EInvoicePaymentModes() {
  static const QStringList modes = {QStringLiteral("MP01   contanti"),
                                    QStringLiteral("MP02   assegno"),
                                    QStringLiteral("MP03   assegno circolare"),
                                    QStringLiteral("MP04   contanti presso Tesoreria"),
                                    QStringLiteral("MP05   bonifico"),
                                    QStringLiteral("MP06   vaglia cambiario"),
                                    QStringLiteral("MP07   bollettino bancario"),
                                    QStringLiteral("MP08   carta di pagamento"),
                                    QStringLiteral("MP09   RID"),
                                    QStringLiteral("MP10   RID utenze"),
                                    QStringLiteral("MP11   RID veloce"),
                                    QStringLiteral("MP12   RIBA"),
                                    QStringLiteral("MP13   MAV"),
                                    QStringLiteral("MP14   quietanza erario"),
                                    QStringLiteral("MP15   giroconto su conti di contabilità speciale"),
                                    QStringLiteral("MP16   domiciliazione bancaria"),
                                    QStringLiteral("MP17   domiciliazione postale"),
                                    QStringLiteral("MP18   bollettino di c/c postale"),
                                    QStringLiteral("MP19   SEPA Direct Debit"),
                                    QStringLiteral("MP20   SEPA Direct Debit CORE"),
                                    QStringLiteral("MP21   SEPA Direct Debit B2B"),
                                    QStringLiteral("MP22   trattenuta su somme già riscosse"),
                                    QStringLiteral("MP23   PagoPA")};
  return modes;
}

// Splits the picked item at its first blank. "MP05   bonifico" gives code MP05 and description
// Bonifico; the code always replaces row[2], while row[0] and row[1] are filled only when blank,
// here with Bonifico and 305.
void ApplyPaymentMode(LookupRow& row, const QString& pickedItem) {
  while (row.size() < 4) row << QString();
  const QString item = pickedItem.trimmed();
  const qsizetype blank = item.indexOf(QLatin1Char(' '));
  const QString code = blank < 0 ? item : item.left(blank);
  QString description = blank < 0 ? QString() : item.mid(blank).trimmed();
  if (!description.isEmpty()) description[0] = description[0].toUpper();
  row[2] = code;
  if (row[0].trimmed().isEmpty()) row[0] = description;
  if (row[1].trimmed().isEmpty() && code.size() >= 4) row[1] = QStringLiteral("3") + code.right(2);
}

const QStringList& PaymentFilterWords() {
  static const QStringList words = {QStringLiteral("Bonifico"), QStringLiteral("RiBa"), QStringLiteral("Contanti"),
                                    QStringLiteral("Assegno"), QStringLiteral("Bollettino")};
  return words;
}

// With last row 9, row height 20, panel 50, top 100 and screen 1080, the height is 11 * 21 + 50 +
// 42 = 323. With last row 60 it is first cut to 972, then, as 100 + 972 passes 1020, set to 1080 -
// 200 - 60 = 820.
int GoodsFormHeight(int lastFilledRow, int rowHeight, int panelHeight, int formTop, int screenHeight) {
  int height = std::min((lastFilledRow + 2) * (rowHeight + 1) + panelHeight + 42, qRound(screenHeight * 0.9));
  if (formTop + height > screenHeight - 60) height = screenHeight - 2 * formTop - 60;
  // The upper bound is raised to at least 223 because std::clamp needs it not to be below the
  // lower one.
  return std::clamp(height, 223, std::max(223, screenHeight - 60));
}

void InstallGoodsTableDialog(GoodsTableDialog* dialog) { gGoodsTableDialog = dialog; }

void ShowGoodsTable(const QString& title, const QString& tableName, const QString& currentValue, QString& result,
                    GoodsTableKind kind) {
  GoodsTablesState& s = GoodsTables();
  // Set before any early return, so a cancel or an unusable name hands back the value the caller
  // came with.
  result = currentValue;
  s.GoodsTableConfirmed = false;
  s.GoodsTableEdited = false;
  const QString name = tableName.trimmed();
  if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || gGoodsTableDialog == nullptr) return;
  GoodsTableRequest request;
  request.kind = kind;
  request.caption = GoodsTableCaption(kind, title);
  request.path = LookupTableFilePath(name);
  request.rows = LoadGoodsTable(request.path, kind, true);
  // Captures local variables by reference, so the dialog may call it only while run is active and
  // must not keep it.
  request.save = [&](const LookupRows& rows) {
    return WriteLookupTableFile(request.path, GoodsValueColumns(kind), rows, LookupRowsKept::FirstTwoColumnsFilled);
  };
  const GoodsTableAnswer answer = gGoodsTableDialog->run(request);
  // A confirmation without a valid current row counts as a cancel, and the flags stay false.
  if (!answer.confirmed || answer.currentRow < 0 || answer.currentRow >= int(answer.rows.size())) return;
  s.GoodsTableConfirmed = true;
  s.GoodsTableEdited = answer.editMode;
  result = LookupValueLine(answer.rows[size_t(answer.currentRow)], GoodsValueColumns(kind)).trimmed();
  // Edits the dialog has not saved itself are written on confirmation; after a cancel nothing more
  // is written here.
  if (answer.editMode && !answer.saved)
    WriteLookupTableFile(request.path, GoodsValueColumns(kind), answer.rows, LookupRowsKept::FirstTwoColumnsFilled);
}

void ShowPaymentTable(const QString& currentValue, QString& result) {
  ShowGoodsTable(QStringLiteral("Pagamenti"), QStringLiteral("TabPag3.tab"), currentValue, result,
                 GoodsTableKind::Payments);
}

}  // namespace masters
