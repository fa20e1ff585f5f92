/*
 * Builds the window that shows, edits and creates one electronic invoice, and carries its values
 * between the widgets and the shared page state. RefreshFromPage writes the state into the
 * widgets, and StoreToPage reads them back; a command that works on the typed data stores first,
 * calls the logic, then refreshes or closes. The tables texts_, checks_, lists_, grids_ and
 * options_ pair a widget with its field, so one entry serves both directions. ApplyLayout handles
 * visibility and enabling from the flags in PageLayout(). While refreshing_ is set, handlers that
 * would store or rearrange return at once. The logic reaches the window through an adapter that
 * builds it on first use.
 */
#include "einvoice/forms/fatturapa_document_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/window_colours_form.h"
#include "core/forms/window_position_keeper.h"
#include "core/messages.h"
#include "core/rich_text.h"
#include "core/routine_calls.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "einvoice/document_viewer.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/einvoice_page_commands.h"
#include "einvoice/einvoice_page_grids.h"
#include "einvoice/fatturapa_attachments.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/fatturapa_writer.h"
#include "utilities/utilities_services.h"

namespace einvoice {

namespace fatturapa_document_form {

// The position is what links a caption to its data: entry i labels SdiEdits[i] and
// page.Sdi.edits[i]. The loops over these fields run to 10, so an entry added or moved here has to
// be matched there.
const QStringList kSdiCaptions = {
    QStringLiteral("Tipo fattura"),   QStringLiteral("Tipo documento"),         QStringLiteral("Numero documento"),
    QStringLiteral("Data emissione"), QStringLiteral("Identificativo cliente"), QStringLiteral("Imponibile/Importo"),
    QStringLiteral("Imposta"),        QStringLiteral("Riferimento file Sdi"),   QStringLiteral("Consegna"),
    QStringLiteral("Data consegna")};

// In this byte order blue is E1 while green and red are FF, which gives the light yellow. Read as
// red, green, blue, the same number would be a light cyan.
constexpr quint32 kInfoColour = 0xE1FFFF;  // the system's light yellow of hints, as $BBGGRR

// Copies a node and, by recursion, its descendants in their order. Passing the parent to the
// constructor both appends the item and gives the tree its ownership, so nothing is deleted here.
// The recursion goes as deep as the XML is nested.
void FillTree(QTreeWidgetItem* parent, const XmlTreeNode& node) {
  auto* item = new QTreeWidgetItem(parent, {node.text});
  for (const XmlTreeNode& child : node.children) FillTree(item, child);
}

// The group takes over the layout and the widgets already placed in it. The group itself has no
// parent yet and gets one when the caller adds it to a page.
QGroupBox* NewGroup(const QString& title, QLayout* layout) {
  auto* group = new QGroupBox(title);
  group->setLayout(layout);
  return group;
}

}  // namespace fatturapa_document_form

using namespace fatturapa_document_form;

// The tabs are added in the order Dati, Errori, Xml, Testo, Parametri, Dati SdI. PageDati,
// PageErrori and PageXml are used elsewhere as plain tab indexes, so moving a tab means changing
// those constants with it.
TFormDocXml::TFormDocXml(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormDocXml"));
  setWindowTitle(QStringLiteral("Creazione Documento Elettronico in formato Xml"));
  PageControl1 = new QTabWidget;
  PageControl1->addTab(BuildDataPage(), QStringLiteral("Dati"));
  auto* errorPage = new QWidget;
  auto* errorLayout = new QVBoxLayout(errorPage);
  Memo_Err = new QPlainTextEdit;
  Memo_Err->setReadOnly(true);
  auto* printErrors = new QPushButton(QStringLiteral("Stampa"));
  printErrors->setObjectName(QStringLiteral("Button4"));
  errorLayout->addWidget(Memo_Err, 1);
  errorLayout->addWidget(printErrors, 0, Qt::AlignLeft);
  PageControl1->addTab(errorPage, QStringLiteral("Errori"));
  auto* xmlPage = new QWidget;
  auto* xmlLayout = new QVBoxLayout(xmlPage);
  CheckBox5 = new QCheckBox(QStringLiteral("Espandi"));
  TreeView1 = new QTreeWidget;
  TreeView1->setHeaderHidden(true);
  xmlLayout->addWidget(CheckBox5);
  xmlLayout->addWidget(TreeView1);
  PageControl1->addTab(xmlPage, QStringLiteral("Xml"));
  PageControl1->addTab(BuildTextPages(), QStringLiteral("Testo"));
  // The options take the room they need, and scroll where the screen is short (a 125 % scale).
  PageControl1->addTab(core::ScrollingPage(BuildParametersPage(), core::PageRoom::AsItNeeds),
                       QStringLiteral("Parametri"));
  PageControl1->addTab(BuildSdiPage(), QStringLiteral("Dati SdI"));

  auto* layout = new QVBoxLayout(this);
  // BuildMenu creates menuBar_, so it has to run before the layout takes the bar. Its handlers use
  // buttons that BuildButtons makes only afterwards; that works because they look at the members
  // when triggered, not when connected.
  BuildMenu();
  layout->setMenuBar(menuBar_);
  layout->addWidget(PageControl1, 1);
  BuildButtons(layout);

  connect(printErrors, &QPushButton::clicked, this, [] { PrintErrorList(); });
  // This acts on the items already in the tree, so LoadXmlTree applies the same choice again each
  // time it refills the tree.
  connect(CheckBox5, &QCheckBox::toggled, this,
          [this](bool on) { on ? TreeView1->expandAll() : TreeView1->collapseAll(); });
  // The line number goes into the state first because ShowTextLineOfPage takes no argument, and
  // the label is read after that call. RefreshFromPage also lands here when its setValue changes
  // the number.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int line) {
    DataPage().SpinEdit1 = line;
    ShowTextLineOfPage();
    Label2->setText(DataPage().Label2);
  });
  // Coming back to the data page puts the general help in the pane again, in place of the help of
  // the last field the mouse entered. ShowFieldHelp chooses the topic and ShowHelpPane then loads
  // the file named in the state.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page != PageDati) return;
    ShowFieldHelp(kGeneralHelpTopic);
    ShowHelpPane();
  });
  resize(1000, 690);
  core::FitWindowToScreen(*this);
  core::InvioPressesNothing(*this);
}

