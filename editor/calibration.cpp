#include "calibration.h"

#include <cmath>

namespace HexMap::Editor {

namespace {

// A hex centre is origin + (width x a, height x b) where (a, b) is the
// centre of the same hex on a layout of unit size at the origin.
QPointF unitCentre(const HexLayout &current, QPoint columnRow)
{
    const HexLayout unit(current.orientation(), current.stagger(), QSizeF(1, 1));
    return unit.toPixel(columnRow);
}

struct Fit
{
    double scale = 0;
    double offset = 0;
    bool ok = false;
};

// Least squares of value = offset + scale x unit.
Fit fitLine(const QVector<double> &unit, const QVector<double> &value)
{
    const int n = unit.size();
    double meanUnit = 0, meanValue = 0;
    for (int i = 0; i < n; ++i) {
        meanUnit += unit[i];
        meanValue += value[i];
    }
    meanUnit /= n;
    meanValue /= n;
    double sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        sxx += (unit[i] - meanUnit) * (unit[i] - meanUnit);
        sxy += (unit[i] - meanUnit) * (value[i] - meanValue);
    }
    Fit fit;
    if (sxx < 1e-9)
        return fit;
    fit.scale = sxy / sxx;
    fit.offset = meanValue - fit.scale * meanUnit;
    fit.ok = fit.scale > 0 && std::isfinite(fit.scale);
    return fit;
}

} // namespace

std::optional<HexLayout> calibratedLayout(const HexLayout &current,
                                          const QVector<CalibrationPoint> &points)
{
    if (points.size() < 2 || !current.isValid())
        return std::nullopt;
    QVector<double> ux, uy, px, py;
    for (const CalibrationPoint &point : points) {
        const QPointF unit = unitCentre(current, point.columnRow);
        ux << unit.x();
        uy << unit.y();
        px << point.position.x();
        py << point.position.y();
    }
    HexLayout layout = current;
    if (points.size() >= 3) {
        const Fit fx = fitLine(ux, px);
        const Fit fy = fitLine(uy, py);
        if (fx.ok && fy.ok) {
            layout.setSize(QSizeF(fx.scale, fy.scale));
            layout.setOrigin(QPointF(fx.offset, fy.offset));
            return layout;
        }
        // Points in one line tell only one scale apart: fall back to the
        // ratio of the current layout.
    }
    // One scale s with width = s x rw, height = s x rh: minimise the squared
    // distances on both axes together.
    const double rw = current.size().width();
    const double rh = current.size().height();
    const int n = points.size();
    double mux = 0, muy = 0, mpx = 0, mpy = 0;
    for (int i = 0; i < n; ++i) {
        mux += ux[i];
        muy += uy[i];
        mpx += px[i];
        mpy += py[i];
    }
    mux /= n;
    muy /= n;
    mpx /= n;
    mpy /= n;
    double numerator = 0, denominator = 0;
    for (int i = 0; i < n; ++i) {
        const double ax = rw * (ux[i] - mux);
        const double ay = rh * (uy[i] - muy);
        numerator += ax * (px[i] - mpx) + ay * (py[i] - mpy);
        denominator += ax * ax + ay * ay;
    }
    if (denominator < 1e-9)
        return std::nullopt;
    const double scale = numerator / denominator;
    if (!(scale > 0) || !std::isfinite(scale))
        return std::nullopt;
    const QSizeF size(rw * scale, rh * scale);
    layout.setSize(size);
    layout.setOrigin(QPointF(mpx - size.width() * mux, mpy - size.height() * muy));
    return layout;
}

} // namespace HexMap::Editor
