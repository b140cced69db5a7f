#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Proven isolation of the roots of a polynomial on an interval of z >= 0, the
// engine of the all-rates search. Every decision rests on an enclosure of the
// polynomial over a whole interval, with the rounding of its evaluation
// bounded, so a root is never missed between two samples and never counted
// twice.

namespace tv {

// A sign known for certain: -1 or 1; 0 when the value cannot be told from
// zero at double precision.
int certainSign(std::span<const double> coefficients, double z);

// What one piece of the interval holds.
struct RootPiece {
    double lo;
    double hi;
    // Simple: exactly one root, at which the polynomial changes sign (its
    // value has opposite certain signs at lo and hi, its slope a certain
    // sign between them). Otherwise the polynomial and its slope cannot be
    // told from zero on this tiny piece (a multiple root, or roots closer
    // than double precision separates), or the work ran out before it was
    // decided.
    bool simple;
    int signLo; // at lo, for a simple root
    double best; // for an undecided piece: the point it was judged at
    double residual; // |value| / magnitudes there (infinite when not judged)
};

// The pieces of [lo, hi] (0 <= lo < hi) that may hold a root of
// sum coefficients[k] z^k, ascending; all of the rest holds none. The work
// is bounded by `work` coefficient steps (at least 4096 an evaluation),
// which it spends; pieces left when it runs out are undecided.
std::vector<RootPiece> isolateRoots(std::span<const double> coefficients, double lo, double hi, double& work);

// The root in a simple piece, to the last bits the evaluation can tell.
double refineRoot(std::span<const double> coefficients, const RootPiece& piece);

} // namespace tv
