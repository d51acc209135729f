#pragma once
// How many running programs stand for the client's windows and for the
// practice racecourse server (each program holds its instance lock).

#include <QtGlobal>

namespace marvane {

qint16 CountClientWindows();
qint16 CountServerWindows();

}  // namespace marvane
