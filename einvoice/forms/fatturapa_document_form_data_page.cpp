// The "Dati" page of TFormDocXml: its groups and collapsible panels, each field bound to the
// page's data, the commands above each table and what the tables do on a click, a double
// click and a confirmed cell.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/typed_date_cells.h"
#include "core/forms/typed_date_edit.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_page_commands.h"
#include "einvoice/einvoice_page_grids.h"
#include "einvoice/fatturapa_attachments.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/forms/fatturapa_document_form.h"

namespace einvoice {

namespace fatturapa_data_page_form {

using D = EInvoiceData;
using L = DataPageLayout;

// The help topic of a control: the digits of its name (the block number), else the page's own.
int HelpTopicOfName(const char* name) {
  QString digits;
  for (const char* c = name; *c; ++c)
    if (*c >= '0' && *c <= '9') digits += QLatin1Char(*c);
  // Six digits cover the longest block numbers used here and keep the value well inside an int.
  // "Ed_219121" gives 219121, "Ed_15111_IdP" gives 15111 and "Ed_2199d" gives 2199. A name without
  // digits, such as "Ed_Causale", leaves an empty string, which toInt() turns into 0, so the
  // general topic is returned.
  const int topic = digits.left(6).toInt();
  return topic > 0 ? topic : kGeneralHelpTopic;
}

// The button is made without a parent. It gets its owner when a layout that belongs to a widget
// takes it, so the result must be put into a layout.
QToolButton* SmallButton(const QString& text, const QString& hint) {
  auto* button = new QToolButton;
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

// The margins are zero because these grids fill the body of a panel, and the frame that AddPanel
// lays around the body already has its own.
QGridLayout* NewFieldGrid() {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  return grid;
}

// One row describes a panel that holds nothing but a check box and a table. BuildDataPage turns
// each row into the box, the grid, its command row and the collapsible frame, so a further panel
// of this kind needs a row here and a rules entry that FindPageGrid can return for its grid
// number.
struct ReferencePanel {
  PagePanel panel;
  int grid;
  bool D::*box;
  const char* name;
  const char* caption;
};
// The order of the rows is the order of the panels on the page. The digits in the box name also
// select the help topic, so "CheckBox_212" leads to topic 212.
constexpr ReferencePanel kReferencePanels[] = {
    {PagePanel::Orders, kGridOrders, &D::CheckBox_212, "CheckBox_212", "Dati Ordine di Acquisto"},
    {PagePanel::Contracts, kGridContracts, &D::CheckBox_213, "CheckBox_213", "Dati Contratto"},
    {PagePanel::Agreements, kGridAgreements, &D::CheckBox_214, "CheckBox_214", "Dati Convenzione"},
    {PagePanel::Receipts, kGridReceipts, &D::CheckBox_215, "CheckBox_215", "Dati Ricezione"},
    {PagePanel::LinkedInvoices, kGridLinkedInvoices, &D::CheckBox_216, "CheckBox_216", "Dati Fatture Collegate"},
    {PagePanel::Sal, kGridSal, &D::CheckBox_217, "CheckBox_217", "Dati SAL"}};

}  // namespace fatturapa_data_page_form

using namespace fatturapa_data_page_form;

// Makes the label and the edit as a pair and registers the edit in texts_. The pair takes two
// cells, the label at the given column and the edit at the next one, so fields on one row start at
// least two columns apart (0, 2, 4 and so on). Only the edit is returned; code that needs the
// label reads it back from the edit's "label" property.
QLineEdit* TFormDocXml::AddText(QGridLayout* grid, int row, int column, const char* name, QString D::*field,
                                const QString& caption) {
  auto* label = new QLabel(caption);
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setProperty("helpTopic", HelpTopicOfName(name));
  edit->setProperty("label", QVariant::fromValue<QObject*>(label));
  label->setBuddy(edit);
  label->setProperty("helpTopic", HelpTopicOfName(name));
  edit->installEventFilter(this);
  label->installEventFilter(this);
  grid->addWidget(label, row, column);
  grid->addWidget(edit, row, column + 1);
  texts_.push_back({edit, field});
  if (IsPageDateField(field)) {
    core::TypedDateTaker& taker = core::TakeTypedDates(*edit, core::EmptyTypedDate::StaysEmpty);
    if (field == &D::Ed_21112) taker.refersBackFrom = PageDocumentDate;  // the main invoice precedes it
  }
  // editingFinished comes on Enter and when the focus leaves. The text goes into the page first
  // because LeaveDataField works on the page's field and not on the widget; whatever it leaves
  // there is then shown again. setText() does not emit editingFinished, so writing the result back
  // does not start another round.
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
    if (refreshing_) return;
    EInvoicePage().Data.*field = edit->text();
    LeaveDataField(field);
    edit->setText(EInvoicePage().Data.*field);
  });
  return edit;
}

// Adds the fields in the order of the list, which is also the order of their creation and so of
// the default tab order. A null flag leaves the field out of the layout's rules, so it is seen
// whenever the body around it is.
void TFormDocXml::AddTexts(QGridLayout* grid, std::initializer_list<FieldPlace> fields) {
  for (const FieldPlace& f : fields) {
    QLineEdit* edit = AddText(grid, f.row, f.column, f.name, f.field, QString::fromUtf8(f.caption));
    if (f.shown) ShownWithLayout(edit, f.shown);
  }
}

// Finds the edit through texts_, so the field must have been added with AddText or AddTexts before
// this call. For a field that is not bound yet the loop ends without adding a button and without
// any message.
void TFormDocXml::AddDateButton(QString D::*field, const char* buttonName) {
  for (const TextBinding& binding : texts_) {
    if (binding.field != field) continue;
    QAction* pick =
        binding.edit->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    pick->setObjectName(QString::fromLatin1(buttonName));
    pick->setToolTip(QStringLiteral("Consente l’inserimento facilitato della data"));
    QLineEdit* edit = binding.edit;
    // The click can come while the typed text has not reached the page yet, so it is copied there
    // before PickPageDate works on the field. Just this one field travels in both directions; the
    // other widgets are neither stored nor refreshed.
    connect(pick, &QAction::triggered, this, [edit, field] {
      EInvoicePage().Data.*field = edit->text();
      PickPageDate(field);
      edit->setText(EInvoicePage().Data.*field);
    });
    return;
  }
}

// Besides binding the box to its field, this makes every change of it rearrange the whole page,
// since a box may open a panel or switch which fields are shown. The toggled signal also comes
// when code changes the state, unlike clicked, which answers the user alone.
QCheckBox* TFormDocXml::AddCheck(const char* name, bool D::*field, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  box->setProperty("helpTopic", HelpTopicOfName(name));
  box->installEventFilter(this);
  checks_.push_back({box, field});
  connect(box, &QCheckBox::toggled, this, [this] { Rearrange(); });
  return box;
}

// A negative list number makes an empty box for the caller to fill, as RadioGroup_16 does. Nothing
// is connected here: a choice that must act at once needs its own connection in the builder,
// otherwise it waits for the next StoreToPage.
QComboBox* TFormDocXml::AddList(const char* name, int D::*field, int list) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  if (list >= 0) box->addItems(EInvoiceListItems(static_cast<EInvoiceList>(list)));
  // Long descriptions stay in the drop-down list, so a list never widens the page.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(24);
  // sizeHintForColumn measures the items present at this moment, so the line has to come after
  // addItems. It gives the open list the room for its longest text while the closed box stays at
  // about 24 characters.
  box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0));
  box->setProperty("helpTopic", HelpTopicOfName(name));
  box->installEventFilter(this);
  lists_.push_back({box, field});
  return box;
}

