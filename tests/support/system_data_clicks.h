#pragma once
// "Dati di Sistema" driven as the user drives it: a page opened by a click on its node of the
// tree, boxes and buttons clicked, the dialog closed with "OK".
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "setup/forms/system_data_form.h"
#include "setup/setup_services.h"
#include "setup/system_data_session.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace testing_support {

// The system data window installed for a scope, the one installed before put back after it: the
// later tests of the binary start the program without it.
class SystemDataFormInstalled {
 public:
  SystemDataFormInstalled() : before_(setup::InstalledSystemDataDialog()) { setup::InstallSystemDataForm(); }
  ~SystemDataFormInstalled() { setup::InstallSystemDataDialog(before_); }
  SystemDataFormInstalled(const SystemDataFormInstalled&) = delete;
  SystemDataFormInstalled& operator=(const SystemDataFormInstalled&) = delete;

 private:
  setup::SystemDataDialog* before_;
};

// The node of the tree (a group at the top when `group` is empty) clicked.
inline void ClickSystemDataNode(setup::TFormDatSys& f, const QString& group, const QString& node) {
  ClickTreeNode(*f.TreeView1, group, node);
}

// A control of the dialog clicked where its caption starts (a box or a radio button toggles there).
inline void ClickSystemDataControl(setup::TFormDatSys& f, const QString& name) {
  auto* w = f.findChild<QWidget*>(name);
  ASSERT_NE(w, nullptr) << name.toStdString();
  ASSERT_TRUE(w->isVisible()) << name.toStdString();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// A spin box of the dialog given a value typed over its text.
inline void TypeIntoSystemDataSpin(setup::TFormDatSys& f, const QString& name, const QString& value) {
  auto* w = f.findChild<QWidget*>(name);
  ASSERT_NE(w, nullptr) << name.toStdString();
  ASSERT_TRUE(w->isVisible()) << name.toStdString();
  w->setFocus();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w, value);
  QTest::keyClick(w, Qt::Key_Tab);
}

// The dialog opened by `open` (by default with the full tree, as "Utilità" > "Dati Sistema"
// opens it), the steps done, "OK" clicked; false when it did not open.
inline bool ChangeSystemData(
    const std::function<void(setup::TFormDatSys&)>& steps,
    const std::function<void()>& open = [] { setup::ShowSystemDataDialog(false, true); }) {
  const SystemDataFormInstalled installed;
  bool shown = false;
  ModalScript script({[&](QWidget* modal) {
    auto* f = qobject_cast<setup::TFormDatSys*>(modal);
    if (!f) return false;
    shown = true;
    steps(*f);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    return true;
  }});
  script.start();
  open();
  return shown;
}

}  // namespace testing_support
