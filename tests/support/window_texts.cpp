#include "support/window_texts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>

#include "core/ui_port.h"

namespace testing_support {

namespace window_texts {

// Whether the user can reach `w`: it and every widget above it up to the window are shown, but for
// a page that a tab or a stack keeps behind the one showing (a tab the window took away hides its
// page for good). A widget of another window (a pop-up, a dialog not open) is not the window's.
bool Reachable(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w; p != window; p = p->parentWidget()) {
    if (p == nullptr || p->isWindow()) return false;
    if (!p->isHidden()) continue;
    const auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
    if (stack == nullptr) return false;
    if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
      const int page = tabs->indexOf(const_cast<QWidget*>(p));
      if (page < 0 || !tabs->isTabVisible(page)) return false;
    }
  }
  return true;
}

// ShownCaption of a text met before: the same captions come back at every tick of a window.
const QString& ShownCaptionOnce(const QString& text) {
  static QHash<QString, QString> shown;
  auto found = shown.constFind(text);
  if (found == shown.constEnd()) found = shown.insert(text, ShownCaption(text));
  return *found;
}

// A control's keys as the pages write them ("Ctrl+F8").
QStringList KeyTexts(const QList<QKeySequence>& keys) {
  QStringList texts;
  for (const QKeySequence& key : keys)
    if (!key.isEmpty()) texts << key.toString(QKeySequence::PortableText);
  return texts;
}

