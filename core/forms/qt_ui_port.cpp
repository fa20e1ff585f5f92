// Qt drawing of the user port. The box is drawn by the question box form; the wait and
// progress windows are kept for the whole run once first shown.
#include "core/forms/qt_ui_port.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QCheckBox>
#include <QUrl>
#include <QVBoxLayout>

namespace core {

class WaitWindowView : public QWidget {
 public:
  WaitWindowView() : QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Messaggio"));
    resize(477, 126);
    auto* lay = new QVBoxLayout(this);
    title = new QLabel(this);
    title->setAlignment(Qt::AlignHCenter);
    text = new QLabel(this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    bar = new QProgressBar(this);
    bar->setRange(0, 100);
    bar->setFixedHeight(22);
    lay->addWidget(title);
    lay->addWidget(text, 1);
    lay->addWidget(bar);
  }
  QLabel* title;
  QLabel* text;
  QProgressBar* bar;
};

class ProgressLogView : public QWidget {
 public:
  ProgressLogView() : QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Messaggio"));
    resize(602, 231);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    lay->addWidget(memo);
  }
  QPlainTextEdit* memo;
};

QtUiPort::QtUiPort() = default;
QtUiPort::~QtUiPort() = default;

BoxResult QtUiPort::showBox(const BoxRequest& r) {
  QDialog box(mainWindow_);
  box.setWindowTitle(r.title);
  box.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  auto* lay = new QVBoxLayout(&box);
  auto* label = new QLabel(r.text, &box);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  lay->addWidget(label, 1);
  QCheckBox* read = nullptr;
  if (r.requireReadTick) {
    read = new QCheckBox(QStringLiteral("Messaggio letto"), &box);
    lay->addWidget(read);
  }
  QCheckBox* dontShow = nullptr;
  if (r.showDontShowAgain) {
    dontShow = new QCheckBox(QStringLiteral("Non visualizzare più questo messaggio"), &box);
    lay->addWidget(dontShow);
  }
  auto* buttons = new QDialogButtonBox(&box);
  lay->addWidget(buttons);
  int answer = 0;
  auto add = [&](const QString& caption, int value) {
    QPushButton* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
    QObject::connect(b, &QPushButton::clicked, &box, [&answer, &box, value] {
      answer = value;
      box.accept();
    });
    return b;
  };
  if (r.isMessage) {
    QPushButton* ok = add(QStringLiteral("&Ok"), 1);
    if (read) {
      ok->setEnabled(false);
      QObject::connect(read, &QCheckBox::toggled, ok, &QPushButton::setEnabled);
    }
  } else {
    add(QStringLiteral("&Si"), 1);
    add(QStringLiteral("&No"), 2);
    if (r.showAll) add(QStringLiteral("&Tutti"), 3);
    if (r.showCancel) add(QStringLiteral("&Annulla"), 0);
  }
  box.resize(392, 230);
  box.exec();
  return {answer, dontShow && dontShow->isChecked()};
}

void QtUiPort::showWaitWindow(const QString& text, bool withBar) {
  if (!wait_) wait_ = std::make_unique<WaitWindowView>();
  wait_->text->setText(text);
  wait_->bar->setVisible(withBar);
  wait_->bar->setValue(0);
  wait_->show();
  wait_->repaint();
}
void QtUiPort::setWaitText(const QString& text) {
  if (wait_) wait_->text->setText(text);
}
void QtUiPort::setWaitBar(int position) {
  if (wait_) wait_->bar->setValue(position);
}
void QtUiPort::setWaitTitle(const QString& title) {
  if (wait_) wait_->title->setText(title);
}
void QtUiPort::hideWaitWindow() {
  if (wait_) wait_->hide();
}
void QtUiPort::showProgressLog(const QString& caption) {
  if (!log_) log_ = std::make_unique<ProgressLogView>();
  if (!caption.isEmpty()) log_->setWindowTitle(caption);
  log_->show();
}
void QtUiPort::addProgressLogLine(const QString& line) {
  if (log_) log_->memo->appendPlainText(line);
}
void QtUiPort::clearProgressLog() {
  if (log_) log_->memo->clear();
}
void QtUiPort::hideProgressLog() {
  if (log_) log_->hide();
}
void QtUiPort::setBusyCursor(bool busy) {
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
  return QFileDialog::getOpenFileName(mainWindow_, c.title, c.folder + c.fileName, c.filter);
}
QString QtUiPort::chooseSaveFile(const FileChoice& c) {
  return QFileDialog::getSaveFileName(mainWindow_, c.title, c.folder + c.fileName, c.filter);
}
QString QtUiPort::chooseFolder(const FileChoice& c) {
  return QFileDialog::getExistingDirectory(mainWindow_, c.title, c.folder);
}
bool QtUiPort::openExternally(const QString& target) {
  const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
  return QDesktopServices::openUrl(url);
}

}  // namespace core
