/*
 * Edits a DocumentImportParameters in a dialog: the text file, its layout, how header and detail
 * records are told apart, and the field layout of each. ShowParameters copies the parameters to
 * the controls and Collect copies them back, so code that changes the parameters runs between the
 * two. OptionsChanged passes the shared layout options and the preview file to both field grids.
 * The dialog works directly on the caller's object, and only saving closes it with acceptance.
 */
#include "exchange/forms/text_document_import_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "documents/document_kinds.h"
#include "exchange/document_text_records.h"
#include "exchange/forms/text_import_controls.h"
#include "exchange/forms/text_layout_view.h"

namespace exchange {
namespace {

QSpinBox* NewSpin(int maximum, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  // The range starts at 0, and setValue cuts anything outside it to the nearest end, so Collect
  // can only return values from 0 to the maximum.
  spin->setRange(0, maximum);
  return spin;
}

// A group of a position and a length.
QGroupBox* SpanGroup(const QString& title, QSpinBox*& position, QSpinBox*& length, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  // Both pointers are references to the caller's members, so calling this is what sets them; it
  // must run before anything reads those spin boxes.
  position = NewSpin(9999, box);
  length = NewSpin(9999, box);
  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("Posizione"), position);
  form->addRow(QStringLiteral("Lunghezza"), length);
  return box;
}

// Takes just the name of each row, in row order, as the defaults given to a grid.
LayoutDefaults DefaultsOf(const FieldLayout& layout) {
  LayoutDefaults d;
  for (int row = 0; row < layout.rows.size(); ++row) d.names << layout.cell(row, LayoutColumn::Name);
  return d;
}

}  // namespace

