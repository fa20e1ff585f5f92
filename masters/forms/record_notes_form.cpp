// The record notes window.
#include "masters/forms/record_notes_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/grid_utilities.h"
#include "core/value_tables.h"
#include "masters/forms/table_form_widgets.h"

namespace masters {

namespace record_notes_form {

// Each run builds a new window on the stack, so no text, zoom or saved flag passes from one
// record's notes to the next. exec blocks until the window closes, and Result then reads the
// editor while the form still exists.
class RecordNotesFormEditor : public NotesEditor {
 public:
  NotesEditorResult run(const NotesEditorRequest& request) override {
    TFormArNote form;
    form.Prepare(request);
    form.exec();
    return form.Result();
  }
};

}  // namespace record_notes_form

TFormArNote::TFormArNote(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormArNote"));
  setWindowTitle(QStringLiteral("Note"));
  resize(700, 420);
  NuovoRichEdit = new QTextEdit;
  NuovoRichEdit->setAcceptRichText(false);
  NuovoRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The font size before any zoom. setZoom always computes from it, so repeated steps in and out
  // do not pile up rounding.
  basePointSize_ = NuovoRichEdit->font().pointSize();

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));
  Label1 = new QLabel(QStringLiteral("A V V I S O"));
  Label2 = new QLabel(QStringLiteral("A V V I S O"));
  // Both warning labels start hidden; Prepare shows them when the request is a warning.
  for (QLabel* l : {Label1, Label2}) {
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    l->hide();
  }
  BitBtn1 = MakePushButton(QStringLiteral("&OK"), QStringLiteral("Salva le Note ed esce"));
  BitBtn2 = MakePushButton(QStringLiteral("Annulla"), QStringLiteral("Esce senza salvare le Note"));
  BitBtn3 = MakePushButton(QStringLiteral("Copia in"), QStringLiteral("Copia in Appunti"));
  BitBtn4 = MakePushButton(QStringLiteral("Incolla da"), QStringLiteral("Incolla da Appunti"));
  BitBtn5 = MakePushButton(QStringLiteral("Stampa"), QStringLiteral("Stampa le Note"));
  SpeedButton2 =
      MakeToolButton(QStringLiteral("Frasi"), QStringLiteral("Visualizza la tabella con delle frasi di default"));
  Button_Ridc = MakeToolButton(QStringLiteral("-"), QStringLiteral("Zoom -"));
  Button_Ingr = MakeToolButton(QStringLiteral("+"), QStringLiteral("Zoom +"));
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(6, 6, 6, 6);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn4, BitBtn5, SpeedButton2, Button_Ridc, Button_Ingr})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(Label1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(Label2);
  buttons->addStretch(1);
  core::StackPanels(*this, {NuovoRichEdit, Panel1}, NuovoRichEdit);

  // Only this button sets saved_. Annulla and closing the window leave it false, and Result hands
  // back the edited text in either case, so the flag alone separates saving from leaving.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    saved_ = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(Button_Ingr, &QToolButton::clicked, this, [this] { setZoom(zoom_ + 20); });
  // The test is made before the step: from 100 the zoom goes to 80, 60 and 40 and then stays at
  // 40.
  connect(Button_Ridc, &QToolButton::clicked, this, [this] {
    if (zoom_ > 40) setZoom(zoom_ - 20);
  });
  core::InvioPresses(*this, *BitBtn1);
}

// Must run before exec: it loads the request into the editor and decides between editing and the
// read-only warning.
void TFormArNote::Prepare(const NotesEditorRequest& request) {
  archive_ = request.archive;
  setWindowTitle(request.caption);
  NuovoRichEdit->setPlainText(request.lines.join(QLatin1Char('\n')));
  // A colour of zero keeps the editor's normal background. Other values are Windows colours, made
  // a little lighter so that the text stays readable on them.
  if (request.colour != 0) {
    const QColor lighter = core::ColourFromWindows(int(request.colour)).lighter(112);
    NuovoRichEdit->setStyleSheet(QStringLiteral("QTextEdit { background: %1; }").arg(lighter.name()));
  }
  const bool warning = request.warning;
  NuovoRichEdit->setReadOnly(warning);
  Label1->setVisible(warning);
  Label2->setVisible(warning);
  // A warning leaves BitBtn2 as the one visible button, since there is nothing to save, paste or
  // print.
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn1, BitBtn3, BitBtn4, BitBtn5, SpeedButton2, Button_Ridc, Button_Ingr})
    w->setVisible(!warning);
  // The warning is read and closed: Invio presses "Chiudi", focused, as it presses "OK" while editing.
  core::InvioPresses(*this, warning ? *BitBtn2 : *BitBtn1);
  if (warning) {
    BitBtn2->setText(QStringLiteral("Chiudi"));
    BitBtn2->setFocus();
  } else {
    NuovoRichEdit->setFocus();
  }
  // A zoom of zero or less means none was kept for these notes, and the window stays at its
  // initial 100.
  if (request.zoom > 0) setZoom(request.zoom);
}

// Lines are split at each newline with the empty ones kept, so blank lines survive the round trip
// through Prepare. An empty editor gives one empty line, not an empty list.
NotesEditorResult TFormArNote::Result() const {
  return {saved_, NuovoRichEdit->toPlainText().split(QLatin1Char('\n')), zoom_};
}

// The division is between integers: a base of 10 at zoom 120 gives 12, while a base of 9 at zoom
// 40 gives 3, which is raised to the minimum of 4.
void TFormArNote::setZoom(int zoom) {
  zoom_ = zoom;
  QFont f = NuovoRichEdit->font();
  f.setPointSize(std::max(4, basePointSize_ * zoom / 100));
  NuovoRichEdit->setFont(f);
}

void TFormArNote::BitBtn3Click() { CopyNotesToTransferFile(NuovoRichEdit->toPlainText().split(QLatin1Char('\n'))); }

// The text read replaces the whole content of the editor. When the read returns false the notes
// stay as they are.
void TFormArNote::BitBtn4Click() {
  QStringList lines;
  if (ReadNotesTransferFile(lines)) NuovoRichEdit->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormArNote::BitBtn5Click() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  printer.setDocName(QStringLiteral("Stampa"));
  // QTextEdit::print returns nothing, so the callback itself reports true once the document has
  // been sent. It captures by reference, which holds because printer lives until the end of this
  // method.
  core::PrintOnPrinter(printer, [&] {
    NuovoRichEdit->print(&printer);
    return true;
  });
}

void TFormArNote::SpeedButton2Click() {
  // The phrases table is chosen by archive, so without one there is nothing to offer.
  if (archive_ == nullptr) return;
  core::ValueTableRequest request;
  request.title = QStringLiteral("Annotazioni");
  request.tableName = NotePhrasesTable(archive_);
  request.inSysFolder = true;
  QString phrase;
  core::PickSysTableValueFirstField(request, phrase);
  // The flag tells a real choice from a window closed without one; a blank phrase is dropped too,
  // or two bare spaces would be inserted.
  if (!core::ValueTables().TableChoiceMade || phrase.trimmed().isEmpty()) return;
  // Goes in at the cursor, in place of a selection if there is one; the spaces keep the phrase
  // apart from the words around it.
  NuovoRichEdit->insertPlainText(QLatin1Char(' ') + phrase + QLatin1Char(' '));
}

void InstallRecordNotesForm() {
  // Static because InstallNotesEditor receives its address, which must stay valid after this
  // function returns.
  static record_notes_form::RecordNotesFormEditor editor;  // the window, installed once for the run
  InstallNotesEditor(&editor);
}

}  // namespace masters
