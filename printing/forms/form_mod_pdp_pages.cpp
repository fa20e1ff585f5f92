// The layout editor's pages of sheet values and options: "Dimensioni" with the commands on the
// whole layout, "Immagini" and "Preferenze". Each control is bound to its layout value.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/shell_dialogs.h"
#include "core/grid_utilities.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "printing/forms/form_mod_pdp.h"
#include "printing/print_run.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace printing {

namespace {

// Plain digits without group separators. The integer edits are read back through
// core::TextToIntDef0.
QString PageIntText(int v) { return QString::number(v); }
// The 11 is also what TextToFloatDef0 and NormalizeNumberField get for these same fields, so
// showing, tidying and reading a real use one format. Change it in the three places together.
QString PageRealText(double v) { return core::FormatNumber(11, false, v); }

// Made without a parent: the layout it is added to hands it to the page, which then owns it. The
// width is a maximum, so the edit can still shrink.
QLineEdit* PageShortEdit(int width = 70) {
  auto* e = new QLineEdit;
  e->setMaximumWidth(width);
  return e;
}

// The button itself holds the value: the "colour" property keeps the Windows colour number and the
// style sheet just shows it. Storing reads the property back, so the number never has to be
// rebuilt from the background. Set both here, or the colour on screen and the one saved will
// differ.
void SetPanelColour(QPushButton* panel, int colour) {
  panel->setProperty("colour", colour);
  panel->setStyleSheet(QStringLiteral("background-color: %1").arg(core::ColourFromWindows(colour).name()));
}

}  // namespace

// Labels and controls in the next free places of a grid of two pairs a row, each control bound
// to its layout value.
struct TFormModPdP::Binder {
  // A Binder is a local of the page builders and is gone by the time a control is used. The
  // lambdas below therefore capture the control, the member pointer or the form, and must not
  // capture the Binder's own this.
  TFormModPdP* form;
  // May be null for a Binder used just for flag(), which puts its box into the layout it is given.
  // The other helpers go through add() or addWide() and need a real grid.
  QGridLayout* grid;
  int row = 0;
  // The label goes in this column and its control in the one to the right, so a row holds columns
  // 0 to 3.
  int column = 0;  // 0 or 2

  void add(const QString& caption, QWidget* control) {
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(control, row, column + 1);
    next();
  }
  // Spans the label and control places of one pair, which is half a row: two wide controls in
  // succession stand side by side.
  void addWide(QWidget* control) {
    grid->addWidget(control, row, column, 1, 2);
    next();
  }
  // The places run (0,0), (0,2), (1,0), (1,2) and so on. After an odd number of entries row still
  // names the half-filled row, so a caller that wants a free row below has to use row + 1 or more.
  void next() {
    column = column == 0 ? 2 : 0;
    if (column == 0) ++row;
  }
  // Pass an edit when the caller has already made it, as with EditAltezza and its event filter;
  // otherwise one is made here. The edit is returned for callers that connect more to it.
  QLineEdit* integer(const QString& caption, int PdpLayoutState::*m, QLineEdit* e = nullptr) {
    if (e == nullptr) e = PageShortEdit(60);
    add(caption, e);
    // PdpLayout() is called inside the lambdas, at each load and store, so the binding keeps no
    // reference to a layout taken while the page was built. The member pointer says which value of
    // it to use.
    form->bindings_.push_back({[e, m] { e->setText(PageIntText(PdpLayout().*m)); },
                               [e, m] { PdpLayout().*m = core::TextToIntDef0(e->text()); }});
    return e;
  }
  void real(const QString& caption, double PdpLayoutState::*m) {
    QLineEdit* e = PageShortEdit(60);
    add(caption, e);
    form->bindings_.push_back({[e, m] { e->setText(PageRealText(PdpLayout().*m)); },
                               [e, m] { PdpLayout().*m = core::TextToFloatDef0(e->text(), 11); }});
    // editingFinished comes from Return or from leaving the field and not from setText, so
    // rewriting the text here cannot call itself again, and half-typed numbers are left alone.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(core::NormalizeNumberField(e->text(), 11)); });
  }
  void text(const QString& caption, QString PdpLayoutState::*m) {
    auto* e = new QLineEdit;
    add(caption, e);
    form->bindings_.push_back({[e, m] { e->setText(PdpLayout().*m); }, [e, m] { PdpLayout().*m = e->text(); }});
  }
  void colour(const QString& caption, int PdpLayoutState::*m) {
    auto* panel = new QPushButton;
    panel->setFixedWidth(60);
    add(caption, panel);
    form->bindings_.push_back({[panel, m] { SetPanelColour(panel, PdpLayout().*m); },
                               [panel, m] { PdpLayout().*m = panel->property("colour").toInt(); }});
    // The form is copied into f because this would be the short-lived Binder. The choice changes
    // just the button; the layout receives it at the next storePages().
    QObject::connect(panel, &QPushButton::clicked, form, [f = form, panel] {
      SetPanelColour(panel, core::ChooseColour(panel->property("colour").toInt(), f));
    });
  }
  // A check box in a box layout.
  QCheckBox* flag(QLayout* into, const QString& caption, bool PdpLayoutState::*m) {
    // Needs no grid. The box is returned so that callers can tie the visibility of other controls
    // to it, and its binding is already registered by then, which puts it ahead of theirs.
    auto* c = new QCheckBox(caption);
    into->addWidget(c);
    form->bindings_.push_back({[c, m] { c->setChecked(PdpLayout().*m); }, [c, m] { PdpLayout().*m = c->isChecked(); }});
    return c;
  }
};

