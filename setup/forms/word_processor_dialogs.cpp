// The paragraph dialog and the extra questions of the letters.
#include "setup/forms/word_processor_dialogs.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/messages.h"
#include "core/value_tables.h"
#include "setup/letter_models.h"

namespace setup {

namespace word_processor_dialogs {

// Provides the letter editor's small dialogs: paragraph settings, the extra questions of a merge,
// and the choice of how to paste. The paragraph form is filled from a block format and writes its
// fields back through ApplyTo. The questions form copies questions and answers from the shared
// LetterMerge() data into a grid and stores the answers on OK, which ShowExtraQuestions reports to
// its caller as true or false. The paste form lists what the clipboard offers; its Chosen() value
// is then passed to PasteInForm.
QDoubleSpinBox* PointsBox(QWidget* parent, double value, double step) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(-1000, 1000);
  box->setDecimals(1);
  box->setSingleStep(step);
  box->setValue(value);
  return box;
}

}  // namespace word_processor_dialogs

using namespace word_processor_dialogs;

TParagraphFormatForm::TParagraphFormatForm(const QTextBlockFormat& f, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Paragrafo"));
  auto* indents = new QGroupBox(QStringLiteral(" Rientri "), this);
  auto* il = new QFormLayout(indents);
  LeftIndent = PointsBox(indents, f.leftMargin(), 1);
  RightIndent = PointsBox(indents, f.rightMargin(), 1);
  FirstIndent = PointsBox(indents, f.textIndent(), 1);
  il->addRow(QStringLiteral("&Sinistra: "), LeftIndent);
  il->addRow(QStringLiteral("&Destra: "), RightIndent);
  il->addRow(QStringLiteral("Spazio &Iniziale: "), FirstIndent);

  auto* align = new QGroupBox(QStringLiteral(" Alineamento "), this);
  auto* al = new QVBoxLayout(align);
  Alignment = new QButtonGroup(this);
  const QStringList alignTexts = {QStringLiteral("a sinistra"), QStringLiteral("a destra"), QStringLiteral("centrale")};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(alignTexts.at(i), align);
    // The button id is the row number, and ApplyTo uses it as an index into its own table, so both
    // lists must keep the order left, right, centre.
    Alignment->addButton(r, i);
    al->addWidget(r);
  }
  // The mask drops the vertical alignment bits, so the tests below see the horizontal ones alone.
  const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
  Alignment->button((a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0)->setChecked(true);

  auto* spacing = new QGroupBox(QStringLiteral(" Spaziatura  "), this);
  auto* sl = new QFormLayout(spacing);
  SpaceBefore = PointsBox(spacing, f.topMargin(), 1);
  SpaceAfter = PointsBox(spacing, f.bottomMargin(), 1);
  // The field can show just a minimum height. Other kinds of line height, such as a proportional
  // 150, appear as 0, the value that ApplyTo turns into single spacing.
  LineSpacing = PointsBox(spacing, f.lineHeightType() == QTextBlockFormat::MinimumHeight ? f.lineHeight() : 0, 5);
  sl->addRow(QStringLiteral("&Prima: "), SpaceBefore);
  sl->addRow(QStringLiteral("D&opo: "), SpaceAfter);
  sl->addRow(QStringLiteral("&Riga: "), LineSpacing);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  core::InvioPresses(*this, *ok);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addWidget(indents);
  top->addWidget(align);
  auto* buttons = core::NewButtonRow({}, {ok, cancel});
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(spacing);
  main->addLayout(buttons);
}

// Sets the dialog's own properties and leaves the others in the format as they were, which is why
// the caller passes the paragraph's current format and not an empty one.
void TParagraphFormatForm::ApplyTo(QTextBlockFormat& f) const {
  f.setLeftMargin(LeftIndent->value());
  f.setRightMargin(RightIndent->value());
  f.setTextIndent(FirstIndent->value());
  static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  // checkedId() is -1 when no button is checked; max turns that into 0, left, and keeps the index
  // inside the table.
  f.setAlignment(kAlign[std::max(0, Alignment->checkedId())]);
  f.setTopMargin(SpaceBefore->value());
  f.setBottomMargin(SpaceAfter->value());
  if (LineSpacing->value() > 0) {
    f.setLineHeight(LineSpacing->value(), QTextBlockFormat::MinimumHeight);
  } else {
    f.setLineHeight(0, QTextBlockFormat::SingleHeight);
  }
}

