// TFormMesInMemo: draws the progress log window; a click on it (on its lines too) or closing it
// goes to the logic.
#include "core/forms/progress_log_form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/window_colours_form.h"
#include "core/progress_log.h"
#include "core/translation.h"

namespace core {

namespace progress_log_form {

// The lines fill the window, so a click on the window lands on them: it hides the log as a click
// on the window does. The scroll bars keep scrolling.
class ClickHides : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
    HideProgressLog();
    return true;
  }
};

}  // namespace progress_log_form

TFormMesInMemo::TFormMesInMemo()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(TranslateText(QStringLiteral("Messaggio")));
  resize(602, 231);
  setCursor(Qt::WaitCursor);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setAcceptRichText(false);
  lay->addWidget(Memo1);
  Memo1->viewport()->installEventFilter(new progress_log_form::ClickHides(this));
}

void TFormMesInMemo::addLine(const QString& line) {
  Memo1->setFocus();
  QTextCursor cursor(Memo1->document());
  cursor.movePosition(QTextCursor::End);
  if (!Memo1->document()->isEmpty()) cursor.insertBlock();
  cursor.insertText(line);
  Memo1->setTextCursor(cursor);
  Memo1->ensureCursorVisible();
}

void TFormMesInMemo::showEvent(QShowEvent* event) {
  PaintBackground(*this, CurrentWindowColours().window);
  QWidget::showEvent(event);
}

int TFormMesInMemo::lineCount() const { return Memo1->document()->isEmpty() ? 0 : Memo1->document()->blockCount(); }

void TFormMesInMemo::closeEvent(QCloseEvent* event) {
  event->accept();
  HideProgressLog();
}

void TFormMesInMemo::mousePressEvent(QMouseEvent*) { HideProgressLog(); }

}  // namespace core
