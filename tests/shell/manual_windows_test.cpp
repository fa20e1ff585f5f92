// The manual's pages against the windows they describe: each page's bold captions are texts the
// page's own windows show, opened from the main window of the example shop as their user opens
// them, in each mode and kind the page describes (manual_page_windows.cpp). A caption of another
// window, of another mode or kind of the same window, or of a control the program renamed fails;
// so do a path of the main menu that its running menus do not show, a "Si apre da" that names
// another command than the one the page's window is opened by, and a key in brackets that the
// window's control (or the main menu's command) does not have.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <functional>
#include <map>

#include "core/forms/question_box_form.h"
#include "shell/forms/main_window.h"
#include "shell/main_commands.h"
#include "shell/manual_page_windows.h"
#include "support/manual_pictures.h"
#include "support/program_sources.h"
#include "support/window_texts.h"

namespace manual_windows_test {

using manual_page_windows::ManualPageWindows;
using manual_page_windows::PageWindows;
using testing_support::PageReferences;
using testing_support::ShowsQuote;
using testing_support::WindowQuotes;

QStringList PageLines(const QString& page) {
  QFile file(testing_support::ProjectRoot() + QStringLiteral("docs/manual/") + page + QStringLiteral(".md"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(u'\n');
}

// Every page of the manual but the side-help pages, the information files and the README.
QStringList AllPages() {
  const QDir root(testing_support::ProjectRoot() + QStringLiteral("docs/manual"));
  QStringList pages;
  QDirIterator it(root.path(), {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString page = root.relativeFilePath(it.next()).chopped(3);
    if (!page.startsWith(QStringLiteral("sidehelp/")) && !page.startsWith(QStringLiteral("info/")) &&
        page != QStringLiteral("README"))
      pages << page;
  }
  return pages;
}

// The captions of the main menu's first level, which begin the paths the pages give.
QSet<QString> MainMenus() {
  QSet<QString> menus;
  for (const core::MainCommand& c : core::MainCommandTable())
    if (c.parent == core::kMainMenuBar) menus.insert(testing_support::ShownCaption(c.caption));
  return menus;
}

// The program's question and message box, whose buttons every page may name.
QSet<QString> BoxTexts() {
  QSet<QString> texts;
  core::TFormDomand question({.text = QStringLiteral("?"),
                              .showAll = true,
                              .showCancel = true,
                              .showDontShowAgain = true,
                              .requireReadTick = true});
  core::TFormDomand message({.text = QStringLiteral("!"), .isMessage = true});
  for (QWidget* box : {static_cast<QWidget*>(&question), static_cast<QWidget*>(&message)})
    texts.unite(testing_support::ShownTexts(*box));
  return texts;
}

// What the main window shows on each of its pages (a page fills its bar when first shown), the
// page the user was on shown again after.
QSet<QString> MainWindowTexts(TForm1& main) {
  QSet<QString> texts;
  const int shown = main.PageControl1->currentIndex();
  for (int page = 0; page < main.PageControl1->count(); ++page) {
    main.PageControl1->setCurrentIndex(page);
    QApplication::processEvents();
    texts.unite(testing_support::ShownTexts(main));
  }
  main.PageControl1->setCurrentIndex(shown);
  return texts;
}

// The main menu as the running window shows it now: the path of each shown item ("Vendite >
// Fatture > Nuova") by the item's name, and the key of each path.
struct MenuNow {
  QHash<QString, QString> pathOf;
  QHash<QString, QString> keyOf;
  QSet<QString> commands;  // the paths that end at a command: past it, steps name its window's parts
};

// Read from the items' state, which the window's menus show (a menu's items are made only when it
// first opens: making them all would weigh on every look at the main window).
MenuNow MainMenuAsShown() {
  MenuNow now;
  for (const core::MainCommand& c : core::MainCommandTable()) {
    const bool top = c.parent == core::kMainMenuBar;
    if (c.kind == core::MainItemKind::Separator || (!top && !now.pathOf.contains(c.parent))) continue;
    const core::MainItemState& item = core::MenuItem(c.name);
    if (!item.visible) continue;
    static QHash<QString, QString> shownOf;  // the same captions come back at every look
    auto shownCaption = shownOf.constFind(item.caption);
    if (shownCaption == shownOf.constEnd())
      shownCaption = shownOf.insert(item.caption, testing_support::ShownCaption(item.caption));
    const QString& caption = *shownCaption;
    const QString path = top ? caption : now.pathOf.value(c.parent) + QStringLiteral(" > ") + caption;
    now.pathOf.insert(c.name, path);
    now.keyOf.insert(
        path, item.shortcut.isEmpty() ? QString() : QKeySequence(item.shortcut).toString(QKeySequence::PortableText));
    if (c.kind != core::MainItemKind::Menu) now.commands.insert(path);
  }
  return now;
}

// The main menu's paths in every state the roads put the program in, each with the keys it had.
struct MenusSeen {
  QHash<QString, QSet<QString>> keysOf;
  QSet<QString> commands;
  void add(const MenuNow& now) {
    for (auto it = now.keyOf.constBegin(); it != now.keyOf.constEnd(); ++it) keysOf[it.key()].insert(it.value());
    commands.unite(now.commands);
  }
};

// The texts of a window's source file as its window shows them; the pieces around what the window
// fills in ("%1") each on its own.
QSet<QString> SourceTexts(const QString& source) {
  QFile file(testing_support::ProjectRoot() + source);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
  static const QRegularExpression placeholder(QStringLiteral("%\\d"));
  QSet<QString> texts;
  for (const QString& literal : testing_support::SourceStringLiterals(QString::fromUtf8(file.readAll())))
    for (const QString& piece : literal.split(placeholder))
      if (const QString shown = testing_support::ReaderText(testing_support::ShownCaption(piece)); !shown.isEmpty())
        texts.insert(shown);
  return texts;
}

// What a page's windows show, and what the main window shows in the states they were opened in;
// the paths and keys of the windows' controls (testing_support::ShownTexts); the paths of the main
// menu's commands the windows were opened by.
struct Shown {
  QSet<QString> windows, main, items, roadPaths;
  Shown& operator+=(const Shown& other) {
    windows.unite(other.windows);
    main.unite(other.main);
    items.unite(other.items);
    roadPaths.unite(other.roadPaths);
    return *this;
  }
};

// The windows of the pages, opened on the running program, each page's once.
class PageTexts {
 public:
  explicit PageTexts(TForm1& main) : main_(main), changed_(core::MainMenus().Changed) {
    for (const PageWindows& row : ManualPageWindows()) rows_.insert(row.page, &row);
    // The menus are read again only after they changed.
    core::MainMenus().Changed = [this] {
      ++menuChanges_;
      if (changed_) changed_();
    };
  }
  ~PageTexts() { core::MainMenus().Changed = changed_; }
  PageTexts(const PageTexts&) = delete;
  PageTexts& operator=(const PageTexts&) = delete;
  const PageWindows* row(const QString& page) const { return rows_.value(page); }

  // The texts of the windows the page describes, with those of the pages it names as well.
  Shown of(const QString& page) {
    Shown shown = own(page);
    if (const PageWindows* r = row(page)) {
      for (const QString& other : r->also) {
        const Shown& named = own(other);
        shown.windows.unite(named.windows);
        shown.items.unite(named.items);
      }
      // A window's source speaks for its own page only: the pages that name it go by what it shows.
      // A source that builds the windows of other pages too (export and restore) gives the page
      // none of the texts only those other windows show.
      const QSet<QString> mine = shown.windows;
      for (const QString& source : r->sources)
        for (const QString& text : sourceTexts(source))
          if (mine.contains(text) || !shownByItsWindows(source).contains(text)) shown.windows.insert(text);
    }
    return shown;
  }

  // The texts of the first `count` roads of the page's row alone, none of the pages it names.
  Shown ofFirstRoads(const QString& page, size_t count) {
    Shown shown{.main = MainWindowTexts(main_)};
    if (const PageWindows* r = row(page))
      for (size_t i = 0; i < count && i < r->roads.size(); ++i) shown += travel(r->roads[i]);
    return shown;
  }

  // The main menu as the roads travelled so far showed it.
  const MenusSeen& menus() {
    menuNow();
    return menus_;
  }
  // The paths and keys of the controls of every window the roads travelled so far met.
  const QSet<QString>& allItems() const { return allItems_; }

 private:
  // The main menu as it shows now, added to the menus seen.
  const MenuNow& menuNow() {
    if (menuRead_ != menuChanges_) {
      menu_ = MainMenuAsShown();
      menus_.add(menu_);
      menuRead_ = menuChanges_;
    }
    return menu_;
  }

  // The texts of a window's source file (SourceTexts), read once.
  const QSet<QString>& sourceTexts(const QString& source) {
    auto found = sources_.find(source);
    if (found == sources_.end()) found = sources_.emplace(source, SourceTexts(source)).first;
    return found->second;
  }

  // What the windows of the pages that `source` builds show, opened by their roads.
  const QSet<QString>& shownByItsWindows(const QString& source) {
    auto found = sourceWindows_.find(source);
    if (found != sourceWindows_.end()) return found->second;
    QSet<QString> shown;
    for (const PageWindows& r : ManualPageWindows())
      if (!r.roads.empty() && r.sources.contains(source)) shown.unite(own(r.page).windows);
    return sourceWindows_.emplace(source, std::move(shown)).first->second;
  }

  Shown own(const QString& page) {
    if (const auto found = cache_.find(page); found != cache_.end()) return found->second;
    Shown shown{.main = MainWindowTexts(main_)};
    const PageWindows* r = row(page);
    EXPECT_NE(r, nullptr) << page.toStdString() << " has no row in manual_page_windows.cpp";
    if (r != nullptr) {
      for (const manual_page_windows::Road& road : r->roads) shown += travel(road);
    }
    cache_[page] = shown;
    return shown;
  }

  Shown travel(const manual_page_windows::Road& road) {
    if (!road.key.isEmpty())
      if (const auto found = roads_.find(road.key); found != roads_.end()) return found->second;
    for (const manual_page_windows::Road& first : road.before) travel(first);
    manual_page_windows::TakeCollected();
    if (road.set) road.set();
    Shown shown{.main = MainWindowTexts(main_)};
    // The command's place in the menus as they show now (a tool bar's button: its menu item's).
    const MenuNow& menu = menuNow();
    const core::MainCommand* command = core::FindMainCommand(road.command);
    const QString item = command != nullptr && !command->sameAs.isEmpty() ? command->sameAs : road.command;
    if (menu.pathOf.contains(item)) shown.roadPaths.insert(menu.pathOf.value(item));
    // A window left on top for long with no step acting on it is closed, failing the run, so that a
    // road that meets a window it did not foresee ends.
    QTimer watchdog;
    QPointer<QWidget> top;
    QElapsedTimer since;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      QWidget* now = QApplication::activeModalWidget();
      if (now != top) {
        top = now;
        since.start();
      } else if (now != nullptr && since.elapsed() > 20000) {
        ADD_FAILURE() << road.command.toStdString() << ": the window \"" << now->windowTitle().toStdString()
                      << "\" stayed open with no step for it";
        now->close();
      }
    });
    watchdog.start(200);
    testing_support::RunMenuCommand(main_, road.command, road.steps);
    watchdog.stop();
    if (road.unset) road.unset();
    manual_page_windows::Collection met = manual_page_windows::TakeCollected();
    shown.windows = std::move(met.texts);
    shown.items = std::move(met.items);
    allItems_.unite(shown.items);
    if (!road.key.isEmpty()) roads_[road.key] = shown;
    return shown;
  }

  TForm1& main_;
  QHash<QString, const PageWindows*> rows_;
  std::map<QString, Shown> roads_;
  std::map<QString, Shown> cache_;
  std::map<QString, QSet<QString>> sources_, sourceWindows_;
  std::function<void()> changed_;
  int menuChanges_ = 0, menuRead_ = -1;
  MenuNow menu_;
  MenusSeen menus_;
  QSet<QString> allItems_;
};

// The texts a page quotes in plain double quotes as a part of a window ("la finestra “…”", "il
// pulsante "…""): a title the window composes as it opens, a caption named in running text.
std::vector<testing_support::PageQuote> NamedPlainQuotes(const QStringList& lines) {
  static const QRegularExpression named(QString::fromUtf8(
      "\\b(?:finestra|titolo|scritta|pagina|riquadro|colonna|pulsante|etichetta|casella|voce|scheda)\\s+"
      "(?:\"([^\"]+)\"|\u201C([^\u201D]+)\u201D)"));
  std::vector<testing_support::PageQuote> quotes;
  for (int i = 0; i < lines.size(); ++i)
    for (auto it = named.globalMatch(lines[i]); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      quotes.push_back({i + 1, testing_support::ReaderText(m.captured(1) + m.captured(2))});
    }
  return quotes;
}

// The quotes of the page's lines that none of its windows shows, "page:line: **caption**" (a text
// in plain quotes: "page:line: "text"", which the main window may show as well).
QStringList Unshown(const QString& page, const QStringList& lines, const Shown& shown) {
  static const QSet<QString> menus = MainMenus();
  QStringList unshown;
  for (const testing_support::PageQuote& q : WindowQuotes(lines, menus))
    if (!ShowsQuote(q.mainWindow ? shown.main : shown.windows, q.text))
      unshown << QStringLiteral("%1:%2: **%3**").arg(page).arg(q.line).arg(q.text);
  for (const testing_support::PageQuote& q : NamedPlainQuotes(lines))
    if (!ShowsQuote(shown.windows, q.text) && !ShowsQuote(shown.main, q.text))
      unshown << QStringLiteral("%1:%2: \"%3\"").arg(page).arg(q.line).arg(q.text);
  return unshown;
}

// Whether `items` (testing_support::ShownTexts) hold the path `path` of a window's menu.
bool HasMenuPath(const QSet<QString>& items, const QString& path) { return items.contains(path + u'\t'); }

// The keys of the controls of `items` whose caption (the last step of its path) is `caption`, or of
// every control when `caption` is empty.
QSet<QString> KeysOf(const QSet<QString>& items, const QString& caption) {
  QSet<QString> keys;
  for (const QString& item : items) {
    const qsizetype tab = item.indexOf(u'\t');
    if (tab + 1 == item.size()) continue;
    if (caption.isEmpty() || QStringView(item).left(tab) == caption ||
        item.left(tab).section(QStringLiteral(" > "), -1) == caption)
      keys.insert(item.mid(tab + 1));
  }
  return keys;
}

// The keys the page names in brackets that its windows do not have: a key the page gives a control
// that has keys of its own must be one of them ("**Copia in Appunti** (F5)"); one it gives a control
// with none (a tool that runs a menu's command) or no control, a key of the window. "page:line:
// **caption** (key)".
QStringList KeysNotThere(const QString& page, const PageReferences& references, const Shown& shown) {
  QStringList wrong;
  for (const testing_support::PageKey& k : references.keys) {
    const QSet<QString> own = KeysOf(shown.items, k.caption);
    if (!(own.isEmpty() ? KeysOf(shown.items, QString()) : own).contains(k.key))
      wrong << QStringLiteral("%1:%2: %3(%4)")
                   .arg(page)
                   .arg(k.line)
                   .arg(k.caption.isEmpty() ? QString() : QStringLiteral("**%1** ").arg(k.caption), k.key);
  }
  return wrong;
}

// The "Si apre da" sentences of the page when none of their paths of the main menu leads to a
// command its windows were opened by (or to the menu that holds it): "page:line: opens from ..., not
// from ...".
QStringList OpenedElsewhere(const QString& page, const PageReferences& references, const Shown& shown,
                            const MenusSeen& menus) {
  QStringList opening;
  int line = 0;
  for (const testing_support::PagePath& p : references.paths)
    if (p.opening) {
      opening << p.paths;
      line = line == 0 ? p.line : line;
    }
  if (opening.isEmpty() || shown.roadPaths.isEmpty()) return {};
  for (const QString& path : opening)
    for (const QString& road : shown.roadPaths)
      if (path == road || path.startsWith(road + QStringLiteral(" > ")) ||
          (!menus.commands.contains(path) && road.startsWith(path + QStringLiteral(" > "))))
        return {};
  QStringList roads = shown.roadPaths.values();
  roads.sort();
  return {QStringLiteral("%1:%2: opens from %3, not from %4")
              .arg(page)
              .arg(line)
              .arg(opening.join(QStringLiteral(" / ")), roads.join(QStringLiteral(" / ")))};
}

// The paths of the main menu the page gives that its running menus did not show in any state the
// roads put them in, nor its windows' menus (`items`), and the keys that do not go with them:
// "page:line: path (key)". Past a command, the steps name its window's parts.
QStringList PathsNotShown(const QString& page, const PageReferences& references, const MenusSeen& menus,
                          const QSet<QString>& items) {
  QStringList wrong;
  for (const testing_support::PagePath& p : references.paths) {
    bool keyFound = p.key.isEmpty();
    for (const QString& path : p.paths) {
      bool shown = menus.keysOf.contains(path);
      keyFound = keyFound || menus.keysOf.value(path).contains(p.key);
      for (QString step = path; !shown && step.contains(QStringLiteral(" > "));) {
        step = step.section(QStringLiteral(" > "), 0, -2);
        shown = menus.commands.contains(step);
      }
      // A window's own menu whose title is a main menu's ("Utilità" of the document's lines).
      if (!shown && HasMenuPath(items, path)) {
        shown = true;
        keyFound = keyFound || items.contains(path + u'\t' + p.key);
      }
      if (!shown) wrong << QStringLiteral("%1:%2: %3").arg(page).arg(p.line).arg(path);
    }
    if (!keyFound)
      wrong << QStringLiteral("%1:%2: %3 (%4)").arg(page).arg(p.line).arg(p.paths.join(QStringLiteral(" / ")), p.key);
  }
  return wrong;
}

// Every line of the page that is not true of its windows: the captions they do not show, the keys
// they do not have, a "Si apre da" that names another command, the main menu's paths not shown.
QStringList Untrue(const QString& page, const QStringList& lines, const Shown& shown, const MenusSeen& menus) {
  const PageReferences references = testing_support::MenuPathsAndKeys(lines, MainMenus());
  return Unshown(page, lines, shown) + KeysNotThere(page, references, shown) +
         OpenedElsewhere(page, references, shown, menus) + PathsNotShown(page, references, menus, shown.items);
}

class ManualWindowsTest : public testing_support::ManualPicturesTest {
 protected:
  // The pages of `folders` (a page at the top: the empty folder) against their windows.
  void checkPages(const QStringList& folders) {
    runProgram({.example = testing_support::kManualExampleShop}, [&](TForm1& main) {
      PageTexts pages(main);
      const QSet<QString> boxes = BoxTexts();
      const bool onePage = qEnvironmentVariableIsSet("BRISOVAL_MANUAL_PAGE");
      QStringList untrue;
      QHash<QString, QSet<QString>> itemsOf;
      QHash<QString, PageReferences> referencesOf;
      int checked = 0;
      for (const PageWindows& r : ManualPageWindows()) {
        if (!folders.contains(r.page.section(u'/', 0, -2)) || !r.noWindow.isEmpty()) continue;
        if (onePage && !r.page.contains(QRegularExpression(qEnvironmentVariable("BRISOVAL_MANUAL_PAGE")))) continue;
        ++checked;
        Shown shown = pages.of(r.page);
        shown.windows.unite(boxes);
        if (qEnvironmentVariableIsSet("BRISOVAL_MANUAL_TEXTS")) {
          QStringList all = shown.windows.values() + shown.items.values();
          all.sort();
          qInfo("TEXTS %s: %s", qPrintable(r.page), qPrintable(all.join(QStringLiteral(" | "))));
          all = shown.main.values();
          all.sort();
          qInfo("MAIN %s: %s", qPrintable(r.page), qPrintable(all.join(QStringLiteral(" | "))));
        }
        const QStringList lines = PageLines(r.page);
        const PageReferences& references = referencesOf[r.page] = testing_support::MenuPathsAndKeys(lines, MainMenus());
        untrue << Unshown(r.page, lines, shown) << KeysNotThere(r.page, references, shown)
               << OpenedElsewhere(r.page, references, shown, pages.menus());
        itemsOf.insert(r.page, shown.items);
        port.clear();
      }
      // The main menu's paths of every page, once the roads have shown the menus in all their states;
      // a page with no window of its own here reads the menus of all the windows met.
      int paths = 0;
      for (const QString& page : onePage ? itemsOf.keys() : AllPages()) {
        if (!referencesOf.contains(page))
          referencesOf[page] = testing_support::MenuPathsAndKeys(PageLines(page), MainMenus());
        paths += int(referencesOf[page].paths.size());
        untrue << PathsNotShown(page, referencesOf[page], pages.menus(), itemsOf.value(page, pages.allItems()));
      }
      EXPECT_GT(checked, 0);
      EXPECT_GT(paths, onePage ? 0 : 150);
      EXPECT_TRUE(untrue.isEmpty()) << untrue.size()
                                    << " lines of the pages that their windows or the running menus do not bear out "
                                       "(correct the page, or the page's windows in "
                                       "tests/shell/manual_page_windows.cpp):\n"
                                    << untrue.join(u'\n').toStdString();
    });
  }
};

// The check against small pages of its own, on real windows: it passes a true page and fails a
// caption of another window, a button called by another text of the program, and the lines written
// once for several modes and kinds that a window does not show in the mode the page describes; a
// caption only the main window shows; a window said to open from another command, a path with a
// step the running menus do not show there (the contacts' archive under its old name); a key its
// control or command has not; the other window's caption on a page held to a source that builds two;
// a caption of one kind's parameters on the page of another kind.
TEST_F(ManualWindowsTest, TheCheckFailsALineThatIsNotTrueOfThePagesOwnWindow) {
  struct Case {
    const char* what;
    QString page;       // the page whose windows the fixture line is read against
    size_t firstRoads;  // 0: all its roads and the pages it names, as the check reads the page
    QString line;
    bool shown;
    QString mainShows;  // a caption the main window shows, which the case quotes as the page's window's
  };
  const QString view = QStringLiteral("anagrafica/visualizza_clienti");
  const QString articles = QStringLiteral("anagrafica/modifica_articoli");
  const QString orders = QStringLiteral("vendite/test3_ordini");
  const QString zip = QStringLiteral("vendite/invio_file_zip");
  const QString contacts = QStringLiteral("anagrafica/visualizza_elemento");
  const QString exporting = QStringLiteral("utilita/esporta_archivi");
  const QString invoiceParameters = QStringLiteral("utilita/vendita/calcola_f");
  const QString orderParameters = QStringLiteral("utilita/vendita/inizializza_o");
  const std::vector<Case> cases{
      {"a true line", view, 0,
       QStringLiteral(
           "- **Modifica**: **Copia in Appunti** (F5), **Ricerca Parola** (Ctrl+F). **Chiudi** chiude la scheda."),
       true},
      {"a caption of another window (the transfer's)", view, 0,
       QStringLiteral("**Selez. tutti** sceglie tutti i clienti."), false},
      {"a button called by another text of the program", view, 0, QStringLiteral("**Salva ed Esci** chiude la scheda."),
       false},
      {"the insert window's command on the view page", view, 0,
       QStringLiteral("- **Modifica**: **Copia in Appunti** (F5), **Incolla da Appunti** (F6)."), false},
      {"the insert window's command on the view page", view, 0, QStringLiteral("**Azzera Dati** svuota la scheda."),
       false},
      {"the clients' command on the articles' page", articles, 0, QStringLiteral("**Listini per Categorie**"), false},
      {"the sizes-and-colours command in the articles' window as a new installation has it", articles, 1,
       QStringLiteral("**Definisci Colore Articolo**"), false},
      {"the electronic documents' command on an order's lines, new and saved", orders, 2,
       QStringLiteral("**Azzera dati FE**"), false},
      {"the summaries' choice on the zip window", zip, 0, QStringLiteral("**Più ricerche in successione**"), false},
      {"a button of the main window's sales bar as the record's", view, 0,
       QStringLiteral("**Riepilogo** chiude la scheda."), false, QStringLiteral("Riepilogo")},
      {"the page's own command, and a command's key", view, 0,
       QStringLiteral("Si apre da **Anagrafica** > **Clienti** > **Visualizza**; **Anagrafica** > **Clienti** > "
                      "**Modifica** (F2) per cambiarla. I nomi dei campi: **Archivi** > **Clienti** > **Rinomina  "
                      "Campi**."),
       true},
      {"another archive's command as the one the window opens from", view, 0,
       QStringLiteral("Si apre da **Anagrafica** > **Fornitori** > **Visualizza**."), false},
      {"a step the running menus do not show under that menu", view, 0,
       QStringLiteral("I nomi dei campi: **Archivi** > **Clienti** > **Rinomina  Archivio**."), false},
      {"another command's key to a command", view, 0,
       QStringLiteral("Si apre da **Anagrafica** > **Clienti** > **Visualizza** (F2)."), false},
      {"another control's key to a control", view, 0, QStringLiteral("- **Modifica**: **Copia in Appunti** (F9)."),
       false},
      {"a key the window does not have", view, 0, QStringLiteral("Per cercare nella scheda (Ctrl+K)."), false},
      {"the contacts' archive by its name", contacts, 1,
       QStringLiteral("Si apre da **Anagrafica** > **Contatti** > **Visualizza**."), true},
      {"the contacts' archive by the name the menus no longer show", contacts, 1,
       QStringLiteral("Si apre da **Anagrafica** > **Personale** > **Visualizza**."), false},
      {"the export's own captions", exporting, 0,
       QStringLiteral("**Esporta tutti gli archivi**; **Ottimizzare controllando la data di archiviazione**."), true},
      {"the restore window's caption on the export page", exporting, 0,
       QStringLiteral("**Ripristina da precedenti salvataggi**"), false},
      {"a button named in plain quotes as its window shows it", view, 0,
       QStringLiteral("Il pulsante \"Chiudi\" chiude la scheda."), true},
      {"a button of another window named in plain quotes", view, 0,
       QStringLiteral("Il pulsante \"Selez. tutti\" sceglie tutti i clienti."), false},
      {"a window's title in plain quotes that no window shows", view, 0,
       QStringLiteral("Si apre la finestra “Scheda Cliente Completa”."), false},
      {"the invoices' parameters' own box", invoiceParameters, 0, QStringLiteral("**Bolli nei documenti**"), true},
      {"a box of the invoices' parameters on the orders' page", orderParameters, 0,
       QStringLiteral("**Bolli nei documenti**"), false},
  };
  runProgram({.example = testing_support::kManualExampleShop}, [&](TForm1& main) {
    PageTexts pages(main);
    const QSet<QString> boxes = BoxTexts();
    for (const Case& c : cases) {
      Shown shown = c.firstRoads == 0 ? pages.of(c.page) : pages.ofFirstRoads(c.page, c.firstRoads);
      shown.windows.unite(boxes);
      const QStringList unshown = Untrue(c.page, {c.line}, shown, pages.menus());
      EXPECT_EQ(unshown.isEmpty(), c.shown) << c.what << ": " << unshown.join(u' ').toStdString();
      if (!c.mainShows.isEmpty()) EXPECT_TRUE(shown.main.contains(c.mainShows)) << c.what;
      port.clear();
    }
  });
}

// All pages in one run of the program: the windows several pages name (the system data, a
// document's header and lines, the search window) are opened once.
TEST_F(ManualWindowsTest, EveryPageQuotesItsWindows) {
  checkPages({QStringLiteral("anagrafica"), QStringLiteral("vendite"), QStringLiteral("archivi2"), QString(),
              QStringLiteral("utilita"), QStringLiteral("utilita/dati_sistema"), QStringLiteral("utilita/vendita"),
              QStringLiteral("utilita/parametri")});
}

}  // namespace manual_windows_test
