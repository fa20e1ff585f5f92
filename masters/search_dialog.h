#pragma once
// How the search logic drives its dialog: the forms library installs the dialog once; with none
// installed an entry runs without showing anything (nothing is chosen).
#include <QString>
#include <functional>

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
  // Before an entry prepares the grid: the window takes its kept size and place and the grid the
  // program's table settings (row height, font), so the grid is measured as it will show.
  virtual void prepareWindow() {}
  // A confirmed choice closes the dialog while it runs.
  virtual void closeDialog() {}
  // Text width in the grid's font: a cell's text, and a column title (row 0, drawn as a header
  // section); and the grid's client size.
  virtual int textWidth(const QString& text) const { return 7 * int(text.size()); }
  virtual int titleWidth(const QString& text) const { return textWidth(text); }
  // textWidth for one fitting of the widths, with what does not change from cell to cell
  // (the font, the margins) taken once.
  virtual std::function<int(const QString&)> cellWidthMeasure() const {
    return [this](const QString& text) { return textWidth(text); };
  }
  virtual int gridClientWidth() const { return 800; }
  virtual int gridClientHeight() const { return 400; }
  virtual void setBusyCursor(bool) {}
};

void InstallSearchDialog(SearchDialog* dialog);  // not owned; nullptr for none
SearchDialog* InstalledSearchDialog();           // nullptr when none

}  // namespace masters
