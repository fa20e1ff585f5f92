#pragma once
// Where the windows make their controls and whether they read them: the sources of every forms/
// folder of the project, read once for the run, for the check of the controls nothing reads
// (support/dead_controls.h). A check or radio box, or an input, is often read when the window
// saves, not connected: the name it is kept in, used beyond its making, tells.
#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

// While it lives the sources are read under another root (the check's own tests read a fixture
// tree); the project's root otherwise.
class ControlSourcesRoot {
 public:
  explicit ControlSourcesRoot(const QString& root);
  ~ControlSourcesRoot();
  ControlSourcesRoot(const ControlSourcesRoot&) = delete;
  ControlSourcesRoot& operator=(const ControlSourcesRoot&) = delete;

 private:
  QString previous_;
};

struct ControlMaking {
  QString file;      // from the project's root, as "warehouse/forms/warehouse_movement_form.cpp"
  QString variable;  // the name that keeps the control; empty when the statement keeps it in none
  bool local = false;
  int start = 0, end = 0;  // the making statement in the file's text
  // The control holds a value the user types or chooses (a line edit, a combo or spin box): its
  // text is its value, so reading the text reads it.
  bool input = false;
};

// The statements that make a control of the given object name or, failing that, caption (either
// may be empty): those in the files of the given classes' headers (the header and the sources of
// its name) when some are, else those in their folders, else every one found.
QList<ControlMaking> FindControlMaking(const QString& objectName, const QString& caption, const QStringList& headers);

// The files of one window, given its classes (its own first, then those of its parts): the
// headers that declare them and the files that share a header's name, the files that define their
// members, and those that name the window's own class (its callers read what it kept). Another
// window's files are not among them, even in the same folder.
QStringList WindowFilesOf(const QStringList& classNames);

// Whether the control is used beyond its making, its declarations, its place in a layout and the
// calls of its setters and of what only measures or shows it: a local in the rest of its block,
// a member in the window's files (those of its making's name for a window the sources do not
// declare). A use is followed to what it does: a range-for's loop over a brace list, a function
// of the sources given it (or a list holding it) as an argument, in that function's body; one
// that places it (in a layout, a row of buttons) does not read it. An input named in a statement
// that looks it up rather than makes it (its object name handed to a finder) is read there.
bool IsControlRead(const ControlMaking& making, const QStringList& window);

// The inputs (line edits, combo and spin boxes, date fields) the class keeps in its members (those
// its header declares inside the class), each as a making at its declaration: how an input made
// without an object name is found.
QList<ControlMaking> InputMembersOf(const QString& header, const QString& className);
// The same made in a local of the class's member functions ("auto* edit = new QLineEdit"), which
// must be read in the rest of its block.
QList<ControlMaking> InputLocalsOf(const QString& header, const QString& className);
// Whether such a member or local only shows a value: the window makes it read-only, by its name or
// in a loop over a brace list that holds it.
bool IsDisplayMember(const ControlMaking& member, const QStringList& window);

// Whether the class the header declares keeps a button group that the window reads (the choice
// among radio buttons made in a loop from a list is read from their group).
bool ReadsAButtonGroup(const QString& header, const QStringList& window);

// The header that declares a class of the project, from the project's root; empty for a class
// of Qt's.
QString HeaderOfClass(const QString& className);

}  // namespace testing_support