// The grid number must be one that FindPageGrid knows, because the rules are used without a check.
// The table starts with no rows; they come with a refresh from the page. With numberRows set,
// column 0 is the row number, so typing starts at column 1.
QTableWidget* TFormDocXml::AddGrid(int gridNumber, const QStringList& titles, bool numberRows) {
  const PageGridRules* rules = FindPageGrid(gridNumber);
  auto* grid = new QTableWidget(0, static_cast<int>(titles.size()));
  grid->setObjectName(QStringLiteral("StringGrid_%1")
                          .arg(gridNumber == kGridReasons ? QStringLiteral("Causale") : QString::number(gridNumber)));
  for (int c = 0; c < titles.size(); ++c) {
    auto* title = new QTableWidgetItem(titles[c]);
    if (IsMandatoryColumn(*rules, c)) title->setForeground(Qt::red);  // mandatory columns
    grid->setHorizontalHeaderItem(c, title);
  }
  core::ApplyGridStyle(*grid);
  // Enter or Tab on a cell fills a "+" and normalises the cell by its column: Tab goes through the cells.
  core::SetGridTab(*grid, core::GridTab::NextCell);
  // Date columns fall into three groups with different typing rules: plain dates, dates that refer
  // back from the document's date, and dates that refer back and also take the nearest match. All
  // three accept an empty cell and a "+" as a copy.
  core::TypedDateColumns dates{.empty = core::EmptyTypedDate::StaysEmpty, .plusCopies = true};
  core::TypedDateColumns earlier{
      .empty = core::EmptyTypedDate::StaysEmpty, .plusCopies = true, .refersBackFrom = PageDocumentDate};
  core::TypedDateColumns beside{.empty = core::EmptyTypedDate::StaysEmpty,
                                .plusCopies = true,
                                .refersBackFrom = PageDocumentDate,
                                .nearest = true};
  // Each date column lands in exactly one group. The nearest rule is tested first, so a column for
  // which both NearDateColumn and RefersBackColumn hold goes into beside; what neither claims is a
  // plain date.
  for (int c = 0; c < titles.size(); ++c) {
    if (!IsDateColumn(*rules, c)) continue;
    (NearDateColumn(*rules, c) ? beside : RefersBackColumn(*rules, c) ? earlier : dates).columns.append(c);
  }
  core::SetTypedDateColumns(*grid, dates);
  // The plain group is set even when it is empty, while the other two are set just when they have
  // columns.
  if (!earlier.columns.isEmpty()) core::SetTypedDateColumns(*grid, earlier);
  if (!beside.columns.isEmpty()) core::SetTypedDateColumns(*grid, beside);
  grid->setMinimumHeight(90);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The last column takes the remaining width when the grid's rule asks for it. Other values of
  // lastColumnWidth are applied after a row is added, in GridCommands.
  grid->horizontalHeader()->setStretchLastSection(rules->lastColumnWidth == kLastColumnGridWidth);
  if (numberRows) grid->verticalHeader()->hide();  // column "N." numbers the rows
  grids_.push_back({grid, rules, numberRows});
  // The handlers keep the position and not a reference, because later AddGrid calls make grids_
  // grow and may move its elements in memory. The first grid keeps index 0 however many follow,
  // which holds as long as entries are appended and never removed or reordered.
  const size_t index = grids_.size() - 1;
  // A typed cell is normalised (a box for a number that is no number) once its editor is closed;
  // then Enter goes on to the next column, and from the last to the next row's first (past "N.").
  connect(grid, &QTableWidget::itemChanged, this, [this, index, grid](QTableWidgetItem* item) {
    // Row and column are read from the item now, since the item may have been replaced by the time
    // the delayed call runs. GridCellEdited looks the cell up again and copes with one that is
    // gone.
    core::RunAfterCellCommit(*grid, [this, index, row = item->row(), column = item->column()] {
      GridCellEdited(grids_[index], row, column);
    });
  });
  // Moves the current cell after a commit. In the payments grid, with 22 columns and a numbered
  // first one, row 0 column 21 goes on to row 1 column 1. On the last cell of the last row the
  // position stays and the result is still true; false is returned just when no cell is current.
  core::InstallCellCommit(*grid, [grid, firstColumn = numberRows ? 1 : 0](const QKeyEvent&) {
    const int row = grid->currentRow(), column = grid->currentColumn();
    if (row < 0 || column < 0) return false;
    if (column + 1 < grid->columnCount())
      grid->setCurrentCell(row, column + 1);
    else if (row + 1 < grid->rowCount())
      grid->setCurrentCell(row + 1, firstColumn);
    return true;
  });
  // The title is read at the moment of the double click, because GridCommands stores it on the
  // grid after AddGrid has returned.
  connect(grid, &QTableWidget::cellDoubleClicked, this, [this, index, grid](int row, int column) {
    GridDoubleClicked(grids_[index], row, column, grid->property("title").toString());
  });
  connect(grid, &QTableWidget::cellClicked, this, [this, rules](int, int column) {
    if (rules->number == kGridDdt) {  // the box counts the notes typed so far
      StoreToPage();
      EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(EInvoicePage().Data.*rules->table);
      CheckBox_218->setText(EInvoicePage().CheckBox_218Caption);
    }
    // A base of 0 means that the grid has no help by column. Otherwise the topics of its columns
    // are consecutive: column 3 shows the topic helpBase + 3. The order of the columns therefore
    // has to match the numbering of the help topics.
    if (rules->helpBase == 0) return;
    ShowFieldHelp(rules->helpBase + column);
    ShowHelpPane();
  });
  return grid;
}

// Normalises one typed cell in the widget alone; the page receives the text with the next
// StoreToPage. While a refresh fills the grid its changes are ignored, as those texts come from
// the page itself.
void TFormDocXml::GridCellEdited(const GridBinding& binding, int row, int column) {
  if (refreshing_) return;
  QTableWidgetItem* item = binding.grid->item(row, column);
  if (!item) return;
  // The text of the cell above serves a typed "+". It is empty on the first row and where the cell
  // above has no item.
  const QString above =
      row > 0 && binding.grid->item(row - 1, column) ? binding.grid->item(row - 1, column)->text() : QString();
  // The row is passed counted from 1 and the column from 0, the convention of the calls here that
  // work on a cell of a page table. Grid row 0 is therefore row 1.
  const QString text = NormalisedGridCell(*binding.rules, row + 1, column, item->text(), above, PageDocumentDate());
  if (text == item->text()) return;
  // Without the blocker setText() would emit itemChanged and start another round for the same
  // cell. The grid still repaints, because the view follows its model, whose signals are not
  // blocked.
  QSignalBlocker block(binding.grid);
  item->setText(text);
}

