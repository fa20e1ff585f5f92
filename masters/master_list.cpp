// The list of an archive's chosen records: set-up, settings, data, column order, widths, the
// under-stock filter and what its prints draw.
#include "masters/master_list.h"

#include <QFile>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/shared_texts.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "masters/search.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace masters {

namespace master_list_detail {

// Turns the chosen records of an archive into a grid of texts for a dialog to print or export.
// MasterListPrint searches, keeps the under-stock articles when asked, and ShowMasterListPrint
// prepares the list, runs the dialog and remembers the columns selected. The choice of records
// travels in the archive itself, as ValidoSel marks on its element chain. Settings must be read
// before the data, because they decide how values are transformed, and the column order parsed
// after it. Row 0 holds the titles and column 0 the running number, so records and fields count
// from 1.
const QString kVersionMarker = QStringLiteral("Vesione270216");
constexpr int kMaxListRowsForWidths = 1000;
MasterListDialog* g_masterListDialog = nullptr;

int ActiveFieldCount(storage::PArchivio a) { return a->AritaAtt2_0Ana1Ric[0]; }

// The field table also stores the entry form's order: the record at index `position` gives the
// number of the field shown there. A number outside 1 to Arita becomes 0, which the loading code
// takes as a column without title or data.
int FieldOfActivePosition(storage::PArchivio a, int position) {
  const int field = a->DatiCampi[position].CorrDaAttANum21_0Ana1Ric[0];
  return field >= 1 && field <= a->Arita ? field : 0;
}

// The grid's titles and fields in the entry form's order; rows (their cells empty) for `records`.
void SetUpColumns(MasterList& list, int records) {
  storage::PArchivio a = list.archive;
  const int fields = ActiveFieldCount(a);
  list.columns = fields + 1;
  list.columnFields.assign(size_t(fields + 1), 0);
  QStringList titles = {QStringLiteral("N.")};
  for (int p = 1; p <= fields; ++p) {
    list.columnFields[size_t(p)] = FieldOfActivePosition(a, p);
    titles << (list.columnFields[size_t(p)] ? a->DatiCampi[list.columnFields[size_t(p)]].NomeCampo : QString());
  }
  list.rows = QList<QStringList>(qsizetype(records) + 1, QStringList());
  list.rows[0] = titles;
}

// The comments of a field's value table, loaded once for every value of the column.
struct TableComments {
  bool loaded = false;
  bool hasComments = false;
};

// The result holds only flags. The table itself stays in the shared core::ValueTables state, so a
// column's values must be transformed before another field's table is loaded.
TableComments LoadFieldTable(storage::PArchivio a, int field) {
  TableComments t;
  if (field < 1) return t;
  const storage::INF_CAMPI& f = a->DatiCampi[field];
  if (!f.EsisteTabOk || core::IsBlank(f.NFTAB)) return t;
  core::LoadValueTable(core::ValueTableFilePath(f.NFTAB, false), false, false);
  t.loaded = true;
  t.hasComments = core::ValueTables().LoadedTableHasComments;
  return t;
}

// Table choice 1 adds the comment after the value and 2 puts it in the value's place; a value
// without a comment stays as it is. A field whose table has comments returns before the number
// step, so its values keep their separators.
QString TransformWithTable(storage::PArchivio a, int field, const QString& value, int tableChoice, int numberChoice,
                           const TableComments& table) {
  QString v = value.trimmed();
  if (v.isEmpty()) return v;
  if ((tableChoice == 1 || tableChoice == 2) && table.loaded && table.hasComments) {
    QString comment;
    core::LookUpTableComment(QString(), v, QString(), comment);
    if (tableChoice == 2 && !comment.isEmpty()) return comment;
    if (!comment.isEmpty()) v += QStringLiteral(" -> ") + QStringLiteral(" ") + comment;
    return v;
  }
  // The dots go first, so that a comma turned into a dot is the only one left: "1.234,50" becomes
  // "1234,50" with choice 1 and "1234.50" with choice 2.
  if (numberChoice > 0 && field >= 1 && a->DatiCampi[field].NUMOK == 1) {
    v.remove(u' ');
    v.remove(u'.');
    if (numberChoice == 2) v.replace(u',', u'.');
  }
  return v;
}

QList<QStringList> GridRows(const MasterList& list, int lastRow) {
  QList<QStringList> rows;
  for (int r = 0; r <= lastRow; ++r) {
    QStringList row;
    for (int c = 0; c < list.columnCount(); ++c) row << list.cell(r, c);
    rows << row;
  }
  return rows;
}

// Column 0 is not looked at, because its running number would make every loaded row count as
// filled.
int LastFilledListRow(const MasterList& list) {
  for (int r = list.rowCount(); r >= 1; --r)
    for (int c = 1; c < list.columnCount(); ++c)
      if (core::IsFilled(list.cell(r, c))) return r;
  return 0;
}

}  // namespace master_list_detail

