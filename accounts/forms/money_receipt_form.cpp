// The money receipt window.
#include "accounts/forms/money_receipt_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/amount_in_words.h"
#include "core/custom_parameters_state.h"
#include "core/date_text_parse.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_value.h"
#include "masters/forms/table_form_widgets.h"
#include "printing/document_print_engine.h"
#include "printing/page_preview.h"
#include "printing/printing_services.h"
#include "storage/archive_tool_hooks.h"

namespace accounts {

// Runs the dialog in which a money receipt is numbered, filled in, previewed, printed or saved as
// PDF. The constructor loads the controls from the request, and from then on the controls hold the
// state: data() reads them back into a ReceiptData, which print() turns into a document for the
// layout engine. refreshAmount() keeps the amount and its wording in step, and refreshButtons()
// ties the output buttons to the layout name. That name outlives the window in the customisation
// settings, read on opening and written back on closing.
TFormRicevuta::TFormRicevuta(const MoneyReceiptRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRicevuta"));
  setWindowTitle(QStringLiteral("Ricevuta"));
  Spin_Numero = new QSpinBox;
  // The range must be set before the value: a new QSpinBox goes from 0 to 99 and would cut a
  // receipt number such as 150 down to 99.
  Spin_Numero->setRange(0, 999999);
  Spin_Numero->setValue(TakeReceiptNumber(request.year));
  Edit_Data =
      new core::TypedDateEdit(core::DateText(request.day, request.month, request.year), core::EmptyTypedDate::Today);
  // A request with fewer than four names leaves the remaining lines empty, since value() returns
  // an empty string past the end; names after the fourth are not shown.
  for (int i = 0; i < 4; ++i) Edit_Nome[i] = new QLineEdit(request.names.value(i).trimmed());
  Edit_Importo = new QLineEdit(core::FormatNumber(core::SystemData().AmountFormat, false, request.amount));
  Label_Lettere = new QLabel;
  Memo_Per = new QPlainTextEdit(request.purpose);
  Edit_Modulo = new QLineEdit(core::Customisation().ReceiptLayoutName);
  Button_Aggiorna = masters::MakePushButton(QStringLiteral("Aggiorna numero progressivo"));
  Button_Aggiorna->setVisible(false);
  Button_Anteprima = masters::MakePushButton(QStringLiteral("Anteprima"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"));
  Button_Pdf = masters::MakePushButton(QStringLiteral("-> PDF"));
  Button_Sfoglia = masters::MakePushButton(QStringLiteral("Sfoglia ..."));
  Button_ModModulo = masters::MakePushButton(QStringLiteral("Modifica"));
  Button_Chiudi = masters::MakePushButton(QStringLiteral("Chiudi"));
  Button_Leggi = masters::MakePushButton(QStringLiteral("Leggi"));
  Button_Calc = masters::MakePushButton(QStringLiteral("Calc."), QStringLiteral("Calcolatrice"));
  Button_Salva = masters::MakePushButton(QStringLiteral("Salva"));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Ricevuta N.")), 0, 0);
  grid->addWidget(Spin_Numero, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("del")), 0, 2);
  grid->addWidget(Edit_Data, 0, 3);
  grid->addWidget(Button_Aggiorna, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("Ricevo da")), 1, 0);
  for (int i = 0; i < 4; ++i) grid->addWidget(Edit_Nome[i], 1 + i, 1, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("La somma di €")), 5, 0);
  grid->addWidget(Edit_Importo, 5, 1);
  grid->addWidget(Label_Lettere, 5, 2, 1, 3);
  grid->addWidget(Button_Calc, 5, 5);
  grid->addWidget(new QLabel(QStringLiteral(" Per ")), 6, 0);
  grid->addWidget(Memo_Per, 6, 1, 1, 4);
  auto* purposeFiles = new QVBoxLayout;
  purposeFiles->addWidget(Button_Leggi);
  purposeFiles->addWidget(Button_Salva);
  purposeFiles->addStretch(1);
  grid->addLayout(purposeFiles, 6, 5);
  grid->addWidget(new QLabel(QStringLiteral(" Modulo di stampa ")), 7, 0);
  grid->addWidget(Edit_Modulo, 7, 1, 1, 2);
  grid->addWidget(Button_Sfoglia, 7, 3);
  grid->addWidget(Button_ModModulo, 7, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {Button_Anteprima, Button_Stampa, Button_Pdf, Button_Chiudi}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  // Run once by hand because no signal is connected yet: this writes the amount in words and sets
  // the buttons for the layout name loaded above.
  refreshAmount();
  refreshButtons();
  // Connected after the starting number was set, so only a later change reveals the button.
  // Nothing hides it again while the window is open.
  connect(Spin_Numero, &QSpinBox::valueChanged, this, [this] { Button_Aggiorna->setVisible(true); });
  connect(Button_Aggiorna, &QPushButton::clicked, this, [this] {
    quint16 d = 0, m = 0, y = 0;
    // The year comes from the date field, not from the request, so changing the date to another
    // year updates that year's number. If the date cannot be read, nothing is stored.
    if (Edit_Data->readDate(d, m, y)) UpdateReceiptNumber(Spin_Numero->value(), y);
  });
  connect(Edit_Importo, &QLineEdit::editingFinished, this, [this] { refreshAmount(); });
  connect(Button_Calc, &QPushButton::clicked, this, [this] {
    QString result;
    storage::OpenCalculator(Edit_Importo->text(), true, result);
    // An empty result leaves the amount as it was.
    if (result.isEmpty()) return;
    Edit_Importo->setText(result);
    // setText() does not emit editingFinished, so the wording must be refreshed here. For the same
    // reason refreshAmount() can rewrite the field without calling itself again.
    refreshAmount();
  });
  connect(Edit_Modulo, &QLineEdit::textChanged, this, [this] { refreshButtons(); });
  connect(Button_Anteprima, &QPushButton::clicked, this, [this] { print(printing::LayoutOutput::Preview); });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] { print(printing::LayoutOutput::Printer); });
  connect(Button_Pdf, &QPushButton::clicked, this, [this] { print(printing::LayoutOutput::PdfFile); });
  connect(Button_Sfoglia, &QPushButton::clicked, this, [this] {
    QString layout = Edit_Modulo->text();
    // Setting the text fires textChanged, which brings the output buttons up to date through
    // refreshButtons().
    if (printing::ChoosePdpLayout(layout, false)) Edit_Modulo->setText(layout);
  });
  // A receipt layout (use 2): the document kind's question labels are left as they are.
  connect(Button_ModModulo, &QPushButton::clicked, this,
          [this] { printing::EditPdpLayout(Edit_Modulo->text(), QStringLiteral("Pdp"), 2, 0, 0, true); });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  const QString textFilter = QStringLiteral("File di testo|*.txt|Tutti i file|*.*");
  connect(Button_Leggi, &QPushButton::clicked, this, [this, textFilter] {
    if (core::ChooseFileName({.title = QStringLiteral("Leggi"), .filter = textFilter}))
      loadPurpose(core::FileDialogs().ChosenFileName);
  });
  connect(Button_Salva, &QPushButton::clicked, this, [this, textFilter] {
    if (core::ChooseFileName({.title = QStringLiteral("Salva"), .filter = textFilter, .save = true}))
      savePurpose(core::FileDialogs().ChosenFileName);
  });
  // finished is emitted on both accept and reject, so the layout name is kept even when the window
  // is closed with Esc.
  connect(this, &QDialog::finished, this, [this] { core::Customisation().ReceiptLayoutName = Edit_Modulo->text(); });
  core::InvioPressesNothing(*this);
  // The user goes on with the purpose, the one field he usually writes.
  Memo_Per->setFocus();
}

