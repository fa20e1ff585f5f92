#pragma once
// TFormDatSys, "Dati di Sistema": the program's settings on pages reached through a tree of
// groups or a search over their captions, with a help panel per control, the "Modifica" lock
// and the buttons "OK", "Ripristina", "Help", "Annulla". The pages are built from the page
// groups' control tables (setup/system_data_session.h).
#include <QDialog>
#include <QHash>

#include "core/forms/window_position_keeper.h"
#include "entry/forms/document_parameters_form.h"
#include "setup/system_data_session.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace setup {

class TFormDatSys : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDatSys(SystemDataSession& session, QWidget* parent = nullptr);

  // A page shown by number (false for a number without a page), its path in Label_cf.
  bool ShowSystemDataPage(int page);
  int CurrentPage() const;
  void TreeView1Click(QTreeWidgetItem* item);
  void Edit_CercaChange(const QString& text);
  void ListBox_CercaClick(int row);
  void ShowControlHelp(int number);
  void ClickButton(const QString& name);
  void BitBtn1Click();  // "OK"
  bool Confirmed() const { return confirmed_; }
  entry::WidgetControlSet& Controls() { return controls_; }

  QTabWidget* PageControl2;
  QTreeWidget* TreeView1;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  QStringList ListBox_CercaInt;  // the whole index line of each listed result
  QLabel* Label_cf;
  QStackedWidget* JvPageControl1;
  QTextEdit* RichEdit1;
  QLabel* Label50;
  QCheckBox* CheckBox_AttPar;
  QPushButton* BitBtn1;
  QPushButton* Button_def;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  QCheckBox* CheckBox27;
  QPushButton* Button_Ingr;
  QString CurrentPageHelp;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void buildFrame();
  void buildPages();
  void buildTree();
  void connectControls();
  void setNumberedHints();
  // The control's hint from its help page: the first line, with " §" and the number or not.
  enum class HintNumber { With, Without };
  void setHelpHint(const QString& name, HintNumber number);
  void showEnlargedHelp();
  void updateControls();
  // The colour swatches, the heights of the grids and the menu preview.
  void paintPageExtras();

  SystemDataSession& session_;
  entry::WidgetControlSet controls_;
  QHash<int, int> pageIndex_;  // page number -> stack index
  QSplitter* splitter_ = nullptr;
  QWidget* leftPanel_ = nullptr;
  bool confirmed_ = false;
  bool loading_ = false;
  bool positionLoaded_ = false;
  core::LoadedWindowPosition position_;
};

void InstallSystemDataForm();

}  // namespace setup