// Builds two kinds of controls. Those of the sheet box are tied to values through bindings_, while
// the area, font and size boxes hold arguments that are read when their button is clicked and have
// no binding here. Commands on the layout go through RunOnLayout and those on the editor's grids
// through RunOnGrids.
QWidget* TFormModPdP::buildDimensionsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabDimensioni"));
  auto* outer = new QVBoxLayout(page);
  auto* sheet = new QGroupBox(QStringLiteral(" Foglio e dettaglio "), page);
  sheet->setToolTip(
      QStringLiteral("Le coordinate devono essere tutte espresse in millimetri o in decimi di millimetro"));
  auto* g = new QGridLayout(sheet);
  Binder rows{this, g};
  EditAltezza = PageShortEdit();
  EditAltezza->installEventFilter(this);
  rows.integer(QStringLiteral("Altezza foglio"), &PdpLayoutState::SheetHeight, EditAltezza);
  rows.integer(QStringLiteral("Larghezza foglio"), &PdpLayoutState::SheetWidth);
  rows.integer(QStringLiteral("Y inizio dettaglio"), &PdpLayoutState::DetailStartY);
  rows.integer(QStringLiteral("Y fine dettaglio"), &PdpLayoutState::DetailEndY);
  rows.integer(QStringLiteral("Passo fra due righe del dettaglio"), &PdpLayoutState::DetailPitch);
  rows.integer(QStringLiteral("Spazio iniziale"), &PdpLayoutState::TopSpace);
  rows.integer(QStringLiteral("Spazio a sx"), &PdpLayoutState::LeftSpace);
  ComboCampoAgg = new QComboBox;
  ComboCampoAgg->setEditable(true);
  rows.add(QStringLiteral("Campo aggiuntivo dettaglio"), ComboCampoAgg);
  // The text is set last because clearing the list and adding the first item to an empty combo
  // both change what it shows. Fields are numbered from 1 to Arita. Without an articles archive
  // the list stays empty, yet the stored name still appears, since the combo is editable.
  bindings_.push_back({[this] {
                         ComboCampoAgg->clear();
                         if (storage::PArchivio articles = storage::ArticlesArchive())
                           for (int n = 1; n <= articles->Arita; ++n)
                             ComboCampoAgg->addItem(storage::GetFieldName(articles, n));
                         ComboCampoAgg->setCurrentText(PdpLayout().ArticleFieldName);
                       },
                       [this] { PdpLayout().ArticleFieldName = ComboCampoAgg->currentText(); }});
  // activated follows a choice by the user and not the setCurrentText of the load above, so
  // filling the page does not write into the grid. The chosen name goes to the Detail grid's cell
  // as well, which keeps that cell in step with the combo.
  connect(ComboCampoAgg, &QComboBox::activated, this,
          [this] { SetCell(EditorTab::Detail, 18, 1, ComboCampoAgg->currentText()); });
  CheckBoxRiquadri = new QCheckBox(QStringLiteral("Visualizza la dimensione max dei dati"));
  rows.addWide(CheckBoxRiquadri);
  CheckBoxRileva = new QCheckBox(QStringLiteral("Rilevare le dimensioni del foglio di stampa"));
  rows.addWide(CheckBoxRileva);
  // This option lives in the print run's settings and not in the layout, although it is loaded and
  // stored along with the layout's values.
  bindings_.push_back({[this] { CheckBoxRileva->setChecked(PrintRun().DetectSheetSize); },
                       [this] { PrintRun().DetectSheetSize = CheckBoxRileva->isChecked(); }});
  LabelMinX = new QLabel;
  LabelMinY = new QLabel;
  LabelSegue = new QLabel;
  // A binding for display alone: the labels are rebuilt at each load and the empty store is
  // skipped by storePages(). The position of "Segue" is read from header field 14, so this index
  // has to follow if those fields are renumbered.
  bindings_.push_back({[this] {
                         const LayoutEditorState& e = LayoutEditor();
                         LabelMinX->setText(QStringLiteral("Dimensioni Schema: - Orizzontali Min ") +
                                            PageRealText(e.SchemaMinX) + QStringLiteral("  Max ") +
                                            PageRealText(e.SchemaMaxX));
                         LabelMinY->setText(QStringLiteral("- Verticali Min ") + PageRealText(e.SchemaMinY) +
                                            QStringLiteral("  Max ") + PageRealText(e.SchemaMaxY));
                         LabelSegue->setText(QStringLiteral("Posizione scritta \"Segue\" x1=") +
                                             PageRealText(PdpLayout().HeaderFields[14].x1));
                       },
                       {}});
  rows.addWide(LabelMinX);
  rows.addWide(LabelMinY);
  rows.addWide(LabelSegue);
  // Gives the spare height to an empty row so that the entries stay at the top. Eight pairs and
  // five wide controls make thirteen places, which leaves row at 6 with its second half free, so
  // the stretch goes to row 7.
  g->setRowStretch(rows.row + 1, 1);

  auto* area = new QGroupBox(page);
  auto* a = new QGridLayout(area);
  AreaDaX = PageShortEdit(60);
  AreaAX = PageShortEdit(60);
  AreaDaY = PageShortEdit(60);
  AreaAY = PageShortEdit(60);
  AreaDaX->setText(QStringLiteral("0"));
  AreaAX->setText(QStringLiteral("999"));
  AreaDaY->setText(QStringLiteral("0"));
  AreaAY->setText(QStringLiteral("999"));
  AreaX = new QCheckBox(QStringLiteral("X"));
  AreaY = new QCheckBox(QStringLiteral("Y"));
  // The ticks and the default radio button are set before toggled is connected. Otherwise
  // updateAreaPanel() would run while labels and buttons it touches are still null.
  AreaX->setChecked(true);
  // Radio buttons exclude one another within the same parent widget. Each set sits in its own
  // group box, so choosing here leaves the font and size choices alone.
  AreaTrasla = new QRadioButton(QStringLiteral("Trasla"));
  AreaRiduci = new QRadioButton(QStringLiteral("Riduci"));
  AreaAzzera = new QRadioButton(QStringLiteral("Azzera"));
  AreaTrasla->setChecked(true);
  AreaLabelX = new QLabel(QStringLiteral("trasla la X di"));
  AreaLabelY = new QLabel(QStringLiteral("trasla la Y di"));
  AreaAmountX = PageShortEdit(60);
  AreaAmountY = PageShortEdit(60);
  AreaButton = new QPushButton(QStringLiteral("Trasla"));
  a->addWidget(new QLabel(QStringLiteral("da X")), 0, 0);
  a->addWidget(AreaDaX, 0, 1);
  a->addWidget(new QLabel(QStringLiteral(" a X")), 0, 2);
  a->addWidget(AreaAX, 0, 3);
  a->addWidget(AreaX, 0, 4);
  a->addWidget(new QLabel(QStringLiteral("da Y")), 1, 0);
  a->addWidget(AreaDaY, 1, 1);
  a->addWidget(new QLabel(QStringLiteral(" a Y")), 1, 2);
  a->addWidget(AreaAY, 1, 3);
  a->addWidget(AreaY, 1, 4);
  a->addWidget(AreaTrasla, 2, 0, 1, 2);
  a->addWidget(AreaRiduci, 2, 2, 1, 2);
  a->addWidget(AreaAzzera, 2, 4);
  a->addWidget(AreaLabelX, 3, 0, 1, 2);
  a->addWidget(AreaAmountX, 3, 2);
  a->addWidget(AreaLabelY, 4, 0, 1, 2);
  a->addWidget(AreaAmountY, 4, 2);
  a->addWidget(AreaButton, 3, 4, 2, 1);
  // The list's type is spelled out because check boxes and radio buttons have different pointer
  // types and the compiler could not deduce a common one. Changing mode toggles two radio buttons,
  // so the update runs twice, which does no harm since it works from the current state.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{AreaX, AreaY, AreaTrasla, AreaRiduci, AreaAzzera})
    connect(b, &QAbstractButton::toggled, this, [this] { updateAreaPanel(); });
  // The panel is read into a value first and the command captures that copy, so it does not depend
  // on the controls while RunOnLayout stores and shows the pages again.
  connect(AreaButton, &QPushButton::clicked, this, [this] {
    AreaCommand c;
    c.fromX = core::TextToIntDef0(AreaDaX->text());
    c.toX = core::TextToIntDef0(AreaAX->text());
    c.fromY = core::TextToIntDef0(AreaDaY->text());
    c.toY = core::TextToIntDef0(AreaAY->text());
    c.onX = AreaX->isChecked();
    c.onY = AreaY->isChecked();
    // Move is what remains when neither of the other two is chosen.
    c.mode = AreaRiduci->isChecked() ? AreaMode::Reduce : AreaAzzera->isChecked() ? AreaMode::Clear : AreaMode::Move;
    // In Reduce the panel shows just this field, so the percentage travels in amountX: "Riduci"
    // with 10 typed gives mode Reduce and amountX 10. Fields that are hidden at the moment are
    // still read and passed on.
    c.amountX = core::TextToIntDef0(AreaAmountX->text());
    c.amountY = core::TextToIntDef0(AreaAmountY->text());
    RunOnLayout([c](PdpLayoutState& layout) { TransformLayoutArea(layout, c); });
  });

  auto* font = new QGroupBox(QStringLiteral(" Utilizza il seguente carattere per ... "), page);
  auto* f = new QGridLayout(font);
  FontName = new QLineEdit(QStringLiteral("Arial"));
  FontButton = new QPushButton(QStringLiteral("Carattere"));
  FontTutti = new QRadioButton(QStringLiteral("tutti i dati"));
  FontDettaglio = new QRadioButton(QStringLiteral("il dettaglio"));
  FontTutti->setChecked(true);
  FontAssegna = new QPushButton(QStringLiteral("Assegna"));
  FontAssegna->setToolTip(QStringLiteral("Assegna a tutti i dati del modello il carattere indicato a lato"));
  f->addWidget(FontName, 0, 0);
  f->addWidget(FontButton, 0, 1);
  f->addWidget(FontTutti, 1, 0);
  f->addWidget(FontDettaglio, 1, 1);
  f->addWidget(FontAssegna, 2, 0, 1, 2);
  // Shares the area panel's update because that also shows or hides FontAssegna according to
  // whether a name is present.
  connect(FontName, &QLineEdit::textChanged, this, [this] { updateAreaPanel(); });
  connect(FontButton, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // Of the chosen font just the family is kept; size and style are dropped. Cancelling leaves ok
    // false and the name as it was.
    const QFont chosen = QFontDialog::getFont(&ok, QFont(FontName->text()), this);
    if (ok) FontName->setText(chosen.family());
  });
  connect(FontAssegna, &QPushButton::clicked, this, [this] {
    // The last argument is true for "tutti i dati" and false for "il dettaglio". A blank name does
    // not get here by a click, since updateAreaPanel() hides the button while the name is empty or
    // just spaces.
    RunOnGrids([this](LayoutEditorState& e) { AssignFontToAll(e, FontName->text(), FontTutti->isChecked()); });
  });

  auto* size = new QGroupBox(QStringLiteral(" Riduci / Aumenta i caratteri "), page);
  auto* s = new QGridLayout(size);
  SizePercent = PageShortEdit(60);
  SizeRiduci = new QRadioButton(QStringLiteral("riduci"));
  SizeAumenta = new QRadioButton(QStringLiteral("aumenta"));
  SizeRiduci->setChecked(true);
  SizeButton = new QPushButton(QStringLiteral("Riduci"));
  s->addWidget(new QLabel(QStringLiteral("%")), 0, 0);
  s->addWidget(SizePercent, 0, 1);
  s->addWidget(SizeRiduci, 1, 0);
  s->addWidget(SizeAumenta, 1, 1);
  s->addWidget(SizeButton, 2, 0, 1, 2);
  // One connection is enough: the two radio buttons exclude each other, so this one toggles on
  // every change between them, in either direction.
  connect(SizeAumenta, &QRadioButton::toggled, this,
          [this](bool up) { SizeButton->setText(up ? QStringLiteral("Aumenta") : QStringLiteral("Riduci")); });
  connect(SizeButton, &QPushButton::clicked, this, [this] {
    RunOnGrids([this](LayoutEditorState& e) {
      // The direction is passed separately from the percentage: 10 with "riduci" gives (10,
      // false), and 10 with "aumenta" gives (10, true).
      ScaleLayoutFonts(e, core::TextToIntDef0(SizePercent->text()), SizeAumenta->isChecked());
    });
  });

  ButtonCortesia = new QPushButton(QStringLiteral("Copia di cortesia"));
  ButtonCortesia->setToolTip(QStringLiteral("Stampa sul documento la scritta “Copia di cortesia”"));
  ButtonCentra = new QPushButton(QStringLiteral("Centra"));
  ButtonCentra->setToolTip(QStringLiteral("Centra lo schema rispetto al foglio"));
  ButtonFineDettaglio = new QPushButton(QStringLiteral("Fine dettaglio"));
  ButtonFineDettaglio->setToolTip(QStringLiteral("Imposta la fine del dettaglio al limite della scritta “Segue”"));
  ButtonPdf = new QPushButton(QStringLiteral("Pdf"));
  ButtonPdf->setToolTip(
      QStringLiteral("Serve per creare il duplicato del documento esistente per la stampa in formato pdf"));
  connect(ButtonCortesia, &QPushButton::clicked, this,
          [this] { RunOnGrids([](LayoutEditorState& e) { InsertCourtesyCopy(e); }); });
  // LayoutEditor() is read inside the command, thus after RunOnLayout has stored the grids, so the
  // centring works from the state as currently typed.
  connect(ButtonCentra, &QPushButton::clicked, this,
          [this] { RunOnLayout([](PdpLayoutState& layout) { CentreDrawing(layout, LayoutEditor()); }); });
  connect(ButtonFineDettaglio, &QPushButton::clicked, this, [this] { RunOnLayout(EndDetailAtContinuation); });
  // The switch concerns the editor's files, so the title is rebuilt from the current file name.
  // The update that follows is needed because the visibility of this button depends on comparing
  // that file with its pdf twin.
  connect(ButtonPdf, &QPushButton::clicked, this, [this] {
    SwitchToPdfTwin(LayoutEditor());
    setWindowTitle(QStringLiteral("Modifica File Parametri ") + QFileInfo(LayoutEditor().file).fileName());
    updateDependentControls();
  });

  auto* top = new QHBoxLayout;
  top->addWidget(sheet, 2);
  auto* commands = new QVBoxLayout;
  commands->addWidget(area);
  commands->addWidget(font);
  commands->addWidget(size);
  auto* quick = new QHBoxLayout;
  for (QPushButton* b : {ButtonCortesia, ButtonCentra, ButtonFineDettaglio, ButtonPdf}) quick->addWidget(b);
  commands->addLayout(quick);
  commands->addStretch();
  top->addLayout(commands, 3);
  outer->addLayout(top);
  outer->addStretch();
  // Has to come after the font box is built, since it also reads FontName and sets FontAssegna. It
  // brings labels and visibility into line with the ticks set above, which raised no signal.
  updateAreaPanel();
  return page;
}

