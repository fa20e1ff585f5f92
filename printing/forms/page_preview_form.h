#pragma once
// TFormAntpSt, "Anteprima di Stampa": one rendered page at its natural size in a scrollable
// picture. A release on the picture gives the millimetre point (its hint); the picture's menu
// reads the point, copies the picture, saves it as a 1-, 8-, 16- or 32-bit bitmap, prints it
// and, for document layouts, asks to edit the layout at that point ("Modifica Modulo", also a
// double click).
#include <QDialog>
#include <QImage>

#include "core/forms/widget_classes.h"

namespace printing {

enum class SavedImageDepth;

class TFormAntpSt : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAntpSt(QWidget* parent = nullptr);
  // The picture shown (a copy of the page picture), the editing command and the caption.
  void Prepare(const QImage& page, bool allowEdit, const QString& caption);

  // The commands of the picture's menu.
  void ModificaModuloClick();
  void CoordinatePuntoClick();
  void CopiaInAppuntiClick();
  void SalvaImmagineClick(SavedImageDepth depth);
  void StampaClick();
  // A mouse release on the picture at pixel (px, py).
  void ImageReleased(int px, int py);

  QScrollArea* ScrollBox1;
  QLabel* Image1;
  QMenu* PopupMenu1;
  QAction* ModificaModulo1;
  QAction* CoordinatePunto1;
  QAction* CopiaInAppunti1;
  QAction* SalvaMonocromatica1;
  QAction* Salva8bit1;
  QAction* Salva16bit1;
  QAction* Salva32bit1;
  QAction* Stampa1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QImage picture_;
  int loaded_[4] = {0, 0, 0, 0};  // width, height, top, left as loaded
};

// Installs the window as the page preview and the program's printer as the engine's printer.
void InstallPagePreviewForm();

}  // namespace printing
