// The master-record form's tools around its grid: the menus, the "Duplica" button, the grid's
// pop-up menu of case commands and the page "Foto". What each does is in masters/ (the tools,
// the clipboard file, the folder, the photo); this file only wires them.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/folder_checks.h"
#include "core/forms/grid_controls.h"
#include "core/forms/shell_dialogs.h"
#include "core/ui_port.h"
#include "masters/field_case_commands.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/photo_frame.h"
#include "masters/master_cell_checks.h"
#include "masters/master_clipboard.h"
#include "masters/master_codes.h"
#include "masters/master_entry.h"
#include "masters/master_entry_colours.h"
#include "masters/master_entry_doors.h"
#include "masters/master_entry_panel.h"
#include "masters/master_entry_tools.h"
#include "masters/master_folder.h"
#include "masters/master_photo.h"
#include "masters/record_photos.h"
#include "storage/archive_names.h"

namespace masters {

namespace master_entry_form_tools {

// Wires the commands around the record grid to the functions that do the work. buildTools creates
// the controls and must run before updateTools, which decides from MasterToolsFor and
// MasterDoorsFor what is visible and enabled. A command typically calls takeGridAndOptions, works
// on the shared state behind MasterRecords(), then calls toolChangedValues to redraw from it.
// Several slots use the visibility of their QAction as permission, so the menu, tool bar and
// buttons that share a slot obey one rule. filling_ is held true while code moves the grid cursor.
constexpr int kPanelZoomStep = 20;
constexpr int kLeastPanelZoom = 40;

// Adding the action to the form as well ties its shortcut to the form's window, so the key works
// without opening the menu. Left out, the shortcut is an empty QKeySequence, which assigns no key.
// A hidden or disabled action does not answer its key, so updateTools governs the shortcuts too.
QAction* AddCommand(QWidget& form, QMenu& menu, const char* caption, const QKeySequence& shortcut = {}) {
  auto* action = menu.addAction(QString::fromUtf8(caption));
  action->setShortcut(shortcut);
  form.addAction(action);
  return action;
}

}  // namespace master_entry_form_tools

// Call it once, after the form's own controls exist: it uses PageControl1, Panel_Right, Splitter1,
// StringGrid1, Action_Tabella and several buttons without creating them. A second call would
// connect the shared buttons again, and one click would run its command twice.
void TFormInser::buildTools() {
  using master_entry_form_tools::AddCommand;
  using master_entry_form_tools::kLeastPanelZoom;
  using master_entry_form_tools::kPanelZoomStep;
  MainMenu = new QMenuBar(this);
  layout()->setMenuBar(MainMenu);
  QMenu* archive = MainMenu->addMenu(QStringLiteral("Anagrafica"));
  // F2 belongs to the menu's Salva, which runs the Save button as it stands.
  Action_Salva = AddCommand(*this, *archive, "Salva", Qt::Key_F2);
  Action_SalvaCont = AddCommand(*this, *archive, "Salva e continua");
  connect(Action_Salva, &QAction::triggered, this, &TFormInser::BitBtn_SalvaClick);
  connect(Action_SalvaCont, &QAction::triggered, this, &TFormInser::BitBtn_SalvaContClick);
  archive->addSeparator();
  Action_Duplica = AddCommand(*this, *archive, "Duplica", Qt::Key_F12);
  Action_NuovoLotto = AddCommand(*this, *archive, "Duplica x Nuovo Lotto");
  Action_Stampa = AddCommand(*this, *archive, "Stampa");
  archive->addSeparator();
  Action_Esci = AddCommand(*this, *archive, "Esci");
  QMenu* edit = MainMenu->addMenu(QStringLiteral("Modifica"));
  Action_Copia = AddCommand(*this, *edit, "Copia in Appunti", Qt::Key_F5);
  Action_Incolla = AddCommand(*this, *edit, "Incolla da Appunti", Qt::Key_F6);
  Action_Azzera = AddCommand(*this, *edit, "Azzera Dati");
  edit->addSeparator();
  Action_Trova = AddCommand(*this, *edit, "Ricerca Parola", Qt::CTRL | Qt::Key_F);
  Action_TrovaAncora = AddCommand(*this, *edit, "Continua Ricerca", Qt::Key_F3);
  auto* find = new QWidget(MainMenu);
  auto* findRow = new QHBoxLayout(find);
  findRow->setContentsMargins(4, 0, 4, 0);
  findRow->addWidget(new QLabel(QStringLiteral("Trova"), find));
  ComboBox_Trova = new QComboBox(find);
  ComboBox_Trova->setEditable(true);
  ComboBox_Trova->setMinimumWidth(160);
  findRow->addWidget(ComboBox_Trova);
  MainMenu->setCornerWidget(find);
  connect(Action_Trova, &QAction::triggered, this, [this] { TrovaClick(false); });
  connect(Action_TrovaAncora, &QAction::triggered, this, [this] { TrovaClick(true); });
  connect(ComboBox_Trova->lineEdit(), &QLineEdit::returnPressed, this, [this] { TrovaClick(false); });
  QMenu* tools = MainMenu->addMenu(QStringLiteral("Strumenti"));
  tools->addAction(Action_Tabella);
  tools->addAction(Action_TabellaPrivata);
  Action_Note = AddCommand(*this, *tools, "Note", Qt::Key_F4);
  tools->addSeparator();
  Action_NuovoCodice = AddCommand(*this, *tools, "Assegna Nuovo Codice");
  Action_CodiceBarre = AddCommand(*this, *tools, "Aggiorna Codice a Barre");
  Action_CodiceFiscale = AddCommand(*this, *tools, "Calcolo Codice Fiscale");
  Action_Duplicato = AddCommand(*this, *tools, "Controllo Elemento Duplicato", Qt::CTRL | Qt::Key_D);
  tools->addSeparator();
  Action_Cartella = AddCommand(*this, *tools, "Apri Cartella");
  tools->addSeparator();
  Action_Gruppi = AddCommand(*this, *tools, "Assegna Gruppo per la Ricerca");
  Action_ColoreSfondo = AddCommand(*this, *tools, "Definisci Colore Sfondo");
  Action_ColoreArticolo = AddCommand(*this, *tools, "Definisci Colore Articolo");
  Action_InfoCampo = AddCommand(*this, *tools, "Informazioni sul Campo", Qt::Key_F1);
  QMenu* other = MainMenu->addMenu(QStringLiteral("Altro"));
  Action_Calcolatrice = AddCommand(*this, *other, "Calcolatrice");
  Action_CalcolatriceDate = AddCommand(*this, *other, "Calcolatrice Date");
  other->addSeparator();
  Action_Email = AddCommand(*this, *other, "Componi Email", Qt::Key_F7);
  Action_Word = AddCommand(*this, *other, "Apri Word Interno");
  Action_Lettere = AddCommand(*this, *other, "Lettere e Documenti", Qt::Key_F9);
  Action_Etichette = AddCommand(*this, *other, "Etichette");
  other->addSeparator();
  Action_AnalisiPNota = AddCommand(*this, *other, "Analisi P. Nota Magazzino");
  Action_QtaDisponibile = AddCommand(*this, *other, "Visualizza Q.tà Disponibile");
  Action_ListiniCategorie = AddCommand(*this, *other, "Listini per Categorie");
  Action_Griglia = AddCommand(*this, *other, "Visualizza Griglia");
  Action_Griglia->setToolTip(QStringLiteral("Visualizza la Tabella Prezzi x Quantità"));
  Action_EstrattoConto = AddCommand(*this, *other, "Estratto Conto", Qt::Key_F11);
  Action_Scadenze = AddCommand(*this, *other, "Modifica Scadenze", Qt::Key_F10);
  Action_ContiPrimaNota = AddCommand(*this, *other, "Conti di Prima Nota");
  connect(Action_ContiPrimaNota, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    if (MasterSupplierPostingsCommand()) toolChangedValues();
  });
  other->addSeparator();
  Action_Help = AddCommand(*this, *other, "Visualizza Help", Qt::CTRL | Qt::Key_H);
  // QMenu shows no tool tips unless told to. Without it the hint on "Visualizza Griglia" and those
  // updateTools sets for the archive would stay unseen.
  for (QMenu* menu : {archive, edit, tools, other}) menu->setToolTipsVisible(true);
  connect(Action_Calcolatrice, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    if (MasterCalculatorCommand(calculatorField())) toolChangedValues();
  });
  connect(Action_CalcolatriceDate, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    if (MasterDateCalculatorCommand(calculatorField())) toolChangedValues();
  });
  // The doors to other modules see the values as shown.
  const std::pair<QAction*, void (*)()> doors[] = {{Action_Email, &MasterEmailCommand},
                                                   {Action_Word, &MasterWordProcessorCommand},
                                                   {Action_Lettere, &MasterLettersCommand},
                                                   {Action_Etichette, &MasterLabelsCommand},
                                                   {Action_AnalisiPNota, &MasterMovementAnalysisCommand},
                                                   {Action_QtaDisponibile, &MasterQuantitySummaryCommand},
                                                   {Action_ListiniCategorie, &MasterCategoryPriceListsCommand},
                                                   {Action_Scadenze, &MasterDeadlinesCommand},
                                                   {Action_Help, &MasterHelpCommand}};
  // doors is local to buildTools, so each slot copies its function pointer. The capture gives it a
  // name of its own because a structured binding cannot be captured directly before C++20.
  for (const auto& [action, command] : doors)
    connect(action, &QAction::triggered, this, [this, command = command] {
      takeGridAndOptions();
      command();
      // These commands return nothing, so there is no telling whether they touched the record: the
      // values are redrawn each time.
      toolChangedValues();
    });

  connect(Action_Duplica, &QAction::triggered, this, &TFormInser::DuplicaClick);
  connect(Action_NuovoLotto, &QAction::triggered, this, &TFormInser::BitBtn_NuovoLottoClick);

  // The tool buttons under the menu.
  ToolBar1 = new QToolBar(this);
  // The cast is unchecked, so the form's top layout must remain a QBoxLayout. The menu bar takes
  // no index in it, which puts the tool bar at 0 directly under the menu.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, ToolBar1);
  const auto tool = [this](const char* caption, const char* hint, auto slot) {
    QAction* action = ToolBar1->addAction(QString::fromUtf8(caption));
    action->setToolTip(QString::fromUtf8(hint));
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  ToolButton_Duplica = tool("Duplica", "Viene inserito come nuovo", [this] { DuplicaClick(); });
  // trigger() does nothing on a disabled action, so the button obeys the page test that
  // updateTools applies to Action_NuovoCodice.
  ToolButton_Codice =
      tool("Codice", "Consente di calcolare il successivo codice", [this] { Action_NuovoCodice->trigger(); });
  ToolButton_CodBarre = tool("Cod. Barre", "Consente di calcolare un nuovo codice a barre interno", [this] {
    takeGridAndOptions();
    if (AssignNextBarcode()) toolChangedValues();
  });
  ToolButton_CodFisc =
      tool("Cod. Fiscale", "Consente di calcolare il codice fiscale", [this] { CodiceFiscaleClick(); });
  ToolButton_Griglia = tool("Griglia", "Visualizza la Tabella Prezzi x Quantità", [this] { GrigliaClick(); });
  ToolButton_Lotto =
      tool("Lotto", "Duplica l'articolo per un nuovo lotto di produzione", [this] { BitBtn_NuovoLottoClick(); });
  connect(Action_Stampa, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    // The page showing is printed: the main grid or one of the page grids.
    QList<int> fields = fields_;
    for (int i = 1; i <= 5; ++i) {
      if (PageControl1->currentWidget() != StringGrid_pg[i]) continue;
      fields.clear();
      // pages_.rows[i] holds positions in fields_, not field numbers: rows 2 and 5 print
      // fields_[2] and fields_[5]. When none of the page grids is showing, fields keeps the whole
      // list.
      for (int row : pages_.rows[i]) fields.append(fields_[row]);
    }
    storage::PArchivio a = MasterRecords().FormArchive;
    // The panel's text goes into the print only while the panel is set to the notes; otherwise an
    // empty string is passed.
    const bool notes = RadioGroup_Vis->checkedId() == int(HelpPanelKind::Notes);
    PrintMasterElement(fields, a->DAT.VisCommTabAnaOk && CheckBox_Commenti->isChecked(),
                       notes ? RichEdit_Help->toPlainText() : QString());
  });
  connect(Action_Esci, &QAction::triggered, this, &TFormInser::reject);
  connect(Action_Copia, &QAction::triggered, this, &TFormInser::CopiaClick);
  connect(Action_Incolla, &QAction::triggered, this, &TFormInser::IncollaClick);
  // takeGridAndOptions is not called: the values are about to be cleared, so what is typed in the
  // grid need not be gathered. The photo's Changed flag is dropped before the redraw.
  connect(Action_Azzera, &QAction::triggered, this, [this] {
    ClearMasterData();
    MasterPhoto().Changed = false;
    showValues();
    refreshPanel();
  });
  connect(Action_Note, &QAction::triggered, this, &TFormInser::NoteClick);
  connect(Action_NuovoCodice, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    if (AssignNewCodeCommand()) toolChangedValues();
  });
  connect(Action_CodiceBarre, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    if (AssignNextBarcode()) toolChangedValues();
  });
  connect(Action_CodiceFiscale, &QAction::triggered, this, &TFormInser::CodiceFiscaleClick);
  connect(Action_Duplicato, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    CheckDuplicateElementCommand();
  });
  connect(Action_Cartella, &QAction::triggered, this, [this] {
    takeGridAndOptions();
    OpenMasterFolderCommand();
    showValues();
  });

  connect(BitBtn_Duplica, &QPushButton::clicked, this, &TFormInser::DuplicaClick);
  connect(Action_ColoreSfondo, &QAction::triggered, this, [this] { ColoreClick(false); });
  connect(Action_ColoreArticolo, &QAction::triggered, this, [this] { ColoreClick(true); });
  connect(BitBtn_ColoreArticolo, &QPushButton::clicked, this, [this] { ColoreClick(true); });
  connect(Action_Gruppi, &QAction::triggered, this, &TFormInser::GruppiClick);
  connect(BitBtn_Gruppi, &QPushButton::clicked, this, &TFormInser::GruppiClick);
  connect(Action_Griglia, &QAction::triggered, this, &TFormInser::GrigliaClick);
  connect(Action_EstrattoConto, &QAction::triggered, this, &TFormInser::EstrattoContoClick);
  connect(BitBtn_EC, &QPushButton::clicked, this, &TFormInser::EstrattoContoClick);
  connect(Action_InfoCampo, &QAction::triggered, this, &TFormInser::InfoCampoClick);
  // Protecting the record disables the Save button; Action_Salva, and with it F2, takes over that
  // state when updateTools runs.
  connect(CheckBox_Proteggi, &QCheckBox::toggled, this, [this](bool on) {
    BitBtn_Salva->setEnabled(!on);
    updateVisibility();
  });

  // The help panel's commands, under it.
  auto* panelButtons = new QHBoxLayout;
  BitBtn_CopiaSelezione = new QPushButton(QStringLiteral("Copia"), Panel_Right);
  BitBtn_CopiaSelezione->setToolTip(QStringLiteral("Copia il valore selezionato nella riga attiva"));
  BitBtn_CopiaValore = new QPushButton(QStringLiteral("Appunti"), Panel_Right);
  BitBtn_CopiaValore->setToolTip(QStringLiteral("Copia negli appunti il valore della cella attiva"));
  BitBtn_ZoomPiu = new QPushButton(QStringLiteral("+"), Panel_Right);
  BitBtn_ZoomMeno = new QPushButton(QStringLiteral("-"), Panel_Right);
  for (QPushButton* b : {BitBtn_CopiaSelezione, BitBtn_CopiaValore, BitBtn_ZoomPiu, BitBtn_ZoomMeno})
    panelButtons->addWidget(b);
  panelButtons->addStretch(1);
  // Index 2 places the row after the first two items of the panel's layout, so adding or removing
  // an item above moves the buttons. The layout must be a QVBoxLayout for the cast to hold.
  static_cast<QVBoxLayout*>(Panel_Right->layout())->insertLayout(2, panelButtons);
  connect(BitBtn_CopiaSelezione, &QPushButton::clicked, this, &TFormInser::CopiaSelezioneClick);
  connect(BitBtn_CopiaValore, &QPushButton::clicked, this, [this] {
    // A page that is not itself a table gives a null cast, and the main grid is used instead. The
    // text comes from column 2, the value, whichever column the cursor is in. With no current row
    // (-1) or no item there, the clipboard keeps its content.
    const QTableWidget* grid = qobject_cast<QTableWidget*>(PageControl1->currentWidget());
    if (grid == nullptr) grid = StringGrid1;
    const QTableWidgetItem* item = grid->currentRow() >= 0 ? grid->item(grid->currentRow(), 2) : nullptr;
    if (item != nullptr) core::Ui().setClipboardText(item->text());
  });
  // panelZoom_ is the running total, and zoomIn gets one point for each 10 of it. From 100, "+"
  // gives 120 and zoomIn(2). From 50, "-" would give 30, is held at 40 and calls zoomIn(-1); the
  // next "-" calls zoomIn(0) and changes nothing. Zooming by another route would leave the total
  // out of step.
  const auto zoom = [this](int step) {
    const int next = std::max(panelZoom_ + step, kLeastPanelZoom);
    RichEdit_Help->zoomIn((next - panelZoom_) / 10);
    panelZoom_ = next;
  };
  connect(BitBtn_ZoomPiu, &QPushButton::clicked, this, [zoom] { zoom(kPanelZoomStep); });
  connect(BitBtn_ZoomMeno, &QPushButton::clicked, this, [zoom] { zoom(-kPanelZoomStep); });
  RichEdit_Help->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* panelMenu = new QMenu(this);
  QAction* cut = panelMenu->addAction(QStringLiteral("Taglia"));
  QAction* copy = panelMenu->addAction(QStringLiteral("Copia"));
  QAction* paste = panelMenu->addAction(QStringLiteral("Incolla"));
  connect(cut, &QAction::triggered, RichEdit_Help, &QTextEdit::cut);
  connect(copy, &QAction::triggered, RichEdit_Help, &QTextEdit::copy);
  connect(paste, &QAction::triggered, RichEdit_Help, &QTextEdit::paste);
  // For a scroll area the signal's position is relative to the viewport, so the viewport does the
  // mapping; the outer widget would be off by its frame.
  connect(RichEdit_Help, &QWidget::customContextMenuRequested, this,
          [this, panelMenu](const QPoint& at) { panelMenu->popup(RichEdit_Help->viewport()->mapToGlobal(at)); });

  PopupMenu_Grid = new QMenu(this);
  for (const FieldCaseCaption& c : kFieldCaseCommands) {
    QAction* action = PopupMenu_Grid->addAction(QString::fromUtf8(c.caption));
    connect(action, &QAction::triggered, this, [this, c] { CaseCommandClick(int(c.command)); });
  }
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (editable()) PopupMenu_Grid->popup(StringGrid1->viewport()->mapToGlobal(at));
  });

  // The right side becomes two pages: the help panel and the photo.
  PageControl_Right = new QTabWidget;
  // replaceWidget takes the old widget out of the splitter and leaves it without a parent; adding
  // Panel_Right as a tab next gives it an owner again. The tab widget is created with no parent
  // because the splitter becomes its parent here.
  Splitter1->replaceWidget(1, PageControl_Right);
  PageControl_Right->addTab(Panel_Right, QStringLiteral("Help"));
  PageControl_Right->setMinimumWidth(kMinRightPanel);
  TabSheet_Foto = new QWidget;
  auto* photo = new QVBoxLayout(TabSheet_Foto);
  Frame_Foto = new TFrameVsFt(TabSheet_Foto);
  Frame_Foto->CheckBox_VisFoto->setText(QStringLiteral("Visualizza la Foto"));
  photo->addWidget(Frame_Foto, 1);
  auto* photoButtons = new QHBoxLayout;
  BitBtn_FotoInserisci = new QPushButton(QStringLiteral("Inserisci"), TabSheet_Foto);
  BitBtn_FotoIncolla = new QPushButton(QStringLiteral("Incolla"), TabSheet_Foto);
  BitBtn_FotoIncolla->setToolTip(QStringLiteral("Incolla nella foto l’immagine contenuta negli appunti"));
  BitBtn_FotoCopia = new QPushButton(QStringLiteral("Copia"), TabSheet_Foto);
  BitBtn_FotoCancella = new QPushButton(QStringLiteral("Cancella"), TabSheet_Foto);
  BitBtn_FotoZoom = new QPushButton(QStringLiteral("Zoom"), TabSheet_Foto);
  BitBtn_FotoCarica = new QPushButton(QStringLiteral("Car&ica"), TabSheet_Foto);
  for (QPushButton* b : {BitBtn_FotoInserisci, BitBtn_FotoIncolla, BitBtn_FotoCopia, BitBtn_FotoCancella,
                         BitBtn_FotoZoom, BitBtn_FotoCarica})
    photoButtons->addWidget(b);
  photo->addLayout(photoButtons);
  PageControl_Right->addTab(TabSheet_Foto, QStringLiteral("Foto"));
  // The tick on "Parametri" and the frame's mirror each other.
  connect(Frame_Foto->CheckBox_VisFoto, &QCheckBox::toggled, this, [this](bool shown) {
    MasterPhoto().Shown = shown;
    CheckBox_VisFoto->setChecked(shown);
  });
  connect(CheckBox_VisFoto, &QCheckBox::toggled, Frame_Foto->CheckBox_VisFoto, &QCheckBox::setChecked);
  connect(BitBtn_FotoInserisci, &QPushButton::clicked, this, [this] {
    if (!ChooseMasterPhoto()) return;
    MasterRecords().Modified = true;
    showPhoto();
  });
  connect(BitBtn_FotoIncolla, &QPushButton::clicked, this, [this] { FotoIncollaClick(true); });
  connect(BitBtn_FotoCopia, &QPushButton::clicked, this, [this] {
    if (Frame_Foto->HasPicture()) QGuiApplication::clipboard()->setPixmap(Frame_Foto->Image_Foto->pixmap());
  });
  connect(BitBtn_FotoCancella, &QPushButton::clicked, this, [this] {
    DeleteMasterPhoto();
    MasterRecords().Modified = true;
    showPhoto();
  });
  connect(BitBtn_FotoCarica, &QPushButton::clicked, this, [this] {
    takeGridAndOptions();
    // The picture's path is worked out from the record's values, so the grid is read first. A load
    // that fails ends here; one that succeeds goes straight on to BitBtn_SalvaClick, while
    // inserting, pasting or deleting a photo only marks the record as modified.
    if (!LoadMasterPhotoFromFile(MasterFolderFieldPicture(MasterRecords().FormArchive, MasterRecords().FieldValues)))
      return;
    showPhoto();
    BitBtn_SalvaClick();
  });
  connect(BitBtn_FotoZoom, &QPushButton::clicked, this, [] {
    const QString file = MasterPhoto().PictureFile;
    if (!file.isEmpty() && QFile::exists(file)) OpenPhotoViewer(file);
  });
}

