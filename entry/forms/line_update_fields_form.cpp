// The "Aggiorna Dettaglio" window.
#include "entry/forms/line_update_fields_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace line_update_fields_form {

// Asks which line fields to refresh from the article master and whether the articles are searched
// by code or by description. The view given is copied into the form and shown as a list of
// tickable fields and two radio buttons; view() lays the user's ticks and search choice over that
// copy. Nothing is updated here: the caller gets the new view after "Aggiorna", and keeps its own
// one otherwise.
class Window : public LineUpdateFieldsWindow {
 public:
  bool run(LineUpdateFieldsView& view) override {
    TFormpAggDet form(view);
    if (form.exec() != QDialog::Accepted) return false;
    view = form.view();
    return true;
  }
};

}  // namespace line_update_fields_form

TFormpAggDet::TFormpAggDet(const LineUpdateFieldsView& view, QWidget* parent) : QDialog(parent), view_(view) {
  setObjectName(QStringLiteral("FormpAggDet"));
  setWindowTitle(QStringLiteral("Aggiorna Dettaglio"));
  Label1 =
      new QLabel(QStringLiteral("Consente di aggiornare i campi delle righe dettaglio "
                                "con i dati letti dall\u2019anagrafica Articoli"));
  Label1->setWordWrap(true);
  GroupBox1 = new QGroupBox(QStringLiteral(" Selezionare i campi che si vuole aggiornare oltre al campo Codice "));
  CheckListBox1 = new QListWidget;
  // The list row is the index of the field, here and in view(), so the list must stay unsorted and
  // view.checked needs an entry for each field.
  for (int i = 0; i < view.fields.size(); ++i) {
    auto* item = new QListWidgetItem(view.fields[i], CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(view.checked[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
  }
  Button1 = masters::MakePushButton(QStringLiteral("Seleziona tutti"));
  Button2 = masters::MakePushButton(QStringLiteral("Deseleziona tutti"));
  auto* group = new QVBoxLayout(GroupBox1);
  group->addWidget(CheckListBox1);
  auto* all = core::NewButtonRow({Button1, Button2});
  group->addLayout(all);
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Ricercare ... "),
                                    {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione Articolo")},
                                    RadioGroup1Buttons, this);
  // Id 0 searches by code and 1 by description; view() reads the same ids back.
  RadioGroup1Buttons->button(view.searchByCode ? 0 : 1)->setChecked(true);
  BitBtn1 = masters::MakePushButton(QStringLiteral("Aggiorna"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(GroupBox1, 1);
  layout->addWidget(RadioGroup1);
  auto* buttons = core::NewButtonRow({}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(Button2, &QPushButton::clicked, this, [this] { CheckAll(false); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  resize(480, 520);
  core::InvioPressesNothing(*this);  // "Aggiorna" writes the articles' data over the lines
}

LineUpdateFieldsView TFormpAggDet::view() const {
  // Starts from the copy kept at opening, so the field names and whatever else has no control here
  // go back unchanged.
  LineUpdateFieldsView v = view_;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    v.checked[std::size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  // Only the description button gives false; with no button checked the id is -1 and the search is
  // by code.
  v.searchByCode = RadioGroup1Buttons->checkedId() != 1;
  return v;
}

void TFormpAggDet::CheckAll(bool checked) {
  for (int i = 0; i < CheckListBox1->count(); ++i)
    CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void InstallLineUpdateFieldsForm() {
  // Static, since the pointer handed over has to outlive this call.
  static line_update_fields_form::Window window;  // the window, installed once for the run
  InstallLineUpdateFieldsWindow(&window);
}

}  // namespace entry
