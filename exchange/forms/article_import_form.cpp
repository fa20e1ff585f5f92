/*
 * Shows the dialog that imports new articles from a text file or updates existing ones, the import
 * flag choosing the captions and the visible options. Show copies the request's parameters into
 * the widgets and Collect copies them back, while cells of the field grid are written to the
 * layout as they are edited. Loading a parameter file runs Collect, the load and Show in that
 * order; the import button runs Collect, the import and the save, then closes the form.
 * InstallArticleImportForm registers the function that opens it.
 */
#include "exchange/forms/article_import_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "exchange/text_import_files.h"

namespace exchange {

// The request is held by reference and must outlive the form. Both modes share the same widgets,
// and RefreshShown hides those that belong to importing only.
TFormImportaDati::TFormImportaDati(ArticleImportWindowRequest& request, QWidget* parent)
    : QDialog(parent), r_(request) {
  const bool import = r_.parameters.import;
  setWindowTitle(core::TranslateText(import ? QStringLiteral("Importa Nuovi Articoli")
                                            : QStringLiteral("Aggiorna Prezzi/Dati Articoli")));
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  PageControl1 = new QTabWidget(this);

  // Created without a parent because addTab hands the page to the tab widget, which then owns it;
  // the same holds for the grid.
  auto* page = new QWidget;
  Label_Mode1 = new QLabel(import ? QStringLiteral("Consente di importare gli articoli nuovi")
                                  : QStringLiteral("Consente di aggiornare i prezzi o gli altri dati"),
                           page);
  Label_Mode2 = new QLabel(import ? QStringLiteral("(cioè non in archivio) da un file di testo")
                                  : QStringLiteral("degli articoli ricercati leggendoli da un file di testo"),
                           page);
  auto* fileLabel = new QLabel(QStringLiteral("Nome dell'archivio su disco da cui leggere i dati"), page);
  Edit1 = new QLineEdit(page);
  Button_Scegli = new QPushButton(QStringLiteral("Scegli"), page);
  Label_Lines = new QLabel(page);
  RadioGroup2 = core::NewRadioGroup(
      QStringLiteral(" Controlla gli articoli utilizzando ... "),
      {QStringLiteral("Codice articolo"), QStringLiteral("Codice Fornitore"), QStringLiteral("Codice a Barre")},
      CheckByButtons, page);
  CheckBox1 = new QCheckBox(
      QStringLiteral("Inizializzare il codice dei nuovi articoli aggiungendo un eventuale prefisso"), page);
  Label_Edit2 = new QLabel(QStringLiteral("eventuale prefisso da aggiungere"), page);
  Edit2 = new QLineEdit(page);
  CheckBox2 = new QCheckBox(QStringLiteral("Chiedere conferma per ogni articolo"), page);
  CheckBox3 = new QCheckBox(QStringLiteral("Salta le prime"), page);
  SpinEdit1 = new QSpinBox(page);
  // The default maximum of 99 would cut a larger stored count when Show sets it.
  SpinEdit1->setRange(0, 999999);
  auto* paramLabel = new QLabel(QStringLiteral("Nome file parametri"), page);
  Edit4 = new QLineEdit(page);
  Button_Cambia = new QPushButton(QStringLiteral("Cambia"), page);
  Button_Salva = new QPushButton(QStringLiteral("Salva"), page);

  auto* grid = new QGridLayout(page);
  grid->addWidget(Label_Mode1, 0, 0, 1, 4);
  grid->addWidget(Label_Mode2, 1, 0, 1, 4);
  grid->addWidget(fileLabel, 2, 0, 1, 4);
  grid->addWidget(Edit1, 3, 0, 1, 3);
  grid->addWidget(Button_Scegli, 3, 3);
  grid->addWidget(Label_Lines, 4, 0, 1, 4);
  grid->addWidget(RadioGroup2, 5, 0, 1, 4);
  grid->addWidget(CheckBox1, 6, 0, 1, 4);
  grid->addWidget(Label_Edit2, 7, 0);
  grid->addWidget(Edit2, 7, 1, 1, 3);
  grid->addWidget(CheckBox2, 8, 0, 1, 4);
  auto* skip = new QHBoxLayout;
  skip->addWidget(CheckBox3);
  skip->addWidget(SpinEdit1);
  skip->addWidget(new QLabel(QStringLiteral("righe"), page));
  skip->addStretch(1);
  grid->addLayout(skip, 9, 0, 1, 4);
  grid->addWidget(paramLabel, 10, 0);
  grid->addWidget(Edit4, 10, 1);
  grid->addWidget(Button_Cambia, 10, 2);
  grid->addWidget(Button_Salva, 10, 3);
  grid->setRowStretch(11, 1);
  grid->setColumnStretch(1, 1);
  PageControl1->addTab(page, QStringLiteral("Archivio"));

  // The column titles are fixed here from the layout, while Show sets the rows. The grid is
  // editable as a whole, and Show locks single cells.
  StringGrid1 = core::NewGrid({.titles = r_.parameters.layout.columns.titles, .readOnly = false, .stretchLast = true});
  PageControl1->addTab(StringGrid1, QStringLiteral("Campi"));

  BitBtn_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn_Importa = new QPushButton(QStringLiteral("Importa"), this);
  BitBtn_Help = new QPushButton(QStringLiteral("Help"), this);
  Label_Run = new QLabel(this);
  Label_Line = new QLabel(this);
  // A price list's line is long: the label takes the room left, never widening the window.
  Label_Line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn_Help);
  buttons->addWidget(Label_Line, 1);
  buttons->addWidget(Label_Run);
  buttons->addWidget(BitBtn_Importa);
  buttons->addWidget(BitBtn_Annulla);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);

  connect(Button_Scegli, &QPushButton::clicked, this, &TFormImportaDati::ScegliClick);
  connect(Button_Cambia, &QPushButton::clicked, this, &TFormImportaDati::CambiaClick);
  connect(Button_Salva, &QPushButton::clicked, this, &TFormImportaDati::SalvaClick);
  connect(BitBtn_Importa, &QPushButton::clicked, this, &TFormImportaDati::ImportaClick);
  // Cancelling skips Collect, so changes on the first page are dropped, apart from the parameter
  // file name stored on finished. Grid cells already edited stay changed in the request.
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this, [import] {
    core::ShowHelpPage(import ? QStringLiteral("anagrafica\\importa_articoli.html")
                              : QStringLiteral("anagrafica\\aggiorna_prezzi.html"));
  });
  // These two signals also fire while Show fills the widgets. That does no harm, as RefreshShown
  // only reads widgets and sets visibility.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { RefreshShown(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { RefreshShown(); });
  // A typed cell's check (its box among them) runs once its editor is closed.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Filling the grid raises cellChanged as well; without this test each cell set by Show would
    // be treated as an edit by the user.
    if (filling_) return;
    // Row and column are captured by value because the call is deferred. The cell's text is read
    // when it runs, so EditLayoutCell gets the text the cell holds by then.
    core::RunAfterCellCommit(*StringGrid1, [this, row, column] {
      EditLayoutCell(r_.parameters.layout, row, column, StringGrid1->item(row, column)->text());
    });
  });
  // Enter in a typed cell leaves the cursor on it, as Qt's own does, once the cell is written and
  // its rules have run; Enter on the grid stays Qt's.
  core::InstallCellCommit(*StringGrid1, core::EnterStaysOnCell);
  // However the window closes, the name typed in "Nome file parametri" is the one remembered.
  connect(this, &QDialog::finished, this, [this] { r_.parameters.parameterFile = Edit4->text(); });
  Show();
  resize(760, 560);
  core::InvioPressesNothing(*this);
}

