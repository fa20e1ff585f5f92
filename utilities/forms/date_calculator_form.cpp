// TFormCalcDate: the date calculator window; the calendar and the arithmetic are the logic's.
#include "utilities/forms/date_calculator_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format_texts.h"
#include "core/reference_date.h"
#include "core/ui_port.h"

namespace utilities {

namespace date_calculator_form {

// Runs the date calculator window: a month calendar, the week and day number of a date and, unless
// the window only picks a date, a panel that moves a date by a count or measures the distance
// between two dates. ShowDateInfo and BuildFromDateField carry the text of Edit_Data to the labels
// and the calendar; a click on a day writes back to that field or to the second one. The spinners
// turn the calendar without touching the date. ConfirmClick fills result_, ClearDateClick empties
// it, and done stores the unit and preset.
const char* const kWeekdays[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};

QToolButton* CopyButton(QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("Copia"));
  b->setToolTip(QStringLiteral("Copia il risultato negli \"Appunti di windows\""));
  return b;
}

}  // namespace date_calculator_form

// Signals are connected while the widgets are being made, so a handler that uses widgets made
// further down must not fire before the start values are set near the end.
TFormCalcDate::TFormCalcDate(const DateCalculatorRequest& request, QWidget* parent)
    : QDialog(parent), pickOnly_(request.pickOnly) {
  using namespace date_calculator_form;
  setWindowTitle(QStringLiteral("Calcola date"));
  // Read once: the Oggi button and the second field of the difference mode use this same text for
  // as long as the window is open.
  today_ = core::DateText(core::TodayDay(), core::TodayMonth(), core::TodayYear());

  Grid = core::NewGrid({.titlesShown = false}, this);
  Grid->setRowCount(7);
  Grid->setColumnCount(7);
  Grid->setToolTip(QStringLiteral("clic aggiorna data"));
  // The calendar grows with the window; its cells follow the grid's size (SizeGridCells).
  Grid->setMinimumSize(7 * 38 + 4, 7 * 26 + 4);
  Grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lowered to one pixel so that Qt's own minimum section size cannot override the sizes set by
  // SizeGridCells.
  Grid->horizontalHeader()->setMinimumSectionSize(1);
  Grid->verticalHeader()->setMinimumSectionSize(1);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->verticalHeader()->setStretchLastSection(true);
  Grid->installEventFilter(this);
  // Weekdays are the rows, with their names in column 0. Monday is row 0, which ShowGrid relies on
  // when it colours rows 5 and 6 as Saturday and Sunday.
  for (int r = 0; r < 7; ++r) {
    auto* name = new QTableWidgetItem(QString::fromLatin1(kWeekdays[r]));
    name->setTextAlignment(Qt::AlignCenter);
    name->setBackground(QColor(0xE0, 0xE0, 0xE0));
    Grid->setItem(r, 0, name);
  }
  connect(Grid, &QTableWidget::cellClicked, this, &TFormCalcDate::GridClick);
  // GridClick comes first because ConfirmClick reads the fields it fills. On an empty cell or a
  // weekday name it changes nothing, and the date already set is confirmed.
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    GridClick(row, column);
    ConfirmClick();
  });

  SpinMese = new QSpinBox(this);
  // One step beyond each end lets the arrows leave the year: SpinnerRelease turns 0 into December
  // of the year before and 13 into January of the year after.
  SpinMese->setRange(0, 13);
  SpinMese->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  SpinAnno = new QSpinBox(this);
  SpinAnno->setRange(0, 2899);
  Panel_Mese = new QLabel(this);
  Panel_Mese->setMinimumWidth(90);
  Panel_Anno = new QLabel(this);
  Panel_Anno->setMinimumWidth(44);
  for (QSpinBox* spin : {SpinMese, SpinAnno})
    connect(spin, &QSpinBox::editingFinished, this, &TFormCalcDate::SpinnerRelease);
  connect(SpinMese, &QSpinBox::valueChanged, this, [this] { SpinnerRelease(); });
  connect(SpinAnno, &QSpinBox::valueChanged, this, [this] { SpinnerRelease(); });
  auto* today = new QPushButton(QStringLiteral("Oggi"), this);
  connect(today, &QPushButton::clicked, this, &TFormCalcDate::TodayClick);

  Panel_Data = new QLabel(this);
  Panel_Data->setAlignment(Qt::AlignCenter);
  QFont big = Panel_Data->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  Panel_Data->setFont(big);
  Panel_Data->setMinimumWidth(170);
  Label_Sett = new QLabel(QStringLiteral("settimana"), this);
  Label_Giorni = new QLabel(QStringLiteral("giorni"), this);
  Label_SettVal = new QLabel(this);
  Label_GiorniVal = new QLabel(this);
  Copy_Sett = CopyButton(this);
  Copy_Giorni = CopyButton(this);
  connect(Copy_Sett, &QToolButton::clicked, this, [this] { core::Ui().setClipboardText(Label_SettVal->text()); });
  connect(Copy_Giorni, &QToolButton::clicked, this, [this] { core::Ui().setClipboardText(Label_GiorniVal->text()); });

  Panel_Calcolo = new QWidget(this);
  auto* modes = new QGroupBox(QStringLiteral(" Calcolo "), Panel_Calcolo);
  Radio_Data = new QRadioButton(QStringLiteral("Data"), modes);
  Radio_Diff = new QRadioButton(QStringLiteral("Giorni/Sett./Mesi"), modes);
  // Checked before toggled is connected below; the signal would otherwise run ModeCaptions on
  // fields that do not exist yet.
  Radio_Data->setChecked(true);
  auto* ml = new QHBoxLayout(modes);
  ml->addWidget(Radio_Data);
  ml->addWidget(Radio_Diff);
  connect(Radio_Data, &QRadioButton::toggled, this, [this](bool on) { SetDateMode(on); });
  auto* units = new QGroupBox(Panel_Calcolo);
  auto* ul = new QHBoxLayout(units);
  for (int i = 0; i < 4; ++i) {
    Radio_Unit[i] = new QRadioButton(DateUnitText(DateUnit(i)), units);
    ul->addWidget(Radio_Unit[i]);
    // A change of unit emits toggled from two buttons. Acting on the one switched on runs
    // ModeCaptions once, and its false argument keeps what the second field holds.
    connect(Radio_Unit[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) ModeCaptions(false);
    });
  }
  Group_Somma = new QGroupBox(Panel_Calcolo);
  Combo_Somma = new QComboBox(Group_Somma);
  for (int v : DatePresets()) Combo_Somma->addItem(QString::number(v));
  auto* sl = new QHBoxLayout(Group_Somma);
  sl->addWidget(Combo_Somma);
  // Qt emits activated for the user's choice only, so restoring the saved preset with
  // setCurrentIndex leaves the second field alone.
  connect(Combo_Somma, &QComboBox::activated, this, [this] {
    if (dateMode()) Edit_Secondo->setText(Combo_Somma->currentText());
  });
  Edit_Data = new QLineEdit(Panel_Calcolo);
  Edit_Secondo = new QLineEdit(Panel_Calcolo);
  Edit_Risultato = new QLineEdit(Panel_Calcolo);
  Edit_Risultato->setReadOnly(true);
  Edit_Risultato->installEventFilter(this);
  Edit_Data->installEventFilter(this);
  Edit_Secondo->installEventFilter(this);
  // Taken before the window's own handling of the keys and of leaving the field.
  core::TakeTypedDates(*Edit_Data, core::EmptyTypedDate::Today);
  // The condition is true in the difference mode alone, where this field holds a date; in date
  // mode it holds a count.
  core::TakeTypedDates(*Edit_Secondo, core::EmptyTypedDate::Today, [this] { return !dateMode(); });
  Label_Secondo = new QLabel(Panel_Calcolo);
  Label_Risultato = new QLabel(Panel_Calcolo);
  Label_Secondo->setMinimumWidth(110);
  Label_Risultato->setMinimumWidth(110);
  Copy_Ris = CopyButton(Panel_Calcolo);
  connect(Copy_Ris, &QToolButton::clicked, this, [this] { core::Ui().setClipboardText(Edit_Risultato->text()); });
  Button_Calcola = new QPushButton(Panel_Calcolo);
  Button_Calcola->setMinimumWidth(170);
  connect(Button_Calcola, &QPushButton::clicked, this, &TFormCalcDate::CalculateClick);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("dalla Data"), Panel_Calcolo), 0, 0);
  fields->addWidget(Edit_Data, 1, 0);
  fields->addWidget(Label_Secondo, 0, 1);
  fields->addWidget(Edit_Secondo, 1, 1);
  fields->addWidget(Label_Risultato, 0, 2);
  fields->addWidget(Edit_Risultato, 1, 2);
  fields->addWidget(Copy_Ris, 1, 3);
  auto* pl = new QVBoxLayout(Panel_Calcolo);
  pl->setContentsMargins(0, 0, 0, 0);
  auto* pr = new QHBoxLayout;
  pr->addWidget(modes);
  pr->addWidget(units);
  pr->addWidget(Group_Somma);
  pl->addLayout(pr);
  pl->addLayout(fields);
  pl->addWidget(Button_Calcola, 0, Qt::AlignLeft);

  Button_Riporta = new QPushButton(this);
  Button_Cancella = new QPushButton(QStringLiteral("Cancella data"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  auto* close = new QPushButton(QStringLiteral("&Chiudi"), this);
  connect(Button_Riporta, &QPushButton::clicked, this, &TFormCalcDate::ConfirmClick);
  connect(Button_Cancella, &QPushButton::clicked, this, &TFormCalcDate::ClearDateClick);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelpPage(QStringLiteral("utilita/calcola_date.html")); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* head = core::NewButtonRow({SpinMese, Panel_Mese, SpinAnno, Panel_Anno, today});
  auto* info = new QGridLayout;
  info->addWidget(Panel_Data, 0, 0, 1, 3);
  info->addWidget(Label_Sett, 1, 0);
  info->addWidget(Label_SettVal, 1, 1);
  info->addWidget(Copy_Sett, 1, 2);
  info->addWidget(Label_Giorni, 2, 0);
  info->addWidget(Label_GiorniVal, 2, 1);
  info->addWidget(Copy_Giorni, 2, 2);
  info->setRowStretch(3, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Grid, 1);
  middle->addLayout(info);
  auto* buttons = core::NewButtonRow({Button_Riporta, Button_Cancella}, {help, close});
  auto* main = new QVBoxLayout(this);
  main->addLayout(head);
  main->addLayout(middle, 1);
  main->addWidget(Panel_Calcolo);
  main->addLayout(buttons);
  SizeGridCells();

  // Start: the date field, its information, the second field on today, the saved unit and preset.
  Edit_Data->setText(request.startText.trimmed().isEmpty() ? today_ : request.startText);
  ShowDateInfo(Edit_Data->text());
  Edit_Secondo->setText(today_);
  const core::CustomisationState& c = core::Customisation();
  // The saved indexes are clamped because they may not fit the present lists; -1, for instance,
  // becomes 0. std::clamp needs an upper bound of at least 0, so DatePresets() must not be empty.
  Combo_Somma->setCurrentIndex(std::clamp(c.DateCalcPresetIndex, 0, int(DatePresets().size()) - 1));
  Radio_Unit[std::clamp(c.DateCalcUnitIndex, 0, 3)]->setChecked(true);
  // Date mode is the one checked at start, so this call puts 0 into the second field in place of
  // today's date.
  ModeCaptions(true);
  BuildFromDateField();

  // ConfirmClick skips the calculation when it finds this panel hidden.
  Panel_Calcolo->setVisible(!pickOnly_);
  Button_Cancella->setVisible(pickOnly_);
  Button_Riporta->setText(pickOnly_ ? QStringLiteral("Riporta data") : QStringLiteral("Calcola e riporta"));
  Button_Riporta->setVisible(pickOnly_ || request.wantResult);
  Button_Cancella->setMinimumWidth(Button_Calcola->minimumWidth());
  // Done after the visibility is settled, since hidden widgets take no room in the layout.
  adjustSize();
  core::InvioPressesNothing(*this);
}

// Called by the constructor and on each resize event of the grid. gridSize_ starts as an invalid
// size, so the first call sets the cells; a later call with an unchanged size returns at once.
void TFormCalcDate::SizeGridCells() {
  // A change of height alone resizes the rows too, so the Sunday row never takes all the growth.
  if (Grid->size() == gridSize_) return;
  gridSize_ = Grid->size();
  const int column = DateGridCellSize(Grid->width()), row = DateGridCellSize(Grid->height());
  for (int i = 0; i < 6; ++i) {
    Grid->setColumnWidth(i, column);
    Grid->setRowHeight(i, row);
  }
  // The seventh column and row stretch over the rest.
}

// The buttons stand in the order of the DateUnit values, so the index converts directly. Mesi is
// the answer when no button is checked.
DateUnit TFormCalcDate::Unit() const {
  for (int i = 0; i < 4; ++i)
    if (Radio_Unit[i]->isChecked()) return DateUnit(i);
  return DateUnit::Mesi;
}

bool TFormCalcDate::dateMode() const { return Radio_Data->isChecked(); }

// Brings captions, result and preset box in line with mode and unit. The result is cleared because
// it belonged to the previous choice. modeChanged also resets the second field, whose meaning
// changes from a count to a date or back; after a change of unit alone it is kept, so a typed 3
// stays 3 in the new unit.
void TFormCalcDate::ModeCaptions(bool modeChanged) {
  const QString unit = DateUnitText(Unit());
  Edit_Risultato->clear();
  if (!dateMode()) {
    Label_Risultato->setText(unit);
    Label_Secondo->setText(QStringLiteral("alla Data"));
    Button_Calcola->setText(QStringLiteral("Calcola N° ") + unit);
    if (modeChanged) Edit_Secondo->setText(today_);
  } else {
    Label_Secondo->setText(QStringLiteral("+ ") + unit);
    Label_Risultato->setText(QStringLiteral("Data finale"));
    Button_Calcola->setText(QStringLiteral("Calcola data finale"));
    if (modeChanged) Edit_Secondo->setText(QStringLiteral("0"));
  }
  Group_Somma->setTitle(QStringLiteral(" Somma ") + unit + QStringLiteral(" "));
  Group_Somma->setVisible(dateMode());
}

// Works through the button's toggled signal, which renews the captions; for the unit already
// checked nothing happens.
void TFormCalcDate::SetUnit(DateUnit unit) { Radio_Unit[int(unit)]->setChecked(true); }

// Called directly and by Radio_Data's toggled signal. A direct call that changes the mode comes
// back here through that signal; by then the button agrees with on, so the nesting stops.
// ModeCaptions(true) then runs twice with the same outcome.
void TFormCalcDate::SetDateMode(bool on) {
  if (Radio_Data->isChecked() != on) (on ? Radio_Data : Radio_Diff)->setChecked(true);
  ModeCaptions(true);
}

// The text is shown even when it is not a readable date; just the week and day numbers with their
// copy buttons are hidden then. In a window that only picks, ConfirmClick returns this panel's
// text.
void TFormCalcDate::ShowDateInfo(const QString& text) {
  Panel_Data->setText(text);
  quint16 d = 0, m = 0, y = 0;
  const bool readable = core::ParseDateText(text, d, m, y);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Sett, Label_Giorni, Label_SettVal, Label_GiorniVal, Copy_Sett,
                                                    Copy_Giorni})
    w->setVisible(readable);
  if (!readable) return;
  Label_SettVal->setText(QString::number(WeekNumberInYear(d, m, y)));
  Label_GiorniVal->setText(QString::number(DayNumberInYear(d, m, y)));
}

