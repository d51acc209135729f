#include "client/dispatch/receive.h"

#include <map>
#include <memory>

#include "client/dispatch/send_wait_box.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "platform/modal.h"
#include "platform/winsock.h"

namespace marvane {
namespace {

// Each buffer is shared with the connection's watchers and with a dispatch
// under way, so that it outlives a socket destroyed while its messages run.
using Buffers = std::map<const platform::Winsock*, std::shared_ptr<MessageBuffer>>;

Buffers& ReceiveBuffers() {
  static Buffers buffers;
  return buffers;
}

std::shared_ptr<MessageBuffer> BufferOf(const platform::Winsock& socket) {
  Buffers& buffers = ReceiveBuffers();
  auto it = buffers.find(&socket);
  if (it != buffers.end()) return it->second;
  auto buffer = std::make_shared<MessageBuffer>();
  buffers.emplace(&socket, buffer);
  QObject::connect(&socket, &QObject::destroyed, [key = &socket] {
    ReceiveBuffers().erase(key);
    State().Requests.Forget(key);
  });
  // What one connection left unread never runs into the next one's first message, and
  // nothing can answer on it what was asked on the connection before.
  QObject::connect(&socket, &platform::Winsock::ConnectionDropped, [buffer, key = &socket] {
    buffer->Clear();
    State().Requests.Forget(key);
  });
  // The peer's close ends its last message only if it was complete: the rest is dropped, and
  // what it has not answered by then stays unanswered.
  QObject::connect(&socket, &platform::Winsock::Closed, [buffer, key = &socket] {
    buffer->DropUnfinished();
    State().Requests.Forget(key);
  });
  return buffer;
}

}  // namespace

MessageBuffer& ReceiveBufferOf(const platform::Winsock& socket) { return *BufferOf(socket); }

void ReceiveData(platform::Winsock& socket, const MessageDispatcher& dispatch) {
  QString text;
  if (socket.GetData(text) == 0) return CloseAfterSocketError(socket);
  ReceiveText(socket, text, dispatch);
}

void ReceiveText(platform::Winsock& socket, const QString& text, const MessageDispatcher& dispatch) {
  try {
    auto buffer = BufferOf(socket);
    buffer->Append(text);
    if (!buffer->HasMessage()) {
      if (buffer->Size() > kMaxUnterminated) {
        buffer->Clear();
        socket.Close();
      }
      return;
    }
    if (buffer->StartsWith(QStringLiteral("M "))) buffer->SetText(DecodeCharCodes(buffer->Text().mid(2)));
    dispatch(*buffer, &socket);
  } catch (const std::exception&) {
    CloseAfterSocketError(socket);
    ShowMsgBox(Text("送信エラー　　再試行してください！", "Receive data unsuccessful, try again !"), 0);
  }
}

QString SendWithEnd(platform::Winsock& socket, const QString& text) {
  if (socket.State() == platform::Winsock::sckConnected && socket.SendData(text + MessageTerminator)) {
    BufferOf(socket);  // watches the connection's close from now on
    State().Requests.Sent(text.section(FieldTerminator, 0, 0), &socket);
    RequestWentOut(socket);
    platform::DoEvents();
    return {};
  }
  return TransferFaultText();
}

QString TransferFaultText() { return Text("通信エラー・再試行してください！", "Data transfer fault, try again !"); }

}  // namespace marvane
