#pragma once

#include <utility>
#include <vector>

namespace tools {

// A closed polygon, its corners in order.
using Poly = std::vector<std::pair<double, double>>;

// Whether (x, y) lies inside p, by the even-odd rule.
inline bool inside(const Poly& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        auto [xi, yi] = p[i];
        auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace tools
