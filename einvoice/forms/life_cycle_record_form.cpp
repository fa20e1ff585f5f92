// The life-cycle record window.
#include "einvoice/forms/life_cycle_record_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/typed_date_edit.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "einvoice/document_viewer.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/einvoice_file_view.h"
#include "einvoice/forms/date_pick_button.h"
#include "einvoice/life_cycle_window.h"

namespace einvoice {
namespace life_cycle_record_form {

// Lets the user complete by hand the life-cycle record of the current document, kept in the state
// that LifeCycle() and LifeCycleWindow() return. The build methods create the controls once,
// ShowRecord copies the record into them and TakeRecord copies them back. The notification rows
// take another road: storeRow writes the fields of the selected row straight into the record, and
// the grid is only a picture of those rows, redrawn by fillGrid. Any handler that lets other code
// work on the record therefore calls TakeRecord first, or what was typed would be missing from it.
const QStringList kGridTitles = {QStringLiteral("N."), QStringLiteral("Data"), QStringLiteral("Esito"),
                                 QStringLiteral("File"), QStringLiteral("Annotazioni")};

// Asks for the folder on each call, so the path follows the year folder in force at that moment.
QString YearFolderPath(const QString& name) { return core::WorkingFolders().EInvoiceYearFolder.file(name); }

// Opener handed to the life-cycle logic, which can so show the window without knowing its class.
// It holds no state: each exec builds a new form that reads the record afresh and is destroyed on
// closing, so anything that must outlive the window has to be in the record or in
// LifeCycleWindow().
class Window final : public LifeCycleWindowOpener {
 public:
  void exec() override {
    TFormConXml form;
    form.exec();
  }
};

}  // namespace life_cycle_record_form

using life_cycle_record_form::YearFolderPath;

// The two callbacks given to the frame both start with TakeRecord, so that the comparison and the
// saving see what the controls hold now and not what was last loaded. They dereference the
// controls, so neither may run before the build methods have created them.
TFormConXml::TFormConXml(QWidget* parent)
    : RecordWindowFrame(QStringLiteral("TFormConXml"),
                        {[this] {
                           TakeRecord();
                           return LifeCycleUnchanged();
                         },
                         [this] {
                           TakeRecord();
                           return SaveLifeCycleWindowRecord();
                         }},
                        parent) {
  buildPhase1();
  buildPhase2();
  buildPhase3();
  buildPhase4();
  buildPhase5();
  finishPanels(503);
  // Connected before ShowRecord, so a check box that the record switches on already lays the
  // panels out again. The layout reads the width of ComboBox_Canale, which buildPhase3 must have
  // created by then.
  for (const PhasePanel& p : Phase) connect(p.check, &QCheckBox::toggled, this, [this] { layout(); });
  ShowRecord();
  resize(900, 760);
}

// Builds phase 1, the emission data. Its number, date and file fields are also the source for the
// buttons of phases 2 and 3 that copy the document's own data, and its file name gives phase 4 the
// filter for choosing notifications.
void TFormConXml::buildPhase1() {
  PhasePanel& p = Phase[0] = addPhase(QString(), 1);
  Edit_Numero = addField(p.grid, 0, 0, QStringLiteral("Numero"), true, {"Edit_Numero", 101});
  Edit_Data1 = addField(p.grid, 0, 2, QStringLiteral("Data"), true, {"Edit_Data1", 102});
  Button_Aggiorna = new QPushButton(QStringLiteral("Aggiorna"));
  tagControl(Button_Aggiorna, {"Button_Aggiorna", 106});
  Button_Aggiorna->setToolTip(
      QStringLiteral("Aggiorna i dati relativi a numero e data documento se questi sono stati variati"));
  p.grid->addWidget(Button_Aggiorna, 0, 4);
  File1 =
      addFileRow(p.grid, 1, LifeCycle().phase1FileLabel,
                 QStringLiteral("Visualizza il contenuto del file con il visualizzatore di default"), {"File1", 103});
  // The order matters: TakeRecord saves the edits made in all the phases, the refresh then changes
  // the emission data, and ShowRecord rewrites every control from the record. Without the first
  // step the last one would throw away the edits not yet taken. ShowRecord also brings the
  // notification fields back to row 1.
  connect(Button_Aggiorna, &QPushButton::clicked, this, [this] {
    TakeRecord();
    const LifeCycleWindowState& w = LifeCycleWindow();
    RefreshEmissionDataOf(w.document, w.header, w.alphanumericNumbers);
    ShowRecord();
  });
  // The header decides how the file opens: an electronic document goes to the viewer, which is
  // also told whether it is a simplified one, while any other document is opened as a plain file
  // of the year folder.
  connect(File1.view, &QPushButton::clicked, this, [this] {
    const QString name = File1.field->text();
    const documents::Rec_TestFatt2v& shown = LifeCycleWindow().header;
    if (shown.FatturaPaOk)
      ViewElectronicDocumentOf(shown.FE_SemplificataOk, YearFolderPath(name), core::SystemData().EInvoiceTabularPreview,
                               QString(), true, false);
    else
      OpenFileInYearFolder(name);
  });
  // The choice starts from the e-invoice folder for an electronic document and from the PDF folder
  // for any other. Only the name goes into the field, because the record refers to files by their
  // name inside the year folder.
  connect(File1.select, &QPushButton::clicked, this, [this] {
    const bool electronic = LifeCycleWindow().header.FatturaPaOk;
    const auto& wf = core::WorkingFolders();
    File1.field->setText(ChooseAndCopyIntoYearFolder(LifeCycle().phase1FileLabel, File1.field->text(),
                                                     electronic ? wf.EInvoiceFolder.path() : wf.PdfFolder.path(),
                                                     QString())
                             .name);
  });
}

// Builds phase 2, the signed file and its date. This panel has no visibility rule in ShowRecord,
// unlike phases 3, 4 and 5.
void TFormConXml::buildPhase2() {
  PhasePanel& p = Phase[1] = addPhase(QString(), 2);
  File2 =
      addFileRow(p.grid, 0, QStringLiteral("File dopo l’eventuale firma digitale del documento"),
                 QStringLiteral("Visualizza il contenuto del file con il visualizzatore di default"), {"File2", 201});
  Edit_Data2 = addField(p.grid, 1, 0, QStringLiteral("Firmato in data"), false, {"Edit_Data2", 204});
  core::TakeTypedDates(*Edit_Data2, core::EmptyTypedDate::StaysEmpty);
  QPushButton* pick = NewDatePickButton(Edit_Data2, this);
  tagControl(pick, {"Button_DataPick2", 205});
  p.grid->addWidget(pick, 1, 2);
  Button_DataFirma = new QPushButton(QStringLiteral("Assegna alla data della firma quella del documento"));
  Button_DataFileFirma =
      new QPushButton(QStringLiteral("Assegna la stessa data e lo stesso file del documento prima della firma"));
  tagControl(Button_DataFirma, {"Button_DataFirma", 206});
  tagControl(Button_DataFileFirma, {"Button_DataFileFirma", 207});
  p.grid->addWidget(Button_DataFirma, 2, 0, 1, 6);
  p.grid->addWidget(Button_DataFileFirma, 3, 0, 1, 6);
  // A signed file is read and shown as the invoice it holds.
  // A blank field names no file (not the year folder itself): the viewing says there is none.
  connect(File2.view, &QPushButton::clicked, this, [this] {
    const QString name = File2.field->text();
    ViewInvoiceFile(name.trimmed().isEmpty() ? QString() : YearFolderPath(name));
  });
  // The present names of the unsigned and of the signed file are read from the fields, not from
  // the record, so a name changed a moment ago in phase 1 counts even though TakeRecord has not
  // run yet.
  connect(File2.select, &QPushButton::clicked, this, [this] {
    File2.field->setText(
        ChooseSignedFileIntoYearFolder(LifeCycleWindow().header.FatturaPaOk, File1.field->text(), File2.field->text())
            .name);
  });
  connect(Button_DataFirma, &QPushButton::clicked, this, [this] { Edit_Data2->setText(Edit_Data1->text()); });
  // Covers a document whose signed file is the emitted one: date and name are copied from the
  // phase 1 fields as they stand on screen. The record changes only at the next TakeRecord.
  connect(Button_DataFileFirma, &QPushButton::clicked, this, [this] {
    Edit_Data2->setText(Edit_Data1->text());
    File2.field->setText(File1.field->text());
  });
}

// Builds phase 3, the transmission. ShowRecord shows its panel only for an electronic document,
// but the controls exist in either case, since ShowRecord and TakeRecord use them without testing.
void TFormConXml::buildPhase3() {
  PhasePanel& p = Phase[2] = addPhase(QString(), 3);
  Edit_Data3 = addField(p.grid, 0, 0, QStringLiteral("Trasmesso in data"), false, {"Edit_Data3", 301});
  core::TakeTypedDates(*Edit_Data3, core::EmptyTypedDate::StaysEmpty);
  QPushButton* pick = NewDatePickButton(Edit_Data3, this);
  tagControl(pick, {"Button_DataPick3", 302});
  p.grid->addWidget(pick, 0, 2);
  auto* channel = new QLabel(QStringLiteral("Canale di trasmissione utilizzato per l’invio del file"));
  tagControl(channel, {"Label_Canale", 303});
  p.grid->addWidget(channel, 1, 0, 1, 4);
  ComboBox_Canale = new QComboBox;
  tagControl(ComboBox_Canale, {"ComboBox_Canale", 303});
  // The index in the list is the value the record stores as phase3Channel, so the entries must be
  // added in channel order from 0, with none skipped or sorted.
  for (int i = 0; i < kLifeCycleChannelCount; ++i) ComboBox_Canale->addItem(TransmissionChannelText(i));
  p.grid->addWidget(ComboBox_Canale, 2, 0, 1, 4);
  Button_DataTrasmissione =
      new QPushButton(QStringLiteral("Assegna alla data della di trasmissione quella del documento"));
  tagControl(Button_DataTrasmissione, {"Button_DataTrasmissione", 304});
  p.grid->addWidget(Button_DataTrasmissione, 3, 0, 1, 6);
  connect(Button_DataTrasmissione, &QPushButton::clicked, this, [this] { Edit_Data3->setText(Edit_Data1->text()); });
}

// Builds phase 4: a grid of the notifications and, below it, one set of fields that edits the row
// in selectedRow_. Each change of a field has to end in storeRow, because TakeRecord does not look
// at these fields; a new way of changing them must call it too.
void TFormConXml::buildPhase4() {
  PhasePanel& p = Phase[3] = addPhase(QStringLiteral("Fase 4 - Registrazione delle Notifiche ricevute"), 4);
  Grid_Notifiche = core::NewGrid(
      {.titles = life_cycle_record_form::kGridTitles, .stretchLast = true, .selection = core::GridSelection::Rows});
  Grid_Notifiche->setMinimumHeight(120);
  tagControl(Grid_Notifiche, {"Grid_Notifiche", 421});
  p.grid->addWidget(Grid_Notifiche, 0, 0, 1, 6);
  // The row's fields carry the numbers their columns give when the grid is clicked (401 + column).
  Label_N = new QLabel;
  tagControl(Label_N, {"Label_N", 401});
  p.grid->addWidget(Label_N, 1, 0);
  Edit_DataNotifica = addField(p.grid, 1, 1, QStringLiteral("Data Notifica"), false, {"Edit_DataNotifica", 402});
  ComboBox_Esito = new QComboBox;
  tagControl(ComboBox_Esito, {"ComboBox_Esito", 403});
  // Added in order of kind, because showRow and storeRow use the list index itself as the kind's
  // number.
  for (int i = 0; i < kNotificationKindCount; ++i)
    ComboBox_Esito->addItem(QString::fromUtf8(NotificationKindAt(i).listText));
  // A text set by code does not emit editingFinished, so the pick button is given storeRow to
  // call; otherwise a date picked from the calendar would stay in the field and never reach the
  // row.
  QPushButton* pick = NewDatePickButton(Edit_DataNotifica, this, [this] { storeRow(); });
  tagControl(pick, {"Button_DataPick4", 406});
  p.grid->addWidget(pick, 1, 3);
  p.grid->addWidget(ComboBox_Esito, 1, 4, 1, 2);
  Label_FileNotifica = new QLabel(NotificationFileLabel(0));
  tagControl(Label_FileNotifica, {"Label_FileNotifica", 404});
  p.grid->addWidget(Label_FileNotifica, 2, 0);
  Edit_FileNotifica = new QLineEdit;
  Edit_FileNotifica->setReadOnly(true);  // changed only by choosing a file, which copies it into the year folder
  tagControl(Edit_FileNotifica, {"Edit_FileNotifica", 404});
  p.grid->addWidget(Edit_FileNotifica, 2, 1, 1, 3);
  Button_VediNotifica = new QPushButton(QStringLiteral("Visualizza"));
  Button_VediNotifica->setToolTip(QStringLiteral("Visualizza il contenuto del file"));
  tagControl(Button_VediNotifica, {"Button_VediNotifica", 407});
  p.grid->addWidget(Button_VediNotifica, 2, 4);
  Button_SelNotifica = new QPushButton(QStringLiteral("..."));
  Button_SelNotifica->setToolTip(QStringLiteral("Consente di selezionare il file"));
  tagControl(Button_SelNotifica, {"Button_SelNotifica", 410});
  p.grid->addWidget(Button_SelNotifica, 2, 5);
  auto* notes = new QLabel(QStringLiteral("Annotazioni"));
  tagControl(notes, {"Label_Annotazioni", 405});
  p.grid->addWidget(notes, 3, 0);
  Edit_Annotazioni = new QLineEdit;
  tagControl(Edit_Annotazioni, {"Edit_Annotazioni", 405});
  p.grid->addWidget(Edit_Annotazioni, 3, 1, 1, 3);
  Button_Adatta = new QPushButton(QStringLiteral("Adatta colonne"));
  Button_Adatta->setToolTip(
      QStringLiteral("Adatta la larghezza delle colonne al contenuto delle stesse nella tabella sottostante"));
  Button_CancellaRiga = new QPushButton(QStringLiteral("Cancella riga"));
  Button_CancellaRiga->setToolTip(QStringLiteral("Cancella il contenuto della riga attiva"));
  tagControl(Button_Adatta, {"Button_Adatta", 408});
  tagControl(Button_CancellaRiga, {"Button_CancellaRiga", 409});
  Button_AggiungiRiga = new QPushButton(QStringLiteral("+"));
  Button_AggiungiRiga->setToolTip(QStringLiteral("Aggiunge nuove righe nella tabella sottostante"));
  tagControl(Button_AggiungiRiga, {"Button_AggiungiRiga", 411});
  p.grid->addWidget(Button_AggiungiRiga, 4, 5);
  p.grid->addWidget(Button_Adatta, 3, 4);
  p.grid->addWidget(Button_CancellaRiga, 3, 5);
  core::TakeTypedDates(*Edit_DataNotifica, core::EmptyTypedDate::StaysEmpty);
  for (QLineEdit* e : {Edit_DataNotifica, Edit_FileNotifica, Edit_Annotazioni})
    connect(e, &QLineEdit::editingFinished, this, [this] { storeRow(); });
  // The activated signal comes only from a choice of the user. The setCurrentIndex calls in
  // showRow and in the file choice do not emit it, so showing a row does not write it back while
  // its fields are half filled.
  connect(ComboBox_Esito, &QComboBox::activated, this, [this](int kind) {
    Label_FileNotifica->setText(NotificationFileLabel(kind));
    storeRow();
  });
  // The grid counts rows from 0 and showRow from 1, so a click on the third line (row 2) shows row
  // 3. The help number follows the column: a click under "File", column 3, asks for 404, the
  // number of the file field.
  connect(Grid_Notifiche, &QTableWidget::cellClicked, this, [this](int row, int column) {
    showRow(row + 1);
    ShowControlHelp(401 + column);
  });
  // A cell reached with the keys brings what a click on it brings: another row is shown in the
  // row's fields, so that "Cancella Riga" and the fields act on the row the grid highlights, and
  // another column, in the same row too, shows its help.
  connect(Grid_Notifiche, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int previousRow, int previousColumn) {
            // There is no current cell, so there is no row to show and the fields keep the last
            // one.
            if (row < 0) return;
            // A row already in the fields is not loaded again, since that would replace text typed
            // there but not yet stored.
            if (row + 1 != selectedRow_ && row != previousRow) showRow(row + 1);
            if (column >= 0 && (row != previousRow || column != previousColumn)) ShowControlHelp(401 + column);
          });
  connect(Button_Adatta, &QPushButton::clicked, this, [this] { Grid_Notifiche->resizeColumnsToContents(); });
  // The row is replaced by a blank one and not removed, so the rows after it keep their indexes
  // and selectedRow_ stays valid. showRow then empties the fields too; with the old text left in
  // them, the next storeRow would bring the deleted row back.
  connect(Button_CancellaRiga, &QPushButton::clicked, this, [this] {
    if (selectedRow_ <= 0) return;
    LifeCycle().record.rows[size_t(selectedRow_ - 1)] = NotificationRow{};
    fillGrid();
    showRow(selectedRow_);
  });
  // Only the grid is redrawn: selectedRow_ and the fields stay on the row being edited.
  connect(Button_AggiungiRiga, &QPushButton::clicked, this, [this] {
    AddNotificationRow(LifeCycle().record.rows);
    fillGrid();
  });
  connect(Button_SelNotifica, &QPushButton::clicked, this, [this] {
    // The label of the current kind is the title of the choice, and the filter is made from the
    // base name of the phase 1 file, so it depends on the document shown.
    const ChosenCopy chosen = ChooseAndCopyIntoYearFolder(
        Label_FileNotifica->text(), Edit_FileNotifica->text(), core::WorkingFolders().EInvoiceFolder.path(),
        NotificationFileFilter(core::FileBaseName(File1.field->text())));
    Edit_FileNotifica->setText(chosen.name);
    if (chosen.chosen) {
      // The kind follows the chosen file's name.
      ComboBox_Esito->setCurrentIndex(GetNotificationKind(chosen.name));
      // setCurrentIndex does not emit activated, so the label must be changed here as well. It is
      // read back from the list so that label and list agree.
      Label_FileNotifica->setText(NotificationFileLabel(ComboBox_Esito->currentIndex()));
    }
    storeRow();
  });
  connect(Button_VediNotifica, &QPushButton::clicked, this,
          [this] { ViewNotificationFile(ComboBox_Esito->currentIndex(), Edit_FileNotifica->text()); });
}