// Opens the table that belongs to the cell and shows the result. The widgets are stored first
// because the pick writes into the page's table and RefreshFromPage then fills the grid from it;
// cells typed but not stored would be lost.
void TFormDocXml::GridDoubleClicked(const GridBinding& binding, int row, int column, const QString& title) {
  StoreToPage();
  EInvoiceTable& table = EInvoicePage().Data.*binding.rules->table;
  const QString columnTitle = binding.grid->horizontalHeaderItem(column)->text();
  // A grid with an internal table passes just the row, so the pick concerns the row as a whole.
  // Any other grid passes the column and its title too, and the pick concerns that one cell.
  if (binding.rules->internalTable > 0)
    PickFromInternalTable(binding.rules->internalTable, title, table, row + 1);
  else
    PickGridCellFromTable(binding.rules->number, table, row + 1, column, columnTitle);
  if (binding.rules->number == kGridDdt) EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(table);
  RefreshFromPage();
  // The widths are fitted after the refresh, when the grid already holds the new texts.
  if (binding.rules->number == kGridAttachments) binding.grid->resizeColumnsToContents();
}

// Builds the row of buttons for a grid; the caller places it above the table and may append
// buttons of its own through the returned widget's layout. Commands that change the table share
// one sequence: store the widgets, change the page's table, refresh. Changing the grid directly
// would leave the page behind, and skipping the store would drop what was just typed.
QWidget* TFormDocXml::GridCommands(QTableWidget* grid, const PageGridRules& rules, const QString& title) {
  grid->setProperty("title", title);
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* add = SmallButton(QStringLiteral("+"), QStringLiteral("Aggiunge nuove righe nella tabella sottostante"));
  auto* clearAll =
      SmallButton(QStringLiteral("Azzera"), QStringLiteral("Cancella tutte le righe della tabella sottostante"));
  layout->addWidget(add);
  layout->addWidget(clearAll);
  // The member pointer and the number are copied out of the rules, so the handlers, which live on
  // after this call, hold no reference to the parameter.
  EInvoiceTable D::*table = rules.table;
  const int number = rules.number;
  // The widths are set after the refresh so that they apply to the grid with its new row. A
  // positive lastColumnWidth fixes the last column, and kSizeColumnsToContent fits all the columns
  // to their texts.
  connect(add, &QToolButton::clicked, this, [this, grid, table, width = rules.lastColumnWidth] {
    StoreToPage();
    AddGridRow(EInvoicePage().Data.*table);
    RefreshFromPage();
    if (width > 0) grid->setColumnWidth(grid->columnCount() - 1, width);
    if (width == kSizeColumnsToContent) grid->resizeColumnsToContents();
  });
  // The refresh follows whatever ConfirmClearGrid did, so the grid shows the page's table in
  // either case.
  connect(clearAll, &QToolButton::clicked, this, [this, table] {
    StoreToPage();
    ConfirmClearGrid(EInvoicePage().Data.*table);
    RefreshFromPage();
  });
  if (rules.clearRow) {
    auto* clearRow =
        SmallButton(QStringLiteral("Canc. riga"), QStringLiteral("Cancella il contenuto della riga attiva"));
    layout->addWidget(clearRow);
    connect(clearRow, &QToolButton::clicked, this, [this, grid, table] {
      StoreToPage();
      ClearGridRow(EInvoicePage().Data.*table, grid->currentRow() + 1);
      RefreshFromPage();
    });
  }
  if (rules.valueTableGrid > 0) {
    auto* pick =
        SmallButton(QStringLiteral("Tabella"),
                    QStringLiteral("Visualizza la tabella associata alla colonna attiva della tabella sottostante"));
    layout->addWidget(pick);
    // The source is the grid number named by the rules, which need not be this grid's own. The
    // column is raised to 0 when no cell is current, because the header item read below must exist
    // for it.
    connect(pick, &QToolButton::clicked, this, [this, grid, table, source = rules.valueTableGrid] {
      const int column = std::max(0, grid->currentColumn());
      StoreToPage();
      PickGridCellFromTable(source, EInvoicePage().Data.*table, grid->currentRow() + 1, column,
                            grid->horizontalHeaderItem(column)->text());
      RefreshFromPage();
    });
  }
  if (number == kGridPayments || number == kGridAttachments) {
    auto* size = SmallButton(
        QStringLiteral("Adatta"),
        QStringLiteral("Adatta la larghezza delle colonne al contenuto delle stesse nella tabella sottostante"));
    layout->addWidget(size);
    // The payments grid fits its columns with FitColumnsToEdge, the attachments grid purely by
    // content. Nothing is stored or refreshed, as just the widths change. The grid is the receiver
    // of the connection, so the connection ends with it.
    connect(size, &QToolButton::clicked, grid, [grid, number] {
      if (number == kGridPayments)
        core::FitColumnsToEdge(*grid);
      else
        grid->resizeColumnsToContents();
    });
  }
  // The stretch keeps the buttons on the left. Buttons that a caller appends later come after it
  // and so stand at the right end of the row.
  layout->addStretch();
  return row;
}

// Lays the box and the header on one line and the body below them. They are separate widgets, so
// the body can be hidden while the box that opens it stays in view. The entry in panels_ ties the
// three to the panel's identifier. The box may be null, as for the reverse charge panel; the body
// may not.
QWidget* TFormDocXml::AddPanel(PagePanel panel, QCheckBox* box, QWidget* body, QWidget* header) {
  auto* frame = new QGroupBox;
  auto* layout = new QVBoxLayout(frame);
  auto* top = new QHBoxLayout;
  if (box) top->addWidget(box);
  if (header) top->addWidget(header, 1);
  top->addStretch();
  layout->addLayout(top);
  layout->addWidget(body);
  panels_.push_back({panel, frame, box, body});
  return frame;
}