// Fills the form from the parameters, at opening and again after a parameter file is loaded. It
// overwrites what is typed, so a caller that wants to keep the entries must call Collect first.
void TFormImportaDati::Show() {
  const ArticleImportParameters& p = r_.parameters;
  filling_ = true;
  Edit1->setText(p.dataFile);
  // checkBy must be the id of one of the group's buttons, since button() returns null for any
  // other and the result is used directly.
  CheckByButtons->button(p.checkBy)->setChecked(true);
  CheckBox1->setChecked(p.prefixOn);
  Edit2->setText(p.prefix);
  CheckBox2->setChecked(p.confirmEach);
  CheckBox3->setChecked(p.skipFirst);
  SpinEdit1->setValue(p.skipLines);
  Edit4->setText(p.parameterFile);
  // Setting the count first drops leftover rows when the new layout is shorter: going from 20 rows
  // to 12 removes the last 8.
  StringGrid1->setRowCount(int(p.layout.rows.size()));
  for (int row = 0; row < p.layout.rows.size(); ++row)
    for (int column = 0; column < p.layout.columns.roles.size(); ++column) {
      auto* item = new QTableWidgetItem(p.layout.rows[row].value(column));
      // Columns 0 and 1 can be read but not edited; editing starts at column 2.
      if (column < 2) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      StringGrid1->setItem(row, column, item);
    }
  StringGrid1->resizeColumnsToContents();
  filling_ = false;
  // Called explicitly because toggled and textChanged stay silent when a value is set to what it
  // already was, for example an empty file name at opening.
  RefreshShown();
}

