/*
 * Runs the print-and-post dialog: one window holds the controls for all purposes and document
 * kinds, and hides those that do not apply to the opening it was given. The controls and the
 * shared PrintPost() state mirror each other: setUpForPurpose and showSelectedDocument copy the
 * state into the controls, collectSettings copies the controls back. The commands that print,
 * post, send or export call collectSettings first, because the run functions they hand over to
 * work from that state. While settingUp_ is set, most change handlers do nothing, so that filling
 * the controls does not read documents or reset numbers. RunOpening either carries out one action
 * without showing the window or runs it modally.
 */
#include "posting/forms/print_post_dialog_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "exchange/exchange_services.h"
#include "masters/master_records.h"
#include "posting/forms/form_fatt_st_pages.h"
#include "posting/forms/invoice_advance_page.h"
#include "posting/forms/posting_settings_page.h"
#include "posting/forms/print_post_modulo_page.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_export.h"
#include "posting/print_post_filconad.h"
#include "printing/document_print_engine.h"
#include "printing/forms/form_anteprima_st3.h"
#include "printing/forms/printer_device.h"
#include "printing/page_preview.h"
#include "printing/print_run.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace posting {

namespace {

const QString kPrintPostFormName = QStringLiteral("FormFattSt");

// The first half of the window title. setUpForPurpose adds a space and the kind's name, which is
// why some captions end in a dash. Plain printing takes the default.
QString PurposeCaption(PrintPurpose purpose) {
  switch (purpose) {
    case PrintPurpose::Export: return QStringLiteral("Esporta");
    case PrintPurpose::Filconad: return QStringLiteral("Creazione Filconad");
    case PrintPurpose::EInvoiceXml: return QStringLiteral("Crea il documento in formato Elettronico -");
    case PrintPurpose::Pec: return QStringLiteral("Invia documento tramite pec");
    case PrintPurpose::Post: return QStringLiteral("Contabilizza documento -");
    case PrintPurpose::Pdf: return QStringLiteral("Crea documento in PDF");
    case PrintPurpose::Mail: return QStringLiteral("Invia documento per Email");
    default: return QStringLiteral("Stampa");
  }
}

// Kinds count from 1 and the list from 0, so kind 2 takes entry 1, "stampa_ddt.html".
// QStringList::value gives an empty string for a kind outside the list, and the help button then
// opens nothing. Posting and certified mail have no page of their own and share the printing ones.
QString HelpPage(PrintPurpose purpose, int kind) {
  static const QStringList printPages = {
      QStringLiteral("vendite\\stampa_fatture.html"),     QStringLiteral("vendite\\stampa_ddt.html"),
      QStringLiteral("vendite\\stampa_ordine.html"),      QStringLiteral("vendite\\stampa_preventivi.html"),
      QStringLiteral("acquisti\\stampa_fat_ac.html"),     QStringLiteral("acquisti\\stampa_ddt_ac.html"),
      QStringLiteral("acquisti\\stampa_ordine_forn.html")};
  switch (purpose) {
    case PrintPurpose::Export:
      return kind == 1                ? QStringLiteral("vendite\\esporta_fatture.html")
             : kind >= 2 && kind <= 4 ? QStringLiteral("vendite\\esporta_documenti.html")
             : kind >= 5 && kind <= 7 ? QStringLiteral("acquisti\\esporta_documenti_acquisti.html")
                                      : QString();
    case PrintPurpose::Filconad: return QStringLiteral("vendite\\crea_file_filconad.html");
    case PrintPurpose::EInvoiceXml: return QStringLiteral("vendite\\crea_formato_ele_xml.html");
    case PrintPurpose::Pdf: return QStringLiteral("vendite\\crea_doc_pdf.html");
    case PrintPurpose::Mail: return QStringLiteral("vendite\\invia_doc_mail.html");
    default: return printPages.value(kind - 1);
  }
}

QPushButton* Button(const QString& caption, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setToolTip(hint);
  return b;
}

// "Articoli", or the articles archive's own name for its elements.
QString ArticlesArchiveName() {
  const storage::PArchivio articles = storage::ArticlesArchive();
  return articles && !articles->DAT.NomeElementi2p.isEmpty() ? articles->DAT.NomeElementi2p
                                                             : QStringLiteral("Articoli");
}

}  // namespace

// The order is fixed: build makes the controls, setUpForPurpose fills them, and then the document
// is shown, since its marks replace the posting ticks. The test for posting uses isHidden, which
// reads a box's own flag; isVisible would be false here because the window is not on screen yet.
TFormFattSt::TFormFattSt(const PrintPostOpening& opening, QWidget* parent) : QDialog(parent), opening_(opening) {
  setObjectName(kPrintPostFormName);
  build();
  setUpForPurpose();
  // Cleared once the controls hold their opening values. The handlers that test the flag stayed
  // quiet until now, so the next line shows the document explicitly.
  settingUp_ = false;
  showSelectedDocument();
  // Posting a document: every book offered comes up ticked, after the document shown has set
  // the boxes from its marks.
  if (opening_.purpose == PrintPurpose::Post && !CheckBox1_Mag->isHidden() && !CheckBox1_Mag->isChecked())
    toggleAllPostingBoxes();
  // Needed even after showSelectedDocument, which returns early for number 0 and does not work out
  // which selection controls are visible.
  updateSelectionControls();
  core::InvioPressesNothing(*this);
}

