#pragma once
// "Salva documento su altro tipo ..." (TFormExpDoc): the kind, year and receipt-book series the
// document being edited is saved into as a new document. While the user picks, the current
// document context follows the choice (with the next free number); "OK" leaves it in force for
// the editor's save, "Annulla" puts back the context of the document being edited. The window
// (entry/forms/save_as_other_kind_form.h) installs itself behind SaveAsKindWindow.
#include <QString>
#include <QStringList>

namespace entry {

// The seven targets of " Salva come  ", item i standing for kind i + 1.
QStringList SaveAsKindItems();
// The help page of a kind; empty for a kind without one.
QString SaveAsHelpPageOfKind(int kind);

struct SaveAsKindView {
  int kindItem = 0;  // RadioGroup_Tp12345
  int year = 0;      // SpinEdit2
  int series = 0;    // RadioGroup_boll
  bool seriesVisible = true;
  int seriesColumns = 1;
  QString numberText;  // Label3
  QString helpPage;    // "Help" shown when set
};

// Makes the view's choice the current context: kind (its default series when the kind
// changed), year, series and the next free number, shown in numberText.
void RefreshSaveAsTarget(SaveAsKindView& view);

class SaveAsKindWindow {
 public:
  virtual ~SaveAsKindWindow() = default;
  // Shows the view; every change of kind, year or series runs RefreshSaveAsTarget. True on "OK".
  virtual bool run(SaveAsKindView& view) = 0;
};
void InstallSaveAsKindWindow(SaveAsKindWindow* window);  // not owned; nullptr removes it

// True on "OK", the chosen kind, year, series and number then current; false with the context
// of entry restored.
bool ChooseOtherKindForSave(const QString& helpPage);

}  // namespace entry