class Collector {
 public:
  Collector(QSet<QString>& into, QSet<QString>* itemsInto) : texts(into), items(itemsInto) {}
  void add(const QString& text) {
    if (text.isEmpty()) return;
    // A text of several lines is shown line by line too.
    if (const QString& whole = ShownCaptionOnce(text); !whole.isEmpty()) texts.insert(whole);
    if (text.contains(u'\n'))
      for (const QString& line : text.split(u'\n'))
        if (const QString& shown = ShownCaptionOnce(line); !shown.isEmpty()) texts.insert(shown);
  }
  void addRichText(const QString& text) {
    add(Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
  }
  // A control's path ("Modifica > Aggiorna ... > Dati del dettaglio") and its keys.
  void addItem(const QString& path, const QList<QKeySequence>& keys) {
    if (items == nullptr || path.isEmpty()) return;
    items->insert(path + u'\t');
    for (const QString& key : KeyTexts(keys)) items->insert(path + u'\t' + key);
  }
  // The shown items of a menu, a menu bar or a widget's own pop-up, and of their sub-menus, each
  // under the path of the menus that lead to it.
  void addActions(const QList<QAction*>& actions, const QString& path = {}) {
    for (QAction* a : actions) {
      if (!a->isVisible() || a->isSeparator()) continue;
      add(a->text());
      QString here;
      if (items != nullptr) {
        const QString& caption = ShownCaptionOnce(a->text());
        here = path.isEmpty() ? caption : path + QStringLiteral(" > ") + caption;
        addItem(here, a->shortcuts());
      }
      if (a->menu() != nullptr && !visitedMenus.contains(a->menu())) {
        visitedMenus.insert(a->menu());
        add(a->menu()->title());
        addActions(a->menu()->actions(), here);
      }
    }
  }
  // The keys of actions a widget answers without showing them in a menu.
  void addKeys(const QList<QAction*>& actions) {
    for (QAction* a : actions)
      if (a->isVisible() && !a->shortcuts().isEmpty()) addItem(ShownCaptionOnce(a->text()), a->shortcuts());
  }
  void addModel(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto columnShown = [&](int c) {
      return !(table != nullptr && table->isColumnHidden(c)) && !(tree != nullptr && tree->isColumnHidden(c));
    };
    const bool titles = (table != nullptr && !table->horizontalHeader()->isHidden()) ||
                        (tree != nullptr && !tree->header()->isHidden());
    for (int c = 0; c < model->columnCount(); ++c)
      if (titles && columnShown(c)) add(model->headerData(c, Qt::Horizontal).toString());
    // A grid's cells hold data, not the window's captions, but for the titles of a grid that shows
    // them in its first row (its own header hidden); a list's or a tree's items are its choices.
    if (table == nullptr) {
      addRows(*model, QModelIndex(), columnShown);
    } else if (table->horizontalHeader()->isHidden() && model->rowCount() > 0) {
      for (int c = 0; c < model->columnCount(); ++c)
        if (columnShown(c)) add(model->index(0, c).data(Qt::DisplayRole).toString());
    }
  }
  QSet<QString>& texts;
  QSet<QString>* items;

 private:
  template <class Shown>
  void addRows(const QAbstractItemModel& model, const QModelIndex& parent, const Shown& columnShown) {
    constexpr int kMostRows = 400;  // a grid of data says what its first rows say
    const int rows = std::min(model.rowCount(parent), kMostRows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < model.columnCount(parent); ++c) {
        if (!columnShown(c)) continue;
        const QModelIndex at = model.index(r, c, parent);
        add(at.data(Qt::DisplayRole).toString());
        if (c == 0 && model.hasChildren(at)) addRows(model, at, columnShown);
      }
  }
  QSet<const QMenu*> visitedMenus;
};

void AddWidget(Collector& c, QWidget& w) {
  if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
    c.add(b->text());
    if (!b->shortcut().isEmpty()) c.addItem(ShownCaptionOnce(b->text()), {b->shortcut()});
  }
  if (auto* l = qobject_cast<QLabel*>(&w)) c.addRichText(l->text());
  if (auto* g = qobject_cast<QGroupBox*>(&w)) c.add(g->title());
  if (auto* t = qobject_cast<QTabBar*>(&w))
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i)) c.add(t->tabText(i));
  if (auto* box = qobject_cast<QComboBox*>(&w)) {
    for (int i = 0; i < box->count(); ++i) c.add(box->itemText(i));
    if (box->isEditable()) c.add(box->currentText());
  }
  if (auto* e = qobject_cast<QLineEdit*>(&w)) {
    if (!qobject_cast<QComboBox*>(w.parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w.parentWidget())) {
      c.add(e->placeholderText());
      if (e->isReadOnly()) c.add(e->text());
    }
  }
  if (auto* s = qobject_cast<QSpinBox*>(&w)) {
    c.add(s->prefix());
    c.add(s->suffix());
    c.add(s->specialValueText());
  }
  if (auto* s = qobject_cast<QDoubleSpinBox*>(&w)) {
    c.add(s->prefix());
    c.add(s->suffix());
    c.add(s->specialValueText());
  }
  if (auto* v = qobject_cast<QAbstractItemView*>(&w); v != nullptr && !qobject_cast<QHeaderView*>(&w)) c.addModel(*v);
  if (auto* bar = qobject_cast<QMenuBar*>(&w)) c.addActions(bar->actions());
  // A tool bar's items, those its "»" menu holds too.
  if (auto* bar = qobject_cast<QToolBar*>(&w)) c.addActions(bar->actions());
  if (w.contextMenuPolicy() == Qt::ActionsContextMenu)
    c.addActions(w.actions());
  else if (!qobject_cast<QMenuBar*>(&w) && !qobject_cast<QToolBar*>(&w))
    c.addKeys(w.actions());
}

// Whether a menu is a sub-menu of another menu or of a menu bar (shown through its parent's item).
bool IsSubMenu(const QMenu& menu) {
  for (const QObject* o : menu.menuAction()->associatedObjects())
    if (qobject_cast<const QMenu*>(o) != nullptr || qobject_cast<const QMenuBar*>(o) != nullptr) return true;
  return false;
}

// The boxes and radio buttons of the window the user can tick (a checkable group box too).
QList<QPointer<QAbstractButton>> Ticks(QWidget& window) {
  QList<QPointer<QAbstractButton>> ticks;
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && b->isEnabled() && Reachable(b, &window))
      ticks << b;
  return ticks;
}

