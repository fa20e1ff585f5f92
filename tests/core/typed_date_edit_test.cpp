// The date field, a line edit given its behaviour and the date columns of grids, driven with real
// clicks and keys in a small window: what is typed stands as typed; Tab or Invio takes it exactly,
// or refuses it with the box and the field or cell keeps the date it held. The reference date is
// 12/12/2026.
#include "core/forms/typed_date_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/forms/grid_controls.h"
#include "core/forms/typed_date_cells.h"
#include "support/data_folder_test.h"
#include "support/date_field_typing.h"

namespace typed_date_edit_test {

using testing_support::BadDateMessage;
using testing_support::DateFieldEntry;
using testing_support::DateFieldTyping;
using testing_support::GridCellEntry;

// A window with a field before the date and one after it, and "OK" as its default button.
class TypedDateEditTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    layout->addWidget(before);
  }
  template <class W>
  W* add(W* widget) {
    layout->addWidget(widget);
    return widget;
  }
  void addOk() {
    auto* ok = add(new QPushButton(QStringLiteral("OK"), &window));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
  }
  // The box of the text typed, alone, when it is refused; none else.
  void expectBox(bool refused, const QString& typed) {
    EXPECT_EQ(port.messageTexts(), refused ? QStringList{BadDateMessage(typed)} : QStringList());
    port.clear();
    core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
  }
  QDialog window;
  QVBoxLayout* layout = nullptr;
  QLineEdit* before = nullptr;
};

struct FieldCase {
  DateFieldTyping typing;
  const char* shown;  // the text as typed, before leaving
  QDate date;         // the field's date after leaving
  bool refused;
};

TEST_F(TypedDateEditTest, TheFieldTakesTheTypedDateExactlyOrKeepsItsDate) {
  auto* field = add(new core::TypedDateEdit(QDate(2026, 12, 14), &window));
  add(new QLineEdit(&window));
  QList<QDate> changes;
  QObject::connect(field, &core::TypedDateEdit::dateChanged, &window, [&changes](QDate d) { changes << d; });
  const FieldCase cases[] = {
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 3, .keys = QStringLiteral("31/02/2026")},
       "14/31/02/202612/2026",
       QDate(2026, 12, 14),
       true},
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 10, .keys = QStringLiteral("31/02/2026")},
       "14/12/202631/02/2026",
       QDate(2026, 12, 14),
       true},
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("31/02/2026")}, "31/02/2026", QDate(2026, 12, 14), true},
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("15")}, "15", QDate(2026, 12, 15), false},
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 10, .keys = QStringLiteral("\b7")},
       "15/12/2027",
       QDate(2027, 12, 15),
       false},
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("1/1/2900")}, "1/1/2900", QDate(2027, 12, 15), true},
      {{.entry = DateFieldEntry::DoubleClickSelectAll, .keys = QStringLiteral("5 marzo")},
       "5 marzo",
       QDate(2026, 3, 5),
       false},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(testing_support::TypeIntoDateField(*field, c.typing), QString::fromUtf8(c.shown));
    expectBox(c.refused, QString::fromUtf8(c.shown));
    EXPECT_EQ(field->date(), c.date);
    EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), c.date.toString(QStringLiteral("dd/MM/yyyy")));
  }
  // Told once for each date taken, never for a refused text.
  EXPECT_EQ(changes, QList<QDate>({QDate(2026, 12, 15), QDate(2027, 12, 15), QDate(2026, 3, 5)}));
}

// Invio takes the date before the window hears it: a refused text keeps the window open.
TEST_F(TypedDateEditTest, InvioOnARefusedTextKeepsTheWindowOpen) {
  auto* field = add(new core::TypedDateEdit(QDate(2026, 12, 14), &window));
  addOk();
  window.show();
  EXPECT_EQ(testing_support::TypeIntoDateField(
                *field, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("31/02"), .leave = Qt::Key_Return}),
            QStringLiteral("31/02"));
  expectBox(true, QStringLiteral("31/02"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.result(), 0);
  EXPECT_EQ(field->date(), QDate(2026, 12, 14));
  testing_support::TypeIntoDateField(
      *field, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("1/3"), .leave = Qt::Key_Return});
  expectBox(false, QString());
  EXPECT_EQ(window.result(), int(QDialog::Accepted));
  EXPECT_EQ(field->date(), QDate(2026, 3, 1));
}

// A field that may hold no date: a blank text is no date, without a box; a date typed later or
// read by a button that takes no focus is taken first.
TEST_F(TypedDateEditTest, AFieldThatMayStayEmpty) {
  auto* field = add(new core::TypedDateEdit(QStringLiteral("05/03/2024"), core::EmptyTypedDate::StaysEmpty, &window));
  add(new QLineEdit(&window));
  testing_support::TypeIntoDateField(*field, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("\b")});
  expectBox(false, QString());
  EXPECT_FALSE(field->date().isValid());
  EXPECT_EQ(field->packedDate(), 0);
  EXPECT_EQ(field->dateText(), QString());
  testing_support::TypeOverDateField(*field, QStringLiteral("120524"));
  EXPECT_EQ(field->dateText(), QStringLiteral("12/05/2024"));
  testing_support::TypeOverDateField(*field, QStringLiteral("12/05/2024/1"));
  quint16 day = 0, month = 0, year = 0;
  EXPECT_FALSE(field->readDate(day, month, year));
  expectBox(true, QStringLiteral("12/05/2024/1"));
  EXPECT_EQ(field->dateText(), QStringLiteral("12/05/2024"));
  EXPECT_TRUE(field->readDate(day, month, year));
  EXPECT_EQ(QDate(year, month, day), QDate(2024, 5, 12));
}

