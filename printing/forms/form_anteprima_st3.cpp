// The graphic page preview of a text report, over Qt's print preview.
#include "printing/forms/form_anteprima_st3.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/text_box_tabs.h"
#include "core/forms/window_colours_form.h"
#include "core/number_format_rounding.h"
#include "core/rich_text.h"
#include "printing/forms/printer_device.h"

namespace printing {

namespace {

const QString kPagesFormName = QStringLiteral("FormAnteprimaSt3");
constexpr double kHalfInchMm = 12.7;
constexpr int kPageSpacing = 30;

// The reference lets SetPrintDialogRunner replace the stored runner in place. Until then it is an
// empty std::function, which RunPrintDialog tests as false.
PrintDialogRunner& InstalledPrintDialogRunner() {
  static PrintDialogRunner runner;  // the window, installed once for the run
  return runner;
}

QLabel* PagesBarLabel(const QString& text) { return new QLabel(text); }

// The range goes in before the value, because a fresh QSpinBox runs from 0 to 99 and would cut the
// zoom's starting 100 down to 99.
QSpinBox* PagesBarSpin(int low, int high, int value) {
  auto* spin = new QSpinBox;
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

}  // namespace

QPrinter& TextPrinter() { return ProgramPrinter(); }

// The result is the printer's orientation and not whether the dialog was confirmed: after a cancel
// it still reports the orientation the printer has.
bool RunTextPrinterSetup(QWidget* parent) {
  QPageSetupDialog dialog(&TextPrinter(), parent);
  dialog.exec();
  return TextPrinter().pageLayout().orientation() == QPageLayout::Landscape;
}

void SetPrintDialogRunner(PrintDialogRunner runner) { InstalledPrintDialogRunner() = std::move(runner); }

// An installed runner takes the place of exec entirely, and its answer is used as the
// confirmation.
bool RunPrintDialog(QPrintDialog& dialog) {
  if (InstalledPrintDialogRunner()) return InstalledPrintDialogRunner()(dialog);
  return dialog.exec() == QDialog::Accepted;
}

// Works on a clone, so laying the text out for the printer leaves the caller's document, usually
// the one open in the editor, as it was. Returns 0 when the painter can't start on the printer. An
// empty text still counts as one page.
int PaintTextPages(const QTextDocument& text, QPrinter& printer, bool drawMargins) {
  std::unique_ptr<QTextDocument> document(text.clone());
  // The layout has to measure fonts at the printer's resolution, since the page size below is in
  // the printer's device pixels. With screen metrics the lines and page breaks would not match the
  // paper.
  document->documentLayout()->setPaintDevice(&printer);
  const QRectF body(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
  document->setPageSize(body.size());
  // A QTextDocument has a margin of its own, which would be added to the printer's margins and
  // narrow the lines.
  document->setDocumentMargin(0);
  const int pages = std::max(1, document->pageCount());
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  for (int page = 0; page < pages; ++page) {
    // The painter starts on a page already open, so a new one is asked for only between pages.
    // Asking before the first would put out a blank sheet.
    if (page > 0) printer.newPage();
    painter.save();
    // Drawn before the translation below, so the outline falls on the edges of the current page. A
    // pen of width 0 stays one pixel wide at any resolution.
    if (drawMargins) {
      painter.setPen(QPen(Qt::lightGray, 0, Qt::DashLine));
      painter.drawRect(body);
    }
    // The laid-out text is one tall strip, and each page shows a slice of it. With a body 1000
    // high, page index 2 moves the strip up by 2000 and clips it to 2000-3000, so that slice lands
    // at the top of the sheet.
    painter.translate(0, -page * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * body.height(), body.width(), body.height());
    painter.setClipRect(context.clip);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.end();
  return pages;
}

TFormAnteprimaSt3::TFormAnteprimaSt3(QWidget* parent) : QDialog(parent) {
  setObjectName(kPagesFormName);
  setWindowTitle(QStringLiteral("Anteprima di stampa - "));
  Editor = new QTextEdit;
  Editor->setAcceptRichText(true);
  core::KeepTabTypingIn(*Editor);  // the text to print: Tab types a tab
  Editor->setFont(QFont(QStringLiteral("Courier New")));
  // The preview uses the same printer object as the real print, so paper, orientation and margins
  // set on it count for both.
  JvPreviewDoc1 = new QPrintPreviewWidget(&TextPrinter());
  JvPreviewDoc1->setObjectName(QStringLiteral("JvPreviewDoc1"));
  PageControl1 = new QTabWidget;
  PageControl1->addTab(Editor, QStringLiteral("Testo"));
  PageControl1->addTab(JvPreviewDoc1, QStringLiteral("Anteprima"));

  LabelView = PagesBarLabel(QStringLiteral("Visualizzare: "));
  ComboBox1 = new QComboBox;
  ComboBox1->addItems(
      {QStringLiteral("Altezza"), QStringLiteral("Larghezza"), QStringLiteral("Zoom"), QStringLiteral("Più pagine")});
  ComboBox1->setCurrentIndex(Larghezza);
  LabelZoom = PagesBarLabel(QStringLiteral("Zoom"));
  SpinZoom = PagesBarSpin(1, 500, 100);
  LabelColumns = PagesBarLabel(QStringLiteral("Colonne"));
  SpinColumns = PagesBarSpin(1, 10, 1);
  LabelRows = PagesBarLabel(QStringLiteral("Righe"));
  SpinRows = PagesBarSpin(1, 10, 1);
  CheckMargins = new QCheckBox;
  LabelMargins = PagesBarLabel(QStringLiteral("Margini"));
  LabelPages = PagesBarLabel(QStringLiteral("Pag. 0"));
  BtnImposta = new QPushButton(QStringLiteral("Imposta"));
  BtnStampa = new QPushButton(QStringLiteral("&Stampa"));
  BtnEsci = new QPushButton(QStringLiteral("&Esci"));

  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(bar);
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabelView, ComboBox1, LabelZoom, SpinZoom, LabelColumns, SpinColumns, LabelRows,
                                       SpinRows, CheckMargins, LabelMargins, LabelPages})
    row->addWidget(w);
  row->addStretch();
  row->addWidget(BtnImposta);
  row->addWidget(BtnStampa);
  row->addWidget(BtnEsci);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar);
  layout->addWidget(PageControl1, 1);
  const core::ShownWindowColours colours = core::CurrentWindowColours();
  core::PaintBackground(*this, colours.window);
  core::PaintBackground(*bar, colours.panel);

