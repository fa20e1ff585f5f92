#pragma once
// Qt's own warnings of a grid whose cell was written twice by one Enter ("commitData called with
// an editor that does not belong to this view", "closeEditor called with an editor that does not
// belong to this view"), gathered while a watch lives, so that a test typing into a grid fails on
// them. The messages still reach the handler that was there before.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>

namespace testing_support {

class ItemViewWarnings {
 public:
  ItemViewWarnings() {
    Current() = this;
    previous_ = qInstallMessageHandler(&ItemViewWarnings::Handle);
  }
  ~ItemViewWarnings() {
    qInstallMessageHandler(previous_);
    Current() = nullptr;
  }
  ItemViewWarnings(const ItemViewWarnings&) = delete;
  ItemViewWarnings& operator=(const ItemViewWarnings&) = delete;

  // The warnings seen, one a line ("" when none).
  QString seen() const { return seen_.join(u'\n'); }

 private:
  static ItemViewWarnings*& Current() {
    static ItemViewWarnings* current = nullptr;  // the watch living now
    return current;
  }
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    ItemViewWarnings* watch = Current();
    if (watch == nullptr) return;
    if (text.contains(QLatin1String("does not belong to this view"))) watch->seen_ << text;
    if (watch->previous_)
      watch->previous_(type, context, text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(text));
  }
  QtMessageHandler previous_ = nullptr;
  QStringList seen_;
};

}  // namespace testing_support
