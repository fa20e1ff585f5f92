#pragma once
// "Aggiorna Dettaglio" (TFormpAggDet): which fields of the lines are refreshed from the article
// master besides the code, and whether the article is found by code or by description. The
// caller does the refresh. The window (entry/forms/line_update_fields_form.h) installs itself
// behind LineUpdateFieldsWindow.
#include <QString>
#include <QStringList>
#include <vector>

namespace entry {

// The line editor's field list, "|"-closed fields in order.
QString LineEditorUpdateFieldList();
// A field is selected by "S"; an empty selection or a missing letter selects it.
bool IsUpdateFieldSelected(const QString& selection, int index);

struct LineUpdateFieldsView {
  QStringList fields;
  std::vector<bool> checked;
  bool searchByCode = true;  // " Ricercare ... ": "Codice Articolo", else "Descrizione Articolo"
};
// The selection text of the boxes: one "S" or "N" a field.
QString UpdateSelectionText(const std::vector<bool>& checked);

class LineUpdateFieldsWindow {
 public:
  virtual ~LineUpdateFieldsWindow() = default;
  virtual bool run(LineUpdateFieldsView& view) = 0;  // true on "Aggiorna"
};
void InstallLineUpdateFieldsWindow(LineUpdateFieldsWindow* window);  // not owned; nullptr removes it

LineUpdateFieldsView PrepareLineUpdateFields(const QString& fieldList, const QString& selection, bool searchByCode);
// True after "Aggiorna", selection and searchByCode then as the user left them; after
// "Annulla" both are left as they were.
bool ChooseLineUpdateFields(const QString& fieldList, QString& selection, bool& searchByCode);

}  // namespace entry
