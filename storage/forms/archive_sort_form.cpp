// The archive sort dialog.
#include "storage/forms/archive_sort_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "storage/archive_maintenance_services.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"

namespace storage {

// Lets the user pick one or two sort fields, a direction and case handling, then runs the sort.
// The constructor asks PrepareSortFieldChoice once for the field list and the starting selections
// and keeps the answer in choice_. BitBtn1Click reads the widgets, turns list positions back into
// fields through that same choice_, hands them to SortArchiveWithCase and closes the dialog.
// ShowArchiveSortForm runs it modally, so its caller waits until the user has sorted or closed.
TFormArOrdi::TFormArOrdi(PArchivio archive, QWidget* parent)
    : QDialog(parent), archive_(archive), choice_(PrepareSortFieldChoice(archive)) {
  setWindowTitle(QStringLiteral("Ordina Archivio"));
  const QString name = GetArchiveDisplayName(archive);
  auto* main = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Ordina archivio ") + name, this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label4 = new QLabel(name + QStringLiteral(" N. ") + QString::number(ElementCount(archive)), this);
  main->addWidget(Label1);
  main->addWidget(Label4);
  main->addWidget(new QLabel(QStringLiteral("Primo campo rispetto a cui ordinare:"), this));
  ComboBox1 = new QComboBox(this);
  // Both combo boxes take the same list in the same order, because SortFieldOfItem later decodes
  // either index against choice_. Adding, removing or reordering items in only one place would
  // make an index point to another field.
  ComboBox1->addItems(choice_.items);
  ComboBox1->setCurrentIndex(choice_.firstIndex);
  main->addWidget(ComboBox1);
  main->addWidget(new QLabel(QStringLiteral("Eventuale secondo campo rispetto a cui ordinare:"), this));
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems(choice_.items);
  ComboBox2->setCurrentIndex(choice_.secondIndex);
  main->addWidget(ComboBox2);
  CheckBox1 = new QCheckBox(QStringLiteral("Ordinamento crescente"), this);
  CheckBox1->setToolTip(QStringLiteral("Ondina con valore crescente dei campi l'archivio"));
  CheckBox1->setChecked(choice_.ascending);
  CheckBox2 = new QCheckBox(QStringLiteral("Maiuscole/minuscole (velocizza l'ordinamento)"), this);
  CheckBox2->setToolTip(QStringLiteral(
      "Mette prima le lettere maiuscole e poi quelle minuscole dei campi da ordinare velocizzando l'ordinamento"));
  main->addWidget(CheckBox1);
  main->addWidget(CheckBox2);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->hide();
  main->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Ordina"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn3);
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("anagrafica\\ordina_archivio.html")); });
  setMinimumWidth(420);
  core::InvioPressesNothing(*this);
}

// The combo boxes give positions in choice_.items, not field numbers, so each index passes through
// SortFieldOfItem. CheckBox2 has the opposite sense to the option it feeds: ticked gives
// ignoreCase = false, unticked gives ignoreCase = true.
void TFormArOrdi::BitBtn1Click() {
  SortArchiveWithCase(archive_,
                      {.first = SortFieldOfItem(choice_, ComboBox1->currentIndex()),
                       .second = SortFieldOfItem(choice_, ComboBox2->currentIndex()),
                       .ascending = CheckBox1->isChecked(),
                       .ignoreCase = !CheckBox2->isChecked()},
                      true);
  accept();
}

// exec blocks until the dialog closes, so the form can live on the stack.
void ShowArchiveSortForm(PArchivio archive) {
  TFormArOrdi form(archive);
  form.exec();
}

}  // namespace storage