// Builds the group with the recipient and the transmission data. Column 2 is kept for the small
// buttons beside the first field of a row, so the second field starts at column 3 and not at 2 as
// in the other grids.
QWidget* TFormDocXml::BuildRecipientGroup() {
  Label_Cliente = new QLabel;
  RadioButton_UPA6 = new QRadioButton(QStringLiteral("Fattura verso PA"));
  RadioButton_Prv6 = new QRadioButton(QStringLiteral("Fattura verso Privati B2B e B2C"));
  CheckBox_Fis6 = AddCheck("CheckBox_Fis6", &D::CheckBox_Fis6, QStringLiteral("Persona Fisica"));
  auto* grid = new QGridLayout;
  grid->addWidget(Label_Cliente, 0, 0, 1, 6);
  grid->addWidget(RadioButton_UPA6, 1, 0, 1, 2);
  grid->addWidget(RadioButton_Prv6, 1, 2, 1, 2);
  grid->addWidget(CheckBox_Fis6, 1, 4, 1, 2);
  Ed_CodUf1 = AddText(grid, 2, 0, "Ed_CodUf1", &D::Ed_CodUf1, QStringLiteral("Codice Ufficio"));
  // AddText returns just the edit, so the label is fetched through the property set there. It is
  // kept as a member so that its text can be changed later.
  Label_CodUf1 = qobject_cast<QLabel*>(Ed_CodUf1->property("label").value<QObject*>());
  Button_IndPA = SmallButton(QStringLiteral("..."), QString());
  grid->addWidget(Button_IndPA, 2, 2);
  Ed_PecCl1 = AddText(grid, 2, 3, "Ed_PecCl1", &D::Ed_PecCl1, QStringLiteral("pec"));
  Ed_NumInvio1 = AddText(grid, 3, 0, "Ed_NumInvio1", &D::Ed_NumInvio1, QStringLiteral("Progressivo invio"));
  SpeedButton_Ninv = SmallButton(QStringLiteral("..."), QStringLiteral("Inizializza il progressivo di invio"));
  grid->addWidget(SpeedButton_Ninv, 3, 2);
  Ed_ProgrFile1 = AddText(grid, 3, 3, "Ed_ProgrFile1", &D::Ed_ProgrFile1, QStringLiteral("Progressivo file"));
  SpinEdit_Inv = new QSpinBox;
  SpinEdit_Inv->setRange(0, 99);
  SpeedButton_PrFile =
      SmallButton(QStringLiteral("..."),
                  QStringLiteral("Inizializza il  progressivo univoco del file con l’anno e il numero documento"));
  auto* progressive = new QHBoxLayout;
  progressive->addWidget(SpinEdit_Inv);
  progressive->addWidget(SpeedButton_PrFile);
  grid->addLayout(progressive, 3, 5);
  QLineEdit* country = AddText(grid, 4, 0, "Ed_IT6", &D::Ed_IT6, QStringLiteral("Paese"));
  country->setMaximumWidth(60);
  QLineEdit* title = AddText(grid, 4, 3, "Ed_TitOnor6", &D::Ed_TitOnor6, QStringLiteral("Titolo Onorifico"));
  QLineEdit* eori = AddText(grid, 5, 3, "Ed_NumEori6", &D::Ed_NumEori6, QStringLiteral("N. codice EORI"));
  ShownWithLayout(title, &L::titleAndEoriVisible);
  ShownWithLayout(eori, &L::titleAndEoriVisible);
  ShownWithLayout(Ed_PecCl1, &L::pecVisible);
  // The progressive of the file, its spin box and its button share one flag, so they come and go
  // together.
  for (QWidget* w : std::initializer_list<QWidget*>{Ed_ProgrFile1, SpinEdit_Inv, SpeedButton_PrFile})
    ShownWithLayout(w, &L::fileProgressiveVisible);
  ShownWithLayout(RadioButton_UPA6, &L::recipientKindVisible);
  ShownWithLayout(RadioButton_Prv6, &L::recipientKindVisible);
  // Despite its name this is a drop-down list. It is made empty with -1 because its three items
  // are fixed here and do not come from an EInvoiceList.
  RadioGroup_16 = AddList("RadioGroup_16", &D::RadioGroup_16, -1);
  RadioGroup_16->addItems({QStringLiteral("Cedente/Prestatore"), QStringLiteral("Cessionario/Com. [CC]"),
                           QStringLiteral("Terzo Intermediario [TZ]")});
  CheckBox_Autofat = AddCheck("CheckBox_Autofat", &D::CheckBox_Autofat, QStringLiteral("Autofattura"));
  ShownWithLayout(CheckBox_Autofat, &L::selfInvoiceVisible);
  auto* issuer = new QHBoxLayout;
  issuer->addWidget(new QLabel(QStringLiteral("Soggetto Emittente")));
  issuer->addWidget(RadioGroup_16);
  issuer->addWidget(CheckBox_Autofat);
  issuer->addStretch();
  grid->addLayout(issuer, 5, 0, 1, 3);
  auto* update = new QPushButton(QStringLiteral("Aggiorna dati Cliente"));
  update->setObjectName(QStringLiteral("Button_AggCli"));
  grid->addWidget(update, 6, 0, 1, 2);
  ShownWithLayout(update, &L::updateClientEnabled);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);

  // One connection is enough for both kinds of recipient. The two radio buttons share a parent and
  // exclude each other, so choosing either one toggles this one.
  connect(RadioButton_UPA6, &QRadioButton::toggled, this, [this] { Rearrange(); });
  // Connected after the items were added. Filling an empty combo box moves its index from -1 to 0
  // and emits this signal, which would call Rearrange before the page is complete.
  connect(RadioGroup_16, &QComboBox::currentIndexChanged, this, [this] {
    Rearrange();
    ShowFieldHelp(16);
    ShowHelpPane();
  });
  // A second handler on this box. Qt calls slots in the order of connection, so Rearrange,
  // connected in AddCheck, runs first. The field is then set again from the signal's value before
  // the label of the party is computed.
  connect(CheckBox_Fis6, &QCheckBox::toggled, this, [this](bool on) {
    EInvoicePage().Data.CheckBox_Fis6 = on;
    ShowPartyLabel();
    // The page's label doubles the ampersand, as captions with shortcut keys need. This label has
    // no buddy, so QLabel draws a single one as it stands: "A && B" is shown as "A & B".
    Label_Cliente->setText(QString(DataPage().partyLabel).replace(QStringLiteral("&&"), QStringLiteral("&")));
  });
  connect(Button_IndPA, &QToolButton::clicked, this, [this] {
    StoreToPage();
    RecipientCodeButton();
    RefreshFromPage();
  });
  connect(SpeedButton_Ninv, &QToolButton::clicked, this, [this] {
    StoreToPage();
    ResetTransmissionProgressive();
    RefreshFromPage();
  });
  // Shared by the button and the spin box. The guard matters for the spin box: valueChanged also
  // comes when a refresh sets the number, and without the test that would reset the progressive
  // and start a refresh inside the running one.
  const auto resetFile = [this] {
    if (refreshing_) return;
    StoreToPage();
    ResetFileProgressive();
    RefreshFromPage();
  };
  connect(SpeedButton_PrFile, &QToolButton::clicked, this, resetFile);
  connect(SpinEdit_Inv, &QSpinBox::valueChanged, this, resetFile);
  // The page is stored before the party's data are taken in, so the fields that
  // InitialisePageFromParty leaves alone keep what was typed.
  connect(update, &QPushButton::clicked, this, [this] {
    StoreToPage();
    InitialisePageFromParty(false);
    RefreshFromPage();
  });
  auto* group = new QGroupBox(QStringLiteral("Dati Trasmissione e Destinatario"));
  group->setLayout(grid);
  return group;
}