// Visibility says what the archive and record offer; enabling mostly says whether it works on the
// page showing. The states of the Save and "Nuovo Lotto" buttons are copied, so they must be set
// before the call. Run it again when the page, the edit state or the clipboard file changes, or
// the slots that test these states will judge by old ones.
void TFormInser::updateTools() {
  const MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  const MasterToolsShown t = MasterToolsFor(a, f);
  // Only the page grids make it false: the main grid and any page not listed in StringGrid_pg
  // count as the main page.
  const bool mainPage =
      PageControl1->currentWidget() == StringGrid1 ||
      std::find(StringGrid_pg.begin(), StringGrid_pg.end(), PageControl1->currentWidget()) == StringGrid_pg.end();
  // DuplicaClick reads the visibility of this action, not of BitBtn_Duplica, so F12 keeps working
  // where the button gives way to "E/C".
  Action_Duplica->setVisible(t.duplicate);
  // isHidden tells whether the button itself was hidden. isVisible would also be false while the
  // form is not yet on screen, and the action would vanish with it.
  Action_Salva->setVisible(!BitBtn_Salva->isHidden());
  Action_Salva->setEnabled(BitBtn_Salva->isEnabled());
  Action_SalvaCont->setVisible(!BitBtn_SalvaCont->isHidden());
  Action_SalvaCont->setEnabled(BitBtn_SalvaCont->isEnabled());
  BitBtn_Duplica->setToolTip(QStringLiteral("Salva il tutto come un nuovo ") + storage::GetElementNameSingular(a) +
                             QStringLiteral(". Tasto rapido F12"));
  Action_Copia->setEnabled(mainPage);
  Action_Incolla->setVisible(t.editing);
  // Pasting needs the file written by an earlier copy; CopiaClick ends with updateTools so that
  // the first copy enables it.
  Action_Incolla->setEnabled(mainPage && QFile::exists(MasterClipboardFile()));
  Action_Azzera->setVisible(t.editing);
  Action_Azzera->setEnabled(mainPage);
  Action_NuovoCodice->setVisible(t.assignCode);
  Action_NuovoCodice->setEnabled(mainPage);
  Action_NuovoCodice->setToolTip(AssignCodeHint(a));
  Action_CodiceBarre->setVisible(t.updateBarcode);
  Action_CodiceFiscale->setVisible(t.fiscalCode);
  Action_Duplicato->setVisible(t.duplicateCheck);
  Action_Note->setVisible(t.notes);
  Action_Cartella->setVisible(t.folder);
  Action_Cartella->setToolTip(MasterFolderHint(a));
  // setTabVisible keeps the page in the tab widget, so indexOf still finds it when the photo is
  // offered again; after a removal it would give -1.
  PageControl_Right->setTabVisible(PageControl_Right->indexOf(TabSheet_Foto), t.photo);
  CheckBox_VisFoto->setHidden(!t.photo);
  Action_Gruppi->setVisible(t.searchGroups);
  BitBtn_Gruppi->setVisible(t.searchGroups);
  Action_ColoreSfondo->setVisible(t.backgroundColour);
  Action_ColoreArticolo->setVisible(t.articleColour);
  BitBtn_ColoreArticolo->setVisible(t.articleColour);
  const MasterDoorsShown d = MasterDoorsFor(a, f, allowStatement_);
  Action_Griglia->setVisible(d.priceGrid);
  Action_Scadenze->setVisible(d.deadlines);
  Action_EstrattoConto->setVisible(d.statement);
  BitBtn_EC->setVisible(d.statement);
  // Where "E/C" is not offered, "Duplica" takes its place.
  BitBtn_Duplica->setVisible(t.duplicate && !d.statement);
  const bool article = storage::IsArticleTypeArchive(a);
  ToolButton_Duplica->setVisible(t.duplicate);
  ToolButton_Codice->setVisible(t.assignCode);
  ToolButton_CodBarre->setVisible(t.editing && article);
  ToolButton_CodFisc->setVisible(t.fiscalCode);
  ToolButton_Griglia->setVisible(d.priceGrid);
  ToolButton_Lotto->setVisible(!BitBtn_NuovoLotto->isHidden());
  Action_NuovoLotto->setVisible(!BitBtn_NuovoLotto->isHidden());
  Action_Email->setVisible(d.email);
  Action_Etichette->setVisible(d.labels);
  Action_AnalisiPNota->setVisible(d.movementAnalysis);
  Action_QtaDisponibile->setVisible(d.quantitySummary);
  Action_ListiniCategorie->setVisible(d.categoryPriceLists);
  Action_ContiPrimaNota->setVisible(d.supplierPostings);
  Action_Trova->setEnabled(mainPage);
  Action_TrovaAncora->setEnabled(mainPage && foundOnce_);
  ComboBox_Trova->setEnabled(mainPage);
  // Copy and zoom are not in the list: they only read the picture and stay available on a record
  // that is not being edited.
  for (QPushButton* b : {BitBtn_FotoInserisci, BitBtn_FotoIncolla, BitBtn_FotoCancella}) b->setVisible(t.editing);
  BitBtn_FotoCarica->setVisible(t.editing && core::CompanyNaming().ReservedCommandsEnabled &&
                                !MasterFolderFieldPicture(a, f.FieldValues).isEmpty());
}

