#pragma once
// TFormSysFat, "Parametri Documento": the document parameters of a kind and series on 18 pages
// chosen through a tree of groups or a search over their captions, with a help panel and the
// buttons "OK", "Annulla", "Help", "Importa", "Ripristina". Its pages are built from the
// control table of entry/parameter_form_controls.h.
#include <QDialog>
#include <QHash>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "entry/forms/widget_control_set.h"
#include "entry/parameter_form_controls.h"

namespace entry {

class DocumentParametersSession;

class TFormSysFat : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSysFat(DocumentParametersSession& session, QWidget* parent = nullptr);

  // Shows a page from the tree's node or from a search line.
  void ShowPage(int page);
  int CurrentPage() const;
  void SetSearchText(const QString& text);
  void ListCercaClick(int row);  // the page of a listed caption, its path above it
  void BitBtn1Click();           // OK
  void ClickButton(const QString& name);
  WidgetControlSet& Controls() { return controls_; }
  bool Confirmed() const { return confirmed_; }

  QTreeWidget* TreeView1;
  QTabWidget* TabPanel7;
  QLineEdit* EditCerca;
  QListWidget* ListCerca;
  QLabel* Label_cf;
  QStackedWidget* JvPageControl1;
  QTextBrowser* RichEdit1;
  QLabel* LabelHelp;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5;
  QPushButton* Button_imp;
  QCheckBox* CheckBox_Imp;
  QPushButton* Button_def2;
  QCheckBox* CheckBox27;
  QPushButton* Button_HelpBig;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildFrame();
  void buildPages();
  void buildTree();
  void connectControls();
  void applyRules();
  void recolourModules();
  void sizeGrids();
  void gridDoubleClicked(const QString& grid, int row, int column);
  int currentGridRow(const QString& grid) const;

  DocumentParametersSession& session_;
  WidgetControlSet controls_;
  QHash<int, int> pageIndex_;  // page number -> stack index
  QStringList searchIndex_;
  bool rulesSinceIndex_ = true;
  bool filling_ = false;
  bool confirmed_ = false;
  QSplitter* splitter_ = nullptr;
  core::LoadedWindowPosition position_;
};

void InstallDocumentParametersForm();

}  // namespace entry
