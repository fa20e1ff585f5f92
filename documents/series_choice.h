#pragma once
// What the numbering-books dialog ("Scelta del bollettario") shows and what its answer does:
// the values it starts from for a kind, its layout rules, and applying a confirmed choice or a
// saved list of series. The window is documents/forms/series_choice_form.h.
#include <QString>
#include <array>

namespace documents {

// The dialog's values, filled by PrepareSeriesChoice and read back by ApplySeriesChoice.
struct SeriesChoice {
  bool allowListChange = false;
  bool showSuccessionOption = false;
  bool editingList = false;  // the list-editing page is shown
  bool confirmed = false;
  bool succession = false;   // CheckBox1
  int count = 1;             // SpinEdit1 (0..12)
  int modifySelection = 0;   // RadioGroup1_Mod
  int chosenSeries = 0;      // RadioGroup2_Sel
  int eInvoicePosition = 0;  // Combo_FattPA: 0 "Nessuno", 1..12 A..L
  std::array<QString, 12> names;
  QString listCaption;    // " Nomi Bollettari " + plural + " "
  QString windowCaption;  // "Scelta Bollettario " + plural
};

// Which widgets the layout shows for the current values.
struct SeriesChoiceLayout {
  bool modifyListButton = false;  // Button1_Mod
  bool defaultButton = false;     // Button_def
  bool modifyGroup = false;       // RadioGroup1_Mod
  bool singleSeriesLabels = false;
  std::array<bool, 12> seriesVisible{};  // Button1..12 and Edit1..12
  bool okButton = false;                 // BitBtn1
  QString okCaption;                     // "Salva" or "OK"
  bool listPage = false;                 // TabSheet2 (else TabSheet1)
};

// Steps 1-2: sets the kind; true when no dialog is needed (a single series, not forced), and
// then series A is current.
bool SeriesChoiceNeedsNoDialog(int kind, bool forceDialog);
// Step 3-5: reloads the shared names and counts and fills the values.
SeriesChoice PrepareSeriesChoice(bool allowListChange, bool showSuccessionOption);
SeriesChoiceLayout LayOutSeriesChoice(const SeriesChoice& choice);
// "Default" of invoices: two series "Fatture" and "Note di Credito", e-invoices in A.
void ProposeDefaultInvoiceSeries(SeriesChoice& choice);
// After the dialog; the result of ChooseDocumentSeries.
bool ApplySeriesChoice(const SeriesChoice& choice, bool successionVisible);

}  // namespace documents
