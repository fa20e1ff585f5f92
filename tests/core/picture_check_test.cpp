// The picture check sees what a user sees: each small window below shows one defect, and the
// check names it; the same window mended shows none.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "core/forms/screen_fit.h"
#include "support/form_shots.h"

using testing_support::LayoutDefects;

namespace {

struct Case {
  const char* name;
  // Builds the window's contents; `mended` builds the same window without the defect.
  std::function<void(QWidget&, bool mended)> build;
  const char* defect;  // the words the check says, without its measures
  // The check that names it: what is out of reach, or the texts cut.
  std::string (*check)(const QWidget&) = LayoutDefects;
};

// A panel holding one button placed at x, y.
void ButtonOnPanel(QWidget& w, int x, int y) {
  auto* panel = new QWidget(&w);
  panel->setObjectName(QStringLiteral("Pannello"));
  panel->setGeometry(0, 0, 300, 100);
  auto* b = new QPushButton(QStringLiteral("Esci"), panel);
  b->setObjectName(QStringLiteral("Button_Esci"));
  b->setGeometry(x, y, 80, 30);
}

QTableWidget* Grid(QWidget& window, int width) {
  auto* grid = new QTableWidget(3, 4, &window);
  grid->setHorizontalHeaderLabels(
      {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"), QStringLiteral("Importo")});
  for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, 110);
  grid->setItem(0, 3, new QTableWidgetItem(QStringLiteral("1 220,00")));
  grid->setGeometry(0, 0, width, 150);
  return grid;
}

const Case kCases[] = {
    {"a wrapped label narrower than its longest word",
     [](QWidget& w, bool mended) {
       auto* l = new QLabel(QStringLiteral("Precipitevolissimevolmente detto"), &w);
       l->setWordWrap(true);
       l->setGeometry(0, 0, mended ? 300 : 90, 80);
     },
     "QLabel: word \"Precipitevolissimevolmente\" wider than the label"},
    {"a line edit narrower than its text",
     [](QWidget& w, bool mended) {
       auto* e = new QLineEdit(QStringLiteral("Ferramenta Rossi di Rossi Mario S.n.c."), &w);
       e->setObjectName(QStringLiteral("Edit_Ragione"));
       e->setGeometry(0, 0, mended ? 320 : 120, 26);
     },
     "Edit_Ragione: text \"Ferramenta Rossi di Rossi Mario S.n.c.\" wider than the box"},
    {"a list combo narrower than its choice",
     [](QWidget& w, bool mended) {
       auto* c = new QComboBox(&w);
       c->setObjectName(QStringLiteral("Combo_Pagamento"));
       c->addItem(QStringLiteral("Ricevuta bancaria 30-60-90 giorni fine mese"));
       c->setGeometry(0, 0, mended ? 420 : 140, 26);
     },
     "Combo_Pagamento: text \"Ricevuta bancaria 30-60-90 giorni fine mese\" wider than the box"},
    {"a tool bar hiding buttons behind its menu",
     [](QWidget& w, bool mended) {
       auto* t = new QToolBar(&w);
       t->setObjectName(QStringLiteral("Barra"));
       for (const char* text : {"Nuovo", "Apri", "Salva", "Stampa", "Anteprima", "Esporta", "Chiudi"})
         t->addAction(QString::fromLatin1(text));
       t->setGeometry(0, 0, mended ? 600 : 140, 32);
     },
     "Barra hides buttons behind its \u00bb menu"},
    {"a widget past the bottom edge of its parent",
     [](QWidget& w, bool mended) { ButtonOnPanel(w, 10, mended ? 60 : 90); },
     "Button_Esci runs past the bottom edge of Pannello"},
    {"a widget past the left edge of its parent",
     [](QWidget& w, bool mended) { ButtonOnPanel(w, mended ? 10 : -12, 10); },
     "Button_Esci runs past the left edge of Pannello"},
    {"a widget past the top edge of its parent",
     [](QWidget& w, bool mended) { ButtonOnPanel(w, 10, mended ? 10 : -8); },
     "Button_Esci runs past the top edge of Pannello"},
    {"a line edit drawn over the label beside it",
     [](QWidget& w, bool mended) {
       auto* l = new QLabel(QStringLiteral("Ragione sociale"), &w);
       l->setObjectName(QStringLiteral("Label_Ragione"));
       l->setGeometry(10, 10, 120, 24);
       auto* e = new QLineEdit(QStringLiteral("Rossi"), &w);
       e->setObjectName(QStringLiteral("Edit_Ragione"));
       e->setGeometry(mended ? 140 : 80, 10, 200, 24);
     },
     "Edit_Ragione overlaps the label Label_Ragione"},
    {"a tool button with no text and no icon",
     [](QWidget& w, bool mended) {
       auto* b = new QToolButton(&w);
       b->setObjectName(QStringLiteral("Tasto_Cerca"));
       if (mended) b->setText(QStringLiteral("Cerca"));
       b->setGeometry(0, 0, 60, 30);
     },
     "Tasto_Cerca has no text and no icon"},
    {"a tab whose text the style's padding leaves no room for",
     [](QWidget& w, bool mended) {
       auto* t = new QTabBar(&w);
       t->setObjectName(QStringLiteral("Schede"));
       t->setExpanding(false);  // each tab as wide as the style makes it
       t->addTab(QStringLiteral("Generale"));
       t->addTab(QStringLiteral("Dati Aggiuntivi"));
       // The tab as wide as its text: the style's padding then eats into the text.
       const int text = t->fontMetrics().horizontalAdvance(QStringLiteral("Dati Aggiuntivi"));
       if (!mended) t->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(text + 2));
       t->setGeometry(0, 0, 600, 32);
     },
     "Schede: tab \"Dati Aggiuntivi\" needs", testing_support::CutTexts},
    {"a tab half hidden by the bar's scroll buttons",
     [](QWidget& w, bool mended) {
       auto* t = new QTabBar(&w);
       t->setObjectName(QStringLiteral("Schede"));
       t->setExpanding(false);
       for (const char* text : {"Dimensioni", "Testata", "Dettaglio", "Totali", "Preferenze"})
         t->addTab(QString::fromLatin1(text));
       t->setGeometry(0, 0, mended ? 600 : 330, 32);
     },
     "\" cut by the scroll buttons", testing_support::CutTexts},
    {"a grid column wholly past the right edge of a grid that does not scroll sideways",
     [](QWidget& w, bool mended) {
       QTableWidget* grid = Grid(w, mended ? 600 : 260);
       grid->setObjectName(QStringLiteral("Griglia"));
       grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
     },
     "Griglia: column \"Importo\" past the right edge"},
    {"a button with no text and no icon",
     [](QWidget& w, bool mended) {
       auto* b = new QPushButton(&w);
       b->setObjectName(QStringLiteral("Tasto_A"));
       b->setGeometry(0, 0, 60, 40);
       if (mended) {  // a key whose caption is a label laid on it
         auto* caption = new QLabel(QStringLiteral("A"));
         (new QVBoxLayout(b))->addWidget(caption);
       }
     },
     "Tasto_A has no text and no icon"},
    {"a grid column cut by the right edge of a grid that scrolls sideways",
     [](QWidget& w, bool mended) { Grid(w, mended ? 600 : 260)->setObjectName(QStringLiteral("Griglia")); },
     "Griglia: column \"Quantità\" cut by the right edge"},
    {"a button squeezed to a sliver",
     [](QWidget& w, bool mended) {
       auto* b = new QPushButton(QStringLiteral("OK"), &w);
       b->setObjectName(QStringLiteral("Button_OK"));
       b->setGeometry(0, 0, 80, mended ? 30 : 2);
     },
     "Button_OK has no room"},
};

}  // namespace