// Creates the controls whatever the purpose and leaves hiding them to setUpForPurpose and
// updateSelectionControls. The connections come last, when the widgets their handlers touch exist.
void TFormFattSt::build() {
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);
  auto* page = new QWidget;
  // Kept as the reference for isVisibleTo(DocumentPage), which tells whether a control is offered
  // on this page even while another tab is in front or the window is closed.
  DocumentPage = page;
  PageControl1->addTab(page, QStringLiteral("Documento"));
  Modulo = new TFormFattStModulo;
  // The tab order is relied upon: "Modulo" is addressed as index 1 and "Prima Nota" as index 2
  // elsewhere in this class. A tab inserted before them would make those calls show or hide the
  // wrong page.
  PageControl1->addTab(Modulo, QStringLiteral("Modulo"));
  PageControl1->addTab(NewPostingSettingsPage(), QStringLiteral("Prima Nota"));
  PageControl1->addTab(NewInvoiceAdvancePage(), QStringLiteral("Anticipo Fatture"));
  ExportDataPage = MakeExportDataPage(*this);
  // This page and the next carry the same caption; updateSelectionControls shows the one that
  // belongs to the export format chosen.
  PageControl1->addTab(ExportDataPage, QStringLiteral("Dati Esporta"));
  DatevDataPage = MakeDatevDataPage(*this);
  PageControl1->addTab(DatevDataPage, QStringLiteral("Dati Esporta"));
  FilconadPage = MakeFilconadPage(*this);
  PageControl1->addTab(FilconadPage, QStringLiteral("Filconad/EDI"));
  auto* g = new QGridLayout(page);

  Label4 = new QLabel(page);
  SpinEdit5 = new QSpinBox(page);
  SpinEdit5->setRange(1990, 2099);
  g->addWidget(Label4, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Anno"), page), 0, 1);
  g->addWidget(SpinEdit5, 0, 2);
  RadioGroup1 = new QGroupBox(QStringLiteral(" Bollettario "), page);
  SeriesCombo = new QComboBox(RadioGroup1);
  (new QVBoxLayout(RadioGroup1))->addWidget(SeriesCombo);
  g->addWidget(RadioGroup1, 0, 3, 2, 2);

  // The two radio buttons share a parent, so Qt makes them exclusive: ticking one unticks the
  // other, and the code can read the choice from RadioButton4 alone.
  RadioButton3 = new QRadioButton(QStringLiteral("un solo documento"), page);
  RadioButton4 = new QRadioButton(QStringLiteral("più documenti"), page);
  RadioButton3->setChecked(true);
  g->addWidget(RadioButton3, 1, 0);
  g->addWidget(RadioButton4, 1, 1, 1, 2);

  LabelDocN = new QLabel(QStringLiteral("Documento N."), page);
  g->addWidget(LabelDocN, 2, 0);
  SpinEdit4 = new QSpinBox(page);
  // 0 is allowed and stands for no document: showSelectedDocument then clears the document's
  // details and stops.
  SpinEdit4->setRange(0, 999999);
  g->addWidget(SpinEdit4, 2, 1);
  Label17 = new QLabel(page);
  g->addWidget(Label17, 2, 2, 1, 2);
  Button_cl = Button(QStringLiteral("Cliente"), {}, page);
  g->addWidget(Button_cl, 2, 4);
  Label_Agg = new QLabel(QStringLiteral("Già SCARICATO"), page);
  Label_Agg->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  g->addWidget(Label_Agg, 3, 2, 1, 2);
  BitBtn8_Ant = Button(QStringLiteral("Anteprima"), {}, page);
  g->addWidget(BitBtn8_Ant, 3, 4);

  LabelDa = new QLabel(QStringLiteral("da numero"), page);
  g->addWidget(LabelDa, 4, 0);
  SpinEdit1 = new QSpinBox(page);
  SpinEdit1->setRange(0, 999999);
  g->addWidget(SpinEdit1, 4, 1);
  LabelA = new QLabel(QStringLiteral("a numero"), page);
  g->addWidget(LabelA, 4, 2);
  SpinEdit2 = new QSpinBox(page);
  SpinEdit2->setRange(0, 999999);
  g->addWidget(SpinEdit2, 4, 3);
  CheckBox_SoloN = new QCheckBox(QStringLiteral("solo i numeri ..."), page);
  Edit_SoloN = new QLineEdit(page);
  Button_CancLista = Button(QStringLiteral("Cancella"), QStringLiteral("Svuota la lista dei numeri"), page);
  g->addWidget(CheckBox_SoloN, 5, 0);
  g->addWidget(Edit_SoloN, 5, 1, 1, 3);
  g->addWidget(Button_CancLista, 5, 4);
  LabelPer = new QLabel(QStringLiteral("periodo"), page);
  ComboBox_Per = new QComboBox(page);
  // The position in the list carries meaning: 0 is no period, 1 to 12 are months, 13 to 16
  // quarters. updateSelectionControls reads the index that way, so the order of the names must not
  // change on its own.
  ComboBox_Per->addItems(PrintPeriodNames());
  g->addWidget(LabelPer, 6, 0);
  g->addWidget(ComboBox_Per, 6, 1, 1, 2);

  LabelAggiornare = new QLabel(QStringLiteral("Aggiornare:"), page);
  CheckBox1_Mag = new QCheckBox(QStringLiteral("Magazzino"), page);
  CheckBox2_Eco = new QCheckBox(QStringLiteral("Estratto Conto Cliente"), page);
  CheckBox5_Pno = new QCheckBox(QStringLiteral("Prima Nota Contabile"), page);
  CheckBox4_Sca = new QCheckBox(QStringLiteral("Scadenzario Clienti"), page);
  Button4 = Button(QStringLiteral("Tutti"),
                   QStringLiteral("Attiva o disattiva l’aggiornamento nella contabilizzazione del documento"), page);
  CheckBox13 = new QCheckBox(QStringLiteral("Consenti Modifica"), page);
  CheckBox_Auto = new QCheckBox(QStringLiteral("Senza conferma"), page);
  CheckBox_Auto->setToolTip(
      QStringLiteral("Se non viene spuntato il programma chiede conferma per tutti i documenti già contabilizzati"));
  g->addWidget(LabelAggiornare, 7, 0);
  g->addWidget(CheckBox1_Mag, 7, 1);
  g->addWidget(CheckBox2_Eco, 7, 2, 1, 2);
  g->addWidget(Button4, 7, 4);
  g->addWidget(CheckBox5_Pno, 8, 1);
  g->addWidget(CheckBox4_Sca, 8, 2, 1, 2);
  g->addWidget(CheckBox13, 9, 1);
  g->addWidget(CheckBox_Auto, 9, 2, 1, 2);

  GroupNonStampare = new QGroupBox(QStringLiteral(" Non stampare ... "), page);
  auto* ns = new QHBoxLayout(GroupNonStampare);
  CheckBox_Nps = new QCheckBox(QStringLiteral("il peso"), GroupNonStampare);
  ns->addWidget(CheckBox_Nps);
  CheckBox_Nid = new QCheckBox(QStringLiteral("i prezzi"), GroupNonStampare);
  ns->addWidget(CheckBox_Nid);
  CheckBox_Ntt = new QCheckBox(QStringLiteral("i totali"), GroupNonStampare);
  ns->addWidget(CheckBox_Ntt);
  g->addWidget(GroupNonStampare, 10, 0, 1, 3);
  LabelCopies = new QLabel(QStringLiteral("N° di copie"), page);
  g->addWidget(LabelCopies, 10, 3);
  SpinCopies = new QSpinBox(page);
  SpinCopies->setRange(1, 99);
  g->addWidget(SpinCopies, 10, 4);
  CheckBox_RaggrArtAtt = new QCheckBox(page);
  CheckBox_RaggrArtDef = new QCheckBox(QStringLiteral("sempre"), page);
  g->addWidget(CheckBox_RaggrArtAtt, 11, 0, 1, 3);
  g->addWidget(CheckBox_RaggrArtDef, 11, 3);
  RadioGroup_EDI = new QGroupBox(QStringLiteral(" Esportare nel formato "), page);
  RadioGroup_EDI->setToolTip(QStringLiteral("Indica in che formato si vuole esportare il documento"));
  ExportFormats = new QButtonGroup(RadioGroup_EDI);
  auto* formats = new QGridLayout(RadioGroup_EDI);
  // Each button's id is its index in ExportFormatLabels, and ExportFormat returns that id to be
  // compared with the kExport constants, so labels and constants must keep the same order. The
  // grid fills by columns of four: format 5 lands in row 1, column 1.
  for (int i = 0; i < ExportFormatLabels().size(); ++i) {
    auto* b = new QRadioButton(ExportFormatLabels()[i], RadioGroup_EDI);
    ExportFormats->addButton(b, i);
    formats->addWidget(b, i % 4, i / 4);
  }
  g->addWidget(RadioGroup_EDI, 12, 0, 1, 4);
  CheckBox6 = new QCheckBox(QStringLiteral("Visualizzare le informazioni relative all'esportazione"), page);
  // Ticked from the start; the box is offered for the EDI formats alone, and exportClick takes a
  // hidden box as a yes.
  CheckBox6->setChecked(true);
  g->addWidget(CheckBox6, 13, 0, 1, 4);
  GroupFilconad = new QGroupBox(QStringLiteral(" Filconad "), page);
  auto* fil = new QHBoxLayout(GroupFilconad);
  Button_Fil1 = Button(QStringLiteral("Crea Filconad"), {}, GroupFilconad);
  Button_EmailFil2 = Button(QStringLiteral("Invio mail"), {}, GroupFilconad);
  fil->addWidget(Button_Fil1);
  fil->addWidget(Button_EmailFil2);
  g->addWidget(GroupFilconad, 14, 0, 1, 3);
  g->setRowStretch(15, 1);

  auto* bar = new QHBoxLayout;
  outer->addLayout(bar);
  BitBtn1_St = Button(QStringLiteral("Stampa"), {}, this);
  BitBtn6 = Button(QStringLiteral("Contabilizza"), {}, this);
  Button_SoloMag = Button(QStringLiteral("Magazzino"), QStringLiteral("Scarica solo il Magazzino"), this);
  BitBtn_Pdf = Button(QStringLiteral("-> PDF"), QStringLiteral("Crea un documento PDF "), this);
  Button_Email =
      Button(QStringLiteral("Email"), QStringLiteral("Apre il gestore di email e vi allega il documento"), this);
  Button_pec = Button(QStringLiteral("Invio pec"),
                      QStringLiteral("Consente di inviare tramite posta certificata il documento elettronico"), this);
  Button_Elct =
      Button(QStringLiteral("Crea XML"), QStringLiteral("Crea il formato elettronico del documento selezionato"), this);
  Button_Exp = Button(QStringLiteral("Esporta"),
                      QStringLiteral("Esporta su un file di testo il documento o i documenti selezionati"), this);
  Button_Fil2 = Button(QStringLiteral("Filconad"), {}, this);
  Button_Apri = Button(QStringLiteral("Apri"), {}, this);
  Button_ApriPdf = Button(QStringLiteral("Apri"), QStringLiteral("Apre la cartella contenete i file PDF"), this);
  BitBtn5 = Button(QStringLiteral("?"), {}, this);
  BitBtn2 = Button(QStringLiteral("Chiudi"), {}, this);
  for (QPushButton* b : {BitBtn1_St, BitBtn6, Button_SoloMag, BitBtn_Pdf, Button_Email, Button_pec, Button_Elct,
                         Button_Exp, Button_Fil2, Button_Apri, Button_ApriPdf})
    bar->addWidget(b);
  bar->addStretch();
  bar->addWidget(BitBtn5);
  bar->addWidget(BitBtn2);

  // The shared handler for controls that change nothing but which other controls are shown.
  const auto refresh = [this] {
    if (!settingUp_) updateSelectionControls();
  };
  // One connection covers both directions, as RadioButton3 toggles whenever the choice changes.
  // The pages are refreshed without showSelectedDocument, which would also put the posting boxes
  // back to the document's defaults.
  connect(RadioButton3, &QRadioButton::toggled, this, [this] {
    if (settingUp_) return;
    updateSelectionControls();
    showSelectionPages();
  });
  connect(CheckBox_SoloN, &QCheckBox::toggled, this, refresh);
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, refresh);
  // Fires for each value the field takes, so the document is read anew at every step of the
  // arrows.
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] {
    if (!settingUp_) showSelectedDocument();
  });
  // A new year or series makes the old numbers meaningless. The state is set up again from a copy
  // of the opening, with number 0 and the year and series now shown; opening_ itself stays as it
  // was.
  const auto resetNumbers = [this] {
    if (settingUp_) return;
    // The window's own year and series: its kind's parameters are read again for them.
    PrintPostOpening reopened = opening_;
    reopened.number = 0;
    reopened.year = SpinEdit5->value();
    reopened.series = SeriesCombo->currentIndex();
    SetUpPrintPost(reopened);
    // The "Modulo" page goes with them: "Default" saves the series shown.
    Modulo->LoadPage();
    // Holds back the change handler of SpinEdit4 while the three numbers are copied in; the
    // document is then read once, after the flag is cleared.
    settingUp_ = true;
    const PrintPostSelection& sel = PrintPost().selection;
    SpinEdit4->setValue(sel.singleNumber);
    SpinEdit1->setValue(sel.fromNumber);
    SpinEdit2->setValue(sel.toNumber);
    settingUp_ = false;
    showSelectedDocument();
    updateSelectionControls();
  };
  connect(SpinEdit5, &QSpinBox::valueChanged, this, resetNumbers);
  connect(SeriesCombo, &QComboBox::currentIndexChanged, this, resetNumbers);
  connect(CheckBox13, &QCheckBox::toggled, this, [this] { showPostingBoxes(); });
  // A posting box matters to the buttons too: "Contabilizza" is offered only while at least one of
  // them is ticked.
  for (QCheckBox* box : {CheckBox1_Mag, CheckBox2_Eco, CheckBox5_Pno, CheckBox4_Sca})
    connect(box, &QCheckBox::toggled, this, refresh);
  connect(Button4, &QPushButton::clicked, this, [this] { toggleAllPostingBoxes(); });
  connect(Button_CancLista, &QPushButton::clicked, Edit_SoloN, &QLineEdit::clear);
  connect(BitBtn1_St, &QPushButton::clicked, this, [this] { printClick(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { postClick(false); });
  connect(Button_SoloMag, &QPushButton::clicked, this, [this] { postClick(true); });
  // autoPdf_ is used before showSelectedDocument, which works it out again from the document as it
  // then stands.
  connect(BitBtn_Pdf, &QPushButton::clicked, this, [this] {
    collectSettings();
    MakeSelectedPdfs(autoPdf_);
    showSelectedDocument();  // posted on PDF: "Già SCARICATO"
  });
  connect(Button_Email, &QPushButton::clicked, this, [this] {
    collectSettings();
    MailSelectedDocuments();
    if (autoPdf_) MakeAutomaticPdfCopy();
  });
  connect(Button_pec, &QPushButton::clicked, this, [this] {
    collectSettings();
    SendSelectedByPec();
  });
  connect(Button_Elct, &QPushButton::clicked, this, [this] {
    collectSettings();
    CreateSelectedXml();
  });
  connect(Button_Exp, &QPushButton::clicked, this, [this] { exportClick(); });
  connect(Button_Fil2, &QPushButton::clicked, this, [this] { CreateFilconadClick(); });
  connect(Button_Fil1, &QPushButton::clicked, this, [this] { CreateFilconadClick(); });
  connect(Button_EmailFil2, &QPushButton::clicked, this, [this] { MailFilconadFile(*this); });
  // A change of format fires twice, once for the button left and once for the one chosen. Acting
  // on the second alone refreshes the page once, when the new format is already in place.
  connect(ExportFormats, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on && !settingUp_) updateSelectionControls();
  });
  // Does not test settingUp_, so the FILCONAD buttons also follow when setUpForPurpose ticks the
  // radio button.
  connect(RadioButton4, &QRadioButton::toggled, this, [this] { updateFilconadButtons(); });
  connect(BitBtn8_Ant, &QPushButton::clicked, this, [this] { previewClick(); });
  connect(Button_cl, &QPushButton::clicked, this, [this] { partyClick(); });
  connect(Button_Apri, &QPushButton::clicked, this, [this] { openFolderClick(); });
  // Goes straight to the exchange folder, whatever the purpose; the folder that depends on purpose
  // and format is the business of openFolderClick.
  connect(Button_ApriPdf, &QPushButton::clicked, this,
          [] { core::ExploreFolder(core::WorkingFolders().ExchangeFolder.path()); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // The FILCONAD tab has its own help page, the other tabs share the one of the purpose and kind.
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    const QString page = PageControl1->currentWidget() == FilconadPage ? QStringLiteral("filconad.html")
                                                                       : HelpPage(opening_.purpose, opening_.kind);
    if (!page.isEmpty()) core::ShowHelpPage(page);
  });
}

