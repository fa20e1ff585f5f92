#pragma once
// The user port drawn with Qt widgets; installed by the program at start. Boxes are drawn by
// TFormDomand, the wait window by TFormMessaggio and the progress log by TFormMesInMemo.
#include <QPointer>
#include <memory>

#include "core/ui_port.h"

class QWidget;

namespace core {

class TFormMessaggio;
class TFormMesInMemo;
class UserActionWatch;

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
  void freeWaitWindow() override;
  void showProgressLog(const QString& caption) override;
  void addProgressLogLine(const QString& line) override;
  void clearProgressLog() override;
  void hideProgressLog() override;
  void freeProgressLog() override;
  void setBusyCursor(bool busy) override;
  void processEvents() override;
  void beep() override;
  QString chooseOpenFile(const FileChoice& choice) override;
  QStringList chooseOpenFiles(const FileChoice& choice) override;
  QString chooseSaveFile(const FileChoice& choice) override;
  QString chooseFolder(const FileChoice& choice) override;
  // Through the desktop's opener (core/forms/desktop_opener.h), watched to its end.
  bool openExternally(const QString& pathOrUrl) override;
  bool openExternallyWatched(const QString& pathOrUrl, std::function<void()> nothingOpened) override;
  void setClipboardText(const QString& text) override;

  // The windows, once created (for tests and the program's stop).
  TFormMessaggio* waitWindow() const { return wait_.get(); }
  TFormMesInMemo* progressLogWindow() const { return log_.get(); }

 private:
  void centreOnMainWindow(QWidget* window) const;
  QWidget* boxOwner() const;

  QPointer<QWidget> mainWindow_;
  std::unique_ptr<TFormMessaggio> wait_;
  std::unique_ptr<TFormMesInMemo> log_;
  // The user's keys and clicks counted while the port draws the boxes: a failure met again by a
  // new action is told again (core/messages.h).
  std::unique_ptr<UserActionWatch> actions_;
  bool busy_ = false;
};

}  // namespace core