using namespace master_list_detail;

// QList::value returns an empty value outside the list, so a row or column that does not exist
// reads as an empty text.
QString MasterList::cell(int row, int column) const { return rows.value(row).value(column); }

// A short row is extended with empty cells up to the column, but rows are not added: a write
// outside them is ignored.
void MasterList::setCell(int row, int column, const QString& text) {
  if (row < 0 || row >= rows.size() || column < 0) return;
  QStringList& cells = rows[row];
  while (cells.size() <= column) cells.append(QString());
  cells[column] = text;
}

// Each archive and list kind has its own file: TP_ARC 3 with kind 1 gives the name "Pst_3_1".
QString MasterListSettingsPath(storage::PArchivio archive, int kind) {
  return core::GetCompanySysFile(
      QStringLiteral("Pst_") + QString::number(archive->TP_ARC) + u'_' + QString::number(kind), QStringLiteral("dat"));
}

// Returns a reference into the customisation state, so that ShowMasterListPrint can store the new
// selection through it. Kind 1 uses the articles' text whatever the archive, and archives outside
// the three named kinds share one text.
QString& RememberedListColumns(storage::PArchivio archive, int kind) {
  core::CustomisationState& c = core::Customisation();
  if (kind == 1) return c.ArticlesListColumns;
  switch (archive->TipoArc7) {
    case storage::AArticoli78: return c.ArticlesListColumns;
    case storage::AClienti7: return c.ClientsListColumns;
    case storage::AFornitori7: return c.SuppliersListColumns;
    default: return c.OtherListColumns;
  }
}

// The order of these writes is the file's format: ReadMasterListSettings reads the values back by
// position, so a setting added or moved here must be added or moved there too.
QStringList MasterListSettingsLines(const MasterList& list) {
  const MasterListSettings& s = list.settings;
  core::SettingsWriter w;
  w.WriteRawLine(kVersionMarker);
  w.WriteParameterText(s.exportFile);
  w.WriteParameterText(s.otherDelimiter);
  w.WriteParameterInteger(s.layout);
  w.WriteParameterInteger(s.qualifier);
  w.WriteParameterInteger(s.delimiter);
  for (bool b : {s.wholeTitles, s.fieldNamesFirst, s.tablePrint, s.customOrder, s.minimise, s.oneLine})
    w.WriteParameterBoolean(b);
  // Written from list.order, not from settings.columnOrder, so the order must have been parsed or
  // changed in the list before saving.
  w.WriteParameterText(ColumnOrderText(list));
  w.WriteParameterInteger(s.tableChoice);
  w.WriteParameterInteger(s.numberChoice);
  w.WriteParameterBoolean(s.standardExport);
  return w.lines();
}

bool WriteMasterListSettings(const MasterList& list) {
  if (core::WriteTextLines(list.settingsPath, MasterListSettingsLines(list))) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SaveDatiStAnag"));
  return false;
}

