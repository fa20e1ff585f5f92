// TFormSysAzi: the company setup dialog. Its rules (access, checks, logos, storing) are the
// logic's; the form fills its controls from the settings and the identity data and reads them back.
#include "setup/forms/company_setup_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/company_identity.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/search_box.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/image_file.h"
#include "core/letterhead.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_prepare.h"
#include "core/number_format_texts.h"
#include "core/rich_text.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/ui_port.h"
#include "documents/committed_quantities.h"
#include "setup/company_setup_state.h"
#include "setup/forms/company_list_page_form.h"
#include "setup/utility_services.h"
#include "utilities/utilities_services.h"

namespace setup {

namespace company_setup_form {

// Puts a caption and its edit box in one column, caption above. A logical row takes two grid rows:
// row 3 gives the label grid row 6 and the edit row 7. Widgets added to the same grid by hand must
// count in these doubled rows. With a block given, label and edit join it together, so ShowBlock
// hides the caption along with its box.
QLineEdit* Field(QGridLayout* grid, int row, int column, const QString& caption, QWidget* parent,
                 QList<QWidget*>* block = nullptr, int span = 1) {
  auto* label = new QLabel(caption, parent);
  auto* edit = new QLineEdit(parent);
  grid->addWidget(label, row * 2, column, 1, span);
  grid->addWidget(edit, row * 2 + 1, column, 1, span);
  if (block != nullptr) *block << label << edit;
  return edit;
}

// The caption Field put over an edit box.
QString CaptionOver(const QWidget& edit) {
  // Searches by position: it looks up the edit's cell in its parent's grid and takes the label one
  // row higher in the same column, where Field put it. An edit outside a grid, or with no label
  // above it, gives an empty string.
  const auto* grid = edit.parentWidget() ? qobject_cast<const QGridLayout*>(edit.parentWidget()->layout()) : nullptr;
  const int at = grid ? grid->indexOf(&edit) : -1;
  if (at < 0) return {};
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  const QLayoutItem* above = grid->itemAtPosition(row - 1, column);
  const auto* label = above ? qobject_cast<const QLabel*>(above->widget()) : nullptr;
  return label ? label->text() : QString();
}

// Same two-row placing as Field, with a combo box. FillControls and StoreControls exchange the
// choice as an index, so reordering the items would change the meaning of stored values.
QComboBox* ChoiceField(QGridLayout* grid, int row, int column, const QString& caption, const QStringList& items,
                       QWidget* parent, QList<QWidget*>* block = nullptr, int span = 1) {
  auto* label = new QLabel(caption, parent);
  auto* combo = new QComboBox(parent);
  combo->addItems(items);
  grid->addWidget(label, row * 2, column, 1, span);
  grid->addWidget(combo, row * 2 + 1, column, 1, span);
  if (block != nullptr) *block << label << combo;
  return combo;
}

void ShowBlock(const QList<QWidget*>& block, bool shown) {
  for (QWidget* w : block) w->setVisible(shown);
}

QPushButton* NavigationButton(const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(hint);
  return b;
}

}  // namespace company_setup_form

using company_setup_form::ChoiceField;
using company_setup_form::Field;
using company_setup_form::ShowBlock;

// Builds the seven pages, then fills their controls, and after that settles which tabs show and
// where the dialog opens. FillControls reaches into the controls of several pages, so the pages
// must exist before it runs. Hiding a tab is more than a matter of looks: StoreControls and
// OkClick ask isTabVisible to decide whether the sender data, the activity and the company list
// are stored.
TFormSysAzi::TFormSysAzi(CompanySetupOptions options, bool activityPage, QWidget* parent)
    : QDialog(parent), options_(options), activityPage_(activityPage) {
  setWindowTitle(QStringLiteral("Dati globali relativi all'attività che si vuole gestire"));
  PageControl = new QTabWidget(this);
  struct Page {
    QWidget* widget;
    const char* caption;
    int help;
  };
  // The order of this table is the tab order, and activityIndex_, senderIndex_ and companiesIndex_
  // below must match it: counting from 0, Attività is 1, Fattura Elettronica 2 and Aziende 6. The
  // number in a row becomes the page's help property, which ShowPageHelp reads back.
  const Page pages[] = {{UserDataPage(), "  Dati Utente  ", 601},
                        {ActivityPage(), "   Attività   ", 610},
                        {core::ScrollingPage(SenderPage()), "Fattura Elettronica", 611},
                        {ParametersPage(), "Parametri Programma", 613},
                        {LogoPage(), " Logo Utente ", 614},
                        {MenuPage(), "    Menu    ", 905},
                        {CompaniesPage(), "   Aziende   ", 615}};
  for (const Page& p : pages) {
    auto* holder = new QWidget(PageControl);
    auto* hl = new QVBoxLayout(holder);
    hl->addWidget(p.widget, 1);
    auto* nav = new QHBoxLayout;
    auto* back = company_setup_form::NavigationButton(QStringLiteral("&Indietro"),
                                                      QStringLiteral("Passa alla scheda precedente"), holder);
    auto* next = company_setup_form::NavigationButton(QStringLiteral("&Avanti"),
                                                      QStringLiteral("Passa alla scheda successiva"), holder);
    // The constructor finds the two buttons again by these names further down, so both places must
    // agree.
    back->setObjectName(QStringLiteral("Indietro"));
    next->setObjectName(QStringLiteral("Avanti"));
    connect(back, &QPushButton::clicked, this, [this] { GoToPage(-1); });
    connect(next, &QPushButton::clicked, this, [this] { GoToPage(+1); });
    nav->addWidget(back);
    nav->addStretch();
    nav->addWidget(next);
    hl->addLayout(nav);
    holder->setProperty("help", p.help);
    holder->setObjectName(QStringLiteral("Page_%1").arg(p.help));  // as its help page names it
    PageControl->addTab(holder, QString::fromUtf8(p.caption));
  }
  activityIndex_ = 1;
  senderIndex_ = 2;
  companiesIndex_ = 6;

  HelpPanel = new QTextBrowser(this);
  HelpPanel->setMinimumWidth(220);
  HelpPanel->setMaximumWidth(260);
  CheckBox27 = new QCheckBox(QStringLiteral("Help"), this);
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  // Set before the signal is connected, so showing the stored choice does not write it back. A
  // later click goes into the setting at once, without waiting for OK.
  CheckBox27->setChecked(CompanySetup().ShowHelpPanels);
  HelpPanel->setVisible(CheckBox27->isChecked());
  connect(CheckBox27, &QCheckBox::toggled, this, [this](bool on) {
    HelpPanel->setVisible(on);
    CompanySetup().ShowHelpPanels = on;
  });
  auto* enlarge = new QPushButton(QStringLiteral("Ingrandisci"), this);
  enlarge->setToolTip(QStringLiteral("Ingrandisce la finestra dell'Help"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  core::InvioPressesNothing(*this);  // "OK" saves the company's data: only a click or its key confirms
  connect(ok, &QPushButton::clicked, this, &TFormSysAzi::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("utilita/parametri_dati_utente.html")); });
  connect(enlarge, &QPushButton::clicked, this, [this] { OpenPanelHelp(); });
  HelpPanel->viewport()->installEventFilter(this);
  // Connected after the tabs are added, so the first tab became current without this signal being
  // heard; that is why the constructor calls ShowPageHelp itself at its end.
  connect(PageControl, &QTabWidget::currentChanged, this, &TFormSysAzi::ShowPageHelp);

  auto* body = new QHBoxLayout;
  body->addWidget(PageControl, 1);
  body->addWidget(HelpPanel);
  auto* buttons = core::NewButtonRow({CheckBox27, enlarge}, {ok, cancel, help});
  auto* main = new QVBoxLayout(this);
  main->addLayout(body, 1);
  main->addLayout(buttons);

  FillControls();
  PageControl->setTabVisible(activityIndex_, activityPage_);
  // Single-page opening: the loop shows the wanted tab and hides the others, which also overrides
  // the activityPage_ setting just applied. With both options set, activityOnly wins. The anchored
  // pattern matches just the two navigation buttons, so the other buttons of the page stay.
  if (options.activityOnly || options.senderOnly) {
    const int only = options.activityOnly ? activityIndex_ : senderIndex_;
    for (int i = 0; i < PageControl->count(); ++i) PageControl->setTabVisible(i, i == only);
    for (QPushButton* b : PageControl->widget(only)->findChildren<QPushButton*>(
             QRegularExpression(QStringLiteral("^(Indietro|Avanti)$"))))
      b->hide();
    PageControl->setCurrentIndex(only);
  } else {
    PageControl->setCurrentIndex(
        options.firstStart && activityPage_ && core::CompanyNaming().ReservedCommandsEnabled ? activityIndex_ : 0);
  }
  for (int i = 0; i < PageControl->count(); ++i) {
    QWidget* page = PageControl->widget(i);
    // Nearest visible tab before and after page i, or -1 when there is none. With Attività hidden,
    // page 0 gets back = -1 and next = 2, so it hides Indietro and shows Avanti. GoToPage repeats
    // this search when a button is clicked.
    int back = -1, next = -1;
    for (int j = i - 1; j >= 0 && back < 0; --j)
      if (PageControl->isTabVisible(j)) back = j;
    for (int j = i + 1; j < PageControl->count() && next < 0; ++j)
      if (PageControl->isTabVisible(j)) next = j;
    if (options.activityOnly || options.senderOnly) continue;
    page->findChild<QPushButton*>(QStringLiteral("Indietro"))->setVisible(back >= 0);
    page->findChild<QPushButton*>(QStringLiteral("Avanti"))->setVisible(next >= 0);
  }
  ShowPageHelp(PageControl->currentIndex());
  // Large enough for the page of the sender's data whole as a new company shows it; the blocks its
  // ticks show make that page scroll.
  resize(QSize(1000, sizeHint().height()).expandedTo(minimumSizeHint()));
}

// Eight heading lines, one edit each. The captions count from 1 and HeadingEdits from 0, so index
// 0 is Riga 1°, the line the sender page can copy into its company name.
QWidget* TFormSysAzi::UserDataPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(
      QStringLiteral("Questi dati vengono riportati automaticamente su tutte le stampe dei documenti "), page);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < 8; ++i) {
    const QString caption = i == 0 ? QStringLiteral("Riga 1°") : QStringLiteral("    \"    %1°").arg(i + 1);
    grid->addWidget(new QLabel(caption, group), i, 0);
    HeadingEdits[i] = new QLineEdit(group);
    HeadingEdits[i]->setMaxLength(120);
    grid->addWidget(HeadingEdits[i], i, 1);
  }
  auto* l = new QVBoxLayout(page);
  l->addWidget(group);
  l->addStretch();
  return page;
}