TFormImpDcsv::TFormImpDcsv(DocumentImportParameters& parameters, QWidget* parent) : QDialog(parent), p_(parameters) {
  setWindowTitle(core::TranslateText(QStringLiteral("Parametri per importare il documento da un file di testo o csv")));
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  PageControl1 = new QTabWidget(this);

  auto* paramsPage = new QWidget;
  auto* fileLabel = new QLabel(QStringLiteral("Nome del file di testo da cui importare i documenti"), paramsPage);
  Edit1_NfImp = new ImportDataFileRow(paramsPage);
  LayoutOptions = new TextLayoutOptionsBox(DelimiterSet::Documents, paramsPage);
  QGroupBox* typeBox = SpanGroup(QStringLiteral(" Tipo record "), SpinEdit_PosTpRec, SpinEdit_LungTpRec, paramsPage);
  auto* valuesBox = new QGroupBox(QStringLiteral(" Valori per identificare i dati ... "), paramsPage);
  Edit1_T = new QLineEdit(valuesBox);
  Edit1_D = new QLineEdit(valuesBox);
  auto* values = new QFormLayout(valuesBox);
  values->addRow(QStringLiteral("della testata"), Edit1_T);
  values->addRow(QStringLiteral("del dettaglio"), Edit1_D);
  QGroupBox* progressiveBox = SpanGroup(QStringLiteral(" Progressivo (file con più documenti) "), SpinEdit_PosProg,
                                        SpinEdit_LungProg, paramsPage);
  CheckBox4 = new QCheckBox(QStringLiteral("Anteprima file txt"), paramsPage);
  CheckBox8 = new QCheckBox(QStringLiteral("Ripulisci i campi numerici "), paramsPage);
  CheckBox8->setToolTip(
      QStringLiteral("Indica se eliminare dai campi numerici tutti quei caratteri che non sono numeri (es. €)"));
  auto* records = new QHBoxLayout;
  records->addWidget(typeBox);
  records->addWidget(valuesBox);
  records->addWidget(progressiveBox);
  auto* paramsLayout = new QVBoxLayout(paramsPage);
  paramsLayout->addWidget(fileLabel);
  paramsLayout->addWidget(Edit1_NfImp);
  paramsLayout->addWidget(LayoutOptions);
  paramsLayout->addLayout(records);
  paramsLayout->addWidget(CheckBox4);
  paramsLayout->addWidget(CheckBox8);
  paramsLayout->addStretch(1);
  // The parameters scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  PageControl1->addTab(core::ScrollingPage(paramsPage), QStringLiteral("Parametri Importazione"));

  auto* fieldsPage = new QWidget;
  PageControl_Campi = new QTabWidget(fieldsPage);
  // The default names are read once, from the layouts as they are when the window is built;
  // ShowParameters later sends the full layouts.
  StringGrid1_T = new TextLayoutView(LayoutForm::Documents, DefaultsOf(p_.header));
  StringGrid1_D = new TextLayoutView(LayoutForm::Documents, DefaultsOf(p_.detail));
  // "Anteprima file txt" is the parameters page's box: the grids' own would change the view only.
  for (TextLayoutView* view : {StringGrid1_T, StringGrid1_D}) view->CheckBox4->hide();
  PageControl_Campi->addTab(StringGrid1_T, QStringLiteral("Testata"));
  PageControl_Campi->addTab(StringGrid1_D, QStringLiteral("Dettaglio"));
  (new QVBoxLayout(fieldsPage))->addWidget(PageControl_Campi);
  PageControl1->addTab(fieldsPage, QStringLiteral("Campi"));

  ParameterFile = new ImportParameterFileBox(QStringLiteral("pid"),
                                             QStringLiteral("Inizializza con il nome file di default"), false, this);
  // Reads the kind and series when it is called, not now, so the name follows the parameters'
  // current values.
  ParameterFile->defaultName = [this] { return documents::ImportParametersNameOf(p_.kind, p_.series); };
  ParameterFile->load = [this](const QString& name) {
    // Collect must come before the name is set, because it overwrites parameterFile with the name
    // still in the box. It also means that whatever the load does not replace keeps the user's
    // latest edits.
    Collect();
    p_.parameterFile = name;
    // A failed load returns before ShowParameters, so the controls keep what they showed.
    if (!LoadDocumentImportParameters(p_)) return false;
    // The fields are named after the load and before the grids are filled, so the grids receive
    // the named rows.
    NameDocumentLayoutFields(p_);
    ShowParameters();
    return true;
  };
  BitBtn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn2_Sav = new QPushButton(QStringLiteral("Salva Parametri"), this);
  Button_Default = new QPushButton(QStringLiteral("Default"), this);
  Button_Default->setToolTip(
      QStringLiteral("Imposta i valori di default su tutti i parametri in modo da importare i "
                     "documenti esportati in formato csv (Quandor)"));
  Button_Help = new QPushButton(QStringLiteral("?"), this);
  // Closing does not call Collect, so edits made since the last Collect do not reach the caller's
  // parameters. What an earlier load or "Default" put there remains.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2_Sav, &QPushButton::clicked, this, &TFormImpDcsv::BitBtn2_SavClick);
  connect(Button_Default, &QPushButton::clicked, this, &TFormImpDcsv::Button_DefaultClick);
  connect(Button_Help, &QPushButton::clicked, this, [] { core::ShowHelpPage(QString()); });
  auto* buttons = core::NewButtonRow({Button_Help, Button_Default}, {BitBtn2_Sav, BitBtn_Chiudi});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(ParameterFile);
  layout->addLayout(buttons);

  // These hooks keep both grids in step with the parameters page: a change of layout, preview box
  // or file goes through OptionsChanged to each of them.
  LayoutOptions->changed = [this] { OptionsChanged(); };
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { OptionsChanged(); });
  Edit1_NfImp->changed = [this] { OptionsChanged(); };
  ShowParameters();
  StringGrid1_T->SpinEdit1->setValue(1);
  StringGrid1_D->SpinEdit1->setValue(2);
  PageControl1->setCurrentIndex(0);
  resize(980, 690);
  core::FitWindowToScreen(*this);
  core::InvioPressesNothing(*this);
}

