// SPDX-License-Identifier: MIT
#include "calibration.h"

#include <QTransform>

#include <cmath>
#include <limits>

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

namespace HexMap::Editor {

namespace {

QPointF centroidOf(const QVector<CalibrationPoint> &points)
{
    QPointF sum;
    for (const CalibrationPoint &point : points)
        sum += point.position;
    return sum / qreal(points.size());
}

// The points turned by degrees about pivot, as a picture turned so carries
// them.
QVector<CalibrationPoint> turned(const QVector<CalibrationPoint> &points, QPointF pivot,
                                 double degrees)
{
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(degrees);
    turn.translate(-pivot.x(), -pivot.y());
    QVector<CalibrationPoint> result = points;
    for (CalibrationPoint &point : result)
        point.position = turn.map(point.position);
    return result;
}

struct Trial
{
    std::optional<HexLayout> layout;
    double squares = std::numeric_limits<double>::infinity();
};

Trial tryTurn(const HexLayout &current, const QVector<CalibrationPoint> &points, QPointF pivot,
              double degrees)
{
    const QVector<CalibrationPoint> moved = turned(points, pivot, degrees);
    Trial trial;
    trial.layout = calibratedLayout(current, moved);
    if (!trial.layout)
        return trial;
    trial.squares = 0;
    for (const CalibrationPoint &point : moved) {
        const QPointF off = trial.layout->toPixel(point.columnRow) - point.position;
        trial.squares += off.x() * off.x() + off.y() * off.y();
    }
    return trial;
}

} // namespace

std::optional<CalibrationFit> calibrate(const HexLayout &current, const MapPicture &picture,
                                        const QVector<CalibrationPoint> &points)
{
    if (!tryTurn(current, points, QPointF(), 0).layout)
        return std::nullopt;
    const QPointF pivot = centroidOf(points);
    const auto squares = [&](double degrees) {
        return tryTurn(current, points, pivot, degrees).squares;
    };
    // The sum of squares over the turn is smooth and has one valley for
    // the turns a scan lies askew by: a scan in quarter degrees finds the
    // valley, a golden section search its floor.
    constexpr double widest = 45, step = 0.25;
    double best = 0, bestSquares = squares(0);
    for (double degrees = -widest; degrees <= widest; degrees += step) {
        const double value = squares(degrees);
        if (value < bestSquares) {
            best = degrees;
            bestSquares = value;
        }
    }
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double low = best - step, high = best + step;
    double a = high - ratio * (high - low), b = low + ratio * (high - low);
    double fa = squares(a), fb = squares(b);
    while (high - low > 1e-9) {
        if (fa < fb) {
            high = b;
            b = a;
            fb = fa;
            a = high - ratio * (high - low);
            fa = squares(a);
        } else {
            low = a;
            a = b;
            fa = fb;
            b = low + ratio * (high - low);
            fb = squares(b);
        }
    }
    double turn = (low + high) / 2;
    // A picture that lay straight stays unturned: a turn that does not
    // lessen the squares by more than rounding does is none.
    const double straight = squares(0);
    if (straight <= squares(turn) + 1e-9 * std::max(1.0, straight))
        turn = 0;

    CalibrationFit fit;
    fit.turn = turn;
    fit.points = turned(points, pivot, turn);
    fit.layout = *calibratedLayout(current, fit.points);
    fit.picture = picture;
    if (turn != 0) {
        QTransform about;
        about.translate(pivot.x(), pivot.y());
        about.rotate(turn);
        about.translate(-pivot.x(), -pivot.y());
        fit.picture.topLeft = about.map(picture.topLeft);
        fit.picture.rotation = std::remainder(picture.rotation + turn, 360.0);
    }
    for (const CalibrationPoint &point : fit.points) {
        const QPointF off = fit.layout.toPixel(point.columnRow) - point.position;
        fit.errors << std::hypot(off.x(), off.y());
    }
    return fit;
}

} // namespace HexMap::Editor