  // The pages are painted from the editor's current document at each request, so edits made under
  // "Testo" appear at the next rebuild. The outlines are drawn here only: StampaClick passes
  // false.
  connect(JvPreviewDoc1, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { PaintTextPages(*Editor->document(), *printer, drawMargins_); });
  // The view changes its own zoom when it fits a page, and this brings the new factor back into
  // the zoom box.
  connect(JvPreviewDoc1, &QPrintPreviewWidget::previewChanged, this, &TFormAnteprimaSt3::UpdateControls);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 1)
      ShowPreviewPage();
    else
      UpdateControls();
  });
  connect(ComboBox1, &QComboBox::activated, this, &TFormAnteprimaSt3::ScaleChosen);
  connect(SpinZoom, &QSpinBox::valueChanged, this, &TFormAnteprimaSt3::ZoomChanged);
  connect(SpinColumns, &QSpinBox::valueChanged, this, &TFormAnteprimaSt3::PagesGridChanged);
  connect(SpinRows, &QSpinBox::valueChanged, this, &TFormAnteprimaSt3::PagesGridChanged);
  connect(CheckMargins, &QCheckBox::toggled, this, &TFormAnteprimaSt3::MarginsToggled);
  // "Margini" is a separate label and not the check box's own text, so its clicks have to be
  // caught in eventFilter.
  LabelMargins->installEventFilter(this);
  connect(BtnImposta, &QPushButton::clicked, this, &TFormAnteprimaSt3::ImpostaClick);
  connect(BtnStampa, &QPushButton::clicked, this, &TFormAnteprimaSt3::StampaClick);
  connect(BtnEsci, &QPushButton::clicked, this, &QDialog::accept);
  ApplyPrinterMargins();
  resize(900, 680);
  core::InvioPressesNothing(*this);
}

void TFormAnteprimaSt3::LoadFile(const QString& fileName) {
  PathName = fileName;
  setWindowTitle(QStringLiteral("Anteprima di stampa - ") + QFileInfo(fileName).fileName());
  core::LoadRichTextFile(fileName, *Editor->document());
  Editor->moveCursor(QTextCursor::Start);
  Editor->document()->setModified(false);
  RebuildPreview();
}

