#pragma once
// How the search logic drives its dialog: the forms library installs the dialog once; with none
// installed an entry runs without showing anything (nothing is chosen).
#include <QString>

namespace masters {

class SearchDialog {
 public:
  virtual ~SearchDialog() = default;
  // Shows the dialog modally on the prepared state; returns when it closes.
  virtual void runModal() = 0;
  // The controls take the state's choices again (after logic changed them).
  virtual void refreshControls() {}
  // The grid takes the state's texts, widths and current cell again.
  virtual void refreshGrid() {}
  // A confirmed choice closes the dialog while it runs.
  virtual void closeDialog() {}
  // Text width in the grid's font, and the grid's client size.
  virtual int textWidth(const QString& text) const { return 7 * int(text.size()); }
  virtual int gridClientWidth() const { return 800; }
  virtual int gridClientHeight() const { return 400; }
  virtual void setBusyCursor(bool) {}
};

void InstallSearchDialog(SearchDialog* dialog);  // not owned; nullptr for none
SearchDialog* InstalledSearchDialog();           // nullptr when none

}  // namespace masters
