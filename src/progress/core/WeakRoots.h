#pragma once
// The weak-root drill's pages: twenty distinct roots drawn with weights from the
// record, so the roots the learner gets wrong come round often and the ones always
// right seldom, but every root can still appear.
#include "progress/core/ProgressRecord.h"

#include <random>
#include <string>
#include <vector>

namespace zobu {

// The weight of a root: a floor that keeps every root in the draw, plus the sixth
// power of its smoothed error rate (wrong + 1) / (answers + 2), so a root never
// drilled counts as half wrong and one answered wrong outweighs the many answered
// right enough to come back within a page or two.
double RootWeight(const RootFigure& figure);

// Twenty distinct RootCodes of pool (four digits each, as RootPool gives them) as one
// page string, drawn without replacement with RootWeight of each root's figures
// (figures of roots outside the pool are ignored). A pool of fewer than twenty roots
// gives them all, shuffled.
std::string WeakRootPage(const std::string& pool, const std::vector<RootFigure>& figures, std::mt19937& rng);

} // namespace zobu