// Builds one row of controls per layout image, then the buttons that apply ready-made picture
// settings, then two boxes generated from a table of member pointers. What shows depends on ticks:
// updateDependentControls() handles the image rows, while the two boxes have their own
// connections.
QWidget* TFormModPdP::buildPicturesPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabImmagini"));
  auto* outer = new QVBoxLayout(page);
  auto* pictures = new QGroupBox(QStringLiteral(" Immagini "), page);
  auto* g = new QGridLayout(pictures);
  for (int i = 0; i < kLayoutImages; ++i) {
    // The layout counts its images from 1 and the widget arrays from 0: ImageFile[2] edits
    // Images[3].
    const int n = i + 1;
    ImageEnabled[std::size_t(i)] = new QCheckBox(QStringLiteral("Inserire immagine %1").arg(n));
    auto* box = new QWidget;
    ImageBoxes[std::size_t(i)] = box;
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    QLineEdit* file = ImageFile[std::size_t(i)] = new QLineEdit;
    file->setMinimumWidth(180);
    auto* browse = new QPushButton(QStringLiteral("Sfoglia..."));
    std::array<QLineEdit*, 4> coords{PageShortEdit(50), PageShortEdit(50), PageShortEdit(50), PageShortEdit(50)};
    auto* centreX = new QCheckBox(QStringLiteral("centra X"));
    auto* centreY = new QCheckBox(QStringLiteral("centra Y"));
    h->addWidget(file);
    h->addWidget(browse);
    // The order is X1, X2, Y1, Y2, not point by point. The values loaded and the four reads in the
    // store below follow the same order, so coords[1] is X2 and coords[2] is Y1; change them
    // together.
    const QStringList captions = {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("Y1"),
                                  QStringLiteral("Y2")};
    for (int c = 0; c < 4; ++c) {
      h->addWidget(new QLabel(captions.at(c)));
      h->addWidget(coords[std::size_t(c)]);
    }
    h->addWidget(centreX);
    h->addWidget(centreY);
    g->addWidget(ImageEnabled[std::size_t(i)], i, 0);
    g->addWidget(box, i, 1);
    QCheckBox* enabled = ImageEnabled[std::size_t(i)];
    // The captures are copies of the number and of the control pointers, as this loop's variables
    // are gone when the binding runs. The image is looked up afresh at each load and store.
    bindings_.push_back({[=] {
                           const LayoutImage& image = PdpLayout().Images[n];
                           enabled->setChecked(image.Enabled);
                           file->setText(image.FileName);
                           const std::array<int, 4> values{image.X1, image.X2, image.Y1, image.Y2};
                           for (int c = 0; c < 4; ++c)
                             coords[std::size_t(c)]->setText(PageIntText(values[std::size_t(c)]));
                           centreX->setChecked(image.CentreX);
                           centreY->setChecked(image.CentreY);
                         },
                         [=] {
                           LayoutImage& image = PdpLayout().Images[n];
                           image.Enabled = enabled->isChecked();
                           image.FileName = file->text();
                           image.X1 = core::TextToIntDef0(coords[0]->text());
                           image.X2 = core::TextToIntDef0(coords[1]->text());
                           image.Y1 = core::TextToIntDef0(coords[2]->text());
                           image.Y2 = core::TextToIntDef0(coords[3]->text());
                           image.CentreX = centreX->isChecked();
                           image.CentreY = centreY->isChecked();
                         }});
    connect(enabled, &QCheckBox::toggled, this, [this] { updateDependentControls(); });
    connect(browse, &QPushButton::clicked, this, [this, i] { browsePicture(i); });
  }
  // Not a layout value and not bound here: browsePicture() reads it when a file is picked, so
  // ticking it later does not alter names already entered.
  CheckBoxPercorso = new QCheckBox(QStringLiteral("Riporta percorso file"));
  CheckBoxFotoClFor = new QCheckBox(QStringLiteral("Foto Cl/For"));
  g->addWidget(CheckBoxPercorso, kLayoutImages, 0);
  g->addWidget(CheckBoxFotoClFor, kLayoutImages, 1);
  bindings_.push_back({[this] { CheckBoxFotoClFor->setChecked(PdpLayout().Image3PartyPhoto); },
                       [this] { PdpLayout().Image3PartyPhoto = CheckBoxFotoClFor->isChecked(); }});
  connect(CheckBoxFotoClFor, &QCheckBox::toggled, this, [this] { updateDependentControls(); });
  auto* defaults = new QHBoxLayout;
  const QList<QPair<PictureDefault, QStringList>> pictureDefaults = {
      {PictureDefault::LogoLeft,
       {QStringLiteral("Logo a sinistra"), QStringLiteral("Imposta i dati di default del logo in alto a sinistra")}},
      {PictureDefault::LogoRight,
       {QStringLiteral("Logo a destra"), QStringLiteral("Imposta i dati di default del logo in alto a DESTRA")}},
      {PictureDefault::Watermark,
       {QStringLiteral("Filigrana"), QStringLiteral("Imposta i dati di Default per l’effetto filigrana")}},
      {PictureDefault::WholePage,
       {QStringLiteral("Sfondo pagina"),
        QStringLiteral(
            "Inserisce l’immagine sull’intera pagina come sfondo. Serve quando si utilizza la stampa su carta "
            "intestata per poterla visualizzare nel formato pdf.")}}};
  for (const auto& [which, texts] : pictureDefaults) {
    auto* b = new QPushButton(texts.at(0));
    b->setToolTip(texts.at(1));
    defaults->addWidget(b);
    // which = which makes an ordinary copy of a structured binding, which some compilers refuse to
    // capture directly. The same form is used for member further down.
    connect(b, &QPushButton::clicked, this, [this, which = which] {
      RunOnLayout([which](PdpLayoutState& layout) { ApplyPictureDefault(layout, which); });
    });
  }
  defaults->addStretch();
  g->addLayout(defaults, kLayoutImages + 1, 0, 1, 2);
  outer->addWidget(pictures);

  // Article photos and the detail barcode: their values show while "Inserire" is ticked.
  struct Group {
    QString title, enable;
    bool PdpLayoutState::*enabled;
    QList<QPair<QString, double PdpLayoutState::*>> reals;
    QList<QPair<QString, int PdpLayoutState::*>> ints;
    QList<QPair<QString, bool PdpLayoutState::*>> flags;
  };
  // A new value needs just an entry here and its binding follows from the loops below. The order
  // on screen is integers, then reals, then flags, whatever the order of thought: the photo box
  // reads X1, X2, "Spazio sopra", "Altezza", "Passo fra le foto", "Passo diverso".
  const QList<Group> groups = {
      {QStringLiteral(" Foto articoli "),
       QStringLiteral("Inserire le foto degli articoli"),
       &PdpLayoutState::PhotoEnabled,
       {{QStringLiteral("Passo fra le foto"), &PdpLayoutState::PhotoPitch}},
       {{QStringLiteral("X1"), &PdpLayoutState::PhotoX1},
        {QStringLiteral("X2"), &PdpLayoutState::PhotoX2},
        {QStringLiteral("Spazio sopra"), &PdpLayoutState::PhotoSpaceAbove},
        {QStringLiteral("Altezza"), &PdpLayoutState::PhotoHeight}},
       {{QStringLiteral("Passo diverso"), &PdpLayoutState::PhotoPitchDifferent}}},
      {QStringLiteral(" Codice a barre nel dettaglio "),
       QStringLiteral("Inserire il codice a barre nel dettaglio"),
       &PdpLayoutState::BarcodeEnabled,
       {{QStringLiteral("X"), &PdpLayoutState::BarcodeX},
        {QStringLiteral("Spazio sopra"), &PdpLayoutState::BarcodeSpaceAbove},
        {QStringLiteral("Altezza"), &PdpLayoutState::BarcodeHeight},
        {QStringLiteral("Modulo"), &PdpLayoutState::BarcodeModule}},
       {{QStringLiteral("Riduzione %"), &PdpLayoutState::BarcodeReductionPercent}},
       {{QStringLiteral("Stampa le cifre"), &PdpLayoutState::BarcodeDigits}}},
  };
  for (const Group& group : groups) {
    auto* box = new QGroupBox(group.title, page);
    auto* v = new QVBoxLayout(box);
    auto* enable = new QCheckBox(group.enable);
    v->addWidget(enable);
    auto* values = new QWidget;
    auto* h = new QHBoxLayout(values);
    h->setContentsMargins(0, 0, 0, 0);
    v->addWidget(values);
    // Copied because the lambdas outlive the local groups list; capturing group by reference would
    // leave them pointing at destroyed data.
    const auto m = group.enabled;
    bindings_.push_back(
        {[enable, m] { enable->setChecked(PdpLayout().*m); }, [enable, m] { PdpLayout().*m = enable->isChecked(); }});
    connect(enable, &QCheckBox::toggled, values, &QWidget::setVisible);
    // toggled is not emitted when a load sets the state the box already has, so the connection
    // alone could leave the values showing beside an unticked box. This binding comes after that
    // of the box, and bindings load in order, so it sees the loaded state.
    bindings_.push_back({[enable, values] { values->setVisible(enable->isChecked()); }, {}});
    QWidget* pitchCell = nullptr;  // "Passo fra le foto" shows with "Passo diverso"
    for (const auto& [caption, member] : group.ints) {
      QLineEdit* e = PageShortEdit(50);
      h->addWidget(new QLabel(caption));
      h->addWidget(e);
      // The row is recognised by its member pointer and not by its caption, so the caption can be
      // reworded freely.
      if (member == &PdpLayoutState::BarcodeReductionPercent)
        e->setToolTip(
            QStringLiteral("Valori consigliati: 30 per le stampanti ad aghi, 15 per quelle a getto "
                           "d'inchiostro, 0 per le laser"));
      bindings_.push_back({[e, member = member] { e->setText(PageIntText(PdpLayout().*member)); },
                           [e, member = member] { PdpLayout().*member = core::TextToIntDef0(e->text()); }});
    }
    for (const auto& [caption, member] : group.reals) {
      // Each real gets a small widget of its own so that label and edit can be hidden together,
      // which the photo pitch needs.
      auto* cell = new QWidget;
      auto* ch = new QHBoxLayout(cell);
      ch->setContentsMargins(0, 0, 0, 0);
      QLineEdit* e = PageShortEdit(50);
      ch->addWidget(new QLabel(caption));
      ch->addWidget(e);
      h->addWidget(cell);
      if (member == &PdpLayoutState::PhotoPitch) pitchCell = cell;
      bindings_.push_back({[e, member = member] { e->setText(PageRealText(PdpLayout().*member)); },
                           [e, member = member] { PdpLayout().*member = core::TextToFloatDef0(e->text(), 11); }});
      connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(core::NormalizeNumberField(e->text(), 11)); });
    }
    for (const auto& [caption, member] : group.flags) {
      auto* c = new QCheckBox(caption);
      h->addWidget(c);
      bindings_.push_back({[c, member = member] { c->setChecked(PdpLayout().*member); },
                           [c, member = member] { PdpLayout().*member = c->isChecked(); }});
      // Relies on the reals loop having run first to set pitchCell. In the barcode group it stays
      // null and nothing is connected.
      if (pitchCell != nullptr && member == &PdpLayoutState::PhotoPitchDifferent) {
        const auto show = [pitchCell, c] { pitchCell->setVisible(c->isChecked()); };
        connect(c, &QCheckBox::toggled, this, show);
        // The same function serves as slot and as load, for loads that leave the tick unchanged
        // and so raise no signal. It is registered after the check box's own binding, which must
        // run before it.
        bindings_.push_back({show, {}});
      }
    }
    h->addStretch();
    outer->addWidget(box);
  }
  outer->addStretch();
  return page;
}

