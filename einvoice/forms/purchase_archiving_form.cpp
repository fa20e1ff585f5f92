// The archiving record window of a received document.
#include "einvoice/forms/purchase_archiving_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/folder_names.h"
#include "core/forms/typed_date_edit.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "einvoice/einvoice_file_view.h"
#include "einvoice/forms/date_pick_button.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/purchase_archiving_record.h"

namespace einvoice {
namespace purchase_archiving_form {

// Shows the archiving record of the current received document and takes the user's changes back.
// exec builds a fresh window on the stack, with three phase panels placed in the shared frame,
// while the values live in the state behind PurchaseArchiving(). ShowRecord copies that state into
// the widgets and TakeRecord copies the editable values back. Handlers that let other code change
// the record take it first and show it afterwards, so entries not yet saved survive. The save and
// unchanged hooks take it first too.
class Window final : public PurchaseArchivingWindowOpener {
 public:
  void exec() override {
    TFormAcqXml form;
    form.exec();
  }
};

}  // namespace purchase_archiving_form

// The frame's constructor just stores the two hooks. They run on saving or closing, when the
// widgets they read already exist.
TFormAcqXml::TFormAcqXml(QWidget* parent)
    : RecordWindowFrame(QStringLiteral("TFormAcqXml"),
                        {[this] {
                           // The widgets go into the record before the test; without this,
                           // something just typed would not count as a change.
                           TakeRecord();
                           return PurchaseArchivingUnchanged();
                         },
                         [this] {
                           TakeRecord();
                           return SavePurchaseArchivingWindowRecord();
                         }},
                        parent) {
  const QString viewHint = QStringLiteral("Visualizza il contenuto del file con il visualizzatore di default");
  // The time validation is the fifth phase of an issued document: its check box and fields carry
  // that phase's numbers here too.
  PhasePanel& p1 = Phase[0] = addPhase(QStringLiteral("Fase 1 - Registrazione documento di Acquisto Elettronico"), 1);
  // The four registration fields are read-only, and TakeRecord does not read them back.
  Edit_Protocollo = addField(p1.grid, 0, 0, QStringLiteral("Protocollo"), true, {"Edit_Protocollo", 101});
  Edit_Numero = addField(p1.grid, 0, 2, QStringLiteral("Numero doc."), true, {"Edit_Numero", 102});
  Edit_Data = addField(p1.grid, 0, 4, QStringLiteral("Data"), true, {"Edit_Data", 103});
  Edit_Fornitore = addField(p1.grid, 1, 0, QStringLiteral("Fornitore"), true, {"Edit_Fornitore", 104});
  // addField has already put the field in one cell. Adding it again moves it, so that it spans
  // columns 1 to 4 and leaves column 5 to "Aggiorna".
  p1.grid->addWidget(Edit_Fornitore, 1, 1, 1, 4);
  Button_Aggiorna = new QPushButton(QStringLiteral("Aggiorna"));
  Button_Aggiorna->setToolTip(QStringLiteral("Aggiorna i dati relativi al documento se questi sono stati variati"));
  tagControl(Button_Aggiorna, {"Button_Aggiorna", 105});
  p1.grid->addWidget(Button_Aggiorna, 1, 5);

  PhasePanel& p2 = Phase[1] = addPhase(QStringLiteral("Fase 2 - Acquisizione del documento Elettronico"), 2);
  File2 = addFileRow(p2.grid, 0, QStringLiteral("File documento Elettronico di acquisto"), viewHint, {"File2", 201});
  CheckBox_XmlP7m = new QCheckBox(QStringLiteral("file XML/P7M"));
  // addFileRow has used 201 for the field, 202 for "Visualizza" and 203 for the select button, so
  // the check box takes 204.
  tagControl(CheckBox_XmlP7m, {"CheckBox_XmlP7m", 204});
  p2.grid->addWidget(CheckBox_XmlP7m, 1, 1);

  PhasePanel& p3 = Phase[2] =
      addPhase(QStringLiteral("Fase 3 - Validazione temporale dei documenti  (conservazione)"), 5);
  File3 = addFileRow(p3.grid, 0, QStringLiteral("File contenente la validazione temporale"), viewHint, {"File3", 501});
  // addFileRow gave these two buttons 502 and 503, which here belong to the date field and the
  // folder group. Tagging again replaces the name and the number.
  tagControl(File3.view, {"Button_VediFile3", 504});
  tagControl(File3.select, {"Button_SelFile3", 505});
  Edit_Data3 = addField(p3.grid, 1, 0, QStringLiteral("Validato in data"), false, {"Edit_Data3", 502});
  // updateTransfer depends on a blank date remaining blank: it hides "Copia" while there is no
  // date.
  core::TakeTypedDates(*Edit_Data3, core::EmptyTypedDate::StaysEmpty);
  QPushButton* pick = NewDatePickButton(Edit_Data3, this);
  tagControl(pick, {"Button_DataPick3", 506});
  p3.grid->addWidget(pick, 1, 2);
  Button_Copia = new QPushButton(QStringLiteral("Copia"));
  Button_Copia->setToolTip(QStringLiteral("Copia i dati della \"Validazione temporale dei documenti\" negli appunti"));
  Button_Incolla = new QPushButton(QStringLiteral("Incolla"));
  Button_Incolla->setToolTip(
      QStringLiteral("Incolla i dati della Validazione temporale dei documenti precedentemente copiati negli appunti"));
  tagControl(Button_Copia, {"Button_Copia", 507});
  tagControl(Button_Incolla, {"Button_Incolla", 508});
  p3.grid->addWidget(Button_Copia, 1, 4);
  p3.grid->addWidget(Button_Incolla, 1, 5);
  // This creates Edit_Cartella, which ShowRecord writes to, so it has to run before the first
  // ShowRecord. It comes after the last phase because the folder group is added below the panels.
  finishPanels(503);

  for (const PhasePanel& p : Phase) connect(p.check, &QCheckBox::toggled, this, [this] { layout(); });
  connect(Button_Aggiorna, &QPushButton::clicked, this, [this] {
    // ShowRecord rewrites the fields from the record, so ticks and file names not yet taken would
    // be lost without this call.
    TakeRecord();
    RefreshShownPurchaseRegistrationData();
    ShowRecord();
  });
  connect(File2.select, &QPushButton::clicked, this, [this] {
    TakeRecord();
    const auto& wf = core::WorkingFolders();
    ChoosePurchaseReceivedFile(PurchaseArchiving().header.FatturaPaOk ? wf.EInvoiceFolder.path() : wf.PdfFolder.path());
    ShowRecord();
  });
  connect(File2.view, &QPushButton::clicked, this, [this] {
    const QString path = core::WorkingFolders().EInvoiceYearFolder.file(File2.field->text());
    // A blank field names no file, so nothing is opened.
    if (File2.field->text().trimmed().isEmpty()) return;
    // The tick on the window decides, even if it has not been saved yet.
    if (CheckBox_XmlP7m->isChecked())
      ViewInvoiceFile(path);
    else
      OpenFileIfExists(path);
  });
  connect(File3.view, &QPushButton::clicked, this, [this] { OpenFileInYearFolder(File3.field->text()); });
  connect(File3.select, &QPushButton::clicked, this, [this] {
    TakeRecord();
    ChoosePurchaseTimeValidationFile(core::WorkingFolders().EInvoiceFolder.path());
    ShowRecord();
  });
  connect(Button_Copia, &QPushButton::clicked, this, [this] {
    // The pair is kept in the shared archiving state, not in the system clipboard.
    PurchaseArchiving().transferDate = Edit_Data3->text();
    PurchaseArchiving().transferFile = File3.field->text();
    // Copying changes no field text, so no signal would bring "Incolla" into view.
    updateTransfer();
  });
  connect(Button_Incolla, &QPushButton::clicked, this, [this] {
    // Pasting fills just the widgets; the record receives the values at the next TakeRecord.
    Edit_Data3->setText(PurchaseArchiving().transferDate);
    File3.field->setText(PurchaseArchiving().transferFile);
  });
  // textChanged also fires when code sets the text, so pasting or choosing a file updates the
  // buttons as typing does.
  for (QLineEdit* e : {Edit_Data3, File3.field})
    connect(e, &QLineEdit::textChanged, this, [this] { updateTransfer(); });
  ShowRecord();
  resize(860, 560);
}

// The setters below fire the connected signals while the widgets are half filled. Those handlers
// lay out panels and show or hide buttons; if one of them called TakeRecord, old widget values
// would overwrite the record being shown.
void TFormAcqXml::ShowRecord() {
  const PurchaseArchivingState& s = PurchaseArchiving();
  const PurchaseArchivingRecord& r = s.record;
  Phase[0].check->setChecked(r.phase1Done);
  Phase[1].check->setChecked(r.phase2Done);
  Phase[2].check->setChecked(r.phase3Done);
  // Hiding the panel does not empty it: TakeRecord still reads its tick, file and date.
  Phase[2].panel->setVisible(s.phase3Shown);
  Edit_Protocollo->setText(r.protocol);
  Edit_Numero->setText(r.number);
  Edit_Data->setText(r.date);
  Edit_Fornitore->setText(r.supplier);
  File2.field->setText(r.phase2File);
  CheckBox_XmlP7m->setChecked(r.xmlOrP7m);
  File3.field->setText(r.phase3File);
  Edit_Data3->setText(r.phase3Date);
  Edit_Cartella->setText(LifeCycle().folderFieldText);
  // Setting an unchanged text or tick sends no signal, so the buttons and the panels are brought
  // up to date explicitly.
  updateTransfer();
  layout();
}

void TFormAcqXml::TakeRecord() {
  PurchaseArchivingRecord& r = PurchaseArchiving().record;
  r.phase1Done = Phase[0].check->isChecked();
  r.phase2Done = Phase[1].check->isChecked();
  r.phase3Done = Phase[2].check->isChecked();
  r.xmlOrP7m = CheckBox_XmlP7m->isChecked();
  r.phase2File = File2.field->text();
  r.phase3File = File3.field->text();
  r.phase3Date = Edit_Data3->text();
}

// A width of exactly 110 still gives 1.0, while 111 gives 1.2.
void TFormAcqXml::layout() {
  // The scale follows the "Data" field: wider than 110 pixels means large fonts.
  layoutPanels(QList<PhasePanel>(std::begin(Phase), std::end(Phase)), Edit_Data->width() > 110 ? 1.2 : 1.0);
}

// Each button needs both halves of the pair: a date without a file, or a date of blanks only,
// keeps it hidden. "Copia" looks at the fields, "Incolla" at the pair kept in the state.
void TFormAcqXml::updateTransfer() {
  Button_Copia->setVisible(!Edit_Data3->text().trimmed().isEmpty() && !File3.field->text().trimmed().isEmpty());
  const PurchaseArchivingState& s = PurchaseArchiving();
  Button_Incolla->setVisible(!s.transferDate.trimmed().isEmpty() && !s.transferFile.trimmed().isEmpty());
}

void InstallPurchaseArchivingForm() {
  // The opener is handed over as a pointer, so the object has to outlive this call.
  static purchase_archiving_form::Window window;  // the window, installed once for the run
  SetPurchaseArchivingWindowOpener(&window);
}

}  // namespace einvoice
