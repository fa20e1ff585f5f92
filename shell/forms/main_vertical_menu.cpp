// The main window's vertical menu.
#include "shell/forms/main_vertical_menu.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/forms/main_menus.h"
#include "shell/forms/main_window.h"
#include "shell/forms/page_styles.h"
#include "shell/main_menu_layout.h"
#include "shell/main_window_state.h"

namespace core {

namespace main_vertical_menu_form {

// The frame, the layout's 4-pixel margins and any vertical scroll bar come out of this width, so
// two buttons in a row each get less than 100 pixels.
constexpr int kPaneWidth = 200;
constexpr int kButtonHeight = 24;

QToolButton* NewPaneButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  // One style object serves all the pane's buttons. setStyle takes no ownership, so the shared
  // style has to outlive them.
  button->setStyle(&main_window_form::PageToolbarStyle::shared());
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setFont(QFont(QStringLiteral("Arial"), 8));
  button->setFixedHeight(kButtonHeight);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

}  // namespace main_vertical_menu_form

using namespace main_vertical_menu_form;

// Makes only the page buttons and an empty column per page, so showPage, setPagesVisible and
// shownPage work before build() has run. The groups come with the first sync() that finds the pane
// shown.
VerticalMenuPane::VerticalMenuPane(TForm1& form, QWidget* parent) : QFrame(parent), form_(form) {
  setObjectName(QStringLiteral("PanelMenuVert"));
  setFrameShape(QFrame::StyledPanel);
  setFixedWidth(kPaneWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  const std::pair<int, const char*> pages[] = {{RegistryPageTag, "Anagrafica"}, {SalesPageTag, "Vendite"}};
  pages_ = new QStackedWidget;
  for (const auto& [tag, caption] : pages) {
    QToolButton* b = NewPaneButton(this);
    b->setObjectName(QStringLiteral("PaginaMenuVert_") + QString::fromLatin1(caption));
    b->setText(QString::fromLatin1(caption));
    b->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    b->setCheckable(true);
    // A plain copy for the lambda to capture, as capturing a structured binding is not allowed
    // before C++20.
    const int page = tag;
    connect(b, &QToolButton::clicked, this, [this, page] { form_.activatePage(page); });
    layout->addWidget(b);
    pageButtons_.insert(tag, b);
    auto* w = new QWidget(pages_);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    pages_->addWidget(w);
    pageWidgets_.insert(tag, w);
  }
  // A window too low for a page's groups scrolls them rather than grow.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollMenuVert"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the pages follow the viewport's size. Without it the groups that build() adds later would
  // not enlarge the scrolled widget by themselves.
  scroll->setWidgetResizable(true);
  // The scroll area takes ownership of pages_, which was created without a parent.
  scroll->setWidget(pages_);
  layout->addWidget(scroll, 1);
}

// Must run once only: a second run would append every group and stretch again. The titles stay
// empty here, and sync() fills them.
void VerticalMenuPane::build() {
  // The buttons are made when the pane first shows: most installations keep it hidden.
  built_ = true;
  for (const VerticalMenuGroup& g : VerticalMenuGroups()) {
    QWidget* page = pageWidgets_.value(g.page);
    auto* group = new QWidget(page);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    auto* title = new QLabel(group);
    title->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    grid->addWidget(title, 0, 0, 1, 2);
    for (int i = 0; i < g.commands.size(); ++i) {
      QToolButton* b = NewPaneButton(group);
      const QString command = g.commands[i];
      b->setObjectName(QStringLiteral("MenuVert_") + command);
      // Not the toolbar's action: that hides, and so disables, with its toolbar group.
      if (QAction* action = MainMenuAction(form_, command); action && action->menu()) {
        // With InstantPopup a click opens the menu and runs no command. The menu stays owned
        // elsewhere, and whether there is one is decided only here, once.
        b->setMenu(action->menu());  // the "Xml" drop-down
        b->setPopupMode(QToolButton::InstantPopup);
      } else {
        connect(b, &QToolButton::clicked, this, [this, command] { RunVerticalMenuButton(command, form_); });
      }
      // Row 0 holds the title, so i = 3 lands in row 2, column 1. A lone button spans both
      // columns.
      grid->addWidget(b, 1 + i / 2, i % 2, 1, g.commands.size() == 1 ? 2 : 1);
      // Keyed by command alone: a command listed in two groups would leave only its later button
      // to be found and synced.
      buttons_.insert(g.commands[i], b);
    }
    static_cast<QVBoxLayout*>(page->layout())->addWidget(group);
    groups_ << group;
    titles_ << title;
  }
  // Added after the last group, so the spare height gathers below and the groups stay packed at
  // the top.
  for (QWidget* page : std::as_const(pageWidgets_)) static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

// Does nothing while the pane is hidden, so it has to be called again after the pane is shown.
void VerticalMenuPane::sync() {
  if (isHidden()) return;
  if (!built_) build();
  const std::vector<VerticalMenuGroup>& groups = VerticalMenuGroups();
  // Index i pairs a group with the widgets build() made for it, which holds only while
  // VerticalMenuGroups() keeps the same order and size.
  for (int i = 0; i < int(groups.size()); ++i) {
    const VerticalMenuGroup& g = groups[std::size_t(i)];
    bool any = false;
    for (const QString& command : g.commands) {
      const bool shown = VerticalMenuButtonShown(g, command);
      QToolButton* b = buttons_.value(command);
      if (const QAction* action = MainMenuAction(form_, command)) {
        // Unless set separately, iconText is the action's text without its mnemonic ampersand.
        b->setText(action->iconText());
        b->setToolTip(action->toolTip());
      }
      b->setEnabled(VerticalMenuButtonEnabled(command));
      b->setVisible(shown);
      any = any || shown;
    }
    titles_[i]->setText(VerticalMenuGroupTitle(g));
    // A group of one button ("Dettaglio", "Incassi") is told by its button, as on the toolbar.
    titles_[i]->setVisible(g.commands.size() > 1);
    // A group with no button shown disappears whole, title included.
    groups_[i]->setVisible(any);
  }
  showPage(form_.activePageTag());
}

void VerticalMenuPane::showPage(int tag) {
  // An unknown tag leaves the current page and the ticks as they are.
  if (!pageWidgets_.contains(tag)) return;
  pages_->setCurrentWidget(pageWidgets_.value(tag));
  for (auto it = pageButtons_.constBegin(); it != pageButtons_.constEnd(); ++it)
    it.value()->setChecked(it.key() == tag);
}

// Touches the buttons only; the page on show stays current.
void VerticalMenuPane::setPagesVisible(bool registry, bool sales) {
  pageButtons_.value(RegistryPageTag)->setVisible(registry);
  pageButtons_.value(SalesPageTag)->setVisible(sales);
}

// Looks the tag up backwards from the widget on show, giving 0 when no tag matches.
int VerticalMenuPane::shownPage() const { return pageWidgets_.key(pages_->currentWidget(), 0); }

}  // namespace core
