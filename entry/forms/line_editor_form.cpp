// TFormMfat3, the line editor.
#include "entry/forms/line_editor_form.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <initializer_list>

#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_dialogs.h"
#include "core/form_page_help_hook.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_cells.h"
#include "core/forms/typed_date_edit.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "documents/long_description.h"
#include "entry/article_list_files.h"
#include "entry/assign_total_dialog.h"
#include "entry/deadline_hooks.h"
#include "entry/detail_history.h"
#include "entry/document_dates.h"
#include "entry/document_editing_cycle.h"
#include "entry/editor_options.h"
#include "entry/forms/cash_book_posting_frame.h"
#include "entry/forms/editor_cell_painter.h"
#include "entry/forms/row_info_pages.h"
#include "entry/forms/totals_lock_group.h"
#include "entry/header_editor.h"
#include "entry/line_costs.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_form_rules.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_lines.h"
#include "entry/line_grid_pages.h"
#include "entry/linked_files.h"
#include "entry/long_description_lines.h"
#include "entry/posting_frame_store.h"
#include "entry/row_info_display.h"
#include "entry/row_information.h"
#include "masters/account_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/customer_price_list.h"
#include "masters/forms/category_controls.h"
#include "masters/forms/photo_frame.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/personal_price_list.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"

namespace entry {

namespace {

// The property holding a box's side help number.
constexpr char kEditorHelpNumber[] = "editorHelpNumber";

// The category lists of the four combos of " Per l'analisi dei dati " (the columns J to M).
constexpr int kComboLists[] = {6, 3, 4, 5};

constexpr const char* kTotalCaptions[] = {"Imponibile", "IVA", "Esente", "Sconti", "Ritenuta", "Totale"};
constexpr int kWithholdingTotal = 4;
// The grid's first rows and the pages' tabs: within a 1366 x 768 screen at a 150 % scale.
constexpr int kLineEditorLeastHeight = 420;

QLabel* NamedLabel(const char* name, const QString& text = QString()) {
  auto* l = new QLabel(text);
  l->setObjectName(QLatin1String(name));
  return l;
}
QCheckBox* NamedCheck(const char* name, const QString& text) {
  auto* c = new QCheckBox(text);
  c->setObjectName(QLatin1String(name));
  return c;
}
QPushButton* NamedButton(const char* name, const QString& text) {
  QPushButton* b = masters::MakePushButton(text);
  b->setObjectName(QLatin1String(name));
  return b;
}
// A button that may shrink to its caption where a page holds several groups side by side.
QPushButton* NarrowButton(const char* name, const QString& text) {
  QPushButton* b = NamedButton(name, text);
  b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 20);
  return b;
}

// The width of a rate's column of the rounding grid that shows its figures whole, at least that
// of a taxable amount of six figures.
int RoundingColumnWidth(const QFontMetrics& metrics, const QStringList& figures) {
  int widest = metrics.horizontalAdvance(QStringLiteral("999.999,99"));
  for (const QString& figure : figures) widest = std::max(widest, metrics.horizontalAdvance(figure));
  return widest + 10;
}

class LineWindow : public LineEditorWindow {
 public:
  LineEditorClose showLineEditor() override {
    TFormMfat3& form = LineEditorForm();
    form.ShowPreparedDocument();
    form.exec();
    form.KeepPostingFrame();
    // The editor's options and ticks go into the user's settings as the window was left.
    SaveEditorOptions(LineEditorSetup().EditorSalesSide, CurrentEditorOptions(form.ShownPage()));
    return form.closing();
  }
};

}  // namespace

TFormMfat3& LineEditorForm() {
  static TFormMfat3* form = new TFormMfat3;  // the window, installed once for the run
  return *form;
}

void InstallLineEditorForm() {
  static LineWindow window;  // the window, installed once for the run
  InstallLineEditorWindow(&window);
  InstallLineGridHooks();
}

TFormMfat3::TFormMfat3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormMfat3"));
  setWindowTitle(QStringLiteral("Dati dettaglio documento"));
  // The width follows the pages' least widths (a purchase document's posting switches widen
  // "Vari"), so no page is ever squeezed below what its texts need.
  setMinimumHeight(kLineEditorLeastHeight);
  buildMenus();
  buildToolBar();
  JvSg = new QTableView;
  JvSg->viewport()->installEventFilter(this);
  JvSg->setObjectName(QStringLiteral("JvSg"));
  core::SetUpGrid(*JvSg, {.readOnly = false, .styled = true});
  auto* cellPainter = new EditorCellPainter(JvSg, false);
  cellPainter->setTypingWatcher([this](int column, const QString& text) { ShowDescriptionLength(column, text, true); });
  JvSg->setItemDelegate(cellPainter);
  // A cell editor closed (Escape puts the stored text back) leaves the length of what the cell
  // now holds, not of what was being typed.
  connect(cellPainter, &QAbstractItemDelegate::closeEditor, this, [this] {
    const QModelIndex current = JvSg->currentIndex();
    ShowDescriptionLength(current.column(), EditorLines().cell(current.column(), current.row() + 1), false);
  });
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  // A column the user widens or narrows takes its room from the description, so the columns up
  // to the unit stay in view.
  connect(JvSg->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    // The description sized by the user is the width it takes back when there is room.
    if (!fittingColumns_ && frozenDescription_ && column == EditorColumnOf(kFieldDescription))
      frozenDescription_ = JvSg->columnWidth(column);
    if (!fittingColumns_ && IsEditorColumnKeptInView(column)) fitDescriptionColumn(false);
  });
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(JvSg->viewport()->mapToGlobal(at)); });
  installGridInput();
  Panel_Reso = new QLabel;
  Panel_Reso->setObjectName(QStringLiteral("Panel_Reso"));
  Panel_Reso->setStyleSheet(QStringLiteral("background: #ffd2d2; color: #800000; font-weight: bold; padding: 2px;"));
  static_cast<QLabel*>(Panel_Reso)->setAlignment(Qt::AlignCenter);
  Panel_Reso->hide();
  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // A page whose figures or texts would widen the window past its screen scrolls instead; the
  // touch pages lay their keys out to the room they have.
  auto addPage = [this](int page, QWidget* content, const QString& title) {
    content->setObjectName(EditorPageName(page));
    const bool touch = page == kPageTouch || page == kPageKeyboard;
    PageControl1->addTab(touch ? content : core::ScrollingPage(content, core::PageRoom::AsItNeeds), title);
  };
  addPage(kPageTotals, buildTotalsPage(), QStringLiteral("Totali"));
  addPage(kPageInfo, buildInfoPage(), QStringLiteral("Info"));
  addPage(kPageVarious, buildVariousPage(), QStringLiteral("Vari"));
  addPage(kPageCashBook, buildCashBookPage(), QStringLiteral("Prima Nota"));
  addPage(kPageDeadlines, buildDeadlinesPage(), QStringLiteral("Scadenze"));
  addPage(kPageSummary, buildSummaryPage(), QStringLiteral("Riepilogo"));
  addPage(kPageTouch, buildTouchPage(kPageTouch), QStringLiteral("Touch-screen"));
  addPage(kPageKeyboard, buildTouchPage(kPageKeyboard), QStringLiteral("Tastiera"));
  addPage(kPageOptions, buildOptionsPage(), QStringLiteral("Parametri"));
  // A grid on a page has its size only once the page shows.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    sizeColumns();
    pageShown(index + 1);
    if (index + 1 == kPageSummary) ShowRowSummary(*this);
  });
  auto* top = new QWidget;
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->setSpacing(0);
  topLayout->addWidget(Panel_Reso);
  topLayout->addWidget(JvSg, 1);
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(top);
  split->addWidget(PageControl1);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  // The tool bar's two rows close together, so the grid keeps its rows.
  auto* tools = new QWidget;
  auto* toolRows = new QVBoxLayout(tools);
  toolRows->setContentsMargins(0, 0, 0, 0);
  toolRows->setSpacing(0);
  for (QToolBar* bar : {ToolBar1, ToolBar2}) {
    bar->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    toolRows->addWidget(bar);
  }
  layout->addWidget(tools);
  layout->addWidget(split, 1);
  layout->addWidget(buildButtonPanel());
  connectCommands();
  // The pages' own keys and clicks, once every page is the window's.
  installPageInput();
  recalculation_ = new QTimer(this);
  recalculation_->setSingleShot(true);
  recalculation_->setInterval(0);
  connect(recalculation_, &QTimer::timeout, this, [this] { FlushPendingEdits(); });
  resize(1100, 720);
  core::InvioPressesNothing(*this);
}

