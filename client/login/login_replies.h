#pragma once
// The login server's replies: L01 (the member, the server directory, the
// notices and the server time) and L01A (the owned horses), and the
// registration result A01.

#include <QString>

namespace marvane {

class FieldReader;
class ReceivedMessage;

void LoginReply(ReceivedMessage& message);
void LoginHorsesReply(FieldReader& message);
void RegistrationReply(ReceivedMessage& message);
// The login feature's install: the three in the routing chain.
void InstallLogin();

}  // namespace marvane
