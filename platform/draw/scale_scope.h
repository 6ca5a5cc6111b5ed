#pragma once

#include <optional>

namespace plat::draw {

// Makes `scale` the scale in effect (display_scale(), scaled(), the fonts' pixel sizes and the
// classic metrics) for the scope's lifetime, then restores the one before. Scopes nest: the
// window core opens one for each window whose message it hands over or whose image it draws,
// and a message sent from there to a window at another scale opens its own. One thread only.
class ScaleScope {
public:
    explicit ScaleScope(double scale);
    ~ScaleScope();
    ScaleScope(const ScaleScope&) = delete;
    ScaleScope& operator=(const ScaleScope&) = delete;

private:
    std::optional<double> previous_;
};

}  // namespace plat::draw