QWidget* TFormMfat3::buildTotalsPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  GroupBox_Totali = new QGroupBox(QStringLiteral(" Totali "));
  GroupBox_Totali->setObjectName(QStringLiteral("GroupBox_Totali"));
  auto* totals = new QGridLayout(GroupBox_Totali);
  totals->setHorizontalSpacing(8);
  for (int i = 0; i < 6; ++i) {
    QLabel* caption =
        NamedLabel(QStringLiteral("Cap_Tot%1").arg(i).toLatin1().constData(), QString::fromUtf8(kTotalCaptions[i]));
    TotalValues[size_t(i)] = new QLabel;
    TotalValues[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (i == kWithholdingTotal) {  // "Rit.Acc. ..." names itself across both columns
      caption->setParent(GroupBox_Totali);
      caption->hide();
      totals->addWidget(TotalValues[size_t(i)], i % 3, (i / 3) * 2, 1, 2);
      continue;
    }
    totals->addWidget(caption, i % 3, (i / 3) * 2);
    totals->addWidget(TotalValues[size_t(i)], i % 3, (i / 3) * 2 + 1);
  }
  // A figure is never narrowed below its text (the window keeps the room for it); an empty
  // one keeps its column's width.
  for (int column : {1, 3}) totals->setColumnMinimumWidth(column, 64);
  totals->addWidget(NamedLabel("Label_Stato"), 3, 0, 1, 4);
  totals->setRowStretch(4, 1);
  auto* prices = new QGridLayout;
  Label9 = NamedLabel("Label9", QStringLiteral("Prezzo di vendita"));
  Label10 = NamedLabel("Label10", QStringLiteral("Prezzo scontato"));
  prices->addWidget(Label9, 0, 0);
  prices->addWidget(Label10, 1, 0);
  prices->addWidget(NamedLabel("Label15", QStringLiteral("Q.tà attuale")), 2, 0);
  prices->addWidget(NamedLabel("Label16", QStringLiteral("Q.tà minima")), 3, 0);
  prices->addWidget(NamedLabel("Label67", QStringLiteral("Impegnato")), 4, 0);
  auto* checks = new QVBoxLayout;
  CheckBox_Foto = recordedCheck("CheckBox_Foto", QStringLiteral("Foto"));
  CheckBox_Colori = recordedCheck("CheckBox_Colori", QStringLiteral("Colori"));
  CheckBox_ss = recordedCheck("CheckBox_ss", QStringLiteral("Sottoscorta"));
  checks->addWidget(CheckBox_Foto);
  connect(CheckBox_Foto, &QCheckBox::toggled, this, [this] { showPhotoFrame(); });
  checks->addWidget(CheckBox_Colori);
  checks->addWidget(CheckBox_ss);
  QCheckBox* vatBox = recordedCheck("CheckBox_Iva", QStringLiteral("IVA"));
  checks->addWidget(vatBox);
  for (QCheckBox* box : {CheckBox_Colori, CheckBox_ss, vatBox})
    connect(box, &QCheckBox::clicked, this, [this] { redoStockMarkers(); });
  // "sempre" beside "Nascondi dati", shown while the data are hidden: the hiding is kept for
  // every document.
  QCheckBox* hideBox = recordedCheck("CheckBox_Nasc", QStringLiteral("Nascondi dati"));
  QCheckBox* hideAlways = recordedCheck("CheckBox_NascSempre", QStringLiteral("sempre"));
  auto* hideRow = new QHBoxLayout;
  hideRow->addWidget(hideBox);
  hideRow->addWidget(hideAlways);
  hideRow->addStretch(1);
  checks->addLayout(hideRow);
  connect(hideBox, &QCheckBox::clicked, this, [this] {
    ShowHideAlwaysBox();
    ApplyControlStates();
    if (isVisible()) showRowInfo(false);
  });
  Label_InfoCli1 = NamedLabel("Label_InfoCli1");
  Label_InfoCli1->setStyleSheet(QStringLiteral("color: red;"));
  checks->addWidget(Label_InfoCli1);
  checks->addStretch(1);
  AddTotalsPageInfoLabels(*prices, 5);
  prices->setRowStretch(prices->rowCount(), 1);
  GroupBox_Analisi = new QGroupBox(QStringLiteral(" Per l'analisi dei dati "));
  GroupBox_Analisi->setObjectName(QStringLiteral("GroupBox_Analisi"));
  auto* analysis = new QGridLayout(GroupBox_Analisi);
  for (int i = 0; i < 4; ++i) {
    CategoryLabels[size_t(i)] = new QLabel;
    CategoryLabels[size_t(i)]->setObjectName(QStringLiteral("Label_Cat%1").arg(i + 1));
    CategoryCombos[size_t(i)] = new QComboBox;
    CategoryCombos[size_t(i)]->setMinimumWidth(140);
    analysis->addWidget(CategoryLabels[size_t(i)], i, 0);
    analysis->addWidget(CategoryCombos[size_t(i)], i, 1);
  }
  analysis->setRowStretch(4, 1);
  row->addWidget(GroupBox_Totali);
  row->addLayout(prices);
  row->addLayout(checks);
  row->addWidget(GroupBox_Analisi, 1);
  FrameVsFt1 = new masters::TFrameVsFt;
  FrameVsFt1->setObjectName(QStringLiteral("Panel_Foto"));
  FrameVsFt1->setFixedWidth(254);
  FrameVsFt1->hide();
  row->addWidget(FrameVsFt1);
  return page;
}

// A box whose tick the editor's logic reads from its record of the controls (IsControlChecked):
// every change of the tick is written there before any reaction to the click runs, and each
// document shows the box as the record holds it.
QAbstractButton* TFormMfat3::recordTick(QAbstractButton* box, const char* name) {
  const QString control = QLatin1String(name);
  box->setObjectName(control);
  connect(box, &QAbstractButton::toggled, this,
          [control](bool on) { LineEditorSetup().Controls[control].checked = on; });
  recordedTicks_.append(control);
  return box;
}

QCheckBox* TFormMfat3::recordedCheck(const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption);
  recordTick(box, name);
  return box;
}

// "Colori", "Sottoscorta", "IVA": the rows' markers of column 22 redone, the grid painted anew.
void TFormMfat3::redoStockMarkers() {
  if (!isVisible()) return;
  markRows();
  JvSg->viewport()->update();
}

void TFormMfat3::markRows() {
  const bool quiet = std::exchange(recalculating_, true);  // a marker is no edit of the line
  UpdateAllRowStockMarkers(EditorLines());
  recalculating_ = quiet;
}

QWidget* TFormMfat3::buildInfoPage() {
  QWidget* page = BuildRowInfoPage();
  connect(page->findChild<QCheckBox*>(QStringLiteral("CheckBox_VisNote")), &QCheckBox::toggled, this,
          [this] { ShowRowNotes(*this, ShownRowInfo()); });
  return page;
}

QWidget* TFormMfat3::buildSummaryPage() { return BuildRowSummaryPage(); }

QWidget* TFormMfat3::buildCashBookPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  FrameDatPnco1 = new TFrameDatPnco;
  FrameDatPnco1->setObjectName(QStringLiteral("FrameDatPnco1"));
  row->addWidget(FrameDatPnco1, 1);
  return page;
}

