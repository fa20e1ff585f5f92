/*
 * Finds the manual pages a window's help buttons ask for in vain, by clicking the buttons and
 * comparing the missing-pages log before and after. A silent dialog replaces the installed one
 * during the clicks.
 */
#include "support/help_buttons.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QToolButton>

#include "core/folder_names.h"
#include "core/help_window.h"

namespace testing_support {

namespace help_buttons {

// Stands in for the help window: shows nothing, so no modal window stops the test.
class QuietHelpWindow : public core::HelpWindowDialog {
 public:
  void open(const QString&, const std::vector<core::HelpTopic>&, const QString&) override {}
};

bool IsHelpButton(const QAbstractButton* b, const QWidget& form) {
  QString text = b->text();
  // Drops the shortcut mark, so "&Help" compares equal to "Help".
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text != QStringLiteral("Help") && text != QStringLiteral("?")) return false;
  // A switch (the side-help boxes) or a button that drops a menu opens no page.
  if (b->isCheckable() || !b->isEnabled() || !b->isVisibleTo(&form)) return false;
  if (const auto* p = qobject_cast<const QPushButton*>(b)) return p->menu() == nullptr;
  if (const auto* t = qobject_cast<const QToolButton*>(b)) return t->menu() == nullptr;
  return false;
}

// A log that cannot be opened reads as empty, so lines first written by the presses all count as
// new.
QByteArray MissingPagesLog() {
  QFile log(core::InSysFolder(QStringLiteral("Arg_Help.dat")));
  return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

}  // namespace help_buttons

QString PressHelpButtons(QWidget& form) {
  using namespace help_buttons;
  QuietHelpWindow quiet;
  core::HelpWindowDialog* installed = core::InstalledHelpWindowDialog();
  core::InstallHelpWindowDialog(&quiet);
  const QByteArray before = MissingPagesLog();
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
    if (IsHelpButton(b, form)) b->click();
  // The quiet dialog is a local of this function, so the earlier one must be back before it
  // returns.
  core::InstallHelpWindowDialog(installed);
  const QByteArray after = MissingPagesLog();
  // With "A" logged before and "A", "B" after, only "B" is returned; a log that no longer begins
  // with its old content is returned whole.
  return after.startsWith(before) ? QString::fromLatin1(after.mid(before.size())).trimmed()
                                  : QString::fromLatin1(after).trimmed();
}

}  // namespace testing_support
