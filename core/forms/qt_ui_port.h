#pragma once
// The user port drawn with Qt widgets; installed by the program at start.
#include <QPointer>
#include <memory>

#include "core/ui_port.h"

class QWidget;

namespace core {

class WaitWindowView;
class ProgressLogView;

class QtUiPort final : public UiPort {
 public:
  QtUiPort();
  ~QtUiPort() override;

  // The window boxes are centred on; the main window once it exists.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }

  BoxResult showBox(const BoxRequest& request) override;
  void showWaitWindow(const QString& text, bool withBar) override;
  void setWaitText(const QString& text) override;
  void setWaitBar(int position) override;
  void setWaitTitle(const QString& title) override;
  void hideWaitWindow() override;
  void showProgressLog(const QString& caption) override;
  void addProgressLogLine(const QString& line) override;
  void clearProgressLog() override;
  void hideProgressLog() override;
  void setBusyCursor(bool busy) override;
  void processEvents() override;
  void beep() override;
  QString chooseOpenFile(const FileChoice& choice) override;
  QString chooseSaveFile(const FileChoice& choice) override;
  QString chooseFolder(const FileChoice& choice) override;
  bool openExternally(const QString& pathOrUrl) override;

 private:
  QPointer<QWidget> mainWindow_;
  std::unique_ptr<WaitWindowView> wait_;
  std::unique_ptr<ProgressLogView> log_;
  bool busy_ = false;
};

}  // namespace core