// Ticking the frame's box can run its toggled slot, which writes the same value back into Shown.
// The file is read before CentraFoto, since centring concerns the picture just loaded.
void TFormInser::showPhoto() {
  const MasterPhotoState& p = MasterPhoto();
  Frame_Foto->CheckBox_VisFoto->setChecked(p.Shown);
  CheckBox_VisFoto->setChecked(p.Shown);
  Frame_Foto->LeggiFotoDaFile(p.PictureFile);
  Frame_Foto->CentraFoto();
}

// Gives the field the calculators work on, or 0 for none. The record must be editable, the main
// grid showing, the cursor in column 2 and its row within fields_. On row 3, column 2 gives
// fields_[3] and column 1 gives 0. currentField is the looser form that asks only for the row.
int TFormInser::calculatorField() const {
  const int row = StringGrid1->currentRow();
  const bool onValue = editable() && PageControl1->currentWidget() == StringGrid1 && StringGrid1->currentColumn() == 2;
  return onValue && row >= 0 && row < fields_.size() ? fields_[row] : 0;
}

// Call it after a command that may have written to the record. enteredText_ must follow the stored
// value of the current row, since a tool can change it without any typing; with no valid row it
// becomes empty.
void TFormInser::toolChangedValues() {
  showValues();
  const int row = StringGrid1->currentRow();
  enteredText_ = row >= 0 && row < fields_.size() ? MasterFieldValue(fields_[row]).trimmed() : QString();
  refreshPanel();
}

