#pragma once
// A serial line without a device: the two ends of a socat pseudo-terminal pair, the program
// writing to one as to a register's port and the test reading at the other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace testing_support {

// The register's end of a socat pseudo-terminal pair.
class PtyPair {
 public:
  bool start() {
    socat_.setProcessChannelMode(QProcess::MergedChannels);
    socat_.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                                           QStringLiteral("pty,raw,echo=0")});
    if (!socat_.waitForStarted()) return false;
    QByteArray err;
    static const QRegularExpression pty(QStringLiteral("PTY is (\\S+)"));
    while (ends_.size() < 2 && socat_.waitForReadyRead(5000)) {
      err += socat_.readAll();
      ends_.clear();
      for (auto it = pty.globalMatch(QString::fromLatin1(err)); it.hasNext();) ends_ << it.next().captured(1);
    }
    if (ends_.size() < 2) return false;
    fd_ = ::open(ends_[1].toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) return false;
    // The register end, held open with XON/XOFF on so that an XOFF sent before the program
    // opens the port already stops its output.
    registerFd_ = ::open(ends_[0].toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (registerFd_ < 0) return false;
    termios r{};
    tcgetattr(registerFd_, &r);
    cfmakeraw(&r);
    r.c_iflag |= IXON;
    tcsetattr(registerFd_, TCSANOW, &r);
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
    return true;
  }
  ~PtyPair() {
    if (fd_ >= 0) ::close(fd_);
    if (registerFd_ >= 0) ::close(registerFd_);
    socat_.kill();
    socat_.waitForFinished();
  }
  QString registerEnd() const { return ends_.value(0); }
  void send(char c) { ASSERT_EQ(::write(fd_, &c, 1), 1); }
  // What arrives, until `count` bytes or nothing more within `ms`.
  QByteArray read(int count, int ms) {
    QByteArray got;
    pollfd p{fd_, POLLIN, 0};
    while (got.size() < count && ::poll(&p, 1, ms) > 0) {
      char buf[256];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, n);
    }
    return got;
  }

 private:
  QProcess socat_;
  QStringList ends_;
  int fd_ = -1;
  int registerFd_ = -1;
};

// The register end's line as another program or stty might leave it: 38400 baud, no flow control.
inline void SetLineAsAnotherProgram(int line) {
  termios t{};
  tcgetattr(line, &t);
  cfsetospeed(&t, B38400);
  cfsetispeed(&t, B38400);
  t.c_iflag &= ~tcflag_t(IXON | IXOFF);
  tcsetattr(line, TCSANOW, &t);
}

// Whether the line is set up as the register wants it (9600 baud, XON/XOFF), as the program does.
inline bool LineSetUpForTheRegister(int line) {
  termios t{};
  tcgetattr(line, &t);
  return cfgetospeed(&t) == B9600 && (t.c_iflag & IXON) != 0;
}

}  // namespace testing_support