// Fits the window to purpose and kind, then copies the selection and choices of PrintPost() into
// the controls. It belongs inside the settingUp_ phase, since nearly every value it sets would
// otherwise set off a handler.
void TFormFattSt::setUpForPurpose() {
  const int kind = opening_.kind;
  const PrintPurpose purpose = opening_.purpose;
  const PrintPostState& s = PrintPost();
  const QString kindName = documents::GetDocumentKindNameOf(kind, documents::kKindNameOnly);
  setWindowTitle(PurposeCaption(purpose) + QLatin1Char(' ') + kindName);
  // Printing and sending read the documents; a user who may not change them posts nothing here.
  if (!core::ModuleAllowsChange(documents::GetDocumentAccessModule(kind)))
    setWindowTitle(core::ReadOnlyTitle(windowTitle()));
  Label4->setText(kindName);
  // A scope without a year opens on 2026, because the field's range from 1990 to 2099 cannot show
  // 0.
  SpinEdit5->setValue(s.scope.year > 0 ? s.scope.year : 2026);
  // The combo's index is the series number itself: scope.series selects by it and resetNumbers
  // reads it back. The items must therefore stay in series order, none left out.
  for (int i = 0; i < documents::SeriesCountOf(kind); ++i) SeriesCombo->addItem(documents::SeriesNameOf(kind, i));
  SeriesCombo->setCurrentIndex(s.scope.series);
  RadioGroup1->setVisible(!documents::IsSingleSeriesOf(kind));
  // The four answers are kept because they serve several times: for the boxes themselves, for the
  // "Prima Nota" tab, and together for the label, "Tutti" and "Consenti Modifica".
  const bool warehouseShown = PostingBoxShown(kind, purpose, kPostedWarehouseBit);
  const bool statementShown = PostingBoxShown(kind, purpose, kPostedStatementBit);
  const bool cashBookShown = PostingBoxShown(kind, purpose, kPostedCashBookBit);
  const bool deadlinesShown = PostingBoxShown(kind, purpose, kPostedDeadlinesBit);
  const bool anyShown = warehouseShown || statementShown || cashBookShown || deadlinesShown;
  const documents::DocumentParameters& p = PrintPostParameters();
  // The first condition wins. Kind 2 whose documents do not move stock like an invoice reads
  // "Quantità Attuale" even if DocWarehouseOnlyImmediate is also on.
  CheckBox1_Mag->setText(kind == 2 && !p.DocDdtMovesLikeInvoice ? QStringLiteral("Quantità Attuale")
                         : p.DocWarehouseOnlyImmediate          ? QStringLiteral("Q.tà+Magazzino")
                                                                : QStringLiteral("Magazzino"));
  CheckBox1_Mag->setVisible(warehouseShown);
  CheckBox2_Eco->setVisible(statementShown);
  CheckBox5_Pno->setVisible(cashBookShown);
  CheckBox4_Sca->setVisible(deadlinesShown);
  Button4->setVisible(anyShown);
  LabelAggiornare->setVisible(anyShown);
  // Index 2 is the "Prima Nota" tab, as build added it: without a cash-book box its accounts have
  // no use.
  PageControl1->setTabVisible(2, cashBookShown);

  CheckBox13->setVisible(anyShown);
  GroupNonStampare->setVisible(purpose == PrintPurpose::Print);
  CheckBox_RaggrArtAtt->setVisible(purpose == PrintPurpose::Print);
  CheckBox_RaggrArtDef->setVisible(purpose == PrintPurpose::Print);
  CheckBox_RaggrArtAtt->setText(QStringLiteral("Raggruppa ") + ArticlesArchiveName() +
                                QStringLiteral(" uguali nella stampa"));
  // Both boxes start from the same remembered value, but rememberChoices stores just the second,
  // "sempre". Changing the first therefore holds for this window alone.
  CheckBox_RaggrArtAtt->setChecked(PrintPostMemory().GroupEqualArticlesAlways);
  CheckBox_RaggrArtDef->setChecked(PrintPostMemory().GroupEqualArticlesAlways);
  CheckBox_Nps->setChecked(PrintPostMemory().PrintHideWeight);
  // The weight is left off only where the articles keep one.
  CheckBox_Nps->setVisible(storage::HasPredefinedField(storage::ArticlesArchive(), storage::kArtUnitWeight));
  RadioGroup_EDI->setVisible(purpose == PrintPurpose::Export);
  // Hidden for now; updateSelectionControls shows it when the format chosen is an EDI one.
  CheckBox6->setVisible(false);
  {
    // The clamp keeps the index within 0 to 7, and rememberChoices applies the same one, so a
    // format is read back from the slot it was stored in.
    const int slot = std::clamp(documents::SeriesSlotOf(kind), 0, 7);
    QAbstractButton* chosen =
        ExportFormats->button(purpose == PrintPurpose::Export ? PrintPostMemory().ExportFormatBySlot[slot] : 0);
    // button() gives null for a remembered id that no label has. No format is then ticked here,
    // and ExportFormat falls back to 0.
    if (chosen) chosen->setChecked(true);
  }
  // An opening that brings a list of numbers but no single number is about several documents.
  if (opening_.number <= 0 && !opening_.numberList.trimmed().isEmpty()) RadioButton4->setChecked(true);
  SpinCopies->setVisible(purpose == PrintPurpose::Print);
  LabelCopies->setVisible(purpose == PrintPurpose::Print);
  BitBtn1_St->setVisible(purpose == PrintPurpose::Print);
  BitBtn_Pdf->setVisible(purpose == PrintPurpose::Print || purpose == PrintPurpose::Filconad ||
                         purpose == PrintPurpose::Pdf);
  Button_Email->setVisible(purpose == PrintPurpose::Print || purpose == PrintPurpose::Mail);
  Button_Apri->setVisible(purpose == PrintPurpose::Export || purpose == PrintPurpose::EInvoiceXml ||
                          purpose == PrintPurpose::Pdf || purpose == PrintPurpose::Mail);
  Button_Apri->setToolTip(
      purpose == PrintPurpose::Export
          ? QStringLiteral("Apre la Cartella di Scambio dove vengono salvati i documenti esportati")
      : purpose == PrintPurpose::Filconad
          ? QStringLiteral("Apre la Cartella dove vengono memorizzati i file \"Filconad\"")
      : purpose == PrintPurpose::EInvoiceXml
          ? QStringLiteral("Apre la Cartella di Scambio dove vengono salvati i documenti in formato "
                           "elettronico (Fatture Elettroniche)")
          : QStringLiteral("Apre la Cartella di Scambio dove vengono salvati i file in PDF"));
  // Offered where PDFs can be made but "Apri" is missing. By the two conditions above that means
  // printing and FILCONAD; for the purpose Pdf "Apri" already opens the folder. isVisibleTo is
  // needed because the window is not on screen yet.
  Button_ApriPdf->setVisible(BitBtn_Pdf->isVisibleTo(this) && !Button_Apri->isVisibleTo(this));
  Button_SoloMag->setVisible(purpose == PrintPurpose::Print && (kind == 1 || kind == 2) &&
                             core::CompanyNaming().ReservedCommandsEnabled);
  Button_Elct->setVisible(kind == 1 && purpose == PrintPurpose::EInvoiceXml);
  Button_pec->setVisible(kind == 1 && core::SystemData().EInvoicePecStepEnabled &&
                         (purpose == PrintPurpose::Print || purpose == PrintPurpose::Pec));
  // With the portal in use the same button marks the invoice as uploaded instead of sending it, so
  // its caption and hint change.
  if (core::SystemData().SendEInvoiceViaPortal) {
    Button_pec->setText(QStringLiteral("Portale"));
    Button_pec->setToolTip(QStringLiteral("Contrassegna che la FE è stata caricata sul portale"));
  }
  Button_Exp->setVisible(purpose == PrintPurpose::Export);
  Button_Fil2->setVisible(purpose == PrintPurpose::Filconad);
  Button_Fil2->setText(FilconadFileWord());
  if (purpose == PrintPurpose::Export) {
    // The export button sits where printing normally does.
    BitBtn1_St->setVisible(false);
  }
  // FILCONAD works on one document, so the choice between one and several is not offered.
  RadioButton4->setVisible(purpose != PrintPurpose::Filconad);
  RadioButton3->setVisible(purpose != PrintPurpose::Filconad);
  const bool client = documents::IsClientDocumentKind(kind);
  Button_cl->setText(client ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
  Button_cl->setToolTip(client ? QStringLiteral("Visualizza l'anagrafica del Cliente destinatario del documento")
                               : QStringLiteral("Visualizza l'anagrafica del Fornitore"));
  // For kinds 2 and 6 the button speaks of unloading, not of entering in the accounts. The caption
  // changes, the handler is the same postClick.
  const bool unload = kind == 2 || kind == 6;
  BitBtn6->setText(unload ? QStringLiteral("Scarica") : QStringLiteral("Contabilizza"));
  BitBtn6->setToolTip(unload
                          ? QStringLiteral("Consente di effettuare lo scarico del documento")
                          : QStringLiteral("Consente di effettuare lo scarico e la contabilizzazione del documento"));
  // Posting a document: the button-bar variant, which posts without printing.
  if (purpose == PrintPurpose::Post)
    BitBtn6->setToolTip(
        unload ? QStringLiteral("Consente di effettuare solo lo scarico del documento senza stamparlo")
               : QStringLiteral(
                     "Consente di effettuare solo lo scarico e la contabilizzazione del documento senza stamparlo"));
  // From here on this is the reverse of collectSettings. Boxes are ticked even when hidden, which
  // does no harm because collectSettings counts a hidden posting box as unticked.
  SpinEdit4->setValue(s.selection.singleNumber);
  SpinEdit1->setValue(s.selection.fromNumber);
  SpinEdit2->setValue(s.selection.toNumber);
  Edit_SoloN->setText(s.selection.numberList);
  CheckBox_SoloN->setChecked(s.selection.numberListTicked);
  // A false value cannot untick the button: Qt refuses to untick the checked one of an exclusive
  // pair. A tick set above for a list of numbers therefore survives, while a true value unticks
  // RadioButton3.
  RadioButton4->setChecked(s.selection.severalDocuments);
  SpinCopies->setValue(s.choices.copies);
  CheckBox1_Mag->setChecked(s.choices.warehouse);
  CheckBox2_Eco->setChecked(s.choices.statement);
  CheckBox5_Pno->setChecked(s.choices.cashBook);
  CheckBox4_Sca->setChecked(s.choices.deadlines);
  showPostingBoxes();
}

// "Tutti": the warehouse box takes the opposite of its tick, the other shown boxes the same.
void TFormFattSt::toggleAllPostingBoxes() {
  const bool tick = !CheckBox1_Mag->isChecked();
  // isHidden looks at the box's own flag, so this also works from the constructor, before the
  // window is shown. setChecked ignores the enabled state: "Tutti" changes the boxes while
  // "Consenti Modifica" is off.
  for (QCheckBox* box : {CheckBox1_Mag, CheckBox2_Eco, CheckBox5_Pno, CheckBox4_Sca})
    if (!box->isHidden()) box->setChecked(tick);
}

// Changes whether the boxes can be clicked, not whether they are seen. A disabled box keeps its
// tick, and collectSettings still counts it.
void TFormFattSt::showPostingBoxes() {
  const bool editable = CheckBox13->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox1_Mag, CheckBox2_Eco, CheckBox5_Pno, CheckBox4_Sca, LabelAggiornare})
    w->setEnabled(editable);
}

