#pragma once
// Radio groups, combos and check lists of the receipt-book series of the current document kind,
// and the combo of the additional document columns.
class QComboBox;
class QGroupBox;
class QListWidget;

namespace documents {

// The series of the current kind as radio buttons in the group: the group's height when
// maxHeight <= 0; with fit the group shrinks to its rows (45..maxHeight); two columns when the
// series do not fit in one.
void FillSeriesRadioGroup(QGroupBox& group, int maxHeight, bool fit);
void FillSeriesRadioGroupOf(QGroupBox& group, int kind, int maxHeight, bool fit);  // of the kind given
// The names of series 0 .. the last series of the current kind.
void FillSeriesCombo(QComboBox& combo);
// The series as a check list, the current series ticked; the group hidden for a single series.
void FillSeriesCheckList(QGroupBox& group, QListWidget& list);
// The same of a kind given, series `current` ticked.
void FillSeriesCheckListOf(QGroupBox& group, QListWidget& list, int kind, int current);
// "< Nessuna >" and the titles of the six additional document columns; keeps the selection.
void FillAdditionalColumnCombo(QComboBox& combo);

}  // namespace documents
