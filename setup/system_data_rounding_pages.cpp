// Pages 30 "Arrotondamenti" and 31 "Cifre decimali" of the system data dialog.
#include "core/folder_checks.h"
#include "core/format_code_chooser.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_rounding_pages {

using K = ControlKind;

// The rows of page 31: caption and setting.
struct FormatRow {
  const char* caption;
  // A pointer to member, so that Load and Save can go through all the settings in one loop instead
  // of naming each field.
  int core::SystemDataState::*setting;
};
// Rows count from 1 elsewhere: row 1 is index 0 here and owns Label_a1, Edit_a1 and Button_a1. The
// order therefore ties together captions, control names and the session's format codes, and
// kDimensionRow has to keep pointing at "Dimensioni", the twelfth row.
const FormatRow kFormatRows[kFormatRowCount] = {
    {"Totali Documenti", &core::SystemDataState::TotalsFormat},
    {"Prezzi di Vendita", &core::SystemDataState::SalePriceFormat},
    {"Importi Prima Nota", &core::SystemDataState::CashBookAmountFormat},
    {"Importi Estratti Conto", &core::SystemDataState::StatementAmountFormat},
    {"Importi Scadenze", &core::SystemDataState::DeadlineAmountFormat},
    {"Importi in \"Moneta 2\"", &core::SystemDataState::SecondCurrencyFormat},
    {"Quantità ", &core::SystemDataState::QuantityFormat},
    {"Percentuali +", &core::SystemDataState::PercentPlusFormat},
    {"Percentuali -", &core::SystemDataState::PercentMinusFormat},
    {"Importi", &core::SystemDataState::AmountFormat},
    {"Costi di Acquisto", &core::SystemDataState::PurchaseCostFormat},
    {"Dimensioni", &core::SystemDataState::DimensionsFormat},
};
constexpr int kMetresWithDecimals = 1;  // "metri,000"
// The format code Save gives the "Dimensioni" row when the dimension unit is kMetresWithDecimals.
constexpr int kMetresFormat = 15;
// Also the highest valid index of RadioGroup_Migl and the choice Load falls back to.
constexpr int kNoSeparator = 2;  // "niente"

// RowName("Edit_a", 3) gives "Edit_a3". The session builds the same names when it shows a chosen
// format, so the pattern must stay the same in both places.
QString RowName(const char* prefix, int row) { return QString::fromLatin1(prefix) + QString::number(row); }

std::vector<FormControl> BuildControls() {
  std::vector<FormControl> v;
  FormControl f;
  f.page = 30;
  f.name = QStringLiteral("RadioGroup_Migl");
  f.kind = K::RadioGroup;
  f.caption = QStringLiteral(" Separatore delle migliaia ");
  f.items = {QStringLiteral("punto"), QStringLiteral("spazio"), QStringLiteral("niente")};
  v.push_back(f);
  // The same f is reused for the check boxes, which would otherwise carry the radio group's items
  // along.
  f.items.clear();
  f.kind = K::Check;
  f.name = QStringLiteral("CheckBox5");
  f.caption = QStringLiteral("Troncare la parte non visualizzata dei decimali");
  v.push_back(f);
  f.name = QStringLiteral("CheckBox32");
  f.caption = QStringLiteral("Riportare eventuale arrotondamento di un centesimo nell'imposta");
  v.push_back(f);
  for (int row = 1; row <= kFormatRowCount; ++row) {
    FormControl label;
    label.page = 31;
    label.name = RowName("Label_a", row);
    label.kind = K::Label;
    label.caption = QString::fromUtf8(kFormatRows[row - 1].caption);
    v.push_back(label);
    // The copy takes over the page. The caption must be emptied, or the field would repeat the
    // label's; newLine is switched off here and the button, copied from the field, inherits that.
    FormControl edit = label;
    edit.name = RowName("Edit_a", row);
    edit.kind = K::Edit;
    edit.caption.clear();
    edit.newLine = false;
    v.push_back(edit);
    FormControl button = edit;
    button.name = RowName("Button_a", row);
    button.kind = K::Button;
    button.caption = QStringLiteral("...");
    v.push_back(button);
  }
  return v;
}

const std::vector<FormControl>& Controls() {
  static const std::vector<FormControl> controls = BuildControls();
  return controls;
}

