#pragma once
// TFrameVsFt: the photo of an element inside a form, on a white panel, with "Visualizza/Nasconde
// Foto"; a click on the picture opens it in the viewer.
#include <QFrame>
#include <QPixmap>

#include "storage/archive_types.h"

class QCheckBox;
class QLabel;

namespace masters {

class TFrameVsFt : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameVsFt(QWidget* parent = nullptr);
  void LeggiFoto(storage::PArchivio archive, storage::PuntElem element, bool centre);
  void LeggiFotoDaFile(const QString& fileName);
  void CentraFoto();
  bool HasPicture() const { return !picture_.isNull(); }

  QFrame* Panel_Foto;
  QLabel* Image_Foto;
  QCheckBox* CheckBox_VisFoto;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPixmap picture_;
  bool centred_ = false;
};

}  // namespace masters