TFormDocXml::~TFormDocXml() = default;

// Creates the file row and the two command rows and connects them. Commands that leave the window
// store the widgets before they close it; archiving stays open, so it also refreshes. Which
// buttons can be seen is not settled here but in RefreshFromPage and ApplyLayout.
void TFormDocXml::BuildButtons(QVBoxLayout* layout) {
  Label_Xml = new QLabel;
  Label19 = new QLabel;
  Edit_nfXml1 = new QLineEdit;
  Edit_nfXml1->setReadOnly(true);
  Edit_nfXml1->setToolTip(QStringLiteral("File Xml del documento"));
  Button_CopiaXml = new QPushButton(QStringLiteral("Copia xml"));
  Button_CopiaPercorso = new QPushButton(QStringLiteral("Copia percorso file Xml"));
  auto* folder = new QPushButton(QStringLiteral("Cartella"));
  folder->setObjectName(QStringLiteral("Button_ApriCart"));
  BitBtn1 = new QPushButton(QStringLiteral("Crea &XML"));
  Button_StXml = new QPushButton(QStringLiteral("Anteprima"));
  Button_Archivia = new QPushButton(QStringLiteral("Effettua Archiviazione"));
  Button_contr1 = new QPushButton(QStringLiteral("Controlla"));
  Button_Firma = new QPushButton(QStringLiteral("Firma digitale"));
  Button_pec = new QPushButton(QStringLiteral("Invio -> pec"));
  Button_AllPdf = new QPushButton(QStringLiteral("Crea e allega PDF"));
  Button_Dett = new QPushButton(QStringLiteral("&Dettaglio"));
  Button_Salva = new QPushButton(QStringLiteral("Salva doc."));
  BitBtn_St = new QPushButton(QStringLiteral("Stampa"));
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Label_Xml);
  fileRow->addWidget(Edit_nfXml1, 1);
  fileRow->addWidget(Button_CopiaXml);
  fileRow->addWidget(Button_CopiaPercorso);
  fileRow->addStretch(0);  // "Cartella" keeps its size while no file is shown
  fileRow->addWidget(folder);
  // The file's own commands in one row, the rest with "Chiudi" in a second: in one row they made
  // the window wider than a screen at 125 %.
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b :
       {BitBtn1, Button_StXml, Button_Archivia, Button_contr1, Button_Firma, Button_pec, Button_AllPdf})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* moreButtons = new QHBoxLayout;
  for (QPushButton* b : {Button_Dett, Button_Salva, BitBtn_St}) moreButtons->addWidget(b);
  moreButtons->addStretch();
  moreButtons->addWidget(BitBtn2);
  layout->addWidget(Label19);
  layout->addLayout(fileRow);
  layout->addLayout(buttons);
  layout->addLayout(moreButtons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDocXml::BitBtn1Click);
  // Storing comes first because the preview type and the HTML choice are read from the options
  // state, not from the widgets. A choice just ticked on the "Parametri" page therefore counts for
  // this preview.
  connect(Button_StXml, &QPushButton::clicked, this, [this] {
    StoreToPage();
    const FatturaPaOptionsState& o = FatturaPaOptions();
    QString path;
    FindEInvoiceFile(path);
    const FatturaPaSubject subject = FormFatturaPaSubject();
    ViewElectronicDocumentOf(subject.head().FE_SemplificataOk, path, o.RadioGroup_Antpr == 1, GetDocumentTitle(subject),
                             true, o.CheckBox1);
  });
  // The refresh shows what archiving changed in the state, and the store before it protects typed
  // values: without it the refresh would write the older state over them.
  connect(Button_Archivia, &QPushButton::clicked, this, [this] {
    StoreToPage();
    ArchiveEInvoiceFile();
    RefreshFromPage();
  });
  connect(Button_contr1, &QPushButton::clicked, this, [] { CheckEInvoiceOnline(); });
  for (QPushButton* copy : {Button_CopiaXml, Button_CopiaPercorso})
    connect(copy, &QPushButton::clicked, this, [] { CopyXmlPathToClipboard(); });
  connect(folder, &QPushButton::clicked, this,
          [] { core::ExploreFolder(core::WorkingFolders().EInvoiceFolder.path()); });
  connect(Button_Firma, &QPushButton::clicked, this, [this] {
    StoreToPage();
    CloseToSign();
  });
  connect(Button_pec, &QPushButton::clicked, this, [this] {
    StoreToPage();
    CloseToSendByPec();
  });
  connect(Button_AllPdf, &QPushButton::clicked, this, [this] {
    StoreToPage();
    CloseToAttachPdf();
  });
  connect(Button_Dett, &QPushButton::clicked, this, [this] { CodedClose(kXmlBackToLines); });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { CodedClose(kXmlSave); });
  connect(BitBtn_St, &QPushButton::clicked, this, [this] { CodedClose(kXmlSaveAndPrint); });
  // Sets the code outright, replacing one already there, whereas closeEvent and reject fill it in
  // only when it is still 0. It also stores and accepts directly instead of going through
  // CodedClose.
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    FatturaPaForm().closeCode = kXmlClose;
    StoreToPage();
    accept();
  });
}

