#pragma once
// A printer whose queue takes no jobs (as the print system says of it) or that refuses the job
// sent: it draws on a picture and tells why it failed as the program's printer does, naming the
// printer "Ufficio". The box every print road shows then is RefusedPrintBox.
#include <QImage>
#include <QString>
#include <memory>

#include "printing/print_device.h"

namespace testing_support {

class RefusingPrinter final : public printing::PrintDevice {
 public:
  RefusingPrinter(bool atStart, QImage& page) : atStart_(atStart), page_(printing::MakeImageDevice(page)) {}
  bool begin(bool landscape) override { return !atStart_ && page_->begin(landscape); }
  bool newPage(bool landscape) override { return page_->newPage(landscape); }
  bool end() override {
    page_->end();
    return false;
  }
  void abort() override { page_->abort(); }
  QPainter& painter() override { return page_->painter(); }
  QSizeF pageSize() const override { return page_->pageSize(); }
  QString failure() const override {
    return atStart_ ? QStringLiteral("la stampante \"Ufficio\" non accetta lavori")
                    : QStringLiteral("la stampante \"Ufficio\" ha rifiutato il lavoro");
  }

 private:
  bool atStart_;
  std::unique_ptr<printing::PrintDevice> page_;
};

inline QString RefusedPrintBox(bool atStart) {
  return QStringLiteral("Errore: Durante la stampa: la stampante \"Ufficio\" ") +
         (atStart ? QStringLiteral("non accetta lavori") : QStringLiteral("ha rifiutato il lavoro")) +
         QStringLiteral(". Non è stato stampato nulla.");
}

}  // namespace testing_support
