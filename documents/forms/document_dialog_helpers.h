#pragma once
// Small helpers shared by the documents' dialogs: the chosen series of a series radio group
// (FillSeriesRadioGroup), its change, the number fields, the big title and the colours given
// as $BBGGRR.
#include <QString>
#include <functional>

#include "core/forms/widget_classes.h"

namespace documents {

// The index of the checked series button, 0 when none.
int CheckedSeries(const QGroupBox& group);
void CheckSeries(QGroupBox& group, int index);
// Fills the group with the series of the kind (two columns past maxHeight), checks its default
// series and hides the group for a single series; `changed` runs when another series is
// checked. The editing session is not touched.
void FillSeriesGroupOfKind(QGroupBox& group, int kind, int maxHeight, const std::function<void()>& changed);
// A number field of 0..max.
QSpinBox* NewNumberBox(QWidget* parent, int maximum);
// The text colour of a label from a Windows colour value ($BBGGRR).
void SetLabelColour(QLabel& label, int bgr);
// The bold, larger title at the top of a dialog, in the colour.
QLabel* NewTitleLabel(QWidget* parent, const QString& text, int bgr);

}  // namespace documents