// Radio buttons for the kind of activity, with a searchable list that appears just for Altro. The
// list, its search box and Nessuna respond while Scegli is ticked, and OkClick takes the same tick
// as the sign that Altro counts.
QWidget* TFormSysAzi::ActivityPage() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  l->addWidget(new QLabel(QStringLiteral("Selezionare il tipo di gestione adatto alla propria Attività"), page));
  auto* radios = new QGridLayout;
  const auto radio = [page](ActivityChoice choice) { return new QRadioButton(ActivityChoiceCaption(choice), page); };
  RadioButton_Abbigl = radio(ActivityChoice::TaglieColori);
  RadioButton_Alim = radio(ActivityChoice::LottiProduzione);
  RadioButton_Conc = radio(ActivityChoice::Concessionaria);
  RadioButton_Gdo = radio(ActivityChoice::Filconad);
  RadioButton_Studio = radio(ActivityChoice::Ritenuta);
  RadioButton_Conai = radio(ActivityChoice::Conai);
  RadioButton_Altro = radio(ActivityChoice::Altro);
  RadioButton_Nessuno = radio(ActivityChoice::Nessuna);
  // ChoiceRadios reads the members, so it has to wait until the eight buttons exist. They fill two
  // columns: index 5 goes to row 5 / 2 = 2, column 5 % 2 = 1.
  const auto choices = ChoiceRadios();
  for (int i = 0; i < int(choices.size()); ++i) radios->addWidget(choices[size_t(i)].first, i / 2, i % 2);
  RadioButton_Nessuno->setChecked(true);
  l->addLayout(radios);
  Group_Attivita = new QGroupBox(QStringLiteral(" Attività che si vuole gestire "), page);
  List_Attivita = new QListWidget(Group_Attivita);
  Edit_Cerca = new QLineEdit(Group_Attivita);
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca"));
  Edit_Cerca->setToolTip(QStringLiteral("Consente la ricerca delle attività"));
  Button_Nessuna = new QPushButton(QStringLiteral("Nessuna"), Group_Attivita);
  CheckBox_Scegli = new QCheckBox(QStringLiteral("Scegli"), Group_Attivita);
  auto* gl = new QGridLayout(Group_Attivita);
  gl->addWidget(CheckBox_Scegli, 0, 0);
  gl->addWidget(Edit_Cerca, 0, 1);
  gl->addWidget(Button_Nessuna, 0, 2);
  gl->addWidget(List_Attivita, 1, 0, 1, 3);
  l->addWidget(Group_Attivita, 1);
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormSysAzi::FillActivityList);
  core::MakeSearchBox(*Edit_Cerca, [this] { FillActivityList(); });  // the first activity found is chosen
  // Asks for the list with an empty search text and the head meant for this button. Edit_Cerca
  // keeps its text; typing there again goes back through FillActivityList.
  connect(Button_Nessuna, &QPushButton::clicked, this, [this] {
    List_Attivita->clear();
    List_Attivita->addItems(FilterActivityList(QString(), ActivityListHead::NoneButton));
    List_Attivita->setCurrentRow(0);
  });
  auto enable = [this] {
    const bool on = CheckBox_Scegli->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{List_Attivita, Edit_Cerca, Button_Nessuna}) w->setEnabled(on);
  };
  connect(CheckBox_Scegli, &QCheckBox::toggled, this, enable);
  connect(RadioButton_Altro, &QRadioButton::toggled, Group_Attivita, &QWidget::setVisible);
  // The toggled signals fire on a change alone, so the starting state, a hidden group with a
  // disabled list, has to be set by hand here.
  Group_Attivita->setVisible(false);
  FillActivityList();
  enable();
  return page;
}