// Works out again, from the controls as they stand, what is shown for the selection, the posting
// and the export. It reads no document, so handlers can call it freely after any change.
void TFormFattSt::updateSelectionControls() {
  const bool several = RadioButton4->isChecked();
  const bool periodShown = opening_.purpose == PrintPurpose::Export || opening_.purpose == PrintPurpose::Print;
  const bool listTicked = CheckBox_SoloN->isChecked();
  // A period or a list of numbers replaces the range. The "from" field then goes away and the "to"
  // field stays on view but locked, relabelled "fino al numero".
  const bool restricted = (periodShown && ComboBox_Per->currentIndex() > 0) || listTicked;
  SpinEdit1->setVisible(several && !restricted);
  LabelDa->setVisible(several && !restricted);
  SpinEdit2->setVisible(several);
  SpinEdit2->setEnabled(!restricted);
  LabelA->setVisible(several);
  LabelA->setText(restricted ? QStringLiteral("fino al numero") : QStringLiteral("a numero"));
  CheckBox_SoloN->setVisible(several);
  Edit_SoloN->setVisible(several && listTicked);
  Button_CancLista->setVisible(several && listTicked);
  ComboBox_Per->setVisible(several && periodShown);
  LabelPer->setVisible(several && periodShown);
  // Index 5 asks for a month, index 14 for a quarter; at 0 the label goes back to plain "periodo".
  const int period = ComboBox_Per->currentIndex();
  LabelPer->setText(period >= 1 && period <= 12    ? QStringLiteral("seleziona il mese di")
                    : period >= 13 && period <= 16 ? QStringLiteral("seleziona il trimestre")
                    : period == 17                 ? QStringLiteral("seleziona")
                                                   : QStringLiteral("periodo"));
  SpinEdit4->setVisible(!several);
  LabelDocN->setVisible(!several);
  // This method can hide the label but not show it: that takes the document's mark, which
  // showSelectedDocument reads.
  if (several) Label_Agg->setVisible(false);
  Label17->setVisible(!several);
  Button_cl->setVisible(!several);
  BitBtn8_Ant->setVisible(!several);
  // "Contabilizza" needs both a tick and a box on offer. Ticks alone are not enough, because
  // hidden boxes may carry ticks copied from the shared choices.
  const bool anyBox = CheckBox1_Mag->isChecked() || CheckBox2_Eco->isChecked() || CheckBox5_Pno->isChecked() ||
                      CheckBox4_Sca->isChecked();
  const bool anyShown = CheckBox1_Mag->isVisibleTo(DocumentPage) || CheckBox2_Eco->isVisibleTo(DocumentPage) ||
                        CheckBox5_Pno->isVisibleTo(DocumentPage) || CheckBox4_Sca->isVisibleTo(DocumentPage);
  BitBtn6->setVisible(anyBox && anyShown);
  // One document posted already asks again too: "Senza conferma" goes with "Contabilizza".
  CheckBox_Auto->setVisible(BitBtn6->isVisibleTo(this));
  // collectSettings reads this box without asking whether it is shown, so a tick left behind on a
  // hidden box would suppress the confirmations unseen.
  if (!CheckBox_Auto->isVisibleTo(DocumentPage)) CheckBox_Auto->setChecked(false);
  PageControl1->setTabVisible(1, opening_.purpose == PrintPurpose::Print || opening_.purpose == PrintPurpose::Pdf ||
                                     opening_.purpose == PrintPurpose::Mail);
  const int format = ExportFormat();
  const bool exporting = opening_.purpose == PrintPurpose::Export;
  // Tests a span of formats, so the EDI constants have to stay next to each other, from
  // kExportEdiInvoic to kExportEdiOrders.
  CheckBox6->setVisible(exporting && format >= kExportEdiInvoic && format <= kExportEdiOrders);
  PageControl1->setTabVisible(PageControl1->indexOf(ExportDataPage), exporting && format == kExportTraf2000);
  PageControl1->setTabVisible(PageControl1->indexOf(DatevDataPage), exporting && format == kExportDatev);
  updateFilconadButtons();
}

