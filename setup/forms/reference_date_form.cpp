// TFormDataOggi: the reference date choice.
#include "setup/forms/reference_date_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/date_text.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"

namespace setup {

// Asks whether the program takes its reference date from the computer or from a date typed in, and
// shows the date field only for the second choice. The constructor sets the widgets from the
// choice it is given; after exec the caller reads the new one through Choice.
TFormDataOggi::TFormDataOggi(const ReferenceDateChoice& choice, const QDate& today, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Data di riferimento per il programma"));
  RadioButton1 = new QRadioButton(QStringLiteral("Utilizzare la data rilevata sul pc   (") +
                                      core::DateText(today.day(), today.month(), today.year()) + QStringLiteral(")"),
                                  this);
  RadioButton2 = new QRadioButton(QStringLiteral("Utilizzare una determinata data"), this);
  DateTimePicker1 = new core::TypedDateEdit(choice.fixedDate, this);
  connect(RadioButton2, &QRadioButton::toggled, DateTimePicker1, &QWidget::setVisible);
  (choice.usePcDate ? RadioButton1 : RadioButton2)->setChecked(true);
  // Needed besides the connection: toggled fires only on a change, so when the computer's date is
  // preselected RadioButton2 sends nothing and the field would stay visible.
  DateTimePicker1->setVisible(!choice.usePcDate);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  core::InvioPresses(*this, *ok);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* fixed = core::NewButtonRow({RadioButton2, DateTimePicker1});
  auto* buttons = core::NewButtonRow({}, {ok, cancel});
  auto* main = new QVBoxLayout(this);
  for (const char* line :
       {"In questa finestra è possibile indicare quale data deve",
        "essere utilizzata come data di default dal programma", "e di conseguenza imposta anche l’anno contabile"})
    main->addWidget(new QLabel(QString::fromUtf8(line), this));
  main->addWidget(RadioButton1);
  main->addLayout(fixed);
  main->addLayout(buttons);
}

// The date is read from the field even while it is hidden, so the fixed date is still returned
// along with a choice of the computer's date.
ReferenceDateChoice TFormDataOggi::Choice() const { return {RadioButton1->isChecked(), DateTimePicker1->date()}; }

}  // namespace setup
