#pragma once
// The steps on the line editor's "Scadenze" page the journeys share: the page clicked, " Calcolo
// rate " set to "manuale", instalments typed cell by cell, what the page shows, and what a
// document and a deadline book hold on file.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "accounts/deadline_store.h"
#include "documents/current_document.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_setup.h"
#include "journey_steps.h"
#include "support/date_field_typing.h"

namespace journeys {

struct DeadlinesPage {
  static constexpr int kDate = entry::kDeadlineDateColumn;
  static constexpr int kAmount = entry::kDeadlineDateColumn + 1;

  // The "Scadenze" tab clicked.
  static void showDeadlinesPage(entry::TFormMfat3& form) {
    QTabBar* tabs = form.PageControl1->tabBar();
    const int index = entry::kPageDeadlines - 1;
    ASSERT_EQ(tabs->tabText(index), QStringLiteral("Scadenze"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(form.PageControl1->currentIndex(), index);
  }
  // Whether "Scadenze" is the page in front.
  static bool onDeadlinesPage(entry::TFormMfat3& form) {
    return form.PageControl1->currentIndex() == entry::kPageDeadlines - 1;
  }
  // The instalments the page's grid shows, "date amount" a line.
  static QStringList shownInstalments(entry::TFormMfat3& form) {
    const QAbstractItemModel& grid = *form.JvSg_scad->model();
    QStringList shown;
    for (int row = 0; row < grid.rowCount(); ++row) {
      const QString date = grid.index(row, kDate).data().toString();
      if (!date.isEmpty()) shown << date + u' ' + grid.index(row, kAmount).data().toString();
    }
    return shown;
  }
  // " Calcolo rate " as the page shows it.
  static QString shownCalculation(entry::TFormMfat3& form) {
    for (QRadioButton* mode : form.findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton*>())
      if (mode->isChecked()) return mode->text();
    return {};
  }
  // " Calcolo rate " set to "manuale" with a click.
  static void chooseManual(entry::TFormMfat3& form) {
    QList<QRadioButton*> modes =
        form.findChild<QGroupBox*>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton*>();
    ASSERT_EQ(modes.size(), 2);
    ASSERT_EQ(modes[1]->text(), QStringLiteral("manuale"));
    QTest::mouseClick(modes[1], Qt::LeftButton, {}, QPoint(6, modes[1]->height() / 2));
    ASSERT_TRUE(modes[1]->isChecked());
  }
  // Cells of the grid (rows from 0) typed into, each left with Invio.
  struct TypedCell {
    int row;
    int column;
    const char* keys;
  };
  static void typeInstalments(entry::TFormMfat3& form, const QList<TypedCell>& cells) {
    for (const TypedCell& c : cells)
      testing_support::TypeIntoGridCell(*form.JvSg_scad, c.row, c.column, testing_support::GridCellEntry::Typing,
                                        QString::fromLatin1(c.keys), Qt::Key_Return);
    QApplication::processEvents();  // the last cell's editor closes
  }
  // The quantity of the line editor's first row typed over, left with Invio.
  static void typeFirstQuantity(entry::TFormMfat3& form, const char* quantity) {
    testing_support::TypeIntoGridCell(*form.JvSg, 0, entry::EditorColumnOf(entry::kFieldQuantity),
                                      testing_support::GridCellEntry::Typing, QString::fromLatin1(quantity),
                                      Qt::Key_Return);
    QApplication::processEvents();
  }
  // The instalments a document of the kind holds on file.
  static QString storedInstalments(int number, int kind = 1) {
    OpenDocument(kind, number);
    return documents::DocHeader().sScadDoc;
  }
  // The deadlines of a book (1 the clients', 2 the suppliers'), "date amount" a line.
  static QStringList ledgerDeadlines(int ledger = 1) {
    accounts::SetCurrentLedger(ledger);
    EXPECT_TRUE(accounts::LoadDeadlineList());
    QStringList rows;
    for (const accounts::RecGSCA& d : accounts::DeadlineStore().DeadlineList)
      rows << QStringLiteral("%1/%2/%3 %4")
                  .arg(d.SG, 2, 10, QLatin1Char('0'))
                  .arg(d.SM, 2, 10, QLatin1Char('0'))
                  .arg(d.SA)
                  .arg(QString::number(d.IMPORTO, 'f', 2));
    return rows;
  }
};

}  // namespace journeys