int TFormFattSt::Year() const { return SpinEdit5->value(); }
// Outside an export the format group is hidden and the answer is kExportOwn, whatever button is
// ticked. With no button ticked, checkedId is -1 and the result becomes 0.
int TFormFattSt::ExportFormat() const {
  return RadioGroup_EDI->isVisibleTo(DocumentPage) ? std::max(0, ExportFormats->checkedId()) : kExportOwn;
}
bool TFormFattSt::SeveralDocuments() const { return RadioButton4->isChecked(); }

// The tab may have been hidden for this purpose or format, so it is made visible before it is
// brought to the front.
void TFormFattSt::ShowPage(QWidget* page) {
  PageControl1->setTabVisible(PageControl1->indexOf(page), true);
  PageControl1->setCurrentWidget(page);
}

// Where a refused run sends the user to complete the accounts. The page is looked up by its object
// name, since build keeps no pointer to it.
void TFormFattSt::showPostingSettingsPage() {
  if (QWidget* page = PageControl1->findChild<QWidget*>(QStringLiteral("PagePrimaNota"))) ShowPage(page);
}

// Two cases show the FILCONAD tab: a document for which the buttons are offered, and the FILCONAD
// purpose itself. The page is refreshed only when shown.
void TFormFattSt::updateFilconadButtons() {
  const PrintPurpose purpose = opening_.purpose;
  const bool documentButtons = FilconadButtonsShown(opening_.kind, purpose, RadioButton4->isChecked());
  GroupFilconad->setVisible(documentButtons);
  Button_Fil1->setText(QStringLiteral("Crea ") + FilconadFileWord());
  const bool shown = documentButtons || purpose == PrintPurpose::Filconad;
  PageControl1->setTabVisible(PageControl1->indexOf(FilconadPage), shown);
  if (shown) RefreshFilconadPage(FilconadPage);
}