// Draws one month. An undefined period is reported and leaves the cells, the captions and
// shownMonth_/shownYear_ on the month drawn before, so they stay in step with each other.
void TFormCalcDate::ShowGrid(int month, int year) {
  const MonthGrid grid = BuildMonthGrid(month, year);
  if (grid.undefined) {
    core::ShowTranslatedError(QStringLiteral("Periodo indefinito"));
    return;
  }
  static const QColor saturday(0xFF, 0xF1, 0xEA), sunday(0xFF, 0xC4, 0xC4);
  // Six week columns are needed at most: a month of 31 days starting on a Sunday has 1 in the
  // first, 2 to 29 in the next four and 30 and 31 in the sixth. Column 0 keeps the names, hence
  // column + 1 below.
  for (int column = 0; column < 6; ++column)
    for (int row = 0; row < 7; ++row) {
      const int day = grid.cells[column][row];
      auto* item = new QTableWidgetItem(day == 0 ? QString() : QString::number(day));
      item->setTextAlignment(Qt::AlignCenter);
      item->setBackground(row == 5 ? saturday : row == 6 ? sunday : QColor(Qt::white));
      item->setForeground(row == 5 ? QColor(0x80, 0, 0) : row == 6 ? QColor(Qt::red) : QColor(Qt::black));
      // The table takes ownership of the new item and deletes the one it replaces.
      Grid->setItem(row, column + 1, item);
    }
  shownMonth_ = month;
  shownYear_ = year;
  Panel_Mese->setText(core::MonthName(month));
  Panel_Anno->setText(QString::number(year));
}