// Two columns of group boxes, nearly all bound through Binder. Controls that depend on a tick are
// hidden and not disabled, and they are still stored while hidden, so unticking an option does not
// lose its values.
QWidget* TFormModPdP::buildPreferencesPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabPreferenze"));
  auto* outer = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  outer->addLayout(left, 1);
  outer->addLayout(right, 1);
  // Used for flag() alone, hence no grid. The boxes with captioned values make a further Binder on
  // their own grid.
  Binder binder{this, nullptr};
  auto* numbering = new QGroupBox(QStringLiteral(" Numerazione "));
  auto* nv = new QVBoxLayout(numbering);
  binder.flag(nv, QStringLiteral("Anno dopo il numero"), &PdpLayoutState::YearAfterNumber);
  binder.flag(nv, QStringLiteral("\"N.\" prima del numero"), &PdpLayoutState::NumberPrefixN);
  binder.flag(nv, QStringLiteral("Serie dopo il numero"), &PdpLayoutState::SeriesAfterNumber);
  auto* ng = new QGridLayout;
  nv->addLayout(ng);
  Binder nrows{this, ng};
  nrows.integer(QStringLiteral("Cifre minime del numero"), &PdpLayoutState::DocumentNumberMinDigits);
  left->addWidget(numbering);

  // The separator line and the shaded bands, with their defaults.
  struct Band {
    QString title, enable;
    bool PdpLayoutState::*enabled;
    double PdpLayoutState::*x1;
    double PdpLayoutState::*x2;
    int PdpLayoutState::*colour;
    // Chooses which defaults are applied and whether the additional separator controls are made;
    // the rest of the box is built alike for both.
    bool separator;
  };
  const QList<Band> bands = {
      {QStringLiteral(" Riga separatrice "), QStringLiteral("Inserire una Riga separatrice nel dettaglio"),
       &PdpLayoutState::SeparatorEnabled, &PdpLayoutState::SeparatorX1, &PdpLayoutState::SeparatorX2,
       &PdpLayoutState::SeparatorColour, true},
      {QStringLiteral(" Righe chiare/scure "),
       QStringLiteral("Righe chiare/scure per facilitare la lettura del dettaglio"), &PdpLayoutState::BandsEnabled,
       &PdpLayoutState::BandX1, &PdpLayoutState::BandX2, &PdpLayoutState::BandColour, false},
  };
  for (const Band& band : bands) {
    auto* box = new QGroupBox(band.title);
    auto* v = new QVBoxLayout(box);
    // Registered first, so that the visibility binding at the end of the loop finds the loaded
    // tick.
    QCheckBox* enable = binder.flag(v, band.enable, band.enabled);
    auto* values = new QWidget;
    auto* g = new QGridLayout(values);
    g->setContentsMargins(0, 0, 0, 0);
    v->addWidget(values);
    Binder rows{this, g};
    rows.real(QStringLiteral("da X1"), band.x1);
    rows.real(QStringLiteral("a X2"), band.x2);
    rows.colour(QStringLiteral("Colore"), band.colour);
    if (band.separator) {
      rows.real(QStringLiteral("spazio sotto"), &PdpLayoutState::SeparatorSpaceBelow);
      auto* flags = new QHBoxLayout;
      auto* amounts = binder.flag(flags, QStringLiteral("solo su righe con Importi <> 0"),
                                  &PdpLayoutState::SeparatorOnlyWithAmount);
      auto* empty = binder.flag(flags, QStringLiteral("solo su righe vuote"), &PdpLayoutState::SeparatorOnlyEmptyRows);
      auto* after = binder.flag(flags, QStringLiteral("dopo"), &PdpLayoutState::SeparatorAfter);
      // "dopo" is offered just while "solo su righe con Importi <> 0" is ticked. Hiding it keeps
      // its own tick, which is still stored.
      const auto show = [amounts, after] { after->setVisible(amounts->isChecked()); };
      connect(amounts, &QCheckBox::toggled, this, show);
      bindings_.push_back({show, {}});
      Q_UNUSED(empty);
      // row + 1 is surely free. For the separator four values fill rows 0 and 1 and leave row at
      // 2, so the flags go to row 3 and the button below to row 4. For the bands three values
      // leave row at 1 and the button goes to row 3.
      g->addLayout(flags, rows.row + 1, 0, 1, 4);
    }
    auto* defaults = new QPushButton(QStringLiteral("Default"));
    defaults->setToolTip(QStringLiteral("Imposta i parametri di default per la riga separatrice"));
    g->addWidget(defaults, rows.row + 2, 0);
    const bool separator = band.separator;
    // Shared by the "Default" button and by the first switching on below. It copies separator
    // because band belongs to a list that ends with this method.
    const auto applyDefaults = [this, separator] {
      RunOnLayout([separator](PdpLayoutState& layout) {
        if (separator)
          ApplySeparatorDefaults(layout, LayoutEditor());
        else
          ApplyBandDefaults(layout, LayoutEditor());
      });
    };
    connect(defaults, &QPushButton::clicked, this, applyDefaults);
    const auto x1 = band.x1, x2 = band.x2;
    // clicked and not toggled: it comes from the user and not from setChecked, so loading a layout
    // whose band is on with both ends at 0 does not fill in defaults by itself.
    connect(enable, &QCheckBox::clicked, this, [this, enable, values, applyDefaults, x1, x2](bool on) {
      values->setVisible(on);
      // The test below reads the layout, so what stands in the edits has to be stored first.
      // Without this, a span just typed would still count as 0 and be replaced by the defaults.
      storePages();
      // Switched on with no span yet: the defaults fill it.
      if (on && PdpLayout().*x1 == 0 && PdpLayout().*x2 == 0) applyDefaults();
      Q_UNUSED(enable);
    });
    bindings_.push_back({[enable, values] { values->setVisible(enable->isChecked()); }, {}});
    left->addWidget(box);
  }

  auto* columns = new QGroupBox(QStringLiteral(" Dettaglio "));
  auto* cv = new QVBoxLayout(columns);
  QCheckBox* multi = binder.flag(cv, QStringLiteral("Dettaglio su più colonne"), &PdpLayoutState::MultiColumnDetail);
  auto* colValues = new QWidget;
  auto* cg = new QGridLayout(colValues);
  cg->setContentsMargins(0, 0, 0, 0);
  Binder crows{this, cg};
  crows.integer(QStringLiteral("N. colonne"), &PdpLayoutState::DetailColumns);
  crows.real(QStringLiteral("Larghezza colonna"), &PdpLayoutState::DetailColumnWidth);
  cv->addWidget(colValues);
  connect(multi, &QCheckBox::toggled, colValues, &QWidget::setVisible);
  // Sets the visibility at each load, also when the tick does not change and toggled stays silent.
  bindings_.push_back({[multi, colValues] { colValues->setVisible(multi->isChecked()); }, {}});
  binder.flag(cv, QStringLiteral("Dividi le descrizioni lunghe"), &PdpLayoutState::SplitLongDescriptions);
  binder.flag(cv, QStringLiteral("Prezzi del dettaglio IVA inclusa"), &PdpLayoutState::DetailVatInclusive);
  binder.flag(cv, QStringLiteral("Descrizioni IVA solo per gli esenti"), &PdpLayoutState::OnlyExemptVatDescriptions);
  binder.flag(cv, QStringLiteral("Annotazioni con passo diverso"), &PdpLayoutState::AnnotationsDifferent);
  auto* ag = new QGridLayout;
  cv->addLayout(ag);
  Binder arows{this, ag};
  arows.integer(QStringLiteral("Passo annotazioni"), &PdpLayoutState::AnnotationPitch);
  left->addWidget(columns);
  left->addStretch();

  auto* printing = new QGroupBox(QStringLiteral(" Stampa "));
  auto* pv = new QVBoxLayout(printing);
  auto* pg = new QGridLayout;
  pv->addLayout(pg);
  Binder prows{this, pg};
  prows.integer(QStringLiteral("Variazione caratteri stampante"), &PdpLayoutState::PrinterFontChange);
  prows.integer(QStringLiteral("Variazione caratteri Pdf"), &PdpLayoutState::PdfFontChange);
  prows.real(QStringLiteral("Modulo codice a barre"), &PdpLayoutState::DefaultBarcodeModule);
  prows.integer(QStringLiteral("Lunghezza max codice"), &PdpLayoutState::BarcodeMaxLength);
  EditSplitRow = prows.integer(QStringLiteral("Riga costante Split Payment"), &PdpLayoutState::SplitPaymentConstantRow);
  // textChanged also fires when a load changes the text, so the marked row follows both typing and
  // the opening of another layout.
  connect(EditSplitRow, &QLineEdit::textChanged, this, [this] { markSplitPaymentRow(); });
  prows.integer(QStringLiteral("Riga dato aggiuntivo cambio"), &PdpLayoutState::ExchangeRateRow);
  auto* category = new QComboBox;
  category->addItems({QStringLiteral("numero"), QStringLiteral("descrizione"), QStringLiteral("numero e descrizione")});
  prows.add(QStringLiteral("Categorie"), category);
  // The index is itself the stored value, so the order of the three items must not change. A
  // number outside the list is brought to the nearest end: 5 shows as 2 and -1 as 0, and the next
  // store writes that corrected number.
  bindings_.push_back({[category] { category->setCurrentIndex(std::clamp(PdpLayout().CategoryMode, 0, 2)); },
                       [category] { PdpLayout().CategoryMode = category->currentIndex(); }});
  prows.text(QStringLiteral("Righe da stampare"), &PdpLayoutState::LineFilter);
  prows.text(QStringLiteral("Testo sconto 100%"), &PdpLayoutState::FullDiscountText);
  binder.flag(pv, QStringLiteral("Riduzione automatica dei caratteri"), &PdpLayoutState::AutoReduceFonts);
  binder.flag(pv, QStringLiteral("Codice articolo senza lotto"), &PdpLayoutState::CodeWithoutLot);
  binder.flag(pv, QStringLiteral("2 vert."), &PdpLayoutState::TwoUpVertical);
  binder.flag(pv, QStringLiteral("2 oriz."), &PdpLayoutState::TwoUpHorizontal);
  binder.flag(pv, QStringLiteral("Stampa con Stretch-Draw"), &PdpLayoutState::StretchImages);
  binder.flag(pv, QStringLiteral("Pagina finale aggiuntiva"), &PdpLayoutState::ExtraFinalPage);
  right->addWidget(printing);
  right->addWidget(new QLabel(QStringLiteral("Inserire eventuali informazioni sul modello documento")));
  EditDescrizione = new QLineEdit;
  EditDescrizione->installEventFilter(this);
  right->addWidget(EditDescrizione);
  bindings_.push_back({[this] { EditDescrizione->setText(PdpLayout().Description); },
                       [this] { PdpLayout().Description = EditDescrizione->text(); }});
  right->addStretch();
  return page;
}