// Rebuilds the list from the search text and selects row 0, so an earlier selection is lost when
// the text changes. OkClick reads the current row, which makes row 0 the activity unless the user
// picks another.
void TFormSysAzi::FillActivityList() {
  List_Attivita->clear();
  List_Attivita->addItems(FilterActivityList(Edit_Cerca->text(), ActivityListHead::Choose));
  List_Attivita->setCurrentRow(0);
}

// Builds the sender page in group boxes. Fields that appear together are collected in block lists
// as they are created, and LayoutSenderBlocks shows or hides those lists. The ticks are connected
// at the end, once the controls exist, and textFields_ ties the edits to the settings they hold.
QWidget* TFormSysAzi::SenderPage() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* title = new QLabel(QStringLiteral("Dati relativi al mittente della Fattura Elettronica (Cedente)"), page);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  l->addWidget(title);

  auto* transmitter = new QGroupBox(QStringLiteral(" Dati Soggetto che effettua la Trasmissione "), page);
  auto* tg = new QGridLayout(transmitter);
  Ed_IT1 = Field(tg, 0, 0, QStringLiteral("Paese"), transmitter);
  Ed_Piva1 = Field(tg, 0, 1, QStringLiteral("Id. Fiscale (Cod. Fisc.)"), transmitter);
  Cb_FormTr1 = ChoiceField(tg, 0, 2, QStringLiteral("Formato trasm."), {QStringLiteral("SDI10")}, transmitter);
  Button_Altri = new QPushButton(QStringLiteral("Altri ..."), transmitter);
  // Grid row 1 is the edit row of logical row 0, so the button stands level with the boxes and not
  // with their captions.
  tg->addWidget(Button_Altri, 1, 3);
  Ed_Tel1 = Field(tg, 0, 4, QStringLiteral("Telefono"), transmitter, &transmitterExtra_);
  Ed_Email1 = Field(tg, 0, 5, QStringLiteral("Email"), transmitter, &transmitterExtra_);
  connect(Button_Altri, &QPushButton::clicked, this, [this] {
    transmitterExtraShown_ = !transmitterExtraShown_;
    LayoutSenderBlocks();
  });
  l->addWidget(transmitter);

  auto* seller = new QGroupBox(QStringLiteral(" Cedente / Prestatore "), page);
  auto* sg = new QGridLayout(seller);
  Ed_IT2 = Field(sg, 0, 0, QStringLiteral("Paese"), seller);
  Ed_Piva2 = Field(sg, 0, 1, QStringLiteral("Identificativo Fiscale (P.IVA)"), seller);
  Ed_CodFisc2 = Field(sg, 0, 2, QStringLiteral("Codice Fiscale"), seller);
  CheckBox_Fis2 = new QCheckBox(QStringLiteral("Persona Fisica"), seller);
  sg->addWidget(CheckBox_Fis2, 1, 3);
  Cb_RegFis2 = ChoiceField(sg, 0, 4, QStringLiteral("Regime Fiscale"), TaxRegimeItems(), seller, nullptr, 2);
  Cb_RegFis2->setMaximumWidth(320);
  // The company name and the first name with surname are alternatives: both are built, and
  // CheckBox_Fis2 decides which block shows. The copy button joins the company block so that it
  // disappears with it.
  Ed_RagSoc2 = Field(sg, 1, 0, QStringLiteral("Denominazione (Ragione Sociale)"), seller, &sellerCompanyName_, 3);
  auto* copyLine = new QPushButton(QStringLiteral("Riga 1°"), seller);
  copyLine->setToolTip(QStringLiteral("Riporta la Riga 1° dei Dati Utente"));
  sg->addWidget(copyLine, 3, 3);
  sellerCompanyName_ << copyLine;
  connect(copyLine, &QPushButton::clicked, this, [this] { Ed_RagSoc2->setText(HeadingEdits[0]->text()); });
  Ed_Nome2 = Field(sg, 2, 0, QStringLiteral("Nome"), seller, &sellerPersonName_);
  Ed_Cogn2 = Field(sg, 2, 1, QStringLiteral("Cognome"), seller, &sellerPersonName_, 2);
  Ed_Ind2 = Field(sg, 3, 0, QStringLiteral("Indirizzo"), seller, nullptr, 2);
  Ed_NumCiv2 = Field(sg, 3, 2, QStringLiteral("N"), seller);
  Ed_Cap2 = Field(sg, 3, 3, QStringLiteral("CAP"), seller);
  Ed_Cit2 = Field(sg, 4, 0, QStringLiteral("Comune"), seller, nullptr, 2);
  Ed_Prov2 = Field(sg, 4, 2, QStringLiteral("Prov"), seller);
  Ed_Naz2 = Field(sg, 4, 3, QStringLiteral("Nazione"), seller);
  CheckBox_VisDatAna = new QCheckBox(QStringLiteral("Visualizza Dati Anagrafica"), seller);
  CheckBox_VisDatAgg = new QCheckBox(QStringLiteral("Visualizza Dati aggiuntivi"), seller);
  // Grid row 10 belongs to logical row 5, left free by the Field calls: row 4 ends on grid row 9
  // and row 6 starts on 12.
  sg->addWidget(CheckBox_VisDatAna, 10, 0, 1, 2);
  sg->addWidget(CheckBox_VisDatAgg, 10, 2, 1, 2);
  Ed_Tit2 = Field(sg, 6, 0, QStringLiteral("Titolo"), seller, &personalBlock_);
  Ed_Eori2 = Field(sg, 6, 1, QStringLiteral("Codice EORI"), seller, &personalBlock_);
  Ed_Albo2 = Field(sg, 7, 0, QStringLiteral("Albo Professionale"), seller, &extraBlock_);
  Ed_ProvAlbo2 = Field(sg, 7, 1, QStringLiteral("Provincia"), seller, &extraBlock_);
  Ed_NumAlbo2 = Field(sg, 7, 2, QStringLiteral("N. Iscrizione Albo"), seller, &extraBlock_);
  Ed_DataAlbo2 = Field(sg, 7, 3, QStringLiteral("Data Iscriz. Albo"), seller, &extraBlock_);
  auto* SpeedButton2 = new QPushButton(QStringLiteral("..."), seller);
  SpeedButton2->setToolTip(QStringLiteral("Consente l’inserimento facilitato della data"));
  // Row 15 is the edit row of logical row 7, which puts the button next to the date box in column
  // 3. Field did not create it, so it joins the extra block by hand.
  sg->addWidget(SpeedButton2, 15, 4, Qt::AlignLeft);
  extraBlock_ << SpeedButton2;
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    QString date;
    utilities::ShowDateCalculator(Ed_DataAlbo2->text(), false, true, date);
    Ed_DataAlbo2->setText(date);
  });
  Ed_Tel2 = Field(sg, 8, 0, QStringLiteral("Telefono"), seller, &extraBlock_);
  Ed_Fax2 = Field(sg, 8, 1, QStringLiteral("Fax"), seller, &extraBlock_);
  Ed_Email2 = Field(sg, 8, 2, QStringLiteral("Email"), seller, &extraBlock_, 2);
  Ed_RifAmm2 = Field(sg, 9, 0, QStringLiteral("Riferimento Amministrazione"), seller, &extraBlock_, 2);
  l->addWidget(seller);

  auto* flags = new QGroupBox(page);
  auto* fg = new QGridLayout(flags);
  // Three ticks, each followed by the fields it opens. The ticks stand on grid rows 0, 6 and 12,
  // the fields on 2 to 5, 8 to 11 and from 14 on, since Field doubles its rows. A row added in
  // between must keep clear of those numbers.
  CheckBox_NonRes_121 =
      new QCheckBox(QStringLiteral("Il Cedente/Prestatore/Mittente è non residente (Stabile Organizzazione)"), flags);
  fg->addWidget(CheckBox_NonRes_121, 0, 0, 1, 4);
  Ed_IndNr2 = Field(fg, 1, 0, QStringLiteral("Indirizzo della stabile organizzazione in Italia"), flags,
                    &establishmentBlock_, 2);
  Ed_NumCivNr2 = Field(fg, 1, 2, QStringLiteral("N"), flags, &establishmentBlock_);
  Ed_CapNr2 = Field(fg, 1, 3, QStringLiteral("CAP"), flags, &establishmentBlock_);
  Ed_CitNr2 = Field(fg, 2, 0, QStringLiteral("Comune"), flags, &establishmentBlock_, 2);
  Ed_ProvNr2 = Field(fg, 2, 2, QStringLiteral("Prov"), flags, &establishmentBlock_);
  Ed_NazNr2 = Field(fg, 2, 3, QStringLiteral("Nazione"), flags, &establishmentBlock_);
  CheckBox_IscrRea_124 = new QCheckBox(QStringLiteral("La Società è iscritta nel registro delle imprese (REA)"), flags);
  fg->addWidget(CheckBox_IscrRea_124, 6, 0, 1, 4);
  Ed_UffRea2 = Field(fg, 4, 0, QStringLiteral("Provincia"), flags, &reaBlock_);
  Ed_NumRea2 = Field(fg, 4, 1, QStringLiteral("Numero REA"), flags, &reaBlock_);
  Ed_CapRea2 = Field(fg, 4, 2, QStringLiteral("Capitale Sociale"), flags, &reaBlock_);
  Cb_SocRea2 = ChoiceField(fg, 5, 0, QStringLiteral("Soci"), ShareholderItems(), flags, &reaBlock_);
  Cb_LiqRea2 = ChoiceField(fg, 5, 1, QStringLiteral("Stato Liquidazione"), LiquidationStateItems(), flags, &reaBlock_);
  CheckBox_RapprIt_13 = new QCheckBox(
      QStringLiteral("Il Cedente/Prestatore/Mittente si avvale di un rappresentante fiscale in Italia"), flags);
  fg->addWidget(CheckBox_RapprIt_13, 12, 0, 1, 4);
  Ed_IT3 = Field(fg, 7, 0, QStringLiteral("Paese"), flags, &representativeBlock_);
  Ed_Piva3 = Field(fg, 7, 1, QStringLiteral("Identificativo Fiscale (P.IVA)"), flags, &representativeBlock_);
  Ed_CodFisc3 = Field(fg, 7, 2, QStringLiteral("Codice Fiscale"), flags, &representativeBlock_);
  CheckBox_Fis3 = new QCheckBox(QStringLiteral("Persona Fisica"), flags);
  fg->addWidget(CheckBox_Fis3, 15, 3);
  representativeBlock_ << CheckBox_Fis3;
  // The representative's two name blocks are kept apart from representativeBlock_ because they
  // depend on a second tick, CheckBox_Fis3.
  Ed_RagSoc3 =
      Field(fg, 8, 0, QStringLiteral("Denominazione (Ragione Sociale)"), flags, &representativeCompanyName_, 3);
  Ed_Nome3 = Field(fg, 9, 0, QStringLiteral("Nome"), flags, &representativePersonName_);
  Ed_Cogn3 = Field(fg, 9, 1, QStringLiteral("Cognome"), flags, &representativePersonName_);
  Ed_Tit3 = Field(fg, 10, 0, QStringLiteral("Titolo"), flags, &representativeBlock_);
  Ed_Eori3 = Field(fg, 10, 1, QStringLiteral("Codice EORI"), flags, &representativeBlock_);
  l->addWidget(flags);

  auto* wizard = new QGroupBox(QStringLiteral(" E’ possibile parametrizzare ... "), page);
  auto* wl = new QHBoxLayout(wizard);
  auto* sign = new QPushButton(QStringLiteral("La Firma digitale"), wizard);
  auto* pec = new QPushButton(QStringLiteral("L'Invio tramite pec"), wizard);
  connect(sign, &QPushButton::clicked, this, [] { core::calls::RunEInvoiceSendWizard({.step = 6}); });
  connect(pec, &QPushButton::clicked, this, [] { core::calls::RunEInvoiceSendWizard({.step = 7}); });
  wl->addWidget(sign);
  wl->addWidget(pec);
  wl->addStretch();
  l->addWidget(wizard);
  l->addStretch();

  for (QCheckBox* box : {CheckBox_Fis2, CheckBox_Fis3, CheckBox_VisDatAna, CheckBox_VisDatAgg, CheckBox_NonRes_121,
                         CheckBox_IscrRea_124, CheckBox_RapprIt_13})
    connect(box, &QCheckBox::toggled, this, &TFormSysAzi::LayoutSenderBlocks);
  // editingFinished comes when the user leaves the box or presses Enter, not on setText, so these
  // handlers can rewrite the text without setting themselves off again.
  for (QLineEdit* e : {Ed_Piva1, Ed_Piva2, Ed_CodFisc2, Ed_Piva3, Ed_CodFisc3})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { LeaveFiscalField(e); });
  for (QLineEdit* e : {Ed_IT1, Ed_IT2, Ed_IT3, Ed_Naz2, Ed_NazNr2})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { LeaveNationField(e); });
  connect(Ed_CapRea2, &QLineEdit::editingFinished, this,
          [this] { Ed_CapRea2->setText(core::NormalizeNumberText(Ed_CapRea2->text(), 12)); });
  core::TakeTypedDates(*Ed_DataAlbo2, core::EmptyTypedDate::StaysEmpty);

  using G = core::Globals;
  // One table for both directions: FillControls copies the settings into the edits and
  // StoreControls copies them back, trimmed. The first half of a pair is a pointer to a member of
  // core::Globals, so a text field added here is loaded and saved with no further code. Ed_RifAmm2
  // is absent because its value lives in the company identity; both methods handle it separately.
  textFields_ = {{&G::TransmitterCountry, Ed_IT1},
                 {&G::TransmitterCode, Ed_Piva1},
                 {&G::TransmitterPhone, Ed_Tel1},
                 {&G::TransmitterEmail, Ed_Email1},
                 {&G::SellerCountry, Ed_IT2},
                 {&G::SellerVatNumber, Ed_Piva2},
                 {&G::SellerTaxCode, Ed_CodFisc2},
                 {&G::SellerCompanyName, Ed_RagSoc2},
                 {&G::SellerFirstName, Ed_Nome2},
                 {&G::SellerSurname, Ed_Cogn2},
                 {&G::SellerTitle, Ed_Tit2},
                 {&G::SellerEori, Ed_Eori2},
                 {&G::SellerRegisterName, Ed_Albo2},
                 {&G::SellerRegisterProvince, Ed_ProvAlbo2},
                 {&G::SellerRegisterNumber, Ed_NumAlbo2},
                 {&G::SellerRegisterDate, Ed_DataAlbo2},
                 {&G::SellerAddress, Ed_Ind2},
                 {&G::SellerStreetNumber, Ed_NumCiv2},
                 {&G::SellerPostCode, Ed_Cap2},
                 {&G::SellerTown, Ed_Cit2},
                 {&G::SellerProvince, Ed_Prov2},
                 {&G::SellerNation, Ed_Naz2},
                 {&G::SellerPhone, Ed_Tel2},
                 {&G::SellerFax, Ed_Fax2},
                 {&G::SellerEmail, Ed_Email2},
                 {&G::PermanentEstablishmentAddress, Ed_IndNr2},
                 {&G::PermanentEstablishmentStreetNumber, Ed_NumCivNr2},
                 {&G::PermanentEstablishmentPostCode, Ed_CapNr2},
                 {&G::PermanentEstablishmentTown, Ed_CitNr2},
                 {&G::PermanentEstablishmentProvince, Ed_ProvNr2},
                 {&G::PermanentEstablishmentNation, Ed_NazNr2},
                 {&G::SellerReaOffice, Ed_UffRea2},
                 {&G::SellerReaNumber, Ed_NumRea2},
                 {&G::SellerShareCapital, Ed_CapRea2},
                 {&G::TaxRepresentativeCountry, Ed_IT3},
                 {&G::TaxRepresentativeVatNumber, Ed_Piva3},
                 {&G::TaxRepresentativeTaxCode, Ed_CodFisc3},
                 {&G::TaxRepresentativeName, Ed_RagSoc3},
                 {&G::TaxRepresentativeFirstName, Ed_Nome3},
                 {&G::TaxRepresentativeSurname, Ed_Cogn3},
                 {&G::TaxRepresentativeTitle, Ed_Tit3},
                 {&G::TaxRepresentativeEori, Ed_Eori3}};
  return page;
}

