#include "support/dead_controls.h"

#include <cxxabi.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "support/control_sources.h"

namespace testing_support {

namespace dead_controls {

// QObject counts the receivers of a signal for its own classes only; its member, named through a
// class of ours, counts them for any object.
struct SignalPeek : QObject {
  using QObject::receivers;
};

int Receivers(const QObject* o, const char* signature) {
  int (QObject::*count)(const char*) const = &SignalPeek::receivers;
  return (o->*count)((QByteArray("2") + signature).constData());
}

// The receivers of the signals a class declares from `base` on (its subclasses' too), each signal
// once (a signal with a default argument is listed twice), less those Qt makes itself.
int ReceiversFrom(const QObject* o, const QMetaObject& base, const QHash<QByteArray, int>& qtOwn = {}) {
  int n = 0;
  const QMetaObject* m = o->metaObject();
  for (int i = base.methodOffset(); i < m->methodCount(); ++i) {
    const QMetaMethod method = m->method(i);
    if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned)) continue;
    n += std::max(0, Receivers(o, method.methodSignature().constData()) - qtOwn.value(method.methodSignature()));
  }
  return n;
}

// The object's own class, as the sources name it (a window without Q_OBJECT tells Qt only the
// class of Qt's it derives from).
QString ClassOf(const QObject* o) {
  const char* mangled = typeid(*o).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  const QString name = QString::fromLatin1(status == 0 && plain != nullptr ? plain : mangled);
  std::free(plain);
  return name;
}

bool IsProjectClass(const QObject* o) { return !ClassOf(o).startsWith(u'Q'); }

// Widgets of Qt's that only hold the window's own controls (a line edit's or a text box's own
// pop-up commands among them): a control inside any other of Qt's (a print dialog's pages, a
// calendar, a tab bar's arrows) is Qt's to connect.
bool IsPlainHolder(const QWidget* w) {
  static const QSet<QByteArray> kHolders = {
      "QWidget",    "QDialog",     "QFrame",    "QGroupBox",   "QTabWidget",    "QStackedWidget", "QScrollArea",
      "QSplitter",  "QMainWindow", "QToolBar",  "QDockWidget", "QStatusBar",    "QToolBox",       "QTableWidget",
      "QTableView", "QTreeWidget", "QTreeView", "QListWidget", "QListView",     "QLabel",         "QDialogButtonBox",
      "QMenu",      "QMenuBar",    "QLineEdit", "QTextEdit",   "QPlainTextEdit"};
  return kHolders.contains(w->metaObject()->className());
}

// A control the window itself makes (not one of the inner parts of a widget of Qt's).
bool IsWindowsOwn(const QObject* control, const QWidget& form) {
  if (control->objectName().startsWith(QStringLiteral("qt_")) ||
      control->objectName().startsWith(QStringLiteral("_q_")))
    return false;
  if (!IsProjectClass(control)) {
    static const QSet<QByteArray> kPublic = {"QPushButton",        "QToolButton",    "QCheckBox", "QRadioButton",
                                             "QCommandLinkButton", "QAction",        "QComboBox", "QLineEdit",
                                             "QSpinBox",           "QDoubleSpinBox", "QDateEdit", "QTimeEdit",
                                             "QDateTimeEdit",      "QPlainTextEdit", "QTextEdit"};
    if (!kPublic.contains(control->metaObject()->className())) return false;
  }
  for (const QObject* p = control->parent(); p != nullptr; p = p->parent()) {
    if (IsProjectClass(p)) return true;
    if (p == &form) return IsPlainHolder(&form);  // a dialog of Qt's (the print dialog) is Qt's to connect
    const auto* w = qobject_cast<const QWidget*>(p);
    if (w == nullptr || !IsPlainHolder(w)) return false;
  }
  return true;
}

// The headers of the project's classes from the control up to the window: where its making is
// looked for first.
QStringList HeadersAbove(const QObject* control) {
  QStringList headers;
  for (const QObject* p = control; p != nullptr; p = p->parent()) {
    if (!IsProjectClass(p)) continue;
    const QString header = HeaderOfClass(ClassOf(p));
    if (!header.isEmpty()) headers << header;
  }
  return headers;
}

QString CaptionOf(const QObject* o) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
  if (const auto* a = qobject_cast<const QAction*>(o)) return a->text();
  return {};
}

// Whether a name in the sources keeps the control and is read there; Unknown when its making is
// not found (a caption taken from the logic, a name put together): such a control is not called
// dead.
enum class Reach { Reached, NotReached, Unknown };