// Builds the general data of the document. Most of its fields depend on layout flags, so the grid
// reserves a place for each of them and the layout decides which are seen.
QWidget* TFormDocXml::BuildDocumentGroup() {
  auto* grid = new QGridLayout;
  Label6 = new QLabel(QStringLiteral("Tipo Documento"));
  Cb_TipDoc4 = AddList("Cb_TipDoc4", &D::Cb_TipDoc4, static_cast<int>(EInvoiceList::DocumentType));
  // Made by hand and not with AddCheck, so no page field is bound to it here: it controls what is
  // shown. It still has to call Rearrange itself for a change to take effect.
  CheckBox_AltriDoc = new QCheckBox(QStringLiteral("Altri ..."));
  CheckBox_AltriDoc->setToolTip(QStringLiteral("Consente di visualizzare i dati aggiuntivi facoltativi"));
  connect(CheckBox_AltriDoc, &QCheckBox::toggled, this, [this] { Rearrange(); });
  grid->addWidget(Label6, 0, 0);
  grid->addWidget(Cb_TipDoc4, 0, 1, 1, 3);
  grid->addWidget(CheckBox_AltriDoc, 0, 4);
  QLineEdit* currency = AddText(grid, 1, 0, "Cbt_Divisa4", &D::Cbt_Divisa4, QStringLiteral("Divisa"));
  currency->setMaximumWidth(60);
  QCheckBox* stamp = AddCheck("CheckBox_BolVirt", &D::CheckBox_BolVirt, QStringLiteral("Bollo Virtuale"));
  grid->addWidget(stamp, 1, 2);
  QLineEdit* stampAmount = AddText(grid, 1, 3, "Ed_21162", &D::Ed_21162, QStringLiteral("Importo Bollo"));
  QLineEdit* stampNumber = AddText(grid, 2, 3, "Ed_21161", &D::Ed_21161, QStringLiteral("N.Bollo"));
  QCheckBox* art73 =
      AddCheck("CheckBox_Art73", &D::CheckBox_Art73,
               QStringLiteral("Documento emesso con le modalità stabilite dall’art. 73 del DPR  633/72"));
  grid->addWidget(art73, 3, 0, 1, 5);
  QLineEdit* reference =
      AddText(grid, 2, 0, "Ed_Rif_126", &D::Ed_Rif_126, QStringLiteral("Riferimento Amministrazione 1.2.6"));
  // The reason exists twice, as a single text and as a table, each under its own flag.
  QLineEdit* reason = AddText(grid, 4, 0, "Ed_Causale", &D::Ed_Causale, QStringLiteral("Causale del documento"));
  StringGrid_Causale = AddGrid(kGridReasons, PageGridTitles(kGridReasons));
  QWidget* commands = GridCommands(StringGrid_Causale, *FindPageGrid(kGridReasons), QStringLiteral("Causale"));
  auto* destination = SmallButton(QStringLiteral("Riporta Dest. Merce"),
                                  QStringLiteral("Riporta sulla prima riga i dati relativi alla destinazione merce"));
  destination->setObjectName(QStringLiteral("Button_CausaleDest"));
  auto* additional =
      SmallButton(QStringLiteral("Dati Aggiuntivi"),
                  QStringLiteral("Visualizza la tabella con i Dati Aggiuntivi della testata del documento"));
  // These two buttons become children of the command row. When causaleGridVisible hides the row
  // they disappear with it, whatever their own flags say.
  commands->layout()->addWidget(destination);
  commands->layout()->addWidget(additional);
  grid->addWidget(commands, 5, 0, 1, 5);
  grid->addWidget(StringGrid_Causale, 6, 0, 1, 5);
  grid->setColumnStretch(4, 1);
  ShownWithLayout(currency, &L::currencyVisible);
  ShownWithLayout(stamp, &L::stampVisible);
  ShownWithLayout(stampAmount, &L::stampAmountVisible);
  ShownWithLayout(stampNumber, &L::stampReferenceVisible);
  ShownWithLayout(art73, &L::art73Visible);
  ShownWithLayout(reference, &L::adminReferenceVisible);
  ShownWithLayout(reason, &L::causaleTextVisible);
  ShownWithLayout(commands, &L::causaleGridVisible);
  ShownWithLayout(StringGrid_Causale, &L::causaleGridVisible);
  ShownWithLayout(destination, &L::destinationButtonVisible);
  ShownWithLayout(additional, &L::additionalDataButtonVisible);
  connect(destination, &QToolButton::clicked, this, [this] {
    StoreToPage();
    CopyGoodsDestinationToReason();
    RefreshFromPage();
  });
  connect(additional, &QToolButton::clicked, this, [this] {
    StoreToPage();
    // The row is counted from 1. With no current cell currentRow() is -1, which is raised to 0 and
    // gives row 1; a cursor on grid row 2 gives row 3.
    PickCausaleFromAdditionalData(std::max(0, StringGrid_Causale->currentRow()) + 1);
    RefreshFromPage();
  });
  auto* group = new QGroupBox(QStringLiteral("Dati Generali Documento"));
  group->setLayout(grid);
  return group;
}

// Builds the withholding and pension fund data. The frame is a plain group box that is not
// registered in panels_, so it has no box of its own to open it; the fields inside follow two
// flags, one for the withholding and one for the fund.
QWidget* TFormDocXml::BuildWithholdingPanel() {
  auto* grid = new QGridLayout;
  // Does for a list what AddText does for a text: it makes the label, ties it to the box through
  // the "label" property and places both. It is called just inside this function, so capturing by
  // reference is sound.
  const auto list = [&](int row, int column, const char* name, int D::*field, EInvoiceList items,
                        const QString& caption, bool L::*shown) {
    auto* label = new QLabel(caption);
    QComboBox* box = AddList(name, field, static_cast<int>(items));
    box->setProperty("label", QVariant::fromValue<QObject*>(label));
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    ShownWithLayout(box, shown);
  };
  list(0, 0, "Cb_TipRit4", &D::Cb_TipRit4, EInvoiceList::WithholdingType, QStringLiteral("Tipo Ritenuta d'acconto"),
       &L::withholdingVisible);
  list(1, 0, "Cb_CasPag4", &D::Cb_CasPag4, EInvoiceList::WithholdingReason,
       QStringLiteral("Causale Pagamento della ritenuta"), &L::withholdingVisible);
  list(2, 0, "Cb_TpCas4", &D::Cb_TpCas4, EInvoiceList::FundType, QStringLiteral("Tipo Cassa Previdenza"),
       &L::fundVisible);
  list(3, 0, "Cb_EsCas4", &D::Cb_EsCas4, EInvoiceList::FundExemption, QStringLiteral("Natura eventuale esenzione IVA"),
       &L::fundVisible);
  QLineEdit* reference =
      AddText(grid, 4, 0, "Ed_RifAmm4", &D::Ed_RifAmm4, QStringLiteral("Riferimento Amministrazione"));
  ShownWithLayout(reference, &L::fundVisible);
  grid->setColumnStretch(1, 1);
  WithholdingPanel = new QGroupBox(QStringLiteral("Dati Ritenuta d'Acconto e Cassa Previdenziale"));
  WithholdingPanel->setLayout(grid);
  return WithholdingPanel;
}

