// The line editor's parts made from the commands table, the touch pages and the grid's keys: the
// window's class is declared below them, so these units include it and it includes none of them.
#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "entry/forms/line_editor_commands.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/line_editor_page_keys.h"
#include "entry/forms/line_editor_touch_pages.h"
#include "entry/forms/line_grid_keys.h"
#include "entry/forms/row_info_clicks.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_cursor.h"
#include "entry/line_grid_pages.h"
#include "entry/row_info_display.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

void TFormMfat3::installGridInput() {
  InstallLineGridKeys(*this);
  InstallTouchGridClick(*this);
}

void TFormMfat3::installPageInput() {
  InstallLineEditorPageKeys(*this);
  InstallRowInfoClicks(*this);
}

void TFormMfat3::RefreshRoundings() {
  if (const std::optional<RoundingGrid> rounding = ReadEditorPageFields(*this).rounding)
    RefreshEditorDisplay(*rounding);
  showRoundingGrid();
  ShowTotals();
}

QWidget* TFormMfat3::buildTouchPage(int page) {
  if (page == kPageTouch) return new TouchKeypadPage(*this);
  return new TouchKeyboardPage(*this);
}

void TFormMfat3::pageShown(int page) { ShowLineEditorPage(*this, page); }

void TFormMfat3::leaveTouchMode() { LeaveLineEditorTouchMode(*this); }

void TFormMfat3::applyGridLook(int documentKind) {
  ApplyLineEditorGridLook(*this, documentKind);
  fitRoundingGrid();
}

void TFormMfat3::layTouchKeys() {
  if (LineGridEdit().TouchMode) static_cast<TouchKeypadPage*>(PageControl1->widget(kPageTouch - 1))->LayKeys();
}

void TFormMfat3::buildMenus() {
  MainMenu1 = new QMenuBar(this);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QMap<QString, QMenu*> menus;
  // The menu of a path of captions, made on first use; submenus take their control names.
  std::function<QMenu*(const QString&)> menuOf = [&](const QString& path) -> QMenu* {
    QMenu*& menu = menus[path];
    if (menu) return menu;
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    menu = cut < 0 ? MainMenu1->addMenu(path) : menuOf(path.left(cut))->addMenu(path.mid(cut + 1));
    for (const LineEditorSubmenu& sub : LineEditorSubmenus()) {
      if (path == QString::fromUtf8(sub.path)) menu->menuAction()->setObjectName(QLatin1String(sub.name));
    }
    return menu;
  };
  for (const LineEditorCommand& c : LineEditorCommands()) {
    const QString place = QString::fromUtf8(c.place);
    if (place == QLatin1String("Panel1") || place == QLatin1String("ToolBar1") || place == QLatin1String("page"))
      continue;
    QMenu* menu = place == QLatin1String("PopupMenu1") ? PopupMenu1 : menuOf(place);
    QAction* a = menu->addAction(QString::fromUtf8(c.caption));
    a->setObjectName(QLatin1String(c.name));
    if (*c.key) a->setShortcut(QKeySequence(QString::fromLatin1(c.key)));
  }
}

void TFormMfat3::buildToolBar() {
  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar2 = new QToolBar;
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  std::vector<const LineEditorCommand*> tools;
  for (const LineEditorCommand& c : LineEditorCommands()) {
    if (QLatin1String(c.place) == QLatin1String("ToolBar1")) tools.push_back(&c);
  }
  // The first half of the tools on the upper row, the rest below.
  const size_t firstRow = (tools.size() + 1) / 2;
  for (size_t i = 0; i < tools.size(); ++i) {
    const LineEditorCommand& c = *tools[i];
    QAction* a = (i < firstRow ? ToolBar1 : ToolBar2)->addAction(QString::fromUtf8(c.caption));
    a->setObjectName(QLatin1String(c.name));
    if (const QString hint = LineEditorCommandHint(c); !hint.isEmpty()) a->setToolTip(hint);
  }
}

QWidget* TFormMfat3::buildButtonPanel() {
  Panel1 = masters::MakeGradientPanel(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(Panel1);
  for (const LineEditorCommand& c : LineEditorCommands()) {
    if (QLatin1String(c.place) == QLatin1String("Panel1")) {
      QPushButton* b = masters::MakePushButton(QString::fromUtf8(c.caption), LineEditorCommandHint(c));
      b->setObjectName(QLatin1String(c.name));
      row->addWidget(b);
    }
  }
  row->addStretch(1);
  // With several warehouses, the one new lines take, in view whatever the page: a click on
  // "Mag." or on the warehouse chooses it, on "Magazzini" the lines' warehouses.
  const std::tuple<const char*, const char*, const char*> warehouseLabels[] = {
      {"Label1_Mm", "Mag.", "Scelta Magazzino Attivo"},
      {"Label3_Mm", "", "Scelta Magazzino Attivo"},
      {"Label2_Mm", "Magazzini", ""}};  // its hint, the choice by side, comes with the document
  for (const auto& [name, caption, hint] : warehouseLabels) {
    auto* label = new QLabel(QString::fromUtf8(caption));
    label->setObjectName(QLatin1String(name));
    label->setToolTip(QString::fromUtf8(hint));
    label->setCursor(Qt::PointingHandCursor);
    label->hide();
    row->addWidget(label);
  }
  Label_Lung = new QLabel;
  Label_Lung->setObjectName(QStringLiteral("Label_Lung"));
  Label_Lung->setToolTip(QStringLiteral("Lunghezza della descrizione / caratteri per riga"));
  row->addWidget(Label_Lung);
  return Panel1;
}

// Every menu item, tool and button of the table runs through RunLineEditorCommand.
void TFormMfat3::connectCommands() {
  for (const LineEditorCommand& c : LineEditorCommands()) {
    const QString name = QLatin1String(c.name);
    auto run = [this, name] { RunLineEditorCommand(*this, name); };
    if (auto* a = findChild<QAction*>(name)) {
      connect(a, &QAction::triggered, this, run);
    } else if (auto* b = findChild<QAbstractButton*>(name)) {
      connect(b, &QAbstractButton::clicked, this, run);
    }
  }
}

}  // namespace entry