// Builds phase 5, the time validation. Its date and file can be carried from one record to another
// with the copy and paste buttons, whose visibility updateTransfer keeps in step with the fields.
void TFormConXml::buildPhase5() {
  PhasePanel& p = Phase[4] =
      addPhase(QStringLiteral("Fase 5 - Validazione temporale dei documenti (conservazione)"), 5);
  // 503 is the folder field below the phases.
  File5 = addFileRow(p.grid, 0, QStringLiteral("File contenente la validazione temporale"),
                     QStringLiteral("Visualizza il contenuto del file"), {"File5", 501});
  tagControl(File5.view, {"Button_VediFile5", 504});
  tagControl(File5.select, {"Button_SelFile5", 505});
  Edit_Data5 = addField(p.grid, 1, 0, QStringLiteral("Validato in data"), false, {"Edit_Data5", 502});
  core::TakeTypedDates(*Edit_Data5, core::EmptyTypedDate::StaysEmpty);
  QPushButton* pick = NewDatePickButton(Edit_Data5, this);
  tagControl(pick, {"Button_DataPick5", 506});
  p.grid->addWidget(pick, 1, 2);
  Button_Copia = new QPushButton(QStringLiteral("Copia"));
  Button_Copia->setToolTip(QStringLiteral("Copia i dati della \"Validazione temporale dei documenti\" negli appunti"));
  Button_Incolla = new QPushButton(QStringLiteral("Incolla"));
  Button_Incolla->setToolTip(
      QStringLiteral("Incolla i dati della Validazione temporale dei documenti precedentemente copiati negli appunti"));
  tagControl(Button_Copia, {"Button_Copia", 507});
  tagControl(Button_Incolla, {"Button_Incolla", 508});
  p.grid->addWidget(Button_Copia, 1, 4);
  p.grid->addWidget(Button_Incolla, 1, 5);
  connect(File5.view, &QPushButton::clicked, this, [this] { OpenFileInYearFolder(File5.field->text()); });
  // This choice works on the record and leaves its result in phase5File, unlike those of phases 1
  // and 2, which return the name. TakeRecord goes first so that it starts from the values on
  // screen, and only the file field is read back afterwards.
  connect(File5.select, &QPushButton::clicked, this, [this] {
    TakeRecord();
    ChooseTimeValidationFile(core::WorkingFolders().EInvoiceFolder.path());
    File5.field->setText(LifeCycle().record.phase5File);
  });
  // The copied pair is held in LifeCycleWindow() and not in this form, so it outlasts the window
  // and can be pasted into the record of another document. updateTransfer is called because the
  // paste button may now be due.
  connect(Button_Copia, &QPushButton::clicked, this, [this] {
    LifeCycleWindow().transferDate = Edit_Data5->text();
    LifeCycleWindow().transferFile = File5.field->text();
    updateTransfer();
  });
  connect(Button_Incolla, &QPushButton::clicked, this, [this] {
    Edit_Data5->setText(LifeCycleWindow().transferDate);
    File5.field->setText(LifeCycleWindow().transferFile);
  });
  // textChanged is also emitted when code sets the text, so loading a record, choosing a file and
  // pasting all update the two buttons, not just typing.
  for (QLineEdit* e : {Edit_Data5, File5.field})
    connect(e, &QLineEdit::textChanged, this, [this] { updateTransfer(); });
}