// Builds the transport panel with two parts nested in it, the return address and the carrier. Each
// part has its own box and body, but they are opened by layout flags and not through panels_,
// which knows the transport panel as a whole.
QWidget* TFormDocXml::BuildTransportPanel() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  auto* goods = NewFieldGrid();
  AddTexts(goods, {
                      {0, 0, "Ed_2192", &D::Ed_2192, "Trasporto a mezzo", nullptr},
                      {0, 2, "Ed_2193", &D::Ed_2193, "Causale Trasporto", nullptr},
                      {0, 4, "Ed_2194", &D::Ed_2194, "N. colli", nullptr},
                      {1, 0, "Ed_2195", &D::Ed_2195, "Aspetto dei colli", nullptr},
                      {1, 2, "Ed_2196", &D::Ed_2196, "UM", nullptr},
                      {1, 4, "Ed_2197", &D::Ed_2197, "Peso Lordo", nullptr},
                      {1, 6, "Ed_2198", &D::Ed_2198, "Peso Netto", nullptr},
                      {2, 0, "Ed_2199d", &D::Ed_2199d, "Data Ritiro", nullptr},
                      {2, 2, "Ed_2199o", &D::Ed_2199o, "Ora", nullptr},
                      {2, 4, "Ed_2199m", &D::Ed_2199m, "Min", nullptr},
                      {3, 0, "Ed_21910", &D::Ed_21910, "Data Inizio Trasporto", nullptr},
                      {4, 0, "Ed_21913d", &D::Ed_21913d, "Data Consegna", nullptr},
                      {4, 2, "Ed_21913o", &D::Ed_21913o, "Ora", nullptr},
                      {4, 4, "Ed_21913m", &D::Ed_21913m, "Min", nullptr},
                  });
  // The date buttons come after AddTexts because AddDateButton searches the fields registered so
  // far.
  AddDateButton(&D::Ed_2199d, "SpeedButton_2199");
  AddDateButton(&D::Ed_21910, "SpeedButton_21910");
  AddDateButton(&D::Ed_21913d, "SpeedButton_21913");
  column->addLayout(goods);

  QCheckBox* returnBox = AddCheck("CheckBox_21912", &D::CheckBox_21912, QStringLiteral("Dati Reso"));
  auto* returnBody = new QWidget;
  auto* returned = NewFieldGrid();
  returnBody->setLayout(returned);
  AddTexts(returned, {
                         {0, 0, "Ed_21911", &D::Ed_21911, "Tipo", nullptr},
                         {0, 2, "Ed_219121", &D::Ed_219121, "Indirizzo", nullptr},
                         {0, 4, "Ed_219122", &D::Ed_219122, "N", nullptr},
                         {1, 0, "Ed_219123", &D::Ed_219123, "CAP", nullptr},
                         {1, 2, "Ed_219124", &D::Ed_219124, "Comune", nullptr},
                         {1, 4, "Ed_219125", &D::Ed_219125, "Prov", nullptr},
                         {1, 6, "Ed_219126", &D::Ed_219126, "Nazione", nullptr},
                     });
  // The flag sits on the whole body, so its seven fields need none of their own.
  ShownWithLayout(returnBody, &L::returnOpen);
  column->addWidget(returnBox);
  column->addWidget(returnBody);

  QCheckBox* carrierBox = AddCheck("CheckBox_2191", &D::CheckBox_2191, QStringLiteral("Dati Vettore"));
  auto* carrierBody = new QWidget;
  auto* carrier = NewFieldGrid();
  carrierBody->setLayout(carrier);
  carrier->addWidget(AddCheck("CheckBox_FisV", &D::CheckBox_FisV, QStringLiteral("Persona Fisica")), 0, 0, 1, 2);
  // The box for a natural person takes columns 0 and 1 of the first row, so the fields there start
  // at column 2. The company name and the pair of first name and surname follow opposite flags of
  // the layout, while the other carrier fields show in both cases.
  AddTexts(carrier, {
                        {0, 2, "Ed_ITV", &D::Ed_ITV, "Paese", nullptr},
                        {0, 4, "Ed_PivaV", &D::Ed_PivaV, "Identificativo Fiscale (P.IVA)", nullptr},
                        {1, 0, "Ed_CodFiscV", &D::Ed_CodFiscV, "Codice Fiscale", nullptr},
                        {1, 2, "Ed_RagSocV", &D::Ed_RagSocV, "Denominazione (Ragione Sociale)", &L::carrierIsCompany},
                        {2, 0, "Ed_NomeV", &D::Ed_NomeV, "Nome", &L::carrierIsPerson},
                        {2, 2, "Ed_CognV", &D::Ed_CognV, "Cognome", &L::carrierIsPerson},
                        {3, 0, "Ed_TitV", &D::Ed_TitV, "Titolo", nullptr},
                        {3, 2, "Ed_EoriV", &D::Ed_EoriV, "Codice EORI", nullptr},
                        {3, 4, "Ed_21914", &D::Ed_21914, "Numero Licenza di Guida", nullptr},
                    });
  ShownWithLayout(carrierBody, &L::carrierOpen);
  column->addWidget(carrierBox);
  column->addWidget(carrierBody);
  return AddPanel(PagePanel::Transport, AddCheck("CheckBox_219", &D::CheckBox_219, QStringLiteral("Dati Trasporto")),
                  body);
}

// Two boxes share one body here, so neither can stand for the panel. They go into the header and
// AddPanel receives a null box. Each box has its own flag, and so do the rule's reference and the
// two fields of the main invoice.
QWidget* TFormDocXml::BuildReverseChargePanel() {
  auto* header = new QWidget;
  auto* boxes = new QHBoxLayout(header);
  boxes->setContentsMargins(0, 0, 0, 0);
  QCheckBox* reverse = AddCheck("CheckBox_2110", &D::CheckBox_2110, QStringLiteral("Reverse charge"));
  QCheckBox* hauler =
      AddCheck("CheckBox_2111", &D::CheckBox_2111, QStringLiteral("Fattura emessa da un autotrasportatore"));
  boxes->addWidget(reverse);
  boxes->addWidget(hauler);
  ShownWithLayout(reverse, &L::reverseChargeVisible);
  ShownWithLayout(hauler, &L::haulerVisible);
  auto* body = new QWidget;
  auto* grid = NewFieldGrid();
  body->setLayout(grid);
  AddTexts(grid, {
                     {0, 0, "Ed_2110", &D::Ed_2110, "Norma di Riferimento", &L::ruleReferenceVisible},
                     {1, 0, "Ed_21111", &D::Ed_21111, "Numero Fattura", &L::haulerInvoiceVisible},
                     {1, 2, "Ed_21112", &D::Ed_21112, "Data Fattura", &L::haulerInvoiceVisible},
                 });
  AddDateButton(&D::Ed_21112, "SpeedButton_21112");
  return AddPanel(PagePanel::ReverseCharge, nullptr, body, header);
}

QWidget* TFormDocXml::BuildPaymentPanel() {
  CheckBox_24 = AddCheck("CheckBox_24", &D::CheckBox_24, QStringLiteral("Dati Pagamenti"));
  // The two names run against their contents: Cb_TipoPag6 offers the payment conditions and
  // Cb_CondPag6 the payment modes. The field, the handler below and SetPaymentModeOfRow follow the
  // contents, so go by the list and not by the name.
  Cb_TipoPag6 = AddList("Cb_TipoPag6", &D::Cb_TipoPag6, static_cast<int>(EInvoiceList::PaymentConditions));
  Cb_CondPag6 = AddList("Cb_CondPag6", &D::Cb_CondPag6, static_cast<int>(EInvoiceList::PaymentMode));
  Label_Pag = new QLabel;
  Label_Pag->installEventFilter(this);
  auto* header = new QWidget;
  auto* top = new QHBoxLayout(header);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(Cb_TipoPag6);
  top->addWidget(Cb_CondPag6);
  top->addWidget(Label_Pag, 1);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  StringGrid_242 = AddGrid(kGridPayments, PageGridTitles(kGridPayments), true);
  // 22 columns: sized to their texts by the program, the edge never cuts one.
  StringGrid_242->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // This replaces the automatic sizing that AddGrid switched on. The header must be interactive
  // first, since Qt ignores widths set by code on sections that resize to their contents.
  core::FitColumnsToEdge(*StringGrid_242);
  QWidget* commands = GridCommands(StringGrid_242, *FindPageGrid(kGridPayments), QStringLiteral("Dati Pagamenti"));
  auto* import = SmallButton(QStringLiteral("Importa scadenze"),
                             QStringLiteral("Importa le scadenze e i relativi importi presenti sul documento attivo"));
  commands->layout()->addWidget(import);
  column->addWidget(commands);
  column->addWidget(StringGrid_242);
  // The import works on the page's table, so the rows typed so far are stored before it and the
  // result is shown after it.
  connect(import, &QToolButton::clicked, this, [this] {
    StoreToPage();
    ImportPaymentsFromDeadlines(true, true);
    RefreshFromPage();
  });
  // Carries the chosen mode over to a payment row. It does nothing during a refresh, which also
  // moves the index, nor while paymentReaction is off.
  connect(Cb_CondPag6, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (refreshing_ || !FatturaPaForm().paymentReaction) return;
    StoreToPage();
    // Set after StoreToPage so that the index from the signal is the value that counts for the
    // row.
    EInvoicePage().Data.Cb_CondPag6 = index;
    // This call takes the row counted from 0, unlike the table picks, which count from 1. Without
    // a current cell the first row is used.
    SetPaymentModeOfRow(std::max(0, StringGrid_242->currentRow()));
    RefreshFromPage();
  });
  return AddPanel(PagePanel::Payments, CheckBox_24, body, header);
}

