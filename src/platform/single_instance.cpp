#include "platform/single_instance.h"

#include <unistd.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <utility>

namespace {
// A request is the file paths, one a line, ended by an empty line; the answer "ok".
constexpr char Acknowledgement[] = "ok\n";
// How often a hand-over held back by an open dialog looks again.
constexpr int BusyRetryMs = 100;
}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
  const QByteArray digest =
      QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  Name = QStringLiteral("quorvane-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const QStringList& files, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(Name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray request;
  for (const QString& file : files) request += file.toUtf8() + '\n';
  request += '\n';
  socket.write(request);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The running program answers once it has the whole list; a program that hangs or
  // dies before that leaves this launch to start by itself.
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  return socket.readLine() == Acknowledgement;
}

bool SingleInstance::Listen(QString* error) {
  Server = new QLocalServer(this);
  Server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!Server->listen(Name)) {
    // Nobody answered HandOver, so the socket is a leftover of a program that died.
    QLocalServer::removeServer(Name);
    if (!Server->listen(Name)) {
      if (error) *error = Server->errorString();
      return false;
    }
  }
  connect(Server, &QLocalServer::newConnection, this, &SingleInstance::TakeConnection);
  return true;
}

void SingleInstance::TakeConnection() {
  while (QLocalSocket* socket = Server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto files = std::make_shared<QStringList>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, files] {
      // Only reading here: the files are opened once this handler has returned, as the
      // opening may ask the user something, and the socket may be gone by the time the
      // answer comes.
      while (socket->canReadLine()) {
        QByteArray line = socket->readLine();
        line.chop(1);
        if (!line.isEmpty()) {
          files->append(QString::fromUtf8(line));
          continue;
        }
        socket->write(Acknowledgement);
        socket->flush();
        Waiting << std::exchange(*files, {});
        PlanDelivery(0);
      }
    });
  }
}

bool SingleInstance::AskingTheUser(int topLevel) {
  return QApplication::activeModalWidget() != nullptr ||
         QThread::currentThread()->loopLevel() > topLevel;
}

void SingleInstance::SetReceiver(std::function<void(const QStringList&)> receiver,
                                 std::function<bool()> busy) {
  Receiver = std::move(receiver);
  Busy = std::move(busy);
  DeliverWaiting();
}

void SingleInstance::PlanDelivery(int delayMs) {
  if (DeliveryPlanned) return;
  DeliveryPlanned = true;
  QTimer::singleShot(delayMs, this, [this] {
    DeliveryPlanned = false;
    DeliverWaiting();
  });
}

void SingleInstance::DeliverWaiting() {
  // A hand-over that arrives while the receiver asks the user something is opened after
  // the answer, not inside the question.
  if (!Receiver || Delivering) return;
  struct Running {
    bool& Flag;
    explicit Running(bool& flag) : Flag(flag) { Flag = true; }
    ~Running() { Flag = false; }
  } running(Delivering);
  while (!Waiting.isEmpty()) {
    if (Busy && Busy()) {
      PlanDelivery(BusyRetryMs);
      return;
    }
    Receiver(Waiting.takeFirst());
  }
}
