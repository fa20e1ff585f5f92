#pragma once
// TForm1, the main window: its page control with the pages "Anagrafica" and "Vendite" (each
// with a toolbar for the commands; the horizontal menu), the vertical menu left of the picture
// panel, the picture panel with the "F i n e" button and its labels, the status bar, the menu
// bar, and the two timers. The picture panel's children and the header
// controls above the toolbars are placed by the layout routines of shell/forms/main_status.h. Its events call the start
// and stop logic (shell/program_start.h, shell/program_stop.h, shell/main_timers.h) with the window as the view.
#include <QMainWindow>
#include <QStringList>

#include "core/forms/widget_classes.h"
#include "shell/main_window_state.h"

class QHeaderView;
class QTimer;
namespace core {
class VerticalMenuPane;
}

class TForm1 : public QMainWindow, public core::MainWindowView {
  Q_OBJECT
 public:
  // Creating the window runs FormCreate with the program's arguments (item 0 the program path).
  explicit TForm1(const QStringList& arguments = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Anagrafica", Tag 1
  QWidget* TabSheet2;  // "Vendite", Tag 2
  QToolBar* ToolBarAnagrafica;
  QToolBar* ToolBarVendite;
  // The flat header controls above the toolbars: section 0 is narrow, sections 1 to 4 name
  // the groups of buttons below them.
  QHeaderView* HeaderControl2_Anag;
  QHeaderView* HeaderControl1_Vend;
  QSplitter* Splitter1;
  core::VerticalMenuPane* PanelMenuVert;  // the vertical menu, left of the picture under the pages
  QWidget* Panel2;
  QWidget* Panel1;       // the picture panel
  QLabel* Image1;        // client-aligned picture
  QLabel* Image_Logo;    // the small logo at the bottom left
  QPushButton* BitBtn1;  // "F i n e"
  QLabel* Label_Luso;
  QLabel* Label_Oggi;
  QLabel* Label_Off_Line;
  QLabel* StatusPanels[4];
  QTimer* Timer1;
  QTimer* Timer_Ecom;

  // Events.
  void FormCreate(const QStringList& arguments);
  void FormShow();
  void FormActivate();
  void FormResize();
  void TabSheet1Show();
  void TabSheet2Show();
  void Timer1Timer();
  void Timer_EcomTimer();
  void BitBtn1Click();

  // The view.
  void closeWindow() override;
  void activatePage(int tag) override;
  int activePageTag() const override;
  int pageControlHeight() const override;
  void setPagesVisible(bool registry, bool sales) override;
  void setMenuLayout(bool horizontal, bool vertical) override;
  void RefreshWindowTitle() override;
  void setApplicationTitle(const QString& title) override;
  void RefreshMenus() override;
  void RefreshCategoryCaptions() override;
  void RefreshStatusBar() override;
  void RefreshModeLabels() override;
  void ApplyMainWindowColours() override;
  void LayoutMainWindow() override;
  void LayoutToolbarHeaders() override;
  void LayoutPicturePanel() override;
  void RefreshMainPicture() override;
  void LoadMainWindowBounds() override;
  void SaveMainWindowBounds() override;
  void EnableMainMenus(bool on) override;
  void ApplyArchiveMaintenanceRight() override;
  void RefreshRetailUserMenu() override;
  void ShowStandardHelpMenus() override;
  void StoreToolbarChoices() override;
  void setMenuItemVisible(const QString& name, bool visible) override;
  void runOnlineUpdate() override;

  // The QTimers follow the arming of the logic.
  void SyncTimers();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWidgets();
  bool shown_ = false;
  bool closed_ = false;
  bool closeRequested_ = false;
  bool horizontalMenu_ = true;
};