void ReadMasterListSettings(MasterList& list) {
  MasterListSettings& s = list.settings;
  QStringList lines;
  if (!QFile::exists(list.settingsPath) || !core::ReadTextLines(list.settingsPath, lines)) {
    const core::CustomisationState& c = core::Customisation();
    // Reset first, so that settings without a customised default, such as the column order, do not
    // keep values from an earlier read.
    s = MasterListSettings{};
    s.layout = c.ExportFixedWidth ? 1 : 0;
    s.qualifier = c.ExportTextQualifier;
    s.delimiter = c.ExportDelimiter;
    s.numberChoice = c.ExportNumberMode;
    s.wholeTitles = c.ExportSameFileName;
    s.fieldNamesFirst = c.ExportFieldNames;
    s.standardExport = c.ExportStandard;
    s.exportFile = c.ExportFileName;
  } else {
    core::SettingsReader in(lines);
    QString marker;
    in.ReadRawLine(marker);
    in.ReadParameterText(s.exportFile);
    in.ReadParameterText(s.otherDelimiter);
    in.ReadParameterInteger(s.layout);
    in.ReadParameterInteger(s.qualifier);
    in.ReadParameterInteger(s.delimiter);
    for (bool* b : {&s.wholeTitles, &s.fieldNamesFirst, &s.tablePrint, &s.customOrder, &s.minimise, &s.oneLine})
      in.ReadParameterBoolean(*b);
    in.ReadParameterText(s.columnOrder);
    in.ReadParameterInteger(s.tableChoice);
    in.ReadParameterInteger(s.numberChoice);
    in.ReadParameterBoolean(s.standardExport);
    core::ReportNumericErrors(in.numericError(), list.settingsPath);
  }
  // Applied after either source, so the standard export wins over saved and customised choices
  // alike. Its values show table comments beside the value and strip the thousands dots while
  // keeping the decimal comma.
  if (s.standardExport) {
    s.layout = 0;
    s.qualifier = 0;
    s.delimiter = 2;
    s.numberChoice = 1;
    s.tableChoice = 1;
  }
}

void PrepareMasterList(MasterList& list, storage::PArchivio archive, int kind) {
  list.archive = archive;
  list.kind = kind;
  list.loadedRows.reset();
  list.settingsPath = MasterListSettingsPath(archive, kind);
  ReadMasterListSettings(list);
  int chosen = 0;
  for (storage::ELEM* e = archive->PElemtr; e != nullptr; e = e->Psucc) chosen += e->ValidoSel ? 1 : 0;
  SetUpColumns(list, chosen);
  list.lineSpacing = 1;
  list.fontSize = core::Customisation().MasterListFontSize;
  const QString plural = storage::GetElementNamePlural(archive);
  if (kind == 1) {
    list.caption = plural + QStringLiteral(" Sottoscorta");
    list.helpPage = QStringLiteral("anagrafica\\sottoscorta.html");
  } else {
    list.caption = QStringLiteral("Stampa Anagrafica");
    switch (archive->TipoArc7) {
      case storage::AArticoli78: list.helpPage = QStringLiteral("anagrafica\\stampa_articoli.html"); break;
      case storage::AClienti7: list.helpPage = QStringLiteral("anagrafica\\stampa_clienti.html"); break;
      case storage::AFornitori7: list.helpPage = QStringLiteral("anagrafica\\stampa_fornitori.html"); break;
      default: list.helpPage = QStringLiteral("anagrafica\\stampa_elementi.html"); break;
    }
  }
  // The list works on its own copy of the selection; the remembered text changes only after the
  // dialog has been run.
  list.selection = RememberedListColumns(archive, kind);
  if (core::IsBlank(list.settings.exportFile)) list.settings.exportFile = core::CapitalizeText(archive->NOME_ARCH7);
  LoadMasterListData(list);
  ParseColumnOrder(list);
  // Without a custom order the parsed one is still kept in list.order, but the grid stays in the
  // entry form's order.
  if (list.settings.customOrder) ApplyColumnOrder(list);
}

