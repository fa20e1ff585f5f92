#pragma once
// TFormMesInMemo: the progress log window, one memo of lines filling the window (a click on the
// lines hides it, as a click on the window does; its scroll bar scrolls); created at first use and
// kept until the program stops.
#include <QWidget>

class QTextEdit;

namespace core {

class TFormMesInMemo : public QWidget {
 public:
  TFormMesInMemo();

  QTextEdit* Memo1;

  void addLine(const QString& line);
  int lineCount() const;

 protected:
  void showEvent(QShowEvent* event) override;  // takes the window colour
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;  // a click hides the window
};

}  // namespace core