// Loads run in the order the bindings were registered, which the visibility bindings rely on. The
// two updates come last because they read several controls at once, and because signals raised
// during the loop saw a page that was just partly loaded.
void TFormModPdP::fillPages() {
  for (const Binding& b : bindings_)
    if (b.load) b.load();
  updateDependentControls();
  updateAreaPanel();
}

// Writes every bound control back, changed or not. It must therefore follow a fillPages(): before
// the first one, the controls' initial contents would overwrite the layout.
void TFormModPdP::storePages() {
  for (const Binding& b : bindings_)
    if (b.store) b.store();
}

// Works out the whole panel from the ticks, so it can be called at any time and any number of
// times once the page is built.
void TFormModPdP::updateAreaPanel() {
  const bool clear = AreaAzzera->isChecked();
  const bool reduce = AreaRiduci->isChecked();
  AreaX->setVisible(!clear);
  AreaY->setVisible(!clear);
  // Clear disregards the two ticks, whose boxes are hidden then, so both flags become false and
  // the amounts disappear with them.
  const bool xOn = !clear && AreaX->isChecked();
  const bool yOn = !clear && AreaY->isChecked();
  AreaLabelX->setText(reduce ? QStringLiteral("riduci in % di") : QStringLiteral("trasla la X di"));
  // Reduce takes a single percentage. With both axes ticked, "Riduci" shows the first amount
  // labelled "riduci in % di" and hides the second, while "Trasla" shows one amount for X and one
  // for Y.
  AreaAmountY->setVisible(yOn && !reduce);
  AreaLabelY->setVisible(yOn && !reduce);
  AreaAmountX->setVisible(xOn || yOn);
  AreaLabelX->setVisible(xOn || yOn);
  AreaButton->setText(clear ? QStringLiteral("Azzera") : reduce ? QStringLiteral("Riduci") : QStringLiteral("Trasla"));
  // With neither axis ticked there is nothing to move or reduce, so the button is disabled; Clear
  // needs no axis and keeps it enabled.
  AreaButton->setEnabled(xOn || yOn || clear);
  FontAssegna->setVisible(!FontName->text().trimmed().isEmpty());
}

