// SPDX-License-Identifier: MIT
#pragma once

// A scale bar's numbers: a round distance (1, 2 or 5 times a power of ten)
// whose length on paper comes nearest to a wanted length without passing
// it, and how it is divided. Plain arithmetic.

#include <QtGlobal>

namespace HexMap {

struct ScaleBarSpan
{
    /// The distance the whole bar stands for, in the map's unit; 0 for no
    /// bar (no scale given, or a hex of no size).
    double distance = 0;
    /// Its length on paper.
    qreal lengthMm = 0;
    /// Equal parts, drawn black and white by turns.
    int divisions = 0;

    bool isNull() const { return distance <= 0; }
};

/// For hexes hexStepMm apart on paper (centre to centre of neighbours) that
/// stand hexDistance apart on the ground.
ScaleBarSpan scaleBarSpan(double hexDistance, qreal hexStepMm, qreal longestMm);

} // namespace HexMap