// Builds the one "Comandi" menu. Several entries click the matching button, so that button and its
// menu entry share one handler; a disabled button ignores click(), and the entry then does nothing
// either.
void TFormDocXml::BuildMenu() {
  menuBar_ = new QMenuBar(this);
  QMenu* menu = menuBar_->addMenu(QStringLiteral("&Comandi"));
  // Adds one entry, with a shortcut only when the key is not empty, and records it for MenuItem.
  const auto item = [&](const QString& caption, const QKeySequence& key, auto&& run) {
    QAction* action = menu->addAction(caption);
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    // The caption is kept beside the action because the shown text can change: RefreshFromPage
    // retitles "Annulla ed Esci" from the state and on the next refresh still has to find it under
    // its first name.
    menuItems_.emplace_back(action, caption);
    return action;
  };
  // Wraps a command as store, run, refresh, for entries that change the page state behind the
  // widgets. The command is captured by value since the returned function outlives this call.
  const auto stored = [this](auto&& run) {
    return [this, run] {
      StoreToPage();
      run();
      RefreshFromPage();
    };
  };
  item(QStringLiteral("Salva"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { CodedClose(kXmlSave); });
  item(QStringLiteral("Salva e Stampa"), QKeySequence(Qt::Key_F6), [this] { CodedClose(kXmlSaveAndPrint); });
  item(QStringLiteral("Invio tramite pec"), QKeySequence(Qt::Key_F7), [this] { Button_pec->click(); });
  item(QStringLiteral("Firma digitale"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Button_Firma->click(); });
  // Unlocking changes what may be edited, so the page is arranged anew before the wrapper's
  // refresh sets the widgets.
  item(QStringLiteral("Sblocca"), QKeySequence(Qt::CTRL | Qt::Key_B), stored([] {
         UnlockFatturaPaSubject();
         ArrangeDataPage();
       }));
  item(QStringLiteral("Crea e allega PDF"), QKeySequence(Qt::Key_F4), [this] { Button_AllPdf->click(); });
  item(QStringLiteral("Crea file XML"), QKeySequence(Qt::Key_F5), [this] { BitBtn1Click(); });
  item(QStringLiteral("Aggiorna Pagamenti"), QKeySequence(Qt::CTRL | Qt::Key_P),
       stored([] { ImportPaymentsFromDeadlines(true, true); }));
  item(QStringLiteral("Aggiorna dati Cliente"), QKeySequence(Qt::Key_F8),
       stored([] { InitialisePageFromParty(false); }));
  item(QStringLiteral("Riporta Dest. Merce"), QKeySequence(Qt::CTRL | Qt::Key_D),
       stored([] { CopyGoodsDestinationToReason(); }));
  item(QStringLiteral("Anteprima"), QKeySequence(Qt::Key_F9), [this] { Button_StXml->click(); });
  // currentRow() is -1 when no cell is current, and the max turns that into row 0. With no
  // selection the three attachment commands therefore work on the first row.
  item(QStringLiteral("Allegato"), QKeySequence(Qt::Key_F10),
       [this] { ViewAttachment(std::max(0, StringGrid_25->currentRow())); });
  // Loading an attachment changes the page, so unlike viewing and exporting it runs inside the
  // store and refresh wrapper.
  item(QStringLiteral("Carica Allegato"), QKeySequence(),
       stored([this] { SelectAttachment(std::max(0, StringGrid_25->currentRow())); }));
  item(QStringLiteral("Esporta Allegato"), QKeySequence(Qt::SHIFT | Qt::Key_F10),
       [this] { ExportAttachment(std::max(0, StringGrid_25->currentRow())); });
  item(QStringLiteral("Copia percorso"), QKeySequence(Qt::Key_F2), [] { CopyXmlPathToClipboard(); });
  item(QStringLiteral("Assegna nome file xml"), QKeySequence(), stored([] { AssignEInvoiceFileName(); }));
  item(QStringLiteral("Calcolatrice"), QKeySequence(), [] {
    QString result;
    utilities::ShowCalculator(QString(), false, result);
  });
  item(QStringLiteral("Specifiche Tecniche"), QKeySequence(), [] { OpenFormatGuide(); });
  item(QStringLiteral("Informazioni sul Campo"), QKeySequence(Qt::Key_F1), [this] {
    ShowCurrentHelpPage();
    ShowHelpPane();
  });
  menu->addSeparator();
  item(QStringLiteral("Annulla ed Esci"), QKeySequence(), [this] { BitBtn2->click(); });
}

// Looks up an entry by the exact caption it was created with, not by the text now shown. It gives
// null when there is none, which is why the callers test the result before using it.
QAction* TFormDocXml::MenuItem(const QString& caption) const {
  for (const auto& [action, name] : menuItems_)
    if (name == caption) return action;
  return nullptr;
}

// Builds the page with the XML as plain text and the row that looks up one line of it. Wrapping is
// off, so a line on screen is a line of the text and the number in the box can be matched to it.
QWidget* TFormDocXml::BuildTextPages() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  Memo1 = new QPlainTextEdit;
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SpinEdit1 = new QSpinBox;
  // Lines count from 1. The upper bound has to be given because a QSpinBox stops at 99 by default
  // and would cut a higher line number down to that.
  SpinEdit1->setRange(1, 999999);
  Label2 = new QLabel;
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral(" Visualizza la riga ... ")));
  row->addWidget(SpinEdit1);
  row->addWidget(Label2, 1);
  auto* print = new QPushButton(QStringLiteral("Stampa "));
  print->setObjectName(QStringLiteral("Button6"));
  row->addWidget(print);
  layout->addWidget(Memo1, 1);
  layout->addLayout(row);
  // The memo holds only a copy of the writer's text, so both it and the line label are filled
  // again after the call instead of being left as they were.
  connect(print, &QPushButton::clicked, this, [this] {
    ViewXmlText();
    Memo1->setPlainText(FatturaPaWriter().Memo1.join(QLatin1Char('\n')));
    Label2->setText(DataPage().Label2);
  });
  return page;
}

// Adds a box and ties it to a bool of the options through a pointer to member. RefreshFromPage and
// StoreToPage walk options_, so an option added with this call is shown and saved without further
// code. The box is returned for callers that need to connect it as well.
QCheckBox* TFormDocXml::AddOption(QVBoxLayout* layout, bool FatturaPaOptionsState::*option, const QString& caption) {
  auto* box = new QCheckBox(caption);
  layout->addWidget(box);
  options_.push_back({box, option});
  return box;
}