// The prefix field needs both the import mode and its check box, so updating hides it even if the
// stored flag is on. The import button stays hidden until a file name is entered, which keeps a
// run from starting without one.
void TFormImportaDati::RefreshShown() {
  const bool import = r_.parameters.import;
  CheckBox1->setVisible(import);
  Label_Edit2->setVisible(import && CheckBox1->isChecked());
  Edit2->setVisible(import && CheckBox1->isChecked());
  BitBtn_Importa->setVisible(!core::IsBlank(Edit1->text()));
}

// The grid is not read here because its cells reach the layout through EditLayoutCell. Values are
// taken even from hidden or switched-off options, so a skip count of 5 is kept while "Salta le
// prime" is off.
void TFormImportaDati::Collect() {
  ArticleImportParameters& p = r_.parameters;
  p.dataFile = Edit1->text();
  // checkedId is -1 when no button is selected, and qMax turns that into 0.
  p.checkBy = qMax(0, CheckByButtons->checkedId());
  p.prefixOn = CheckBox1->isChecked();
  p.prefix = Edit2->text();
  p.confirmEach = CheckBox2->isChecked();
  p.skipFirst = CheckBox3->isChecked();
  p.skipLines = SpinEdit1->value();
  p.parameterFile = Edit4->text();
}

// An empty answer leaves the field and the count untouched. Setting the name also makes the import
// button appear, through textChanged. A count of 120 shows "Articoli da leggere 120"; zero or less
// clears the label so the previous file's count does not remain.
void TFormImportaDati::ScegliClick() {
  const QString chosen = ChooseImportDataFile(Edit1->text());
  if (chosen.isEmpty()) return;
  Edit1->setText(chosen);
  const int count = CountDataLines(chosen);
  Label_Lines->setText(count > 0 ? QStringLiteral("Articoli da leggere ") + QString::number(count) : QString());
}

void TFormImportaDati::CambiaClick() {
  const QString chosen = core::Ui().chooseOpenFile({QStringLiteral("File parametri"), core::InSysFolder(QString()),
                                                    QString(), QStringLiteral("File parametri (*.ida)")});
  if (chosen.isEmpty()) return;
  // Collect runs before the load so that a value the load leaves alone keeps what the user typed
  // when Show repaints the form. The new name must be set after it, as Collect would put the old
  // one back from Edit4.
  Collect();
  // Folder and last extension are dropped: "listino.2.ida" becomes "listino.2".
  r_.parameters.parameterFile = QFileInfo(chosen).completeBaseName();
  LoadArticleImportParameters(r_.parameters);
  Show();
}

// Collect makes the save include what is on screen, the file name in Edit4 among it. The form
// stays open.
void TFormImportaDati::SalvaClick() {
  Collect();
  SaveArticleImportParameters(r_.parameters);
}

// The parameters are collected before the run, which works from them and not from the widgets, and
// are saved once it returns. accept comes last because the progress callback writes to this form's
// labels.
void TFormImportaDati::ImportaClick() {
  Collect();
  // The line being read and its count stay in sight, above all while a confirmation is asked.
  RunArticleImport(r_.archive, r_.parameters, [this](const QString& line, int count) {
    Label_Line->setText(line.trimmed());
    Label_Run->setText(QStringLiteral("Letta riga N. ") + QString::number(count));
  });
  SaveArticleImportParameters(r_.parameters);
  accept();
}

void InstallArticleImportForm() {
  // The function captures nothing, so it can be kept for the life of the program. The form takes
  // the request by reference and exec blocks, so the caller sees the edited parameters when the
  // call returns.
  ArticleImportWindow() = [](ArticleImportWindowRequest& request) {
    TFormImportaDati form(request);
    form.exec();
  };
}

}  // namespace exchange