// Fills every control from the record and overwrites whatever they held; callers that want to keep
// edits call TakeRecord before it.
void TFormConXml::ShowRecord() {
  const LifeCycleState& s = LifeCycle();
  const LifeCycleRecord& r = s.record;
  Phase[0].check->setText(s.phase1Caption.isEmpty() ? QStringLiteral("Fase 1 - Emissione del documento Elettronico")
                                                    : s.phase1Caption);
  Phase[1].check->setText(s.phase2Caption);
  Phase[2].check->setText(s.phase3Caption);
  const bool electronic = LifeCycleWindow().header.FatturaPaOk;
  // Hiding a panel leaves its controls filled. The values of a hidden phase are loaded below and
  // taken back by TakeRecord, so they survive a saving unchanged.
  Phase[2].panel->setVisible(electronic);
  Phase[3].panel->setVisible(electronic);
  Phase[4].panel->setVisible(s.phase5Shown);
  const bool done[kPhaseCount] = {r.phase1Done, r.phase2Done, r.phase3Done, r.phase4Done, r.phase5Done};
  for (int i = 0; i < kPhaseCount; ++i) Phase[i].check->setChecked(done[i]);
  Edit_Numero->setText(r.phase1Number);
  Edit_Data1->setText(r.phase1Date);
  File1.field->setText(r.phase1File);
  File2.field->setText(r.phase2File);
  Edit_Data2->setText(r.phase2Date);
  Edit_Data3->setText(r.phase3Date);
  // The stored channel may lie outside the list, so it is brought into range before it is used as
  // an index.
  ComboBox_Canale->setCurrentIndex(ClampTransmissionChannel(r.phase3Channel));
  File5.field->setText(r.phase5File);
  Edit_Data5->setText(r.phase5Date);
  Edit_Cartella->setText(s.folderFieldText);
  // The grid comes before the row fields, and showRow(1) does nothing when the record has no rows.
  // The closing layout is needed because check boxes that did not change state have triggered
  // none.
  fillGrid();
  showRow(1);
  updateTransfer();
  layout();
}