TFormWriDomande::TFormWriDomande(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Richieste aggiuntive per la compilazione dei documenti"));
  StringGrid1 = new QTableWidget(kLetterQuestions, 2, this);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Richiesta"), QStringLiteral("Dato")});
  core::SetGridTab(*StringGrid1, core::GridTab::NextCell);  // the answers are typed one after another by Tab
  StringGrid1->verticalHeader()->setDefaultSectionSize(22);
  // Row number, counted from 1, of the last question that has text; empty questions before it
  // still count. It is used for the height at the end.
  int lastFilled = 0;
  const LetterMergeState& m = LetterMerge();
  for (int r = 0; r < kLetterQuestions; ++r) {
    QString q = m.Questions.at(r);
    if (!q.isEmpty()) lastFilled = r + 1;
    // q is a copy, so the underscores turn into blanks for display and the stored question keeps
    // them.
    q.replace(QLatin1Char('_'), QLatin1Char(' '));
    StringGrid1->setItem(r, 0, new QTableWidgetItem(q));
    // Both cells of each row get an item, even for empty text. OkClick, ClearClick and DataClick
    // use item() without a null test and rely on this.
    StringGrid1->setItem(r, 1, new QTableWidgetItem(m.Answers.at(r)));
    StringGrid1->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
  }
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DataClick(); });
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  core::InvioPresses(*this, *ok);
  auto* clear = new QPushButton(QStringLiteral("Svuota"), this);
  auto* data = new QPushButton(QStringLiteral("Dati"), this);
  connect(ok, &QPushButton::clicked, this, &TFormWriDomande::OkClick);
  connect(clear, &QPushButton::clicked, this, &TFormWriDomande::ClearClick);
  connect(data, &QPushButton::clicked, this, &TFormWriDomande::DataClick);
  auto* buttons = core::NewButtonRow({data, clear}, {ok});
  auto* main = new QVBoxLayout(this);
  main->addWidget(StringGrid1);
  main->addLayout(buttons);
  // Tall enough for the rows up to the last question asked.
  const int screenHeight = screen() != nullptr ? screen()->availableGeometry().height() : 768;
  // One row more than the last question is allowed for. With 3 questions the height is 110 + 22 *
  // 4 + 26 = 224, with none 158, with 20 it is 598, which a 768 pixel screen still allows since
  // its limit is 708.
  const int height = std::clamp(110 + 22 * (lastFilled + 1) + 26, 132, screenHeight - 60);
  resize(560, height);
}

void TFormWriDomande::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // What remains beside the row numbers is split 40 to 60 at each resize: 500 pixels give 200 to
  // the question and 300 to the answer.
  const int width = StringGrid1->width() - 29 - StringGrid1->verticalHeader()->width();
  StringGrid1->setColumnWidth(0, qRound(width * 0.4));
  StringGrid1->setColumnWidth(1, qRound(width * 0.6));
}

void TFormWriDomande::OkClick() {
  LetterMergeState& m = LetterMerge();
  // The shared answers change here and not while typing, so closing the dialog another way leaves
  // them as they were.
  for (int r = 0; r < kLetterQuestions; ++r) m.Answers[r] = StringGrid1->item(r, 1)->text();
  accept();
}

void TFormWriDomande::ClearClick() {
  // Empties the grid alone; the shared answers follow when OK is pressed.
  for (int r = 0; r < kLetterQuestions; ++r) StringGrid1->item(r, 1)->setText(QString());
}

void TFormWriDomande::DataClick() {
  // currentRow() is -1 while no cell is current; the first row is used then.
  const int r = std::max(0, StringGrid1->currentRow());
  const QString question = StringGrid1->item(r, 0)->text();
  if (question.trimmed().isEmpty()) return;
  const QString title = QStringLiteral("D_") + question;
  QString chosen;
  // The value table is named after the question as the grid shows it, passed through
  // KeepNameChars, with ".tab" added. The present answer is handed over as the initial value.
  core::PickTableValueFirstField({.title = title,
                                  .columnTitle = QStringLiteral("Valore"),
                                  .tableName = core::KeepNameChars(question) + QStringLiteral(".tab"),
                                  .initial = StringGrid1->item(r, 1)->text()},
                                 chosen);
  // An empty choice leaves the typed answer in place.
  if (!chosen.isEmpty()) StringGrid1->item(r, 1)->setText(chosen);
}

TFormPasteSpecial::TFormPasteSpecial(const QMimeData& content, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Incolla Speciale"));
  auto* label = new QLabel(QStringLiteral("Incolla come:"), this);
  ListFormats = new QListWidget(this);
  // Caption and form are added together, so that row i of the list always matches forms_[i], which
  // Chosen() depends on. An offer that is absent takes no row.
  const auto add = [this](const QString& caption, PasteAs as) {
    ListFormats->addItem(caption);
    forms_ << as;
  };
  if (content.hasHtml()) add(QStringLiteral("Testo formattato"), PasteAs::Formatted);
  if (content.hasText()) add(QStringLiteral("Testo non formattato"), PasteAs::Plain);
  if (content.hasImage()) add(QStringLiteral("Immagine"), PasteAs::Picture);
  ListFormats->setCurrentRow(0);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListFormats, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  core::InvioPresses(*this, *ok);
  core::InvioFromListsPresses(*this);  // the form chosen in the list is pasted by Invio
  auto* main = new QVBoxLayout(this);
  main->addWidget(label);
  main->addWidget(ListFormats);
  main->addLayout(core::NewButtonRow({}, {ok, cancel}));
  ListFormats->setFocus();
}

TFormPasteSpecial::PasteAs TFormPasteSpecial::Chosen() const {
  // With no current row, index 0 is read, and if the list is empty the value falls back to
  // Formatted.
  return forms_.value(std::max(0, ListFormats->currentRow()), PasteAs::Formatted);
}

// Each insert replaces the cursor's selection, if it has one. The cursor is the caller's, who must
// set it on the editor again to move the visible caret.
void PasteInForm(QTextCursor& cursor, const QMimeData& content, TFormPasteSpecial::PasteAs as) {
  switch (as) {
    case TFormPasteSpecial::PasteAs::Formatted: cursor.insertHtml(content.html()); break;
    case TFormPasteSpecial::PasteAs::Plain: cursor.insertText(content.text()); break;
    case TFormPasteSpecial::PasteAs::Picture: cursor.insertImage(qvariant_cast<QImage>(content.imageData())); break;
  }
}

bool ShowExtraQuestions(QWidget* parent) {
  TFormWriDomande form(parent);
  if (form.exec() == QDialog::Accepted) return true;
  // Any way out other than OK warns the user and returns false, on which the key replacement stops
  // before it touches the text.
  core::ShowWarning(QStringLiteral("Richieste aggiuntive non confermate"));
  return false;
}

}  // namespace setup
