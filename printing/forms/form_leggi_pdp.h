#pragma once
// " Elenco Modelli documento" (TFormLeggiPdp): the print layouts of one document kind, filtered
// by the feature tags in their names, with the current document previewed through the layout
// under the cursor; the layout chosen, edited or deleted from here.
#include <QDialog>
#include <QPixmap>
#include <QRect>
#include <QStringList>

#include "core/forms/widget_classes.h"
#include "printing/layout_editor_models.h"

namespace printing {

class TFormLeggiPdp : public QDialog {
 public:
  explicit TFormLeggiPdp(QWidget* parent = nullptr);
  // The document kind's layouts preselected ("Altri" with otherKinds), list filled with the tags
  // rebuilt, the default layout previewed.
  void Prepare(const QString& defaultName, bool otherKinds, int documentKind);
  // The chosen layout's name after "OK", the list's double-click or the preview's select button.
  bool Chosen() const { return chosen_; }
  QString CurrentName() const { return current_; }

  void FillList(bool rebuildTags);
  void ShowPreview(const QString& name);
  void SetEnlarged(bool enlarged);
  void DeleteClick();
  void EditClick();
  // The listed names (full), as the list shows them in order.
  QStringList ListedNames() const { return listed_; }

  QGroupBox* GroupModelli = nullptr;
  QList<QRadioButton*> KindButtons;
  QGroupBox* GroupLista = nullptr;
  QListWidget* ListBox1 = nullptr;
  QGroupBox* GroupTag = nullptr;
  QListWidget* TagList = nullptr;
  QCheckBox* CheckBoxNon = nullptr;
  QGroupBox* GroupAnteprima = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QLabel* Picture = nullptr;
  QWidget* PanelNavigazione = nullptr;
  QPushButton* ButtonPrecedente = nullptr;
  QPushButton* ButtonSuccessivo = nullptr;
  QPushButton* ButtonSeleziona = nullptr;
  QPushButton* ButtonRiduci = nullptr;
  QPushButton* ButtonIngrandisci = nullptr;
  QPushButton* ButtonModifica = nullptr;
  QPushButton* ButtonCancella = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonAnnulla = nullptr;

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ModelKind kind() const;
  void choose();
  void step(int delta);
  void fitTagGroup();
  void showPicture();  // the page stretched into the box, or at its own size when enlarged

  QStringList names_;   // every layout of the folder
  QStringList listed_;  // those listed now
  QString current_;
  QPixmap page_;
  bool enlarged_ = false;
  QRect openedAt_;  // where the window opened: closing writes its place only when it moved
  bool chosen_ = false;
  bool mayChange_ = true;  // the user may change the parameters: edit and delete layouts
};

// Installs the list behind ChooseFromModelList.
void InstallModelListForm();

}  // namespace printing
