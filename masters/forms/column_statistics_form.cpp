/*
 * Shows the statistics of one column as five caption and value pairs in a small modal window.
 * InstallColumnStatisticsForm registers a stand-by object that obtains the real window through
 * form_ and passes the texts to its run. That run fills the labels through prepare and then blocks
 * in exec until the window is closed. Since the window can be used again, prepare sets everything
 * that differs between calls.
 */
#include "masters/forms/column_statistics_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_on_first_use.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"

namespace masters {

TFormArSomm::TFormArSomm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormArSomm"));
  setWindowTitle(QStringLiteral("Calcolo ..."));
  auto* layout = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(QStringLiteral(" Risultati "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(GroupBox1);
  const QString names[] = {QStringLiteral("N. elementi"), QStringLiteral("Minimo"), QStringLiteral("Massimo"),
                           QStringLiteral("Media"), QStringLiteral("Somma")};
  // The index ties caption, value and grid row together. It has to follow the same order as the
  // array in prepare: count, second value, maximum, mean, sum.
  for (int i = 0; i < 5; ++i) {
    captions[size_t(i)] = new QLabel(names[i], GroupBox1);
    values[size_t(i)] = new QLabel(GroupBox1);
    values[size_t(i)]->setObjectName(QStringLiteral("Valore%1").arg(i + 1));
    values[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values[size_t(i)]->setMinimumWidth(140);
    values[size_t(i)]->setFrameShape(QFrame::StyledPanel);
    values[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(captions[size_t(i)], i, 0);
    grid->addWidget(values[size_t(i)], i, 1);
  }
  layout->addWidget(GroupBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  core::InvioPresses(*this, *BitBtn1);
  buttons->addWidget(BitBtn1);
  layout->addLayout(buttons);
  // The window keeps to the size its layout asks for and the user cannot resize it, so it shrinks
  // when prepare hides rows.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormArSomm::prepare(const ColumnStatisticsTexts& texts) {
  setWindowTitle(texts.caption);
  // Only the second caption depends on the column, being "Minimo" or "Lung. max"; the others keep
  // their text from the constructor.
  captions[1]->setText(texts.secondLabel);
  const QString shown[] = {texts.count, texts.second, texts.maximum, texts.mean, texts.sum};
  for (size_t i = 0; i < 5; ++i) {
    values[i]->setText(shown[i]);
    // Rows 0 and 1 always stay. Maximum, mean and sum follow numericShown, and setHidden works in
    // both directions, so a numeric column brings back rows hidden for a text column.
    if (i >= 2) {
      captions[i]->setHidden(!texts.numericShown);
      values[i]->setHidden(!texts.numericShown);
    }
  }
}

void TFormArSomm::run(const ColumnStatisticsTexts& texts) {
  prepare(texts);
  exec();
}

void TFormArSomm::showEvent(QShowEvent* event) {
  // The colour is read at each showing, so a change made since the last one is picked up.
  core::PaintBackground(*this, core::CurrentWindowColours().window);
  QDialog::showEvent(event);
}

namespace column_statistics_form {

// The window is built when the statistics are first shown.
class DialogOnFirstUse : public ColumnStatisticsDialog {
 public:
  void run(const ColumnStatisticsTexts& texts) override {
    ColumnStatisticsDialog* dialog = form_.get();
    dialog->run(texts);
  }

 private:
  core::FormOnFirstUse<TFormArSomm> form_;
};

}  // namespace column_statistics_form

void InstallColumnStatisticsForm() {
  // Creating this object does not build the window, so installing it at startup costs little.
  static column_statistics_form::DialogOnFirstUse dialog;  // the window, installed once for the run
  InstallColumnStatisticsDialog(&dialog);
}

}  // namespace masters
