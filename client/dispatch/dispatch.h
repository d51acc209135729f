#pragma once
// The client's dispatcher: takes every complete message off the receive
// buffer of the connection that received it and routes it by command code.

#include <QString>
#include <functional>

namespace marvane {

void DispatchServerMessages();

// Routes one message whose code has been read; false when no case takes it.
bool RouteMessage(const QString& code);

// Installs the dispatcher as the one ReceiveData runs.
void InstallDispatcher();

}  // namespace marvane