// When the text page is showing, the tab change calls this method again through currentChanged.
// The nested call finds index 1 already set and goes no deeper.
void TFormAnteprimaSt3::ShowPreviewPage() {
  if (PageControl1->currentIndex() != 1) PageControl1->setCurrentIndex(1);  // comes back here
  RebuildPreview();
  UpdateControls();
}

// The scale must follow the update: updatePreview creates the page items afresh in Qt's own
// arrangement, which would undo the columns set by ArrangePages.
void TFormAnteprimaSt3::RebuildPreview() {
  JvPreviewDoc1->updatePreview();
  ApplyScale();
}

// The combo's entries stand in the order of the ScaleMode values, so its index selects the case
// directly. Width is also the fallback for an index outside the other cases.
void TFormAnteprimaSt3::ApplyScale() {
  switch (ComboBox1->currentIndex()) {
    case Altezza:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
      JvPreviewDoc1->fitInView();
      break;
    case Zoom:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
      JvPreviewDoc1->setZoomFactor(SpinZoom->value() / 100.0);
      break;
    case PiuPagine:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::AllPagesView);
      ArrangePages();
      break;
    default:
      JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
      JvPreviewDoc1->fitToWidth();
      ShowFirstPageTop();
      break;
  }
}

// QPrintPreviewWidget doesn't offer its scroll position, so its inner graphics view is looked up.
// If none is found nothing moves.
void TFormAnteprimaSt3::ShowFirstPageTop() {
  if (auto* view = JvPreviewDoc1->findChild<QGraphicsView*>())
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

// Qt sets out all the pages in a square of its own choice: here they go into the chosen columns,
// and the chosen rows of pages fill the view.
void TFormAnteprimaSt3::ArrangePages() {
  auto* view = JvPreviewDoc1->findChild<QGraphicsView*>();
  if (view == nullptr || view->scene() == nullptr) return;
  QList<QGraphicsItem*> pages;
  // Only top-level items are pages; their children are parts of a page and move with it. Ascending
  // stacking order gives items of equal height in the order they were added, which is the page
  // order.
  for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
    if (item->parentItem() == nullptr) pages.append(item);
  const int columns = SpinColumns->value();
  QRectF shown;
  for (int i = 0; i < pages.size(); ++i) {
    QGraphicsItem* page = pages[i];
    const QRectF box = page->boundingRect();
    // Pages fill a row from left to right before the next row starts: with 3 columns, index 4 goes
    // to column 1, row 1.
    const int column = i % columns, row = i / columns;
    page->setPos(column * (box.width() + kPageSpacing), row * (box.height() + kPageSpacing));
    // Only the first rows decide the zoom. With 2 columns and 1 row the first two pages fill the
    // view, and the later ones are placed below, within reach of scrolling.
    if (row < SpinRows->value()) shown |= page->sceneBoundingRect();
  }
  // The scene's rectangle limits scrolling, so it must follow the pages to their new places.
  view->scene()->setSceneRect(view->scene()->itemsBoundingRect());
  if (!shown.isEmpty()) view->fitInView(shown, Qt::KeepAspectRatio);
}

QList<QPointF> TFormAnteprimaSt3::pagePositions() const {
  QList<QPointF> positions;
  auto* view = JvPreviewDoc1->findChild<QGraphicsView*>();
  if (view == nullptr || view->scene() == nullptr) return positions;
  for (QGraphicsItem* page : view->scene()->items(Qt::AscendingOrder))
    if (page->parentItem() == nullptr) positions.append(page->sceneBoundingRect().topLeft());
  return positions;
}

void TFormAnteprimaSt3::ScaleChosen(int index) {
  ComboBox1->setCurrentIndex(index);
  ApplyScale();
  UpdateControls();
}

// The guard stops UpdateControls from being taken for the user. Fitting by width may give a factor
// of 0.8734, shown as 87; without the guard that write would switch the combo to Zoom and set the
// view to 0.87.
void TFormAnteprimaSt3::ZoomChanged(int percent) {
  if (syncing_) return;
  ComboBox1->setCurrentIndex(Zoom);
  JvPreviewDoc1->setViewMode(QPrintPreviewWidget::SinglePageView);
  JvPreviewDoc1->setZoomFactor(percent / 100.0);
  UpdateControls();
}

// Goes through ApplyScale and not ArrangePages directly, so a change made while another scale is
// chosen just applies that scale again.
void TFormAnteprimaSt3::PagesGridChanged() {
  if (syncing_) return;
  ApplyScale();
  UpdateControls();
}

void TFormAnteprimaSt3::MarginsToggled(bool on) {
  // Must be set before the rebuild: painting reads it, and UpdateControls, run by previewChanged,
  // writes it back into the check box.
  drawMargins_ = on;
  RebuildPreview();
}

// Each margin at least half an inch, or the printer's own when larger.
void TFormAnteprimaSt3::ApplyPrinterMargins() {
  // A local copy, switched to millimetres only to read the minimum margins in the unit of
  // kHalfInchMm. A printer minimum of 5 mm gives 12.7, one of 15 mm gives 15.
  QPageLayout layout = TextPrinter().pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF least = layout.minimumMargins();
  TextPrinter().setPageMargins(QMarginsF(std::max(kHalfInchMm, least.left()), std::max(kHalfInchMm, least.top()),
                                         std::max(kHalfInchMm, least.right()), std::max(kHalfInchMm, least.bottom())),
                               QPageLayout::Millimeter);
}

void TFormAnteprimaSt3::ImpostaClick() {
  RunTextPrinterSetup(this);
  // The dialog may have changed paper, orientation or margins, so the margins are worked out again
  // before the pages are laid out.
  ApplyPrinterMargins();
  RebuildPreview();
  UpdateControls();
}

// The page count comes from the preview, so the preview has to be up to date when this is called;
// StampaClick rebuilds it first.
void TFormAnteprimaSt3::PreparePrintDialog(QPrintDialog& dialog) const {
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);
  const int pages = pageCount();
  if (pages > 0) {
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  } else {
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  }
}