// `window`: the window's files (WindowFilesOf), where the names are read.
Reach ReadInSources(const QObject* control, const QStringList& window) {
  const QList<ControlMaking> made = FindControlMaking(control->objectName(), CaptionOf(control), HeadersAbove(control));
  if (made.isEmpty()) return Reach::Unknown;
  for (const ControlMaking& m : made)
    if (IsControlRead(m, window)) return Reach::Reached;
  return Reach::NotReached;
}

Reach ActionReached(const QAction* a, const QStringList& window) {
  if (a->isSeparator() || a->menu() != nullptr || qobject_cast<const QWidgetAction*>(a) != nullptr)
    return Reach::Reached;
  int qtOwn = a->actionGroup() != nullptr ? 1 : 0;
  for (const QObject* o : a->associatedObjects()) {
    if (qobject_cast<const QMenu*>(o) != nullptr || qobject_cast<const QMenuBar*>(o) != nullptr) {
      ++qtOwn;
      if (Receivers(o, "triggered(QAction*)") > 0) return Reach::Reached;
    } else if (const auto* t = qobject_cast<const QToolButton*>(o)) {
      if (t->defaultAction() == a) ++qtOwn;
      if (Receivers(o, "triggered(QAction*)") > 0) return Reach::Reached;
    } else if (qobject_cast<const QToolBar*>(o) != nullptr) {
      if (Receivers(o, "actionTriggered(QAction*)") > 0) return Reach::Reached;
    }
  }
  if (Receivers(a, "triggered(bool)") > qtOwn || Receivers(a, "toggled(bool)") > 0) return Reach::Reached;
  if (const QActionGroup* g = a->actionGroup())
    if (ReceiversFrom(g, QActionGroup::staticMetaObject) > 0) return Reach::Reached;
  return a->isCheckable() ? ReadInSources(a, window) : Reach::NotReached;
}

// The box that holds a control, as the sources make it (its title or object name).
bool HolderReadInSources(const QAbstractButton* b, const QStringList& window) {
  const auto* box = qobject_cast<const QGroupBox*>(b->parentWidget());
  if (box == nullptr) return false;
  for (const ControlMaking& m : FindControlMaking(box->objectName(), box->title(), HeadersAbove(box)))
    if (IsControlRead(m, window)) return true;
  return false;
}

// A choice among buttons that exclude each other (a button group, or radio buttons side by side)
// is made on any of them: one connected or read reaches the choice.
Reach ChoiceReached(const QAbstractButton* b, const QStringList& window) {
  QList<QAbstractButton*> members;
  if (const QButtonGroup* g = b->group()) {
    if (ReceiversFrom(g, QButtonGroup::staticMetaObject) > 0) return Reach::Reached;
    members = g->buttons();
  } else {
    for (QRadioButton* r : b->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (r->autoExclusive()) members << r;
  }
  bool known = false;
  for (const QAbstractButton* m : members) {
    if (ReceiversFrom(m, QAbstractButton::staticMetaObject) > 0) return Reach::Reached;
    const Reach read = ReadInSources(m, window);
    if (read == Reach::Reached) return read;
    known = known || read == Reach::NotReached;
  }
  if (HolderReadInSources(b, window)) return Reach::Reached;
  // The group read under a name of the class that makes it.
  if (b->group() != nullptr)
    for (const QObject* p = b->parent(); p != nullptr; p = p->parent())
      if (IsProjectClass(p)) {
        if (ReadsAButtonGroup(HeaderOfClass(ClassOf(p)), window)) return Reach::Reached;
        break;
      }
  return known ? Reach::NotReached : Reach::Unknown;
}

bool InBoxReached(const QAbstractButton* b, const QDialogButtonBox* box) {
  if (ReceiversFrom(b, QAbstractButton::staticMetaObject, {{"clicked(bool)", 1}}) > 0) return true;
  if (Receivers(box, "clicked(QAbstractButton*)") > 0) return true;
  switch (box->buttonRole(const_cast<QAbstractButton*>(b))) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::YesRole: return Receivers(box, "accepted()") > 0;
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::NoRole: return Receivers(box, "rejected()") > 0;
    case QDialogButtonBox::HelpRole: return Receivers(box, "helpRequested()") > 0;
    default: return false;
  }
}