// While it lives, the answers are the silent port's and a window a tick opens is closed at once:
// what the user is asked while trying the ticks is not the window's.
class Trying {
 public:
  explicit Trying(QWidget& window) : port_(&core::Ui()), window_(&window) {
    core::InstallUiPort(nullptr);
    QObject::connect(&closer_, &QTimer::timeout, [this] {
      QWidget* top = QApplication::activeModalWidget();
      if (top != nullptr && top != window_) top->close();
    });
    closer_.start(5);
  }
  ~Trying() {
    closer_.stop();
    core::InstallUiPort(port_);
  }

 private:
  core::UiPort* port_;
  QPointer<QWidget> window_;
  QTimer closer_;
};

}  // namespace window_texts

QString ReaderText(QString text) {
  text.replace(QChar(0x2019), u'\'').replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
  text.replace(QChar(0x2026), QStringLiteral("..."));
  return text.simplified();
}

QString ShownCaption(const QString& caption) {
  const QString text = caption.section(u'\t', 0, 0);
  QString shown;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size() && (text[i + 1].isLetterOrNumber() || text[i + 1] == u'&')) ++i;
    shown += text[i];
  }
  return ReaderText(shown);
}

namespace window_texts {

// The texts `window` shows, added to `into`, and its controls' paths and keys to `items`.
void AddShownTexts(QWidget& window, QSet<QString>& into, QSet<QString>* items) {
  Collector c(into, items);
  c.add(window.windowTitle());
  AddWidget(c, window);
  for (QWidget* w : window.findChildren<QWidget*>())
    if (Reachable(w, &window)) AddWidget(c, *w);
  // The window's own pop-up menus (a grid's right click): those that are no other menu's part.
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (!IsSubMenu(*menu)) c.addActions(menu->actions());
}

}  // namespace window_texts

QSet<QString> ShownTexts(QWidget& window, QSet<QString>* items) {
  QSet<QString> texts;
  window_texts::AddShownTexts(window, texts, items);
  return texts;
}

namespace window_texts {

// Each tick of `ticks` tried in turn, put back after; the ticks a tick shows that were not there
// are tried too while it holds, `depth` levels down.
void TryTicks(QWidget& window, const QList<QPointer<QAbstractButton>>& ticks, int depth, QSet<QString>& texts) {
  for (const QPointer<QAbstractButton>& tick : ticks) {
    if (tick.isNull() || !tick->isEnabled() || !Reachable(tick, &window)) continue;
    // The radio button that was chosen is chosen again after, the box ticked as it was (a tick may
    // make the window build its buttons anew: each is held by a guard).
    QPointer<QAbstractButton> chosen;
    if (qobject_cast<QRadioButton*>(tick.data()) != nullptr) {
      if (tick->isChecked()) continue;
      const QList<QAbstractButton*> group =
          tick->group() != nullptr ? tick->group()->buttons()
                                   : tick->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
      for (QAbstractButton* b : group)
        if (b->isChecked() && qobject_cast<QRadioButton*>(b)) chosen = b;
    }
    const QList<QPointer<QAbstractButton>> before = Ticks(window);
    tick->click();
    AddShownTexts(window, texts, nullptr);
    if (depth > 1) {
      QList<QPointer<QAbstractButton>> shownNow;
      for (const QPointer<QAbstractButton>& b : Ticks(window))
        if (!before.contains(b)) shownNow << b;
      TryTicks(window, shownNow, depth - 1, texts);
    }
    if (tick.isNull()) continue;
    if (!chosen.isNull())
      chosen->click();
    else if (qobject_cast<QCheckBox*>(tick.data()) != nullptr)
      tick->click();
  }
}

}  // namespace window_texts

