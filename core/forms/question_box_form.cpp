// TFormDomand: draws one question or message box with the button places and picture the box
// logic chose; the answer stays 0 unless a button is pressed. The box is as tall as its text needs
// (never less than its design), as the screen allows; the text scrolls past that.
#include "core/forms/question_box_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>

#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/window_colours_form.h"
#include "core/question_box.h"
#include "core/translation.h"

namespace core {

// The bottom panel with its vertical gradient behind the buttons.
class QuestionBoxPanel : public QWidget {
 public:
  using QWidget::QWidget;
  QColor GradientStart = QColor(0xF0, 0xD0, 0xE1);  // design colours until the settings give theirs
  QColor GradientEnd = QColor(0xCC, 0x40, 0x66);

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, GradientStart);
    g.setColorAt(1, GradientEnd);
    p.fillRect(rect(), g);
  }
};

namespace question_box_form {

QLabel* MakePicture(QWidget* parent, QStyle::StandardPixmap icon, int left, bool visible) {
  auto* l = new QLabel(parent);
  l->setGeometry(left, QuestionBoxLayout::PictureTop, QuestionBoxLayout::PictureSize, QuestionBoxLayout::PictureSize);
  l->setPixmap(QApplication::style()->standardIcon(icon).pixmap(QuestionBoxLayout::PictureSize));
  l->setVisible(visible);
  return l;
}

// The message's place in the design: what a text taller than it adds to the box's height.
const QRect kTextPlace(8, 67, 375, 103);
constexpr int kTicksTop = 171;  // "Messaggio letto" and "Non visualizzare più questo messaggio"

// The width of the text's longest word, which a line cannot break.
int WidestWord(const QLabel& label) {
  int widest = 0;
  for (const QString& word : label.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, label.fontMetrics().horizontalAdvance(word));
  return widest + 2 * label.margin();
}

}  // namespace question_box_form

TFormDomand::TFormDomand(const BoxRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
  using L = QuestionBoxLayout;
  layout_ = LayoutQuestionBox(request);
  const QuestionBoxLayout& layout = layout_;
  setWindowTitle(request.title);

  // The text in a frameless area of the window's colour: it scrolls when the box cannot grow to it.
  TextArea = new QScrollArea(this);
  TextArea->setFrameShape(QFrame::NoFrame);
  TextArea->setFocusPolicy(Qt::NoFocus);
  TextArea->setWidgetResizable(true);
  TextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea->viewport()->setAutoFillBackground(false);
  Label1 = new QLabel(request.text);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setAutoFillBackground(false);
  TextArea->setWidget(Label1);

  const BoxPicture pic = request.picture;
  Image1_pi = question_box_form::MakePicture(this, QStyle::SP_MessageBoxQuestion, layout.pictureLeft,
                                             pic == BoxPicture::Question);
  Image_Ok = question_box_form::MakePicture(this, QStyle::SP_MessageBoxInformation, layout.pictureLeft,
                                            pic == BoxPicture::Information);
  Image_fr = question_box_form::MakePicture(this, QStyle::SP_MessageBoxWarning, layout.pictureLeft,
                                            pic == BoxPicture::Warning);
  Image_Er =
      question_box_form::MakePicture(this, QStyle::SP_MessageBoxCritical, layout.pictureLeft, pic == BoxPicture::Error);

  Panel1n = new QuestionBoxPanel(this);
  auto button = [this](const QString& caption, int left, bool visible, int answer) {
    auto* b = new QPushButton(TranslateText(caption), Panel1n);
    b->setGeometry(left, L::ButtonTop, L::ButtonWidth, L::ButtonHeight);
    b->setVisible(visible);
    b->setAutoDefault(true);  // Invio answers with the button that has the focus
    connect(b, &QPushButton::clicked, this, [this, answer] { ButtonClick(answer); });
    return b;
  };
  Button1_si = button(layout.siCaption, layout.siLeft, true, 1);
  Button2_no = button(QStringLiteral("&No"), layout.noLeft, layout.noVisible, 2);
  Button3_tutti = button(QStringLiteral("&Tutti"), layout.tuttiLeft, layout.tuttiVisible, 3);
  Button4_annulla = button(QStringLiteral("&Annulla"), layout.annullaLeft, layout.annullaVisible, 0);

  CheckBox1 = new QCheckBox(TranslateText(QStringLiteral("Messaggio letto")), this);
  CheckBox1->setChecked(layout.readTickChecked);
  CheckBox1->setVisible(layout.readTickVisible);
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });

  CheckBox2 = new QCheckBox(TranslateText(QStringLiteral("Non visualizzare più questo messaggio")), this);
  CheckBox2->adjustSize();
  CheckBox2->setToolTip(TranslateText(
      QStringLiteral("Se spuntato viene modificato il parametro che regola la visualizzazione di questo "
                     "messaggio . Il messaggio non verrà più visualizzato finché non si riattiva il parametro.")));
  CheckBox2->setChecked(false);
  CheckBox2->setVisible(request.showDontShowAgain);

  CheckBox1Click();
  // As wide as designed, or as its longest word (a path) needs, and as tall as the text then
  // needs, never smaller than designed; the screen may take room back (FitWindowToScreen), and the
  // text then scrolls.
  using question_box_form::kTextPlace;
  const int widest = question_box_form::WidestWord(*Label1);
  const int width = std::max(int(L::ClientWidth), L::ClientWidth - kTextPlace.width() + widest);
  const int textWidth = width - (L::ClientWidth - kTextPlace.width());
  const int extra = std::max(0, Label1->heightForWidth(textWidth) - kTextPlace.height());
  setMinimumSize(L::ClientWidth, L::ClientHeight);
  setMaximumSize(width, L::ClientHeight + extra);
  resize(width, L::ClientHeight + extra);
  placeControls();
  FitWindowToScreen(*this);
  // The question's default button has the focus when the box opens, Si unless the question
  // names No (Esc answers 0 as closing does).
  QPushButton* focused = !request.isMessage && request.defaultButton == DefaultButton::No ? Button2_no : Button1_si;
  core::InvioPresses(*this, *focused);
  focused->setFocus();
}

