// The electronic-document viewer window.
#include "einvoice/forms/electronic_document_viewer_form.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/screen_fit.h"
#include "core/system_data.h"
#include "core/window_positions.h"

namespace einvoice {
namespace electronic_document_viewer_form_detail {

// The key of the stored window position. PlaceWindow loads and done saves under it, so a change
// here loses the positions users already have.
const QString kFormName = QStringLiteral("TFormVsXml3");
constexpr int kInitialAttachmentRows = 3;
// The widest an attachment column may open, counted in letters "n" of the grid's font.
constexpr int kMaxColumnChars = 45;

// Appends the page after the existing ones, so the order of the constructor's calls fixes the
// indices that TabOf returns. Moving or inserting a page means changing TabOf too.
QWidget* Page(QTabWidget* tabs, const QString& caption) {
  auto* page = new QWidget(tabs);
  tabs->addTab(page, caption);
  return page;
}

}  // namespace electronic_document_viewer_form_detail

// Builds the pages empty and connects their controls; the content arrives with ShowView. Each
// control is created before the connection whose handler uses it.
TFormVsXml3::TFormVsXml3(QWidget* parent) : QDialog(parent) {
  namespace d = electronic_document_viewer_form_detail;
  setWindowTitle(QStringLiteral("Visualizza Documento Elettronico"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1);

  // "XML sorgente": the text and the row and column inspector.
  QWidget* source = d::Page(PageControl1, QStringLiteral("XML sorgente"));
  auto* sourceLayout = new QVBoxLayout(source);
  auto* inspector = new QHBoxLayout;
  SpinRiga = new QSpinBox(source);
  SpinColonna = new QSpinBox(source);
  for (QSpinBox* spin : {SpinRiga, SpinColonna}) spin->setRange(0, 9999999);
  EditRiga = new QLineEdit(source);
  EditCarattere = new QLineEdit(source);
  EditCarattere->setMaximumWidth(40);
  LabelCodice = new QLabel(source);
  LabelCodice->setMinimumWidth(40);
  for (QLineEdit* edit : {EditRiga, EditCarattere}) edit->setReadOnly(true);
  inspector->addWidget(new QLabel(QStringLiteral("Riga"), source));
  inspector->addWidget(SpinRiga);
  inspector->addWidget(new QLabel(QStringLiteral("Colonna"), source));
  inspector->addWidget(SpinColonna);
  inspector->addWidget(EditRiga, 1);
  inspector->addWidget(EditCarattere);
  inspector->addWidget(LabelCodice);
  MemoSorgente = new QPlainTextEdit(source);
  MemoSorgente->setReadOnly(true);
  // Without wrapping, each line of the text takes one line on screen, which keeps rows countable
  // for the inspector above.
  MemoSorgente->setLineWrapMode(QPlainTextEdit::NoWrap);
  sourceLayout->addLayout(inspector);
  sourceLayout->addWidget(MemoSorgente);
  connect(SpinRiga, &QSpinBox::valueChanged, this, [this] { InspectorChange(); });
  connect(SpinColonna, &QSpinBox::valueChanged, this, [this] { InspectorChange(); });

  // "XML": the node tree.
  QWidget* tree = d::Page(PageControl1, QStringLiteral("XML"));
  auto* treeLayout = new QVBoxLayout(tree);
  TreeXml = new QTreeWidget(tree);
  TreeXml->setHeaderHidden(true);
  LabelXmlPath = new QLabel(tree);
  treeLayout->addWidget(TreeXml);
  treeLayout->addWidget(LabelXmlPath);

  // "XSLT Stylesheet".
  QWidget* xslt = d::Page(PageControl1, QStringLiteral("XSLT Stylesheet"));
  auto* xsltLayout = new QVBoxLayout(xslt);
  MemoXslt = new QPlainTextEdit(xslt);
  MemoXslt->setReadOnly(true);
  MemoXslt->setLineWrapMode(QPlainTextEdit::NoWrap);
  LabelXslPath = new QLabel(xslt);
  xsltLayout->addWidget(MemoXslt);
  xsltLayout->addWidget(LabelXslPath);

  // "Documento": the HTML result, printed from its context menu.
  QWidget* document = d::Page(PageControl1, QStringLiteral("Documento"));
  auto* documentLayout = new QVBoxLayout(document);
  auto* documentBar = new QHBoxLayout;
  LabelStampa = new QLabel(
      QStringLiteral("   Per stampare fare clic con il pulsante destro del mouse e selezionare il comando Stampa "),
      document);
  BitBtn_CambiaFormato = new QPushButton(QStringLiteral("Cambia Formato"), document);
  BitBtn_CambiaFormato->setToolTip(
      QStringLiteral("Cambia il formato visualizzato della fattura xml da Ministeriale e Tabellare e viceversa"));
  documentBar->addWidget(LabelStampa, 1);
  documentBar->addWidget(BitBtn_CambiaFormato);
  WebBrowser1 = new QTextBrowser(document);
  // Received documents are untrusted: links are not followed.
  WebBrowser1->setOpenLinks(false);
  WebBrowser1->setOpenExternalLinks(false);
  // Replaces the browser's standard menu with the handler below, whose single entry leads to
  // PrintDocument.
  WebBrowser1->setContextMenuPolicy(Qt::CustomContextMenu);
  documentLayout->addLayout(documentBar);
  connect(BitBtn_CambiaFormato, &QPushButton::clicked, this, [this] { BitBtn_CambiaFormatoClick(); });
  connect(WebBrowser1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(WebBrowser1);
    menu.addAction(QStringLiteral("Stampa"), this, [this] { PrintDocument(); });
    menu.exec(WebBrowser1->mapToGlobal(at));
  });

  // A result that is not HTML takes the place of the browser on the same page.
  RichEdit1 = new QTextEdit(document);
  RichEdit1->setReadOnly(true);
  // Both views of the result share this stack, and ShowView picks the one on top. That is why
  // ViewerPage::Document and ViewerPage::RichText have the same tab.
  DocumentStack = new QStackedWidget(document);
  DocumentStack->addWidget(WebBrowser1);
  DocumentStack->addWidget(RichEdit1);
  documentLayout->addWidget(DocumentStack);

  // "Allegati".
  QWidget* attachments = d::Page(PageControl1, QStringLiteral("Allegati"));
  auto* attachmentsLayout = new QVBoxLayout(attachments);
  GridAllegati = new QTableWidget(d::kInitialAttachmentRows, 5, attachments);
  core::SetGridTab(*GridAllegati, core::GridTab::NextControl);
  GridAllegati->setHorizontalHeaderLabels({QStringLiteral("Nome allegato"), QStringLiteral("Descrizione del documento"),
                                           QStringLiteral("Formattazione"), QStringLiteral("Algoritmo "),
                                           QStringLiteral("Nome file")});
  GridAllegati->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridAllegati->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridAllegati->setSelectionMode(QAbstractItemView::SingleSelection);
  GridAllegati->horizontalHeader()->setStretchLastSection(true);
  auto* attachmentButtons = new QHBoxLayout;
  Button_VisAllegato = new QPushButton(QStringLiteral("Visualizza allegato"), attachments);
  Button_VisAllegato->setToolTip(QStringLiteral("Consente di visualizzare il file allegato"));
  Button_EspAllegato = new QPushButton(QStringLiteral("Esporta allegato"), attachments);
  Button_EspAllegato->setToolTip(QStringLiteral("Consente di esportare e salvare il file allegato"));
  attachmentButtons->addWidget(Button_VisAllegato);
  attachmentButtons->addWidget(Button_EspAllegato);
  attachmentButtons->addStretch(1);
  attachmentsLayout->addWidget(GridAllegati);
  attachmentsLayout->addLayout(attachmentButtons);
  connect(Button_VisAllegato, &QPushButton::clicked, this, [this] { Button_VisAllegatoClick(); });
  connect(Button_EspAllegato, &QPushButton::clicked, this, [this] { Button_EspAllegatoClick(); });
  // Moving to another row can change whether an attachment is selected, since the grid also has
  // blank rows.
  connect(GridAllegati, &QTableWidget::itemSelectionChanged, this, [this] { UpdateAttachmentButtons(); });

  PlaceWindow();
  core::InvioPressesNothing(*this);
}

TFormVsXml3::~TFormVsXml3() = default;

// Translates a page into its tab index, which must follow the order in which the constructor adds
// the tabs. The last return serves only a value outside the listed cases and falls back to the
// document tab.
int TFormVsXml3::TabOf(ViewerPage page) {
  switch (page) {
    case ViewerPage::Source: return 0;
    case ViewerPage::Tree: return 1;
    case ViewerPage::Stylesheet: return 2;
    case ViewerPage::Document:
    case ViewerPage::RichText: return 3;
    case ViewerPage::Attachments: return 4;
  }
  return 3;
}

// Chooses the opening geometry in order of preference: the stored position, then a size taken from
// the main window when the opening mode asks for it, then a size taken from the primary screen.
void TFormVsXml3::PlaceWindow() {
  int width = 0, height = 0, top = 0, left = 0;
  if (core::LoadWindowPosition(electronic_document_viewer_form_detail::kFormName, width, height, top, left)) {
    setGeometry(left, top, width, height);
  } else if (core::WindowOpeningModeFromNumber(core::SystemData().WindowOpeningMode) ==
             core::WindowOpeningMode::InsideMainWindow) {
    const QRect main = core::CurrentPlacementScreen().mainWindow;
    // Leaves 12 pixels in each direction: a main window of 1200 by 800 gives 1188 by 788.
    setGeometry(left, top, main.width() - 12, main.height() - 12);
  } else {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // At most 1050 wide, and 45 less than the available height but at least 400. An area of 1920
    // by 1040 gives 1050 by 995; one of 1000 by 420 gives 1000 by 400, because 375 is under the
    // minimum.
    resize(area.width() > 1050 ? 1050 : area.width(), std::max(area.height() - 45, 400));
  }
  core::FitWindowToScreen(*this);  // a size kept on a larger screen
  // Keeps the values as they came from the load, not the geometry after fitting, because done
  // hands them to SaveWindowPosition beside the current ones.
  loadedWidth_ = width;
  loadedHeight_ = height;
  loadedTop_ = top;
  loadedLeft_ = left;
}

// Esc, the title bar's cross and "Cambia Formato" all end here, so the size is kept however the
// window closes.
void TFormVsXml3::done(int result) {
  // Saved before QDialog::done hides the window. The position goes in as top then left, hence y()
  // before x(), the same order as in the load.
  core::SaveWindowPosition(electronic_document_viewer_form_detail::kFormName, this->width(), this->height(), y(), x(),
                           loadedWidth_, loadedHeight_, loadedTop_, loadedLeft_);
  QDialog::done(result);
}

// Adds the entry and then, by recursion, its children, so the tree keeps the order and nesting of
// the view's entries. A null parent makes a top-level item; either way the new item belongs to the
// tree, which deletes it.
void TFormVsXml3::FillTree(QTreeWidgetItem* parent, const ViewerTreeEntry& entry) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeXml);
  item->setText(0, entry.label);
  for (const ViewerTreeEntry& child : entry.children) FillTree(item, child);
}