QWidget* TFormMfat3::buildVariousPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  GroupBox4 = new QGroupBox(QStringLiteral(" Date "));
  GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
  auto* dates = new QGridLayout(GroupBox4);
  dates->addWidget(NamedLabel("Label_Data1", QStringLiteral("Data di Registrazione")), 0, 0);
  DateTimePicker1 = new QLineEdit;
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  const int dateWidth = DateTimePicker1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16;
  DateTimePicker1->setMinimumWidth(dateWidth);
  dates->addWidget(DateTimePicker1, 0, 1);
  dates->addWidget(NarrowButton("Button_Data1", QStringLiteral("=")), 0, 2);
  dates->addWidget(NamedLabel("Label_Data2", QStringLiteral("Data di Competenza")), 1, 0);
  DateTimePicker2 = new QLineEdit;
  DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
  DateTimePicker2->setMinimumWidth(dateWidth);
  dates->addWidget(DateTimePicker2, 1, 1);
  for (QLineEdit* date : {DateTimePicker1, DateTimePicker2})
    core::TakeTypedDates(*date, core::EmptyTypedDate::StaysEmpty);
  dates->addWidget(NarrowButton("Button_Data2", QStringLiteral("=")), 1, 2);
  dates->addWidget(NamedLabel("Label_Pagato"), 2, 0, 1, 3);
  // The cursor row's print and transfer mark ("NON Stampare" ...).
  QLabel* mark = NamedLabel("Label_Contrassegno");
  mark->setStyleSheet(QStringLiteral("color: red;"));
  mark->setWordWrap(true);
  dates->addWidget(mark, 3, 0, 1, 3);
  auto* rounding = new QGroupBox(QStringLiteral(" Arrotondamento sui diversi imponibili "));
  auto* roundingLayout = new QVBoxLayout(rounding);
  JvSg_Arrot = new QTableWidget(2, 5);
  JvSg_Arrot->setObjectName(QStringLiteral("JvSg_Arrot"));
  core::SetUpGrid(*JvSg_Arrot,
                  {.readOnly = false, .tab = core::GridTab::NextCell});  // Enter or Tab refreshes the totals
  JvSg_Arrot->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  JvSg_Arrot->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);  // "Imponibile", "Arrotond."
  JvSg_Arrot->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 1px; }"));
  JvSg_Arrot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  JvSg_Arrot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  core::ApplyGridLook(*JvSg_Arrot, false);
  fitRoundingGrid();
  // Each rate's column holds a taxable amount of six figures whole (larger ones: showRoundingGrid).
  JvSg_Arrot->horizontalHeader()->setMinimumSectionSize(RoundingColumnWidth(JvSg_Arrot->fontMetrics(), {}));
  roundingLayout->addWidget(JvSg_Arrot);
  auto* totalRounding = new QHBoxLayout;
  totalRounding->addWidget(new QLabel(QStringLiteral("sul totale documento")));
  Edit_ArrtoTot = new QLineEdit;
  Edit_ArrtoTot->setObjectName(QStringLiteral("Edit_ArrotTot"));
  totalRounding->addWidget(Edit_ArrtoTot);
  roundingLayout->addLayout(totalRounding);
  auto* posting = new QGroupBox(QStringLiteral(" Contabilizzazione "));
  posting->setObjectName(QStringLiteral("GroupBox_Contab"));
  auto* postingLayout = new QVBoxLayout(posting);
  postingLayout->addWidget(NamedLabel("Label_Contab", QStringLiteral("Durante la contabilizzazione aggiornare:")));
  const std::pair<const char*, const char*> boxes[] = {{"CheckBox_Mag", "Magazzino"},
                                                       {"CheckBox_ec", "Estratto Conto"},
                                                       {"CheckBox_Pn", "Prima nota contabile"},
                                                       {"CheckBox_Sc", "Scadenze"}};
  for (int i = 0; i < 4; ++i) {
    PostingBoxes[size_t(i)] = NamedCheck(boxes[i].first, QString::fromUtf8(boxes[i].second));
    postingLayout->addWidget(PostingBoxes[size_t(i)]);
    connect(PostingBoxes[size_t(i)], &QCheckBox::toggled, this,
            [this, name = QString::fromUtf8(boxes[i].first)](bool on) {
              LineEditorSetup().Controls[name].checked = on;
              ApplyPostingOptions();
              ApplyControlStates();
            });
  }
  // Recorded as ticked: the editor's refreshes show the box as the user left it.
  postingLayout->addWidget(
      recordedCheck("CheckBox_conf", QStringLiteral("Chiedi conferma prima della contabilizzazione")));
  auto* linked = new QGroupBox(QStringLiteral(" Documenti collegati "));
  linked->setObjectName(QStringLiteral("GroupBox5"));
  auto* linkedLayout = new QVBoxLayout(linked);
  // The file number beside the caption, the three buttons below: the page holds three columns.
  auto* number = new QHBoxLayout;
  number->addWidget(NamedLabel("Label37", QStringLiteral("Restano")), 1);
  number->addWidget(new QLabel(QStringLiteral("File n.")));
  SpinEdit_Pos = new QSpinBox;
  SpinEdit_Pos->setObjectName(QStringLiteral("SpinEdit_Pos"));
  SpinEdit_Pos->setRange(1, 9);
  number->addWidget(SpinEdit_Pos);
  // The position chosen is the one every linked-file command works on.
  connect(SpinEdit_Pos, &QSpinBox::valueChanged, this, [this](int position) {
    LinkedFiles().Position = position;
    LineEditorSetup().Controls[QStringLiteral("SpinEdit_Pos")].value = position;
    ShowLinkedFileControls();
    ApplyControlStates();
  });
  linkedLayout->addLayout(number);
  linkedLayout->addWidget(NamedLabel("Label_DocColl"));
  auto* files = new QHBoxLayout;
  struct FileButton {
    const char* name;
    const char* caption;
    const char* hint;
  };
  for (const FileButton& b :
       {FileButton{"Button_InsFile", "Inserisci", ""},
        FileButton{"Button_VisFile", "Visualizza", "Visualizza il file (pdf) collegato al documento attivo"},
        FileButton{"Button_Pdf", "Doc.PDF", "Visualizza il documento in Pdf precedentemente creato"}}) {
    QPushButton* button = NarrowButton(b.name, QString::fromUtf8(b.caption));
    button->setToolTip(QString::fromUtf8(b.hint));
    files->addWidget(button);
  }
  linkedLayout->addLayout(files);
  linkedLayout->addStretch(1);
  auto* move = new QGroupBox(QStringLiteral(" Sposta "));
  move->setObjectName(QStringLiteral("GroupBox_Sposta"));
  auto* moveLayout = new QGridLayout(move);
  moveLayout->addWidget(new QLabel(QStringLiteral("N. righe")), 0, 0);
  SpinEdit_NumR = new QSpinBox;
  SpinEdit_NumR->setObjectName(QStringLiteral("SpinEdit_NumR"));
  SpinEdit_NumR->setRange(1, 999);
  moveLayout->addWidget(SpinEdit_NumR, 0, 1);
  Button_Su = NamedButton("Button_Su", QStringLiteral("Su"));
  Button_Giu = NamedButton("Button_Giu", QStringLiteral("Giù"));
  moveLayout->addWidget(Button_Su, 1, 0);
  moveLayout->addWidget(Button_Giu, 1, 1);
  TotalsLock = new TotalsLockGroup;
  auto lockChanged = [this] {
    documents::DocHeader().TpBloccaTot =
        quint8(TotalsLockValue(TotalsLock->CheckBox_BloccaTot->isChecked(), TotalsLock->CheckBox_IvaCent->isChecked()));
    applyTotalsLockState();
    showRowInfo(true);
  };
  connect(TotalsLock->CheckBox_BloccaTot, &QCheckBox::toggled, this, lockChanged);
  connect(TotalsLock->CheckBox_IvaCent, &QCheckBox::toggled, this, lockChanged);
  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox4);
  left->addWidget(move);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(rounding);
  right->addWidget(linked);
  row->addLayout(left);
  // The date and lock groups keep their least widths: the rest goes to the rounding grid.
  for (QWidget* narrow :
       {static_cast<QWidget*>(GroupBox4), static_cast<QWidget*>(move), static_cast<QWidget*>(TotalsLock)})
    narrow->setMaximumWidth(narrow->minimumSizeHint().width());
  row->addWidget(TotalsLock);
  row->addLayout(right, 1);
  row->addWidget(posting);
  return page;
}

