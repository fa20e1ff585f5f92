#pragma once
// The pages of a window built from a control table (entry/parameter_form_controls.h): each
// control in reading order set in its row, its group box or a row of its own, and the captions
// that lead a row of fields given one width. The windows built so differ only in the widgets of
// some kinds and in how their boxes stand, set by a ControlPageLayout.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "entry/parameter_form_controls.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace entry {

class WidgetControlSet;

// How group boxes, radio groups, grids and editors stand on a page.
enum class BoxFlow {
  // Group boxes, grids and editors each on a row of their own, a grid or editor taking the page's
  // spare height; radio groups stand in rows like fields.
  OwnRows,
  // A group box not starting a row stands beside the previous one; radio groups on a row of their
  // own; every box keeps its contents at the top.
  SideBySide,
};

struct ControlPageLayout {
  BoxFlow flow = BoxFlow::OwnRows;
  int pageSpacing = -1;             // between the rows of a page (-1: the style's)
  int rowSpacing = -1;              // between the controls of a row
  int groupSpacing = -1;            // between the rows of a group box
  int radioSpacing = -1;            // between the buttons of a radio group, one above the other
  int widestLeadingLabel = 280;     // a longer caption leading a row keeps its own width
  bool stretchEdits = false;        // text edits take the room left in their row
  bool alignLeadingChecks = false;  // rows of one box led by check boxes line their fields up too
  // The widget of a control of the kinds the window makes its own way: every kind but check boxes,
  // radio buttons, radio groups, group boxes and spin edits, which are made here.
  std::function<QWidget*(const FormControl& f, QWidget* parent)> create;
};

// One page's widgets, row by row, each container (the page or a group box) with its rows.
class ControlPageBuilder {
 public:
  ControlPageBuilder(QWidget* page, WidgetControlSet& controls, const ControlPageLayout& layout);

  // Makes the control's widget, names it, adds it to the set and to the page.
  QWidget* add(const FormControl& f);
  // Once the page's controls are in: the leading captions lined up, the rows closed.
  void finish();

 private:
  QWidget* create(const FormControl& f, QWidget* parent) const;
  bool placeBox(const FormControl& f, QWidget* w);
  void noteLeading(const FormControl& f, const QHBoxLayout* row);

  QWidget* page_;
  WidgetControlSet& controls_;
  ControlPageLayout layout_;
  QHash<QString, QVBoxLayout*> containers_;
  QHash<QString, QHBoxLayout*> rows_;
  QHash<QString, QHBoxLayout*> groupRows_;  // the boxes standing side by side, by container
  QList<QHBoxLayout*> allRows_;
  QList<QLabel*> leadingLabels_;
  QHash<QString, QList<QCheckBox*>> leadingChecks_;
  bool expanding_ = false;  // a grid or editor takes the page's spare height
};

}  // namespace entry