// Moves calendar and spinners to the month of Edit_Data. Text equal to lastBuilt_ is skipped;
// unreadable text is not remembered, so the error returns at the next call until the text is
// corrected. building_ turns away calls that arrive while this one or SpinnerRelease is at work,
// such as during the error message.
void TFormCalcDate::BuildFromDateField() {
  if (building_) return;
  building_ = true;
  const QString text = Edit_Data->text();
  if (text != lastBuilt_) {
    quint16 d = 0, m = 0, y = 0;
    if (!core::ParseDateText(text, d, m, y)) {
      core::ShowTranslatedError(QStringLiteral("Data errata"));
    } else {
      lastBuilt_ = text;
      ShowGrid(m, y);
      // Both spinners are silenced, as their valueChanged is connected to SpinnerRelease.
      const QSignalBlocker b1(SpinMese), b2(SpinAnno);
      SpinMese->setValue(m);
      SpinAnno->setValue(y % 2899);
    }
  }
  building_ = false;
}

// Draws the month chosen on the spinners, carrying months 0 and 13 into the neighbouring year: 0
// with 2024 gives December 2023, 13 with 2024 gives January 2025. At the limits the year stands
// still, so 13 with 2899 gives January 2899. Edit_Data is not changed.
void TFormCalcDate::SpinnerRelease() {
  if (building_) return;
  building_ = true;
  int month = SpinMese->value(), year = SpinAnno->value();
  if (month == 0) {
    month = 12;
    year = std::max(year - 1, 1);
  } else if (month == 13) {
    month = 1;
    year = std::min(year + 1, 2899);
  }
  {
    const QSignalBlocker b1(SpinMese), b2(SpinAnno);
    SpinMese->setValue(month);
    SpinAnno->setValue(year);
  }
  ShowGrid(month, year);
  building_ = false;
}

