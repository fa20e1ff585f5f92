#pragma once
// TFormHelpHtml: the manual's topic tree on the left, the page (local HTML in a QTextBrowser)
// on the right, back and forward below. TFormLeggiNomeLink: the name and link of a topic.
#include <QDialog>
#include <vector>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "core/help_window.h"

namespace core {

class TFormHelpHtml : public QDialog {
  Q_OBJECT
 public:
  TFormHelpHtml(const QString& caption, const std::vector<HelpTopic>& topics, QWidget* parent = nullptr);

  void ShowHelpFile(const QString& path);  // a resolved page path
  // The page's topic highlighted in the index (its folders opened); nothing when it has none.
  void SelectTopicOfFile(const QString& path);
  void TreeView1Click(QTreeWidgetItem* item);
  void EspandiClick();
  void ModificaLinkClick();
  void JvXPButton_exClick();
  void JvXPButton_stClick();

  QTreeWidget* TreeView1;
  QMenu* PopupMenu1;
  QGroupBox* GroupBox1;
  QPushButton* JvXPButton_ex;
  QPushButton* JvXPButton_st;
  QSplitter* JvOutlookSplitter1;
  QTextBrowser* WebBrowser1;
  QPushButton* BitBtn_Ind;
  QPushButton* BitBtn_Av;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  LoadedWindowPosition position_;
  bool positionLoaded_ = false;
  bool followingPage_ = false;  // the index set to the page shown, not to a topic the user chose
};

class TFormLeggiNomeLink : public QDialog {
  Q_OBJECT
 public:
  TFormLeggiNomeLink(const QString& name, const QString& link, QWidget* parent = nullptr);
  void SpeedButton1Click();

  QLineEdit* LabeledEdit1;  // "Nome"
  QLineEdit* LabeledEdit2;  // "link"
  QToolButton* SpeedButton1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

// The name and link dialog; true with the edited texts on "OK".
bool AskNameAndLink(QString& name, QString& link);

// Installs the help window as the one ShowHelpPage and ShowHelpManual open.
void InstallHelpWindowForm();

}  // namespace core
