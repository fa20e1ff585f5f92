// The line editor's "Touch-screen" and "Tastiera" pages.
#include "entry/forms/line_editor_touch_pages.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include "core/forms/grid_controls.h"
#include "core/grid_utilities.h"
#include "documents/document_kinds.h"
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

// A key for the finger whose caption always fits it: a caption of several words wraps over lines
// in a label on the key, a one-word caption is the key's own text; either takes a smaller font
// when the key is too narrow or too low for it, down to 6 points.
class TouchKeyButton : public QPushButton {
 public:
  explicit TouchKeyButton(const TouchKey& key) {
    QFont font = this->font();
    font.setPointSize(font.pointSize() + (key.caption.size() == 1 ? 8 : 1));
    font.setBold(key.caption.size() <= 7);
    largest_ = font.pointSize();
    if (key.caption.contains(QLatin1Char(' '))) {
      caption_ = new QLabel(key.caption, this);
      caption_->setObjectName(key.name + QStringLiteral("_Caption"));
      caption_->setAlignment(Qt::AlignCenter);
      caption_->setWordWrap(true);
      caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
      caption_->setFont(font);
    } else if (!key.caption.isEmpty()) {
      setFont(font);
      setText(key.caption);
    }
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    const QRect room = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (caption_) caption_->setGeometry(room);
    const QString text = caption_ ? caption_->text() : this->text();
    if (text.isEmpty()) return;
    QFont font = caption_ ? caption_->font() : this->font();
    for (int size = largest_; size >= kSmallest; --size) {
      font.setPointSize(size);
      if (Fits(font, text, room.size())) break;
    }
    if (caption_)
      caption_->setFont(font);
    else if (font != this->font())
      setFont(font);
  }

 private:
  static constexpr int kMargin = 3;
  static constexpr int kSmallest = 6;
  // Every word within the width and the wrapped lines within the height.
  static bool Fits(const QFont& font, const QString& text, const QSize& room) {
    const QFontMetrics metrics(font);
    const int width = room.width();
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (metrics.horizontalAdvance(word) > width) return false;
    }
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::AlignCenter | Qt::TextWordWrap, text);
    return needed.height() <= room.height();
  }
  QLabel* caption_ = nullptr;
  int largest_ = 0;
};

// A key for the finger; it never takes the focus from the grid.
QPushButton* MakeTouchKey(TFormMfat3& form, const TouchKey& key) {
  QPushButton* b = new TouchKeyButton(key);
  b->setObjectName(key.name);
  b->setToolTip(key.hint);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);
  b->setMinimumSize(24, 24);
  if (key.caption.isEmpty() && key.text.isEmpty()) b->setIcon(b->style()->standardIcon(QStyle::SP_BrowserReload));
  // Command keys are connected by the window through its commands table.
  if (key.action != TouchKeyAction::kCommand)
    QObject::connect(b, &QPushButton::clicked, &form, [&form, &key] { PressTouchKey(form, key); });
  return b;
}

// The grid's own font and row height, kept while touch mode enlarges them (once: the enlarged
// look is never taken for the plain one) and given back when it ends; the columns are sized
// again for texts of the new size.
void ApplyTouchLook(TFormMfat3& form, bool on) {
  QTableView& grid = *form.JvSg;
  constexpr const char* kPlainFont = "plainFont";
  constexpr const char* kPlainRowHeight = "plainRowHeight";
  const bool enlarged = grid.property(kPlainFont).isValid();
  if (on) {
    if (!enlarged) {
      grid.setProperty(kPlainFont, grid.font());
      grid.setProperty(kPlainRowHeight, grid.verticalHeader()->defaultSectionSize());
    }
    core::ApplyGridLook(grid, true);
  } else if (enlarged) {
    grid.setFont(grid.property(kPlainFont).value<QFont>());
    grid.verticalHeader()->setDefaultSectionSize(grid.property(kPlainRowHeight).toInt());
    grid.setProperty(kPlainFont, QVariant());
    grid.setProperty(kPlainRowHeight, QVariant());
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

void ApplyLineEditorGridLook(TFormMfat3& form, int documentKind) {
  // The window opens out of touch mode (closing leaves it): the plain look, which the touch pages
  // enlarge when shown.
  core::RestyleGrids(form);
  // The lines grid's room beyond its cells tells the document's kind apart.
  QPalette colours = form.JvSg->palette();
  colours.setColor(QPalette::Base, core::ColourFromWindows(documents::GetDocumentKindColor(documentKind)));
  form.JvSg->setPalette(colours);
}

void LeaveLineEditorTouchMode(TFormMfat3& form) {
  LeaveTouchMode();
  ApplyTouchLook(form, false);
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
