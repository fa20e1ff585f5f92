// The date field and a line edit given its behaviour, driven with real clicks and keys in a small
// window: what is typed stands as typed, Tab or Invio takes it exactly or refuses it with the box,
// and the field then holds the date it had.
#include "core/forms/typed_date_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/reference_date.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"

namespace typed_date_edit_test {

using testing_support::BadDateMessage;
using testing_support::DateFieldEntry;
using testing_support::DateFieldTyping;

class TypedDateEditTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    auto* layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    field = new core::TypedDateEdit(QDate(2026, 12, 14), &window);
    after = new QLineEdit(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{before, field, after}) layout->addWidget(w);
    QObject::connect(field, &core::TypedDateEdit::dateChanged, &window, [this](QDate d) { changes << d; });
  }
  QDialog window;
  QLineEdit* before = nullptr;
  core::TypedDateEdit* field = nullptr;
  QLineEdit* after = nullptr;
  QList<QDate> changes;
};

TEST_F(TypedDateEditTest, TypedTextIsTakenExactlyOrRefused) {
  struct Case {
    DateFieldTyping typing;
    const char* shown;
    QDate date;
    bool refused;
  };
  const QDate held(2026, 12, 14);
  const Case cases[] = {
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("15")}, "15", QDate(2026, 12, 15), false},
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 0, .keys = QStringLiteral("1")}, "115/12/2026", QDate(2026, 12, 15), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    port.clear();
    core::AdvanceClock(5000);
    EXPECT_EQ(testing_support::TypeIntoDateField(*field, c.typing), QString::fromUtf8(c.shown));
    EXPECT_EQ(port.messageTexts(), c.refused ? QStringList{BadDateMessage(QString::fromUtf8(c.shown))} : QStringList());
    EXPECT_EQ(field->date(), c.date);
  }
  (void)held;
}

}  // namespace typed_date_edit_test