void TFormCalcDate::TodayClick() {
  Edit_Data->setText(today_);
  ShowDateInfo(today_);
  BuildFromDateField();
}

// Normalises the typed dates before the arithmetic reads them. The second field is normalised as a
// date in the difference mode only, being a count otherwise. Labels and calendar follow the first
// date, not the result.
void TFormCalcDate::CalculateClick() {
  Edit_Data->setText(core::NormalizeDateText(Edit_Data->text()));
  QString result;
  if (dateMode())
    AddToDate(Edit_Data->text(), Edit_Secondo->text(), Unit(), result);
  else {
    Edit_Secondo->setText(core::NormalizeDateText(Edit_Secondo->text()));
    DateDifference(Edit_Data->text(), Edit_Secondo->text(), Unit(), result);
  }
  Edit_Risultato->setText(result);
  ShowDateInfo(Edit_Data->text());
  BuildFromDateField();
}

// Enters the clicked day, using the month drawn rather than the spinners' values. It goes to the
// second field if that was left last and holds a date, else to Edit_Data. The calendar needs no
// rebuilding, as the day lies in the month shown.
void TFormCalcDate::GridClick(int row, int column) {
  if (column < 1) return;
  const QTableWidgetItem* item = Grid->item(row, column);
  if (item == nullptr || item->text().isEmpty()) return;
  const QString date = core::DateText(item->text().toInt(), shownMonth_, shownYear_);
  if (secondLeftLast_ && !dateMode()) {
    Edit_Secondo->setText(date);
  } else {
    Edit_Data->setText(date);
    ShowDateInfo(date);
  }
}

