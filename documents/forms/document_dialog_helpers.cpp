// The shared helpers of the documents' dialogs.
#include "documents/forms/document_dialog_helpers.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "documents/document_series.h"
#include "documents/forms/series_controls.h"

namespace documents {

namespace document_dialog_helpers {

// These helpers treat the radio buttons directly inside a group box as a numbered list, so a
// button's position is its series index for both reading and checking. The filling helper checks
// the default series before it connects the callback, so filling does not call back. The rest
// builds number fields and coloured titles.
QList<QRadioButton*> SeriesButtons(const QGroupBox& group) {
  return group.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace document_dialog_helpers

using document_dialog_helpers::SeriesButtons;

int CheckedSeries(const QGroupBox& group) {
  const QList<QRadioButton*> buttons = SeriesButtons(group);
  for (int i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

void CheckSeries(QGroupBox& group, int index) {
  const QList<QRadioButton*> buttons = SeriesButtons(group);
  // An index outside the list leaves the current check as it was.
  if (index >= 0 && index < buttons.size()) buttons[index]->setChecked(true);
}

void FillSeriesGroupOfKind(QGroupBox& group, int kind, int maxHeight, const std::function<void()>& changed) {
  FillSeriesRadioGroupOf(group, kind, maxHeight, false);
  CheckSeries(group, DefaultSeriesOf(kind));
  group.setVisible(!IsSingleSeriesOf(kind));
  for (QRadioButton* b : SeriesButtons(group))
    QObject::connect(b, &QRadioButton::toggled, &group, [changed](bool on) {
      // A change toggles two buttons, one off and one on; reacting to the latter gives one call
      // per change.
      if (on && changed) changed();
    });
}

QSpinBox* NewNumberBox(QWidget* parent, int maximum) {
  auto* box = new QSpinBox(parent);
  box->setRange(0, maximum);
  box->setMinimumWidth(110);
  return box;
}

void SetLabelColour(QLabel& label, int bgr) {
  // Red is the lowest byte: 0x0000FF gives red 255, green 0, blue 0, so "#ff0000".
  const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  label.setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
}

QLabel* NewTitleLabel(QWidget* parent, const QString& text, int bgr) {
  auto* label = new QLabel(text, parent);
  QFont big = label->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 3);
  label->setFont(big);
  SetLabelColour(*label, bgr);
  return label;
}

}  // namespace documents
