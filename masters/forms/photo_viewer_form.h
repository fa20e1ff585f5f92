#pragma once
// TFormCatImg, "Visualizza Foto": one picture on a cream window, at its own size or fitted to
// the window ("Ingrandisci/Riduci"); a click on it or on the window closes it.
#include <QDialog>
#include <QPixmap>

class QAction;
class QLabel;
class QToolButton;

namespace masters {

class TFormCatImg : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCatImg(QWidget* parent = nullptr);
  void LoadPicture(const QString& fileName);
  void FitPicture();
  void AdattaClick();  // "Ingrandisci/Riduci"
  bool HasPicture() const { return !picture_.isNull(); }

  QLabel* Image1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QAction* Adatta1;
  QAction* Chiudi1;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
};

void InstallPhotoViewerForm();

}  // namespace masters
