// TFormEsempi: the example data choice.
#include "setup/forms/example_data_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "setup/about_box.h"
#include "setup/example_data.h"

namespace setup {

// Builds a dialog that offers a list of example sets and reports the chosen one as a number. The
// list is filled in the order of ExampleSetTexts, so a row's position is the set's number, both
// for the preselected value coming in and for ChosenSet going out. The second list, of user
// categories, is only for reading and has no effect on the result. Both buttons leave the
// selection as it is, so a caller must look at the dialog's result to tell a choice from a cancel.
TFormEsempi::TFormEsempi(int preselected, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Esempi"));
  const QString product = AboutBoxContents().productName;
  auto* group = new QGroupBox(QStringLiteral("Elenco Esempi"), this);
  JvImageComboBox1 = new QComboBox(group);
  const QStringList& sets = ExampleSetTexts();
  // Row 0 shows its text alone, while the others carry their number in front: row 3 reads "3 - "
  // and then its text. Sorting or filtering the rows would break the match between row and set
  // number.
  for (int i = 0; i < sets.size(); ++i)
    JvImageComboBox1->addItem(i == 0 ? sets[i] : QStringLiteral("%1 - %2").arg(i).arg(sets[i]));
  JvImageComboBox1->setCurrentIndex(preselected);
  JvImageComboBox1->setMaxVisibleItems(25);
  auto* gl = new QVBoxLayout(group);
  gl->addWidget(JvImageComboBox1);
  CheckBox1 = new QCheckBox(
      QStringLiteral("Visualizza la lista delle categorie di appartenenza degli utenti di ") + product, this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(UserBusinessCategories());
  ComboBox1->setToolTip(QStringLiteral("Elenco delle Attività svolte dai nostri Clienti che utilizzano il programma ") +
                        product);
  // The list starts hidden to agree with the unchecked box, because toggled fires only on a
  // change.
  ComboBox1->setVisible(false);
  connect(CheckBox1, &QCheckBox::toggled, ComboBox1, &QWidget::setVisible);
  auto* choose = new QPushButton(QStringLiteral("Seleziona"), this);
  core::InvioPresses(*this, *choose);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  connect(choose, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = core::NewButtonRow({}, {choose, close});
  auto* main = new QVBoxLayout(this);
  for (const char* line : {"Per testare al meglio le potenzialità del programma",
                           "scegliere l'esempio più opportuno dall’elenco sottostante oppure",
                           "selezionare la voce \"Archivio Vuoto\" per inserire i propri dati."})
    main->addWidget(new QLabel(QString::fromUtf8(line), this));
  main->addWidget(group);
  main->addWidget(CheckBox1);
  main->addWidget(ComboBox1);
  main->addLayout(buttons);
}

// A combo box with nothing selected reports -1, which becomes 0 here, so the result is never
// negative.
int TFormEsempi::ChosenSet() const { return std::max(JvImageComboBox1->currentIndex(), 0); }

}  // namespace setup
