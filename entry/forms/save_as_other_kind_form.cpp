// The "Salva documento su altro tipo ..." window.
#include "entry/forms/save_as_other_kind_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "documents/document_series.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace save_as_other_kind_form {

class Window : public SaveAsKindWindow {
 public:
  bool run(SaveAsKindView& view) override {
    TFormExpDoc form(view);
    const bool ok = form.exec() == QDialog::Accepted;
    view = form.view();
    return ok;
  }
};

}  // namespace save_as_other_kind_form

TFormExpDoc::TFormExpDoc(const SaveAsKindView& view, QWidget* parent) : QDialog(parent), view_(view) {
  setObjectName(QStringLiteral("FormExpDoc"));
  setWindowTitle(QStringLiteral("Salva documento su altro tipo ..."));
  RadioGroup_Tp12345 = core::NewRadioGroup(QStringLiteral(" Salva come  "), SaveAsKindItems(), KindButtons, this);
  SpinEdit2 = new QSpinBox;
  SpinEdit2->setRange(-999999, 999999);
  RadioGroup_boll = new QGroupBox(QStringLiteral(" nel bollettario "));
  SeriesButtons = new QButtonGroup(this);
  new QGridLayout(RadioGroup_boll);
  Label3 = new QLabel;
  QFont big = Label3->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  Label3->setFont(big);
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  BitBtn4_Help = masters::MakePushButton(QStringLiteral("Help"));

  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup_Tp12345);
  auto* right = new QVBoxLayout;
  auto* year = new QHBoxLayout;
  year->addWidget(new QLabel(QStringLiteral("dell'anno ")));
  year->addWidget(SpinEdit2);
  year->addStretch(1);
  right->addLayout(year);
  right->addWidget(RadioGroup_boll);
  auto* number = new QHBoxLayout;
  number->addWidget(new QLabel(QStringLiteral(" con il N. ")));
  number->addWidget(Label3);
  number->addStretch(1);
  right->addLayout(number);
  right->addStretch(1);
  groups->addLayout(right);
  layout->addLayout(groups);
  auto* buttons = core::NewButtonRow({BitBtn4_Help}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);

  showView();
  connect(KindButtons, &QButtonGroup::idClicked, this, [this](int id) {
    view_.kindItem = id;
    Refresh();
  });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int value) {
    view_.year = value;
    Refresh();
  });
  connect(SeriesButtons, &QButtonGroup::idClicked, this, [this](int id) {
    view_.series = id;
    Refresh();
  });
  BitBtn4_Help->setVisible(!view_.helpPage.isEmpty());
  connect(BitBtn4_Help, &QPushButton::clicked, this, [this] { core::ShowHelpPage(view_.helpPage); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *BitBtn1);
}

void TFormExpDoc::fillSeries() {
  for (QAbstractButton* b : SeriesButtons->buttons()) delete b;
  auto* grid = static_cast<QGridLayout*>(RadioGroup_boll->layout());
  const int count = documents::GetLastSeriesIndex() + 1;
  const int rows = (count + view_.seriesColumns - 1) / view_.seriesColumns;
  for (int i = 0; i < count; ++i) {
    auto* b = new QRadioButton(documents::GetSeriesName(i), RadioGroup_boll);
    SeriesButtons->addButton(b, i);
    grid->addWidget(b, i % rows, i / rows);
  }
}

void TFormExpDoc::showView() {
  refreshing_ = true;
  KindButtons->button(view_.kindItem) ? KindButtons->button(view_.kindItem)->setChecked(true) : void();
  SpinEdit2->setValue(view_.year);
  fillSeries();
  if (QAbstractButton* b = SeriesButtons->button(view_.series)) b->setChecked(true);
  RadioGroup_boll->setVisible(view_.seriesVisible);
  Label3->setText(view_.numberText);
  refreshing_ = false;
}

void TFormExpDoc::Refresh() {
  if (refreshing_) return;
  RefreshSaveAsTarget(view_);
  showView();
}

void InstallSaveAsKindForm() {
  static save_as_other_kind_form::Window window;  // the window, installed once for the run
  InstallSaveAsKindWindow(&window);
}

}  // namespace entry
