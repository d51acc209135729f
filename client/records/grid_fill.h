#pragma once
// A grid's drawing is off while a reply fills it and on again however the
// filling ends, so a reply that fails half-way never leaves a frozen grid.

#include <QPointer>

#include "platform/grid.h"

namespace marvane {

class GridFill {
 public:
  explicit GridFill(platform::Grid* grid) : grid_(grid) { grid_->SetRedraw(false); }
  ~GridFill() {
    if (grid_) grid_->SetRedraw(true);
  }
  GridFill(const GridFill&) = delete;
  GridFill& operator=(const GridFill&) = delete;

 private:
  QPointer<platform::Grid> grid_;
};

}  // namespace marvane
