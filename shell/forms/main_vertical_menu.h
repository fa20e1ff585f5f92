#pragma once
// The main window's vertical menu: a pane down the left side with a button for each page
// ("Anagrafica", "Vendite") and, under the page chosen, the groups of that page's toolbar, each
// under its title with its buttons two a row. A button runs its toolbar button's command and
// shows its caption and state; which groups show follows shell/main_menu_layout.h. Choosing a
// page here shows the same page on the horizontal menu, and the other way round.
#include <QFrame>
#include <QHash>

class QLabel;
class QStackedWidget;
class QToolButton;
class TForm1;

namespace core {

class VerticalMenuPane : public QFrame {
 public:
  VerticalMenuPane(TForm1& form, QWidget* parent);
  // Captions, states, the groups shown and their titles, as MainMenus() holds them.
  void sync();
  void showPage(int tag);
  void setPagesVisible(bool registry, bool sales);
  // The button that runs a toolbar button's command (nullptr for none).
  QToolButton* button(const QString& command) const { return buttons_.value(command); }
  QToolButton* pageButton(int tag) const { return pageButtons_.value(tag); }
  int shownPage() const;

 private:
  void build();
  TForm1& form_;
  QStackedWidget* pages_ = nullptr;
  QHash<int, QToolButton*> pageButtons_;
  QHash<int, QWidget*> pageWidgets_;
  QHash<QString, QToolButton*> buttons_;
  QList<QWidget*> groups_;  // in the order of VerticalMenuGroups()
  QList<QLabel*> titles_;   // the same
  bool built_ = false;
};

}  // namespace core