// Works out the visibility of the sender blocks afresh from the ticks and transmitterExtraShown_,
// so it can be called at any time and more than once. Name blocks come in pairs with opposite
// conditions, and at most one of a pair shows. With CheckBox_RapprIt_13 off, neither name block of
// the representative shows, whatever CheckBox_Fis3 says.
void TFormSysAzi::LayoutSenderBlocks() {
  ShowBlock(transmitterExtra_, transmitterExtraShown_);
  ShowBlock(personalBlock_, CheckBox_VisDatAna->isChecked());
  ShowBlock(extraBlock_, CheckBox_VisDatAgg->isChecked());
  ShowBlock(sellerCompanyName_, !CheckBox_Fis2->isChecked());
  ShowBlock(sellerPersonName_, CheckBox_Fis2->isChecked());
  ShowBlock(establishmentBlock_, CheckBox_NonRes_121->isChecked());
  ShowBlock(reaBlock_, CheckBox_IscrRea_124->isChecked());
  const bool representative = CheckBox_RapprIt_13->isChecked();
  ShowBlock(representativeBlock_, representative);
  ShowBlock(representativeCompanyName_, representative && !CheckBox_Fis3->isChecked());
  ShowBlock(representativePersonName_, representative && CheckBox_Fis3->isChecked());
}