// Builds the panel for the detail lines. As with the other boxes made by hand, its box opens the
// panel without being bound to a page field here. The type of the article code has its own flag,
// while the administration reference shows whenever the body does.
QWidget* TFormDocXml::BuildDetailPanel() {
  CheckBox_Dett = new QCheckBox(QStringLiteral("Nel dettaglio documento ..."));
  connect(CheckBox_Dett, &QCheckBox::toggled, this, [this] { Rearrange(); });
  auto* body = new QWidget;
  auto* grid = NewFieldGrid();
  body->setLayout(grid);
  Cb_EsigIva5 = AddList("Cb_EsigIva5", &D::Cb_EsigIva5, static_cast<int>(EInvoiceList::VatChargeability));
  grid->addWidget(new QLabel(QStringLiteral("Esigibilità IVA")), 0, 0);
  grid->addWidget(Cb_EsigIva5, 0, 1, 1, 3);
  CheckBox_CodArt5 = AddCheck("CheckBox_CodArt5", &D::CheckBox_CodArt5, QStringLiteral("Riportare il codice articolo"));
  grid->addWidget(CheckBox_CodArt5, 1, 0, 1, 2);
  ShownWithLayout(AddText(grid, 1, 2, "Cbt_TipCod5", &D::Cbt_TipCod5, QStringLiteral("Codice Articolo Tipo")),
                  &L::articleCodeTypeVisible);
  AddText(grid, 2, 0, "Ed_Rif_22115", &D::Ed_Rif_22115, QStringLiteral("Rif. Amministrazione 2.2.1.15"));
  return AddPanel(PagePanel::Detail, CheckBox_Dett, body);
}