// Previews the document with equal articles kept apart, then adds it to the file. The grouping box
// is put back to the user's choice afterwards.
void TFormFattSt::CreateFilconadClick() {
  collectSettings();
  // A missing supplier code stops the job only if its page is on offer; the page is then opened
  // ready for typing, before the warning appears.
  if (FilconadSupplierCodeMissing() && PageControl1->isTabVisible(PageControl1->indexOf(FilconadPage))) {
    ShowPage(FilconadPage);
    StartFilconadEditing(FilconadPage);
    core::ShowWarning(QStringLiteral("Inserire prima il Codice Fornitore dato dalla GDO e salvare i parametri"));
    return;
  }
  const bool grouping = CheckBox_RaggrArtAtt->isChecked();
  // Setting the choice to false would not be enough: previewClick calls collectSettings, which
  // reads this box again and would bring the grouping back.
  CheckBox_RaggrArtAtt->setChecked(false);
  PrintPost().choices.mergeEqualLines = false;
  previewClick();
  AddDocumentToFilconad(SpinEdit4->value(), Year());
  CheckBox_RaggrArtAtt->setChecked(grouping);
  if (autoPdf_) MakeAutomaticPdfCopy();
  RefreshFilconadPage(FilconadPage);
}

// Runs after the window has closed, which isVisibleTo allows, since it does not depend on the
// window being on screen. The grouping and the export format are stored just when their controls
// were offered, so that one purpose does not overwrite what was chosen under another.
void TFormFattSt::rememberChoices() {
  PrintPostMemoryState& m = PrintPostMemory();
  if (CheckBox_RaggrArtAtt->isVisibleTo(DocumentPage)) m.GroupEqualArticlesAlways = CheckBox_RaggrArtDef->isChecked();
  m.PrintHideWeight = CheckBox_Nps->isChecked();
  if (RadioGroup_EDI->isVisibleTo(DocumentPage))
    m.ExportFormatBySlot[std::clamp(documents::SeriesSlotOf(opening_.kind), 0, 7)] = ExportFormat();
}

