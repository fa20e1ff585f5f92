// The sweep of a command's windows: controls found page by page, pressed one at a time, each
// press watched for the windows it opens and the files it changes.
#include "support/window_sweep.h"

#include <cxxabi.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <optional>
#include <set>
#include <typeinfo>

#include "core/forms/invio_button.h"
#include "support/folder_watch.h"
#include "support/window_sweep_keys.h"

namespace testing_support {

namespace window_sweep {

QStringList ChangedFiles(const FolderStamp& was, const FolderStamp& now) {
  QStringList changed;
  for (auto it = now.begin(); it != now.end(); ++it)
    if (!(was.value(it.key()) == it.value())) changed << it.key();
  for (auto it = was.begin(); it != was.end(); ++it)
    if (!now.contains(it.key())) changed << it.key();
  changed.sort();
  return changed;
}

bool IsShownWindow(const QWidget* w) {
  return w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::SplashScreen;
}

QSet<QWidget*> ShownWindows() {
  QSet<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsShownWindow(w)) shown << w;
  return shown;
}

// Qt's own dialogs: a press there would print or choose a real file.
bool IsQtDialog(const QWidget* w) {
  return qobject_cast<const QPrintDialog*>(w) || qobject_cast<const QFileDialog*>(w) ||
         qobject_cast<const QColorDialog*>(w) || qobject_cast<const QFontDialog*>(w) ||
         qobject_cast<const QPrintPreviewDialog*>(w) || w->inherits("QAbstractPrintDialog") ||
         w->inherits("QPageSetupDialog");
}

// Closed as its own close does; a window that stays (it asks first, or keeps itself open) hidden,
// which ends its loop too.
void CloseWindow(QWidget* w) {
  QPointer<QWidget> kept(w);
  if (auto* dialog = qobject_cast<QDialog*>(w))
    dialog->reject();
  else if (!qobject_cast<QMenu*>(w))
    w->close();
  if (kept && kept->isVisible()) kept->hide();
}

QString WindowLabel(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
}

// A window told apart by its own class (most are plain dialogs to Qt) and its title.
QString WindowKey(const QWidget* w) { return QString::fromLatin1(typeid(*w).name()) + u' ' + w->windowTitle(); }

QString ControlText(const QWidget* w) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    if (!b->text().trimmed().isEmpty()) return b->text().trimmed();
  if (!w->objectName().isEmpty()) return w->objectName();
  if (!w->toolTip().isEmpty()) return w->toolTip();
  return QString::fromLatin1(w->metaObject()->className());
}

// A window's class and the controls it shows, whatever its title.
QString SignatureOf(QWidget* window) {
  QStringList parts;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->window() == window) parts << ControlText(b);
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
    if (view->window() == window)
      parts << view->objectName() + QString::number(view->model() ? view->model()->columnCount() : 0);
  parts.sort();
  return QString::fromLatin1(typeid(*window).name()) + u'|' + parts.join(u'|');
}

// The leaves of a menu, each as the path of indices among the shown actions of each level.
void CollectLeaves(QMenu* menu, QList<int> path, QList<QList<int>>& leaves, QStringList& texts) {
  const QList<QAction*> actions = menu->actions();
  for (int i = 0; i < actions.size(); ++i) {
    QAction* a = actions[i];
    if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
    QList<int> here = path;
    here << i;
    if (a->menu() != nullptr)
      CollectLeaves(a->menu(), here, leaves, texts);
    else {
      leaves << here;
      texts << a->text();
    }
  }
}

// Shows the widget's page in every tab or stack around it; false when a tab on the way is hidden
// or disabled, or the widget is still not shown or enabled.
bool Reveal(QWidget* w, QWidget* window) {
  for (QWidget* p = w; p != nullptr && p != window; p = p->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
    if (stack == nullptr) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
      const int index = tabs->indexOf(p);
      if (index < 0 || !tabs->isTabVisible(index) || !tabs->isTabEnabled(index)) return false;
      tabs->setCurrentIndex(index);
    } else if (stack->currentWidget() != p) {
      return false;  // a page the window chooses by itself
    }
  }
  return w->isVisible() && w->isEnabled();
}

enum class ControlKind { DoubleClick, TypeCell, MenuItem, BarAction, Button, Keys };

struct Control {
  ControlKind kind;
  QPointer<QWidget> widget;
  QPointer<QAction> action;
  QList<int> menuPath;
  QString label;
  KeyControl keys{};
};