Reach ButtonReached(const QAbstractButton* b, const QStringList& window) {
  if (const auto* box = qobject_cast<const QDialogButtonBox*>(b->parent()))
    return InBoxReached(b, box) ? Reach::Reached : Reach::NotReached;
  QHash<QByteArray, int> qtOwn;
  if (const auto* t = qobject_cast<const QToolButton*>(b)) {
    if (t->menu() != nullptr) return Reach::Reached;
    if (t->defaultAction() != nullptr) return ActionReached(t->defaultAction(), window);
    qtOwn = {{"pressed()", 1}, {"released()", 1}};
  }
  if (const auto* p = qobject_cast<const QPushButton*>(b))
    if (p->menu() != nullptr) return Reach::Reached;
  if (ReceiversFrom(b, QAbstractButton::staticMetaObject, qtOwn) > 0) return Reach::Reached;
  const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr && b->autoExclusive() && b->parentWidget();
  if (b->group() != nullptr || radio) return ChoiceReached(b, window);
  return b->isCheckable() ? ReadInSources(b, window) : Reach::NotReached;
}

// The inputs the check judges: a line edit, text box or spin box the user can type into, a combo
// box. A read-only one only shows a value.
enum class InputKind { None, Input, Display };
InputKind InputKindOf(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w) != nullptr) return InputKind::Input;
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly() ? InputKind::Display : InputKind::Input;
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
    return t->isReadOnly() ? InputKind::Display : InputKind::Input;
  if (const auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly() ? InputKind::Display : InputKind::Input;
  if (const auto* b = qobject_cast<const QAbstractSpinBox*>(w))
    return b->isReadOnly() ? InputKind::Display : InputKind::Input;
  return InputKind::None;
}

// The class of Qt's an input is (or derives from), whose signals the window would connect.
const QMetaObject* InputClassOf(const QWidget* w) {
  for (const QMetaObject* m = w->metaObject(); m != nullptr; m = m->superClass())
    if (QByteArray(m->className()).startsWith('Q')) return m;
  return &QWidget::staticMetaObject;
}

// The receivers Qt itself connects to a fresh input of the class, a signal at a time.
const QHash<QByteArray, int>& QtOwnReceivers(const QMetaObject& qtClass) {
  static QHash<QByteArray, QHash<QByteArray, int>> kept;  // each class's, made once for the run
  const QByteArray name = qtClass.className();
  if (!kept.contains(name)) {
    using Make = std::unique_ptr<QWidget> (*)();
    static const QHash<QByteArray, Make> kMake = {
        {"QComboBox", [] { return std::unique_ptr<QWidget>(new QComboBox); }},
        {"QLineEdit", [] { return std::unique_ptr<QWidget>(new QLineEdit); }},
        {"QPlainTextEdit", [] { return std::unique_ptr<QWidget>(new QPlainTextEdit); }},
        {"QTextEdit", [] { return std::unique_ptr<QWidget>(new QTextEdit); }},
        {"QSpinBox", [] { return std::unique_ptr<QWidget>(new QSpinBox); }},
        {"QDoubleSpinBox", [] { return std::unique_ptr<QWidget>(new QDoubleSpinBox); }},
        {"QDateEdit", [] { return std::unique_ptr<QWidget>(new QDateEdit); }},
        {"QTimeEdit", [] { return std::unique_ptr<QWidget>(new QTimeEdit); }},
        {"QDateTimeEdit", [] { return std::unique_ptr<QWidget>(new QDateTimeEdit); }}};
    const std::unique_ptr<QWidget> fresh = kMake.contains(name) ? kMake.value(name)() : nullptr;
    QHash<QByteArray, int> own;
    if (fresh)
      for (int i = QWidget::staticMetaObject.methodCount(); i < qtClass.methodCount(); ++i) {
        const QMetaMethod method = qtClass.method(i);
        if (method.methodType() == QMetaMethod::Signal)
          own[method.methodSignature()] = Receivers(fresh.get(), method.methodSignature().constData());
      }
    kept.insert(name, own);
  }
  return kept[name];
}

// An input is live when something is connected to its signals (beyond what Qt connects itself)
// or its value is read in the windows' sources, found by its object name; one whose making is
// not found (no object name) is not judged.
Reach InputReached(const QWidget* w, QSet<QString>& judgedNames, const QStringList& window) {
  QList<ControlMaking> made;
  if (!w->objectName().isEmpty()) made = FindControlMaking(w->objectName(), {}, HeadersAbove(w));
  for (const ControlMaking& m : made) judgedNames << m.variable;  // judged here, not again as a member
  const QHash<QByteArray, int>& qtOwn = QtOwnReceivers(*InputClassOf(w));
  const QMetaObject* meta = w->metaObject();
  for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned)) continue;
    if (Receivers(w, method.methodSignature().constData()) > qtOwn.value(method.methodSignature()))
      return Reach::Reached;
  }
  if (made.isEmpty()) return Reach::Unknown;
  for (ControlMaking& m : made) {
    m.input = true;
    if (IsControlRead(m, window)) return Reach::Reached;
  }
  return Reach::NotReached;
}

