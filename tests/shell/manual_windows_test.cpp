// The manual's pages against the windows they describe: each page's bold captions are texts the
// page's own windows show, opened from the main window of the example shop as their user opens
// them, in each mode and kind the page describes (manual_page_windows.cpp). A caption of another
// window, of another mode or kind of the same window, or of a control the program renamed fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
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
using testing_support::ShowsQuote;
using testing_support::WindowQuotes;

QStringList PageLines(const QString& page) {
  QFile file(testing_support::ProjectRoot() + QStringLiteral("docs/manual/") + page + QStringLiteral(".md"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(u'\n');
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

// What a page's windows show, and what the main window shows in the states they were opened in.
struct Shown {
  QSet<QString> windows, main;
  Shown& operator+=(const Shown& other) {
    windows.unite(other.windows);
    main.unite(other.main);
    return *this;
  }
};

// The windows of the pages, opened on the running program, each page's once.
class PageTexts {
 public:
  explicit PageTexts(TForm1& main) : main_(main) {
    for (const PageWindows& row : ManualPageWindows()) rows_.insert(row.page, &row);
  }
  const PageWindows* row(const QString& page) const { return rows_.value(page); }

  // The texts of the windows the page describes, with those of the pages it names as well.
  Shown of(const QString& page) {
    Shown shown = own(page);
    if (const PageWindows* r = row(page)) {
      for (const QString& other : r->also) shown.windows.unite(own(other).windows);
      // A window's source speaks for its own page only: the pages that name it go by what it shows.
      for (const QString& source : r->sources) shown.windows.unite(SourceTexts(source));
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

 private:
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
    manual_page_windows::TakeCollectedTexts();
    if (road.set) road.set();
    Shown shown{.main = MainWindowTexts(main_)};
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
    shown.windows = manual_page_windows::TakeCollectedTexts();
    if (!road.key.isEmpty()) roads_[road.key] = shown;
    return shown;
  }

  TForm1& main_;
  QHash<QString, const PageWindows*> rows_;
  std::map<QString, Shown> roads_;
  std::map<QString, Shown> cache_;
};

// The quotes of the page's lines that none of its windows shows, "page:line: **caption**".
QStringList Unshown(const QString& page, const QStringList& lines, const Shown& shown) {
  static const QSet<QString> menus = MainMenus();
  QStringList unshown;
  for (const testing_support::PageQuote& q : WindowQuotes(lines, menus))
    if (!ShowsQuote(q.mainWindow ? shown.main : shown.windows, q.text))
      unshown << QStringLiteral("%1:%2: **%3**").arg(page).arg(q.line).arg(q.text);
  return unshown;
}

class ManualWindowsTest : public testing_support::ManualPicturesTest {
 protected:
  // The pages of `folders` (a page at the top: the empty folder) against their windows.
  void checkPages(const QStringList& folders) {
    runProgram({.example = testing_support::kManualExampleShop}, [&](TForm1& main) {
      PageTexts pages(main);
      const QSet<QString> boxes = BoxTexts();
      QStringList unshown;
      int checked = 0;
      for (const PageWindows& r : ManualPageWindows()) {
        if (!folders.contains(r.page.section(u'/', 0, -2)) || !r.noWindow.isEmpty()) continue;
        if (qEnvironmentVariableIsSet("BRISOVAL_MANUAL_PAGE") &&
            !r.page.contains(QRegularExpression(qEnvironmentVariable("BRISOVAL_MANUAL_PAGE"))))
          continue;
        ++checked;
        Shown shown = pages.of(r.page);
        shown.windows.unite(boxes);
        if (qEnvironmentVariableIsSet("BRISOVAL_MANUAL_TEXTS")) {
          QStringList all = shown.windows.values();
          all.sort();
          qInfo("TEXTS %s: %s", qPrintable(r.page), qPrintable(all.join(QStringLiteral(" | "))));
        }
        unshown << Unshown(r.page, PageLines(r.page), shown);
        port.clear();
      }
      EXPECT_GT(checked, 0);
      EXPECT_TRUE(unshown.isEmpty()) << unshown.size()
                                     << " captions the pages quote that their windows do not show (correct the page, "
                                        "or the page's windows in tests/shell/manual_page_windows.cpp):\n"
                                     << unshown.join(u'\n').toStdString();
    });
  }
};

// The check against small pages of its own, on real windows: it passes a true page and fails a
// caption of another window, a button called by another text of the program, and the lines written
// once for several modes and kinds that a window does not show in the mode the page describes.
TEST_F(ManualWindowsTest, TheCheckFailsALineThatIsNotTrueOfThePagesOwnWindow) {
  struct Case {
    const char* what;
    QString page;       // the page whose windows the fixture line is read against
    size_t firstRoads;  // 0: all its roads and the pages it names, as the check reads the page
    QString line;
    bool shown;
  };
  const QString view = QStringLiteral("anagrafica/visualizza_clienti");
  const QString articles = QStringLiteral("anagrafica/modifica_articoli");
  const QString orders = QStringLiteral("vendite/test3_ordini");
  const QString zip = QStringLiteral("vendite/invio_file_zip");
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
  };
  runProgram({.example = testing_support::kManualExampleShop}, [&](TForm1& main) {
    PageTexts pages(main);
    const QSet<QString> boxes = BoxTexts();
    for (const Case& c : cases) {
      Shown shown = c.firstRoads == 0 ? pages.of(c.page) : pages.ofFirstRoads(c.page, c.firstRoads);
      shown.windows.unite(boxes);
      const QStringList unshown = Unshown(c.page, {c.line}, shown);
      EXPECT_EQ(unshown.isEmpty(), c.shown) << c.what << ": " << unshown.join(u' ').toStdString();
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