// DuplicateMode lets the command run even where the action is hidden, but in either case the form
// must be in Modify mode. The grid is read and the current row left before DuplicateAsNew, so the
// copy is made from the latest entries. Success closes the form with accept(); otherwise it stays
// open and is redrawn.
void TFormInser::DuplicaClick() {
  const MasterRecordsState& f = MasterRecords();
  if (!(Action_Duplica->isVisible() || f.DuplicateMode) || f.Mode != MasterFormMode::Modify) return;
  takeGridAndOptions();
  leaveCurrentRowToSave();
  if (DuplicateAsNew()) {
    accept();
    return;
  }
  toolChangedValues();
}

// The record goes to the clipboard file and, where the archive keeps photos, the picture to the
// system clipboard; IncollaClick reads both back. A failed write leaves the system clipboard
// alone, so an old record is not paired with a new picture.
void TFormInser::CopiaClick() {
  if (!Action_Copia->isEnabled()) return;
  takeGridAndOptions();
  const bool written = CopyMasterElement(MasterRecords().FieldValues);
  if (written && MasterRecords().FormArchive->DAT.GestFotoOk && Frame_Foto->HasPicture())
    QGuiApplication::clipboard()->setPixmap(Frame_Foto->Image_Foto->pixmap());
  updateTools();
}