QModelIndex FirstRowIndex(QAbstractItemView* view, bool typed) {
  QAbstractItemModel* model = view->model();
  if (model == nullptr || model->rowCount() == 0) return {};
  for (int column = 0; column < model->columnCount(); ++column) {
    const QModelIndex index = model->index(0, column);
    if (view->visualRect(index).isEmpty()) continue;
    if (!typed || (model->flags(index) & Qt::ItemIsEditable)) return index;
  }
  return {};
}

// What the sweeps of one process share: the windows swept and the folder as last seen.
struct SharedMemory {
  SweepOptions options;
  QSet<QString> swept;           // "type title" of each window swept
  QStringList strays;            // the files seen in the working directory
  std::set<QString> signatures;  // of the windows swept
  std::unique_ptr<FolderWatch> watch;
  FolderStamp stamp;
  QHash<QString, QByteArray> bytes;
};

QByteArray BytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Sweeper {
 public:
  explicit Sweeper(SharedMemory& memory) : o_(memory.options), m_(memory), stamp_(memory.stamp) {}

  // The files whose bytes differ from those last seen; the memory then holds them.
  QStringList changedBytes() {
    const FolderStamp now = m_.watch->current();
    QStringList changed;
    for (const QString& path : ChangedFiles(m_.stamp, now)) {
      const bool there = now.contains(path);
      const QByteArray bytes = there ? BytesOf(o_.watchedFolder + path) : QByteArray();
      if (there != m_.bytes.contains(path) || bytes != m_.bytes.value(path))
        if (!o_.allowed || !o_.allowed(path)) changed << path;
      if (there)
        m_.bytes.insert(path, bytes);
      else
        m_.bytes.remove(path);
    }
    m_.stamp = now;
    return changed;
  }

  void sweepCommand(const std::function<void()>& open) {
    int next = 0;
    bool lookOnly = false;  // the dialog opened again only to be compared, its keys all pressed
    for (int round = 0; round < 200; ++round) {
      int reached = -1, total = 0;
      bool first = true;
      press(QString(), open, 0, [&](QWidget* w) {
        if (!first) return false;
        first = false;
        lookAgain(w);
        if (lookOnly) return true;
        commandWindow_ = w;
        // By the title it opened with: a control may retitle it (a transfer turned into a copy).
        openingKey_ = WindowKey(w);
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && o_.keys) opening_ = ShownBy(*dialog);
        reached = sweepWindow(w, 1, next, &total);
        return true;
      });
      if (reached < 0 || reached >= total) {
        if (lookOnly || !abandoned_) break;
        lookOnly = true;
        continue;
      }
      next = reached + 1;
    }
    abandoned_.reset();
  }

  SweepReport report;

 private:
  // The press, with the windows it opens handled: `take` first (true when it dealt with one),
  // else a menu closed, a window of ours swept when the depth allows, and each closed after.
  void press(const QString& label, const std::function<void()>& act, int depth,
             const std::function<bool(QWidget*)>& take) {
    const QSet<QWidget*> before = ShownWindows();
    // Held by guarded pointers: a window made afresh may take the address of one deleted.
    QHash<QWidget*, QPointer<QWidget>> handled;
    for (QWidget* w : before) handled.insert(w, w);
    bool busy = false;
    const auto handle = [&] {
      if (busy) return;
      busy = true;
      // A window hidden since is new when shown again (a window kept for the run).
      const QSet<QWidget*> shown = ShownWindows();
      handled.removeIf([&](const auto& it) { return it.value().isNull() || !shown.contains(it.key()); });
      for (QWidget* w : shown) {
        if (handled.contains(w)) continue;
        // A combo box's list or a completer's, which the keys close themselves.
        if (o_.keys && w->windowType() == Qt::Popup && !qobject_cast<QMenu*>(w)) continue;
        handled.insert(w, w);
        QPointer<QWidget> kept(w);
        if (take && take(w)) {
        } else if (!qobject_cast<QMenu*>(w) && !IsQtDialog(w) && depth + 1 <= o_.depth &&
                   !sweptHere_.contains(WindowKey(w)) && (depth == 0 || !m_.swept.contains(WindowKey(w)))) {
          sweepWindow(w, depth + 1, 0, nullptr);
        }
        if (kept && kept->isVisible()) CloseWindow(kept);
      }
      busy = false;
    };
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, handle);
    watch.start();
    ++report.presses;
    if (!label.isEmpty()) labels_ << label;
    QElapsedTimer pressTimer;
    pressTimer.start();
    act();
    QApplication::processEvents();
    handle();  // the windows shown without a loop of their own
    watch.stop();
    for (QWidget* w : ShownWindows())
      if (!before.contains(w)) CloseWindow(w);
    QApplication::processEvents();
    noteWrites();
    if (qEnvironmentVariableIsSet("SWEEP_TRACE"))
      fprintf(stderr, "  press %lld %s\n", pressTimer.elapsed(), qPrintable(labels_.join(QStringLiteral(" > "))));
    if (!label.isEmpty()) labels_.removeLast();
  }

  void noteWrites() {
    if (o_.watchedFolder.isEmpty()) return;
    const FolderStamp now = m_.watch->current();
    for (const QString& path : ChangedFiles(stamp_, now))
      if (!o_.allowed || !o_.allowed(path)) report.writes << labels_.join(QStringLiteral(" > ")) + u':' + u' ' + path;
    stamp_ = now;
    // A file made in the working directory (outside the watched folder): a name that came with no folder.
    const QString current = QDir::currentPath() + u'/';
    if (current.startsWith(o_.watchedFolder)) return;
    for (const QString& name : QDir::current().entryList(QDir::Files | QDir::Hidden))
      if (!m_.strays.contains(name)) {
        m_.strays << name;
        report.writes << labels_.join(QStringLiteral(" > ")) + QStringLiteral(": ") + current + name;
        report.changed << current + name;
      }
  }

  QList<Control> controlsOf(QWidget* window, int depth) {
    if (o_.keys) {
      QList<Control> keys;
      if (auto* dialog = qobject_cast<QDialog*>(window))
        for (const KeyControl& k : KeyControlsOf(*dialog))
          keys << Control{ControlKind::Keys, k.widget, {}, {}, k.label, k};
      return keys;
    }
    QList<Control> views, boxes, buttons;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
      if (view->window() != window) continue;  // a combo box's list
      views << Control{ControlKind::DoubleClick, view, {}, {}, QStringLiteral("doppio clic ") + ControlText(view)};
      views << Control{ControlKind::TypeCell, view, {}, {}, QStringLiteral("cella ") + ControlText(view)};
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window) continue;
      const Qt::ContextMenuPolicy policy = w->contextMenuPolicy();
      if (policy != Qt::CustomContextMenu && policy != Qt::ActionsContextMenu) continue;
      QList<QList<int>> leaves;
      QStringList texts;
      countMenu(w, window, depth, leaves, texts);
      for (int i = 0; i < leaves.size(); ++i)
        views << Control{ControlKind::MenuItem, w, {}, leaves[i], QStringLiteral("menu ") + texts[i]};
    }
    QList<QMenu*> barMenus;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
      for (QAction* a : bar->actions())
        if (a->menu()) barMenus << a->menu();
    for (QToolButton* b : window->findChildren<QToolButton*>())
      if (b->menu()) barMenus << b->menu();
    for (QMenu* menu : barMenus) {
      Q_EMIT menu->aboutToShow();
      QList<QList<int>> leaves;
      QStringList texts;
      CollectLeaves(menu, {}, leaves, texts);
      for (int i = 0; i < leaves.size(); ++i) {
        QMenu* m = menu;
        for (int k = 0; k + 1 < leaves[i].size(); ++k) m = m->actions()[leaves[i][k]]->menu();
        views << Control{
            ControlKind::BarAction, menu, m->actions()[leaves[i].last()], {}, QStringLiteral("voce ") + texts[i]};
      }
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (b->window() != window || qobject_cast<QTabBar*>(b->parentWidget())) continue;
      (b->isCheckable() ? boxes : buttons) << Control{ControlKind::Button, b, {}, {}, ControlText(b)};
    }
    return views + boxes + buttons;
  }

  // Opens the widget's pop-up menu on its first row and notes its leaves.
  void countMenu(QWidget* w, QWidget* window, int depth, QList<QList<int>>& leaves, QStringList& texts) {
    if (!Reveal(w, window)) return;
    press(
        QStringLiteral("menu"), [&] { requestMenu(w); }, depth,
        [&](QWidget* shown) {
          auto* menu = qobject_cast<QMenu*>(shown);
          if (menu == nullptr) return false;
          CollectLeaves(menu, {}, leaves, texts);
          menu->hide();
          return true;
        });
    --report.presses;
  }

  static void selectFirstRow(QAbstractItemView* view) {
    const QModelIndex index = FirstRowIndex(view, false);
    if (!index.isValid()) return;
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }

  static void requestMenu(QWidget* w) {
    QWidget* target = w;
    QPoint at = w->rect().center();
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      selectFirstRow(view);
      target = view->viewport();
      const QModelIndex index = FirstRowIndex(view, false);
      at = index.isValid() ? view->visualRect(index).center() : target->rect().center();
    }
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
  }

  // Chooses the leaf of a shown menu as the keys do: each level's action made active, the
  // sub-menu opened with Right, the leaf taken with Return.
  static bool chooseLeaf(QMenu* menu, const QList<int>& path) {
    QMenu* m = menu;
    for (int k = 0; k < path.size(); ++k) {
      const QList<QAction*> actions = m->actions();
      if (path[k] >= actions.size()) return false;
      QAction* a = actions[path[k]];
      m->setActiveAction(a);
      if (k + 1 == path.size()) {
        QTest::keyClick(m, Qt::Key_Return);
        return true;
      }
      QTest::keyClick(m, Qt::Key_Right);
      if (a->menu() == nullptr || !a->menu()->isVisible()) return false;
      m = a->menu();
    }
    return false;
  }

  void pressControl(const Control& c, QWidget* window, int depth) {
    QWidget* w = c.widget;
    const QString label = WindowLabel(window) + QStringLiteral(" > ") + c.label;
    switch (c.kind) {
      case ControlKind::DoubleClick:
      case ControlKind::TypeCell: {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!Reveal(view, window)) return;
        const QModelIndex index = FirstRowIndex(view, c.kind == ControlKind::TypeCell);
        if (!index.isValid()) return;
        if (c.kind == ControlKind::TypeCell &&
            (view->editTriggers() & (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed)) == 0)
          return;
        press(label,
              [&] {
                view->scrollTo(index);
                const QPoint at = view->visualRect(index).center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                if (c.kind == ControlKind::DoubleClick) {
                  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
                  return;
                }
                QWidget* focus = QApplication::focusWidget();
                if (focus == nullptr) return;
                QTest::keyClicks(focus, QStringLiteral("1"));
                if (QWidget* editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Return);
              },
              depth, {});
        return;
      }
      case ControlKind::MenuItem:
        if (!Reveal(w, window)) return;
        press(
            label, [&] { requestMenu(w); }, depth,
            [&](QWidget* shown) {
              auto* menu = qobject_cast<QMenu*>(shown);
              if (menu == nullptr) return false;
              // The item's own windows are watched by a press of their own: this one is busy.
              press(QString(),
                    [&] {
                      if (!chooseLeaf(menu, c.menuPath)) menu->hide();
                    },
                    depth, {});
              return true;
            });
        return;
      case ControlKind::BarAction:
        if (c.action == nullptr || !c.action->isEnabled() || !c.action->isVisible()) return;
        press(label, [&] { c.action->trigger(); }, depth, {});
        return;
      case ControlKind::Button:
        if (!Reveal(w, window)) return;
        press(label, [&] { qobject_cast<QAbstractButton*>(w)->click(); }, depth, {});
        return;
      case ControlKind::Keys: pressKeys(c, *qobject_cast<QDialog*>(window), depth); return;
    }
  }

  // The keys of one control, with what they did, the windows they opened (closed at once) and the
  // files they changed.
  void pressKeys(const Control& c, QDialog& dialog, int depth) {
    const bool round = c.keys.pass == KeyPass::Tab || c.keys.pass == KeyPass::Escape || c.keys.pass == KeyPass::Annulla;
    if (!round && c.widget == nullptr) return;
    KeyRecord record;
    // By its own class: most dialogs are plain ones to Qt.
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
    record.window = QString::fromLatin1(status == 0 ? name : typeid(dialog).name()) + u' ' + dialog.windowTitle();
    std::free(name);
    record.control = c.label;
    const core::InvioChoice invio = core::InvioChoiceOf(dialog);
    if (invio.button != nullptr) record.invio = invio.button->text().remove(u'&');
    changedBytes();  // what came before is not the keys'
    KeyOutcome outcome;
    press(
        record.window + QStringLiteral(" > ") + c.label, [&] { outcome = PressKeys(c.keys, dialog); }, depth,
        [&](QWidget* shown) {
          if (!qobject_cast<QMenu*>(shown)) record.opened << WindowLabel(shown);
          return true;
        });
    record.words = outcome.words;
    record.closed = outcome.closed;
    record.confirmed = outcome.confirmed;
    record.files = changedBytes();
    report.keys << record;
    // Abandoned, not confirmed: the command's next opening shows whether it kept anything.
    const bool leaving = c.keys.pass == KeyPass::Escape || c.keys.pass == KeyPass::Annulla;
    if (leaving && outcome.closed && !outcome.confirmed && &dialog == commandWindow_.data())
      abandoned_ = Abandoned{int(report.keys.size()) - 1, openingKey_, opening_};
  }

  // The dialog abandoned by Escape or "Annulla", opened again: what its controls show against what
  // they showed as it opened before, noted in the key's record.
  void lookAgain(QWidget* w) {
    if (!abandoned_) return;
    KeyRecord& record = report.keys[abandoned_->record];
    record.reopened = true;
    auto* dialog = qobject_cast<QDialog*>(w);
    if (dialog == nullptr || WindowKey(w) != abandoned_->window) {
      record.kept << KeyRecord::Kept{QStringLiteral("finestra"), abandoned_->window, WindowKey(w)};
    } else {
      const QList<Shown> now = ShownBy(*dialog);
      record.compared = int(abandoned_->shown.size());
      for (const ShownChange& change : ChangesBetween(abandoned_->shown, now))
        record.kept << KeyRecord::Kept{change.control, change.was, change.now};
    }
    abandoned_.reset();
  }

  // Presses the window's controls from `start`; the index of the press that closed it, or the
  // number of controls when it stayed open.
  int sweepWindow(QWidget* window, int depth, int start, int* total) {
    QPointer<QWidget> kept(window);
    // What the window wrote as it opened, before any press.
    labels_ << WindowLabel(window) + QStringLiteral(" (apertura)");
    noteWrites();
    labels_.removeLast();
    m_.swept << WindowKey(window);
    sweptHere_ << WindowKey(window);
    // The same window with the same controls, met again under another title (a search window of
    // each archive, a kind's window of each kind): its road goes on with Invio, unswept.
    if (start == 0 && !m_.signatures.insert(SignatureOf(window)).second) {
      if (o_.keys) {  // its keys are those of the first
        if (kept && kept->isVisible()) CloseWindow(kept);
        if (total) *total = 0;
        return 0;
      }
      press(WindowLabel(window) + QStringLiteral(" > Invio"),
            [&] {
              QWidget* focus = QApplication::focusWidget();
              QTest::keyClick(focus != nullptr && focus->window() == window ? focus : window, Qt::Key_Return);
            },
            depth, {});
      if (kept && kept->isVisible()) CloseWindow(kept);
      if (total) *total = 0;
      return 0;
    }
    if (start == 0) report.windows << WindowLabel(window);
    const QList<Control> controls = controlsOf(window, depth);
    if (total) *total = int(controls.size());
    for (int i = start; i < controls.size(); ++i) {
      if (!kept || !kept->isVisible()) return i - 1;
      if (controls[i].widget == nullptr && controls[i].kind != ControlKind::Keys) continue;
      pressControl(controls[i], window, depth);
    }
    if (kept && kept->isVisible()) CloseWindow(kept);
    return int(controls.size());
  }

  const SweepOptions& o_;
  SharedMemory& m_;
  FolderStamp stamp_;  // as the last press left it
  QStringList labels_;
  QSet<QString> sweptHere_;          // swept in this command: shown again, only closed
  QPointer<QWidget> commandWindow_;  // the window the command opened last
  QString openingKey_;               // its class and title as it opened
  QList<Shown> opening_;             // what its controls showed then
  struct Abandoned {
    int record;  // the Escape's or "Annulla"'s in the report
    QString window;
    QList<Shown> shown;
  };
  std::optional<Abandoned> abandoned_;
};

}  // namespace window_sweep

struct WindowSweep::Memory : window_sweep::SharedMemory {};

WindowSweep::WindowSweep(SweepOptions options) : memory_(std::make_unique<Memory>()) {
  memory_->options = std::move(options);
  QString& folder = memory_->options.watchedFolder;
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  memory_->watch = std::make_unique<FolderWatch>(folder);
  memory_->stamp = memory_->watch->current();
  for (auto it = memory_->stamp.begin(); it != memory_->stamp.end(); ++it)
    memory_->bytes.insert(it.key(), window_sweep::BytesOf(folder + it.key()));
}

WindowSweep::~WindowSweep() = default;

SweepReport WindowSweep::run(const std::function<void()>& open) {
  window_sweep::Sweeper sweeper(*memory_);
  sweeper.sweepCommand(open);
  sweeper.report.changed += sweeper.changedBytes();
  return sweeper.report;
}

}  // namespace testing_support