void TFormCalcDate::ConfirmClick() {
  // isHidden reflects the panel's own setting, not whether the window is on screen. The
  // calculation runs first so that the result matches the fields as they are now.
  if (!Panel_Calcolo->isHidden()) CalculateClick();
  result_ = pickOnly_ ? Panel_Data->text() : Edit_Risultato->text();
  accept();
}

// Accepts with an empty result, so the caller can tell a cleared date from a cancelled window,
// which is not accepted.
void TFormCalcDate::ClearDateClick() {
  Panel_Data->clear();
  result_.clear();
  accept();
}

// Only observes: the events go on to their widgets. Leaving a field tidies its text and records in
// secondLeftLast_ where the next calendar click goes. Pressing the mouse in the second field
// brings the calendar to the first date, and in the result field it calculates.
bool TFormCalcDate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid && event->type() == QEvent::Resize) {
    SizeGridCells();
  } else if (watched == Edit_Data && event->type() == QEvent::FocusOut) {
    secondLeftLast_ = false;
    Edit_Data->setText(core::NormalizeDateText(Edit_Data->text()));
    ShowDateInfo(Edit_Data->text());
  } else if (watched == Edit_Data && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) BuildFromDateField();
  } else if (watched == Edit_Secondo && event->type() == QEvent::FocusOut) {
    secondLeftLast_ = true;
    Edit_Secondo->setText(dateMode() ? core::ReformatNumberText(Edit_Secondo->text(), 17, true)
                                     : core::NormalizeDateText(Edit_Secondo->text()));
  } else if (watched == Edit_Secondo && event->type() == QEvent::MouseButtonPress) {
    BuildFromDateField();
  } else if (watched == Edit_Risultato && event->type() == QEvent::MouseButtonPress) {
    CalculateClick();
  }
  return QDialog::eventFilter(watched, event);
}

// accept and reject both end here, so the unit and preset are kept for the next opening even when
// the window is cancelled.
void TFormCalcDate::done(int r) {
  core::CustomisationState& c = core::Customisation();
  c.DateCalcUnitIndex = int(Unit());
  c.DateCalcPresetIndex = Combo_Somma->currentIndex();
  QDialog::done(r);
}

}  // namespace utilities