void AddActions(const QList<QAction*>& actions, QList<QAction*>& into) {
  for (QAction* a : actions) {
    if (into.contains(a)) continue;
    into << a;
    if (a->menu() != nullptr) AddActions(a->menu()->actions(), into);
  }
}

QString ControlName(const QObject* o) {
  const QString caption = CaptionOf(o);
  QString name = o->objectName();
  if (!caption.isEmpty()) name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + u'"' + caption + u'"';
  return name.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : name;
}

DeadControl Dead(const QObject* control, const QWidget& form, const QString& why) {
  DeadControl d;
  const QList<ControlMaking> made = FindControlMaking(control->objectName(), CaptionOf(control), HeadersAbove(control));
  d.file = !made.isEmpty() ? made.first().file : HeaderOfClass(ClassOf(&form));
  if (d.file.isEmpty()) d.file = ClassOf(&form);
  d.control = ControlName(control);
  d.why = why;
  return d;
}

}  // namespace dead_controls

using namespace dead_controls;

QList<DeadControl> DeadControls(const QWidget& form) {
  QList<DeadControl> dead;
  // The window's classes, its own first: their files are where its names are read.
  QStringList classes;
  QList<QObject*> objects = form.findChildren<QObject*>();
  objects.prepend(const_cast<QWidget*>(&form));
  for (const QObject* o : std::as_const(objects))
    if (IsProjectClass(o) && !classes.contains(ClassOf(o))) classes << ClassOf(o);
  const QStringList window = WindowFilesOf(classes);
  QList<QAction*> actions;
  AddActions(form.actions(), actions);
  for (QAction* a : form.findChildren<QAction*>()) AddActions({a}, actions);
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    AddActions(w->actions(), actions);
    if (const auto* p = qobject_cast<const QPushButton*>(w); p && p->menu()) AddActions(p->menu()->actions(), actions);
    if (const auto* t = qobject_cast<const QToolButton*>(w); t && t->menu()) AddActions(t->menu()->actions(), actions);
  }
  for (const QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    // A tool button showing an action is the action's: that is told below.
    if (const auto* t = qobject_cast<const QToolButton*>(b); t && t->defaultAction()) continue;
    if (!IsWindowsOwn(b, form) || ButtonReached(b, window) != Reach::NotReached) continue;
    dead << Dead(
        b, form,
        b->isCheckable() ? QStringLiteral("nothing connects or reads it") : QStringLiteral("nothing connects it"));
  }
  QSet<QString> judgedNames;
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    const InputKind kind = InputKindOf(w);
    if (kind == InputKind::None || !IsWindowsOwn(w, form)) continue;
    if (kind == InputKind::Display) {  // its member is no input either
      if (!w->objectName().isEmpty())
        for (const ControlMaking& m : FindControlMaking(w->objectName(), {}, HeadersAbove(w)))
          judgedNames << m.variable;
      continue;
    }
    if (InputReached(w, judgedNames, window) != Reach::NotReached) continue;
    dead << Dead(w, form, QStringLiteral("nothing connects or reads it"));
  }
  // The inputs the window's classes keep in members, found by their names where no object name
  // leads to their making.
  for (const QString& c : std::as_const(classes))
    for (const ControlMaking& m : InputMembersOf(HeaderOfClass(c), c.section(QStringLiteral("::"), -1)) +
                                      InputLocalsOf(HeaderOfClass(c), c.section(QStringLiteral("::"), -1))) {
      if (judgedNames.contains(m.variable) || IsDisplayMember(m, window) || IsControlRead(m, window)) continue;
      judgedNames << m.variable;
      dead << DeadControl{.file = m.file, .control = m.variable, .why = QStringLiteral("nothing connects or reads it")};
    }
  for (const QAction* a : actions) {
    if (!IsWindowsOwn(a, form) || ActionReached(a, window) != Reach::NotReached) continue;
    dead << Dead(
        a, form,
        a->isCheckable() ? QStringLiteral("nothing connects or reads it") : QStringLiteral("nothing connects it"));
  }
  return dead;
}

}  // namespace testing_support
