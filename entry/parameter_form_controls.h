#pragma once
// The controls of the document parameters form, page by page: name, kind, caption and items.
// The window builds its pages from this table; the filling, reading back, visibility rules and
// the caption search work on the controls by name through ParameterControlSet, so they run
// without a display.
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;
class QTextDocument;

namespace entry {

enum class ControlKind {
  Label,
  Check,
  RadioGroup,   // a group of radio buttons: its value is the item index
  RadioButton,  // a single radio button: checked
  Combo,        // a fixed list: its value is the item index
  ComboText,    // an editable list: its text
  Edit,         // a text
  Number,       // a text holding a number
  Spin,         // an integer
  Group,        // a group box around the controls naming it as their group
  Button,
  Grid,
  RichText,
};

struct FormControl {
  int page = 0;
  QString name;
  ControlKind kind = ControlKind::Label;
  QString caption;
  QStringList items;  // radio groups, combos; grid column titles
  QString group;      // the group box holding it, if any
  int minimum = 0;    // spin edits
  int maximum = 0;
  bool newLine = true;  // starts a new row of the page (false: beside the previous control)
  bool wrap = false;    // a long caption on several lines
  QString hint{};       // shown when the mouse rests on the control
  int columns = 0;      // an edit: the characters it shows whole (0: a short value)
};

// Every control of the 18 pages, page by page in reading order.
const std::vector<FormControl>& ParameterFormControls();
const FormControl* FindFormControl(const QString& name);

// The controls by name, as the window (or a test) holds them. "Shown" is the control's own
// visible flag (and its group's), whatever page is on screen.
class ParameterControlSet {
 public:
  virtual ~ParameterControlSet() = default;
  virtual bool checked(const QString& name) const = 0;
  virtual void setChecked(const QString& name, bool on) = 0;
  virtual int value(const QString& name) const = 0;  // item index of a radio group or combo, spin value
  virtual void setValue(const QString& name, int value) = 0;
  virtual QString text(const QString& name) const = 0;  // edit, editable combo, label
  virtual void setText(const QString& name, const QString& text) = 0;
  virtual QString caption(const QString& name) const = 0;
  virtual void setCaption(const QString& name, const QString& caption) = 0;
  virtual void setItems(const QString& name, const QStringList& items) = 0;
  virtual int itemCount(const QString& name) const = 0;
  virtual bool shown(const QString& name) const = 0;
  virtual void setShown(const QString& name, bool shown) = 0;
  virtual void setEnabled(const QString& name, bool enabled) = 0;
  virtual void setTextColour(const QString& name, quint32 rgb) = 0;  // 0xRRGGBB
  virtual QAbstractItemModel& grid(const QString& name) = 0;
  virtual QTextDocument& document(const QString& name) = 0;

  // A check box counts as on only when it is shown and ticked.
  bool isOn(const QString& name) const { return shown(name) && checked(name); }
};

}  // namespace entry