QWidget* TFormMfat3::buildDeadlinesPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* group = new QGroupBox(QStringLiteral(" Importi scadenze "));
  group->setObjectName(QStringLiteral("GroupBox_ImpScad"));
  auto* form = new QGridLayout(group);
  form->addWidget(new QLabel(QStringLiteral("Codice scadenze")), 0, 0);
  Edit1 = new QLineEdit;
  Edit1->setObjectName(QStringLiteral("Edit1"));
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(Edit1);
  codeRow->addWidget(NarrowButton("SpeedButton_Scad", QStringLiteral("...")));
  codeRow->itemAt(1)->widget()->setToolTip(QStringLiteral("Visualizza tabella associata alle scadenze"));
  form->addLayout(codeRow, 0, 1);
  form->addWidget(NamedButton("Button_ScCl", QStringLiteral("Riporta ...")), 0, 2);
  form->addWidget(NamedLabel("Label_DescScad"), 0, 3);
  form->addWidget(NamedLabel("Label_Scadenzario", QStringLiteral("Scadenzario")), 1, 0);
  auto* schedule = new QSpinBox;
  schedule->setObjectName(QStringLiteral("SpinEdit5"));
  schedule->setRange(1, 9999);
  // The book chosen here stays when the control states are applied again.
  connect(schedule, &QSpinBox::valueChanged, this, [this](int book) {
    LineEditorSetup().Controls[QStringLiteral("SpinEdit5")].value = book;
    showScheduleName();
  });
  form->addWidget(schedule, 1, 1);
  form->addWidget(NamedLabel("Label_DescScadenzario"), 1, 2, 1, 2);
  auto* mode = new QGroupBox(QStringLiteral(" Calcolo rate "));
  mode->setObjectName(QStringLiteral("RadioGroup2"));
  auto* modeLayout = new QHBoxLayout(mode);
  auto* automatic = new QRadioButton(QStringLiteral("automatico"));
  auto* manual = new QRadioButton(QStringLiteral("manuale"));
  RadioGroup2 = {automatic, manual};
  automatic->setChecked(true);
  modeLayout->addWidget(automatic);
  modeLayout->addWidget(manual);
  form->addWidget(mode, 2, 0, 1, 3);
  QCheckBox* lockDeadlines = NamedCheck("CheckBox_BlocScad", QStringLiteral("Blocca il ricalcolo delle scadenze"));
  form->addWidget(lockDeadlines, 3, 0, 1, 3);
  connect(lockDeadlines, &QCheckBox::toggled, this, [](bool on) {
    LineEditorDeadlines().LockRecalculation = on;
    ComputeInstalments(true, false);
  });
  form->addWidget(NamedLabel("Label_Iva1rata", QStringLiteral("Riporta l’Imposta:")), 4, 0);
  ComboBox_Iva1rata = new QComboBox;
  ComboBox_Iva1rata->setObjectName(QStringLiteral("ComboBox_Iva1rata"));
  ComboBox_Iva1rata->addItems({QStringLiteral("su tutte le rate"), QStringLiteral("solo sulla prima rata"),
                               QStringLiteral("prima rata = imposta")});
  form->addWidget(ComboBox_Iva1rata, 4, 1);
  form->addWidget(recordedCheck("CheckBox_Memo", QStringLiteral("memorizza")), 4, 2);
  // The code typed (or chosen) shows the choice, and "Calcola", as soon as it asks for them.
  connect(Edit1, &QLineEdit::textChanged, this, [this] {
    ShowVatSplitChoice();
    ShowInstalmentButton();
  });
  // A code typed and confirmed takes effect at once: the page shows the instalments it gives.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] {
    if (!ConfirmTypedDeadlineCode(Edit1->text())) return;
    findChild<QLabel*>(QStringLiteral("Label_DescScad"))->setText(DeadlineCodeShown().description);
    ShowTitle();
  });
  Button3_CalcSc = NamedButton("Button3_CalcSc", QStringLiteral("Calcola"));
  form->addWidget(Button3_CalcSc, 5, 0);
  // The document's total the instalments share out: taxable + VAT = total.
  form->addWidget(NamedLabel("Label_TotScad"), 6, 0, 1, 4);
  JvSg_scad = new QTableView;
  JvSg_scad->setObjectName(QStringLiteral("JvSg_scad"));
  // Enter or Tab normalises a date (and its weekday) or an amount: Tab goes through the cells.
  core::SetUpGrid(*JvSg_scad, {.readOnly = false, .styled = true, .tab = core::GridTab::NextCell});
  JvSg_scad->setItemDelegate(new EditorCellPainter(JvSg_scad, true));
  core::SetTypedDateColumns(*JvSg_scad, {.columns = {kDeadlineDateColumn}, .empty = core::EmptyTypedDate::StaysEmpty});
  JvSg_scad->setModel(&DeadlineGrid());
  row->addWidget(group);
  row->addWidget(JvSg_scad, 1);
  connect(automatic, &QRadioButton::toggled, this, [this](bool on) {
    LineEditorDeadlines().AutomaticCalculation = on;
    ShowInstalmentButton();
  });
  connect(ComboBox_Iva1rata, &QComboBox::currentIndexChanged, this, [](int index) {
    LineEditorDeadlines().VatChoice = std::max(index, 0);
    LineEditorDeadlines().VatChoiceChosen = true;
    LineEditorSetup().Controls[QStringLiteral("ComboBox_Iva1rata")].value = LineEditorDeadlines().VatChoice;
    ComputeInstalments(true, false);
  });
  connect(Button3_CalcSc, &QPushButton::clicked, this, [] { ComputeInstalments(true, true); });
  return page;
}

// "Riporta l'Imposta:", its choice and "memorizza": only for a code of several instalments
// outside split payment.
void TFormMfat3::ShowVatSplitChoice() {
  const bool shown = IsFirstInstalmentVatBoxVisible(Edit1->text(), documents::DocHeader().SplitPaymentOk);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox_Iva1rata), findChild<QWidget*>(QStringLiteral("Label_Iva1rata")),
                     findChild<QWidget*>(QStringLiteral("CheckBox_Memo"))})
    w->setVisible(shown);
}

void TFormMfat3::ShowInstalmentButton() {
  Button3_CalcSc->setVisible(
      IsInstalmentButtonVisible(true, LineEditorDeadlines().AutomaticCalculation, Edit1->text()));
}

QWidget* TFormMfat3::buildOptionsPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* boxes = new QVBoxLayout;
  QList<QAbstractButton*> options = {
      recordedCheck("CheckBox_RicParz", QStringLiteral("Ricerca con parte del codice")),
      recordedCheck("CheckBox_RicDesc", QStringLiteral("Ricerca con parte della descrizione")),
      recordedCheck("CheckBox_RicQm0", QStringLiteral("Ricerca solo i prodotti con quantità > 0")),
      recordedCheck("CheckBox_InsNvo", QStringLiteral("Inserisci un nuovo Articolo se il codice digitato non esiste")),
      recordedCheck("CheckBox_Sostit", QStringLiteral("Nella sostituzione aggiorna Q.tà, Sc%, ...")),
      recordedCheck("CheckBox_Maiusc", QStringLiteral("Trasforma in maiuscolo codice e descrizione digitata")),
      recordedCheck("CheckBox_CalTot", QStringLiteral("Calcola il totale complessivo che si avrà nella stampa"))};
  for (QAbstractButton* box : options) boxes->addWidget(box);
  // Where a typed code goes in a new article's card ("Inserisci un nuovo Articolo ...").
  const QList<QAbstractButton*> presetBoxes = {recordedCheck("CheckBox_RipCod", QStringLiteral("Riporta su cod...")),
                                               recordedCheck("CheckBox_RipArt", QStringLiteral("articolo")),
                                               recordedCheck("CheckBox_RipBar", QStringLiteral("a barre")),
                                               recordedCheck("CheckBox_RipForn", QStringLiteral("fornitore"))};
  auto* presets = new QHBoxLayout;
  for (QAbstractButton* box : presetBoxes) presets->addWidget(box);
  presets->addStretch(1);
  boxes->addLayout(presets);
  // The amount-edit boxes: the choices below show only while the first is ticked.
  const QList<QAbstractButton*> amountBoxes = {
      recordedCheck("CheckBox_ModImp", QStringLiteral("Quando si modifica l'importo ricalcolare ... ")),
      recordTick(new QRadioButton(QStringLiteral("lo Sconto")), "RadioButton_ModImpSc"),
      recordTick(new QRadioButton(QStringLiteral("il Prezzo")), "RadioButton_ModImpPr"),
      recordedCheck("CheckBox_ModImpSc2", QStringLiteral("10+5..."))};
  boxes->addWidget(amountBoxes[0]);
  auto* modes = new QHBoxLayout;
  for (QAbstractButton* box : amountBoxes.mid(1)) modes->addWidget(box);
  modes->addStretch(1);
  boxes->addLayout(modes);
  boxes->addStretch(1);
  for (QAbstractButton* box : amountBoxes) {
    connect(box, &QAbstractButton::clicked, this, [this] {
      SetAmountEditMode(AmountEditModeOfBoxes());
      ApplyControlStates();
    });
  }
  for (QAbstractButton* box : options + presetBoxes + amountBoxes) {
    connect(box, &QAbstractButton::clicked, this, [this] {
      if (isVisible()) showRowInfo(false);
    });
  }
  RichEdit1p = new QTextEdit;
  RichEdit1p->setObjectName(QStringLiteral("RichEdit1p"));
  RichEdit1p->setReadOnly(true);
  row->addLayout(boxes);
  row->addWidget(RichEdit1p, 1);
  // The side help of the search, entry and amount-edit boxes, by the box's help number.
  const std::pair<const char*, int> helpNumbers[] = {
      {"CheckBox_RicParz", 1},      {"CheckBox_RicDesc", 2},      {"CheckBox_RicQm0", 3},    {"CheckBox_Sostit", 4},
      {"CheckBox_InsNvo", 8},       {"CheckBox_RipCod", 9},       {"CheckBox_RipArt", 9},    {"CheckBox_RipBar", 9},
      {"CheckBox_RipForn", 9},      {"CheckBox_Maiusc", 10},      {"CheckBox_CalTot", 12},   {"CheckBox_ModImp", 13},
      {"RadioButton_ModImpSc", 13}, {"RadioButton_ModImpPr", 13}, {"CheckBox_ModImpSc2", 13}};
  for (const auto& [name, number] : helpNumbers) {
    QWidget* box = page->findChild<QWidget*>(QLatin1String(name));
    box->setProperty(kEditorHelpNumber, number);
    box->setMouseTracking(true);
    box->installEventFilter(this);
  }
  RichEdit1p->viewport()->installEventFilter(this);
  return page;
}

void TFormMfat3::ShowEditorHelp(int n) { core::LoadFormPageHelpPanel(*RichEdit1p->document(), true, objectName(), n); }

void TFormMfat3::ApplyControlStates() { applyStates(LineEditorSetup().Controls); }

