#include "client/race/race_neighbours.h"

namespace marvane {

// One table shared by the whole client, created on the first call.
RaceNeighbours& Neighbours() {
  static RaceNeighbours neighbours;
  return neighbours;
}

}  // namespace marvane
