// Pages 100 "Misure" and 101 "Misure -> Calcolo Quantità" of the system data dialog. No tree
// node or search entry leads to them and all their controls are locked: the settings pass through
// the dialog as they were loaded, save for the one rule on the multiples.
#include "core/system_data.h"
#include "setup/system_data_control_table.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_measure_pages {

using namespace control_table;

// A check box of the pages and its setting.
struct MeasureCheck {
  int page;
  const char* name;
  const char* caption;
  const char* group;
  bool core::SystemDataState::*setting;
};
const MeasureCheck kChecks[] = {
    {100, "CheckBox35f", "Personalizzare il nome delle dimensioni", "", &core::SystemDataState::CustomDimensionNames},
    {100, "CheckBox37f", "aggiungi l'unità di misura al nome", "", &core::SystemDataState::DimensionNameWithUnit},
    {100, "CheckBox28f", "Sommare il multiplo delle misure", "", &core::SystemDataState::AddMeasureMultiple},
    {100, "CheckBox36f", "Applicare direttamente il multiplo sulle dimensioni", "",
     &core::SystemDataState::ApplyMultipleToDimensions},
    {100, "CheckBox34f", "Multiplo delle misure differenziato (LxH)", "",
     &core::SystemDataState::SeparateMeasureMultiples},
    {100, "CheckBox_PF", "Gestire la terza dimensione (Profondità)", "", &core::SystemDataState::ThirdDimensionEnabled},
    {100, "CheckBox41f", "Arrotondare le misure del singolo pezzo", "",
     &core::SystemDataState::RoundSinglePieceMeasures},
    {101, "CheckBox34_UM", "Differenziare il calcolo della quantità in base all’unità di misura", "",
     &core::SystemDataState::QuantityByUnit},
};

const QString kUnitGroup = QStringLiteral("GroupBox_UM");

std::vector<FormControl> BuildControls() {
  std::vector<FormControl> v;
  for (const MeasureCheck& c : kChecks) {
    if (c.page == 101) {
      // The unit group follows the switch that shows it.
      v.push_back(Check(c.page, c.name, c.caption, c.group));
      v.push_back(Control(101, "GroupBox_UM", ControlKind::Group,
                          " Definizione del calcolo della quantità in base a particolari unità di misure "));
      v.push_back(Label(101, "Label_UM", "Calcolo personalizzabile con formule definite dall’utente", "GroupBox_UM"));
      continue;
    }
    v.push_back(Check(c.page, c.name, c.caption, c.group));
  }
  v.push_back(Radio(100, "RadioGroup3f", " Esprimere le dimensioni in...  ",
                    {"metri", "metri,000", "decimetri", "centimetri", "millimetri"}));
  return v;
}

const std::vector<FormControl>& Controls() {
  static const std::vector<FormControl> controls = BuildControls();
  return controls;
}

constexpr int kLastUnit = 4;  // "millimetri"

void Load(ParameterControlSet& c, SystemDataSession&) {
  const core::SystemDataState& s = core::SystemData();
  for (const MeasureCheck& m : kChecks) c.setChecked(QString::fromLatin1(m.name), s.*m.setting);
  c.setValue(QStringLiteral("RadioGroup3f"), qBound(0, s.DimensionUnitIndex, kLastUnit));
}

void Save(const ParameterControlSet& c, SystemDataSession&) {
  core::SystemDataState& s = core::SystemData();
  for (const MeasureCheck& m : kChecks) s.*m.setting = c.checked(QString::fromLatin1(m.name));
  // A unit outside the list was shown as the nearest one; it is kept as stored.
  if (s.DimensionUnitIndex >= 0 && s.DimensionUnitIndex <= kLastUnit)
    s.DimensionUnitIndex = c.value(QStringLiteral("RadioGroup3f"));
  // While the multiple is added its direct application is hidden, and counts as off.
  if (s.AddMeasureMultiple) s.ApplyMultipleToDimensions = false;
}

// UpdateMeasureControls.
void Update(ParameterControlSet& c, const SystemDataSession&) {
  c.setShown(QStringLiteral("CheckBox37f"), c.checked(QStringLiteral("CheckBox35f")));
  c.setShown(QStringLiteral("CheckBox36f"), !c.checked(QStringLiteral("CheckBox28f")));
  c.setShown(kUnitGroup, c.checked(QStringLiteral("CheckBox34_UM")));
}

bool Click(ParameterControlSet&, SystemDataSession&, const QString&) { return false; }

}  // namespace system_data_measure_pages

const SystemDataPageGroup& MeasurePages() {
  using namespace system_data_measure_pages;
  static const SystemDataPageGroup group{Controls, Load, Save, Update, Click};
  return group;
}

const QStringList& MeasurePageControlNames() {
  static const QStringList names = [] {
    QStringList v;
    for (const FormControl& f : system_data_measure_pages::Controls()) v.append(f.name);
    return v;
  }();
  return names;
}

}  // namespace setup
