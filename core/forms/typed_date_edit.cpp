// The date field: typed text taken exactly on Invio or leaving the field, and its calendar.
#include "core/forms/typed_date_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include "core/library_routines.h"
#include "core/packed_date_numbers.h"
#include "core/text_utils.h"

namespace core {

namespace typed_date_edit {

const QString kFieldDateFormat = QStringLiteral("dd/MM/yyyy");

// A small leaf of a calendar: no icon theme is sure to hold one.
QIcon CalendarIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(80, 80, 80));
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(2, 3, 12, 3, QColor(200, 60, 60));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) p.fillRect(3 + col * 3, 7 + row * 2, 2, 1, QColor(80, 80, 80));
  return QIcon(pixmap);
}

// The date a shown text stands for; invalid for a blank text or one that is no date.
QDate DateOfShownText(const QString& text) {
  quint16 day = 0, month = 0, year = 0;
  if (IsBlank(text) || !ReadDateExactly(text, day, month, year)) return QDate();
  return QDate(year, month, day);
}

bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace typed_date_edit

using namespace typed_date_edit;

TypedDateTaker::TypedDateTaker(QLineEdit& field, EmptyTypedDate empty, std::function<bool()> holdsDate)
    : QObject(&field), field_(field), empty_(empty), holdsDate_(std::move(holdsDate)), shown_(field.text()) {
  field.installEventFilter(this);
  // The program's own texts (a field filled as any line edit, or by the taking) are the field's
  // date; the user's edits are not, until they are taken.
  connect(&field, &QLineEdit::textChanged, this, [this](const QString& now) {
    if (field_.isModified()) return;
    shown_ = now;
    if (shownChanged) shownChanged();
  });
}

void TypedDateTaker::show(const QString& text) {
  field_.setText(text);  // no signal when the text typed is already the one to show
  field_.setModified(false);
  shown_ = text;
  if (shownChanged) shownChanged();
}

bool TypedDateTaker::take() {
  if (taking_ || !field_.isModified() || (holdsDate_ && !holdsDate_())) return true;
  taking_ = true;
  QDate date;
  const bool taken = TakeTypedDate(field_.text(), empty_, date, refersBackFrom ? refersBackFrom() : QDate());
  // A refused text gives way to the date the field held, ready to be typed over.
  show(!taken ? shown_ : date.isValid() ? date.toString(kFieldDateFormat) : QString());
  if (!taken && field_.hasFocus()) field_.selectAll();
  taking_ = false;
  return taken;
}

bool TypedDateTaker::eventFilter(QObject* watched, QEvent* event) {
  // Before the user's first key the field holds the program's text, also one put there while the
  // window's signals were blocked.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn) && !field_.isModified())
    shown_ = field_.text();
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Invio takes the typed date first, and a refused one keeps the window where it is; Tab
      // takes it before the window hears of the key.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsEnter(*key)) return !take();
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) take();
      break;
    }
    case QEvent::FocusIn:
      // Coming in by the keyboard or from the program, typing replaces the date; a click puts
      // the cursor where it lands.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) field_.selectAll();
      break;
    case QEvent::FocusOut:
      // A menu or the calendar opening over the field is no leaving of it.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) take();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

TypedDateTaker& TakeTypedDates(QLineEdit& field, EmptyTypedDate empty, std::function<bool()> holdsDate) {
  return *new TypedDateTaker(field, empty, std::move(holdsDate));
}

TypedDateEdit::TypedDateEdit(QWidget* parent) : TypedDateEdit(GetReferenceDate(), parent) {}

TypedDateEdit::TypedDateEdit(const QDate& date, QWidget* parent)
    : TypedDateEdit(QString(), EmptyTypedDate::Today, parent) {
  setDate(date.isValid() ? date : GetReferenceDate());
}

TypedDateEdit::TypedDateEdit(const QString& dateText, EmptyTypedDate empty, QWidget* parent)
    : QLineEdit(parent), empty_(empty), taker_(new TypedDateTaker(*this, empty)) {
  QAction* open = addAction(CalendarIcon(), QLineEdit::TrailingPosition);
  open->setToolTip(QStringLiteral("Scegli la data dal calendario"));
  connect(open, &QAction::triggered, this, &TypedDateEdit::openCalendar);
  taker_->shownChanged = [this] {
    const QDate now = DateOfShownText(QLineEdit::text());
    if (now == date_) return;
    date_ = now;
    Q_EMIT dateChanged(now);
  };
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 36);
  setDateText(dateText);
}

QDate TypedDateEdit::date() { return DateOfShownText(dateText()); }

void TypedDateEdit::setDate(const QDate& date) {
  if (!date.isValid() && empty_ == EmptyTypedDate::Today) return;
  taker_->show(date.isValid() ? date.toString(kFieldDateFormat) : QString());
}

QString TypedDateEdit::dateText() {
  takeTypedText();
  return QLineEdit::text();
}

int TypedDateEdit::packedDate() {
  const QDate shown = date();
  return shown.isValid() ? PackDate(shown.day(), shown.month(), shown.year()) : 0;
}

void TypedDateEdit::setDateText(const QString& text) {
  const QDate date = DateOfShownText(text);
  taker_->show(date.isValid() ? date.toString(kFieldDateFormat) : TrimControls(text));
}

bool TypedDateEdit::readDate(quint16& day, quint16& month, quint16& year) {
  const bool taken = takeTypedText();
  const QDate shown = date();
  if (!taken || !shown.isValid()) {
    setFocus();
    return false;
  }
  day = static_cast<quint16>(shown.day());
  month = static_cast<quint16>(shown.month());
  year = static_cast<quint16>(shown.year());
  return true;
}

void TypedDateEdit::openCalendar() {
  if (calendar_ == nullptr) {
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(calendar_, &QCalendarWidget::clicked, this, &TypedDateEdit::chooseOnCalendar);
    connect(calendar_, &QCalendarWidget::activated, this, &TypedDateEdit::chooseOnCalendar);
  }
  const QDate shown = date();
  calendar_->setSelectedDate(shown.isValid() ? shown : GetReferenceDate());
  calendar_->move(mapToGlobal(QPoint(0, height())));
  calendar_->show();
  calendar_->setFocus();
}

void TypedDateEdit::chooseOnCalendar(const QDate& date) {
  setDate(date);
  calendar_->hide();
  setFocus();
  Q_EMIT editingFinished();
}

}  // namespace core
