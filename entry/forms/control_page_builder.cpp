// The page builder shared by the windows built from control tables.
#include "entry/forms/control_page_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "entry/forms/widget_control_set.h"

namespace entry {

// Turns a table of controls into laid-out widgets, one page at a time. The constructor files the
// page's own column under the empty name; add() makes each widget, registers it, and either
// placeBox() stands it as a box or it joins the open row of its group. Columns, open rows and open
// box lines are kept by group name, so a group box has to be added before the controls inside it.
// finish() comes once, after the last add(), because it measures all the leading captions and
// closes the rows.
ControlPageBuilder::ControlPageBuilder(QWidget* page, WidgetControlSet& controls, const ControlPageLayout& layout)
    : page_(page), controls_(controls), layout_(layout) {
  auto* rows = new QVBoxLayout(page);
  rows->setSpacing(layout_.pageSpacing);
  containers_.insert(QString(), rows);
}

QWidget* ControlPageBuilder::add(const FormControl& f) {
  QWidget* parent = f.group.isEmpty() ? page_ : controls_.widget(f.group);
  QWidget* w = create(f, parent);
  w->setObjectName(f.name);
  if (!f.hint.isEmpty()) w->setToolTip(f.hint);
  controls_.add(f.name, w);
  if (f.kind == ControlKind::RadioGroup) controls_.setItems(f.name, f.items);
  if (placeBox(f, w)) return w;
  QHBoxLayout* row = rows_.value(f.group);
  // A count of 1 means the row holds just its leading control and this one is the second, so a
  // caption or check box alone in its row is not lined up with others.
  if (!f.newLine && row != nullptr && row->count() == 1) noteLeading(f, row);
  // A field ends the run of side-by-side boxes: the next group box opens a new line below it
  // instead of joining boxes above.
  groupRows_.remove(f.group);
  if (f.newLine || row == nullptr) {
    row = new QHBoxLayout;
    row->setSpacing(layout_.rowSpacing);
    containers_.value(f.group)->addLayout(row);
    rows_.insert(f.group, row);
    allRows_.append(row);
  }
  row->addWidget(w, layout_.stretchEdits && f.kind == ControlKind::Edit ? 1 : 0);
  return w;
}

// Group boxes, radio groups, grids and editors, when they stand outside the rows of fields.
bool ControlPageBuilder::placeBox(const FormControl& f, QWidget* w) {
  QVBoxLayout* container = containers_.value(f.group);
  // Returning false sends the control back to add(), which sets it in a row; in this flow that
  // includes radio groups.
  if (layout_.flow == BoxFlow::OwnRows) {
    if (f.kind != ControlKind::Grid && f.kind != ControlKind::RichText && f.kind != ControlKind::Group) return false;
    container->addWidget(w, f.kind == ControlKind::Group ? 0 : 1);
    if (f.kind != ControlKind::Group) expanding_ = true;
  } else if (f.kind == ControlKind::Group) {
    QHBoxLayout* groups = f.newLine ? nullptr : groupRows_.value(f.group);
    if (groups == nullptr) {
      groups = new QHBoxLayout;
      container->addLayout(groups);
      groupRows_.insert(f.group, groups);
    }
    groups->addWidget(w, 1);
  } else if (f.kind == ControlKind::RadioGroup) {
    container->addWidget(w);
    groupRows_.remove(f.group);
  } else {
    return false;
  }
  // The open row lies above the box just placed, so it is dropped: the next field starts a row
  // below even when its newLine is false.
  rows_.remove(f.group);
  if (f.kind == ControlKind::Group) {
    auto* inner = new QVBoxLayout(w);
    inner->setSpacing(layout_.groupSpacing);
    containers_.insert(f.name, inner);
  }
  return true;
}

// The caption or check box the control stands beside, when it leads its row.
void ControlPageBuilder::noteLeading(const FormControl& f, const QHBoxLayout* row) {
  QWidget* first = row->itemAt(0)->widget();
  if (auto* label = qobject_cast<QLabel*>(first); label && !label->wordWrap()) leadingLabels_.append(label);
  if (auto* check = qobject_cast<QCheckBox*>(first); check && layout_.alignLeadingChecks)
    leadingChecks_[f.group].append(check);
}

void ControlPageBuilder::finish() {
  // The captions that lead a row of fields get one width, so the fields line up.
  int width = 0;
  // Captions over the limit neither set the common width nor receive it. With the limit at 280 and
  // hints of 90, 140 and 300, the first two get 140 and the third keeps 300.
  for (QLabel* label : leadingLabels_)
    if (label->sizeHint().width() <= layout_.widestLeadingLabel) width = qMax(width, label->sizeHint().width());
  for (QLabel* label : leadingLabels_)
    if (label->sizeHint().width() <= layout_.widestLeadingLabel) label->setMinimumWidth(width);
  for (const QList<QCheckBox*>& checks : std::as_const(leadingChecks_)) {
    if (checks.size() < 2) continue;
    int widest = 0;
    for (QCheckBox* check : checks) widest = qMax(widest, check->sizeHint().width());
    for (QCheckBox* check : checks) check->setMinimumWidth(widest);
  }
  for (QHBoxLayout* row : allRows_) row->addStretch(1);
  if (layout_.flow == BoxFlow::SideBySide) {
    // The stretch keeps contents at the top. In the other flow just the page gets one, and not
    // when a grid or editor already takes the spare height.
    for (QVBoxLayout* container : std::as_const(containers_)) container->addStretch(1);
  } else if (!expanding_) {
    containers_.value(QString())->addStretch(1);
  }
}

QWidget* ControlPageBuilder::create(const FormControl& f, QWidget* parent) const {
  switch (f.kind) {
    case ControlKind::Check: return new QCheckBox(f.caption, parent);
    case ControlKind::RadioButton: return new QRadioButton(f.caption, parent);
    case ControlKind::Group: return new QGroupBox(f.caption, parent);
    case ControlKind::RadioGroup: {
      auto* box = new QGroupBox(f.caption, parent);
      box->setProperty("radioGroup", true);
      // The button group is owned by the box, which starts without buttons; add() passes the items
      // on once the box is registered.
      new QButtonGroup(box);
      auto* buttons = new QGridLayout(box);
      buttons->setVerticalSpacing(layout_.radioSpacing);
      return box;
    }
    case ControlKind::Spin: {
      auto* spin = new QSpinBox(parent);
      spin->setRange(f.minimum, f.maximum);
      spin->setMinimumWidth(70);
      return spin;
    }
    default: break;
  }
  QWidget* w = layout_.create ? layout_.create(f, parent) : nullptr;
  // A plain widget stands in when the window makes none, so add() can name and place the result
  // without a null test.
  return w != nullptr ? w : new QWidget(parent);
}

}  // namespace entry