void TFormMfat3::applyStates(const ControlStates& states) {
  for (auto it = states.cbegin(); it != states.cend(); ++it) {
    const ControlState& s = it.value();
    if (it.key().startsWith(QLatin1String("TabSheet_"))) {
      if (!s.visible) continue;
      const bool visible = *s.visible;
      for (int i = 0; i < PageControl1->count(); ++i) {
        if (core::PageInside(PageControl1->widget(i))->objectName() == it.key())
          PageControl1->setTabVisible(i, visible);
      }
      continue;
    }
    if (auto* a = findChild<QAction*>(it.key())) {
      if (s.visible) a->setVisible(*s.visible);
      if (s.enabled) a->setEnabled(*s.enabled);
      if (s.caption) a->setText(*s.caption);
      if (s.hint) a->setToolTip(*s.hint);
      if (s.checked) {
        a->setCheckable(true);
        a->setChecked(*s.checked);
      }
      continue;
    }
    auto* w = findChild<QWidget*>(it.key());
    if (!w) continue;
    if (s.visible) w->setVisible(*s.visible);
    if (s.enabled) w->setEnabled(*s.enabled);
    if (s.hint) w->setToolTip(*s.hint);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (s.caption) b->setText(*s.caption);
      if (s.checked) {
        const QSignalBlocker quiet(b);
        b->setChecked(*s.checked);
      }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (s.caption) l->setText(*s.caption);
      if (s.textColour) {
        l->setStyleSheet(*s.textColour < 0
                             ? QString()
                             : QStringLiteral("color: %1;").arg(core::ColourFromWindows(*s.textColour).name()));
      }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (s.caption) g->setTitle(*s.caption);
    } else if (auto* n = qobject_cast<QSpinBox*>(w)) {
      if (s.value) n->setValue(*s.value);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      // The choice the logic holds already: shown, not taken again.
      const QSignalBlocker quiet(c);
      if (s.value) c->setCurrentIndex(*s.value);
    }
  }
}

void TFormMfat3::ShowPreparedDocument() {
  closing_ = {};
  JvSg->setModel(&EditorLines());
  JvSg_scad->setModel(&DeadlineGrid());
  disconnect(linesEdited_);
  linesEdited_ = connect(&EditorLines(), &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex& from, const QModelIndex&) { lineEdited(from.row() + 1); });
  for (int c = 0; c < kEditorGridColumns; ++c)
    if (IsHiddenEditorColumn(c)) JvSg->setColumnHidden(c, true);
  applyShowRules();
  // The recorded boxes show what the record holds: a box it never set is unticked.
  for (const QString& name : recordedTicks_) {
    ControlState& state = LineEditorSetup().Controls[name];
    if (!state.checked) state.checked = false;
  }
  ApplyControlStates();
  showScheduleName();
  // The rows' markers by the ticks shown; a long document's rows get theirs as they are visited.
  if (LineEditorSetup().FewLines) markRows();
  // The posting group shows only with its label (the posting kinds).
  findChild<QWidget*>(QStringLiteral("GroupBox_Contab"))->setVisible(IsControlVisible(QStringLiteral("Label_Contab")));
  // The banner spells the return document's name out, a blank after each letter.
  const QString returnName = documents::GetReturnDocumentName();
  QString spelled;
  for (const QChar c : returnName) spelled += c + QLatin1Char(' ');
  static_cast<QLabel*>(Panel_Reso)->setText(QStringLiteral("  >>> ") + spelled);
  Panel_Reso->setToolTip(returnName == QLatin1String("Nota di Credito")
                             ? QStringLiteral("Avvisa che si sta digitando una Nota di Credito")
                             : QStringLiteral("Avvisa che si sta digitando un DdT di Reso"));
  Panel_Reso->setVisible(documents::DocHeader().NotaCreditoOk && !returnName.isEmpty());
  core::ResetGridSearchPosition();
  masters::ApplyShownWindowColours(*this, {static_cast<QFrame*>(Panel1)});
  setWindowTitle(LineEditorSetup().Title);
  showPage(LineEditorSetup().StartPage);
  showRoundingGrid();
  TotalsLock->ShowHeader(documents::DocHeader());
  applyTotalsLockState();
  {
    // The deadlines stay as stored while the document keeps them locked.
    auto* lockDeadlines = findChild<QCheckBox*>(QStringLiteral("CheckBox_BlocScad"));
    const QSignalBlocker quiet(lockDeadlines);
    lockDeadlines->setChecked(documents::DocHeader().BloccaScadOk);
    LineEditorDeadlines().LockRecalculation = documents::DocHeader().BloccaScadOk;
  }
  {
    // " Calcolo rate " as the document's instalments were made.
    const QSignalBlocker quietAutomatic(RadioGroup2[0]), quietManual(RadioGroup2[1]);
    RadioGroup2[LineEditorDeadlines().AutomaticCalculation ? 0 : 1]->setChecked(true);
  }
  Edit1->setText(QString::number(documents::DocHeader().COPASC9));
  ShowVatSplitChoice();
  ShowInstalmentButton();
  for (int i = 0; i < 4; ++i) {
    const bool shown = masters::FillCategoryCombo(*CategoryCombos[size_t(i)], kComboLists[i], 0, false, true);
    CategoryLabels[size_t(i)]->setVisible(shown);
  }
  showDates();
  FrameDatPnco1->InizioFrameDatPnco(documents::DocHeader().sRegPnotaDoc, QString(), {});
  // A document's posting pays nothing: its "Pagamento" line is neither offered nor posted.
  FrameDatPnco1->CheckBoxes[kFramePayment]->setChecked(false);
  FrameDatPnco1->setPaymentLineVisible(false);
  disconnect(cellChanged_);
  cellChanged_ =
      connect(JvSg->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this](const QModelIndex& current, const QModelIndex& previous) {
                ShowDescriptionLength(current.column(), EditorLines().cell(current.column(), current.row() + 1), false);
                if (current.column() != previous.column()) showColumnCaptions(current.column());
              });
  ShowDescriptionLength(JvSg->currentIndex().column(),
                        EditorLines().cell(JvSg->currentIndex().column(), JvSg->currentIndex().row() + 1), false);
  showColumnCaptions(JvSg->currentIndex().column());
  disconnect(rowChanged_);
  rowChanged_ = connect(JvSg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                        [this](const QModelIndex& current) {
                          ShowRowCategories(current.row() + 1);
                          UpdateRowMoveButtons();
                          if (isVisible()) showRowInfo(false);
                        });
  ShowTotals();
  position_ = core::RestoreWindowPosition(*this, QStringLiteral("FormMfat3"));
  applyGridLook(documents::Doc().CurrentDocKind);
  // The widths frozen by "Blocca e Memorizza" are the company's: read from its file at each
  // opening, never kept from a document of another company.
  core::TableColumnWidths(JvSg).setSavedWidthsMarker(0);
  sizeColumns();
  JvSg->setFocus();
  const int rowHeight = JvSg->verticalHeader()->defaultSectionSize() + 2;
  // Every document opens at its first row and column: nothing of the previous document's view
  // stays.
  JvSg->scrollToTop();
  JvSg->horizontalScrollBar()->setValue(0);
  SetCursor(CursorColumnOnShow(1, JvSg->viewport()->height() / std::max(rowHeight, 1), 1), 1);
  UpdateRowMoveButtons();
  pageShown(PageControl1->currentIndex() + 1);  // the page shows with the window
  showRowInfo(true);
}

// The "Date" group from the stored dates, or the delivery days of a new order or quote.
void TFormMfat3::showDates() {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const EditorDatesSource source{.kind = documents::Doc().CurrentDocKind,
                                 .newDocument = EditingCycle().IsNewDocument,
                                 .deliveryDays = documents::DocParams().DocDeliveryDays,
                                 .documentDate = QDate(h.DAA, h.DMM, h.DGG),
                                 .registrationDay = h.RgG,
                                 .registrationMonth = h.RgM,
                                 .registrationYear = h.RgA,
                                 .competenceDay = h.CpG,
                                 .competenceMonth = h.CpM,
                                 .competenceYear = h.CpA};
  const auto text = [](const QDate& d) { return core::DateText(d.day(), d.month(), d.year()); };
  DateTimePicker1->setText(text(FirstPickerDate(source)));
  DateTimePicker2->setText(text(SecondPickerDate(source)));
}

// The showing's rules, the remembered ticks.
void TFormMfat3::applyShowRules() {
  ApplyLineEditorShowRules(!EditingCycle().IsNewDocument);
  // The ticks as the window was last closed, kept in the user's settings.
  const core::CustomisationState& o = core::Customisation();
  const bool photos = storage::ArticlesArchive() && storage::ArticlesArchive()->DAT.GestFotoOk;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_Foto")].visible = photos;
  LineEditorSetup().Controls[QStringLiteral("FotoArticolo1")].visible = photos;
  LineEditorSetup().Controls[QStringLiteral("CatalogoFoto1")].visible = photos;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_Foto")].checked = photos && o.LineEditorPhoto;
  const bool colours = storage::ArticlesArchive() && storage::ArticlesArchive()->DAT.VisColrRicOk;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_Colori")].visible = colours;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_Colori")].checked = colours && o.LineEditorColours;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_CalTot")].visible = false;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_ss")].checked =
      IsControlVisible(QStringLiteral("CheckBox_ss")) && o.LineEditorBelowMinimum;
  LineEditorSetup().Controls[QStringLiteral("CheckBox_conf")].checked =
      core::Customisation().DocLinesConfirmBeforePosting;
  UpdatePredefinedListCommands();
  UpdatePartyListCommands();
}