// Works column by column, so that each field's value table is loaded once and not again for every
// record. Loading puts the titles and fields back in the entry form's order, so a custom order
// must be applied again afterwards, as PrepareMasterList does.
void LoadMasterListData(MasterList& list) {
  storage::PArchivio a = list.archive;
  core::Ui().setBusyCursor(true);
  list.loadedRows.reset();
  std::vector<storage::PuntElem> chosen;
  for (storage::ELEM* e = a->PElemtr; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) chosen.push_back(e);
  SetUpColumns(list, int(chosen.size()));
  const int tableChoice = list.settings.tableChoice, numberChoice = list.settings.numberChoice;
  // The choices behind the loaded texts are kept, so that MasterListReloadOffered can tell when
  // the settings no longer match the grid.
  list.loadedTableChoice = tableChoice;
  list.loadedNumberChoice = numberChoice;
  const int columns = list.columnCount();
  for (int r = 1; r <= int(chosen.size()); ++r) {
    QStringList& row = list.rows[r];
    row.reserve(columns);
    row.append(QString::number(r));
    // Each row gets its full width now, because the column loop below writes its cells by index.
    row.resize(columns);
  }
  for (int c = 1; c < columns; ++c) {
    const int field = list.columnFields[size_t(c)];
    if (field == 0) continue;
    const TableComments table = tableChoice > 0 ? LoadFieldTable(a, field) : TableComments{};
    core::ColumnTexts texts;
    for (int r = 1; r <= int(chosen.size()); ++r) {
      QString value = core::TrimControls(storage::GetElementField(a, chosen[size_t(r - 1)], field));
      if ((tableChoice > 0 || numberChoice > 0) && !value.isEmpty())
        value = TransformWithTable(a, field, value, tableChoice, numberChoice, table);
      list.rows[r][c] = texts.take(value);
    }
  }
  core::Ui().setBusyCursor(false);
}

// Loads the field's table on each call and replaces the shared one, which suits a single cell;
// whole columns go through LoadMasterListData.
QString TransformListCell(storage::PArchivio archive, int field, const QString& value, int tableChoice,
                          int numberChoice) {
  const TableComments table = tableChoice > 0 ? LoadFieldTable(archive, field) : TableComments{};
  return TransformWithTable(archive, field, value, tableChoice, numberChoice, table);
}

bool MasterListReloadOffered(const MasterList& list) {
  return list.settings.tableChoice != list.loadedTableChoice || list.settings.numberChoice != list.loadedNumberChoice;
}

// Each entry says which loaded column is shown at that position. An item that is missing, not a
// number or out of range falls back to its own position: with four fields "2|1||9|" gives 2, 1, 3,
// 4. Repeated numbers are accepted.
void ParseColumnOrder(MasterList& list) {
  const int fields = list.columnCount() - 1;
  const QStringList parts = list.settings.columnOrder.split(u'|');
  list.order.assign(size_t(fields + 1), 0);
  for (int r = 1; r <= fields; ++r) {
    const int n = core::TextToIntDef0(parts.value(r - 1).trimmed());
    list.order[size_t(r)] = n >= 1 && n <= fields ? n : r;
  }
}

// Entry 0 stands for the number column and is not written; the order 2, 1, 3 becomes "2|1|3|", the
// form ParseColumnOrder splits.
QString ColumnOrderText(const MasterList& list) {
  QString text;
  for (size_t r = 1; r < list.order.size(); ++r) text += QString::number(list.order[r]) + u'|';
  return text;
}

void ApplyColumnOrder(MasterList& list) {
  // The rows as loaded are kept (their texts shared, not copied) with the fields of their columns.
  if (!list.loadedRows || list.loadedRows->size() != list.rows.size() ||
      int(list.loadedFields.size()) != list.columnCount()) {
    list.loadedRows = list.rows;
    list.loadedFields = list.columnFields;
  }
  // Cells are always taken from the rows as loaded. Copying within the grid would lose column 1 in
  // a swap as soon as it was overwritten, and a second order would be applied on top of the first.
  const QList<QStringList>& loaded = *list.loadedRows;
  for (size_t r = 1; r < list.order.size(); ++r) {
    const int n = list.order[r];
    if (n <= 0 || n >= list.columnCount() || int(r) >= list.columnCount()) continue;
    // Starts at row 0, so that the titles move with their columns.
    for (int row = 0; row <= list.rowCount(); ++row) list.setCell(row, int(r), loaded[row].value(n));
    list.columnFields[r] = list.loadedFields[size_t(n)];
  }
}

