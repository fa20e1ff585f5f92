#pragma once
// TFormVisMes "Informazioni": a rich-text information file with print, zoom and the maker's links.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "setup/info_topics.h"

class QTextDocument;

namespace setup {

class TFormVisMes : public QDialog {
  Q_OBJECT
 public:
  explicit TFormVisMes(const InfoWindowRequest& request, QWidget* parent = nullptr);
  void ZoomOutClick();  // Button_Ridc
  void ZoomInClick();   // Button_Ingr
  int Zoom() const { return zoom_; }

  QTextBrowser* NuovoRichEdit = nullptr;
  QPushButton* Button_Stampa = nullptr;
  QPushButton* Button_Ridc = nullptr;
  QPushButton* Button_Ingr = nullptr;
  QWidget* Panel3 = nullptr;
  QLabel* Label4_Agg = nullptr;
  QLabel* Label2_Video = nullptr;
  QWidget* Panel2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyZoom();
  int zoom_ = 100;
  double baseSize_ = 10;
  QTextDocument* original_ = nullptr;  // the file as loaded; the view shows a zoomed copy
  core::LoadedWindowPosition position_;
  bool positionLoaded_ = false;
};

}  // namespace setup
