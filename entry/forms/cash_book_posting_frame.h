#pragma once
// TFrameDatPnco, " Conti e codici di prima nota da movimentare ": the four lines a document or
// sale posts to the first-entry cash book (A "Imponibile", B "Imposta", C "Totale",
// D "Pagamento"), each with its tick box, account and movement code. The line editor embeds it
// on its "Prima Nota" page and hands frameLines() to the posting.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "core/forms/widget_classes.h"
#include "documents/posting_uses.h"
#include "entry/purchase_posting.h"

namespace entry {

class TFrameDatPnco : public QWidget {
  Q_OBJECT
 public:
  explicit TFrameDatPnco(QWidget* parent = nullptr);

  // Loads the lines from the posting text (the default text when blank, then the built-in rows
  // of the use, by default the current document kind's); accounts are the combos' items
  // ("03  Fornitori"), the listed accounts when empty. The purchase rows' default, when none is
  // given, is the one kept with the customisation parameters.
  void InizioFrameDatPnco(const QString& postingText, const QString& defaultText, const QStringList& accounts,
                          std::optional<documents::PostingUse> use = std::nullopt);
  // The posting text of the lines as they stand.
  QString FineFrameDatPnco() const;
  CashBookFrameLines frameLines() const;
  // A line's account, code and pick button are shown only while its box is ticked; the payment
  // line only while its box is also visible.
  void AbilitaCompPnota();
  void VisModifica(bool visible);
  void setPaymentLineVisible(bool visible);
  void Button1Click();      // "Leggi da default"
  void Button2Click();      // "Azzera"
  void Button3Click();      // "Salva in default"
  void Button_InizClick();  // "Inizializza"
  // The user default: the rows last saved with "Salva in default" (or the one given).
  const QString& userDefault() const { return defaultText_; }

  QGroupBox* GroupBox1;
  std::array<QCheckBox*, kFrameRows> CheckBoxes{};
  std::array<QComboBox*, kFrameRows> ComboBoxes{};
  std::array<QLineEdit*, kFrameRows> Edits{};
  std::array<QLabel*, kFrameRows> Labels{};
  std::array<QToolButton*, kFrameRows> SpeedButtons{};
  QCheckBox* CheckBox1;  // "Modifica"
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button_Iniz;
  QLabel* Label_H1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadLines(const CashBookFrameLines& lines);
  void refreshLine(int line);  // the line's label: its code's description in its account
  void pickCode(int line);     // a code chosen from the line's account's codes
  void setUserDefault(const QString& text);
  void applyEditingLock();
  QString defaultText_;
  documents::PostingUse use_ = documents::PostingUse::OtherSales;
  bool paymentVisible_ = true;
};

}  // namespace entry