// A window's own line edit keeping a date as text: the same taking, before the window's own
// "leaving the field" hears of it.
TEST_F(TypedDateEditTest, ALineEditGivenTheBehaviour) {
  auto* field = add(new QLineEdit(QStringLiteral("14/12/2026"), &window));
  add(new QLineEdit(&window));
  core::TakeTypedDates(*field, core::EmptyTypedDate::StaysEmpty);
  QStringList finished;
  QObject::connect(field, &QLineEdit::editingFinished, &window, [&] { finished << field->text(); });
  EXPECT_EQ(testing_support::TypeIntoDateField(
                *field, {.entry = DateFieldEntry::ClickAt, .clickAt = 10, .keys = QStringLiteral("31/02/2026")}),
            QStringLiteral("14/12/202631/02/2026"));
  expectBox(true, QStringLiteral("14/12/202631/02/2026"));
  EXPECT_EQ(field->text(), QStringLiteral("14/12/2026"));
  testing_support::TypeIntoDateField(*field, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("3/1")});
  expectBox(false, QString());
  EXPECT_EQ(field->text(), QStringLiteral("03/01/2026"));
  EXPECT_EQ(finished.value(finished.size() - 1), QStringLiteral("03/01/2026"));
  testing_support::TypeIntoDateField(*field, {.entry = DateFieldEntry::TabIn, .keys = QStringLiteral(" ")});
  EXPECT_EQ(field->text(), QString());
}

struct CellCase {
  GridCellEntry entry;
  const char* keys;
  const char* shown;  // the editor's text before leaving
  const char* kept;   // the cell's text after
  bool refused;
};

// The date columns of a grid with the plain painter and of one with the program's: a refused
// text leaves the cell as it was; "+" is left to the grid where it copies the cell above.
TEST_F(TypedDateEditTest, GridDateCellsTakeTheTypedDateExactlyOrKeepTheirDate) {
  for (const bool styled : {false, true}) {
    SCOPED_TRACE(styled ? "program's painter" : "plain painter");
    auto* grid = add(new QTableWidget(2, 2, &window));
    if (styled) core::ApplyGridStyle(*grid);
    core::SetTypedDateColumns(*grid, {.columns = {0}, .plusCopies = true});
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("14/12/2026")));
    const CellCase cases[] = {
        {GridCellEntry::Typing, "31/02/2026", "31/02/2026", "14/12/2026", true},
        {GridCellEntry::DoubleClickThenEnd, "31/02/2026", "14/12/202631/02/2026", "14/12/2026", true},
        {GridCellEntry::Typing, "15", "15", "15/12/2026", false},
        {GridCellEntry::Typing, "+", "+", "+", false},
    };
    for (const CellCase& c : cases) {
      SCOPED_TRACE(c.keys);
      EXPECT_EQ(testing_support::TypeIntoGridCell(*grid, 1, 0, c.entry, QString::fromUtf8(c.keys)),
                QString::fromUtf8(c.shown));
      expectBox(c.refused, QString::fromUtf8(c.shown));
      EXPECT_EQ(grid->item(1, 0)->text(), QString::fromUtf8(c.kept));
    }
    // Another column is written as typed.
    testing_support::TypeIntoGridCell(*grid, 1, 1, GridCellEntry::Typing, QStringLiteral("31/02"));
    expectBox(false, QString());
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("31/02"));
    delete grid;
  }
}

// A date cell emptied (its editor opened on the date, every character rubbed out) or left with
// blanks typed in its place: a column or a marked cell that may stay empty keeps it empty, one that
// may not refuses it and keeps its date (blanks are no date, not today's).
// Marked cells belong to the program's painter.
TEST_F(TypedDateEditTest, ABlankedGridDateStaysEmptyWhereItMayAndIsRefusedWhereItMayNot) {
  using core::EmptyTypedDate;
  const QString rubOut(10, QLatin1Char('\b'));
  for (const bool styled : {false, true}) {
    SCOPED_TRACE(styled ? "program's painter" : "plain painter");
    auto* grid = add(new QTableWidget(1, 4, &window));
    if (styled) core::ApplyGridStyle(*grid);
    core::SetTypedDateColumns(*grid, {.columns = {0}, .empty = EmptyTypedDate::StaysEmpty});
    core::SetTypedDateColumns(*grid, {.columns = {1}});
    for (int column = 0; column < 4; ++column)
      grid->setItem(0, column, new QTableWidgetItem(QStringLiteral("14/12/2026")));
    grid->item(0, 2)->setData(core::kTypedDateCellRole, core::TypedDateCellMark(EmptyTypedDate::StaysEmpty, false));
    grid->item(0, 3)->setData(core::kTypedDateCellRole, core::TypedDateCellMark(EmptyTypedDate::Today, false));
    const struct {
      int column;
      bool mayStayEmpty;
    } cells[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    for (const auto& cell : cells) {
      if (!styled && cell.column >= 2) continue;
      SCOPED_TRACE(cell.column);
      for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(blank.isEmpty() ? "emptied" : "blanks");
        grid->item(0, cell.column)->setText(QStringLiteral("14/12/2026"));
        EXPECT_EQ(
            testing_support::TypeIntoGridCell(*grid, 0, cell.column, GridCellEntry::DoubleClickThenEnd, rubOut + blank),
            blank);
        expectBox(!cell.mayStayEmpty, blank);
        EXPECT_EQ(grid->item(0, cell.column)->text(), cell.mayStayEmpty ? QString() : QStringLiteral("14/12/2026"));
      }
    }
    delete grid;
  }
}

}  // namespace typed_date_edit_test
