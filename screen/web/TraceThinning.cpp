#include "screen/web/TraceThinning.h"

#include <algorithm>

namespace telvane {

std::vector<TracePoint> ThinTrace(const std::vector<TracePoint>& trace, std::size_t maxPoints) {
    maxPoints = std::max<std::size_t>(maxPoints, 2);
    if (trace.size() <= maxPoints) return trace;
    // Points lie every few metres, so even steps in index are even steps in distance.
    std::vector<TracePoint> thin;
    thin.reserve(maxPoints);
    const std::size_t last = trace.size() - 1;
    for (std::size_t i = 0; i < maxPoints; ++i) thin.push_back(trace[i * last / (maxPoints - 1)]);
    return thin;
}

}  // namespace telvane