TEST(PictureCheckTest, EachDefectAUserSeesIsNamedAndTheMendedWindowShowsNone) {
  for (const Case& c : kCases) {
    for (const bool mended : {false, true}) {
      QWidget window;
      window.resize(640, 400);
      c.build(window, mended);
      window.show();
      QApplication::processEvents();
      const std::string defects = c.check(window);
      if (mended)
        EXPECT_EQ(defects, "") << c.name;
      else
        EXPECT_NE(defects.find(c.defect), std::string::npos) << c.name << ": " << defects;
    }
  }
}

TEST(PictureCheckTest, AWindowLargerThanTheOfficeScreenIsNamed) {
  QWidget window;
  window.setMinimumSize(1100, 760);  // a window that cannot be made as small as the screen
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(LayoutDefects(window),
            "larger than the screen with its frame (1104 x 794 at 0, 0 with its frame, on 1366 x 728 at 0, 0)");
}

// The window manager's title bar counts: a window filling the free area leaves its title bar, or
// its bottom row, off the screen.
TEST(PictureCheckTest, AWindowWhoseFrameLeavesTheScreenIsNamed) {
  QWidget window;
  window.setMinimumSize(testing_support::kShotScreenWidth, testing_support::kShotScreenHeight);
  window.show();
  QApplication::processEvents();
  EXPECT_NE(LayoutDefects(window).find("larger than the screen with its frame"), std::string::npos);
  window.setMinimumSize(0, 0);
  window.resize(1000, testing_support::kShotScreenHeight - core::kFrameAllowance.top());
  window.move(0, core::kFrameAllowance.top() / 2);
  EXPECT_NE(LayoutDefects(window).find("runs past the edge of the screen"), std::string::npos) << "half its title bar";
  window.move(core::kFrameAllowance.left(), core::kFrameAllowance.top());
  window.resize(1000,
                testing_support::kShotScreenHeight - core::kFrameAllowance.top() - core::kFrameAllowance.bottom());
  EXPECT_EQ(LayoutDefects(window), "");
}