// Reads the controls as they stand, without checking them. An invalid date gives day, month and
// year 0, which is why print() tests the date before calling this.
ReceiptData TFormRicevuta::data() const {
  ReceiptData r;
  r.number = Spin_Numero->value();
  const QDate date = Edit_Data->date();
  r.day = date.day();
  r.month = date.month();
  r.year = date.year();
  // All four lines go in, empty ones too, so each name keeps its position in the list.
  for (QLineEdit* e : Edit_Nome) r.names << e->text();
  r.amount = core::TextToFloatDef0(Edit_Importo->text(), core::SystemData().AmountFormat);
  // Taken from the label, not worked out again, so it is as current as the last refreshAmount().
  r.amountInWords = Label_Lettere->text();
  // Blank lines are kept: "a", an empty line and "b" give three entries, and an empty purpose
  // gives one empty entry.
  r.purpose = Memo_Per->toPlainText().split(QLatin1Char('\n'));
  return r;
}

// Replaces the whole purpose with the file's lines; if reading fails, the text already typed
// stays.
bool TFormRicevuta::loadPurpose(const QString& path) {
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::ShowError(QStringLiteral("Impossibile leggere il file ") + path);
    return false;
  }
  Memo_Per->setPlainText(lines.join(QLatin1Char('\n')));
  return true;
}