void TFormVsXml3::ShowView(const ElectronicDocumentView& view) {
  // The copy comes first because ListAttachments, the attachment buttons and the inspector read
  // view_ and not the argument. It also keeps the data available while the window is open.
  view_ = view;
  setWindowTitle(view.caption);
  MemoSorgente->setPlainText(view.sourceText);
  TreeXml->clear();
  for (const ViewerTreeEntry& entry : view.nodeTree) FillTree(nullptr, entry);
  TreeXml->expandAll();
  // An empty node tree has no first item to make current.
  if (TreeXml->topLevelItemCount() > 0) TreeXml->setCurrentItem(TreeXml->topLevelItem(0));
  LabelXmlPath->setText(view.xmlPath);
  MemoXslt->setPlainText(view.stylesheetText);
  LabelXslPath->setText(view.stylesheetPath);
  // The result is held as bytes and is read as UTF-8 for both views.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString result = utf8(view.result);
  // Set as plain text, so markup in a result that is not HTML appears literally instead of being
  // interpreted.
  RichEdit1->setPlainText(result);
  if (view.htmlOutput) WebBrowser1->setHtml(result);
  DocumentStack->setCurrentWidget(view.htmlOutput ? static_cast<QWidget*>(WebBrowser1) : RichEdit1);
  // The hint describes the browser's context menu, which is out of reach when the plain text is on
  // top.
  LabelStampa->setVisible(view.htmlOutput);
  BitBtn_CambiaFormato->setVisible(view.changeFormatVisible);
  PageControl1->setCurrentIndex(TabOf(view.activePage));
  ListAttachments();
}