QSet<QString> ShownTextsTickingBoxes(QWidget& window, QSet<QString>* items) {
  using namespace window_texts;
  QSet<QString> texts = ShownTexts(window, items);
  const Trying trying(window);
  // The ticks and pages show fields and boxes, not menus or keys: the window's items are taken once.
  TryTicks(window, Ticks(window), 2, texts);
  // Each page of its tabs turned to (the window may show controls for the page in front), and the
  // page it was on turned to again.
  for (const QPointer<QTabWidget>& tabs : window.findChildren<QTabWidget*>()) {
    if (tabs.isNull() || !Reachable(tabs, &window)) continue;
    const int current = tabs->currentIndex();
    for (int page = 0; page < tabs->count() && !tabs.isNull(); ++page)
      if (tabs->isTabVisible(page) && tabs->isTabEnabled(page)) {
        tabs->setCurrentIndex(page);
        AddShownTexts(window, texts, nullptr);
      }
    if (!tabs.isNull()) tabs->setCurrentIndex(current);
  }
  return texts;
}

bool ShowsQuote(const QSet<QString>& texts, const QString& quote) {
  if (quote.isEmpty() || texts.contains(quote)) return true;
  // A page of a window's tree of pages, by the path the tree shows ("Personalizza -> Archivi").
  if (const QStringList steps = quote.split(QStringLiteral(" -> ")); steps.size() > 1)
    return std::all_of(steps.begin(), steps.end(), [&](const QString& step) { return ShowsQuote(texts, step); });
  const auto bare = [](QString text) {
    while (text.endsWith(u':') || text.endsWith(u' ')) text.chop(1);
    return text;
  };
  const QString wanted = bare(quote);
  if (!quote.contains(QStringLiteral("..."))) {
    // A caption of several sentences is quoted by its first ("Delimitato. I campi sono ...").
    for (const QString& text : texts)
      if (bare(text) == wanted || bare(text.section(QStringLiteral(". "), 0, 0)) == wanted) return true;
    return false;
  }
  // "N.... Anno": the abbreviation's point, then the three points.
  static const QRegularExpression points(QStringLiteral("\\.\\.\\.(?!\\.)"));
  QStringList parts = wanted.split(points);
  for (QString& part : parts) part = part.trimmed();
  QStringList escaped;
  for (const QString& part : parts) escaped << QRegularExpression::escape(part);
  const QRegularExpression pattern(QRegularExpression::anchoredPattern(escaped.join(QStringLiteral("\\s*.*\\s*"))));
  for (const QString& text : texts)
    if (pattern.match(bare(text)).hasMatch()) return true;
  // The parts around "..." shown side by side, each a caption of its own ("Pausa inserimento fogli:
  // ogni" ... "fogli").
  parts.removeAll(QString());
  const auto open = [&](QString text) {  // "Inviare i file a gruppi di ..." is the part "... di"
    text = bare(text);
    while (text.endsWith(u'.') || text.endsWith(u' ')) text.chop(1);
    return text;
  };
  return parts.size() > 1 && std::all_of(parts.begin(), parts.end(), [&](const QString& part) {
           return std::any_of(texts.begin(), texts.end(),
                              [&](const QString& text) { return open(text) == open(part); });
         });
}

namespace window_texts {

// A chain of bold steps ("**A** > **B** > **C**"); a step may name several items ("**Clienti**,
// **Fornitori** o **Articoli**").
const QRegularExpression& Chain() {
  static const QRegularExpression chain(
      QStringLiteral("\\*\\*[^*]+\\*\\*(?:\\s*>\\s*\\*\\*[^*]+\\*\\*(?:(?:, | o | e )\\*\\*[^*]+\\*\\*)*)+"));
  return chain;
}

const QRegularExpression& Bold() {
  static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
  return bold;
}

}  // namespace window_texts