// Copies the controls into the record, hidden phases included. The notification rows are left out
// on purpose, since storeRow has already written them there.
void TFormConXml::TakeRecord() {
  LifeCycleRecord& r = LifeCycle().record;
  r.phase1Done = Phase[0].check->isChecked();
  r.phase2Done = Phase[1].check->isChecked();
  r.phase3Done = Phase[2].check->isChecked();
  r.phase4Done = Phase[3].check->isChecked();
  r.phase5Done = Phase[4].check->isChecked();
  r.phase1Number = Edit_Numero->text();
  r.phase1Date = Edit_Data1->text();
  r.phase1File = File1.field->text();
  r.phase2File = File2.field->text();
  r.phase2Date = Edit_Data2->text();
  r.phase3Date = Edit_Data3->text();
  r.phase3Channel = ComboBox_Canale->currentIndex();
  r.phase5File = File5.field->text();
  r.phase5Date = Edit_Data5->text();
}

// The list holds copies of the panels, but their members point to the same widgets, so laying out
// the copies moves the real ones.
void TFormConXml::layout() {
  QList<PhasePanel> phases(std::begin(Phase), std::end(Phase));
  layoutPanels(phases, PhasePanelScale(ComboBox_Canale->width()));
}

// Redraws the whole grid from the record's rows. The cells must follow the order of kGridTitles,
// which is also the order of the help numbers from 401; the third column shows the kind as its
// stored number.
void TFormConXml::fillGrid() {
  const auto& rows = LifeCycle().record.rows;
  Grid_Notifiche->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const NotificationRow& row = rows[size_t(i)];
    const QString cells[] = {row.number, row.date, row.kind, row.file, row.note};
    // The table owns its items and deletes the one it replaces, so a refill leaks nothing.
    for (int c = 0; c < 5; ++c) Grid_Notifiche->setItem(i, c, new QTableWidgetItem(cells[c]));
  }
  Grid_Notifiche->resizeColumnsToContents();
}

