#pragma once
// The texts a window shows its user as it stands, and the captions the manual's pages quote in
// bold, for the check that a page quotes only what the window it describes shows.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace testing_support {

// A text as the reader sees it: one blank between words, typographic quotes and ellipsis as
// plain ones.
QString ReaderText(QString text);

// A caption as its window shows it: the "&" that marks the shortcut letter left out ("&&" is one),
// the shortcut after a tab too.
QString ShownCaption(const QString& caption);

// The texts `window` shows as it stands: its title; the captions of its buttons, labels, group
// boxes and tabs; the titles of its grids' columns, in their header or in their first row (not their
// other cells, which hold data); the items of its lists, boxes and trees; the items of its menus, pop-up menus and tool
// bars; the prefixes and suffixes of its spin boxes. A control the window hides (a menu item it hides, a tab it takes
// away, a widget under a hidden one) gives nothing; the pages behind the tabs and stacks it shows
// count, as the user turns to them. `items`, when given, gets the path of each item of its menus,
// tool bars and pop-ups ("Modifica > Aggiorna ... > Dati del dettaglio") and the caption of each
// control that has keys, each followed by a tab and then once bare and once with each of its keys
// ("Salva\tF2").
QSet<QString> ShownTexts(QWidget& window, QSet<QString>* items = nullptr);

// The same, with what the window shows when the user ticks each of its boxes and chooses each of
// its radio buttons in turn (each put back after, and the ticks it shows tried while it holds),
// and turns to each page of its tabs: the controls a tick or a page shows are the window's in its
// mode. What a tick asks is answered by the silent port, a window it opens is closed.
QSet<QString> ShownTextsTickingBoxes(QWidget& window, QSet<QString>* items = nullptr);

// Whether `quote` (a caption as a page quotes it, made plain) is one of `texts`: the same text, a
// colon at the end aside, or the first sentence of a caption of several; a "..." in the quote stands
// for what the window fills in, or parts between captions shown side by side; "A -> B" names the
// page B under A of the window's tree of pages.
bool ShowsQuote(const QSet<QString>& texts, const QString& quote);

struct PageQuote {
  int line = 0;             // from 1
  QString text;             // made plain
  bool mainWindow = false;  // a button or page of the main window's bar, as "**Xml** della barra **Vendite**"
};

// The bold texts of a page's lines, but for the paths of the main menu ("**Vendite** > **Fatture** >
// **Nuova**", a path whose first step is one of `mainMenus`), which lead to the main window's
// commands, not to the page's window. The buttons and pages of the main window's bars that the
// page names as such ("il pulsante **Xml** della barra **Vendite**"), and its menus named as such
// ("dal menu **Tabelle**"), come marked as the main window's.
std::vector<PageQuote> WindowQuotes(const QStringList& lines, const QSet<QString>& mainMenus);

// A path of the main menu a page gives, as the paths its steps' alternatives make
// ("**Anagrafica** > **Clienti** o **Fornitori** > **Ordina**": "Anagrafica > Clienti > Ordina" and
// "Anagrafica > Fornitori > Ordina").
struct PagePath {
  int line = 0;  // from 1
  QStringList paths;
  bool opening = false;  // in a sentence that says where the page's window opens ("Si apre da ...")
  QString key;           // the key the page names in brackets right after it ("(F4)"), or empty
};

// A key a page names in brackets for its window ("**Salva** (F2)", "(**Estratto Conto**, F11)",
// "nella griglia (Ctrl+F, F3)"), with the caption it names it for, when it names one.
struct PageKey {
  int line = 0;
  QString key;  // as Qt writes it ("Ctrl+F8")
  QString caption;
};

struct PageReferences {
  std::vector<PagePath> paths;
  std::vector<PageKey> keys;  // but those of the main menu's paths
};
PageReferences MenuPathsAndKeys(const QStringList& lines, const QSet<QString>& mainMenus);

}  // namespace testing_support
