/*
 * Each count is 0 or 1: whether some program holds the instance lock of that title.
 */
#include "common/running_programs.h"

#include "common/program_names.h"
#include "platform/instance_lock.h"

namespace marvane {

qint16 CountClientWindows() { return platform::InstanceLock::IsRunning(kClientTitle) ? 1 : 0; }
qint16 CountServerWindows() { return platform::InstanceLock::IsRunning(kServerTitle) ? 1 : 0; }

}  // namespace marvane
