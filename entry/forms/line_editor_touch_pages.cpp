// The line editor's "Touch-screen" and "Tastiera" pages.
#include "entry/forms/line_editor_touch_pages.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include "core/forms/grid_controls.h"
#include "entry/editor_page_showing.h"
#include "entry/forms/cash_book_posting_frame.h"
#include "entry/forms/line_editor_commands.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"
#include "entry/touch_keypad.h"

namespace entry {

namespace line_editor_touch_pages {

// A key for the finger: its caption wrapped over lines when long, larger when it is one sign;
// it never takes the focus from the grid.
QPushButton* MakeTouchKey(TFormMfat3& form, const TouchKey& key) {
  auto* b = new QPushButton;
  b->setObjectName(key.name);
  b->setToolTip(key.hint);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);
  b->setMinimumSize(24, 24);
  if (key.caption.isEmpty() && key.text.isEmpty()) b->setIcon(b->style()->standardIcon(QStyle::SP_BrowserReload));
  if (!key.caption.isEmpty()) {
    auto* caption = new QLabel(key.caption);
    caption->setObjectName(key.name + QStringLiteral("_Caption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = caption->font();
    font.setPointSize(font.pointSize() + (key.caption.size() == 1 ? 8 : 1));
    font.setBold(key.caption.size() <= 7);
    caption->setFont(font);
    auto* inside = new QVBoxLayout(b);
    inside->setContentsMargins(3, 3, 3, 3);
    inside->addWidget(caption);
  }
  // Command keys are connected by the window through its commands table.
  if (key.action != TouchKeyAction::kCommand)
    QObject::connect(b, &QPushButton::clicked, &form, [&form, &key] { PressTouchKey(form, key); });
  return b;
}

// The grid's own font and row height, kept while touch mode enlarges them; the columns are sized
// again for texts of the new size.
void ApplyTouchLook(TFormMfat3& form, bool on) {
  QTableView& grid = *form.JvSg;
  constexpr const char* kPlainFont = "plainFont";
  constexpr const char* kPlainRowHeight = "plainRowHeight";
  if (on) {
    grid.setProperty(kPlainFont, grid.font());
    grid.setProperty(kPlainRowHeight, grid.verticalHeader()->defaultSectionSize());
    core::ApplyGridLook(grid, true);
  } else if (grid.property(kPlainFont).isValid()) {
    grid.setFont(grid.property(kPlainFont).value<QFont>());
    grid.verticalHeader()->setDefaultSectionSize(grid.property(kPlainRowHeight).toInt());
  }
  form.SetColumnWidths(false);
}

int PageIndex(int page) { return page - 1; }  // the pages are added in their order

}  // namespace line_editor_touch_pages

using namespace line_editor_touch_pages;

TouchKeypadPage::TouchKeypadPage(TFormMfat3& form) {
  for (const TouchKey& key : TouchKeypadKeys()) {
    QPushButton* b = MakeTouchKey(form, key);
    b->setParent(this);
    keys_.push_back(b);
  }
  setMinimumHeight(110);
}

void TouchKeypadPage::LayKeys() {
  for (const TouchKeyPlace& p : LayoutTouchKeypad(width(), height()))
    keys_[size_t(p.key)]->setGeometry(p.left, p.top, p.width, p.height);
}

void TouchKeypadPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayKeys();
}

TouchKeyboardPage::TouchKeyboardPage(TFormMfat3& form) {
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(2, 2, 2, 2);
  rows->setSpacing(2);
  for (const std::vector<TouchKey>& keys : TouchKeyboardRows()) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addStretch(1);
    for (const TouchKey& key : keys) {
      QPushButton* b = MakeTouchKey(form, key);
      b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
      // The space bar is as wide as six keys, Enter and backspace as two.
      const int span = key.text == QLatin1String(" ") ? 6 : key.caption.size() > 1 ? 2 : 1;
      b->setMinimumWidth(44 * span);
      row->addWidget(b, span);
    }
    row->addStretch(1);
    rows->addLayout(row, 1);
  }
}

void PressTouchKey(TFormMfat3& form, const TouchKey& key) {
  if (key.action == TouchKeyAction::kCommand) {
    RunLineEditorCommand(form, key.name);
    return;
  }
  const TouchCursor at =
      PressTouchEditingKey(EditorLines(), key, {form.CurrentColumn(), form.CurrentRow()}, CurrentLineEntryOptions());
  if (key.action == TouchKeyAction::kEnter) form.FlushPendingEdits();
  form.SetCursor(at.column, at.row);
}

void SetLineEditorTouchMode(TFormMfat3& form, bool on) {
  if (SwitchTouchMode(on)) ApplyTouchLook(form, on);
}

void ShowLineEditorPage(TFormMfat3& form, int page) {
  if (page == kPageDeadlines) {
    const int code = form.Edit1->text().trimmed().toInt();
    DeadlineCodeShown().code = code == 0 ? QString() : QString::number(code);
  }
  const PageShowing s = ShowEditorPage(page);
  if (s.touchChanged) ApplyTouchLook(form, LineGridEdit().TouchMode);
  if (s.layKeypad) {
    if (auto* keypad = dynamic_cast<TouchKeypadPage*>(form.PageControl1->widget(PageIndex(kPageTouch))))
      keypad->LayKeys();
  }
  if (s.postingFrame) {
    form.ApplyControlStates();
    form.FrameDatPnco1->AbilitaCompPnota();
  }
  if (s.deadlineCode) {
    if (auto* label = form.findChild<QLabel*>(QStringLiteral("Label_DescScad")))
      label->setText(DeadlineCodeShown().description);
  }
}

void InstallTouchGridClick(TFormMfat3& form) {
  QObject::connect(form.JvSg, &QAbstractItemView::clicked, &form, [&form](const QModelIndex& index) {
    QTabWidget& pages = *form.PageControl1;
    if (!LineGridEdit().TouchMode || !pages.isTabVisible(PageIndex(kPageTouch)) ||
        !ClickCallsTouchKeypad(index.column()))
      return;
    if (pages.currentIndex() != PageIndex(kPageKeyboard)) pages.setCurrentIndex(PageIndex(kPageTouch));
    LineGridEdit().ReplaceOnNextKey = true;
  });
}

}  // namespace entry