void TFormMfat3::ShowRowCategories(int row) {
  for (int i = 0; i < 4; ++i) {
    const int list = kComboLists[i];
    const int n = masters::ParseCategoryNumber(EditorLines().field(kFieldCategory6 + i, row));
    QComboBox& combo = *CategoryCombos[size_t(i)];
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(n > 0 ? combo.findText(masters::FormatCategoryItem(list, n, 0)) : -1);
  }
}

// The row display's totals once it ran, else the running totals of the grid.
void TFormMfat3::ShowTotals() {
  const RowInfoTotals& shown = ShownRowInfo().totals;
  if (!shown.shown) {
    const GridTotalsState& t = GridTotals();
    const int code = core::SystemData().TotalsFormat;
    const double values[] = {t.GridTaxable,  t.GridVat,         t.GridExempt,
                             t.GridDiscount, t.GridWithholding, t.GridDocumentTotal};
    for (int i = 0; i < 6; ++i) TotalValues[size_t(i)]->setText(core::FormatNumber(code, false, values[i]));
    return;
  }
  const QString texts[] = {shown.taxable, shown.tax, shown.exempt, shown.discount, shown.withholding, shown.total};
  const bool visible[] = {true, true, shown.exemptShown, shown.discountShown, shown.withholdingShown, true};
  for (int i = 0; i < 6; ++i) {
    TotalValues[size_t(i)]->setText(texts[i]);
    TotalValues[size_t(i)]->setVisible(visible[i]);
    // The withholding value carries its own words.
    findChild<QLabel*>(QStringLiteral("Cap_Tot%1").arg(i))->setVisible(visible[i] && i != kWithholdingTotal);
  }
  findChild<QLabel*>(QStringLiteral("Label_Stato"))->setText(shown.statusLine);
}

// The current row's information on the pages; with totals the document's totals first.
void TFormMfat3::showRowInfo(bool totals) {
  const bool quiet = std::exchange(recalculating_, true);
  LineGridEdit().CursorRow = CurrentRow();
  LineGridEdit().CursorColumn = CurrentColumn();
  const RowInfoView& v = ShowCurrentRowInfo(totals ? RowInfoRequest::kWithTotals : RowInfoRequest::kTotalsWhenNeeded);
  // Only what the row changes is applied: the display runs at every move of the cursor.
  for (auto it = v.controls.cbegin(); it != v.controls.cend(); ++it) LineEditorSetup().Controls[it.key()] = it.value();
  applyStates(v.controls);
  showArticlePhoto();
  ShowRowInfoLabels(*this, v);
  ShowRowNotes(*this, v);
  if (v.totals.lockEditsSet) {
    TotalsLock->ShowLockEdits(v.totals.lockBase, v.totals.lockTax, v.totals.lockTotal);
    showRoundingGrid();
  }
  if (ShownPage() == kPageSummary) ShowRowSummary(*this);
  ShowTotals();
  recalculating_ = quiet;
}

ProofTotals TFormMfat3::ShownTotals() const {
  return {.taxable = TotalValues[0]->text(),
          .vat = TotalValues[1]->text(),
          .exempt = TotalValues[2]->text(),
          .total = TotalValues[5]->text()};
}

void TFormMfat3::sizeColumns() { SetColumnWidths(false); }

// Its two rows whole at the height the settings give them.
void TFormMfat3::fitRoundingGrid() {
  JvSg_Arrot->setFixedHeight(JvSg_Arrot->horizontalHeader()->sizeHint().height() +
                             2 * JvSg_Arrot->verticalHeader()->defaultSectionSize() + 2 * JvSg_Arrot->frameWidth() + 2);
}

// The name of the deadline schedule beside "Scadenzario" (purchase documents only).
void TFormMfat3::showScheduleName() {
  const auto* group = findChild<QGroupBox*>(QStringLiteral("GroupBox_ImpScad"));
  const auto* schedule = findChild<QSpinBox*>(QStringLiteral("SpinEdit5"));
  auto* name = findChild<QLabel*>(QStringLiteral("Label_DescScadenzario"));
  const bool shown = !group->isHidden() && !schedule->isHidden();
  name->setText(shown ? DeadlineCodeName(schedule->value()) : QString());
}

// The commands that work on the cursor's column name it: "Inserimento Multiplo "Q.tà"" and so on;
// "Cancella righe con" names the cell itself, also when the cursor moved within its row.
void TFormMfat3::showColumnCaptions(int column) {
  if (column < 1) return;
  ControlStates captions;
  for (const auto& [name, caption] : ColumnMenuCaptions(EditorLines().cell(column, 0))) {
    LineEditorSetup().Controls[name].caption = caption;
    captions[name].caption = caption;
  }
  const int row = JvSg->currentIndex().row() + 1;
  if (row >= 1) {
    const QString deleteWith = DeleteRowsWithCaption(EditorLines().cell(column, row));
    LineEditorSetup().Controls[QStringLiteral("CancellaRigheCon1")].caption = deleteWith;
    captions[QStringLiteral("CancellaRigheCon1")].caption = deleteWith;
  }
  applyStates(captions);
}

void TFormMfat3::showRoundingGrid() {
  const RoundingGrid rounding = FillRoundingGrid(documents::DocHeader());
  JvSg_Arrot->setHorizontalHeaderLabels(rounding.rows[0]);
  for (int r = 1; r < 3; ++r) {
    for (int c = 0; c < 5; ++c) JvSg_Arrot->setItem(r - 1, c, new QTableWidgetItem(rounding.rows[size_t(r)][c]));
  }
  Edit_ArrtoTot->setText(rounding.totalRounding);
  // A figure wider than six digits widens the grid, so that its rates' columns, which share the
  // room alike, all hold it.
  const QFontMetrics metrics = JvSg_Arrot->fontMetrics();
  const int least = RoundingColumnWidth(metrics, {});
  const int width = RoundingColumnWidth(metrics, rounding.rows[1].mid(1) + rounding.rows[2].mid(1));
  const int titles =
      std::max({JvSg_Arrot->horizontalHeader()->sectionSizeHint(0), metrics.horizontalAdvance(rounding.rows[1][0]) + 16,
                metrics.horizontalAdvance(rounding.rows[2][0]) + 16});
  JvSg_Arrot->setMinimumWidth(width > least ? titles + 4 * width + 2 * JvSg_Arrot->frameWidth() : 0);
}

// The two boxes as the logic reads them, then the lock label, the group's caption and what
// shows with the totals locked or free.
void TFormMfat3::applyTotalsLockState() {
  const bool locked = TotalsLock->CheckBox_BloccaTot->isChecked();
  ControlStates states = ShowTotalsLockState(CurrentTotalsLockInput(locked));
  states[QStringLiteral("CheckBox_BloccaTot")].checked = locked;
  states[QStringLiteral("CheckBox_IvaCent")].checked = TotalsLock->CheckBox_IvaCent->isChecked();
  for (auto it = states.cbegin(); it != states.cend(); ++it) LineEditorSetup().Controls[it.key()] = it.value();
  applyStates(states);
  TotalsLock->ApplyLocked(locked);
}

int TFormMfat3::ShownPage() const { return PageControl1->currentIndex() + 1; }  // the pages are added in order

void TFormMfat3::showPage(int page) {
  for (int i = 0; i < PageControl1->count(); ++i) {
    if (core::PageInside(PageControl1->widget(i))->objectName() == EditorPageName(page))
      PageControl1->setCurrentIndex(i);
  }
}

void TFormMfat3::ShowDeadlinesPage() {
  showPage(kPageDeadlines);
  JvSg_scad->setFocus();
}

namespace line_editor_form_widths {
constexpr char kWidthsKey[] = "FormMfat3";
}

// The width the value of a row's cell needs as the grid draws it (0 when empty).
int TFormMfat3::cellWidthNeed(int column, int row) const {
  const QModelIndex index = EditorLines().index(row - 1, column);
  if (index.data().toString().isEmpty()) return 0;
  QStyleOptionViewItem option;
  option.initFrom(JvSg);
  option.font = JvSg->font();
  option.widget = JvSg;
  const int gridLine = JvSg->showGrid() ? 1 : 0;  // a cell shows its section less the line
  return JvSg->itemDelegate()->sizeHint(option, index).width() + gridLine;
}

// The width each column's title and the document's values need, as the grid draws them.
EditorColumnWidthTable TFormMfat3::leastColumnWidths() const {
  EditorColumnWidthTable least{};
  const int rows = std::min(EditorLines().lastFilledRow(), 300);  // a long document: its first rows
  for (int c = 0; c < kEditorGridColumns; ++c) {
    const QString title = EditorLines().cell(c, 0);
    int need = title.isEmpty() ? 0 : core::HeaderTitleWidth(JvSg->horizontalHeader(), title);
    for (int r = 1; r <= rows; ++r) need = std::max(need, cellWidthNeed(c, r));
    least[size_t(c)] = need;
  }
  return least;
}