// Refills the grid from view_ and hides the whole tab when there are no attachments. Three blank
// rows follow the list: no attachments give 3 rows, two give 5. Row r holds attachment r of the
// list, a match that SelectedAttachment relies on.
void TFormVsXml3::ListAttachments() {
  const std::vector<ViewerAttachment>& list = view_.attachments;
  const int rows = std::max(electronic_document_viewer_form_detail::kInitialAttachmentRows, int(list.size()) + 3);
  // Drops the cells of an earlier view but keeps the column headers, which only the constructor
  // sets.
  GridAllegati->clearContents();
  GridAllegati->setRowCount(rows);
  for (int row = 0; row < int(list.size()); ++row) {
    const ViewerAttachment& a = list[size_t(row)];
    const QString cells[] = {a.name, a.description, a.format, a.algorithm, QString()};
    for (int column = 0; column < 5; ++column) GridAllegati->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  PageControl1->setTabVisible(TabOf(ViewerPage::Attachments), !list.empty());
  if (!list.empty()) {
    GridAllegati->resizeColumnsToContents();
    // If an "n" is 8 pixels wide the limit is 360: a column fitted to 500 is cut to 360, one of
    // 200 stays. The loop leaves out the fifth column, which stretches to fill the grid.
    const int limit = GridAllegati->fontMetrics().horizontalAdvance(
        QString(electronic_document_viewer_form_detail::kMaxColumnChars, u'n'));
    for (int column = 0; column < 4; ++column)
      if (GridAllegati->columnWidth(column) > limit) GridAllegati->setColumnWidth(column, limit);
    // Makes the first attachment current, so the buttons have a target without a click.
    GridAllegati->selectRow(0);
  }
  // With an empty list no row gets selected above, so the buttons are not left to the selection
  // signal alone.
  UpdateAttachmentButtons();
}

// Returns the attachment's number counted from 1, with 0 for none, so callers can test it
// directly. With two attachments in five rows, rows 0 and 1 give 1 and 2; rows 2 to 4 and a
// missing current row (-1) give 0.
int TFormVsXml3::SelectedAttachment() const {
  const int row = GridAllegati->currentRow();
  return row >= 0 && row < int(view_.attachments.size()) ? row + 1 : 0;
}

// Both buttons need a selected attachment and the XML file still on disk. The file is looked up
// only when this runs, so one removed later goes unnoticed until the selection changes.
void TFormVsXml3::UpdateAttachmentButtons() {
  const bool on = SelectedAttachment() > 0 && QFileInfo::exists(view_.xmlPath);
  Button_VisAllegato->setVisible(on);
  Button_EspAllegato->setVisible(on);
}

void TFormVsXml3::BitBtn_CambiaFormatoClick() {
  // Set before closing, because ViewerWindow::run reads it as soon as exec returns.
  formatSwitched_ = true;
  close();
}

void TFormVsXml3::Button_VisAllegatoClick() {
  // A blank row gives 0 and nothing happens; otherwise the number passed on counts from 1.
  if (const int n = SelectedAttachment()) ViewAttachment(view_, n);
}

void TFormVsXml3::Button_EspAllegatoClick() {
  if (const int n = SelectedAttachment()) ExportAttachment(view_, n);
}

// Prints the browser's document, so it is offered only from the browser's menu. Cancelling the
// dialog prints nothing. The callback refers to the local printer and must therefore run before
// this method returns.
void TFormVsXml3::PrintDocument() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  core::PrintOnPrinter(printer, [&] {
    WebBrowser1->document()->print(&printer);
    return true;
  });
}