// Reads controls of two pages, ButtonPdf from "Dimensioni" and the rest from "Immagini", so both
// must be built before the first call.
void TFormModPdP::updateDependentControls() {
  for (int i = 0; i < kLayoutImages; ++i)
    ImageBoxes[std::size_t(i)]->setVisible(ImageEnabled[std::size_t(i)]->isChecked());
  // Index 2 is the third image, the one Image3PartyPhoto refers to. Just the file name is hidden;
  // the coordinates stay, as does the text, which is still stored.
  ImageFile[2]->setVisible(!CheckBoxFotoClFor->isChecked());
  const LayoutEditorState& e = LayoutEditor();
  // Offered while the first image is ticked and the file being edited is not already the pdf twin.
  ButtonPdf->setVisible(ImageEnabled[0]->isChecked() && e.file != e.pdfTwin);
}

// index counts from 0, as in ImageFile. The name goes into the edit alone and reaches the layout
// with the next storePages().
void TFormModPdP::browsePicture(int index) {
  const QString chosen = core::Ui().chooseOpenFile(
      {.title = QStringLiteral("File Immagine da inserire"),
       .folder = core::WorkingFolders().DocumentsFolder.path(),
       .fileName = {},
       .filter =
           core::DialogFilterOf(QStringLiteral("File Immagine|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;*.jpeg|File "
                                               "PNG|*.png|File BitMap|*.bmp"))});
  // No file was chosen, so the present name stays.
  if (chosen.isEmpty()) return;
  // A name without an extension is taken as a bitmap: "logo" becomes "logo.bmp", while "logo.png"
  // is kept.
  QString name = QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".bmp") : chosen;
  // Unless the path is asked for, the folder is dropped: "pictures/logo.png" is entered as
  // "logo.png".
  if (!CheckBoxPercorso->isChecked()) name = QFileInfo(name).fileName();
  ImageFile[std::size_t(index)]->setText(name);
}

}  // namespace printing
