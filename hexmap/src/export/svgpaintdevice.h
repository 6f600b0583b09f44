// SPDX-License-Identifier: MIT
#pragma once

// The paint device SVG is drawn on: its size in pixels at 96 dots an inch
// (what the renderer measures fonts and hexes by), its coordinates those of
// the view box, and everything painted written out at once by its engine.

#include <QPaintDevice>

#include <memory>

#include "svgpaintengine.h"

namespace HexMap {

class SvgPaintDevice : public QPaintDevice
{
public:
    SvgPaintDevice(QIODevice &device, const SvgHeader &header);
    ~SvgPaintDevice() override;

    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    bool failed() const { return m_engine->failed(); }
    QString errorString() const { return m_engine->errorString(); }
    /// The failure was the device's: a write refused.
    bool failedOnDevice() const { return m_engine->failedOnDevice(); }

    static constexpr int kDotsPerInch = 96;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<SvgPaintEngine> m_engine;
    QSizeF m_sizeMm;
};

} // namespace HexMap
