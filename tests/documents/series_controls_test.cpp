// The series radio group, combo and check list of the current document kind, and the combo of
// the additional document columns.
#include "documents/forms/series_controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "support/data_folder_test.h"

using namespace documents;

namespace {

class SeriesControlsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Doc().CurrentDocKind = 1;
    // The slot is asked for after the kind is set. A count of 3 makes indexes 0 to 2 valid, so the
    // current series, 1, is neither the first nor the last.
    SlotSeriesCount(GetDocumentTypeSlot()) = 3;
    SlotSeriesName(GetDocumentTypeSlot(), 1) = QStringLiteral("Fatture ingrosso");
    SetCurrentSeriesIndex(1);
  }
};

TEST_F(SeriesControlsTest, TheSeriesOfTheCurrentKindFillEveryControl) {
  QComboBox combo;
  FillSeriesCombo(combo);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(1), QStringLiteral("Fatture ingrosso"));

  QGroupBox group;
  QListWidget list;
  FillSeriesCheckList(group, list);
  // A group box without a parent starts hidden in Qt, so this holds only if the fill showed it.
  EXPECT_FALSE(group.isHidden());
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);
  // With one series there is nothing to choose, and refilling the same controls must hide the
  // group again.
  SlotSeriesCount(GetDocumentTypeSlot()) = 1;
  FillSeriesCheckList(group, list);
  EXPECT_TRUE(group.isHidden());

  // Three series fit a 200-pixel group: it shrinks to its rows, one column.
  SlotSeriesCount(GetDocumentTypeSlot()) = 3;
  QGroupBox radios;
  FillSeriesRadioGroup(radios, 200, true);
  // That is 76 pixels for three buttons.
  EXPECT_EQ(radios.height(), 2 * 19 + 38);
  EXPECT_EQ(radios.findChildren<QRadioButton*>().size(), 3);
  // No event loop runs before the count below, so the old buttons must have left the group when
  // the call returns; otherwise it would find 6.
  FillSeriesRadioGroup(radios, 200, true);  // filled again, not added to
  EXPECT_EQ(radios.findChildren<QRadioButton*>().size(), 3);
}

TEST_F(SeriesControlsTest, AdditionalColumnsKeepTheSelection) {
  // Name 1 appears as item 2, because item 0 means no column; the unnamed column 0 gets a numbered
  // default.
  core::SystemData().ExtraColumnNames[1] = QStringLiteral("Lotto");
  QComboBox combo;
  FillAdditionalColumnCombo(combo);
  ASSERT_EQ(combo.count(), 7);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("< Nessuna >"));
  EXPECT_EQ(combo.itemText(1), QStringLiteral("Colonna agg. 1"));
  EXPECT_EQ(combo.itemText(2), QStringLiteral("Lotto"));
  combo.setCurrentIndex(2);
  FillAdditionalColumnCombo(combo);
  EXPECT_EQ(combo.currentIndex(), 2);
}

}  // namespace