// Every picture is also taken at a desktop's 125 % scale: a window whose least size fits the
// office screen but not the same screen at 125 % fails its picture test there.
TEST(PictureCheckTest, AWindowTooLargeAt125PercentFailsItsPicture) {
  for (const bool mended : {false, true}) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* esci = new QPushButton(QStringLiteral("Esci"));
    esci->setObjectName(QStringLiteral("Button_Esci"));
    esci->setMinimumSize(mended ? 1000 : 1200, mended ? 500 : 600);
    layout->addWidget(esci);
    QObject::connect(esci, &QPushButton::clicked, &window, &QWidget::close);
    if (mended) {
      EXPECT_TRUE(testing_support::SaveFormShot(window, QStringLiteral("PictureCheckScala")));
    } else {
      EXPECT_NONFATAL_FAILURE(testing_support::SaveFormShot(window, QStringLiteral("PictureCheckScala")),
                              "at 125 %: larger than the screen with its frame");
    }
    EXPECT_EQ(window.screen(), QGuiApplication::primaryScreen()) << "put back on the office screen";
  }
}

// A window that fits the screen but lies partly past its edge (placed, then moved or grown): the
// user cannot reach what lies beyond.
TEST(PictureCheckTest, AWindowPastTheEdgeOfTheScreenIsNamed) {
  QWidget window;
  window.resize(640, 400);
  window.show();
  QApplication::processEvents();
  for (const bool mended : {false, true}) {
    window.move(mended ? 100 : 900, 100);
    QApplication::processEvents();
    const std::string defects = LayoutDefects(window);
    if (mended)
      EXPECT_EQ(defects, "");
    else
      EXPECT_NE(defects.find("runs past the edge of the screen"), std::string::npos) << defects;
  }
}

// A text box showing the middle or the end of its text as its window opens is named: the user
// would take the part for the whole.
TEST(PictureCheckTest, ATextBoxNotAtTheStartOfItsTextIsNamed) {
  QWidget window;
  auto* box = new QTextEdit(&window);
  box->setObjectName(QStringLiteral("Editor_Testo"));
  QStringList lines;
  for (int i = 1; i <= 40; ++i) lines << QStringLiteral("Gentile Cliente, riga %1").arg(i);
  box->setPlainText(lines.join(u'\n'));
  box->setGeometry(0, 0, 300, 100);
  window.resize(320, 120);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(LayoutDefects(window), "");
  box->verticalScrollBar()->setValue(12);  // a first line cut in half
  const std::string defects = LayoutDefects(window);
  EXPECT_NE(defects.find("Editor_Testo is not scrolled to the start of its text"), std::string::npos) << defects;
}

// Every window's picture is taken on the screen of a small office: 1366 x 768 less a task bar, the
// window with its frame within it.
TEST(PictureCheckTest, TheTestsRunOnASmallOfficeScreen) {
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(),
            QSize(testing_support::kShotScreenWidth, testing_support::kShotScreenHeight));
}

// A page of controls taller than the screen scrolls inside its window, which fits the screen and
// keeps the page's last button in reach.
TEST(PictureCheckTest, ATallPageScrollsInAWindowThatFitsTheScreen) {
  QWidget window;
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  QPushButton* last = nullptr;
  for (int i = 1; i <= 30; ++i) column->addWidget(last = new QPushButton(QStringLiteral("Comando %1").arg(i)));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(core::ScrollingPage(page), 1);
  auto* close = new QPushButton(QStringLiteral("Chiudi"));
  layout->addWidget(close);
  window.resize(500, 1200);
  core::FitWindowToScreen(window);
  window.show();
  QApplication::processEvents();
  EXPECT_LE(window.height(),
            testing_support::kShotScreenHeight - core::kFrameAllowance.top() - core::kFrameAllowance.bottom());
  EXPECT_EQ(LayoutDefects(window), "");
  EXPECT_TRUE(window.rect().contains(QRect(close->mapTo(&window, QPoint()), close->size())));
  EXPECT_GE(last->width(), last->sizeHint().width()) << "the bar keeps its own room";
}