void TFormImpDcsv::ShowParameters() {
  Edit1_NfImp->setFileName(p_.dataFile);
  LayoutOptions->setOptions(p_.options);
  SpinEdit_PosTpRec->setValue(p_.typePosition);
  SpinEdit_LungTpRec->setValue(p_.typeLength);
  Edit1_T->setText(p_.headerType);
  Edit1_D->setText(p_.detailType);
  SpinEdit_PosProg->setValue(p_.progressivePosition);
  SpinEdit_LungProg->setValue(p_.progressiveLength);
  CheckBox4->setChecked(p_.preview);
  CheckBox8->setChecked(p_.numericCleaning);
  ParameterFile->setFileName(p_.parameterFile);
  StringGrid1_T->setFieldLayout(p_.header);
  StringGrid1_D->setFieldLayout(p_.detail);
  // Called last on purpose: setting the preview box above can already fire it while other controls
  // are half filled, and this call passes on the final values.
  OptionsChanged();
}

void TFormImpDcsv::OptionsChanged() {
  const TextLayoutOptions options = LayoutOptions->options();
  // With the preview off the grids get an empty file name, and their preview group is hidden
  // below; turning it on again sends the name from the file row.
  const QString file = CheckBox4->isChecked() ? Edit1_NfImp->fileName() : QString();
  for (TextLayoutView* view : {StringGrid1_T, StringGrid1_D}) {
    view->setOptions(options);
    view->setDataFile(file);
    view->GroupBox_Preview->setVisible(CheckBox4->isChecked());
  }
}

// Reads every control back into the parameters. Callers that go on to load, save or reset rely on
// it running first, otherwise the following ShowParameters would discard the user's edits.
void TFormImpDcsv::Collect() {
  p_.dataFile = Edit1_NfImp->fileName();
  // The delimiter set is not something the user edits here, so it is put aside and restored after
  // the control's options replace the whole structure.
  const DelimiterSet set = p_.options.delimiterSet;
  p_.options = LayoutOptions->options();
  p_.options.delimiterSet = set;
  p_.typePosition = SpinEdit_PosTpRec->value();
  p_.typeLength = SpinEdit_LungTpRec->value();
  p_.headerType = Edit1_T->text();
  p_.detailType = Edit1_D->text();
  p_.progressivePosition = SpinEdit_PosProg->value();
  p_.progressiveLength = SpinEdit_LungProg->value();
  p_.preview = CheckBox4->isChecked();
  p_.numericCleaning = CheckBox8->isChecked();
  p_.header = StringGrid1_T->fieldLayout();
  p_.detail = StringGrid1_D->fieldLayout();
  p_.parameterFile = ParameterFile->fileName();
}

void TFormImpDcsv::BitBtn2_SavClick() {
  Collect();
  if (core::IsBlank(p_.parameterFile)) {
    // Without a name in the box one is obtained here and also written to the box, so the window
    // shows the name used if it stays open.
    p_.parameterFile = documents::GetImportParametersName();
    ParameterFile->setFileName(p_.parameterFile);
  }
  // The window closes only when the save succeeds; otherwise it stays open with the edits in
  // place.
  if (SaveDocumentImportParameters(p_)) accept();
}

void TFormImpDcsv::Button_DefaultClick() {
  // The defaults are laid over the current edits, so anything SetDefaultDocumentLayout does not
  // set keeps what the user typed.
  Collect();
  SetDefaultDocumentLayout(p_);
  ShowParameters();
}

void InstallDocumentTextImportForm() {
  // The function returns a reference to the hook, which is assigned here. The form refers to p for
  // its whole life, which is safe because exec returns before the form and the call end; the
  // outcome stays in p.
  DocumentTextImportWindow() = [](DocumentImportParameters& p) {
    TFormImpDcsv form(p);
    form.exec();
  };
}

}  // namespace exchange