// Builds the options page as a grid of groups. Most boxes only register themselves through
// AddOption and reach the options state at the next StoreToPage; the HTML box and the link choice
// write theirs at once.
QWidget* TFormDocXml::BuildParametersPage() {
  using O = FatturaPaOptionsState;
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* checks = new QVBoxLayout;
  AddOption(checks, &O::CheckBox_CkPag, QStringLiteral("Se mancano i pagamenti"));
  AddOption(checks, &O::CheckBox_PagBk, QStringLiteral("Se mancano i dati della banca quando servono"));
  AddOption(checks, &O::CheckBox_Boll,
            QStringLiteral("La presenza di più bollettari senza relativo suffisso (/A, /B,...)"));
  AddOption(checks, &O::CheckBox_Data, QStringLiteral("Se la data del documento è successiva alla data odierna"));
  AddOption(checks, &O::CheckBox_DataDdt, QStringLiteral("La data dei DdT riportati in Fattura"));
  AddOption(checks, &O::CheckBox_Ok, QStringLiteral("Visualizzare il messaggio \"... XML creata con successo!\""));
  auto* checksGroup = NewGroup(QStringLiteral(" Controlli da fare quando si crea il file XML ... "), checks);
  auto* various = new QVBoxLayout;
  QCheckBox* html = AddOption(various, &O::CheckBox1,
                              QStringLiteral("Creare una copia visualizzabile in Html quando si crea la fattura xml"));
  AddOption(various, &O::CheckBox_LineeDdt, QStringLiteral("Indicare le linee dettaglio legate ai DdT"));
  AddOption(
      various, &O::CheckBox2,
      QStringLiteral("Quando si salva controllare se i totali sul documento corrispondono ai totali sul file xml"));
  AddOption(various, &O::CheckBox_VisPec,
            QStringLiteral("Visualizzare il tasto \"Invio pec\" nel caso di FE per la PA"));
  AddOption(various, &O::CheckBox_NoCodFisc,
            QStringLiteral("Omettere il Codice Fiscale nella FE in xml se è presente la Partita IVA del cliente"));
  auto* variousGroup = NewGroup(QStringLiteral(" Vari ... "), various);
  auto* enasarco = new QVBoxLayout;
  AddOption(enasarco, &O::CheckBox_EnRitAc, QStringLiteral("nei \"Dati Ritenuta d’Acconto\""));
  AddOption(enasarco, &O::CheckBox_EnRpIva, QStringLiteral("sul \"Riepilogo IVA\""));
  AddOption(enasarco, &O::CheckBox_EnCsPrv, QStringLiteral("nei \"Dati Cassa Previdenziale\""));
  AddOption(enasarco, &O::CheckBox_EnAltr, QStringLiteral("nel blocco \"Altri Dati\" della riga dettaglio"));
  auto* enasarcoGroup = NewGroup(QStringLiteral(" Riportare il contributo \"Enasarco\" ... "), enasarco);
  auto* previewGroup = core::NewRadioGroup(QStringLiteral(" Tipo di Anteprima dopo la creazione del file xml ... "),
                                           {QStringLiteral("Formato Ministeriale"), QStringLiteral("Formato Tabellare"),
                                            QStringLiteral("Nessuna anteprima")},
                                           RadioGroup_Antpr, page);
  auto* linkGroup =
      core::NewRadioGroup(QStringLiteral(" Link per il Controllo Fattura "),
                          {QStringLiteral("Login Agenzia delle Entrate"), QStringLiteral("Controllare la FatturaPA"),
                           QStringLiteral("Strumenti"), QStringLiteral("Nessuno")},
                          RadioGroup_Link, page);
  auto* guide = new QPushButton(QStringLiteral("Visualizza Specifiche Tecniche"));
  guide->setObjectName(QStringLiteral("Button3"));
  auto* sender = new QPushButton(QStringLiteral("Visualizza Dati Mittente"));
  sender->setObjectName(QStringLiteral("Button_Mitt"));
  auto* tools = new QHBoxLayout;
  tools->addWidget(guide);
  tools->addWidget(sender);
  tools->addStretch();
  layout->addWidget(checksGroup, 0, 0);
  layout->addWidget(variousGroup, 0, 1);
  layout->addWidget(enasarcoGroup, 1, 0);
  layout->addWidget(previewGroup, 1, 1);
  layout->addWidget(linkGroup, 2, 1);
  layout->addLayout(tools, 3, 0, 1, 2);
  layout->setRowStretch(4, 1);
  // These four groups follow one layout flag. The preview group is left out on purpose of this
  // list, so ApplyLayout does not touch it and it stays on the page when the others are hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{checksGroup, variousGroup, enasarcoGroup, linkGroup})
    ShownWithLayout(w, &DataPageLayout::salesOptionsVisible);
  // Needs no refreshing_ test: when a refresh sets the box, the handler only writes back the value
  // that was just read from the same field.
  connect(html, &QCheckBox::toggled, this, [](bool on) { FatturaPaOptions().CheckBox1 = on; });
  connect(guide, &QPushButton::clicked, this, [] { OpenFormatGuide(); });
  // The company setup ranks above the e-invoice: its dialog, on the sender's data only, by name.
  connect(sender, &QPushButton::clicked, this, [] {
    core::calls::ShowCompanySetupDialog({.firstStart = false, .activityOnly = false, .senderOnly = true});
  });
  // The choice is stored at once because RefreshCheckButton takes no argument and works from the
  // state. ApplyLayout follows so that the check button appears or disappears immediately, without
  // waiting for a full refresh.
  connect(RadioGroup_Link, &QButtonGroup::idClicked, this, [this](int choice) {
    if (refreshing_) return;
    FatturaPaOptions().RadioGroup_Link = choice;
    RefreshCheckButton();
    ApplyLayout();
  });
  return page;
}