// What was typed into rows (and what it computed there) wider than its column widens the column,
// as the document's values sized the columns when it opened; the description gives way (its own
// long texts are clipped). Widths the user froze stay: a figure too wide shows the grid's mark.
// The costs a user may not see stay out of sight.
void TFormMfat3::widenColumnsFor(const QList<int>& rows) {
  if (core::TableColumnWidths(JvSg).savedWidthsMarker() == 1) return;
  const int description = EditorColumnOf(kFieldDescription);
  bool widened = false;
  const bool outer = !std::exchange(fittingColumns_, true);
  for (int c = 0; c < kEditorGridColumns; ++c) {
    if (c == description || JvSg->isColumnHidden(c) || IsHiddenCostColumn(c)) continue;
    int need = 0;
    for (int row : rows) need = std::max(need, cellWidthNeed(c, row));
    if (need <= JvSg->columnWidth(c)) continue;
    JvSg->setColumnWidth(c, need);
    widened = true;
  }
  if (outer) fittingColumns_ = false;
  if (widened) fitDescriptionColumn(false);
}

// With `fill` the description takes what the columns kept in view leave, so they fill the
// grid's width; otherwise (widths the user set or froze) it only gives way when it would push
// them out of view, down to its title.
void TFormMfat3::fitDescriptionColumn(bool fill) {
  EditorColumnWidthTable widths{};
  for (int c = 0; c < kEditorGridColumns; ++c) widths[size_t(c)] = JvSg->columnWidth(c);
  const int description = EditorColumnOf(kFieldDescription);
  EditorColumnWidthTable least = leastColumnWidths();
  // A column the user widened may cut long descriptions, never the columns to the unit.
  if (!fill)
    least[size_t(description)] = core::HeaderTitleWidth(JvSg->horizontalHeader(), EditorLines().cell(description, 0));
  int width = EditorDescriptionWidth(JvSg->viewport()->width(), widths, least);
  if (!fill)
    width = std::clamp(frozenDescription_.value_or(widths[size_t(description)]),
                       std::min(least[size_t(description)], width), width);
  const bool outer = !std::exchange(fittingColumns_, true);
  JvSg->setColumnWidth(description, width);
  if (outer) fittingColumns_ = false;
}

// The widths the user froze win over the shared-out ones, unless forced; either way the
// description makes the columns from "N." to the unit fill the grid.
void TFormMfat3::SetColumnWidths(bool force) {
  core::TableColumnWidths lines(JvSg);
  const QString key = QLatin1String(line_editor_form_widths::kWidthsKey);
  const bool outer = !std::exchange(fittingColumns_, true);
  const bool frozen = !force && lines.savedWidthsMarker() == 1;
  const bool loaded = !force && !frozen && core::LoadJvGridColumnWidths(lines, key);
  const bool shared = !frozen && !loaded;
  if (loaded) frozenDescription_ = JvSg->columnWidth(EditorColumnOf(kFieldDescription));
  if (shared) {
    frozenDescription_.reset();
    const EditorColumnWidthTable widths =
        EditorColumnWidths(JvSg->viewport()->width(), EditorColumns().MayShowCosts, leastColumnWidths());
    for (int c = 0; c < kEditorGridColumns; ++c) JvSg->setColumnWidth(c, widths[size_t(c)]);
  }
  if (outer) fittingColumns_ = false;
  fitDescriptionColumn(shared);
  const std::array<int, 4> deadlines = DeadlineColumnWidths(JvSg_scad->viewport()->width());
  for (int c = 0; c < 4; ++c) {
    const QString title = DeadlineGrid().cell(c, 0);
    JvSg_scad->setColumnWidth(
        c, std::max(deadlines[size_t(c)], core::HeaderTitleWidth(JvSg_scad->horizontalHeader(), title)));
  }
}

void TFormMfat3::SaveColumnWidths() {
  core::TableColumnWidths lines(JvSg);
  core::SaveJvGridColumnWidths(lines, QLatin1String(line_editor_form_widths::kWidthsKey));
  frozenDescription_ = JvSg->columnWidth(EditorColumnOf(kFieldDescription));
}

void TFormMfat3::ResetColumnWidths() {
  core::TableColumnWidths lines(JvSg);
  core::ResetJvGridColumnWidths(lines, QLatin1String(line_editor_form_widths::kWidthsKey));
  SetColumnWidths(true);
}

// Every change of a cell arrives here; the rows are gathered and recomputed once, after the
// edit that wrote them has finished, so one edit costs one totals computation.
void TFormMfat3::lineEdited(int row) {
  if (recalculating_) return;
  editedRows_.insert(row);
  if (recalculationQueued_) return;
  recalculationQueued_ = true;
  recalculation_->start();
}

void TFormMfat3::FlushPendingEdits() {
  if (!recalculationQueued_) return;
  recalculationQueued_ = false;
  recalculation_->stop();
  recalculating_ = true;
  QList<int> rows = std::exchange(editedRows_, {}).values();
  std::sort(rows.begin(), rows.end());  // top to bottom, as they were typed in a column
  for (int row : rows) RecalcRowFormulas(EditorLines(), row);
  recalculating_ = false;
  RefreshAfterLinesChanged();
  widenColumnsFor(rows);
}

void TFormMfat3::ShowDescriptionLength(int column, const QString& text, bool typed) {
  if (column < 0 || EditorFieldAt(column) != kFieldDescription) {
    Label_Lung->clear();
    Label_Lung->setStyleSheet(QString());
    return;
  }
  const int length = int(text.size());
  const DescriptionLengthView v = DescriptionLengthOf(length, CurrentLongDescriptionWidth(), descriptionLength_);
  descriptionLength_ = length;
  Label_Lung->setText(v.text);
  Label_Lung->setStyleSheet(v.overWidth ? QStringLiteral("background: aqua;") : QString());
  if (!v.overWidth) return;
  if (v.beep) core::Ui().beep();
  // "Apertura auto": a description typed past the width goes on in the long-description window,
  // once the key that made it too long is through.
  if (typed && documents::LongDescription().AutoOpenLongDescription && isVisible() && !longDescriptionQueued_) {
    longDescriptionQueued_ = true;
    QTimer::singleShot(0, this, [this] { continueInLongDescription(); });
  }
}