QWidget* TFormSysAzi::ParametersPage() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* warning = new QGroupBox(QStringLiteral("Attenzione!"), page);
  auto* wl = new QGridLayout(warning);
  wl->addWidget(
      new QLabel(
          QStringLiteral(
              "Definire bene questi due parametri all'inizio e non modificarli durante il funzionamento del programma"),
          warning),
      0, 0, 1, 3);
  // Radio buttons exclude each other within one parent, so each question needs a container of its
  // own; in a shared one, choosing for the costs would clear the choice for the sale prices.
  auto* sale = new QWidget(warning);
  auto* cost = new QWidget(warning);
  RadioButton_c1N = new QRadioButton(QStringLiteral("IVA   Esclusa"), sale);
  RadioButton_c1 = new QRadioButton(QStringLiteral("IVA   Compresa"), sale);
  RadioButton_c2N = new QRadioButton(QStringLiteral("IVA   Esclusa"), cost);
  RadioButton_c2 = new QRadioButton(QStringLiteral("IVA   Compresa"), cost);
  auto* sl = new QHBoxLayout(sale);
  sl->addWidget(RadioButton_c1N);
  sl->addWidget(RadioButton_c1);
  auto* cl = new QHBoxLayout(cost);
  cl->addWidget(RadioButton_c2N);
  cl->addWidget(RadioButton_c2);
  wl->addWidget(new QLabel(QStringLiteral("Prezzi di Vendita:"), warning), 1, 0);
  wl->addWidget(sale, 1, 1);
  wl->addWidget(new QLabel(QStringLiteral("Costi d'acquisto:"), warning), 2, 0);
  wl->addWidget(cost, 2, 1);
  // Marks the chosen button in bold. Connected before FillControls runs, so the stored choice is
  // bold from the start.
  for (QRadioButton* r : {RadioButton_c1N, RadioButton_c1, RadioButton_c2N, RadioButton_c2})
    connect(r, &QRadioButton::toggled, r, [r](bool on) {
      QFont f = r->font();
      f.setBold(on);
      r->setFont(f);
    });
  l->addWidget(warning);
  auto* manage = new QGroupBox(QStringLiteral(" Gestire "), page);
  auto* ml = new QVBoxLayout(manage);
  CheckBox_Qimp = new QCheckBox(QStringLiteral("La quantità articolo impegnata, in arrivo e disponibile"), manage);
  CheckBox3 = new QCheckBox(QStringLiteral("Gli archivi aggiuntivi personalizzabili (Es. Contatti) "), manage);
  CheckBox_db = new QCheckBox(QStringLiteral("La distinta base differenziabile per ogni documento"), manage);
  CheckBox_3D = new QCheckBox(QStringLiteral("La terza dimensione (Profondità)"), manage);
  for (QCheckBox* c : {CheckBox_Qimp, CheckBox3, CheckBox_db, CheckBox_3D}) ml->addWidget(c);
  RadioGroup_Dim = new QComboBox(manage);
  RadioGroup_Dim->addItems({QStringLiteral("metri"), QStringLiteral("metri,000"), QStringLiteral("decimetri"),
                            QStringLiteral("centimetri"), QStringLiteral("millimetri")});
  ml->addWidget(RadioGroup_Dim);
  // The third dimension and its unit are kept unchanged by this dialog.
  CheckBox_3D->hide();
  RadioGroup_Dim->hide();
  l->addWidget(manage);
  auto* backup = new QGroupBox(QStringLiteral(" Tipo di salvataggio ... "), page);
  auto* bl = new QHBoxLayout(backup);
  // A button's position in RadioGroup_MinMax is the mode number for FillControls and
  // StoreControls, so the buttons must keep the order of the items.
  for (const QString& item : BackupSizeModeItems()) {
    RadioGroup_MinMax << new QRadioButton(item, backup);
    bl->addWidget(RadioGroup_MinMax.back());
  }
  l->addWidget(backup);
  auto* mail = new QHBoxLayout;
  auto* JvXPButton3 = new QPushButton(QStringLiteral("Mail per invio PDF"), page);
  auto* JvXPButton4 = new QPushButton(QStringLiteral("PEC per invio FE"), page);
  connect(JvXPButton3, &QPushButton::clicked, this, [] { core::calls::ShowEmailAccountSettings({.accountKind = 0}); });
  connect(JvXPButton4, &QPushButton::clicked, this, [] { core::calls::ShowEmailAccountSettings({.accountKind = 1}); });
  mail->addWidget(JvXPButton3);
  mail->addWidget(JvXPButton4);
  mail->addStretch();
  l->addLayout(mail);
  l->addStretch();
  return page;
}

