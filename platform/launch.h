#pragma once
// Starting programs and opening web addresses. Programs start with an
// argument list, never through a shell; an address opens only when it parses
// as an http or https URL.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Starts the program detached. False when it could not be started.
bool StartProgram(const QString& program, const QStringList& arguments = {}, const QString& workingDirectory = {});
// True when the text is an absolute http or https URL with a host.
bool IsWebAddress(const QString& text);
// Opens the address in the default browser; anything but a web address is refused.
bool OpenWebAddress(const QString& text);

// Test seam: replaces the starting of programs and the opening of addresses.
struct LaunchHooks {
  std::function<bool(const QString& program, const QStringList& arguments, const QString& workingDirectory)> start;
  std::function<bool(const QString& url)> open;
};
void SetLaunchHooks(LaunchHooks hooks);

}  // namespace platform
