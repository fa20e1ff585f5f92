/*
 * Fills group boxes, combos and check lists with the series of a document kind, and one combo with
 * the titles of additional columns. Each filler empties its widget first, so it can be called
 * again when the kind or its series change. The versions without a kind take the current one from
 * the shared document state.
 */
#include "documents/forms/series_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

#include "documents/document_series.h"
#include "documents/document_state.h"
#include "storage/archive_names.h"

namespace documents {

void FillSeriesRadioGroup(QGroupBox& group, int maxHeight, bool fit) {
  FillSeriesRadioGroupOf(group, Doc().CurrentDocKind, maxHeight, fit);
}

void FillSeriesRadioGroupOf(QGroupBox& group, int kind, int maxHeight, bool fit) {
  // Start again: the old buttons and their layout go.
  delete group.layout();
  for (QRadioButton* b : group.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) delete b;
  const int last = SeriesCountOf(kind) - 1;
  const int height = maxHeight <= 0 ? group.height() : maxHeight;
  // A row counts as 18 pixels, less one row for the frame. A height of 143 gives 6: three series
  // shrink the group to 2 * 19 + 38 = 76, while eight (last = 7) go in two columns of four.
  const int rowsThatFit = height / 18 - 1;
  if (fit && last + 1 < rowsThatFit) group.setFixedHeight(std::clamp(last * 19 + 38, 45, height));
  const int columns = last > rowsThatFit ? 2 : 1;
  const int rows = (last + columns) / columns;
  auto* layout = new QGridLayout(&group);
  for (int i = 0; i <= last; ++i) {
    auto* b = new QRadioButton(SeriesNameOf(kind, i), &group);
    layout->addWidget(b, i % rows, i / rows);
  }
}

void FillSeriesCombo(QComboBox& combo) {
  combo.clear();
  for (int i = 0; i <= GetLastSeriesIndex(); ++i) combo.addItem(GetSeriesName(i));
}

void FillSeriesCheckList(QGroupBox& group, QListWidget& list) {
  FillSeriesCheckListOf(group, list, Doc().CurrentDocKind, GetCurrentSeriesIndex());
}

void FillSeriesCheckListOf(QGroupBox& group, QListWidget& list, int kind, int current) {
  list.clear();
  group.setVisible(!IsSingleSeriesOf(kind));
  if (IsSingleSeriesOf(kind)) return;
  for (int i = 0; i < SeriesCountOf(kind); ++i) {
    auto* item = new QListWidgetItem(SeriesNameOf(kind, i), &list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i == current ? Qt::Checked : Qt::Unchecked);
  }
}

void FillAdditionalColumnCombo(QComboBox& combo) {
  // Read before clear, which resets the index. The list has seven entries each time, so the same
  // index fits again.
  const int selected = combo.currentIndex();
  combo.clear();
  combo.addItem(QStringLiteral("< Nessuna >"));
  for (int n = 1; n <= 6; ++n) combo.addItem(storage::GetExtraColumnTitle(QStringLiteral("Colonna agg. "), n));
  combo.setCurrentIndex(selected);
}

}  // namespace documents