void TFormInser::IncollaClick() {
  // Both states count: hidden means the record is not being edited, disabled that a page grid
  // shows or there was no file to paste.
  if (!Action_Incolla->isEnabled() || !Action_Incolla->isVisible()) return;
  takeGridAndOptions();
  // A duplicate-key row is left first, so its check does not run on the pasted values.
  int row = StringGrid1->currentRow();
  if (row >= 0 && StringGrid1->item(row, 1)->text().contains(QLatin1Char('*'))) {
    // The next row is taken, or the previous one when on the last: in a grid of 10 rows, row 3
    // goes to 4 and row 9 to 8.
    row = row + 1 < StringGrid1->rowCount() ? row + 1 : row - 1;
    filling_ = true;
    StringGrid1->setCurrentCell(row, 2);
    filling_ = false;
  }
  MasterRecordsState& f = MasterRecords();
  if (!PasteMasterElement(f.FormArchive, f.FieldValues)) return;
  f.Modified = true;
  if (f.FormArchive->DAT.GestFotoOk) FotoIncollaClick(false);
  showValues();
  // The step after the paste can still alter values according to the two ticks, so
  // toolChangedValues draws them once more.
  AfterMasterPaste(CheckBox_Controllo->isChecked(), CheckBox_AzzQta->isChecked());
  toolChangedValues();
}