// Loads a row, counted from 1, into the fields and makes it the one storeRow writes to. A number
// outside the rows is ignored and leaves both selection and fields as they were.
void TFormConXml::showRow(int row) {
  const auto& rows = LifeCycle().record.rows;
  if (row <= 0 || row > int(rows.size())) return;
  selectedRow_ = row;
  const NotificationRow& r = rows[size_t(row - 1)];
  Label_N->setText(QStringLiteral("N. ") + r.number);
  Edit_DataNotifica->setText(r.date);
  // A blank kind is a row not yet filled, so it becomes 0 without going through the conversion
  // that warns. The clamp keeps a number outside the list usable: -1 shows entry 0, and one past
  // the end shows the last entry.
  const int kind = r.kind.trimmed().isEmpty() ? 0 : core::TextToIntOrWarn(r.kind);
  ComboBox_Esito->setCurrentIndex(std::clamp(kind, 0, kNotificationKindCount - 1));
  Label_FileNotifica->setText(NotificationFileLabel(ComboBox_Esito->currentIndex()));
  Edit_FileNotifica->setText(r.file);
  // With a blank note the field proposes the description belonging to the file. The record still
  // has the blank note until storeRow next runs, which then stores the proposal as if it had been
  // typed.
  Edit_Annotazioni->setText(r.note.trimmed().isEmpty() ? GetNotificationDescription(r.file) : r.note);
}

