#pragma once
// "Assegna Totale" (TFormLegTot): the total the user wants a document, or one line of it, to
// reach and how to reach it (the scope, price or discount, whole-number discounts), with the
// ready-made roundings of the current total and the calculator. The caller changes the prices
// or discounts; this unit only collects the answer. The window (entry/forms/assign_total_form.h)
// installs itself behind AssignTotalWindow and calls the routines below for its buttons.
#include <QString>

namespace entry {

// The six rounding buttons: "Togli:" cuts, "Arrotonda:" rounds; decimals, units, tens.
enum class TotalRounding { CutDecimals, CutUnits, CutTens, RoundDecimals, RoundUnits, RoundTens };
struct TotalRoundingButton {
  TotalRounding rounding;
  const char* caption;
  const char* hint;
};
inline constexpr TotalRoundingButton kTotalRoundingButtons[] = {
    {TotalRounding::CutDecimals, "decimali  ,00", "Elimina dal totale i decimali"},
    {TotalRounding::CutUnits, "Unit\u00e0  0,00", "Elimina dal totale le unit\u00e0"},
    {TotalRounding::CutTens, "Decine 00,00", "Elimina dal totale le decine"},
    {TotalRounding::RoundDecimals, "decimali  ,00", "Arrotonda dal totale i decimali"},
    {TotalRounding::RoundUnits, "Unit\u00e0  0,00", "Arrotonda dal totale le unit\u00e0"},
    {TotalRounding::RoundTens, "Decine 00,00", "Arrotonda dal totale le decine"},
};

// The text a rounding button writes for the current total (never the typed text).
QString TotalRoundingText(TotalRounding rounding, double currentTotal);
// A total in the totals format, blank for zero.
QString AssignedTotalText(double total);
// Leaving the total box: the text rewritten in the totals format; false (the text kept) when
// it is no number.
bool RewriteAssignedTotalText(QString& text);

// What the window shows and how the user leaves it.
struct AssignTotalView {
  QString caption;
  QString label;
  QString totalText;  // Edit1
  double initialTotal = 0;
  double currentTotal = 0;    // what the rounding buttons start from
  bool scopeVisible = false;  // RadioGroup1
  bool scopeEnabled = false;
  bool allRows = false;           // "tutte le righe" selected
  bool byPrice = true;            // RadioGroup2: "il prezzo", else "lo sconto"
  bool integerDiscounts = false;  // "10+5..."
  bool vatNoteVisible = false;    // Label3
};
// "10+5..." shows only while "lo sconto" is chosen.
inline bool IntegerDiscountsVisible(const AssignTotalView& view) { return !view.byPrice; }
// "Ripristina": the current total back to the initial one, written in the box.
void RestoreInitialTotal(AssignTotalView& view);
// The calculator on the typed text: its result rewritten in the box, the current total the
// number the box then shows (0 when it is no number).
void TakeCalculatorResult(AssignTotalView& view, const QString& result);

class AssignTotalWindow {
 public:
  virtual ~AssignTotalWindow() = default;
  virtual bool run(AssignTotalView& view) = 0;  // true on "OK"
};
void InstallAssignTotalWindow(AssignTotalWindow* window);  // not owned; nullptr removes it

// How the caller shows the scope and the VAT note.
struct AssignTotalOptions {
  bool scopeEnabled = false;  // the current row holds a line
  bool showScope = false;     // the grid has more than one row
  bool showVatNote = false;   // the one-cent VAT rounding is on
};
// The answer; left as it came in when the user cancels.
struct AssignTotalAnswer {
  double total = 0;
  bool currentRowOnly = false;
  bool byPrice = true;
  bool integerDiscounts = false;
};

// The set-up of the window for an incoming total.
AssignTotalView PrepareAssignTotal(const QString& caption, const QString& label, double total,
                                   const AssignTotalOptions& options);
// True when confirmed with "OK"; the scope is remembered for the next time either way.
bool AssignTotalDialog(const QString& caption, const QString& label, AssignTotalAnswer& answer,
                       const AssignTotalOptions& options);

}  // namespace entry
