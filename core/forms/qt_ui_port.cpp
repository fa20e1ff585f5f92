// Qt drawing of the user port. A box is a TFormDomand made for one question; the wait and
// progress windows are made at their first use and kept until the program stops.
#include "core/forms/qt_ui_port.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTextEdit>

#include "core/forms/desktop_opener.h"
#include "core/forms/progress_log_form.h"
#include "core/forms/question_box_form.h"
#include "core/forms/screen_fit.h"
#include "core/forms/user_action_watch.h"
#include "core/forms/wait_window_form.h"

namespace core {

QtUiPort::QtUiPort() : actions_(std::make_unique<UserActionWatch>()) {}
// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
QtUiPort::~QtUiPort() = default;

// Falls back to the primary screen while the main window is missing or hidden; with neither, the
// window is not moved. For an area centred on (600, 400), a 200 by 100 window has its own centre
// at (99, 49) and goes to (501, 351).
void QtUiPort::centreOnMainWindow(QWidget* window) const {
  QRect area;
  if (mainWindow_ && !mainWindow_->isHidden())
    area = mainWindow_->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  if (area.isValid()) window->move(area.center() - window->rect().center());
}

// A box belongs to the modal window the user works in, so it stays over that window and
// raises no other; with no modal window open it belongs to the main window.
QWidget* QtUiPort::boxOwner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWindow_;
}

// Blocks until the box is closed; the answer is read before the box goes out of scope.
BoxResult QtUiPort::showBox(const BoxRequest& r) {
  TFormDomand box(r, boxOwner());
  centreOnMainWindow(&box);
  FitWindowToScreen(box);  // a box grown with a long text stays whole on the screen
  box.exec();
  return box.boxResult();
}

// Reuses the one wait window and sets its bar back to 0, but leaves the title from an earlier
// setWaitTitle.
void QtUiPort::showWaitWindow(const QString& text, bool withBar) {
  if (!wait_) wait_ = std::make_unique<TFormMessaggio>();
  wait_->LabelMessaggio->setText(text);
  wait_->ProgressBar1->setVisible(withBar);
  wait_->ProgressBar1->setValue(0);
  // Centred only when it appears, so a new text does not move a window already on the screen.
  if (wait_->isHidden()) {
    centreOnMainWindow(wait_.get());
    wait_->show();
  }
  // Paints at once, without waiting for the event loop, which may not run during long work.
  wait_->repaint();
}
void QtUiPort::setWaitText(const QString& text) {
  if (!wait_) return;
  wait_->LabelMessaggio->setText(text);
  wait_->repaint();
}
void QtUiPort::setWaitBar(int position) {
  if (!wait_) return;
  wait_->ProgressBar1->setValue(position);
  wait_->repaint();
}
void QtUiPort::setWaitTitle(const QString& title) {
  if (!wait_) return;
  wait_->LabelTitolo->setText(title);
  wait_->repaint();
}
void QtUiPort::hideWaitWindow() {
  if (wait_) wait_->hide();
}
// The next showWaitWindow makes a new window, without the title set on this one.
void QtUiPort::freeWaitWindow() { wait_.reset(); }

// Shows the log with the lines it already holds: only clearProgressLog or freeProgressLog drops
// them. An empty caption keeps the present title.
void QtUiPort::showProgressLog(const QString& caption) {
  if (!log_) log_ = std::make_unique<TFormMesInMemo>();
  if (!caption.isEmpty()) log_->setWindowTitle(caption);
  if (log_->isHidden()) {
    centreOnMainWindow(log_.get());
    log_->show();
  }
  log_->repaint();
}
// Lines are also taken while the log is hidden, and are there when it shows again; before its
// first showing they are dropped.
void QtUiPort::addProgressLogLine(const QString& line) {
  if (!log_) return;
  log_->addLine(line);
  log_->repaint();
}
void QtUiPort::clearProgressLog() {
  if (log_) log_->Memo1->clear();
}
void QtUiPort::hideProgressLog() {
  if (log_) log_->hide();
}
void QtUiPort::freeProgressLog() { log_.reset(); }

void QtUiPort::setBusyCursor(bool busy) {
  // Qt stacks override cursors, so each set needs one restore. Ignoring repeats keeps them paired:
  // two calls with true and one with false still bring the normal cursor back.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
void QtUiPort::processEvents() { QApplication::processEvents(); }
void QtUiPort::beep() { QApplication::beep(); }

QString QtUiPort::chooseOpenFile(const FileChoice& c) {
  return QFileDialog::getOpenFileName(boxOwner(), c.title, ProposedPath(c), c.filter);
}
QStringList QtUiPort::chooseOpenFiles(const FileChoice& c) {
  return QFileDialog::getOpenFileNames(boxOwner(), c.title, ProposedPath(c), c.filter);
}
QString QtUiPort::chooseSaveFile(const FileChoice& c) {
  // Qt asks before overwriting by default, so the option is needed only to turn that question off.
  const QFileDialog::Options options = c.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
  return QFileDialog::getSaveFileName(boxOwner(), c.title, ProposedPath(c), c.filter, nullptr, options);
}
QString QtUiPort::chooseFolder(const FileChoice& c) {
  return QFileDialog::getExistingDirectory(boxOwner(), c.title, ProposedPath({.folder = c.folder}));
}
bool QtUiPort::openExternally(const QString& target) { return OpenOnDesktop(target, {}); }
bool QtUiPort::openExternallyWatched(const QString& target, std::function<void()> nothingOpened) {
  return OpenOnDesktop(target, std::move(nothingOpened));
}
void QtUiPort::setClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }

}  // namespace core
