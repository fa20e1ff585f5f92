#pragma once
// TFormSysArc ("Parametri Archivio"): the options of an archive on pages reached through a
// tree or a search of their captions; OK stores them into both option files.
#include <QDialog>
#include <QMap>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "storage/archive_parameters.h"

namespace storage {

class TFormSysArc : public QDialog {
 public:
  explicit TFormSysArc(PArchivio archive, QWidget* parent = nullptr);

  QTabWidget* PageControl2;
  QTreeWidget* TreeView1;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  QLabel* Label_cf;
  QStackedWidget* PageControl1;
  QPushButton* BitBtn1;      // "OK"
  QPushButton* BitBtn2;      // "Annulla"
  QPushButton* BitBtn3;      // "Help"
  QPushButton* Button_def2;  // "Ripristina"
  QPushButton* Button4;      // "Default" page names
  QTextEdit* RichEdit1;      // the side help of the option under the mouse
  QCheckBox* CheckBox27;     // shows or hides the side help
  QLabel* Label50;           // "Help": the side help enlarged
  QPushButton* Button_Ingr;  // the side help enlarged
  QSplitter* Splitter1;      // between the tree and the pages

  QWidget* control(const QString& name) const { return controls_.value(name); }
  void ShowPage(int number);
  int currentPage() const { return currentPage_; }
  // A number that cannot be read is reported when the values are taken to be stored, not when
  // they only decide what is shown or found.
  enum class BadNumbers { Report, Quiet };
  REC_DATILOC values(BadNumbers bad = BadNumbers::Report) const;
  bool OkClick();
  void Restore();                    // "Ripristina"
  void ShowControlHelp(int number);  // -1 reloads the last page; a page's number its page
  void SetHelpHints();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Closing keeps the window's place, the left panel's width and the settings search file.
  void done(int result) override;

 private:
  void carryHelp(QWidget* control, int number);
  void showEnlargedHelp();
  void load(const REC_DATILOC& values);
  void applyVisibility();
  void search();
  PArchivio archive_;
  ParameterContext context_;
  QMap<QString, QWidget*> controls_;
  QMap<int, int> pageIndex_;
  int currentPage_ = 20;
  bool loading_ = false;
  REC_DATILOC base_;  // options no control shows stay as they were
  core::LoadedWindowPosition position_;
};

bool ShowArchiveParametersForm(PArchivio archive);

}  // namespace storage