// Fills pages 30 and 31 from the number format globals and the system data. The format codes go
// into the session as well, because the fields show just a description and Save takes the codes
// from the session.
void Load(ParameterControlSet& c, SystemDataSession& session) {
  const core::NumberFormatState& n = core::NumberFormatGlobals();
  const int mode = n.ThousandsSeparatorMode;
  // A stored mode outside 0 to 2, such as -1 or 5, is shown as "niente".
  c.setValue(QStringLiteral("RadioGroup_Migl"), mode >= 0 && mode <= kNoSeparator ? mode : kNoSeparator);
  c.setChecked(QStringLiteral("CheckBox5"), n.TruncateHiddenDecimals);
  c.setChecked(QStringLiteral("CheckBox32"), core::SystemData().CentRoundingIntoTax);
  for (int row = 1; row <= kFormatRowCount; ++row) {
    const int code = core::SystemData().*kFormatRows[row - 1].setting;
    session.setFormatCode(row, code);
    c.setText(RowName("Edit_a", row), core::DescribeFormatCode(code));
  }
}

// Writes back what Load read. The format codes come from the session, where chooseFormatCode keeps
// them, and not from the text of the fields.
void Save(const ParameterControlSet& c, SystemDataSession& session) {
  core::SystemDataState& s = core::SystemData();
  // Has to come before the loop, which copies the session's codes into the settings: set
  // afterwards, the metre format would reach the session but not this save.
  if (s.DimensionUnitIndex == kMetresWithDecimals) session.setFormatCode(kDimensionRow, kMetresFormat);
  for (int row = 1; row <= kFormatRowCount; ++row) s.*kFormatRows[row - 1].setting = session.formatCode(row);
  // A negative value, as when no button is selected, is stored as 0, "punto".
  core::NumberFormatGlobals().ThousandsSeparatorMode = qMax(0, c.value(QStringLiteral("RadioGroup_Migl")));
  core::NumberFormatGlobals().TruncateHiddenDecimals = c.checked(QStringLiteral("CheckBox5"));
  s.CentRoundingIntoTax = c.checked(QStringLiteral("CheckBox32"));
}

// Hides the three controls of the dimension row. They stay in the control list, and the row is
// still loaded and saved with the others.
void Update(ParameterControlSet& c, const SystemDataSession&) {
  // "Dimensioni" changes only with the dimension unit.
  for (const char* prefix : {"Label_a", "Edit_a", "Button_a"}) c.setShown(RowName(prefix, kDimensionRow), false);
}

// A click on the description field opens the chooser just like a click on its button. Returning
// true tells the session that the click is dealt with, so it asks no further group.
bool Click(ParameterControlSet& c, SystemDataSession& session, const QString& button) {
  for (int row = 1; row <= kFormatRowCount; ++row) {
    if (button == RowName("Button_a", row) || button == RowName("Edit_a", row)) {
      session.chooseFormatCode(c, row);
      return true;
    }
  }
  return false;
}

// Page 90's "Attiva tutti i comandi riservati del programma": the rest of page 90 belongs to
// the personalisation pages.
const std::vector<FormControl>& ReservedControls() {
  static const std::vector<FormControl> controls = [] {
    FormControl f;
    f.page = 90;
    f.name = QStringLiteral("CheckBox10");
    f.kind = K::Check;
    f.caption = QStringLiteral("Attiva tutti i comandi riservati del programma");
    return std::vector<FormControl>{f};
  }();
  return controls;
}

// This setting lives in the company naming state, not in the system data. The box also decides, in
// the session's updateControls, whether Button_def is shown.
void LoadReserved(ParameterControlSet& c, SystemDataSession&) {
  c.setChecked(QStringLiteral("CheckBox10"), core::CompanyNaming().ReservedCommandsEnabled);
}

void SaveReserved(const ParameterControlSet& c, SystemDataSession&) {
  core::CompanyNaming().ReservedCommandsEnabled = c.checked(QStringLiteral("CheckBox10"));
}

// Does nothing, but must exist: the session calls update on each group without testing for null.
// ClickReserved is there for the same reason, and its false passes the click on to the next group.
void UpdateReserved(ParameterControlSet&, const SystemDataSession&) {}

bool ClickReserved(ParameterControlSet&, SystemDataSession&, const QString&) { return false; }

}  // namespace system_data_rounding_pages

const SystemDataPageGroup& RoundingPages() {
  using namespace system_data_rounding_pages;
  // Five functions are given and no doubleClick; the session tests that one for null before
  // calling it.
  static const SystemDataPageGroup group{Controls, Load, Save, Update, Click};
  return group;
}

const SystemDataPageGroup& ReservedCommandsPage() {
  using namespace system_data_rounding_pages;
  static const SystemDataPageGroup group{ReservedControls, LoadReserved, SaveReserved, UpdateReserved, ClickReserved};
  return group;
}

}  // namespace setup
