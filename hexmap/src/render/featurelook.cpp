// SPDX-License-Identifier: MIT
#include "featurelook.h"

#include <algorithm>

namespace HexMap {

namespace {

// The pattern goes with the style; the map's style gives colour and width.
struct Pattern
{
    qreal dashOn = 0;
    qreal dashOff = 0;
    bool ties = false;
};

Pattern patternOf(SideFeature feature, int style)
{
    switch (feature) {
    case SideFeature::River: return {};
    case SideFeature::Border:
        switch (BorderStyle(style)) {
        // Three widths on, two off: a border 0.1 wide gets dashes of 0.3 and gaps of 0.2.
        case BorderStyle::National: return {3, 2};
        case BorderStyle::Regional: return {1, 1.5};
        case BorderStyle::Dashed: return {5, 3};
        }
        break;
    case SideFeature::Road:
        switch (RoadStyle(style)) {
        case RoadStyle::Road: return {};
        case RoadStyle::Track: return {2, 1.5};
        // Zero dash lengths keep the railway's own line solid; only the ties are broken up.
        case RoadStyle::Railway: return {0, 0, true};
        }
        break;
    }
    return {};
}

} // namespace

FeatureLook featureLook(const MapStyle &style, SideFeature feature, int styleIndex)
{
    // Has to run before the index is used: 3 or -1 becomes 0, so the look and the pattern both
    // come from the first style.
    if (styleIndex < 0 || styleIndex > 2)
        styleIndex = 0;
    const SideFeatureLook &look = style.sideLooks(feature)[size_t(styleIndex)];
    const Pattern pattern = patternOf(feature, styleIndex);
    FeatureLook result;
    result.colour = look.color;
    // A width of 0 becomes 0.01 and 1.5 becomes 1. widestFeature clamps to the same bounds; if the
    // two differed, its result could fall short of a width drawn here.
    result.width = std::clamp<qreal>(look.width, 0.01, 1);
    result.dashOn = pattern.dashOn;
    result.dashOff = pattern.dashOff;
    // Ties contrast with the line: white on lightness below 0.5, black from 0.5 up.
    if (pattern.ties)
        result.ties = look.color.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    return result;
}

qreal widestFeature(const MapStyle &style)
{
    qreal widest = 0;
    for (const SideFeature feature : {SideFeature::River, SideFeature::Border, SideFeature::Road})
        for (const SideFeatureLook &look : style.sideLooks(feature))
            widest = std::max(widest, std::clamp<qreal>(look.width, 0.01, 1));
    return widest;
}

} // namespace HexMap