std::vector<PageQuote> WindowQuotes(const QStringList& lines, const QSet<QString>& mainMenus) {
  const QRegularExpression& chain = window_texts::Chain();
  const QRegularExpression& bold = window_texts::Bold();
  static const QRegularExpression bar(
      QStringLiteral("pulsant[ei](?: \\*\\*([^*]+)\\*\\*)? (?:della|nella|sulla) barra \\*\\*([^*]+)\\*\\*"));
  static const QRegularExpression menu(QStringLiteral("menu \\*\\*([^*]+)\\*\\*"));
  std::vector<PageQuote> quotes;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    // A path of the main menu is blanked out, its steps being the main window's.
    for (auto it = chain.globalMatch(lines[i]); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString first = ReaderText(bold.match(m.captured(0)).captured(1));
      if (mainMenus.contains(first))
        line.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
    }
    // A button of the main window's bar ("il pulsante **Xml** della barra **Vendite**") is the
    // main window's.
    for (auto it = bar.globalMatch(line); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      for (int part : {1, 2})
        if (m.capturedLength(part) > 0) quotes.push_back({i + 1, ReaderText(m.captured(part)), true});
      line.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
    }
    // A menu of the main window named as such ("dal menu **Tabelle**").
    for (auto it = menu.globalMatch(line); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (!mainMenus.contains(ReaderText(m.captured(1)))) continue;
      quotes.push_back({i + 1, ReaderText(m.captured(1)), true});
      line.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), u' '));
    }
    for (auto it = bold.globalMatch(line); it.hasNext();) quotes.push_back({i + 1, ReaderText(it.next().captured(1))});
  }
  return quotes;
}

namespace window_texts {

// The line with the words inside its bold captions blanked out ("**Configura ...**" has no full
// stop, "**Crea (Xml)**" no brackets), each at its place.
QString BoldBlanked(const QString& line) {
  QString blanked = line;
  for (auto it = Bold().globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    blanked.replace(m.capturedStart(1), m.capturedLength(1), QString(m.capturedLength(1), u'x'));
  }
  return blanked;
}

// The line with the word that joins a path to another path of the main menu ("... **Unità di
// Misura** o **Tabelle** > ...") made no alternative of a step, each character at its place.
QString PathsParted(QString line, const QSet<QString>& mainMenus) {
  static const QRegularExpression joined(QStringLiteral("(, | o | e )\\*\\*([^*]+)\\*\\*\\s*>"));
  for (auto it = joined.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (mainMenus.contains(ReaderText(m.captured(2))))
      line.replace(m.capturedStart(1), m.capturedLength(1), QString(m.capturedLength(1), u'~'));
  }
  return line;
}

// Where the sentences lie that say where the window opens ("Si apre da ...", up to the full stop).
QList<std::pair<qsizetype, qsizetype>> OpeningSentences(const QString& blanked) {
  static const QRegularExpression opens(QStringLiteral("\\b[Ss]i apre da"));
  static const QRegularExpression stop(QStringLiteral("\\.(?=\\s+[A-Z\"]|\\s*$)"));
  QList<std::pair<qsizetype, qsizetype>> sentences;
  for (auto it = opens.globalMatch(blanked); it.hasNext();) {
    const qsizetype start = it.next().capturedStart();
    const QRegularExpressionMatch end = stop.match(blanked, start);
    sentences.append({start, end.hasMatch() ? end.capturedStart() : blanked.size()});
  }
  return sentences;
}

// A path's steps, each with its alternatives, as the paths they make.
QStringList Expanded(const QString& chainText) {
  static const QRegularExpression between(QStringLiteral("(?<=\\*\\*)\\s*>\\s*(?=\\*\\*)"));
  QStringList paths{QString()};
  for (const QString& step : chainText.split(between)) {
    QStringList longer;
    for (auto b = Bold().globalMatch(step); b.hasNext();) {
      const QString item = ReaderText(b.next().captured(1));
      for (const QString& path : paths) longer << (path.isEmpty() ? item : path + QStringLiteral(" > ") + item);
    }
    paths = longer;
  }
  return paths;
}

}  // namespace window_texts