BoxResult TFormDomand::boxResult() const { return {answer_, !CheckBox2->isHidden() && CheckBox2->isChecked()}; }

void TFormDomand::ButtonClick(int answer) {
  answer_ = answer;
  accept();
}

// The text's room grows with the box; the ticks stay under it and the buttons' panel at the
// bottom; the pictures, ticks and buttons keep their places in the design, centred in the box.
void TFormDomand::placeControls() {
  using L = QuestionBoxLayout;
  using question_box_form::kTextPlace;
  const int extra = std::max(0, height() - L::ClientHeight);
  const int wider = std::max(0, width() - L::ClientWidth), shift = wider / 2;
  TextArea->setGeometry(kTextPlace.adjusted(0, 0, wider, extra));
  for (QLabel* picture : {Image1_pi, Image_Ok, Image_fr, Image_Er})
    picture->move(layout_.pictureLeft + shift, L::PictureTop);
  const int ticksTop = question_box_form::kTicksTop + extra;
  CheckBox1->move(9 + shift, ticksTop);
  // At its place when it fits; a caption wider in our fonts moves it left to stay whole.
  CheckBox2->move(std::min(169, L::ClientWidth - 4 - CheckBox2->width()) + shift, ticksTop);
  Panel1n->setGeometry(0, height() - L::PanelHeight, width(), L::PanelHeight);
  const std::pair<QPushButton*, int> buttons[] = {{Button1_si, layout_.siLeft},
                                                  {Button2_no, layout_.noLeft},
                                                  {Button3_tutti, layout_.tuttiLeft},
                                                  {Button4_annulla, layout_.annullaLeft}};
  for (const auto& [button, left] : buttons) button->move(left + shift, L::ButtonTop);
}

void TFormDomand::resizeEvent(QResizeEvent* event) {
  placeControls();
  QDialog::resizeEvent(event);
}

void TFormDomand::showEvent(QShowEvent* event) {
  const ShownWindowColours c = CurrentWindowColours();
  PaintBackground(*this, c.window);
  PaintBackground(*Panel1n, c.panel);
  Panel1n->GradientStart = QtWindowColour(c.gradientStart, *this);
  Panel1n->GradientEnd = QtWindowColour(c.gradientEnd, *this);
  QDialog::showEvent(event);
}

void TFormDomand::CheckBox1Click() { Button1_si->setEnabled(EnableOkWhenRead(CheckBox1->isChecked())); }

}  // namespace core
