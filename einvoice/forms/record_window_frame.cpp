// The frame of the record windows.
#include "einvoice/forms/record_window_frame.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "core/file_dialogs.h"
#include "core/form_page_help_hook.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/forms/window_position_keeper.h"
#include "core/help_window.h"
#include "core/question_box.h"
#include "core/window_colours.h"
#include "einvoice/life_cycle_window.h"

namespace einvoice {

// Builds the common body of the record windows and handles their saving, closing and side help. A
// derived constructor fills it in order: addPhase for a panel, addField and addFileRow into its
// grid, then finishPanels once, with layoutPanels called whenever the ticks may have changed. The
// record itself stays outside the frame, which reaches it through the save and unchanged hooks.
// Tagged controls pass their mouse events to eventFilter, which reads the page number from the
// control, and closing ends in reject, which settles unsaved changes and keeps the window's
// position.
RecordWindowFrame::RecordWindowFrame(const QString& formName, RecordWindowHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)), formName_(formName), helpPrefix_(formName.mid(1)) {
  setObjectName(formName);
  core::HelpPanel().LoadedHelpPage = -3;  // the first page asked for always loads
  setWindowTitle(QStringLiteral("Dati relativi all’emissione e archiviazione del documento"));
  auto* layout = new QVBoxLayout(this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  auto* content = new QWidget(scroll_);
  content_ = new QVBoxLayout(content);
  scroll_->setWidget(content);
  layout->addWidget(scroll_, 1);
  RichEdit_Help = new QTextBrowser(this);
  RichEdit_Help->setObjectName(QStringLiteral("RichEdit_Help"));
  RichEdit_Help->setMaximumHeight(80);
  // Mouse events over a text browser arrive at its viewport, so the filter for the double click is
  // installed there and not on the browser.
  RichEdit_Help->viewport()->installEventFilter(this);
  layout->addWidget(RichEdit_Help);
  auto* buttons = new QHBoxLayout;
  Button_Salva = new QPushButton(QStringLiteral("Salva"), this);
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  Button_Cartella = new QPushButton(QStringLiteral("Cartella"), this);
  Button_Cartella->setToolTip(
      QStringLiteral("Apre la cartella per l’archiviazione dei Dati relativi alla Conservazione dei Documenti"));
  Button_Help = new QPushButton(QStringLiteral("Help"), this);
  for (QPushButton* b : {Button_Salva, Button_Chiudi, Button_Cartella, Button_Help}) buttons->addWidget(b);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  // close() leads to reject, which asks the unchanged hook again. A successful save must therefore
  // make that hook return true, or the user would be asked about changes just written.
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    // A save the disk refused leaves the window open with what was entered, to be saved again.
    if (hooks_.save()) close();
  });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::close);
  // Edit_Cartella is null until finishPanels has run. It is read at the click, not here.
  connect(Button_Cartella, &QPushButton::clicked, this, [this] { core::ExploreFolder(Edit_Cartella->text()); });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("vendite\\archiviazione_fatture_pa.html")); });
  core::InvioPressesNothing(*this);
}

void RecordWindowFrame::ShowControlHelp(int number) {
  // The prefix is the form name without its first letter: "TFormAcqXml" gives "FormAcqXml", and
  // the number picks the page among those of that form.
  core::LoadFormPageHelpPanel(*RichEdit_Help->document(), true, helpPrefix_, number);
}

void RecordWindowFrame::ensureVisible(QWidget* control) { scroll_->ensureWidgetVisible(control); }

