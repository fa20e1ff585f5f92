// The row information on the line editor's pages.
#include "entry/forms/row_info_pages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include "core/grid_utilities.h"
#include "documents/current_document.h"
#include "documents/document_lookup.h"
#include "entry/editor_summary.h"
#include "entry/line_editor_setup.h"
#include "entry/row_info_display.h"
#include "entry/row_info_labels.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/record_notes.h"

namespace entry {

namespace row_info_pages {

constexpr int kInfoRows = 9;  // label pairs a column of the "Info" page
constexpr int kGreen = 0x008000;
constexpr int kRed = 0x0000FF;

QLabel* NewLabel(const QString& name, const QString& text = QString()) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  return l;
}

QString Colour(int bgr) { return core::ColourFromWindows(bgr).name(); }

void SetLabelColours(QLabel& label, int text, int background) {
  QString style = QStringLiteral("color: %1;").arg(Colour(text));
  if (background >= 0) style += QStringLiteral(" background: %1;").arg(Colour(background));
  // The row's information is shown again at every move in the grid: a style sheet set anew
  // polishes the label again even when it is the same.
  if (label.styleSheet() != style) label.setStyleSheet(style);
}

}  // namespace row_info_pages

using namespace row_info_pages;

void AddTotalsPageInfoLabels(QGridLayout& grid, int row) {
  for (const InfoLabel& l : InfoLabels()) {
    if (l.page != kPageTotals) continue;
    const QString caption = InfoCaptionName(l);
    if (l.captionName == nullptr) {
      if (*l.caption) {
        grid.addWidget(NewLabel(caption, QString::fromUtf8(l.caption)), row, 0);
        grid.addWidget(NewLabel(QLatin1String(l.name)), row++, 1);
      } else {
        grid.addWidget(NewLabel(QLatin1String(l.name)), row++, 0, 1, 2);
      }
      continue;
    }
    auto* value = NewLabel(QLatin1String(l.name));
    // The caption label is the page's own; its value goes beside it.
    for (int r = 0; r < grid.rowCount(); ++r) {
      QLayoutItem* item = grid.itemAtPosition(r, 0);
      if (item && item->widget() && item->widget()->objectName() == caption) grid.addWidget(value, r, 1);
    }
  }
}

QWidget* BuildRowInfoPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setVerticalSpacing(2);
  int i = 0;
  for (const InfoLabel& l : InfoLabels()) {
    if (l.page != kPageInfo) continue;
    const int row = i % kInfoRows, column = (i / kInfoRows) * 2;
    grid->addWidget(NewLabel(InfoCaptionName(l), QString::fromUtf8(l.caption)), row, column);
    grid->addWidget(NewLabel(QLatin1String(l.name)), row, column + 1);
    ++i;
  }
  const int below = std::min(i, kInfoRows);
  grid->addWidget(NewLabel(QStringLiteral("Label_InfoTotale")), below, 0, 1, 4);
  grid->addWidget(NewLabel(QStringLiteral("Label_Fido")), below, 4, 1, 2);
  QPushButton* view = masters::MakePushButton(QStringLiteral("Visualizza Articolo"));
  view->setObjectName(QStringLiteral("Button_VisArt"));
  const int last = ((i + kInfoRows - 1) / kInfoRows) * 2;
  grid->addWidget(view, 0, last);
  // The article's notes, read while "Vis." is ticked.
  auto* notes = new QGroupBox(QStringLiteral(" Note "));
  notes->setObjectName(QStringLiteral("GroupBox_Note"));
  auto* notesLayout = new QVBoxLayout(notes);
  notesLayout->setContentsMargins(4, 2, 4, 4);
  auto* shown = new QCheckBox(QStringLiteral("Vis."));
  shown->setObjectName(QStringLiteral("CheckBox_VisNote"));
  // The notes written into the lines below the row, as "Riporta Nota nel dettaglio" does.
  QPushButton* insert = masters::MakePushButton(QStringLiteral("Ins. in dettaglio"));
  insert->setObjectName(QStringLiteral("Button_InsNota"));
  auto* notesTop = new QHBoxLayout;
  notesTop->addWidget(shown);
  notesTop->addStretch(1);
  notesTop->addWidget(insert);
  notesLayout->addLayout(notesTop);
  auto* text = new QTextEdit;
  text->setObjectName(QStringLiteral("RichEdit_Note"));
  text->setReadOnly(true);
  notesLayout->addWidget(text, 1);
  grid->addWidget(notes, 1, last, below, 2);
  grid->setColumnStretch(last + 1, 1);
  grid->setRowStretch(below + 1, 1);
  return page;
}

