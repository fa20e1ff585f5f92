// "Aggiorna Dettaglio": the field list, the selection text and the answer.
#include "entry/line_update_fields.h"

#include "core/field_lists.h"
#include "masters/analysis_categories.h"

namespace entry {

namespace {

// Builds the list of line fields that can be refreshed and turns the user's ticks into a text of
// "S" and "N" and back. Letter and field are tied only by position, so the list's order gives the
// selection its meaning.
LineUpdateFieldsWindow* g_updateFieldsWindow = nullptr;

}  // namespace

void InstallLineUpdateFieldsWindow(LineUpdateFieldsWindow* window) { g_updateFieldsWindow = window; }

QString LineEditorUpdateFieldList() {
  QString list;
  for (const char* f :
       {"Descrizione", "Quantit\u00e0 di default", "Prezzo", "Sconti", "Aliquota IVA", "Unit\u00e0 di Misura"})
    list += core::MakeBarField(QString::fromUtf8(f));
  // The categories are listed in this order, not by number; moving one would shift the meaning of
  // selection texts made before.
  for (int category : {6, 3, 4, 5}) list += core::MakeBarField(masters::GetCategoryListCaption(category));
  list += core::MakeBarField(QStringLiteral("Costo di Acquisto"));
  for (int n = 1; n <= 6; ++n) list += core::MakeBarField(QStringLiteral("Colonna aggiuntiva ") + QString::number(n));
  return list;
}

// A selection shorter than the list leaves the remaining fields ticked: with "SN" and three fields
// the result is true, false, true.
bool IsUpdateFieldSelected(const QString& selection, int index) {
  return index >= selection.size() || selection.at(index) == QLatin1Char('S');
}

QString UpdateSelectionText(const std::vector<bool>& checked) {
  QString text;
  for (bool c : checked) text += c ? QLatin1Char('S') : QLatin1Char('N');
  return text;
}

LineUpdateFieldsView PrepareLineUpdateFields(const QString& fieldList, const QString& selection, bool searchByCode) {
  LineUpdateFieldsView v;
  QString rest = fieldList;
  while (!rest.isEmpty()) {
    v.fields << core::TakeBarField(rest);
    // The size before the push is the index of the field just taken, which keeps fields and
    // checked in step.
    v.checked.push_back(IsUpdateFieldSelected(selection, int(v.checked.size())));
  }
  v.searchByCode = searchByCode;
  return v;
}

// The caller's values are written only after the window confirms, and the new text has one letter
// for each entry of view.checked, even if the old one was shorter.
bool ChooseLineUpdateFields(const QString& fieldList, QString& selection, bool& searchByCode) {
  LineUpdateFieldsView view = PrepareLineUpdateFields(fieldList, selection, searchByCode);
  if (!g_updateFieldsWindow || !g_updateFieldsWindow->run(view)) return false;
  selection = UpdateSelectionText(view.checked);
  searchByCode = view.searchByCode;
  return true;
}

}  // namespace entry
