#pragma once
// Every hook and reply handler the client runs with, installed by one
// call: the program calls it at start, and whatever drives the client as a
// whole (the reply-handler fuzz target) calls the same, so a module that adds
// its install function here is driven everywhere.

namespace marvane {

void InstallClient();

}  // namespace marvane
