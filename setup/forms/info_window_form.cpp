// TFormVisMes: the information window.
#include "setup/forms/info_window_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/rich_text.h"
#include "core/ui_port.h"
#include "setup/about_box.h"

namespace setup {

TFormVisMes::TFormVisMes(const InfoWindowRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormVisMes"));
  setWindowTitle(request.caption.isEmpty() ? QStringLiteral("Informazioni") : request.caption);
  NuovoRichEdit = new QTextBrowser(this);
  NuovoRichEdit->setOpenLinks(false);
  NuovoRichEdit->setOpenExternalLinks(false);
  core::LoadRichTextFile(request.fileName, *NuovoRichEdit->document());
  baseSize_ = NuovoRichEdit->document()->defaultFont().pointSizeF();
  connect(NuovoRichEdit, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { core::Ui().openExternally(url.toString()); });
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  Button_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
  Button_Ridc = new QPushButton(QStringLiteral("−"), this);
  Button_Ridc->setToolTip(QStringLiteral("Zoom -"));
  Button_Ingr = new QPushButton(QStringLiteral("+"), this);
  Button_Ingr->setToolTip(QStringLiteral("Zoom +"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Ridc, &QPushButton::clicked, this, &TFormVisMes::ZoomOutClick);
  connect(Button_Ingr, &QPushButton::clicked, this, &TFormVisMes::ZoomInClick);
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) NuovoRichEdit->document()->print(&printer);
  });
  Button_Stampa->setVisible(request.showPrint);

  Panel3 = new QWidget(this);
  Label4_Agg = new QLabel(QStringLiteral("Aggiornamenti"), Panel3);
  Label4_Agg->setToolTip(QStringLiteral("Informazioni sugli aggiornamenti GRATUITI del programma dal nostro sito web ") +
                         MakerWebSite());
  Label2_Video = new QLabel(QStringLiteral("Videocorsi"), Panel3);
  Label2_Video->setToolTip(QStringLiteral("Consente la visualizzazione di Video Corsi Su YouTube"));
  for (QLabel* l : {Label4_Agg, Label2_Video}) {
    l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  auto* links = new QHBoxLayout(Panel3);
  links->setContentsMargins(0, 0, 0, 0);
  links->addWidget(new QLabel(QStringLiteral("Informazioni su:"), Panel3));
  links->addWidget(Label4_Agg);
  links->addWidget(Label2_Video);
  links->addStretch();
  Panel3->setVisible(request.showLinks);

  Panel2 = new QWidget(this);
  Label2 = new QLabel(request.label2Text, Panel2);
  Label3 = new QLabel(request.label3Text, Panel2);
  auto* p2 = new QVBoxLayout(Panel2);
  p2->setContentsMargins(0, 0, 0, 0);
  p2->addWidget(Label2);
  p2->addWidget(Label3);
  Panel2->setVisible(!request.label2Text.isEmpty());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button_Ridc);
  buttons->addWidget(Button_Ingr);
  buttons->addWidget(Panel3, 1);
  buttons->addWidget(Button_Stampa);
  buttons->addWidget(close);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Panel2);
  main->addWidget(NuovoRichEdit, 1);
  main->addLayout(buttons);
  resize(640, 480);
  NuovoRichEdit->setFocus();
}

void TFormVisMes::ApplyZoom() {
  QFont font = NuovoRichEdit->document()->defaultFont();
  font.setPointSizeF(std::max(1.0, baseSize_ * zoom_ / 100.0));
  NuovoRichEdit->document()->setDefaultFont(font);
}

void TFormVisMes::ZoomOutClick() {
  zoom_ = ZoomOutStep(zoom_);
  ApplyZoom();
}

void TFormVisMes::ZoomInClick() {
  zoom_ = ZoomInStep(zoom_);
  ApplyZoom();
}

bool TFormVisMes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Label4_Agg) core::Ui().openExternally(MakerUpdatesPage());
    if (watched == Label2_Video) core::Ui().openExternally(MakerVideoCoursesPage());
  }
  return QDialog::eventFilter(watched, event);
}

void TFormVisMes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (positionLoaded_) return;
  positionLoaded_ = true;
  position_ = core::RestoreWindowPosition(*this, objectName());
}

void TFormVisMes::done(int r) {
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(r);
}

}  // namespace setup