bool TFormRicevuta::savePurpose(const QString& path) {
  // A name without extension becomes a text file.
  const QString name = core::AddExtensionIfMissing(path, QStringLiteral("txt"));
  if (core::WriteTextLines(name, Memo_Per->toPlainText().split(QLatin1Char('\n')))) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + name);
  return false;
}

// Parses the field once, then writes both the formatted figure and the wording from that same
// number, so the two cannot come from different inputs.
void TFormRicevuta::refreshAmount() {
  const int format = core::SystemData().AmountFormat;
  const double amount = core::TextToFloatOrWarn(Edit_Importo->text(), format);
  Edit_Importo->setText(core::FormatNumber(format, false, amount));
  Label_Lettere->setText(core::AmountInWords(format, 0, amount));
}

// Without a layout name there is nothing to print with or edit. The browse button is left out of
// the list so that a layout can still be chosen.
void TFormRicevuta::refreshButtons() {
  const bool filled = core::IsFilled(Edit_Modulo->text());
  for (QPushButton* b : {Button_Anteprima, Button_Stampa, Button_Pdf, Button_ModModulo}) b->setEnabled(filled);
}

void TFormRicevuta::print(printing::LayoutOutput output) {
  quint16 d = 0, m = 0, y = 0;
  if (!Edit_Data->readDate(d, m, y)) return;
  const ReceiptData r = data();
  QString pdfName;
  if (output == printing::LayoutOutput::PdfFile) {
    core::AskPdfFileName(ReceiptPdfName(r.number, r.names.value(0)), pdfName);
    // No file name means the PDF is given up before any document is built.
    if (pdfName.isEmpty()) return;
  }
  QString layout = Edit_Modulo->text();
  const qsizetype dot = layout.lastIndexOf(QLatin1Char('.'));
  // Whatever extension was typed is replaced: "Modulo.txt" and "Modulo" both become "Modulo.Pdp".
  // With no dot lastIndexOf() gives -1, and a dot in first place is not taken as the start of an
  // extension.
  layout = (dot > 0 ? layout.left(dot) : layout) + QStringLiteral(".Pdp");
  documents::Document receipt = ReceiptDocument(r);
  // Built before the print call because the receipt is moved away there and its head can no longer
  // be read. The year is cut to its last two digits, 2024 giving 24.
  const QString imageName =
      QStringLiteral("Buono ") + receipt.head().ALFN_FATT2 + u'-' + core::IntToTwoDigitsGrouped(y % 100);
  if (!printing::PrintDocumentValueWithLayout(std::move(receipt), layout, output, pdfName,
                                              printing::LayoutCaller::MoneyReceipt))
    return;
  if (output == printing::LayoutOutput::PdfFile) return core::OfferToOpenCreatedFile(pdfName, QString());
  // Printer output ends here; only a preview goes on to open the window below.
  if (output != printing::LayoutOutput::Preview) return;
  // A receipt layout (use 2), edited from the field double-clicked, as "Modifica" edits it.
  printing::ShowDocumentPreviewAndEdit(imageName, Edit_Modulo->text(), 2, true);
}

}  // namespace accounts
