// The settings search window.
#include "setup/forms/settings_search_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/forms/window_colours_form.h"
#include "core/routine_calls.h"
#include "core/window_colours.h"
#include "setup/setup_services.h"

namespace setup {

namespace settings_search_form {

// Lets the user find a setting by one or two pieces of text and shows where it is located. Each
// edit in the search boxes filters the lines given to the constructor and refills the visible list
// together with a parallel list of whole lines. Choosing a row looks up its line by the same index
// and shows the result, with a button for the system data when the result calls for it. The two
// lists must therefore change together.
class Window : public SettingsSearchWindow {
 public:
  void run(const QStringList& lines) override {
    TFormRicParam form(lines);
    form.Edit_Cerca1->setFocus();
    form.exec();
  }
};

}  // namespace settings_search_form

TFormRicParam::TFormRicParam(const QStringList& lines, QWidget* parent) : QDialog(parent), Memo_Cerca(lines) {
  setObjectName(QStringLiteral("FormRicParam"));
  setWindowTitle(QStringLiteral("Ricerca Parametro"));
  resize(620, 520);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Frase o parola contenuta nel parametro da ricercare"), this));
  Edit_Cerca1 = new QLineEdit(this);
  Edit_Cerca1->setPlaceholderText(QStringLiteral("Cerca ..."));
  layout->addWidget(Edit_Cerca1);
  auto* second = new QHBoxLayout;
  Label_Cerca2 = new QLabel(QStringLiteral("Cerca anche ..."), this);
  Edit_Cerca2 = new QLineEdit(this);
  Edit_Cerca2->setPlaceholderText(QStringLiteral("Cerca ..."));
  second->addWidget(Label_Cerca2);
  second->addWidget(Edit_Cerca2, 1);
  layout->addLayout(second);
  // The second box stays hidden until the first holds some text; Edit_Cerca1Change shows both
  // widgets.
  Label_Cerca2->hide();
  Edit_Cerca2->hide();
  ListBox_Cerca = new QListWidget(this);
  layout->addWidget(ListBox_Cerca, 1);
  Panel_Ris = new QWidget(this);
  auto* result = new QVBoxLayout(Panel_Ris);
  result->setContentsMargins(0, 0, 0, 0);
  GroupBox_Ris = new QGroupBox(QStringLiteral(" Ubicazione del parametro ricercato "), Panel_Ris);
  auto* group = new QVBoxLayout(GroupBox_Ris);
  Memo_Ris = new QPlainTextEdit(GroupBox_Ris);
  Memo_Ris->setReadOnly(true);
  // Room for five lines of text in the current font, plus 12 pixels.
  Memo_Ris->setFixedHeight(Memo_Ris->fontMetrics().lineSpacing() * 5 + 12);
  group->addWidget(Memo_Ris);
  result->addWidget(GroupBox_Ris);
  layout->addWidget(Panel_Ris);
  Panel_Ris->hide();
  auto* panel = new QWidget(this);
  core::PaintBackground(*panel, core::WindowColours().PanelColor);
  auto* buttons = new QHBoxLayout(panel);
  Button_DatSys = new QPushButton(QStringLiteral("Dati Sistema"), panel);
  Button_DatSys->setToolTip(
      QStringLiteral("Consente di visualizzare e modificare i parametri globali relativi al programma "));
  Button_DatSys->hide();
  BitBtn1 = new QPushButton(QStringLiteral("OK"), panel);
  BitBtn1->hide();
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), panel);
  buttons->addWidget(Button_DatSys);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addWidget(panel);
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  connect(Edit_Cerca1, &QLineEdit::textChanged, this, &TFormRicParam::Edit_Cerca1Change);
  connect(Edit_Cerca2, &QLineEdit::textChanged, this, &TFormRicParam::Edit_Cerca1Change);
  // The action given to both boxes filters again first, so the match it opens belongs to the texts
  // as they are now.
  for (QLineEdit* box : {Edit_Cerca1, Edit_Cerca2})
    core::MakeSearchBox(*box, [this] {
      Edit_Cerca1Change();
      core::OpenFirstMatch(*ListBox_Cerca, [this](int row) { ListBox_CercaClick(row); });
    });
  connect(ListBox_Cerca, &QListWidget::currentRowChanged, this, &TFormRicParam::ListBox_CercaClick);
  connect(Button_DatSys, &QPushButton::clicked, this, &TFormRicParam::Button_DatSysClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *Button_DatSys);
  core::InvioFromListsPresses(*this);  // a result chosen in the list is opened by Invio
}

void TFormRicParam::Edit_Cerca1Change() {
  // Spaces alone count as empty.
  const bool filled = !Edit_Cerca1->text().trimmed().isEmpty();
  Label_Cerca2->setVisible(filled);
  Edit_Cerca2->setVisible(filled);
  if (filled) {
    // Without the blocker, clearing the list could emit currentRowChanged and call
    // ListBox_CercaClick while the two lists are out of step.
    const QSignalBlocker quiet(ListBox_Cerca);
    ListBox_Cerca->clear();
    ListBox_CercaInt.clear();
    for (const SettingsSearchHit& hit : FilterSettingsSearch(Memo_Cerca, Edit_Cerca1->text(), Edit_Cerca2->text())) {
      ListBox_Cerca->addItem(hit.caption.trimmed());
      // Row n of the visible list belongs to entry n here, so each hit adds exactly one item to
      // both. The caption is trimmed for display; the line is kept as found.
      ListBox_CercaInt.append(hit.line);
    }
  }
  // The location shown belonged to a row of the earlier list, so it is cleared after each edit.
  Memo_Ris->clear();
}

void TFormRicParam::ListBox_CercaClick(int row) {
  // The row is -1 when the list has no current item; it is tested before being used as an index.
  if (row < 0 || row >= ListBox_CercaInt.size()) {
    Memo_Ris->clear();
    return;
  }
  const SettingsSearchResult result = ShowSettingsSearchResult(ListBox_CercaInt.at(row));
  Memo_Ris->setPlainText(result.memo.join(QLatin1Char('\n')));
  Panel_Ris->show();
  // The button needs both conditions: a result of kind 1 with an empty memo leaves it hidden, as
  // does another kind with text.
  Button_DatSys->setVisible(result.kind == 1 && !Memo_Ris->toPlainText().isEmpty());
}

void TFormRicParam::Button_DatSysClick() {
  // The menu's own command: the main window follows what the dialog saved, as after the menu.
  core::calls::RunSystemDataCommand();
  // The search window closes only after the command has returned.
  reject();
}

// The static object keeps the installed pointer valid for later searches; each run builds a new
// dialog from the lines it receives.
void InstallSettingsSearchForm() {
  static settings_search_form::Window window;  // the window, installed once for the run
  InstallSettingsSearchWindow(&window);
}

}  // namespace setup