// Here n counts columns in loaded order, as the entries of list.order do. Until an order has been
// applied the grid's own fields are still in that order.
int LoadedColumnField(const MasterList& list, int n) {
  const std::vector<int>& fields = list.loadedRows ? list.loadedFields : list.columnFields;
  return n >= 0 && size_t(n) < fields.size() ? fields[size_t(n)] : 0;
}

// Columns not selected keep width 0 and stay out of the count and total. Minimised widths follow
// the longest text, with at least 3 characters; the others use the field's length in the archive,
// and 5 for the running number. A separator adds one to each: a longest text of 8 gives 9.
ListColumnWidths ComputeListColumnWidths(const MasterList& list, bool separator, bool minimise) {
  ListColumnWidths w;
  w.widths.assign(size_t(list.columnCount()), 0);
  // Titles can widen a minimised column only when they are to be printed whole.
  const int firstRow = list.settings.wholeTitles ? 0 : 1;
  for (int c = 0; c < list.columnCount(); ++c) {
    if (!core::IsColumnSelected(list.selection, c)) continue;
    int width;
    if (minimise) {
      width = 3;
      for (int r = firstRow; r <= list.rowCount(); ++r) width = std::max(width, int(list.cell(r, c).size()));
    } else if (c == 0) {
      width = 5;
    } else {
      const int field = list.columnFields[size_t(c)];
      width = field ? list.archive->DatiCampi[field].LunghCampo : 0;
    }
    if (separator) ++width;
    w.widths[size_t(c)] = width;
    w.total += width;
    ++w.count;
  }
  return w;
}

// Minimised widths need every cell measured, so above 1000 records only the columns are counted
// and the total stays 0, which selects the shorter text. Otherwise the total includes a separator
// per column: longest texts of 4 and 20 give 26.
QString MasterListWidthLabel(const MasterList& list) {
  ListColumnWidths w;
  if (list.rowCount() <= kMaxListRowsForWidths) {
    w = ComputeListColumnWidths(list, true, true);
  } else {
    for (int c = 0; c < list.columnCount(); ++c) w.count += core::IsColumnSelected(list.selection, c) ? 1 : 0;
  }
  if (w.total == 0) return QStringLiteral("Numero di colonne da stampare: ") + QString::number(w.count);
  return QStringLiteral("Stampare ") + QString::number(w.count) + QStringLiteral(" colonne (Tot. ") +
         QString::number(w.total) + QStringLiteral(" caratteri)");
}

// Indexed by grid column. Column 0 and columns without a field stay false, and columns from 256 on
// have no entry.
std::vector<bool> MasterListTextColumns(const MasterList& list) {
  std::vector<bool> text(256, false);
  for (int c = 1; c < list.columnCount() && c < 256; ++c) {
    const int field = list.columnFields[size_t(c)];
    text[size_t(c)] = field && list.archive->DatiCampi[field].NUMOK == 0;
  }
  return text;
}

