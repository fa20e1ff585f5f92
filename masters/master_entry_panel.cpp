// The pages, help panel, table comments and field tables of the master-record form.
#include "masters/master_entry_panel.h"

#include <QFileInfo>

#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "masters/account_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/goods_tables.h"
#include "masters/master_cell_checks.h"
#include "masters/master_form_state.h"
#include "masters/record_notes.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/predefined_fields.h"

namespace masters {

namespace master_entry_panel {

// Information kinds: 3 and 7 put the value on its own line (in red), 5 and 7 add a blank line.
bool ValueOnOwnLine(int kind) { return kind == 3 || kind == 7; }
bool BlankLineAfter(int kind) { return kind == 5 || kind == 7; }

}  // namespace master_entry_panel

// The pages hold row indexes of the grid, not field numbers, so they are valid only for the same
// gridFields list. With fields 12, 5, 8 on pages 1, 0, 2, page 1 holds row 0, page 2 holds row 2
// and row 1 is on no page. When the archive does not use named pages the result is empty and used
// stays false.
FieldPages MasterFieldPages(storage::PArchivio a, const QList<int>& gridFields) {
  FieldPages pages;
  if (!a->DAT.GestNomiPagInsAnagOk) return pages;
  for (int r = 0; r < gridFields.size(); ++r) {
    const int page = a->DatiCampi[gridFields[r]].NumPgVis;
    // This also keeps the index inside the six-element array; a field without a page in 1..5 is
    // left out of the lists.
    if (page < 1 || page > 5) continue;
    pages.rows[page].append(r);
    pages.used = true;
  }
  return pages;
}

bool MasterPageShown(storage::PArchivio a, const FieldPages& pages, int page) {
  // The range test stands before the two lookups because both are indexed by page.
  return pages.used && page >= 1 && page <= 5 && a->DAT.VisPagInsAnagOk[page] && !pages.rows[page].isEmpty();
}

// A help text "Nome#cliente" on field 4 gives "Nome cliente [4]"; an invalid field number gives an
// empty label.
QString FieldHelpLabel(storage::PArchivio a, int field) {
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  return a->DatiCampi[field].LHELP.trimmed().replace(QLatin1Char('#'), QLatin1Char(' ')) + QStringLiteral(" [") +
         QString::number(field) + QLatin1Char(']');
}

QString FieldTableComment(storage::PArchivio a, int field, const QString& value) {
  if (!storage::IsFieldNumberValid(field, a->Arita) || value.trimmed().isEmpty()) return {};
  const storage::INF_CAMPI& d = a->DatiCampi[field];
  if (!d.EsisteTabOk || d.NFTAB.trimmed().isEmpty()) return {};
  // The lookup below is not given the table's name, so the field's table has to be loaded
  // immediately before it.
  core::LoadTableValueList(d.NFTAB);
  QString comment;
  core::LookUpTableComment(QString(), value, QString(), comment);
  return comment;
}

// EsisteTabOk alone decides which text is used: a field with a table never falls back to its
// formula, even when the value has no comment.
QString FieldTableLabel(storage::PArchivio a, int field, const QString& value) {
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  if (a->DatiCampi[field].EsisteTabOk) return FieldTableComment(a, field, value);
  return a->DatiCampi[field].LFORM.trimmed();
}

QString FieldHelpFilePath(storage::PArchivio a, int field) {
  if (!storage::IsFieldNumberValid(field, a->Arita) || a->DatiCampi[field].NFINF.trimmed().isEmpty()) return {};
  // The help folder's places, the user's own pages first (GetHelpFolderFile).
  const auto helpFile = [](const QString& name) {
    return core::GetHelpFolderFile(name.trimmed() + QStringLiteral(".rtf"));
  };
  const QString own = helpFile(a->DatiCampi[field].NFINF);
  if (QFileInfo::exists(own)) return own;
  // CorrCampiDef3 gives the field number assigned to each predefined slot, so the loop searches it
  // backwards, from field to slot. If several slots point to the field, the first one whose help
  // file exists wins.
  for (int p = 1; p < storage::kPredefinedSlots; ++p) {
    if (a->DAT.CorrCampiDef3[p] != field) continue;
    const QString standard = helpFile(
        storage::DefaultTableName(a->TipoArc7, storage::GetPredefinedFieldDefaultName(a, p), QString(), false));
    if (QFileInfo::exists(standard)) return standard;
  }
  // The field's own path is returned even though no such file was found, so a result that is not
  // empty does not prove that the file exists.
  return own;
}

// Going from 11 to 12 characters in a field of 10 gives "Lung. 12/10", tooLong and a beep.
// Deleting from 13 to 12 keeps tooLong but stays silent, because the value did not grow.
LengthLabel MasterLengthLabel(int typed, int fieldLength, int typedBefore) {
  LengthLabel label;
  label.text = QStringLiteral("Lung. ") + QString::number(typed) + QLatin1Char('/') + QString::number(fieldLength);
  label.tooLong = typed > fieldLength;
  label.beep = label.tooLong && typed > typedBefore;
  return label;
}

// Fields come in the order of their numbers, not of the grid, and the values are those now in the
// form. Names and values are escaped so that a "<" or "&" in them is shown as text instead of
// being read as markup.
QString MasterInfoHtml(storage::PArchivio a) {
  namespace p = master_entry_panel;
  QString html;
  for (int n = 1; n <= a->Arita; ++n) {
    const int kind = a->DatiCampi[n].TpInfo;
    // A kind of 0 or less keeps the field out of the panel.
    if (kind <= 0) continue;
    const QString name = a->DatiCampi[n].NomeCampo.trimmed().toHtmlEscaped();
    const QString value = MasterFieldValue(n).trimmed().toHtmlEscaped();
    if (p::ValueOnOwnLine(kind))
      html += name + QStringLiteral(": <br><font color=\"#ff0000\">") + value + QStringLiteral("</font><br>");
    else
      html += name + QStringLiteral(": ") + value + QStringLiteral("<br>");
    if (p::BlankLineAfter(kind)) html += QStringLiteral("<br>");
  }
  return html;
}

// The notes are found by the element's CodiceInt, so without an element, or while inserting, the
// text is empty.
QString MasterNotesText(storage::PArchivio a) {
  const MasterRecordsState& f = MasterRecords();
  if (f.Element == nullptr || (f.Mode != MasterFormMode::Modify && f.Mode != MasterFormMode::View)) return {};
  return LoadRecordNotes(f.Element->CodiceInt, a).join(QLatin1Char('\n'));
}

namespace master_entry_panel {

// These are predefined numbers, not field numbers of an archive. They must pass through
// GetPredefinedFieldNumber before they can index DatiCampi or be compared with a grid field.
constexpr int kCategory = 16, kSize = 50, kColour = 51, kDeadlineCode = 19;
// The code of the deadline table that leaves the payment terms empty.
constexpr char kNoTermsCode[] = "300";

// The three payment fields filled from one row of the payment table.
struct PaymentFields {
  int kind;
  // The order matters: the items of the chosen payment row are written into these fields by
  // position.
  int predefined[3];
};
constexpr PaymentFields kPaymentFields[] = {{storage::AClienti7, {37, 19, 66}}, {storage::AFornitori7, {29, 19, 53}}};

// The archive's payment fields when the field is one of them, else none.
QList<int> PaymentFieldsOf(storage::PArchivio a, int field) {
  // Without the single table the list is empty, and the caller goes on to the field's ordinary
  // value table.
  if (!core::SystemData().SinglePaymentDeadlineTable) return {};
  for (const PaymentFields& p : kPaymentFields) {
    if (a->TipoArc7 != p.kind) continue;
    QList<int> fields;
    // A predefined field the archive lacks can enter the list as 0; OpenMasterFieldTable checks
    // for that before using the payment table.
    for (int predefined : p.predefined) fields.append(storage::GetPredefinedFieldNumber(a, predefined));
    if (fields.contains(field)) return fields;
  }
  return {};
}

// The goods destination of a client: three fields, and the shop code that comes with them.
constexpr int kDestinationFields[] = {storage::kClientGoodsName, storage::kClientGoodsAddress,
                                      storage::kClientGoodsTown};
// The shop code is not tested here: it is filled together with the destination, but a call on the
// shop code itself does not open the destinations.
bool IsDestinationField(storage::PArchivio a, int field) {
  if (a->TipoArc7 != storage::AClienti7) return false;
  for (int p : kDestinationFields)
    if (storage::GetPredefinedFieldNumber(a, p) == field) return true;
  return false;
}

// The field number must already be valid, since it indexes DatiCampi unchecked. A value longer
// than LunghCampo loses its end.
void SetCutValue(storage::PArchivio a, int field, const QString& value) {
  SetMasterFieldValue(field, core::TrimControls(value).left(a->DatiCampi[field].LunghCampo));
}

}  // namespace master_entry_panel

using namespace master_entry_panel;

QString MasterFieldTableName(storage::PArchivio a, int field) {
  if (!storage::IsFieldNumberValid(field, a->Arita)) return {};
  QString name = a->DatiCampi[field].NFTAB.trimmed();
  const bool sizeOrColour =
      field == storage::GetPredefinedFieldNumber(a, kSize) || field == storage::GetPredefinedFieldNumber(a, kColour);
  // In article archives a table "TAGLIE" with category "SCARPE" becomes "TAGLIESCARPE". The
  // category is read from the form's current values, so the name follows a category just typed,
  // and an empty one leaves the plain name.
  if (core::SystemData().SizeColourTablesByCategory && storage::IsArticleTypeArchive(a) && sizeOrColour) {
    const int category = storage::GetPredefinedFieldNumber(a, kCategory);
    if (category > 0) name += MasterFieldValue(category).trimmed();
  }
  return name;
}

// The first item goes into the row's field and is validated, the payment terms may follow from it,
// and then the remaining items fill the next rows.
void TakeMasterTableChoice(const QString& answer, int row, const QList<int>& gridFields) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || row < 0 || row >= gridFields.size()) return;
  const QString trimmed = answer.trimmed();
  QStringList items;
  // The quotes let a value contain the separator: "A|B" in quotes is the single value A|B, while
  // without them it fills two rows. The size test requires at least one character between the
  // quotes.
  if (trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
    items = {trimmed.mid(1, trimmed.size() - 2)};
  else
    items = answer.split(QLatin1Char('|'));
  const int field = gridFields[row];
  SetCutValue(a, field, items.first());
  f.Modified = true;
  // This runs once the value is in the form. Only the first item is validated; the further items
  // are written below without this check.
  ValidateFieldCell(row, gridFields, {.lookUpTown = true});
  // Choosing a deadline code also rewrites the payment terms with that code's comment from the
  // table, or clears them for code 300. Article archives and archives without a valid terms field
  // are left out.
  if (field == storage::GetPredefinedFieldNumber(a, kDeadlineCode) && !storage::IsArticleTypeArchive(a) &&
      storage::IsFieldNumberValid(a->DAT.iNcCondPag, a->Arita)) {
    const QString code = MasterFieldValue(field).trimmed();
    SetCutValue(a, a->DAT.iNcCondPag,
                code == QLatin1String(kNoTermsCode) ? QString() : FieldTableComment(a, field, code));
  }
  // Items follow the grid's rows, not the field numbers: an answer of three items at row 4 fills
  // rows 4, 5 and 6. Items past the last row are dropped.
  for (int i = 1; i < items.size() && row + i < gridFields.size(); ++i) SetCutValue(a, gridFields[row + i], items[i]);
  // The field has a table from now on when its file was made while choosing.
  storage::INF_CAMPI& d = a->DatiCampi[field];
  // The table name is worked out again here, after the values were written, because it can depend
  // on the category. The flag then decides whether FieldTableComment looks for a comment.
  d.EsisteTabOk = QFileInfo::exists(core::ValueTableFilePath(MasterFieldTableName(a, field), false));
}