void TFormMfat3::continueInLongDescription() {
  longDescriptionQueued_ = false;
  const int row = CurrentRow();
  if (row < 1) return;
  // The text typed so far is written to the row before the window takes it.
  for (QLineEdit* editor : JvSg->viewport()->findChildren<QLineEdit*>()) {
    if (editor->isHidden()) continue;
    QAbstractItemDelegate* delegate = JvSg->itemDelegate();
    const QPointer<QWidget> alive(editor);
    Q_EMIT delegate->commitData(editor);
    if (alive) Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  if (!EditRowLongDescription(EditorLines(), row, false, false, QString())) return;
  RefreshAfterLinesChanged();
  const int column = CurrentColumn();
  ShowDescriptionLength(column, EditorLines().cell(column, row), false);
}

void TFormMfat3::RefreshAfterLinesChanged() {
  recalculating_ = true;
  RefreshGridTotals();  // the grid's running totals, which the full totals of the display leave alone
  RefreshRowCommands();
  ApplyControlStates();
  showRowInfo(true);
  ShowTitle();
  recalculating_ = false;
}

void TFormMfat3::ShowTitle() {
  SetEditorTitle(HeaderEditor().DocumentModified);
  setWindowTitle(LineEditorSetup().Title);
}

int TFormMfat3::CurrentRow() const { return JvSg->currentIndex().isValid() ? JvSg->currentIndex().row() + 1 : 1; }
int TFormMfat3::CurrentColumn() const { return std::max(JvSg->currentIndex().column(), 1); }
void TFormMfat3::SetCursor(int column, int row) { core::SetCurrentGridCell(*JvSg, row, column); }

void TFormMfat3::ShowDocumentLogOrLineHistory(bool log) {
  if (!AskAdministratorOnce()) return;
  if (log) {
    // The log viewer, by its command's name: caption, file, search word, column titles, document button.
    core::calls::ShowLogViewer({.caption = QStringLiteral("Log Documenti"),
                                .fileName = core::GetModuleLogFileName(2),
                                .searchWord = documents::FormatDocumentLinkTag(),
                                .showDocumentButton = true});
    return;
  }
  if (ShowDetailHistory(EditorLines(), documents::Doc().CurrentDocNumber, EditorColumns().MayShowCosts)) {
    SetEditorTitle(true);
    RefreshAfterLinesChanged();
  }
}

void TFormMfat3::MoveRows(bool down) {
  const int row = MoveRowBlock(EditorLines(), CurrentRow(), SpinEdit_NumR->value(), down);
  SetCursor(CurrentColumn(), row);
  UpdateRowMoveButtons();
  RefreshAfterLinesChanged();
}

void TFormMfat3::UpdateRowMoveButtons() {
  const RowMoveButtons b = entry::UpdateRowMoveButtons(EditorLines(), CurrentRow());
  LineEditorSetup().Controls[QStringLiteral("Button_Su")].enabled = b.up && HeaderEditor().DocumentEditable;
  LineEditorSetup().Controls[QStringLiteral("Button_Giu")].enabled = b.down && HeaderEditor().DocumentEditable;
  Button_Su->setEnabled(b.up && HeaderEditor().DocumentEditable);
  Button_Giu->setEnabled(b.down && HeaderEditor().DocumentEditable);
}

void TFormMfat3::EditPostingNoteData() {
  QString text = documents::DocHeader().sRegPnotaDoc;
  if (masters::EditSupplierPostings(documents::DocHeader().NOMECLIFATT, text,
                                    documents::GetDocumentPartyName().trimmed()))
    documents::DocHeader().sRegPnotaDoc = text;
}

void TFormMfat3::SetDateToDocumentDate(bool registration) {
  const QString date = documents::DocumentDateText();
  if (registration) {
    DateTimePicker1->setText(date);
    if (DateTimePicker2->isHidden()) DateTimePicker2->setText(date);
  } else {
    DateTimePicker2->setText(date);
  }
}

void TFormMfat3::SetEnterStopColumn() { LineGridEdit().EnterStopColumn = CurrentColumn(); }

void TFormMfat3::AssignTotal() {
  TotalAdjustmentOptions options;
  options.amountEditMode = AmountEditModeOfBoxes();
  options.vatCentTicked = IsControlChecked(QStringLiteral("CheckBox_IvaCent"));
  const auto ask = [](const AssignTotalQuestion& q, AssignTotalChoice& choice) {
    AssignTotalAnswer answer;
    answer.total = q.target;
    AssignTotalOptions dialog;
    dialog.scopeEnabled = q.rowAdjustable;
    dialog.showScope = q.severalRows;
    dialog.showVatNote = q.vatCentNote;
    if (!AssignTotalDialog(QStringLiteral("Assegna Totale Documento"), QStringLiteral("Totale Documento"), answer,
                           dialog))
      return false;
    choice.target = answer.total;
    choice.currentRowOnly = answer.currentRowOnly;
    choice.changePrice = answer.byPrice;
    choice.chainedDiscounts = answer.integerDiscounts;
    return true;
  };
  if (AssignDocumentTotal(CurrentRow(), options, ask)) RefreshAfterLinesChanged();
}

void TFormMfat3::PrintLabels() {
  BuildLinesFromGrid(true);
  storage::LabelPrintingOptions options;
  options.printMode = true;
  options.docMode = true;
  options.showHeaderPage = true;
  storage::OpenLabelPrinting(storage::ArticlesArchive(), options);
}

void TFormMfat3::OpenDocumentFolder() {
  // Named by the series too: number 15 of book A and number 15 of book B are two documents.
  core::OpenDocumentFolder(
      documents::GetDocumentTypeCode(),
      core::DocumentFolderName(documents::Doc().CurrentDocYear, QString(documents::GetCurrentSeriesLetter()),
                               documents::GetPartyArchiveNumberText().toInt(), documents::Doc().CurrentDocNumber),
      documents::DocParams().DocPersonalFolderFile,
      core::DocumentFolderName(documents::Doc().CurrentDocYear, QString(), LineEditorSetup().EditorSalesSide ? 1 : 2,
                               documents::Doc().CurrentDocNumber));
}

void TFormMfat3::ShowPartyPriceList() {
  const int code = documents::DocHeader().NOMECLIFATT;
  storage::PuntElem party = storage::FindElementByCode(storage::ClientsArchive()->PE, code);
  if (!party) return;
  masters::ShowPersonalPriceList(storage::ClientsArchive(), party, true);
  // The window lets its list go: the rows still to be typed are priced from it again.
  if (documents::DocParams().DocCustomPriceListMode != 0) masters::LoadCustomerPriceList(code, false);
}

void TFormMfat3::EditCategories(int list) {
  masters::ShowCategoryEditor(list);
  if (RefreshCategoryCaptions()) ApplyControlStates();
}

// What the "Prima Nota" page showed, for the save to keep in the document.
void TFormMfat3::KeepPostingFrame() const {
  if (!IsControlVisible(QStringLiteral("TabSheet_PrimaNota"))) {
    KeepPostingFrameView(std::nullopt);
    return;
  }
  KeepPostingFrameView(PostingFrameView{IsControlChecked(QStringLiteral("CheckBox_Pn")), FrameDatPnco1->frameLines()});
}

PurchasePostingForm TFormMfat3::PostingForm() const {
  PurchasePostingForm form;
  form.switches = {PostingBoxes[0]->isChecked(), PostingBoxes[1]->isChecked(), PostingBoxes[2]->isChecked(),
                   PostingBoxes[3]->isChecked()};
  form.askConfirmation = findChild<QCheckBox*>(QStringLiteral("CheckBox_conf"))->isChecked();
  form.frame = FrameDatPnco1->frameLines();
  form.taxableText = TotalValues[0]->text();
  form.vatText = TotalValues[1]->text();
  form.totalText = TotalValues[5]->text();
  form.deadlinesText = SaveDeadlineTable(DeadlineGrid());  // the instalments as the page shows them
  form.deadlineSchedule = findChild<QSpinBox*>(QStringLiteral("SpinEdit5"))->value();
  return form;
}

void TFormMfat3::CloseLineEditor(const LineEditorClose& closing) {
  FinishCurrentCell(EditorLines(), CurrentLineEntryOptions());
  closing_ = closing;
  close();
}

// The close box counts as "Annulla"; the ticks are remembered.
void TFormMfat3::closeEvent(QCloseEvent* event) {
  leaveTouchMode();
  if (closing_.code == 0) closing_.code = kLinesClose;
  core::CustomisationState& o = core::Customisation();
  o.LineEditorPhoto = CheckBox_Foto->isChecked();
  o.LineEditorColours = CheckBox_Colori->isChecked();
  o.LineEditorBelowMinimum = CheckBox_ss->isChecked();
  o.DocLinesConfirmBeforePosting = findChild<QCheckBox*>(QStringLiteral("CheckBox_conf"))->isChecked();
  core::KeepWindowPosition(*this, QStringLiteral("FormMfat3"), position_);
  QDialog::closeEvent(event);
}

void TFormMfat3::reject() {
  // Already closing (a command or the close box): the dialog ends. Otherwise Esc is "Annulla".
  if (closing_.code != 0) return QDialog::reject();
  CloseLineEditor({.code = kLinesClose});
}

// However the showing ends (close box, a command, Esc), a closed window reacts to nothing: the
// next document fills the lines without it.
void TFormMfat3::done(int result) {
  FlushPendingEdits();
  disconnect(linesEdited_);
  disconnect(rowChanged_);
  QDialog::done(result);
}

void TFormMfat3::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(EditorTabWidth(width()) - 16));
  sizeColumns();
  showPhotoFrame();
  layTouchKeys();
}

bool TFormMfat3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == JvSg->viewport() && event->type() == QEvent::Resize) sizeColumns();
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    const QVariant number = watched->property(kEditorHelpNumber);
    if (number.isValid()) ShowEditorHelp(number.toInt());
  }
  if (watched == RichEdit1p->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    core::OpenCurrentHelpPage();
    ShowEditorHelp(-1);
  }
  return QDialog::eventFilter(watched, event);
}

void TFormMfat3::showPhotoFrame() {
  GroupBox_Analisi->setVisible(TogglePhotoFrame(true, roomBesidePhoto()).analysisVisible);
  showArticlePhoto();
}

// Whether the "Totali" page holds the analysis group and the photo beside its other panels at
// their least widths, in the fonts of this screen.
bool TFormMfat3::roomBesidePhoto() const {
  const QLayout* row = core::PageInside(PageControl1->widget(kPageTotals - 1))->layout();
  const QMargins margins = row->contentsMargins();
  int needed = margins.left() + margins.right() + row->spacing() * (row->count() - 1);
  for (int i = 0; i < row->count(); ++i) {
    const QLayoutItem* item = row->itemAt(i);
    const QWidget* w = item->widget();
    needed += w == FrameVsFt1 ? FrameVsFt1->maximumWidth()
              : w             ? w->minimumSizeHint().width()
                              : item->minimumSize().width();
  }
  return PageControl1->width() - 4 >= needed;  // the page control's frame
}

// The photo of the article the row information shows, while "Foto" is ticked.
void TFormMfat3::showArticlePhoto() {
  const bool shown = IsPhotoFrameShown();
  // Beside the photo the analysis group shows only where the page has room for both, as measured
  // at each showing of the photo (a row's texts widen the page's other panels); it never holds
  // the window wider, so the window keeps the size it was given, at its first showing in a run as
  // later.
  QSizePolicy policy = GroupBox_Analisi->sizePolicy();
  policy.setHorizontalPolicy(shown ? QSizePolicy::Ignored : QSizePolicy::Preferred);
  GroupBox_Analisi->setSizePolicy(policy);
  if (shown) GroupBox_Analisi->setVisible(TogglePhotoFrame(false, roomBesidePhoto()).analysisVisible);
  FrameVsFt1->setVisible(shown);
  if (shown) FrameVsFt1->LeggiFoto(storage::ArticlesArchive(), documents::FindArticle(ShownRowInfo().code, 1), true);
}

}  // namespace entry