// Reads the document whose number is entered and fits the page to it: party, posting ticks, "Prima
// Nota", marks and sending buttons. What belonged to the previous document is cleared first, so
// the early returns for number 0 and for a document the user may not see leave nothing of it on
// view.
void TFormFattSt::showSelectedDocument() {
  Label17->clear();
  Label_Agg->setVisible(false);
  Button_Elct->setEnabled(false);
  Button_pec->setEnabled(false);
  const int number = SpinEdit4->value();
  if (number <= 0) return;
  // The document shown is read as a value: the editing session keeps its own.
  const documents::Document shown = ShownDocument(number);
  const documents::Rec_TestFatt2v& h = shown.head();
  if (!documents::MayAccessDocument(h)) return;
  QString name = documents::DocumentPartyNameOf(h);
  Label17->setText(name.replace(QLatin1Char('&'), QStringLiteral("&&")) + QStringLiteral("  ") + h.NomeDoc);
  // The defaults for this document are written into the shared choices and from there into the
  // boxes, so ticks the user had set by hand for the previous document are replaced.
  SetPostingTargetDefaults(opening_.kind, opening_.purpose, h.ScaricatoMag);
  CheckBox1_Mag->setChecked(PrintPost().choices.warehouse);
  CheckBox2_Eco->setChecked(PrintPost().choices.statement);
  CheckBox5_Pno->setChecked(PrintPost().choices.cashBook);
  CheckBox4_Sca->setChecked(PrintPost().choices.deadlines);
  ShowDocumentPostingSettings(*this, h.sRegPnotaDoc, !RadioButton4->isChecked());
  // The mark is shown for a single document of kind 1 or 2 while printing; for other purposes and
  // kinds the label stays hidden even if the document was posted.
  Label_Agg->setVisible(h.ScaricatoMag != 0 && opening_.purpose == PrintPurpose::Print && !RadioButton4->isChecked() &&
                        (opening_.kind == 1 || opening_.kind == 2));
  // Mode 2 makes a PDF copy at each print, mode 1 just while StampatoDoc3 is still 0, any other
  // value makes none. With mode 1 and StampatoDoc3 at 1 the flag is false.
  const int autoMode = PrintPostParameters().DocAutoPdfMode;
  autoPdf_ = opening_.purpose == PrintPurpose::Print && (autoMode == 2 || (autoMode == 1 && h.StampatoDoc3 == 0));
  showSingleDocumentParts(shown, !RadioButton4->isChecked());
}

// Used on switching between one and several documents. With several, or with number 0, nothing is
// read: an empty document goes on with single = false, which turns the parts off.
void TFormFattSt::showSelectionPages() {
  const int number = SpinEdit4->value();
  const bool single = !RadioButton4->isChecked() && number > 0;
  const documents::Document shown = single ? ShownDocument(number) : documents::Document{};
  showSingleDocumentParts(shown, single && documents::MayAccessDocument(shown.head()));
}

// Sending as an electronic invoice needs one document with FatturaPaOk set. The instalments page
// gets the same document, or is told that there is no single one.
void TFormFattSt::showSingleDocumentParts(const documents::Document& shown, bool single) {
  Button_Elct->setEnabled(single && shown.head().FatturaPaOk);
  Button_pec->setEnabled(single && shown.head().FatturaPaOk);
  ShowDocumentAdvances(*PageControl1, shown, opening_.purpose, single);
}

// Copies the controls into PrintPost(), where the run functions find them. It must run before each
// job, because most controls do not write to the shared state as they change.
void TFormFattSt::collectSettings() {
  PrintPostState& s = PrintPost();
  PrintPostSelection& sel = s.selection;
  sel.severalDocuments = RadioButton4->isChecked();
  sel.singleNumber = SpinEdit4->value();
  sel.fromNumber = SpinEdit1->value();
  sel.toNumber = SpinEdit2->value();
  // Whether the list and the period are on offer is passed next to their values, since a tick or
  // an index stays in its control after switching back to one document.
  sel.numberListShown = CheckBox_SoloN->isVisibleTo(DocumentPage);
  sel.numberListTicked = CheckBox_SoloN->isChecked();
  sel.numberList = Edit_SoloN->text();
  sel.periodShown = ComboBox_Per->isVisibleTo(DocumentPage);
  sel.period = ComboBox_Per->currentIndex();
  PrintPostChoices& c = s.choices;
  // A hidden box counts as unticked. The test is against the page, not the screen, so the ticks
  // also hold when the user starts the job from another tab.
  c.warehouse = CheckBox1_Mag->isVisibleTo(DocumentPage) && CheckBox1_Mag->isChecked();
  c.statement = CheckBox2_Eco->isVisibleTo(DocumentPage) && CheckBox2_Eco->isChecked();
  c.cashBook = CheckBox5_Pno->isVisibleTo(DocumentPage) && CheckBox5_Pno->isChecked();
  c.deadlines = CheckBox4_Sca->isVisibleTo(DocumentPage) && CheckBox4_Sca->isChecked();
  c.withoutConfirmation = CheckBox_Auto->isChecked();
  c.mergeEqualLines = CheckBox_RaggrArtAtt->isChecked();
  c.copies = SpinCopies->value();
  c.hideWeight = CheckBox_Nps->isChecked();
  c.hideDetailPrices = CheckBox_Nid->isChecked();
  c.hideTotals = CheckBox_Ntt->isChecked();
  // Comes last, when all the choices it is given have been filled in.
  ApplyPrintOptions(c);
}

// Accounts are checked before anything is printed. If the run itself is refused, the "Prima Nota"
// page is opened and neither the PDF copy nor the refresh takes place. The window stays open after
// a print, unlike after posting.
void TFormFattSt::printClick() {
  collectSettings();
  if (!CheckPostingSettingsPage(*this, CheckBox5_Pno->isChecked())) return;
  if (!PrintSelectionWithExtraLayouts()) return showPostingSettingsPage();
  // The copy of a print: none where nothing reached the printer (cancelled, or a layout not read).
  if (autoPdf_ && PrintPost().AnyDocumentPrinted) MakeAutomaticPdfCopy();
  // Reads the document again so that marks set by the run show at once. It has to follow the PDF
  // copy, because it works out autoPdf_ anew and a document just printed may no longer qualify.
  showSelectedDocument();
}

// Posts without printing, either to all the books ticked or to the warehouse alone, and closes the
// window when the run goes through.
void TFormFattSt::postClick(bool warehouseOnly) {
  collectSettings();
  // "Magazzino" posts no cash-book row: its accounts are not asked about.
  if (!warehouseOnly && !CheckPostingSettingsPage(*this, CheckBox5_Pno->isChecked())) return;
  PrintPost().UpdateOnlyRun = true;
  // Refused for a cash-book line with no account, the window stays open on its "Prima Nota" page.
  if (!PrintAndPostDocuments(CurrentLayout(),
                             {.skipPrintDialog = true, .warehouseOnly = warehouseOnly, .noPrint = true, .post = true}))
    return showPostingSettingsPage();
  // Ends exec() when the window is on screen, and RunOpening then goes on to store the choices.
  accept();
}