void TFormAnteprimaSt3::StampaClick() {
  RebuildPreview();
  QPrintDialog dialog(&TextPrinter(), this);
  PreparePrintDialog(dialog);
  if (!RunPrintDialog(dialog)) return;
  // The job reports success when at least one page was painted, and failure when the painter could
  // not start.
  core::PrintOnPrinter(TextPrinter(), [this] { return PaintTextPages(*Editor->document(), TextPrinter(), false) > 0; });
}

int TFormAnteprimaSt3::pageCount() const { return JvPreviewDoc1->pageCount(); }

// Control signals arrive during the calls that set the values, so raising syncing_ from start to
// end is enough to silence them. Controls that don't apply to the page or scale in view are
// hidden.
void TFormAnteprimaSt3::UpdateControls() {
  syncing_ = true;
  const bool preview = PageControl1->currentIndex() == 1;
  const int mode = ComboBox1->currentIndex();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelView, ComboBox1, CheckMargins, LabelMargins, LabelPages})
    w->setVisible(preview);
  LabelZoom->setVisible(preview && mode == Zoom);
  SpinZoom->setVisible(preview && mode == Zoom);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelColumns, SpinColumns, LabelRows, SpinRows})
    w->setVisible(preview && mode == PiuPagine);
  SpinZoom->setValue(core::RoundToInt(JvPreviewDoc1->zoomFactor() * 100));
  CheckMargins->setChecked(drawMargins_);
  LabelPages->setText(QStringLiteral("Pag. %1").arg(pageCount()));
  syncing_ = false;
}

bool TFormAnteprimaSt3::eventFilter(QObject* watched, QEvent* event) {
  // The event is still passed on to the base class, so the label handles the click as usual.
  if (watched == LabelMargins && event->type() == QEvent::MouseButtonRelease) CheckMargins->toggle();
  return QDialog::eventFilter(watched, event);
}

void TFormAnteprimaSt3::showEvent(QShowEvent* event) {
  place_ = core::RestoreWindowPosition(*this, kPagesFormName);
  QDialog::showEvent(event);
  // The view fits itself to its final size once shown: the first page from its top.
  QTimer::singleShot(0, this, [this] {
    // The scale is looked at again when the timer fires. Only the width view is moved, so a
    // position in another scale is left alone.
    if (ComboBox1->currentIndex() == Larghezza) ShowFirstPageTop();
  });
}

// Accepting and rejecting both end here, so the text is dropped and the position handed over
// whichever way the window closes.
void TFormAnteprimaSt3::done(int result) {
  Editor->clear();
  core::KeepWindowPosition(*this, kPagesFormName, place_);
  QDialog::done(result);
}

void ShowGraphicPreview(const QString& fileName) {
  TFormAnteprimaSt3 form;
  // The file goes in first because the preview is painted from the editor's text.
  form.LoadFile(fileName);
  form.ShowPreviewPage();
  form.exec();
}

}  // namespace printing