void TFormInser::NoteClick() {
  if (!Action_Note->isVisible()) return;
  takeGridAndOptions();
  storage::PArchivio a = MasterRecords().FormArchive;
  // NotesTitleRow counts rows from 1 and fields_ from 0: row 3 is index 2. Past the end of fields_
  // the notes open with an empty title.
  const int titleRow = NotesTitleRow(a) - 1;
  const QString title = titleRow < fields_.size() ? MasterFieldValue(fields_[titleRow]) : QString();
  CallOtherModule([&] { MasterNotesCommand(title); });
  toolChangedValues();
}

void TFormInser::CodiceFiscaleClick() {
  if (!Action_CodiceFiscale->isVisible()) return;
  takeGridAndOptions();
  if (MasterFiscalCodeCommand()) toolChangedValues();
}

// Works on the stored value, not on the cell's text, so the grid has to be read into the record
// before the command is applied.
void TFormInser::CaseCommandClick(int command) {
  const int row = StringGrid1->currentRow();
  if (!editable() || row < 0 || row >= fields_.size()) return;
  takeGridAndOptions();
  SetMasterFieldValue(fields_[row], ApplyFieldCaseCommand(FieldCaseCommand(command), MasterFieldValue(fields_[row])));
  // The new value is shown even when the check fails, but the cursor moves down only when it
  // passes, so a wrong value stays under the cursor. toolChangedValues comes after the move, so
  // that enteredText_ and the panel belong to the new row.
  const bool right = ValidateFieldCell(row, fields_, {.markModified = true, .lookUpTown = true});
  showValues();
  if (right && row + 1 < StringGrid1->rowCount()) {
    filling_ = true;
    StringGrid1->setCurrentCell(row + 1, 2);
    filling_ = false;
  }
  toolChangedValues();
}

