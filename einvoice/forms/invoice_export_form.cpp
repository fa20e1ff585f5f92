// TFormExpComm: the export window of e-invoice files.
#include "einvoice/forms/invoice_export_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/outside_programs.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "einvoice/utility_windows.h"

namespace einvoice {

// Builds the dialog in which the user picks a target folder, ticks documents and chooses how they
// are to be exported; accepting it only closes it, and no export is run here. The constructor
// fills the controls from the options and documents passed in, keeping copies of both. Changes to
// the list or to the option boxes then pass through Refresh, which derives captions, visibility
// and the state of the export button from the controls. Afterwards Options and Documents read the
// controls back into fresh copies, and SaveSettings stores what Options returns. One flag,
// accountantMode, switches between the full accountant window and the reduced zip archive window.
TFormExpComm::TFormExpComm(const AccountantExportOptions& options, const QList<ExportDocument>& documents,
                           QWidget* parent)
    : QDialog(parent), options_(options), documents_(documents) {
  const bool accountant = options.accountantMode;
  setWindowTitle(accountant ? QStringLiteral("Esportazione Fatture Elettroniche per il Commercialista")
                            : QStringLiteral("Creazione file archivio compresso (.zip)"));
  Group_Cartella = new QGroupBox(QStringLiteral(" Cartella su cui esportare "), this);
  Edit_Cartella = new QLineEdit(options.folder, Group_Cartella);
  auto* choose = new QPushButton(QStringLiteral("..."), Group_Cartella);
  auto* byDefault = new QPushButton(QStringLiteral("Riporta il percorso di Default"), Group_Cartella);
  auto* open = new QPushButton(QStringLiteral("Apri"), Group_Cartella);
  connect(choose, &QPushButton::clicked, this, [this] {
    const QString f = core::Ui().chooseFolder({Group_Cartella->title().trimmed(), Edit_Cartella->text(), {}, {}});
    // An empty answer leaves the folder already typed in place.
    if (!f.isEmpty()) Edit_Cartella->setText(f);
  });
  // Only the edit field changes here; the stored default is read at each click, not once at
  // construction.
  connect(byDefault, &QPushButton::clicked, this,
          [this] { Edit_Cartella->setText(core::WorkingFolders().ExchangeFolder.storedText()); });
  connect(open, &QPushButton::clicked, this, [this] {
    const QString f = Edit_Cartella->text().trimmed();
    // A blank or all-spaces field opens the stored exchange folder instead, without writing that
    // path into the field.
    core::OpenWithItsProgram(
        core::FolderOrDataFolder(f.isEmpty() ? core::WorkingFolders().ExchangeFolder.storedText() : f));
  });
  auto* fl = new QHBoxLayout(Group_Cartella);
  fl->addWidget(Edit_Cartella, 1);
  fl->addWidget(choose);
  fl->addWidget(byDefault);
  fl->addWidget(open);

  auto* docs = new QGroupBox(QStringLiteral(" Documenti da esportare "), this);
  CheckList_Doc = new QListWidget(docs);
  for (const ExportDocument& d : documents) {
    auto* item = new QListWidgetItem(d.itemText(), CheckList_Doc);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Every document starts ticked, whatever its own ticked field held on arrival. Rows are added
    // in the order of the documents, and Documents() relies on that to match them by index.
    item->setCheckState(Qt::Checked);
  }
  auto* all = new QPushButton(QStringLiteral("Seleziona tutti"), docs);
  auto* none = new QPushButton(QStringLiteral("Deseleziona tutti"), docs);
  Label_Conteggio = new QLabel(docs);
  // Captures only the dialog pointer, so the copies held by the two button slots stay valid after
  // the constructor returns. Each row whose state really changes emits itemChanged, so Refresh
  // runs once per changed row.
  const auto tick = [this](bool on) {
    for (int i = 0; i < CheckList_Doc->count(); ++i)
      CheckList_Doc->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  };
  connect(all, &QPushButton::clicked, this, [tick] { tick(true); });
  connect(none, &QPushButton::clicked, this, [tick] { tick(false); });
  // Connected after the rows are filled: Refresh uses controls created further down, so a signal
  // raised while filling would reach pointers not yet set.
  connect(CheckList_Doc, &QListWidget::itemChanged, this, &TFormExpComm::Refresh);
  auto* dl = new QGridLayout(docs);
  dl->addWidget(CheckList_Doc, 0, 0, 1, 3);
  dl->addWidget(all, 1, 0);
  dl->addWidget(none, 1, 1);
  dl->addWidget(Label_Conteggio, 1, 2, Qt::AlignRight);

  CheckBox_NuovaCartella = new QCheckBox(QStringLiteral("Creare una nuova cartella che contiene  i documenti "), this);
  CheckBox_NuovaCartella->setChecked(options.newFolder);
  Label_Nome = new QLabel(this);
  Edit_Nome = new QLineEdit(options.name, this);
  Edit_Nome->setPlaceholderText(QStringLiteral("Nome file o cartella"));
  Group_Prefisso = new QGroupBox(QStringLiteral(" Aggiungere un prefisso ai nomi dei file xml "), this);
  // The sample labels use the first document, or fixed text when there is none. With the fixed
  // text the second choice reads "Si es. 2019-A-00019-IT01234567890_00001.xml".
  const QString example = documents.isEmpty() ? QStringLiteral("IT01234567890_00001.xml") : documents.first().file;
  const QString prefix = documents.isEmpty() ? QStringLiteral("2019-A-00019-") : documents.first().prefix;
  Radio_PrefissoNo = new QRadioButton(QStringLiteral("No es. ") + example, Group_Prefisso);
  Radio_PrefissoSi = new QRadioButton(QStringLiteral("Si es. ") + prefix + example, Group_Prefisso);
  (options.prefix ? Radio_PrefissoSi : Radio_PrefissoNo)->setChecked(true);
  auto* pl = new QVBoxLayout(Group_Prefisso);
  pl->addWidget(Radio_PrefissoNo);
  pl->addWidget(Radio_PrefissoSi);
  CheckBox_Zip = new QCheckBox(QStringLiteral("Creare un file compresso (.zip) con i documenti"), this);
  CheckBox_Zip->setChecked(options.zip);
  CheckBox_Mail = new QCheckBox(accountant ? QStringLiteral("Inviare il file compresso per email al Commercialista")
                                           : QStringLiteral("Inviare il file compresso per pec"),
                                this);
  // The zip sent to the exchange system marks the invoices sent: offered to who may change them.
  const bool maySend = MaySendExportToExchangeSystem(options, false);
  // When sending is not permitted the box shows unticked and disabled even if the saved option was
  // on; SaveSettings uses the disabled state to keep that saved option.
  CheckBox_Mail->setChecked(options.sendMail && maySend);
  CheckBox_Mail->setEnabled(maySend);
  Label_Mail = new QLabel(QStringLiteral("Indirizzo mail Commercialista"), this);
  Edit_Mail = new QLineEdit(options.mailAddress, this);
  CheckBox_Gruppi = new QCheckBox(QStringLiteral("Inviare i file a gruppi di ..."), this);
  // In the accountant window a size of 0 means no grouping, so 0 starts unticked and 50 starts
  // ticked. In the other window the box is hidden and stays ticked, so Options() passes the spin
  // box value through.
  CheckBox_Gruppi->setChecked(accountant ? options.groupSize > 0 : true);
  SpinEdit_Gruppo = new QSpinBox(this);
  // The range must come before the value: a QSpinBox starts with a maximum of 99, so a saved 250
  // would be cut to 99.
  SpinEdit_Gruppo->setRange(0, 9999);
  SpinEdit_Gruppo->setValue(options.groupSize);
  Label_Fatture = new QLabel(QStringLiteral("fatture"), this);
  // Connected after the initial setChecked calls, for the same reason as the list: Button_Esporta
  // does not exist yet when those run.
  for (QCheckBox* c : {CheckBox_NuovaCartella, CheckBox_Zip, CheckBox_Mail, CheckBox_Gruppi})
    connect(c, &QCheckBox::toggled, this, &TFormExpComm::Refresh);

  Button_Esporta = new QPushButton(this);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
  connect(Button_Esporta, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* name = new QHBoxLayout;
  name->addWidget(Label_Nome);
  name->addWidget(Edit_Nome, 1);
  auto* mail = new QHBoxLayout;
  mail->addWidget(Label_Mail);
  mail->addWidget(Edit_Mail, 1);
  auto* groups = core::NewButtonRow({CheckBox_Gruppi, SpinEdit_Gruppo, Label_Fatture});
  auto* right = new QVBoxLayout;
  right->addWidget(CheckBox_NuovaCartella);
  right->addLayout(name);
  right->addWidget(Group_Prefisso);
  right->addWidget(CheckBox_Zip);
  right->addWidget(CheckBox_Mail);
  right->addLayout(mail);
  right->addLayout(groups);
  right->addStretch();
  auto* body = new QHBoxLayout;
  // The zip archive has only the mail choice beside the list: the list takes the room.
  body->addWidget(docs, accountant ? 1 : 3);
  body->addLayout(right, 1);
  auto* bar = core::NewButtonRow({}, {Button_Esporta, cancel});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Group_Cartella);
  v->addLayout(body, 1);
  v->addLayout(bar);
  resize(accountant ? 940 : 760, accountant ? 520 : 400);
  // No signal has triggered Refresh so far, so this call gives captions, visibility and count
  // their first values. It has to follow the creation of every control it touches.
  Refresh();
  core::InvioPressesNothing(*this);
}

AccountantExportOptions TFormExpComm::Options() const {
  // Starting from the original options carries over the fields that have no control here, such as
  // accountantMode and sales.
  AccountantExportOptions o = options_;
  o.folder = Edit_Cartella->text();
  o.name = Edit_Nome->text();
  // The box is hidden outside accountant mode but may still be ticked from the incoming options,
  // so the mode is tested too.
  o.newFolder = options_.accountantMode && CheckBox_NuovaCartella->isChecked();
  o.zip = CheckBox_Zip->isChecked();
  // Uses the value just computed above: without a new folder the prefix is off, whichever radio
  // button is selected.
  o.prefix = o.newFolder && Radio_PrefissoSi->isChecked();
  // isVisibleTo asks whether the box would show if the dialog were shown, so the answer still
  // holds once the dialog has closed, when isVisible would be false. A box left ticked but hidden,
  // as after unticking the zip in accountant mode, counts as no mail.
  o.sendMail = CheckBox_Mail->isVisibleTo(this) && CheckBox_Mail->isChecked();
  o.mailAddress = Edit_Mail->text();
  o.groupSize = CheckBox_Gruppi->isChecked() ? SpinEdit_Gruppo->value() : 0;
  return o;
}

QList<ExportDocument> TFormExpComm::Documents() const {
  // Returns all the documents, unticked ones included; the caller has to look at ticked. The
  // second bound in the loop guards against a list with fewer rows than documents.
  QList<ExportDocument> list = documents_;
  for (int i = 0; i < list.size() && i < CheckList_Doc->count(); ++i)
    list[i].ticked = CheckList_Doc->item(i)->checkState() == Qt::Checked;
  return list;
}

void TFormExpComm::Refresh() {
  const bool accountant = options_.accountantMode;
  const bool newFolder = CheckBox_NuovaCartella->isChecked(), zip = CheckBox_Zip->isChecked();
  // With neither box ticked the last caption is chosen, but the label is then hidden below.
  Label_Nome->setText(newFolder && zip ? QStringLiteral("Nome cartella e file (zip)")
                      : newFolder      ? QStringLiteral("Nome nuova cartella")
                                       : QStringLiteral("Nome file (zip)"));
  Group_Cartella->setTitle(zip ? QStringLiteral(" Cartella su cui creare il file ")
                               : QStringLiteral(" Cartella su cui esportare "));
  Button_Esporta->setText(zip ? QStringLiteral("Crea file compresso") : QStringLiteral("Esporta documenti"));
  Button_Esporta->setToolTip(
      zip ? QStringLiteral("Consente di creare il file compresso che contiene tutti i file selezionati")
          : QStringLiteral(
                "Consente di creare la cartella per il Commercialista che contiene tutti i file selezionati"));
  CheckBox_NuovaCartella->setVisible(accountant);
  CheckBox_Zip->setVisible(accountant);
  Label_Nome->setVisible(accountant && (newFolder || zip));
  Edit_Nome->setVisible(accountant && (newFolder || zip));
  Group_Prefisso->setVisible(accountant && newFolder);
  // The accountant's mail needs a zip to send, so it follows that box; in the archive window the
  // choice appears only for sales documents.
  const bool mailShown = accountant ? zip : options_.sales;
  CheckBox_Mail->setVisible(mailShown);
  // The address shows only while the mail box is itself shown and ticked; testing the tick alone
  // would leave the address visible after the box is hidden.
  Label_Mail->setVisible(accountant && mailShown && CheckBox_Mail->isChecked());
  Edit_Mail->setVisible(accountant && mailShown && CheckBox_Mail->isChecked());
  CheckBox_Gruppi->setVisible(accountant);
  SpinEdit_Gruppo->setVisible(accountant && CheckBox_Gruppi->isChecked());
  Label_Fatture->setVisible(accountant && CheckBox_Gruppi->isChecked());
  int ticked = 0;
  // Recounted from the rows on each call, each comparison adding 0 or 1, so there is no running
  // total to keep in step.
  for (int i = 0; i < CheckList_Doc->count(); ++i) ticked += CheckList_Doc->item(i)->checkState() == Qt::Checked;
  Label_Conteggio->setText(QString::number(ticked) + QStringLiteral(" doc."));
  // With nothing ticked, or an empty list, the dialog cannot be accepted through this button.
  Button_Esporta->setEnabled(ticked > 0);
}

void TFormExpComm::SaveSettings() const {
  AccountantExportOptions kept = Options();
  if (!CheckBox_Mail->isEnabled()) kept.sendMail = options_.sendMail;  // not offered: the choice stays as it was
  // The grouping tick is passed separately because groupSize alone cannot tell an unticked box
  // from a ticked one with 0 in the spin box: both give 0.
  StoreExportSettings(kept, CheckBox_Gruppi->isChecked());
}

}  // namespace einvoice
