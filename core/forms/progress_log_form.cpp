// TFormMesInMemo: draws the progress log window; a click or closing it goes to the logic.
#include "core/forms/progress_log_form.h"

#include <QCloseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/window_colours_form.h"
#include "core/progress_log.h"
#include "core/translation.h"

namespace core {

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