bool FilterUnderStock(storage::PArchivio archive, bool filter) {
  if (!filter) return true;
  // The quantity to compare depends on the system option and on the archive's mapping, and is
  // chosen once for the whole run. Whichever is picked must itself be mapped, or the filter ends
  // with an error before touching any mark.
  const int quantityField = core::SystemData().ManageCommittedQuantity &&
                                    storage::IsPredefinedFieldMapped(archive, storage::kArtAvailableQuantity)
                                ? 68
                                : 22;
  if (!storage::IsPredefinedFieldMapped(archive, storage::kArtMinimumStock) ||
      !storage::IsPredefinedFieldMapped(archive, quantityField)) {
    core::ShowTranslatedError(QStringLiteral("Campi \"scorta minima\" e/o \"Quantità Attuale\" non definiti"));
    return false;
  }
  const int format = core::SystemData().QuantityFormat;
  bool bad = false;
  int left = 0;
  for (storage::ELEM* e = archive->PE; e != nullptr; e = e->Psucc) {
    // The filter only narrows the search's choice: elements not marked are passed over and never
    // become marked.
    if (!e->ValidoSel) continue;
    bool error = false;
    const double minimum = core::TextToFloatFlag(
        core::TrimControls(storage::GetElementRawPredefinedField(archive, e, storage::kArtMinimumStock)), format,
        error);
    const double quantity = core::TextToFloatFlag(
        core::TrimControls(storage::GetElementRawPredefinedField(archive, e, quantityField)), format, error);
    // Conversion errors are gathered here and reported once after the loop, not for each article.
    bad = bad || error;
    // The comparison is strict: with a minimum of 5, a quantity of 4 stays in the list and a
    // quantity of 5 drops out.
    e->ValidoSel = minimum > quantity;
    left += e->ValidoSel ? 1 : 0;
  }
  core::ReportNumericErrors(bad, QString());
  if (left == 0) {
    core::ShowTranslatedMessage(QStringLiteral("Gli articoli selezionati non sono in \"sottoscorta\"."));
    return false;
  }
  // The current element may have just lost its mark, so PElemtr moves to the first one still
  // marked from the start of the chain. One is sure to be found, since left is above 0.
  if (archive->PElemtr && !archive->PElemtr->ValidoSel) {
    archive->PElemtr = nullptr;
    for (storage::ELEM* e = archive->PE; e != nullptr && !archive->PElemtr; e = e->Psucc)
      if (e->ValidoSel) archive->PElemtr = e;
  }
  return true;
}

// Rows keep all their columns and only the trailing empty rows are dropped, so the selected column
// numbers and the text flags index the same cells as in the grid.
MasterListPrintData MasterListPrintDataOf(const MasterList& list) {
  MasterListPrintData data;
  data.rows = GridRows(list, LastFilledListRow(list));
  for (int c = 0; c < list.columnCount(); ++c)
    if (core::IsColumnSelected(list.selection, c)) data.columns.push_back(c);
  data.textColumns = MasterListTextColumns(list);
  return data;
}

void PrintMasterListOn(MasterList& list, MasterListOtherPrint what) {
  storage::PArchivio a = list.archive;
  // These prints work on the archive and not on the list, so the current element is put back
  // afterwards; loading the list again starts from it.
  const storage::PuntElem current = a->PElemtr;
  switch (what) {
    case MasterListOtherPrint::Labels: storage::OpenLabelPrinting(a, {.printMode = true}); break;
    case MasterListOtherPrint::Forms: storage::OpenPreprintedFormPrinting(a, true, false); break;
    case MasterListOtherPrint::Letters: storage::OpenLettersDocuments(a, {.printing = true}); break;
  }
  a->PElemtr = current;
}

// Only the pointer is kept, so the dialog must outlive its use here. With none installed,
// ShowMasterListPrint prepares the list but shows nothing.
void InstallMasterListDialog(MasterListDialog* dialog) { g_masterListDialog = dialog; }

void ShowMasterListPrint(storage::PArchivio archive, int kind) {
  if (archive == nullptr || archive->PElemtr == nullptr) return;
  MasterList list;
  PrepareMasterList(list, archive, kind);
  if (list.rowCount() == 0) return;
  if (g_masterListDialog) g_masterListDialog->run(list);
  // The selection is stored however the dialog ended, since no result of its run is looked at.
  RememberedListColumns(archive, kind) = list.selection;
}

void MasterListPrint(storage::PArchivio archive, int listKind) {
  if (archive == nullptr || !core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true))
    return;
  if (!SearchArchive(archive, storage::GetElementNamePlural(archive) + QStringLiteral(" da stampare"),
                     {.multipleAllowed = true}))
    return;
  // With any kind other than 1 the filter returns true at once, so the whole choice of the search
  // is listed.
  if (!FilterUnderStock(archive, listKind == 1)) return;
  ShowMasterListPrint(archive, listKind);
}

}  // namespace masters
