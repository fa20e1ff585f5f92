#pragma once
// The frame both record windows share (the life-cycle record of an issued document and the
// archiving record of a received one): phase panels in a scrolling area, the year folder, the
// help panel, "Salva", "Chiudi", "Cartella", "Help", colours, size and place, and the question
// on closing with unsaved changes. Every control of a phase carries the number of its side-help
// page ("Form…" + number + ".rtf" of the help folder), which the help panel shows while the
// mouse is over it.
#include <QDialog>
#include <functional>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"

namespace einvoice {

struct RecordWindowHooks {
  std::function<bool()> unchanged;  // nothing to save
  std::function<bool()> save;       // the record as shown written; false (and told) when the disk refused it
};

// A phase: its check box and the group of fields shown while it is ticked.
struct PhasePanel {
  QWidget* panel = nullptr;
  QCheckBox* check = nullptr;
  QWidget* group = nullptr;
  QGridLayout* grid = nullptr;
};

// The name of a control and the number of its help page.
struct HelpTag {
  const char* name;
  int number;
};

// A read-only file field with "Visualizza" and the select button.
struct FileRow {
  QLineEdit* field = nullptr;
  QPushButton* view = nullptr;
  QPushButton* select = nullptr;
};

class RecordWindowFrame : public QDialog {
  Q_OBJECT
 public:
  RecordWindowFrame(const QString& formName, RecordWindowHooks hooks, QWidget* parent = nullptr);

  QLineEdit* Edit_Cartella = nullptr;
  QTextBrowser* RichEdit_Help = nullptr;
  QPushButton* Button_Salva = nullptr;
  QPushButton* Button_Chiudi = nullptr;
  QPushButton* Button_Cartella = nullptr;
  QPushButton* Button_Help = nullptr;

  // The window's help page of that number into the panel (a negative number reloads the last).
  void ShowControlHelp(int number);
  // The phases scrolled so that the control shows.
  void ensureVisible(QWidget* control);

 protected:
  // The phase's check box is named "CheckBox_Fase" + phase and carries phase × 100.
  PhasePanel addPhase(const QString& caption, int phase);
  // The field "Edit_" + tag.name and its label "Label_" + tag.name carry tag.number, "Visualizza"
  // ("Button_Vedi" + tag.name) the next and the select button ("Button_Sel" + tag.name) the one after.
  FileRow addFileRow(QGridLayout* grid, int row, const QString& label, const QString& viewHint, HelpTag tag);
  // The field and its label ("Label_" + the field's name) carry tag.number.
  QLineEdit* addField(QGridLayout* grid, int row, int column, const QString& label, bool readOnly, HelpTag tag);
  // The control's name and help page.
  void tagControl(QWidget* widget, HelpTag tag);
  // The folder group below the phases: the folder field and "Cartella" carry folderHelp.
  void finishPanels(int folderHelp);
  // Shows each phase's group only while it is ticked; panel heights from the phase table.
  void layoutPanels(const QList<PhasePanel>& phases, double scale);
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Every way of closing (button, Esc, the title bar) comes here.
  void reject() override;

 private:
  QVBoxLayout* content_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RecordWindowHooks hooks_;
  QString formName_;
  QString helpPrefix_;  // the form's name without its "T"
  bool positionRestored_ = false;
  core::LoadedWindowPosition position_;
};

}  // namespace einvoice