QWidget* BuildRowSummaryPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setVerticalSpacing(1);
  // The rows of an empty document give the page its labels.
  const QList<SummaryRow> rows = ComputeEditorSummary(documents::Rec_TestFatt2v{}, {}, {}, {});
  constexpr int kRowsPerColumn = 8;
  int i = 0;
  for (const SummaryRow& row : rows) {
    // The four VAT rows take a column of their own.
    if (QChar(QLatin1String(row.name).back()).isDigit() && i < 2 * kRowsPerColumn) i = 2 * kRowsPerColumn;
    const int r = i % kRowsPerColumn, c = (i / kRowsPerColumn) * 2;
    grid->addWidget(NewLabel(QStringLiteral("Cap_") + QLatin1String(row.name)), r, c);
    QLabel* value = NewLabel(QLatin1String(row.name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, r, c + 1);
    // Never narrower than its figure: an empty one keeps the column's width.
    grid->setColumnMinimumWidth(c + 1, 80);
    ++i;
  }
  const int columns = ((i + kRowsPerColumn - 1) / kRowsPerColumn) * 2;
  auto* notes = new QTextEdit;
  notes->setObjectName(QStringLiteral("Memo_Riep"));
  grid->addWidget(notes, 0, columns, kRowsPerColumn, 1);
  grid->setColumnStretch(columns, 1);
  return page;
}

void ShowRowNotes(QWidget& root, const RowInfoView& v) {
  auto* group = root.findChild<QGroupBox*>(QStringLiteral("GroupBox_Note"));
  auto* shown = root.findChild<QCheckBox*>(QStringLiteral("CheckBox_VisNote"));
  auto* text = root.findChild<QTextEdit*>(QStringLiteral("RichEdit_Note"));
  if (!group || !shown || !text) return;
  const storage::PuntElem article =
      v.found && shown->isChecked() && !group->isHidden() ? documents::FindArticle(v.code, 1) : nullptr;
  text->setPlainText(
      article ? masters::LoadRecordNotes(article->CodiceInt, storage::ArticlesArchive()).join(QLatin1Char('\n'))
              : QString());
}

void ShowRowInfoLabels(QWidget& root, const RowInfoView& v) {
  const QMap<QString, InfoLabelState> states = RowInfoLabelTexts(v);
  const QMap<QString, int> colours = ApplyInfoLabelColours();
  for (const InfoLabel& l : InfoLabels()) {
    const InfoLabelState& s = states[QLatin1String(l.name)];
    auto* value = root.findChild<QLabel*>(QLatin1String(l.name));
    auto* caption = root.findChild<QLabel*>(InfoCaptionName(l));
    if (value == nullptr) continue;
    QString text = s.text;
    if (QLatin1String(l.name) == QLatin1String("Label_InfoForn") && value->parentWidget()) {
      const QWidget& page = *value->parentWidget();
      const int room = page.width() - value->x() - 4;
      text =
          ShortenSuppliers(text, [&](const QString& t) { return value->fontMetrics().horizontalAdvance(t) <= room; });
    }
    value->setText(text);
    value->setVisible(s.visible);
    SetLabelColours(*value, colours.value(QLatin1String(l.name)), s.background);
    if (caption == nullptr) continue;
    if (!s.caption.isEmpty()) caption->setText(s.caption);
    caption->setVisible(s.visible);
    SetLabelColours(*caption, colours.value(InfoCaptionName(l)), s.background);
  }
  if (auto* stock = root.findChild<QLabel*>(QStringLiteral("Label_Qta"))) {
    stock->setToolTip(v.stockHint);
    stock->setCursor(Qt::PointingHandCursor);
  }
  if (auto* list = root.findChild<QLabel*>(QStringLiteral("Cap_Label_InfoListino"))) list->setToolTip(v.priceListHint);
  if (auto* mark = root.findChild<QLabel*>(QStringLiteral("Label_Contrassegno"))) mark->setText(v.lineMarkText);
  for (const char* name : {"Label_InfoTotale", "Label_TotScad"})
    if (auto* total = root.findChild<QLabel*>(QLatin1String(name))) total->setText(v.totalLine);
  if (auto* credit = root.findChild<QLabel*>(QStringLiteral("Label_Fido"))) {
    credit->setText(v.creditText);
    SetLabelColours(*credit, v.creditNegative ? kRed : kGreen, -1);
  }
}

void ShowRowSummary(QWidget& root) {
  for (const SummaryRow& row : CurrentEditorSummary()) {
    auto* caption = root.findChild<QLabel*>(QStringLiteral("Cap_") + QLatin1String(row.name));
    auto* value = root.findChild<QLabel*>(QLatin1String(row.name));
    if (caption == nullptr || value == nullptr) continue;
    caption->setText(row.caption);
    caption->setEnabled(row.enabled);
    value->setText(row.value);
    caption->setVisible(row.visible);
    value->setVisible(row.visible);
  }
}

}  // namespace entry
