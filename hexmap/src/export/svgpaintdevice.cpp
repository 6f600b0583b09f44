// SPDX-License-Identifier: MIT
#include "svgpaintdevice.h"

#include <cmath>

namespace HexMap {

SvgPaintDevice::SvgPaintDevice(QIODevice &device, const SvgHeader &header)
    : m_engine(std::make_unique<SvgPaintEngine>(device, header))
    , m_sizeMm(header.sizeMm)
{
}

SvgPaintDevice::~SvgPaintDevice() = default;

// Sizes in dots are rounded up so that the device is never smaller than the sheet: 210 mm at 96
// dots an inch is 793.7, reported as 794. Sizes in millimetres go to the nearest whole one.
int SvgPaintDevice::metric(PaintDeviceMetric metric) const
{
    const qreal dotsPerMm = kDotsPerInch / 25.4;
    switch (metric) {
    case PdmWidth:
        return int(std::ceil(m_sizeMm.width() * dotsPerMm));
    case PdmHeight:
        return int(std::ceil(m_sizeMm.height() * dotsPerMm));
    case PdmWidthMM:
        return int(std::lround(m_sizeMm.width()));
    case PdmHeightMM:
        return int(std::lround(m_sizeMm.height()));
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kDotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    // Qt asks for this ratio as a scaled integer; the bare scale factor stands for a ratio of 1.
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace HexMap