// Builds the page of the ten exchange fields and the invoice state. The fields start out as
// ordinary edits; ApplyLayout makes them read-only or not from the layout flags.
QWidget* TFormDocXml::BuildSdiPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  CheckBox_ModSdi = new QCheckBox(QStringLiteral("Consenti Modifica"));
  Button_AzzeraSdi = new QPushButton(QStringLiteral("Azzera"));
  auto* top = new QHBoxLayout;
  top->addWidget(CheckBox_ModSdi);
  top->addWidget(Button_AzzeraSdi);
  top->addStretch();
  form->addRow(top);
  // The object names count from 1 and the arrays from 0: i = 0 gives "Edit1" with the caption
  // "Tipo fattura", and i = 9 gives "Edit10" with "Data consegna".
  for (int i = 0; i < 10; ++i) {
    SdiEdits[i] = new QLineEdit;
    SdiEdits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    form->addRow(kSdiCaptions[i], SdiEdits[i]);
  }
  // The state keeps the index and not the text, so the order of these items is part of the data: 0
  // is "da verificare" and 3 is "Consegnata". A new item belongs at the end, or stored indexes
  // would point to another state.
  ComboBox_StatoFE = new QComboBox;
  ComboBox_StatoFE->addItems({QStringLiteral("da verificare"), QStringLiteral("Scartata"),
                              QStringLiteral("Mancata consegna"), QStringLiteral("Consegnata"),
                              QStringLiteral("Decorrenza termini")});
  Label_StatoFE = new QLabel(QStringLiteral("Stato FE"));
  form->addRow(Label_StatoFE, ComboBox_StatoFE);
  ShownWithLayout(CheckBox_ModSdi, &DataPageLayout::sdiModifyVisible);
  ShownWithLayout(Button_AzzeraSdi, &DataPageLayout::sdiClearVisible);
  ShownWithLayout(ComboBox_StatoFE, &DataPageLayout::sdiStateVisible);
  // The caption is registered in its own right because it is not attached to the combo box through
  // the "label" property that ApplyLayout follows.
  ShownWithLayout(Label_StatoFE, &DataPageLayout::sdiStateVisible);
  // setChecked in RefreshFromPage also fires this signal. The refreshing_ test keeps
  // RefreshSdiPage and ApplyLayout from running in the middle of that refresh.
  connect(CheckBox_ModSdi, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    DataPage().CheckBox_ModSdi = on;
    RefreshSdiPage();
    ApplyLayout();
  });
  // Although the exchange fields are about to be cleared, the page is stored first: the refresh
  // rewrites the other pages too, and what was typed there would be lost.
  connect(Button_AzzeraSdi, &QPushButton::clicked, this, [this] {
    StoreToPage();
    ClearSdiDataFields();
    RefreshFromPage();
  });
  return page;
}

// Only records the pair; nothing is shown or hidden until ApplyLayout reads the flag. A widget
// registered here should not have its visibility set elsewhere, since the next ApplyLayout
// overrules it.
void TFormDocXml::ShownWithLayout(QWidget* widget, bool DataPageLayout::*flag) {
  shownByLayout_.emplace_back(widget, flag);
}

// Brings visibility, enabling, hints and captions in line with PageLayout(). It computes no rule
// itself, so the layout must be up to date before the call. It runs at the end of a refresh and
// also alone, after a change that affects only the layout.
void TFormDocXml::ApplyLayout() {
  const DataPageLayout& l = PageLayout();
  for (const auto& [widget, flag] : shownByLayout_) {
    widget->setVisible(l.*flag);
    // A field may carry its caption in a "label" property, and the two are then hidden together.
    // Where the property is not set the cast yields null and the step is skipped.
    if (auto* label = qobject_cast<QWidget*>(widget->property("label").value<QObject*>())) label->setVisible(l.*flag);
  }
  for (QWidget* w : {static_cast<QWidget*>(Button_StXml), static_cast<QWidget*>(Button_Archivia),
                     static_cast<QWidget*>(Button_CopiaXml), static_cast<QWidget*>(Button_CopiaPercorso),
                     static_cast<QWidget*>(Edit_nfXml1)})
    w->setVisible(l.fileShown);
  BitBtn1->setVisible(l.createVisible);
  Button_AllPdf->setVisible(l.createVisible && FatturaPaForm().mode == FatturaPaMode::Interactive);
  Button_pec->setVisible(l.pecButtonVisible);
  Button_Firma->setVisible(l.signButtonVisible);
  Button_contr1->setVisible(l.checkButtonVisible);
  for (const char* caption : {"Anteprima", "Copia percorso"})
    if (QAction* a = MenuItem(QString::fromLatin1(caption))) a->setVisible(l.fileShown);
  // A panel has two separate settings: the frame can be visible while its body is closed, which
  // leaves only what the frame shows outside the body. The panel's enum value is the index into
  // the three layout arrays.
  for (const PanelBinding& p : panels_) {
    const int i = static_cast<int>(p.panel);
    p.frame->setVisible(l.panelVisible[i]);
    p.body->setVisible(l.panelOpen[i]);
    // An open panel is never lower than its contents need: on a low window the page scrolls.
    p.frame->setMinimumHeight(0);
    // The body's visibility is set beforehand because the size hint counts only what is not
    // hidden. With a planned height of 120 and contents that need 150 the minimum becomes 150;
    // with contents that need 90 it stays 120. A closed panel gets 0, so it can shrink.
    p.frame->setMinimumHeight(l.panelOpen[i] ? std::max(l.panelHeight[i], p.frame->minimumSizeHint().height()) : 0);
  }
  Label6->setText(l.Label6);
  Cb_TipDoc4->setToolTip(l.tipDocHint);
  Label_CodUf1->setText(l.codeCaption);
  Ed_CodUf1->setToolTip(l.codeHint);
  Button_IndPA->setToolTip(l.officeButtonHint);
  // eventFilter reads this property when the mouse enters the button, so changing it here is
  // enough to change the help that appears.
  Button_IndPA->setProperty("helpTopic", l.officeButtonTopic);
  RadioGroup_16->setEnabled(l.issuerEnabled);
  WithholdingPanel->setVisible(l.withholdingPanelVisible);
  BitBtn1->setEnabled(l.createEnabled);
  SpeedButton_Ninv->setEnabled(l.transmissionProgressiveEnabled);
  SpeedButton_PrFile->setEnabled(l.fileProgressiveEnabled);
  Button_pec->setText(l.pecCaption);
  Button_pec->setToolTip(l.pecHint);
  // Hiding a QAction also turns off its shortcut, so F7 does nothing while sending by mail is not
  // offered. The same holds for the keys of the other entries hidden below.
  if (QAction* a = MenuItem(QStringLiteral("Invio tramite pec"))) a->setVisible(l.pecButtonVisible);
  if (QAction* a = MenuItem(QStringLiteral("Firma digitale"))) a->setVisible(l.signButtonVisible);
  if (QAction* a = MenuItem(QStringLiteral("Sblocca"))) a->setVisible(l.unlockVisible);
  if (QAction* a = MenuItem(QStringLiteral("Crea file XML"))) a->setVisible(l.createVisible);
  if (QAction* a = MenuItem(QStringLiteral("Crea e allega PDF"))) a->setVisible(l.createVisible);
  if (QAction* a = MenuItem(QStringLiteral("Aggiorna dati Cliente"))) a->setEnabled(l.updateClientEnabled);
  for (QLineEdit* edit : SdiEdits) edit->setReadOnly(l.sdiReadOnly);
  ComboBox_StatoFE->setEnabled(l.sdiStateEnabled);
}