bool ChooseMasterSearchGroup() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || !storage::IsFieldNumberValid(a->DAT.iNcCatRic, a->Arita)) return false;
  if (ChooseSearchCodeGroup(a->NUMARCH, true) < 0) return false;
  const QString group = ChosenSearchCodeGroupPath();
  // The group tree can be opened in other modes too, but the choice is written only while
  // inserting or modifying.
  if (group.trimmed().isEmpty() || (f.Mode != MasterFormMode::Insert && f.Mode != MasterFormMode::Modify)) return false;
  SetCutValue(a, a->DAT.iNcCatRic, group.trimmed());
  f.Modified = true;
  return true;
}

// The field decides which table opens, and the first match ends the call: search groups, goods
// destinations, payment fields, collection kinds, then the ordinary value table. The first three
// come before the double-click test, so they open without a table file being looked for. False
// covers refusal, cancellation and a table opened only for viewing.
bool OpenMasterFieldTable(int row, const QList<int>& gridFields, TableCall call) {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || row < 0 || row >= gridFields.size()) return false;
  const int field = gridFields[row];
  if (!storage::IsFieldNumberValid(field, a->Arita)) return false;
  const bool editing = f.Mode == MasterFormMode::Insert || f.Mode == MasterFormMode::Modify;
  const bool withElement = f.Element != nullptr;
  // This test also guarantees an element for the private table name built further down, which
  // reads its CodiceInt.
  if (call == TableCall::Private &&
      (!withElement || (f.Mode != MasterFormMode::Modify && f.Mode != MasterFormMode::View))) {
    core::ShowError(
        QStringLiteral("La tabella \"Personale\" è visualizzabile solo in fase di visualizzazione o modifica"));
    return false;
  }
  if (field == a->DAT.iNcCatRic) return ChooseMasterSearchGroup();
  // Three fields filled from one row of a lookup table.
  const auto fillFromRow = [a](const QString& answer, std::initializer_list<int> fields) {
    const QStringList items = answer.split(QLatin1Char('|'));
    int i = 0;
    for (int n : fields) {
      // An invalid target field is skipped, but its item is still counted, so the items after it
      // stay matched to their own fields.
      if (storage::IsFieldNumberValid(n, a->Arita) && i < items.size()) SetCutValue(a, n, items[i]);
      ++i;
    }
    MasterRecords().Modified = true;
  };
  if (IsDestinationField(a, field)) {
    // The destinations are stored under the client's CodiceInt, so an existing element is needed.
    // In the other modes the user gets the message instead.
    if (f.Mode != MasterFormMode::Modify || !withElement) {
      core::ShowError(QStringLiteral(
          "La tabella delle \"Destinazioni Merce\" è visualizzabile solo in fase di modifica del Cliente."));
      return false;
    }
    QStringList current;
    for (int p : kDestinationFields)
      current.append(MasterFieldValue(storage::GetPredefinedFieldNumber(a, p)).trimmed());
    QString answer;
    ShowGoodsTable(MasterFieldValue(storage::GetPredefinedFieldNumber(a, storage::kPartyName)).trimmed(),
                   DestinationTableName(f.Element->CodiceInt, a->NUMARCH), current.join(QLatin1Char('|')), answer,
                   GoodsTableKind::Destinations);
    // The confirmation is held in shared state, so it is read straight after the window closes,
    // before anything can open another goods table.
    if (!GoodsTables().GoodsTableConfirmed) return false;
    fillFromRow(answer, {storage::GetPredefinedFieldNumber(a, storage::kClientGoodsName),
                         storage::GetPredefinedFieldNumber(a, storage::kClientGoodsAddress),
                         storage::GetPredefinedFieldNumber(a, storage::kClientGoodsTown),
                         storage::GetPredefinedFieldNumber(a, storage::kClientShopCode)});
    return true;
  }
  const QList<int> payments = PaymentFieldsOf(a, field);
  // The payment table is used only when all three fields exist in the archive. With one missing,
  // the call goes on to the tables below.
  if (payments.size() == 3 && !payments.contains(0)) {
    QStringList current;
    for (int n : payments) current.append(MasterFieldValue(n).trimmed());
    QString answer;
    ShowPaymentTable(current.join(QLatin1Char('|')), answer);
    // The table has already been shown at this point; outside insert and modify mode its answer is
    // discarded.
    if (!editing || !GoodsTables().GoodsTableConfirmed) return false;
    fillFromRow(answer, {payments[0], payments[1], payments[2]});
    return true;
  }
  // For table "TAB", element 15 and archive 2 the private name is built as "TAB__15_2", which
  // keeps the tables of different elements and archives apart.
  const QString table =
      call == TableCall::Private
          ? core::KeepNameChars(a->DatiCampi[field].NFTAB.trimmed() + QStringLiteral("__") +
                                QString::number(f.Element->CodiceInt) + QLatin1Char('_') + QString::number(a->NUMARCH))
          : MasterFieldTableName(a, field);
  // Tested on the full name, so a size table that goes by category needs the file of the current
  // category.
  if (call == TableCall::DoubleClick && !QFileInfo::exists(core::ValueTableFilePath(table, false))) return false;
  // The collection kind of a client or supplier comes from the collection and payment kinds.
  const bool party = a == storage::ClientsArchive() || a == storage::SuppliersArchive();
  // NcIncPag is itself a predefined number, so it is converted to the archive's field number
  // before the comparison. A private call passes over this case and opens the element's own table.
  if (call != TableCall::Private && party && a->DAT.NcIncPag > 0 &&
      field == storage::GetPredefinedFieldNumber(a, a->DAT.NcIncPag)) {
    const QString current = MasterFieldValue(field).trimmed();
    // Starting from the current value makes an untouched answer equal to it, which is then treated
    // as no change.
    QString chosen = current;
    ChooseCollectionOrPaymentType(a, a == storage::ClientsArchive(), editing, current, chosen);
    if (!editing || chosen == current) return false;
    TakeMasterTableChoice(chosen, row, gridFields);
    return true;
  }
  core::ValueTableRequest request;
  request.title = a->DatiCampi[field].NomeCampo.trimmed();
  request.tableName = table;
  request.initial = MasterFieldValue(field).trimmed();
  request.category = GetCategoryListOfField(a, field, true);
  request.deadlineMode = storage::IsDeadlineCodeField(a, field);
  // The table is changed only from a record being entered or modified.
  request.readOnly = !editing;
  QString answer;
  core::PickTableValue(request, answer);
  // The choice flag is shared state set by the table window, so it is read before another table
  // can be opened. A choice made while only viewing is not written.
  if (!core::ValueTables().TableChoiceMade || !editing) return false;
  TakeMasterTableChoice(answer, row, gridFields);
  return true;
}

}  // namespace masters
