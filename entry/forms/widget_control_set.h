#pragma once
// The widgets of a page built from a control table, reached by name as a ParameterControlSet:
// the document parameters and system data windows read and fill their controls through it.
#include <QHash>
#include <QString>
#include <QWidget>
#include <memory>

#include "entry/parameter_form_controls.h"

class QStandardItemModel;
class QTextDocument;

namespace entry {

// The controls of the pages by name.
class WidgetControlSet : public ParameterControlSet {
 public:
  WidgetControlSet();
  ~WidgetControlSet() override;
  void add(const QString& name, QWidget* widget);
  QWidget* widget(const QString& name) const { return widgets_.value(name); }
  template <class W>
  W* as(const QString& name) const {
    return qobject_cast<W*>(widgets_.value(name));
  }
  const QHash<QString, QWidget*>& all() const { return widgets_; }

  bool checked(const QString& name) const override;
  void setChecked(const QString& name, bool on) override;
  int value(const QString& name) const override;
  void setValue(const QString& name, int value) override;
  QString text(const QString& name) const override;
  void setText(const QString& name, const QString& text) override;
  QString caption(const QString& name) const override;
  void setCaption(const QString& name, const QString& caption) override;
  void setItems(const QString& name, const QStringList& items) override;
  int itemCount(const QString& name) const override;
  bool shown(const QString& name) const override;
  void setShown(const QString& name, bool shown) override;
  void setEnabled(const QString& name, bool enabled) override;
  void setTextColour(const QString& name, quint32 rgb) override;
  QAbstractItemModel& grid(const QString& name) override;
  QTextDocument& document(const QString& name) override;

 private:
  QHash<QString, QWidget*> widgets_;
  // Empty stand-ins for a grid or text asked by a wrong name, so callers need no check; the set's
  // own, so what a caller writes there goes with the window.
  std::unique_ptr<QStandardItemModel> noGrid_;
  std::unique_ptr<QTextDocument> noDocument_;
};

}  // namespace entry