// Writes the whole page state into the widgets and then applies the layout and reloads the XML
// tree. Edits not yet stored are overwritten, so a caller that wants to keep them runs StoreToPage
// first. refreshing_ is raised for the whole run and lowered at the very end, because setting the
// widgets fires their change signals.
void TFormDocXml::RefreshFromPage() {
  refreshing_ = true;
  const EInvoicePageState& page = EInvoicePage();
  const EInvoiceData& d = page.Data;
  const DataPageState& s = DataPage();
  const FatturaPaSubject subject = FormFatturaPaSubject();
  const bool editable = subject.editable;
  const FatturaPaMode mode = FatturaPaForm().mode;
  setWindowTitle(s.caption);
  // The label text in the state has its ampersands doubled, and this label is to show them single:
  // "A && B" becomes "A & B". The replacement is made on a copy, as replace() alters the string it
  // is called on.
  Label_Cliente->setText(QString(s.partyLabel).replace(QStringLiteral("&&"), QStringLiteral("&")));
  Label_Cliente->setStyleSheet(s.partyLabelIsPerson ? QStringLiteral("color: blue") : QStringLiteral("color: maroon"));
  RadioButton_UPA6->setChecked(d.RadioButton_UPA6);
  RadioButton_Prv6->setChecked(!d.RadioButton_UPA6);
  const bool simplified = subject.head().FE_SemplificataOk;
  const QStringList types =
      EInvoiceListItems(simplified ? EInvoiceList::SimplifiedDocumentType : EInvoiceList::DocumentType);
  // The count tells which of the two type lists is loaded, which relies on their lengths being
  // different. Refilling only on a change avoids resetting the selection on each refresh. It has
  // to come before the indexes are set below, since an index without an item selects nothing.
  if (Cb_TipDoc4->count() != types.size()) {
    Cb_TipDoc4->clear();
    Cb_TipDoc4->addItems(types);
  }
  for (const TextBinding& t : texts_) t.edit->setText(d.*t.field);
  for (const CheckBinding& c : checks_) c.box->setChecked(d.*c.field);
  for (const ListBinding& l : lists_) l.list->setCurrentIndex(d.*l.field);
  for (const GridBinding& g : grids_) ShowTableOf(g);
  CheckBox_218->setText(page.CheckBox_218Caption);
  CheckBox_Dett->setChecked(s.CheckBox_Dett);
  CheckBox_Parm->setChecked(s.CheckBox_Parm);
  Ed_NumInvio1->setReadOnly(!editable);
  SpinEdit_Inv->setValue(page.SpinEdit_Inv);
  // This text is more than a caption: a double click on the label hands it to GuessPaymentMode in
  // eventFilter.
  Label_Pag->setText(subject.head().RISPOSTE3[1]);
  // In the other modes the data tab is hidden, and RunModal then opens the window on the XML page.
  PageControl1->setTabVisible(PageDati, mode == FatturaPaMode::Interactive || mode == FatturaPaMode::Batch);
  // Disabling the panel disables the widgets inside it, so a document that may not be edited needs
  // no separate treatment for each field.
  DataPanel->setEnabled(editable);
  Button_Dett->setVisible(mode == FatturaPaMode::Interactive);
  Button_Salva->setVisible(mode == FatturaPaMode::Interactive);
  BitBtn_St->setVisible(mode == FatturaPaMode::Interactive);
  for (const char* caption : {"Salva", "Salva e Stampa"})
    if (QAction* a = MenuItem(QString::fromLatin1(caption))) a->setVisible(mode == FatturaPaMode::Interactive);

  const FatturaPaWriterState& w = FatturaPaWriter();
  Memo_Err->setPlainText(w.Memo_Err.join(QLatin1Char('\n')));
  Memo1->setPlainText(w.Memo1.join(QLatin1Char('\n')));
  // If the number changes, the valueChanged handler runs inside this call and may renew the label
  // in the state. Label2 is therefore read after it, not before.
  SpinEdit1->setValue(s.SpinEdit1);
  Label2->setText(s.Label2);

  const FatturaPaOptionsState& o = FatturaPaOptions();
  for (const OptionBinding& b : options_) b.box->setChecked(o.*b.option);
  CheckBox_AltriDoc->setChecked(o.CheckBox_AltriDoc);
  // button() gives null for an id the group does not have; the selection is then left as it was.
  if (QAbstractButton* b = RadioGroup_Antpr->button(o.RadioGroup_Antpr)) b->setChecked(true);
  if (QAbstractButton* b = RadioGroup_Link->button(o.RadioGroup_Link)) b->setChecked(true);

  for (int i = 0; i < 10; ++i) SdiEdits[i]->setText(page.Sdi.edits.value(i));
  ComboBox_StatoFE->setCurrentIndex(page.Sdi.ComboBox_StatoFE);
  CheckBox_ModSdi->setChecked(s.CheckBox_ModSdi);

  Label_Xml->setText(s.Label_Xml);
  Label_Xml->setStyleSheet(mode == FatturaPaMode::Batch ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
  Label19->setText(s.Label19);
  Label19->setToolTip(s.Label19Hint);
  Edit_nfXml1->setText(s.Edit_nfXml1);
  BitBtn2->setText(s.closeCaption);
  if (QAction* a = MenuItem(QStringLiteral("Annulla ed Esci"))) a->setText(s.closeCaption + QStringLiteral(" ed Esci"));
  // The layout comes after the fields so that it has the last word on visibility and enabling, and
  // so that panel heights are measured with the new contents.
  ApplyLayout();
  LoadXmlTree();
  refreshing_ = false;
}

// The reverse of RefreshFromPage: reads the widgets into the page, options and exchange data. It
// has to run before logic that reads the state and before a refresh, or typed values are lost. The
// line number and the "Consenti Modifica" box are missing here because their own handlers store
// them.
void TFormDocXml::StoreToPage() {
  EInvoicePageState& page = EInvoicePage();
  EInvoiceData& d = page.Data;
  d.RadioButton_UPA6 = RadioButton_UPA6->isChecked();
  for (const TextBinding& t : texts_) d.*t.field = t.edit->text();
  for (const CheckBinding& c : checks_) d.*c.field = c.box->isChecked();
  for (const ListBinding& l : lists_) d.*l.field = l.list->currentIndex();
  for (const GridBinding& g : grids_) {
    EInvoiceTable& table = d.*g.rules->table;
    // The table takes the grid's row count: surplus rows are dropped and new ones start empty, to
    // be padded to the table's width below.
    table.rows.resize(g.grid->rowCount());
    for (int r = 0; r < g.grid->rowCount(); ++r) {
      QStringList& row = table.rows[r];
      while (row.size() < table.columns) row.append(QString());
      // The loop stops at the narrower of grid and table. With a table of 6 columns and a grid of
      // 4, cells 4 and 5 keep their stored values. A grid cell without an item counts as empty
      // text, and the row number in column 0 is stored as an empty string because ShowTableOf
      // works it out again.
      for (int c = 0; c < g.grid->columnCount() && c < table.columns; ++c)
        row[c] = g.numberRows && c == 0
                     ? QString()
                     : StoredGridCell(*g.rules, c, row[c], g.grid->item(r, c) ? g.grid->item(r, c)->text() : QString());
    }
  }
  DataPage().CheckBox_Dett = CheckBox_Dett->isChecked();
  DataPage().CheckBox_Parm = CheckBox_Parm->isChecked();
  page.SpinEdit_Inv = SpinEdit_Inv->value();
  FatturaPaOptionsState& o = FatturaPaOptions();
  for (const OptionBinding& b : options_) o.*b.option = b.box->isChecked();
  o.CheckBox_AltriDoc = CheckBox_AltriDoc->isChecked();
  // checkedId() is -1 when nothing is selected; the max stores the first choice, 0, instead.
  o.RadioGroup_Antpr = std::max(0, RadioGroup_Antpr->checkedId());
  o.RadioGroup_Link = std::max(0, RadioGroup_Link->checkedId());
  // The assignment by index needs edits to hold ten entries already. Reading in RefreshFromPage is
  // more lenient, as value(i) gives an empty string for a missing one.
  for (int i = 0; i < 10; ++i) page.Sdi.edits[i] = SdiEdits[i]->text();
  page.Sdi.ComboBox_StatoFE = ComboBox_StatoFE->currentIndex();
}

// Rebuilds a grid from its table with a new item in each cell, so a reference to an old item must
// not be kept across a refresh.
void TFormDocXml::ShowTableOf(const GridBinding& binding) {
  QTableWidget& grid = *binding.grid;
  const EInvoiceTable& table = EInvoicePage().Data.*binding.rules->table;
  // Filling the cells would otherwise send the grid's change signals for each of them, as if the
  // user had typed the values. The block ends with the function.
  QSignalBlocker block(&grid);
  grid.setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < table.rows.size(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      // In a numbered grid, column 0 shows the row's position counted from 1, so the first row
      // reads "1" whatever the table holds there. The other cells go through ShownGridCell, the
      // counterpart of StoredGridCell used when storing.
      const QString text =
          binding.numberRows && c == 0 ? QString::number(r + 1) : ShownGridCell(*binding.rules, c, table.cell(r, c));
      auto* item = new QTableWidgetItem(text);
      // Mandatory columns on the hint colour, even rows a little darker.
      item->setBackground(core::QtWindowColour(TableCellColour(*binding.rules, c, r + 1, kInfoColour), grid));
      // The grid takes ownership of the item and deletes the one it replaces.
      grid.setItem(r, c, item);
    }
  if (binding.rules->number == kGridPayments) core::FitColumnsToEdge(grid);  // its texts size its columns
}

// Loads the file that the state names, so the topic has to be chosen before this call. With no
// file name, or a file that does not exist, the pane is emptied so that it does not go on showing
// the help of another field.
void TFormDocXml::ShowHelpPane() {
  const QString file = DataPage().helpFile;
  if (file.isEmpty() || !QFile::exists(file)) {
    RichEdit_Test->clear();
    return;
  }
  core::LoadRichTextFile(file, *RichEdit_Test->document());
}

// Handles the mouse for the widgets this filter is installed on. Entering a widget with a
// "helpTopic" shows its help, and the event still goes on to the widget. The double clicks handled
// here return true and stop there. The two special double clicks are tested before the general
// one, which searches the text fields.
bool TFormDocXml::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    const QVariant topic = watched->property("helpTopic");
    if (topic.isValid()) {
      ShowFieldHelp(topic.toInt());
      ShowHelpPane();
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == RichEdit_Test->viewport()) {
    ShowCurrentHelpPage();
    ShowHelpPane();
    return true;
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == Label_Pag) {
    // Stores first because the refresh at the end rewrites the page. The guessed mode goes into
    // the state, not the widget, and an empty guess leaves the choice as it was. The mode is then
    // applied to the current payment row, or to the first one when none is current.
    StoreToPage();
    const QString mode = GuessPaymentMode(Label_Pag->text());
    EInvoiceData& d = EInvoicePage().Data;
    if (!mode.isEmpty())
      d.Cb_CondPag6 = SelectComboItemByText(EInvoiceListItems(EInvoiceList::PaymentMode), mode, d.Cb_CondPag6);
    SetPaymentModeOfRow(std::max(0, StringGrid_242->currentRow()));
    RefreshFromPage();
    return true;
  } else if (event->type() == QEvent::MouseButtonDblClick) {
    // A labelled field takes a value from the value list numbered by its help topic.
    for (const TextBinding& t : texts_) {
      if (t.edit != watched) continue;
      const auto* label = qobject_cast<QLabel*>(t.edit->property("label").value<QObject*>());
      const QString value = PickValueFromNumberedTable(t.edit->property("helpTopic").toInt(),
                                                       label ? label->text() : QString(), t.edit->text());
      // The value goes to both the edit and its field in the state, so the two agree without a
      // full store and refresh.
      t.edit->setText(value);
      EInvoicePage().Data.*t.field = value;
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Stores, creates the file and refreshes before deciding, so the error list and the XML tree are
// current if the window stays open. A true result from CreateXmlFile closes the window; otherwise
// the error page comes forward only if the writer asks for it.
void TFormDocXml::BitBtn1Click() {
  StoreToPage();
  const bool close = CreateXmlFile();
  RefreshFromPage();
  if (close) {
    accept();
  } else if (FatturaPaWriter().ShowErrorPage) {  // not after a refused write: its box said all
    PageControl1->setCurrentIndex(PageErrori);
  }
}

// Shows the invoice file as a tree. The old tree is cleared before the file is looked for, so when
// there is no file the page is empty and does not show the previous document.
void TFormDocXml::LoadXmlTree() {
  TreeView1->clear();
  QString path;
  FindEInvoiceFile(path);
  if (path.isEmpty() || !QFile::exists(path)) return;
  XmlTreeNode root;
  // A refresh can also happen while the window is not on screen, and a failed read then gives no
  // message box.
  if (!LoadXmlIntoTree(path, root) && FatturaPaForm().shown)
    core::ShowError(QStringLiteral("Nella lettura del file Xml ") + path);
  FillTree(TreeView1->invisibleRootItem(), root);
  // Expanding affects only items that exist, so the choice in the box is applied after the tree is
  // filled.
  CheckBox5->isChecked() ? TreeView1->expandAll() : TreeView1->collapseAll();
}

// CloseWithCode hands the document on for saving, printing or going back to the lines, so the
// typed values must be in the state before it is called.
void TFormDocXml::CodedClose(int code) {
  StoreToPage();
  CloseWithCode(code);
}

// For controls whose change alters the arrangement of the page. The refresh sets those same
// controls and would call back here; without the test, StoreToPage would then read half-filled
// widgets into the state.
void TFormDocXml::Rearrange() {
  if (refreshing_) return;
  StoreToPage();
  ArrangeDataPage(Cb_TipDoc4->width());
  RefreshFromPage();
}

// Prepares the window, runs it and keeps its position and help height for the next time. It does
// not fill the widgets, so RefreshFromPage has to come before it: both the starting tab and the
// focus depend on what the refresh set.
void TFormDocXml::RunModal() {
  const core::LoadedWindowPosition loaded = core::RestoreWindowPosition(*this, objectName());
  const int helpHeight = HelpPaneHeightToShow(FatturaPaForm().helpPaneHeight, height());
  // The help pane gets its height and the data the rest: 600 in all with 150 for help gives 450
  // and 150. The max keeps the first part from going negative when the splitter is lower than the
  // help height.
  HelpSplitter->setSizes({std::max(0, HelpSplitter->height() - helpHeight), helpHeight});
  PageControl1->setCurrentIndex(PageControl1->isTabVisible(PageDati) ? PageDati : PageXml);
  // Before the window shows: the field is one it will show (isVisible is false for every widget yet).
  if (PageControl1->currentIndex() == PageDati && FormFatturaPaSubject().editable && !Ed_NumInvio1->isHidden())
    Ed_NumInvio1->setFocus();
  exec();
  // exec() returns once the window is closed, but the widgets still exist, so the height the user
  // left can be read here.
  FatturaPaForm().helpPaneHeight = RichEdit_Test->height();
  core::KeepWindowPosition(*this, objectName(), loaded);
}

// Ends the modal run without storing anything; the commands of this window that close it store
// beforehand.
void TFormDocXml::CloseForm() { accept(); }

void TFormDocXml::ShowXmlPage() { PageControl1->setCurrentIndex(PageXml); }

// Closing by the title bar keeps the typed values too. QDialog::closeEvent goes on to reject() for
// a visible dialog, which stores a second time and finds the code already set, so nothing changes.
void TFormDocXml::closeEvent(QCloseEvent* event) {
  StoreToPage();
  // Code 0 means that no command has chosen a way of closing. A code already set is kept, so a
  // save or print in progress is not turned into a plain close.
  if (FatturaPaForm().closeCode == 0) FatturaPaForm().closeCode = kXmlClose;
  QDialog::closeEvent(event);
}

// Esc leaves as "Chiudi" does: what was typed and ticked is kept.
void TFormDocXml::reject() {
  StoreToPage();
  if (FatturaPaForm().closeCode == 0) FatturaPaForm().closeCode = kXmlClose;
  QDialog::reject();
}

namespace fatturapa_document_form {

// The window is built when the logic first reaches it.
class ViewOnFirstUse : public FatturaPaFormView {
 public:
  void RunModal() override {
    core::RestyleGrids(*form_.get());  // kept for the run: the settings may have changed since
    view()->RunModal();
  }
  void CloseForm() override { view()->CloseForm(); }
  void RefreshFromPage() override { view()->RefreshFromPage(); }
  void ShowXmlPage() override { view()->ShowXmlPage(); }

 private:
  // The overrides reach the window through form_, so whichever is called first builds it and the
  // later ones get the same window. It is kept between runs, which is why its contents must be
  // refreshed for each document.
  FatturaPaFormView* view() { return form_.get(); }
  core::FormOnFirstUse<TFormDocXml> form_;
};

}  // namespace fatturapa_document_form

// The logic keeps the address of this object, so it is static: a plain local would be gone on
// return. Installing creates only the adapter and not the window, and a second call passes on the
// same object.
void InstallFatturaPaForm() {
  static fatturapa_document_form::ViewOnFirstUse view;  // the window, installed once for the run
  InstallFatturaPaFormView(&view);
}

}  // namespace einvoice
