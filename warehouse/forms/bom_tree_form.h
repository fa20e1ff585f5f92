#pragma once
// TFormAlbero "Esplosione distinta base": an article's master bill of materials as a tree down to
// level 12, every component with its quantity for one unit of the article.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "warehouse/bom_explosion.h"

namespace warehouse {

class TFormAlbero : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kImageIndexRole = Qt::UserRole + 1;  // a node's image index: its level - 1
  TFormAlbero(storage::PArchivio archive, storage::PuntElem article, QWidget* parent = nullptr);
  void EspandiClick();  // all nodes expanded, or all collapsed
  void StampaClick();

  QLabel* Label1;
  QTreeWidget* TreeView1;
  QPushButton* Button_Espandi;
  QPushButton* Button_Stampa;
  QCheckBox* CheckBox_Testo;        // "solo testo"
  QCheckBox* CheckBox_Orizzontale;  // "orizzontale"
  QPushButton* Button_Chiudi;
  QLabel* Image1;  // the photo beside the tree, when the articles show photos
  // The photo of a node's article (the code before " -> "); the root keeps its own.
  void ShowNodePhoto(const QString& nodeText);

 private:
  void showPhoto(storage::PuntElem element);
  storage::PArchivio archive_;
  bool expanded_ = true;
};

void InstallBomTreeForm();

}  // namespace warehouse