void TFormVsXml3::InspectorChange() {
  // Reads the text from view_ and not from the editor, which normalises line ends when it takes a
  // text. Either spin box brings control here, and all three outputs are refreshed together.
  const SourceInspection s = InspectSource(view_.sourceText, SpinRiga->value(), SpinColonna->value());
  EditRiga->setText(s.line);
  EditCarattere->setText(s.character);
  LabelCodice->setText(s.code);
}

namespace electronic_document_viewer_form_detail {

// Lets callers open the viewer through the abstract window without knowing the form. Each run
// builds a new form, blocks until it closes and returns true only if the user pressed the
// change-format button.
class ViewerWindow : public ElectronicDocumentViewerWindow {
 public:
  bool run(const ElectronicDocumentView& view) override {
    TFormVsXml3 form;
    form.ShowView(view);
    form.exec();
    return form.FormatSwitched();
  }
};

}  // namespace electronic_document_viewer_form_detail

void InstallElectronicDocumentViewerForm() {
  // Static because its address is handed over and must stay valid after this function returns. It
  // holds no data of its own, so successive runs share nothing through it.
  static electronic_document_viewer_form_detail::ViewerWindow window;  // the window, installed once for the run
  InstallElectronicDocumentViewerWindow(&window);
}

}  // namespace einvoice