// Builds the attachments panel. Its buttons are appended to the common command row and act on the
// current row of the table.
QWidget* TFormDocXml::BuildAttachmentPanel() {
  CheckBox_25 = AddCheck("CheckBox_25", &D::CheckBox_25, QStringLiteral("Allegati"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  StringGrid_25 = AddGrid(kGridAttachments, PageGridTitles(kGridAttachments));
  QWidget* commands = GridCommands(StringGrid_25, *FindPageGrid(kGridAttachments), QStringLiteral("Allegati"));
  auto* load =
      SmallButton(QStringLiteral("Carica Allegato"), QStringLiteral("Consente di selezionare il file da allegare"));
  auto* exportFile = SmallButton(QStringLiteral("Esporta Allegato"),
                                 QStringLiteral("Consente di esportare e salvare il file allegato"));
  auto* view = SmallButton(QStringLiteral("Visualizza"), QStringLiteral("Consente di visualizzare il file allegato"));
  auto* pdf = SmallButton(QStringLiteral("Crea e allega PDF"), QString());
  pdf->setObjectName(QStringLiteral("Button_25_Pdf"));
  for (QToolButton* b : {load, exportFile, view, pdf}) commands->layout()->addWidget(b);
  ShownWithLayout(exportFile, &L::attachmentFileButtonsVisible);
  ShownWithLayout(view, &L::attachmentFileButtonsVisible);
  ShownWithLayout(pdf, &L::createVisible);
  column->addWidget(commands);
  column->addWidget(StringGrid_25);
  // Gives the current row counted from 0, or 0 when no cell is current, so a command pressed
  // without a selection works on the first row.
  const auto row = [this] { return std::max(0, StringGrid_25->currentRow()); };
  connect(load, &QToolButton::clicked, this, [this, row] {
    StoreToPage();
    SelectAttachment(row());
    RefreshFromPage();
    // Sized after the refresh so that the columns fit the attachment just loaded.
    StringGrid_25->resizeColumnsToContents();
  });
  // Export and view read the page as it was last stored; they neither store the widgets before nor
  // refresh them after.
  connect(exportFile, &QToolButton::clicked, this, [row] { ExportAttachment(row()); });
  connect(view, &QToolButton::clicked, this, [row] { ViewAttachment(row()); });
  // Passes the click on to the form's own PDF button, so the two share one handler. The member is
  // read when the click comes, so that button may be created after this panel. click() has no
  // effect while it is disabled.
  connect(pdf, &QToolButton::clicked, this, [this] { Button_AllPdf->click(); });
  return AddPanel(PagePanel::Attachments, CheckBox_25, body);
}

// Builds the parameters panel. Its check box is bound to the form's options and not to the
// document's data, so it does not belong to the current document.
QWidget* TFormDocXml::BuildParametersPanel() {
  CheckBox_Parm = new QCheckBox(QStringLiteral("Parametri ..."));
  connect(CheckBox_Parm, &QCheckBox::toggled, this, [this] { Rearrange(); });
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  AddOption(
      column, &FatturaPaOptionsState::CheckBox1_Parm,
      QStringLiteral(
          "Mantenere le attuali tabelle (Acquisti, Contratto, Convenzione) anche per i successivi documenti inseriti"));
  auto* save = new QPushButton(QStringLiteral("Salva Dati Fattura FE in Default"));
  save->setObjectName(QStringLiteral("BitBtn_Parm_Sav"));
  save->setToolTip(QStringLiteral(
      "Consente di salvare tutti i dati attualmente presenti in questa scheda in quelli di default da utilizzare per "
      "inizializzare i successivi documenti che verranno inseriti"));
  auto* remove = new QPushButton(QStringLiteral("Cancella i dati di Default"));
  remove->setObjectName(QStringLiteral("BitBtn_Parm_Del"));
  remove->setToolTip(QStringLiteral("Cancella i dati di Default precedentemente salvati"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(remove);
  buttons->addStretch();
  column->addLayout(buttons);
  // The page is stored first so that the defaults are taken from what the widgets show at that
  // moment.
  connect(save, &QPushButton::clicked, this, [this] {
    StoreToPage();
    SaveDefaultEInvoiceData();
  });
  // Removes the saved defaults alone: the page of the current document is neither stored nor
  // refreshed and keeps its contents.
  connect(remove, &QPushButton::clicked, this, [] { DeleteDefaultEInvoiceData(); });
  return AddPanel(PagePanel::Parameters, CheckBox_Parm, body);
}

// Builds the whole page by adding the groups and panels from top to bottom, so the order of these
// calls is the order on screen. The builders also fill the binding lists and set the widget
// members, so each of them must run once per form.
QWidget* TFormDocXml::BuildDataPage() {
  DataPanel = new QWidget;
  auto* column = new QVBoxLayout(DataPanel);
  column->addWidget(BuildRecipientGroup());

  // The frame shared by the party panels. The grid is installed on the body before the callback
  // fills it, so each widget gets its parent as soon as it is added. The callback is run at once
  // and not kept.
  const auto partyPanel = [&](PagePanel panel, const char* boxName, bool D::*box, const QString& caption,
                              const std::function<void(QGridLayout*)>& fields) {
    auto* body = new QWidget;
    auto* grid = NewFieldGrid();
    body->setLayout(grid);
    fields(grid);
    column->addWidget(AddPanel(panel, AddCheck(boxName, box, caption), body));
  };
  partyPanel(
      PagePanel::ThirdParty, "CheckBox_151", &D::CheckBox_151, QStringLiteral("Dati Terzo Intermediario"),
      [this](QGridLayout* g) {
        AddTexts(g, {
                        {0, 0, "Ed_15111_IdP", &D::Ed_15111_IdP, "Paese", nullptr},
                        {0, 2, "Ed_15112_Iva", &D::Ed_15112_Iva, "Identificativo Fiscale (P.IVA)", nullptr},
                        {1, 0, "Ed_1512_CodFisc", &D::Ed_1512_CodFisc, "Codice Fiscale", nullptr},
                    });
        // Added between the two AddTexts calls so that the tab order follows the rows: tax code,
        // this box, then the names. The box stands beside the tax code, at columns 2 and 3 of row
        // 1.
        g->addWidget(AddCheck("CheckBox_15Fis", &D::CheckBox_15Fis, QStringLiteral("Persona Fisica")), 1, 2, 1, 2);
        AddTexts(
            g, {
                   {2, 0, "Ed_15131_Den", &D::Ed_15131_Den, "Denominazione (Ragione Sociale)", &L::thirdPartyIsCompany},
                   {3, 0, "Ed_15132_Nome", &D::Ed_15132_Nome, "Nome", &L::thirdPartyIsPerson},
                   {3, 2, "Ed_15133_Cogn", &D::Ed_15133_Cogn, "Cognome", &L::thirdPartyIsPerson},
                   {4, 0, "Ed_15134_Tit", &D::Ed_15134_Tit, "Titolo", nullptr},
                   {4, 2, "Ed_15135_Eori", &D::Ed_15135_Eori, "Codice EORI", nullptr},
               });
      });
  partyPanel(PagePanel::StableOrganisation, "CheckBox_143_StabOrg", &D::CheckBox_143_StabOrg,
             QStringLiteral("Stabile Organizzazione"), [this](QGridLayout* g) {
               AddTexts(g, {
                               {0, 0, "Ed_1431_Ind", &D::Ed_1431_Ind, "Indirizzo", nullptr},
                               {0, 2, "Ed_1433_Cap", &D::Ed_1433_Cap, "CAP", nullptr},
                               {1, 0, "Ed_1434_Cit", &D::Ed_1434_Cit, "Comune", nullptr},
                               {1, 2, "Ed_1435_Prov", &D::Ed_1435_Prov, "Provincia", nullptr},
                               {1, 4, "Ed_1436_Naz", &D::Ed_1436_Naz, "Nazione", nullptr},
                           });
             });
  // Company name, first name and surname are all without flags here, so they show together, unlike
  // those of the third party and the carrier.
  partyPanel(PagePanel::Representative, "CheckBox_144_RapprIt", &D::CheckBox_144_RapprIt,
             QStringLiteral("Rappresentante Fiscale"), [this](QGridLayout* g) {
               AddTexts(g, {
                               {0, 0, "Ed_14411_IdP", &D::Ed_14411_IdP, "Paese", nullptr},
                               {0, 2, "Ed_14412_Iva", &D::Ed_14412_Iva, "Identificativo Fiscale (P.IVA)", nullptr},
                               {1, 0, "Ed_1442_RagSoc", &D::Ed_1442_RagSoc, "Denominazione (Ragione Sociale)", nullptr},
                               {2, 0, "Ed_1443_Nome", &D::Ed_1443_Nome, "Nome", nullptr},
                               {2, 2, "Ed_1444_Cogn", &D::Ed_1444_Cogn, "Cognome", nullptr},
                           });
             });

  column->addWidget(BuildDocumentGroup());
  column->addWidget(BuildWithholdingPanel());
  // These grids are not kept in members; after the loop the form reaches them through grids_ and
  // panels_.
  for (const ReferencePanel& r : kReferencePanels) {
    QCheckBox* box = AddCheck(r.name, r.box, QString::fromUtf8(r.caption));
    QTableWidget* grid = AddGrid(r.grid, PageGridTitles(r.grid));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridCommands(grid, *FindPageGrid(r.grid), QString::fromUtf8(r.caption)));
    layout->addWidget(grid);
    column->addWidget(AddPanel(r.panel, box, body));
  }
  // Built outside the loop because the box and the table are members: a click or a pick in this
  // grid renews the caption of the box with the count of the notes.
  CheckBox_218 = AddCheck("CheckBox_218", &D::CheckBox_218, QStringLiteral("Dati DdT"));
  StringGrid_218 = AddGrid(kGridDdt, PageGridTitles(kGridDdt));
  auto* ddtBody = new QWidget;
  auto* ddtLayout = new QVBoxLayout(ddtBody);
  ddtLayout->setContentsMargins(0, 0, 0, 0);
  ddtLayout->addWidget(GridCommands(StringGrid_218, *FindPageGrid(kGridDdt), QStringLiteral("Dati DdT")));
  ddtLayout->addWidget(StringGrid_218);
  column->addWidget(AddPanel(PagePanel::Ddt, CheckBox_218, ddtBody));
  column->addWidget(BuildTransportPanel());
  column->addWidget(BuildReverseChargePanel());
  column->addWidget(BuildPaymentPanel());
  column->addWidget(BuildDetailPanel());
  column->addWidget(BuildAttachmentPanel());
  column->addWidget(BuildParametersPanel());
  // Takes up the height that is left over, so that the panels stay together at the top when most
  // of them are closed.
  column->addStretch();

  auto* scroll = new QScrollArea;
  // The layout is filled before this call because Qt wants the widget to have its layout when the
  // scroll area takes it. The area becomes the owner of DataPanel.
  scroll->setWidget(DataPanel);
  scroll->setWidgetResizable(true);
  RichEdit_Test = new QTextBrowser;
  RichEdit_Test->setObjectName(QStringLiteral("RichEdit_Test"));
  // The filter goes on the viewport because a scrolling text widget receives its mouse events
  // there and not on itself.
  RichEdit_Test->viewport()->installEventFilter(this);
  HelpSplitter = new QSplitter(Qt::Vertical);
  HelpSplitter->addWidget(scroll);
  HelpSplitter->addWidget(RichEdit_Test);
  // With the stretch on the first part alone, a taller window gives the extra height to the page
  // while the help pane keeps its size, 90 at the start.
  HelpSplitter->setStretchFactor(0, 1);
  HelpSplitter->setSizes({600, 90});
  return HelpSplitter;
}

}  // namespace einvoice