// The name is copied into the object name, so tag.name has to live only for the duration of the
// call. Tagging a control twice is allowed: the later name and number win, and Qt does not call
// the same filter twice.
void RecordWindowFrame::tagControl(QWidget* widget, HelpTag tag) {
  widget->setObjectName(QString::fromLatin1(tag.name));
  widget->setProperty("helpNumber", tag.number);
  // Without mouse tracking, move events would arrive only while a button is held down.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

// The panel is created without a parent and passes to the scrolled content when it is added there.
// The returned struct holds plain pointers, so its copies refer to the same widgets.
PhasePanel RecordWindowFrame::addPhase(const QString& caption, int phase) {
  PhasePanel p;
  p.panel = new QWidget;
  auto* v = new QVBoxLayout(p.panel);
  v->setContentsMargins(4, 2, 4, 2);
  p.check = new QCheckBox(caption, p.panel);
  // The temporary byte array behind the name lives until this statement ends, which is long enough
  // for tagControl; a HelpTag kept for later would point to freed memory. Phase 5 gives
  // "CheckBox_Fase5" and 500.
  tagControl(p.check, {QStringLiteral("CheckBox_Fase%1").arg(phase).toLatin1().constData(), phase * 100});
  v->addWidget(p.check);
  // The fields sit in a widget of their own, so layoutPanels can hide them and leave the check box
  // in view.
  p.group = new QWidget(p.panel);
  p.grid = new QGridLayout(p.group);
  p.grid->setContentsMargins(20, 0, 0, 0);
  v->addWidget(p.group);
  content_->addWidget(p.panel);
  return p;
}

// The row fills columns 0 to 5: label, field across 1 to 3, then the two buttons. The buttons do
// nothing until the derived window connects them.
FileRow RecordWindowFrame::addFileRow(QGridLayout* grid, int row, const QString& label, const QString& viewHint,
                                      HelpTag tag) {
  FileRow f;
  auto* caption = new QLabel(label);
  grid->addWidget(caption, row, 0);
  f.field = new QLineEdit;
  f.field->setReadOnly(true);
  f.field->setMinimumWidth(260);
  grid->addWidget(f.field, row, 1, 1, 3);
  f.view = new QPushButton(QStringLiteral("Visualizza"));
  f.view->setToolTip(viewHint);
  f.select = new QPushButton(QStringLiteral("..."));
  f.select->setToolTip(QStringLiteral("Consente di selezionare il file"));
  grid->addWidget(f.view, row, 4);
  grid->addWidget(f.select, row, 5);
  const QByteArray name(tag.name);
  tagControl(f.field, {QByteArray("Edit_" + name).constData(), tag.number});
  tagControl(caption, {QByteArray("Label_" + name).constData(), tag.number});
  tagControl(f.view, {QByteArray("Button_Vedi" + name).constData(), tag.number + 1});
  tagControl(f.select, {QByteArray("Button_Sel" + name).constData(), tag.number + 2});
  return f;
}

// The label takes the given column and the field the next one, so fields side by side must start
// at least two columns apart.
QLineEdit* RecordWindowFrame::addField(QGridLayout* grid, int row, int column, const QString& label, bool readOnly,
                                       HelpTag tag) {
  auto* caption = new QLabel(label);
  grid->addWidget(caption, row, column);
  auto* field = new QLineEdit;
  field->setReadOnly(readOnly);
  field->setMinimumWidth(90);
  grid->addWidget(field, row, column + 1);
  tagControl(field, tag);
  const QByteArray name(tag.name);
  // The part after the first underscore names the label: "Edit_Data3" gives "Label_Data3". Without
  // an underscore indexOf returns -1, the cut starts at 0 and the whole name is used.
  tagControl(caption, {QByteArray("Label_" + name.mid(name.indexOf('_') + 1)).constData(), tag.number});
  return field;
}

// Call this once, after the last phase has been filled: the stretch added here closes the column,
// and the width below is measured from the content present at this moment.
void RecordWindowFrame::finishPanels(int folderHelp) {
  auto* group =
      new QGroupBox(QStringLiteral("Cartella attiva per l’archiviazione dei Dati relativi alla "
                                   "Conservazione dei Documenti"));
  auto* h = new QHBoxLayout(group);
  Edit_Cartella = new QLineEdit(group);
  Edit_Cartella->setReadOnly(true);
  tagControl(Edit_Cartella, {"Edit_Cartella", folderHelp});
  tagControl(Button_Cartella, {"Button_Cartella", folderHelp});
  h->addWidget(Edit_Cartella);
  content_->addWidget(group);
  content_->addStretch(1);
  // The phases are laid out for their whole width: no sideways scrolling.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the vertical scroll bar is counted in, so that its appearance does not cover the
  // fields. Content of 700, a bar of 16 and a frame of 1 on both sides give 718.
  scroll_->setMinimumWidth(scroll_->widget()->minimumSizeHint().width() +
                           scroll_->verticalScrollBar()->sizeHint().width() + 2 * scroll_->frameWidth());
}

// The height is looked up by position in the list, not by the number given to addPhase: a panel
// standing third asks for 3 even if it was added as phase 5.
void RecordWindowFrame::layoutPanels(const QList<PhasePanel>& phases, double scale) {
  for (int i = 0; i < phases.size(); ++i) {
    const PhasePanel& p = phases[i];
    // A hidden group does not count in the layout's minimum size, so this has to come before the
    // measuring.
    p.group->setVisible(p.check->isChecked());
    // The table's height is the least a panel gets; a phase with more rows (or larger fonts)
    // gets what its rows need, never squeezed below it.
    p.panel->layout()->invalidate();
    const int needed = p.panel->layout()->minimumSize().height();
    // If the table says 90 and the rows need 120, the panel gets 120; if the table says 150, it
    // gets 150.
    p.panel->setMinimumHeight(std::max(PhasePanelHeight(i + 1, p.check->isChecked(), scale), needed));
  }
}

void RecordWindowFrame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can receive further show events, for instance after being hidden. Restoring again
  // would undo a move made by the user.
  if (positionRestored_) return;
  positionRestored_ = true;
  core::PaintBackground(*this, core::CurrentWindowColours().window);
  // The result is kept because reject hands it back when it stores the position.
  position_ = core::RestoreWindowPosition(*this, formName_);
  ShowControlHelp(100);  // the first phase's page tells what the window is for
}

bool RecordWindowFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      // Widgets without the property, such as the help panel's viewport, leave the page as it is.
      if (const QVariant number = watched->property("helpNumber"); number.isValid()) ShowControlHelp(number.toInt());
      break;
    case QEvent::MouseButtonDblClick:
      // The page enlarged in the viewer, then the first page again.
      if (watched == RichEdit_Help->viewport()) {
        core::OpenCurrentHelpPage();
        ShowControlHelp(100);
      }
      break;
    default: break;
  }
  // The event goes on to its control: the filter watches but does not consume it.
  return QDialog::eventFilter(watched, event);
}

// The unchanged hook comes first, and the question appears only if there is something to save.
// Answer 0 keeps the window open, 1 saves and then closes, and another answer closes without
// writing. The position is stored only once closing is certain.
void RecordWindowFrame::reject() {
  if (!hooks_.unchanged()) {
    const int answer = core::AskSaveChanges();
    if (answer == 0) return;                    // "Annulla"
    if (answer == 1 && !hooks_.save()) return;  // not written: the entries stay on the window
  }
  core::KeepWindowPosition(*this, formName_, position_);
  QDialog::reject();
}

}  // namespace einvoice
