/*
 * Swaps in a scale and restores the replaced value, even none, on destruction.
 */
#include "platform/draw/scale_scope.h"

#include "platform/draw/display_scale.h"

namespace plat::draw {

ScaleScope::ScaleScope(double scale) : previous_(exchange_scale_in_effect(scale)) {}

ScaleScope::~ScaleScope() {
    exchange_scale_in_effect(previous_);
}

}  // namespace plat::draw
