// TAboutBox: the about box; the texts and the links are the logic's.
#include "setup/forms/about_box_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/image_file.h"
#include "core/outside_programs.h"
#include "setup/about_box.h"

namespace setup {

namespace about_box_form {

QLabel* LinkLabel(const QString& text, const QString& hint, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setToolTip(hint);
  label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace about_box_form

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  using about_box_form::LinkLabel;
  setWindowTitle(QStringLiteral("Versione"));
  const AboutBoxTexts texts = AboutBoxContents();
  ProgramIcon = new QLabel(this);
  ProgramIcon->setFixedSize(120, 120);
  // Decoded at the size shown: the JPEG is read scaled down, not whole and then reduced.
  const QImage picture = core::ReadImageFile(texts.iconFile, ProgramIcon->size());
  if (!picture.isNull()) ProgramIcon->setPixmap(QPixmap::fromImage(picture));
  ProgramIcon->setVisible(!picture.isNull());  // a missing picture leaves no empty space
  ProductName = new QLabel(texts.productName, this);
  QFont title = ProductName->font();
  title.setPointSize(title.pointSize() + 8);
  title.setBold(true);
  ProductName->setFont(title);
  Version = new QLabel(texts.version, this);
  Comments = new QLabel(texts.comments, this);
  auto* updates = new QLabel(QStringLiteral("Per aggiornamenti visitate il sito:"), this);
  Label9 = LinkLabel(MakerWebSite(), QStringLiteral("Collegamento al sito web della Quandor srl"), this);
  Label8 = LinkLabel(MakerInfoEmail(), QStringLiteral("Scrivi e-mail"), this);
  Label_acq = LinkLabel(
      QStringLiteral("Aggiornamenti online"),
      QStringLiteral("Visualizza la pagina del sito della Quandor srl relativi agli aggiornamenti del programma"),
      this);
  Label5 = new QLabel(QStringLiteral("Memoria:"), this);
  const QStringList memoryTexts = MemoryTexts();
  // Shown at once: "Memoria:" with nothing after it looks like a fault.
  Label6 = new QLabel(memoryTexts.value(0), this);
  Label7 = new QLabel(memoryTexts.value(1), this);
  Button1_YouTube = new QPushButton(QStringLiteral("▶ YouTube"), this);
  Button1_YouTube->setToolTip(QStringLiteral("Consente di visualizzare i video corsi pubblicati su YouTube"));
  CheckBox1 = new QCheckBox(QStringLiteral("Mostra questa finestra all'avvio del programma"), this);
  CheckBox1->setChecked(LoadShowAboutAtStart());
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  JvXPButton1 = new QPushButton(QStringLiteral("Visualizza Manuale"), this);
  JvXPButton1->setToolTip(QStringLiteral("Consente di visualizzare il manuale del programma"));
  Button_Es = new QPushButton(QStringLiteral("Avvia Teleassistenza"), this);
  Button_Es->setToolTip(QStringLiteral(
      "Consente di avviare la Teleassistenza per ricevere consulenza a distanza dai tecnici della Quandor"));
  Button_Es->setVisible(texts.remoteAssistance);
  // A link to a page the installation does not have would open nothing.
  Label_acq->setVisible(!MakerUpdatesPage().isEmpty());
  updates->setVisible(!MakerWebSite().isEmpty());
  Label9->setVisible(!MakerWebSite().isEmpty());
  Label8->setVisible(!MakerInfoEmail().isEmpty());
  Button1_YouTube->setVisible(!MakerVideoCoursesPage().isEmpty());

  for (QLabel* l : {Label9, Label8, Label_acq}) l->installEventFilter(this);
  connect(Button1_YouTube, &QPushButton::clicked, this, [] { core::OpenWithItsProgram(MakerVideoCoursesPage()); });
  connect(JvXPButton1, &QPushButton::clicked, this, [] { core::ShowHelpPage(QString()); });
  connect(Button_Es, &QPushButton::clicked, this, [] { StartRemoteAssistanceProgram(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* info = new QVBoxLayout;
  info->addWidget(ProductName);
  info->addWidget(Version);
  info->addWidget(Comments);
  info->addSpacing(8);
  info->addWidget(updates);
  info->addWidget(Label9);
  info->addWidget(Label8);
  info->addWidget(Label_acq);
  info->addWidget(Button1_YouTube, 0, Qt::AlignLeft);
  auto* memory = core::NewButtonRow({Label5, Label6, Label7});
  info->addLayout(memory);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(ProgramIcon);
  left->addStretch();
  top->addLayout(left);
  top->addLayout(info, 1);
  auto* buttons = core::NewButtonRow({JvXPButton1, Button_Es}, {close});
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(CheckBox1);
  main->addLayout(buttons);
  core::InvioPressesNothing(*this);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Label9) core::OpenWithItsProgram(MakerWebSite());
    if (watched == Label8) core::OpenWithItsProgram(InformationMailUrl());
    if (watched == Label_acq) core::OpenWithItsProgram(MakerUpdatesPage());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace setup