// Writes the fields into the selected row and redraws the grid. The row's number is not touched,
// and the fields are not reloaded, so the user can go on typing.
void TFormConXml::storeRow() {
  auto& rows = LifeCycle().record.rows;
  if (selectedRow_ <= 0 || selectedRow_ > int(rows.size())) return;
  NotificationRow& r = rows[size_t(selectedRow_ - 1)];
  r.date = Edit_DataNotifica->text();
  r.file = Edit_FileNotifica->text();
  r.note = Edit_Annotazioni->text();
  // A row the user never filled stays blank, so it is not written as a notification.
  const int kind = ComboBox_Esito->currentIndex();
  // Entry 0 of the list is both a real kind and the look of an empty row, so the other fields
  // decide. With kind 0 and everything blank the kind is stored blank; kind 0 with just a note is
  // stored as "0", and kind 3 with nothing else as "3".
  r.kind = kind == 0 && r.date.trimmed().isEmpty() && r.file.trimmed().isEmpty() && r.note.trimmed().isEmpty()
               ? QString()
               : QString::number(kind);
  fillGrid();
}

bool TFormConXml::eventFilter(QObject* watched, QEvent* event) {
  // "Annotazioni" takes a value of its table, named after the field's help number.
  if (watched == Edit_Annotazioni && event->type() == QEvent::MouseButtonDblClick) {
    QString result = Edit_Annotazioni->text();
    core::PickTableValueFirstField(
        {.title = QStringLiteral("Annotazioni"), .tableName = QStringLiteral("Tab405"), .initial = result}, result);
    // Without a choice the field keeps its text. With one, storeRow must be called here, because
    // setText does not emit editingFinished.
    if (core::ValueTables().TableChoiceMade) {
      Edit_Annotazioni->setText(result);
      storeRow();
    }
    // The double click ends here, so the field does not also select the word under the pointer.
    return true;
  }
  return RecordWindowFrame::eventFilter(watched, event);
}

// Copying needs both a date and a file, so half a pair is not offered; whether there is something
// to paste is decided by the life-cycle logic.
void TFormConXml::updateTransfer() {
  Button_Copia->setVisible(!Edit_Data5->text().trimmed().isEmpty() && !File5.field->text().trimmed().isEmpty());
  Button_Incolla->setVisible(LifeCyclePasteShown());
}

void InstallLifeCycleRecordForm() {
  // Static because the logic keeps only the pointer, which must stay valid after this function
  // returns.
  static life_cycle_record_form::Window window;  // the window, installed once for the run
  SetLifeCycleWindowOpener(&window);
}

}  // namespace einvoice
