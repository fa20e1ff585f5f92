// TFormDomand: draws one question or message box with the button places and picture the box
// logic chose; the answer stays 0 unless a button is pressed.
#include "core/forms/question_box_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "core/forms/invio_button.h"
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

}  // namespace question_box_form

TFormDomand::TFormDomand(const BoxRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
  using L = QuestionBoxLayout;
  const QuestionBoxLayout layout = LayoutQuestionBox(request);
  setWindowTitle(request.title);
  setFixedSize(L::ClientWidth, L::ClientHeight);

  Label1 = new QLabel(request.text, this);
  Label1->setGeometry(8, 67, 375, 103);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);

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
  Panel1n->setGeometry(0, L::ClientHeight - L::PanelHeight, L::ClientWidth, L::PanelHeight);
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
  CheckBox1->move(9, 171);
  CheckBox1->setChecked(layout.readTickChecked);
  CheckBox1->setVisible(layout.readTickVisible);
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });

  CheckBox2 = new QCheckBox(TranslateText(QStringLiteral("Non visualizzare più questo messaggio")), this);
  // At its place when it fits; a caption wider in our fonts moves it left to stay whole.
  CheckBox2->adjustSize();
  CheckBox2->move(std::min(169, L::ClientWidth - 4 - CheckBox2->width()), 171);
  CheckBox2->setToolTip(TranslateText(
      QStringLiteral("Se spuntato viene modificato il parametro che regola la visualizzazione di questo "
                     "messaggio . Il messaggio non verrà più visualizzato finché non si riattiva il parametro.")));
  CheckBox2->setChecked(false);
  CheckBox2->setVisible(request.showDontShowAgain);

  CheckBox1Click();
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