// Two groups built alike, one per LogoKind. The loop index is turned into the kind, so the titles,
// LogoPictures, logos_ and logoPending_ share the numbering 0 and 1.
QWidget* TFormSysAzi::LogoPage() {
  auto* page = new QWidget;
  auto* l = new QHBoxLayout(page);
  const char* titles[] = {" Logo Intestazione (dimensioni consigliate 1000x600) ",
                          " Logo con effetto filigrana (dimensioni consigliate 1000x600) "};
  for (int i = 0; i < 2; ++i) {
    const LogoKind kind = LogoKind(i);
    auto* group = new QGroupBox(QString::fromUtf8(titles[i]), page);
    auto* gl = new QVBoxLayout(group);
    LogoPictures[i] = new QLabel(group);
    // 300 x 180 has the same 5:3 shape as the suggested 1000 x 600, so a logo of that size fills
    // the frame when scaled; other shapes leave a margin.
    LogoPictures[i]->setFixedSize(300, 180);
    LogoPictures[i]->setFrameShape(QFrame::Box);
    LogoPictures[i]->setAlignment(Qt::AlignCenter);
    gl->addWidget(LogoPictures[i], 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    auto* read = new QPushButton(QStringLiteral("Leggi e Importa"), group);
    auto* paste = new QPushButton(QStringLiteral("Incolla"), group);
    auto* none = new QPushButton(QStringLiteral("Nessuno"), group);
    connect(read, &QPushButton::clicked, this, [this, kind] { ImportLogo(kind); });
    connect(paste, &QPushButton::clicked, this, [this, kind] { PasteLogo(kind); });
    connect(none, &QPushButton::clicked, this, [this, kind] { ClearLogo(kind); });
    buttons->addWidget(read);
    buttons->addWidget(paste);
    buttons->addWidget(none);
    gl->addLayout(buttons);
    gl->addStretch();
    l->addWidget(group);
  }
  return page;
}

QWidget* TFormSysAzi::MenuPage() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Attivare il menu:"), page));
  CheckBox_Orizz = new QCheckBox(QStringLiteral("Orizzontale"), page);
  CheckBox_Vert = new QCheckBox(QStringLiteral("Verticale"), page);
  row->addWidget(CheckBox_Orizz);
  row->addWidget(CheckBox_Vert);
  row->addStretch();
  l->addLayout(row);
  MenuPreview = new QLabel(page);
  MenuPreview->setMinimumSize(400, 250);
  MenuPreview->setAlignment(Qt::AlignCenter);
  MenuPreview->installEventFilter(this);  // the preview is read when its page shows
  l->addWidget(MenuPreview, 1);
  connect(CheckBox_Orizz, &QCheckBox::toggled, this, &TFormSysAzi::RefreshMenuPreview);
  connect(CheckBox_Vert, &QCheckBox::toggled, this, &TFormSysAzi::RefreshMenuPreview);
  return page;
}

QWidget* TFormSysAzi::CompaniesPage() {
  // Loaded first, because the widget draws the rows in its constructor. It works on Companies by
  // reference, so the user's changes are already there when OkClick saves the list.
  Companies.LoadCompanyGrid();
  auto* page = new CompanyListPageWidget(Companies);
  StringGrid1 = page->StringGrid1;
  CheckBox2 = page->CheckBox2;
  CheckBox2c = page->CheckBox2c;
  Label_NonAttiva = page->Label_NonAttiva;
  return page;
}

// The preview of the two boxes' choice, read at the size it is shown (fitted to the label's
// smallest size, whatever room the page gives it); while its page is hidden (the window opens on
// another) it is only marked to be read when the page shows.
void TFormSysAzi::RefreshMenuPreview() {
  // isVisible is also false while the label's tab or the dialog is not on screen. The Show event
  // then reaches eventFilter, which calls this method again while the flag is set; by that time
  // the label counts as visible and the flag drops.
  menuPreviewPending_ = !MenuPreview->isVisible();
  if (menuPreviewPending_) return;
  const QImage picture = core::ReadImageFile(MenuPreviewFile(CheckBox_Orizz->isChecked(), CheckBox_Vert->isChecked()),
                                             MenuPreview->minimumSize());
  MenuPreview->setPixmap(QPixmap::fromImage(picture));
}

// Loads the controls from the settings, the identity data, the logo files and the menu choice. The
// order matters in places: new codes are prepared before anything is read, text fields are set
// before their nation codes are normalised, and the sender blocks are laid out last, when their
// ticks are known.
void TFormSysAzi::FillControls() {
  PrepareNewCompanyCodes();
  const core::SystemDataState& s = core::SystemData();
  (s.SalePricesIncludeVat ? RadioButton_c1 : RadioButton_c1N)->setChecked(true);
  (s.PurchaseCostsIncludeVat ? RadioButton_c2 : RadioButton_c2N)->setChecked(true);
  CheckBox_Qimp->setChecked(s.ManageCommittedQuantity);
  CheckBox3->setChecked(s.ExtraArchivesEnabled);
  CheckBox_db->setChecked(s.BomInDocuments);
  CheckBox_3D->setChecked(s.ThirdDimensionEnabled);
  // Clamped so that a stored number outside the list still picks an entry: with five units, 7
  // becomes 4 and -2 becomes 0. For the backup mode below, the clamp also keeps the index inside
  // RadioGroup_MinMax.
  RadioGroup_Dim->setCurrentIndex(std::clamp(s.DimensionUnitIndex, 0, RadioGroup_Dim->count() - 1));
  RadioGroup_MinMax[std::clamp(s.BackupSizeMode, 0, int(RadioGroup_MinMax.size()) - 1)]->setChecked(true);
  const auto& lines = core::Letterhead().UserDataLines;
  for (int i = 0; i < 8; ++i) HeadingEdits[i]->setText(lines[i]);
  const core::Globals& g = core::G();
  const core::CompanyIdentityState& identity = core::CompanyIdentity();
  Cb_FormTr1->setCurrentIndex(std::clamp(identity.TransmissionFormatIndex, 0, Cb_FormTr1->count() - 1));
  Cb_RegFis2->setCurrentIndex(std::clamp(g.SellerTaxRegimeIndex, 0, Cb_RegFis2->count() - 1));
  Cb_SocRea2->setCurrentIndex(std::clamp(g.SellerShareholderSetting, 0, 2));
  Cb_LiqRea2->setCurrentIndex(std::clamp(core::LiquidationStateIndex(), 0, 1));
  CheckBox_IscrRea_124->setChecked(g.SellerHasReaRegistration);
  CheckBox_NonRes_121->setChecked(g.SellerHasPermanentEstablishment);
  CheckBox_RapprIt_13->setChecked(g.SellerHasTaxRepresentative);
  CheckBox_Fis2->setChecked(g.SellerIsPerson);
  CheckBox_Fis3->setChecked(g.TaxRepresentativeIsPerson);
  CheckBox_VisDatAna->setChecked(identity.ShowSellerPersonalData);
  CheckBox_VisDatAgg->setChecked(identity.ShowSellerExtraData);
  for (const TextField& f : textFields_) f.edit->setText(g.*f.field);
  Ed_RifAmm2->setText(identity.SellerAdministrationRef);
  // Works on the text just put into the boxes, so it has to follow the loop over textFields_. The
  // settings themselves take the result when StoreControls runs.
  for (QLineEdit* e : {Ed_IT1, Ed_IT2, Ed_IT3, Ed_Naz2, Ed_NazNr2}) e->setText(core::NormalizeNationCode(e->text()));
  for (int i = 0; i < 2; ++i) {
    const QString path = LogoFilePath(LogoKind(i));
    // A missing file leaves a null image and an empty frame. logoPending_ is not set here, so a
    // logo that was merely shown is not written again on OK.
    logos_[i] = QFileInfo(path).isFile() ? QImage(path) : QImage();
    if (!logos_[i].isNull())
      LogoPictures[i]->setPixmap(QPixmap::fromImage(logos_[i]).scaled(LogoPictures[i]->size(), Qt::KeepAspectRatio));
  }
  const core::CustomisationState& c = core::Customisation();
  CheckBox_Orizz->setChecked(c.HorizontalMenuEnabled);
  CheckBox_Vert->setChecked(c.VerticalMenuEnabled);
  // Called directly because setChecked sends no signal when the tick does not change, as with both
  // menus off. The dialog is not on screen yet, so this just marks the preview as pending.
  RefreshMenuPreview();
  // At a first start the list is open at once; later the user has to tick Scegli, or OkClick turns
  // Altro into Nessuna.
  CheckBox_Scegli->setChecked(options_.firstStart);
  ShowCompanyActivity();
  // Needed although the ticks are connected: if none of them changed from its initial state, no
  // signal has fired and the optional blocks would still be showing.
  LayoutSenderBlocks();
}