void TFormInser::TrovaClick(bool again) {
  if (!Action_Trova->isEnabled() || ComboBox_Trova->currentText().isEmpty()) return;
  if (again && !Action_TrovaAncora->isEnabled()) return;
  // The search counts rows from 1 (0 is the titles) and goes column by column.
  int column = 0;
  // A cursor on grid row 4 is search row 5, so continuing starts at 4 + 2 = 6, the row below, in
  // the same column. With no current row (-1) it starts at 1. A new search starts at row 1, column
  // 0.
  const int fromRow = again ? StringGrid1->currentRow() + 2 : 1;
  const int fromColumn = again ? std::max(StringGrid1->currentColumn(), 0) : 0;
  filling_ = true;  // the cursor jumps: the row it leaves was checked when the user left it
  const bool found = core::FindTextInGrid(1, 0, fromRow, fromColumn, column, *StringGrid1, *ComboBox_Trova);
  filling_ = false;
  if (found) {
    // A later miss does not reset the flag, so "Continua Ricerca" stays available after the first
    // hit.
    foundOnce_ = true;
    const int row = StringGrid1->currentRow();
    enteredText_ = row >= 0 && row < fields_.size() ? MasterFieldValue(fields_[row]).trimmed() : QString();
    refreshPanel();
  }
  Action_TrovaAncora->setEnabled(foundOnce_);
}