namespace window_texts {

// The main menu's paths of a page's line, each with where it ends in the line.
std::vector<std::pair<PagePath, qsizetype>> LinePaths(const QString& line, int number, const QString& blanked,
                                                      const QSet<QString>& mainMenus) {
  const QList<std::pair<qsizetype, qsizetype>> sentences = OpeningSentences(blanked);
  std::vector<std::pair<PagePath, qsizetype>> paths;
  for (auto it = Chain().globalMatch(PathsParted(line, mainMenus)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!mainMenus.contains(ReaderText(Bold().match(m.captured(0)).captured(1)))) continue;
    PagePath path{.line = number, .paths = Expanded(m.captured(0))};
    for (const auto& [start, end] : sentences)
      path.opening = path.opening || (m.capturedStart() >= start && m.capturedStart() < end);
    paths.emplace_back(path, m.capturedEnd());
  }
  return paths;
}

// The keys in brackets of a page's line, each with the caption before it in its brackets, or the
// one the brackets follow when the key opens them; a key that follows a path of `paths` is the
// path's.
void LineKeys(const QString& line, int number, const QString& blanked,
              std::vector<std::pair<PagePath, qsizetype>>& paths, std::vector<PageKey>& keys) {
  // A function key, or a key with Ctrl, Alt or Shift, as the pages write them.
  static const QRegularExpression key(
      QStringLiteral("(?<![\\w+])(?:(?:Ctrl|Alt|Shift)\\+)*F(?:1[0-2]|[1-9])(?![\\w+])|(?<![\\w+])(?:(?:Ctrl|Alt|Shift)"
                     "\\+)+[A-Z0-9](?![\\w+])"));
  static const QRegularExpression group(QStringLiteral("\\(([^()]*)\\)|\\[([^\\[\\]]*)\\]"));
  // The last bold caption of the line that ends at or before `end` and starts at or after `start`.
  const auto captionBetween = [&line](qsizetype start, qsizetype end, bool endingThere) {
    QString caption;
    for (auto b = Bold().globalMatch(line); b.hasNext();) {
      const QRegularExpressionMatch m = b.next();
      if (m.capturedStart() >= start && (endingThere ? m.capturedEnd() == end : m.capturedEnd() <= end))
        caption = ReaderText(m.captured(1));
    }
    return caption;
  };
  for (auto g = group.globalMatch(blanked); g.hasNext();) {
    const QRegularExpressionMatch m = g.next();
    const int part = m.captured(0).startsWith(u'(') ? 1 : 2;
    const qsizetype open = m.capturedStart(part);
    for (auto k = key.globalMatch(blanked.mid(open, m.capturedLength(part))); k.hasNext();) {
      const QRegularExpressionMatch km = k.next();
      const qsizetype at = open + km.capturedStart();
      PageKey found{.line = number, .key = km.captured(0), .caption = captionBetween(open, at, false)};
      if (found.caption.isEmpty() && blanked.mid(open, at - open).trimmed().isEmpty()) {
        qsizetype before = m.capturedStart();
        while (before > 0 && blanked[before - 1].isSpace()) --before;
        const auto path =
            std::find_if(paths.begin(), paths.end(), [before](const auto& p) { return p.second == before; });
        if (path != paths.end()) {
          path->first.key = found.key;
          continue;
        }
        found.caption = captionBetween(0, before, true);
      }
      keys.push_back(found);
    }
  }
}

}  // namespace window_texts

PageReferences MenuPathsAndKeys(const QStringList& lines, const QSet<QString>& mainMenus) {
  using namespace window_texts;
  PageReferences found;
  for (int i = 0; i < lines.size(); ++i) {
    const QString blanked = BoldBlanked(lines[i]);
    std::vector<std::pair<PagePath, qsizetype>> paths = LinePaths(lines[i], i + 1, blanked, mainMenus);
    LineKeys(lines[i], i + 1, blanked, paths, found.keys);
    for (auto& [path, end] : paths) found.paths.push_back(std::move(path));
  }
  return found;
}

}  // namespace testing_support