// Copies the controls back into the settings and hands them on for storing. The parameters and
// menu choices are copied even when their tabs are hidden, which puts back what FillControls had
// loaded into the controls.
void TFormSysAzi::StoreControls() {
  std::array<QString, 8> lines;
  for (int i = 0; i < 8; ++i) lines[i] = HeadingEdits[i]->text().trimmed();
  // With the sender tab hidden, the e-invoice values in Globals and the identity are not
  // overwritten. StoreCompanyIdentityData gets the same answer, while the heading lines are passed
  // to it in either case.
  const bool senderShown = PageControl->isTabVisible(senderIndex_);
  if (senderShown) {
    core::Globals& g = core::G();
    core::CompanyIdentityState& identity = core::CompanyIdentity();
    identity.TransmissionFormatIndex = Cb_FormTr1->currentIndex();
    g.SellerTaxRegimeIndex = Cb_RegFis2->currentIndex();
    g.SellerShareholderSetting = Cb_SocRea2->currentIndex();
    core::SetLiquidationStateIndex(Cb_LiqRea2->currentIndex());
    g.SellerHasReaRegistration = CheckBox_IscrRea_124->isChecked();
    g.SellerHasPermanentEstablishment = CheckBox_NonRes_121->isChecked();
    g.SellerHasTaxRepresentative = CheckBox_RapprIt_13->isChecked();
    g.SellerIsPerson = CheckBox_Fis2->isChecked();
    g.TaxRepresentativeIsPerson = CheckBox_Fis3->isChecked();
    identity.ShowSellerPersonalData = CheckBox_VisDatAna->isChecked();
    identity.ShowSellerExtraData = CheckBox_VisDatAgg->isChecked();
    // Fields in hidden blocks are read too, so ticking Persona Fisica does not erase the company
    // name: both sets of names are kept.
    for (const TextField& f : textFields_) g.*f.field = f.edit->text().trimmed();
    identity.SellerAdministrationRef = Ed_RifAmm2->text().trimmed();
  }
  StoreCompanyIdentityData(senderShown, lines);
  core::SystemDataState& s = core::SystemData();
  s.SalePricesIncludeVat = RadioButton_c1->isChecked();
  s.PurchaseCostsIncludeVat = RadioButton_c2->isChecked();
  s.ManageCommittedQuantity = CheckBox_Qimp->isChecked();
  s.ExtraArchivesEnabled = CheckBox3->isChecked();
  s.BomInDocuments = CheckBox_db->isChecked();
  s.ThirdDimensionEnabled = CheckBox_3D->isChecked();
  s.DimensionUnitIndex = RadioGroup_Dim->currentIndex();
  // The buttons share a parent, so at most one is checked and the mode is stored once. The second
  // button, for example, gives BackupSizeModeFromNumber(1).
  for (int i = 0; i < int(RadioGroup_MinMax.size()); ++i)
    if (RadioGroup_MinMax[i]->isChecked()) StoreBackupSizeMode(BackupSizeModeFromNumber(i));
  core::CustomisationState& c = core::Customisation();
  c.HorizontalMenuEnabled = CheckBox_Orizz->isChecked();
  c.VerticalMenuEnabled = CheckBox_Vert->isChecked();
  // Logos are written here and not when they are chosen, so Annulla leaves the old files as they
  // were. Untouched logos are skipped.
  for (int i = 0; i < 2; ++i)
    if (logoPending_[i]) WriteLogo(LogoKind(i), logos_[i]);
}

// The one list that pairs buttons with choices. ActivityPage lays the buttons out in this order,
// Choice looks for the checked one and ShowCompanyActivity checks the stored one, so a new choice
// has to be added here and the array size raised.
std::array<std::pair<QRadioButton*, ActivityChoice>, 8> TFormSysAzi::ChoiceRadios() const {
  return {{{RadioButton_Abbigl, ActivityChoice::TaglieColori},
           {RadioButton_Alim, ActivityChoice::LottiProduzione},
           {RadioButton_Conc, ActivityChoice::Concessionaria},
           {RadioButton_Gdo, ActivityChoice::Filconad},
           {RadioButton_Studio, ActivityChoice::Ritenuta},
           {RadioButton_Conai, ActivityChoice::Conai},
           {RadioButton_Altro, ActivityChoice::Altro},
           {RadioButton_Nessuno, ActivityChoice::Nessuna}}};
}

ActivityChoice TFormSysAzi::Choice() const {
  for (const auto& [radio, choice] : ChoiceRadios())
    if (radio->isChecked()) return choice;
  return ActivityChoice::Nessuna;
}

// Checking one button clears the others, and checking Altro also brings up the list through its
// toggled signal.
void TFormSysAzi::ShowCompanyActivity() {
  const CompanyActivity kept = LoadCompanyActivity();
  for (const auto& [radio, choice] : ChoiceRadios())
    if (choice == kept.choice) radio->setChecked(true);
  if (kept.choice != ActivityChoice::Altro) return;
  // Searches the list as ActivityPage filled it, with an empty search text. A stored activity that
  // is not in it leaves row 0 current.
  const QList<QListWidgetItem*> listed = List_Attivita->findItems(kept.activity, Qt::MatchExactly);
  if (!listed.isEmpty()) List_Attivita->setCurrentItem(listed.first());
}