// 0 stands for no field: no current row, or a row beyond fields_. Page, column and editability are
// not looked at.
int TFormInser::currentField() const {
  const int row = StringGrid1->currentRow();
  return row >= 0 && row < fields_.size() ? fields_[row] : 0;
}

void TFormInser::ColoreClick(bool articleColour) {
  QAction* command = articleColour ? Action_ColoreArticolo : Action_ColoreSfondo;
  if (!command->isVisible()) return;
  takeGridAndOptions();
  storage::PArchivio a = MasterRecords().FormArchive;
  const int field = articleColour ? a->DAT.iNcColArt : a->DAT.iNcColSfo;
  const int before = MasterColourFieldValue(field);
  const int chosen = core::ChooseColour(before, this);
  // Choosing the same colour again counts as no change, and the redraw also waits for
  // SetMasterColourField to report success.
  if (chosen != before && SetMasterColourField(field, chosen)) toolChangedValues();
}

void TFormInser::GruppiClick() {
  if (!Action_Gruppi->isVisible()) return;
  takeGridAndOptions();
  if (ChooseMasterSearchGroup()) toolChangedValues();
}

void TFormInser::GrigliaClick() {
  if (!Action_Griglia->isVisible()) return;
  takeGridAndOptions();
  if (MasterPriceGridCommand()) toolChangedValues();
}

void TFormInser::EstrattoContoClick() {
  if (!Action_EstrattoConto->isVisible()) return;
  takeGridAndOptions();
  MasterStatementCommand();
  toolChangedValues();
}

// Neither editability nor page is tested, so information is given on a read-only record too. Only
// the panel is refreshed afterwards, not the grid.
void TFormInser::InfoCampoClick() {
  takeGridAndOptions();
  MasterFieldInformationCommand(currentField());
  refreshPanel();
}

void TFormInser::CopiaSelezioneClick() {
  int row = StringGrid1->currentRow();
  if (!editable() || row < 0 || row >= fields_.size()) return;
  takeGridAndOptions();
  // The text selected in the panel is cut at ";" or "|" and written one piece per row, from the
  // current row down. "A; B|C" on row 2 puts A in row 2, B in 3 and C in 4. An empty piece between
  // two separators still takes its row, which keeps the later ones in place; pieces past the last
  // field are dropped.
  const QStringList pieces =
      RichEdit_Help->textCursor().selectedText().split(QRegularExpression(QStringLiteral("[;|]")));
  for (const QString& piece : pieces) {
    if (row >= fields_.size()) break;
    SetMasterFieldValue(fields_[row], piece.trimmed());
    // Each piece is checked once stored, and a failed check does not stop the ones after it.
    ValidateFieldCell(row, fields_, {.markModified = true, .lookUpTown = true});
    ++row;
  }
  toolChangedValues();
}

// image() is a null image when the clipboard holds no picture. If PasteMasterPhoto returns false,
// the record is not marked as modified. byUser is true for the button and false when the photo
// comes along with a pasted record.
void TFormInser::FotoIncollaClick(bool byUser) {
  if (!PasteMasterPhoto(QGuiApplication::clipboard()->image(), byUser)) return;
  MasterRecords().Modified = true;
  showPhoto();
}

}  // namespace masters
