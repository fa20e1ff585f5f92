// The widgets of the document parameters form's pages reached by name.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>

#include "entry/forms/widget_control_set.h"

namespace entry {

namespace parameter_control_set {

QButtonGroup* ButtonsOf(QWidget* w) {
  auto* box = qobject_cast<QGroupBox*>(w);
  return box && box->property("radioGroup").toBool() ? box->findChild<QButtonGroup*>() : nullptr;
}

// Items beyond six go in three columns, so long lists stay short.
void FillRadioGroup(QGroupBox& box, const QStringList& items) {
  QButtonGroup* buttons = box.findChild<QButtonGroup*>();
  const int checkedId = buttons->checkedId();
  for (QAbstractButton* b : buttons->buttons()) {
    buttons->removeButton(b);
    delete b;
  }
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const int columns = items.size() > 6 ? 3 : 1;
  const int rows = int((items.size() + columns - 1) / columns);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items.at(i), &box);
    buttons->addButton(b, i);
    grid->addWidget(b, i % rows, i / rows);
  }
  if (QAbstractButton* b = buttons->button(checkedId)) b->setChecked(true);
}

}  // namespace parameter_control_set

using namespace parameter_control_set;

WidgetControlSet::WidgetControlSet() = default;
WidgetControlSet::~WidgetControlSet() = default;

void WidgetControlSet::add(const QString& name, QWidget* widget) { widgets_.insert(name, widget); }

bool WidgetControlSet::checked(const QString& name) const {
  auto* b = as<QAbstractButton>(name);
  return b && b->isChecked();
}

void WidgetControlSet::setChecked(const QString& name, bool on) {
  if (auto* b = as<QAbstractButton>(name)) b->setChecked(on);
}

int WidgetControlSet::value(const QString& name) const {
  QWidget* w = widget(name);
  if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->value();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  if (QButtonGroup* buttons = ButtonsOf(w)) return buttons->checkedId();
  return 0;
}

void WidgetControlSet::setValue(const QString& name, int value) {
  QWidget* w = widget(name);
  if (auto* spin = qobject_cast<QSpinBox*>(w)) spin->setValue(value);
  if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentIndex(value);
  if (QButtonGroup* buttons = ButtonsOf(w)) {
    if (QAbstractButton* b = buttons->button(value)) {
      b->setChecked(true);
    } else if (QAbstractButton* on = buttons->checkedButton()) {
      buttons->setExclusive(false);
      on->setChecked(false);
      buttons->setExclusive(true);
    }
  }
}

QString WidgetControlSet::text(const QString& name) const {
  QWidget* w = widget(name);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  return {};
}

void WidgetControlSet::setText(const QString& name, const QString& text) {
  QWidget* w = widget(name);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(text);
  if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentText(text);
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(text);
}

QString WidgetControlSet::caption(const QString& name) const {
  QWidget* w = widget(name);
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  return {};
}

void WidgetControlSet::setCaption(const QString& name, const QString& caption) {
  QWidget* w = widget(name);
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(caption);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
  if (auto* box = qobject_cast<QGroupBox*>(w)) box->setTitle(caption);
}

void WidgetControlSet::setItems(const QString& name, const QStringList& items) {
  QWidget* w = widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    const QString current = combo->currentText();
    combo->clear();
    combo->addItems(items);
    if (combo->isEditable()) combo->setCurrentText(current);
  }
  if (ButtonsOf(w)) FillRadioGroup(*qobject_cast<QGroupBox*>(w), items);
}

int WidgetControlSet::itemCount(const QString& name) const {
  QWidget* w = widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->count();
  if (QButtonGroup* buttons = ButtonsOf(w)) return int(buttons->buttons().size());
  return 0;
}

// The control's own flag, as the rules and the search mean it: a control inside a hidden box
// keeps its own.
bool WidgetControlSet::shown(const QString& name) const {
  QWidget* w = widget(name);
  return w && !w->isHidden();
}

void WidgetControlSet::setShown(const QString& name, bool shown) {
  if (QWidget* w = widget(name)) w->setVisible(shown);
}

void WidgetControlSet::setEnabled(const QString& name, bool enabled) {
  if (QWidget* w = widget(name)) w->setEnabled(enabled);
}

void WidgetControlSet::setTextColour(const QString& name, quint32 rgb) {
  if (QWidget* w = widget(name)) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    w->setPalette(palette);
  }
}

QAbstractItemModel& WidgetControlSet::grid(const QString& name) {
  auto* table = as<QTableWidget>(name);
  if (table) return *table->model();
  if (!noGrid_) noGrid_ = std::make_unique<QStandardItemModel>();
  return *noGrid_;
}

QTextDocument& WidgetControlSet::document(const QString& name) {
  auto* edit = as<QTextEdit>(name);
  if (edit) return *edit->document();
  if (!noDocument_) noDocument_ = std::make_unique<QTextDocument>();
  return *noDocument_;
}

}  // namespace entry
