#pragma once
// What a login request (L01) sends, noted with it when the member presses the
// button: its reply makes this account the member's, whatever the login boxes
// hold by then.

#include <QString>

namespace marvane {

struct LoginRequest {
  QString LoginID;
  QString UserPassword;  // never logged or written
  qint64 Random = 0;     // the nonce sent with it
};

}  // namespace marvane