// Prints the first document of the selection into the preview. It reads the document from the
// files through its own reader and gives up quietly when there is none, when the user may not see
// it, or when the layout run does not succeed.
void TFormFattSt::previewClick() {
  collectSettings();
  int first = 0, last = 0;
  // True means that there is no usable selection, the reverse of what the name suggests. Of the
  // range found, only the first number is used.
  if (GetSelectedNumberRange(first, last)) return;
  documents::DocumentFilesReader reader = OpenRunFiles();
  documents::DocumentReadResult read = LoadDocumentForPrint(reader, first);
  if (!read || !documents::MayAccessDocument(read.document->head())) return;
  // Both layout names are worked out now because the document is moved into the print call below
  // and must not be read after that.
  const QString layoutFile = PreviewLayoutFileOf(*read.document);
  // Editing from the preview changes the layout itself, not its PDF twin, as "Modifica" does.
  const QString editedFile = LayoutFileOf(CurrentLayout(), *read.document);
  const printing::PrintOutcome outcome = printing::PrintDocumentWithLayout(
      std::move(*read.document), {.layoutName = layoutFile,
                                  .mergeEqualLines = PrintPost().choices.mergeEqualLines,
                                  .parameters = &PrintPostParameters()});
  if (outcome != printing::PrintOutcome::Printed) return;
  // Saving the picture proposes the kind's name, the number and the year.
  printing::PagePreview().PreviewImageName = documents::GetDocumentKindNameOf(opening_.kind, documents::kKindNameOnly) +
                                             QLatin1Char(' ') + core::IntToTwoDigitsGrouped(first) + QLatin1Char('-') +
                                             core::IntToTwoDigitsGrouped(SpinEdit5->value() % 100);
  QString caption;
  printing::FormatPreviewPageCaption(caption);
  // "Modifica Modulo": the layout, on the field clicked, for who may change the layouts.
  const bool mayEdit = core::ModuleAllowsChange(core::kParametersModule);
  // The preview leaves its answer in PagePreview(): whether an edit was asked for and the point
  // clicked, which the lines below pass to the layout editor. Without an edit, CheckBox7 takes
  // over the run's field-box setting.
  printing::ShowPagePreview(mayEdit, caption, printing::DocumentPreviewGeometry());
  if (mayEdit && printing::PagePreview().EditRequested)
    Modulo->EditLayout(editedFile, printing::PagePreview().LastPointX, printing::PagePreview().LastPointY);
  else
    Modulo->CheckBox7->setChecked(printing::PrintRun().ShowFieldBoxes);
}

// Opens the party's master record for viewing. The document is a private copy and not const, as it
// is handed to the search for the party.
void TFormFattSt::partyClick() {
  documents::Document shown = ShownDocument(SpinEdit4->value());
  if (!documents::MayAccessDocument(shown.head())) return;
  storage::PArchivio archive =
      documents::IsClientDocumentKind(shown.ref.kind) ? storage::ClientsArchive() : storage::SuppliersArchive();
  // The search leaves its result in the archive's current element, PElemtr. The test that follows
  // reads it there, so one message covers a missing archive and a party not found.
  if (archive && archive->PE) documents::LocateDocumentPartyOf(archive, shown, shown.head().NOMECLIFATT, false);
  if (!archive || !archive->PElemtr) {
    core::ShowError(QLatin1Char('"') + documents::DocumentPartyNameOf(shown.head()) + QStringLiteral("\" non trovato"));
    return;
  }
  masters::ShowMasterRecord(archive, archive->PElemtr, masters::MasterFormMode::View, false, false);
}

// FILCONAD and EDI exports share one folder and XML invoices have their own; everything else, such
// as PDFs and other exports, lies in the exchange folder.
void TFormFattSt::openFolderClick() {
  const PrintPurpose purpose = opening_.purpose;
  const int format = ExportFormat();
  // The EDI formats are written where the FILCONAD files are; CSV files have no folder of their own.
  const bool edi = purpose == PrintPurpose::Export && format >= kExportEdiInvoic && format <= kExportEdiOrders;
  const QString folder = purpose == PrintPurpose::Filconad || edi ? core::GetFilconadFolder()
                         : purpose == PrintPurpose::EInvoiceXml   ? core::WorkingFolders().EInvoiceFolder.path()
                                                                  : core::WorkingFolders().ExchangeFolder.path();
  core::ExploreFolder(folder);
}

// showEdiInfo is false in one case alone: the box is on offer and the user has unticked it. For
// formats without the box it is true.
void TFormFattSt::exportClick() {
  collectSettings();
  ExportDocuments(
      {.format = ExportFormat(), .showEdiInfo = !CheckBox6->isVisibleTo(DocumentPage) || CheckBox6->isChecked()});
}

// An at-once action runs only if its button would be offered and enabled, so it obeys the same
// conditions as a click. If it would not, the normal window opens instead. isVisibleTo makes the
// test possible on a window that has not been shown.
void TFormFattSt::RunOpening() {
  const PrintAction action = opening_.action;
  if (action == PrintAction::MailAtOnce && Button_Email->isVisibleTo(this) && Button_Email->isEnabled()) {
    collectSettings();
    MailSelectedDocuments();
    if (autoPdf_) MakeAutomaticPdfCopy();
    return;
  }
  if (action == PrintAction::PecAtOnce && Button_pec->isVisibleTo(this) && Button_pec->isEnabled()) {
    collectSettings();
    SendSelectedByPec();
    return;
  }
  // Takes the same path as the button, account check included; the books posted are those the
  // constructor left ticked.
  if (action == PrintAction::PostAtOnce && BitBtn6->isVisibleTo(this) && BitBtn6->isEnabled()) {
    postClick(false);
    return;
  }
  exec();
  // Reached when the window was really used: the at-once actions return earlier and leave the
  // remembered choices as they were.
  rememberChoices();
  PrintPost().PdfAttachmentList.clear();
}

// Registers the two callbacks through which the rest of the program reaches this window. A new
// form is built for each opening and destroyed when RunOpening returns, so what must outlast it
// has to be in PrintPost() or PrintPostMemory().
void InstallPrintPostDialogForm() {
  InstallPrintPostWindow([](const PrintPostOpening& opening) {
    TFormFattSt form(opening);
    form.RunOpening();
  });
  // The printer chosen in the dialog is the one the documents print on.
  InstallPrinterChoice([] {
    // The dialog works directly on the program's shared printer object, so no copying back is
    // needed after the choice.
    QPrintDialog dialog(&printing::ProgramPrinter());
    return printing::RunPrintDialog(dialog);
  });
}

}  // namespace posting
