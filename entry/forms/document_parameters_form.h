#pragma once
// TFormSysFat, "Parametri Documento": the document parameters of a kind and series on 18 pages
// chosen through a tree of groups or a search over their captions, with a help panel and the
// buttons "OK", "Annulla", "Help", "Importa", "Ripristina". Its pages are built from the
// control table of entry/parameter_form_controls.h.
#include <QDialog>
#include <QHash>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "entry/parameter_form_controls.h"

namespace entry {

class DocumentParametersSession;

// The controls of the pages by name.
class WidgetControlSet : public ParameterControlSet {
 public:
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
};

class TFormSysFat : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSysFat(DocumentParametersSession& session, QWidget* parent = nullptr);

  // Shows a page from the tree's node or from a search line.
  void ShowPage(int page);
  int CurrentPage() const;
  void SetSearchText(const QString& text);
  void BitBtn1Click();  // OK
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
