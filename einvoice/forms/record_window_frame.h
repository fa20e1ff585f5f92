#pragma once
// The frame both record windows share (the life-cycle record of an issued document and the
// archiving record of a received one): phase panels in a scrolling area, the year folder, the
// help panel, "Salva", "Chiudi", "Cartella", "Help", colours, size and place, and the question
// on closing with unsaved changes.
#include <QDialog>
#include <functional>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"

namespace einvoice {

struct RecordWindowHooks {
  std::function<bool()> unchanged;  // nothing to save
  std::function<void()> markSaved;  // the record will be saved
};

// A phase: its check box and the group of fields shown while it is ticked.
struct PhasePanel {
  QWidget* panel = nullptr;
  QCheckBox* check = nullptr;
  QWidget* group = nullptr;
  QGridLayout* grid = nullptr;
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

 protected:
  PhasePanel addPhase(const QString& caption);
  static FileRow addFileRow(QGridLayout* grid, int row, const QString& label, const QString& viewHint);
  static QLineEdit* addField(QGridLayout* grid, int row, int column, const QString& label, bool readOnly);
  void finishPanels();  // the folder group below the phases
  // Shows each phase's group only while it is ticked; panel heights from the phase table.
  void layoutPanels(const QList<PhasePanel>& phases, double scale);
  void showEvent(QShowEvent* event) override;
  // Every way of closing (button, Esc, the title bar) comes here.
  void reject() override;

 private:
  QVBoxLayout* content_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RecordWindowHooks hooks_;
  QString formName_;
  bool positionRestored_ = false;
  core::LoadedWindowPosition position_;
};

}  // namespace einvoice