// Runs the storing steps in order: the controls first, so that the later steps find the new
// settings, then the committed quantities, the activity and the company list. accept comes last
// and closes the dialog.
void TFormSysAzi::OkClick() {
  StoreControls();
  documents::CheckCommittedQuantityFields();
  // A hidden activity tab counts as Nessuna, whatever its buttons show.
  ActivityChoice choice = PageControl->isTabVisible(activityIndex_) ? Choice() : ActivityChoice::Nessuna;
  // Altro needs Scegli as well. A company with a stored Altro activity shows that button checked
  // but Scegli off on a later opening, so a plain OK passes Nessuna on to ApplyActivityAfterSetup.
  if (choice == ActivityChoice::Altro && !CheckBox_Scegli->isChecked()) choice = ActivityChoice::Nessuna;
  const QString activity = List_Attivita->currentItem() != nullptr ? List_Attivita->currentItem()->text() : QString();
  ApplyActivityAfterSetup(options_.firstStart, choice, activity);
  // In the single-page openings the companies tab is hidden, so the list is not saved from there.
  if (PageControl->isTabVisible(companiesIndex_)) Companies.SaveCompanyList();
  accept();
}

// Tidies and checks a fiscal code once its box is left. The box decides the country that goes with
// it: Ed_Piva1 uses Ed_IT1, Ed_Piva2 and Ed_CodFisc2 use Ed_IT2, and the representative's two use
// Ed_IT3. Blanks are removed for the first three, while the representative's text is checked as
// typed. The text stays in the box whatever the check finds.
void TFormSysAzi::LeaveFiscalField(QLineEdit* edit) {
  const bool transmitterOrSeller = edit == Ed_Piva1 || edit == Ed_Piva2 || edit == Ed_CodFisc2;
  if (transmitterOrSeller) edit->setText(core::RemoveBlanks(edit->text()));
  const QLineEdit* nation = edit == Ed_Piva1 ? Ed_IT1 : transmitterOrSeller ? Ed_IT2 : Ed_IT3;
  // The box names the field as the page shows it: whose code it is, then the caption over it.
  const QString whose = edit == Ed_Piva1      ? QStringLiteral("Trasmittente")
                        : transmitterOrSeller ? QStringLiteral("Cedente / Prestatore")
                                              : QStringLiteral("Rappresentante fiscale");
  // For Ed_CodFisc2 the name reads Cedente / Prestatore > Codice Fiscale. The first part is needed
  // because seller and representative have fields with the same captions.
  CheckFiscalCode(nation->text(), edit->text(), whose + QStringLiteral(" > ") + company_setup_form::CaptionOver(*edit));
}

void TFormSysAzi::LeaveNationField(QLineEdit* edit) { edit->setText(core::NationCodeTwoLetters(edit->text())); }

// The common end of importing, pasting and clearing. The picture is kept at full size in logos_
// for StoreControls to write, and a scaled copy goes into the frame. logoPending_ marks the change
// for OK.
void TFormSysAzi::SetLogo(LogoKind kind, const QImage& picture) {
  const int i = int(kind);
  logos_[i] = picture;
  logoPending_[i] = true;
  LogoPictures[i]->setPixmap(
      picture.isNull() ? QPixmap() : QPixmap::fromImage(picture).scaled(LogoPictures[i]->size(), Qt::KeepAspectRatio));
}

// Cancelling the file box, or naming a file that does not exist, ends quietly; an existing file
// that gives no picture brings a message. In these cases the current logo stays, because SetLogo
// is reached after the checks.
void TFormSysAzi::ImportLogo(LogoKind kind) {
  QString file =
      core::Ui().chooseOpenFile({QStringLiteral("Selezionare il proprio logo da inserire"), QString(), QString(),
                                 QStringLiteral("File Immagine (*.jpg *.jpeg *.bmp *.png);;File jpeg (*.jpg "
                                                "*.jpeg);;File PNG (*.png);;File BitMap (*.bmp)")});
  if (file.isEmpty()) return;
  // A name without extension is taken as a bitmap: logo becomes logo.bmp. The existence check has
  // to follow, on the completed name.
  file = core::AddExtensionIfMissing(file, QStringLiteral(".bmp"));
  if (!QFileInfo(file).isFile()) return;
  const QImage picture = ReadLogoPicture(file);
  if (picture.isNull()) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Immagine non leggibile: "), file);
    return;
  }
  SetLogo(kind, picture);
}

void TFormSysAzi::PasteLogo(LogoKind kind) {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasImage()) {
    core::ShowTranslatedWarning(QStringLiteral("L’immagine contenuta negli appunti non è compatibile"));
    return;
  }
  SetLogo(kind, qvariant_cast<QImage>(data->imageData()));
}

void TFormSysAzi::ClearLogo(LogoKind kind) {
  // Nessuno does not delete the logo but puts a white picture in its place, which OK then writes
  // like an imported one. It keeps the size of the current logo and falls back to 1000 x 600 when
  // there is none.
  const QSize size = logos_[int(kind)].isNull() ? QSize(1000, 600) : logos_[int(kind)].size();
  QImage blank(size, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  blank.fill(Qt::white);
  SetLogo(kind, blank);
}

// Steps from the current tab in the given direction, +1 or -1, past hidden tabs. From tab 0 with
// Attività hidden, +1 skips 1 and stops at 2. With no visible tab that way, the page stays.
// Changing the index also brings up the new page's help through currentChanged.
void TFormSysAzi::GoToPage(int direction) {
  for (int i = PageControl->currentIndex() + direction; i >= 0 && i < PageControl->count(); i += direction)
    if (PageControl->isTabVisible(i)) {
      PageControl->setCurrentIndex(i);
      return;
    }
}

// Loads the tab's help into the side panel, using the number its holder carries. The sender page
// looks its help up under another form name than the rest. An index of -1 means no current tab,
// and widget would then return null.
void TFormSysAzi::ShowPageHelp(int index) {
  if (index < 0) return;
  const int number = PageControl->widget(index)->property("help").toInt();
  const QString file = core::GetHelpPageFile(
      index == senderIndex_ ? QStringLiteral("FormDocXml_M") : QStringLiteral("FormDatSys"), number);
  HelpPanel->clear();
  // helpFile_ is empty when the page has no help file, so the panel stays blank and OpenPanelHelp
  // does nothing.
  helpFile_ = QFileInfo(file).isFile() ? file : QString();
  if (!helpFile_.isEmpty()) core::LoadRichTextFile(helpFile_, *HelpPanel->document());
}

void TFormSysAzi::OpenPanelHelp() {
  if (!helpFile_.isEmpty()) utilities::ShowRichTextFile(QStringLiteral("Help"), helpFile_, {});
}

// Acts on two events and passes them on, so the watched widgets still handle them. A text browser
// gets its mouse events on the viewport, which is why that is compared and not HelpPanel. The Show
// branch reads a preview put off by RefreshMenuPreview; with nothing pending, returning to the tab
// does not read the file again.
bool TFormSysAzi::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HelpPanel->viewport() && event->type() == QEvent::MouseButtonDblClick) OpenPanelHelp();
  if (watched == MenuPreview && event->type() == QEvent::Show && menuPreviewPending_) RefreshMenuPreview();
  return QDialog::eventFilter(watched, event);
}

}  // namespace setup
