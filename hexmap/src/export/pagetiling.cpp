// SPDX-License-Identifier: MIT
#include "pagetiling.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace HexMap {

namespace {

// A rounding slack far below what a printer shows, so that a map of exactly
// a page's width does not spill onto a second page.
constexpr qreal slackMm = 1e-6;

// The first page covers printable and each further one adds step, which must be more than 0. With
// 500 mm of content, 190 printable and a step of 180, the remaining 310 mm take 2 more pages, 3 in
// all.
int piecesAlong(qreal content, qreal printable, qreal step)
{
    if (content <= printable + slackMm)
        return 1;
    return 1 + int(std::ceil((content - printable - slackMm) / step));
}

// Divides by the steps without checking them: tilePages must first have made sure that margins and
// overlap leave a positive step both ways.
PageTiling tileOneWay(const QSizeF &contentMm, const QSizeF &pageMm, bool landscape, qreal marginMm,
                      qreal overlapMm)
{
    PageTiling tiling;
    tiling.landscape = landscape;
    tiling.pageMm = landscape ? pageMm.transposed() : pageMm;
    tiling.printableMm = QSizeF(tiling.pageMm.width() - 2 * marginMm,
                                tiling.pageMm.height() - 2 * marginMm);
    tiling.stepMm = QSizeF(tiling.printableMm.width() - overlapMm,
                           tiling.printableMm.height() - overlapMm);
    tiling.columns = piecesAlong(contentMm.width(), tiling.printableMm.width(), tiling.stepMm.width());
    tiling.rows = piecesAlong(contentMm.height(), tiling.printableMm.height(), tiling.stepMm.height());
    return tiling;
}

} // namespace

PageTiling tilePages(const QSizeF &contentMm, const QSizeF &pageMm, PageOrientation orientation,
                     qreal marginMm, qreal overlapMm, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return PageTiling();
    };
    // The checks are written as negated comparisons so that NaN is refused too. Their order
    // matters, as each later one relies on the sizes before it being sound.
    if (!(pageMm.width() > 0 && pageMm.height() > 0))
        return fail(QStringLiteral("the page has no size"));
    if (!(marginMm >= 0) || !(overlapMm >= 0))
        return fail(QStringLiteral("margins and overlaps cannot be negative"));
    // The short side is the tighter limit. What fits there fits the long side as well, so the
    // checks hold for both orientations.
    const qreal shortSide = std::min(pageMm.width(), pageMm.height());
    if (2 * marginMm >= shortSide)
        return fail(QStringLiteral("a margin of %1 mm leaves no room on a page of %2 x %3 mm")
                        .arg(marginMm).arg(pageMm.width()).arg(pageMm.height()));
    // An overlap equal to the printable length would make the step 0, and the pages would never
    // move along the map.
    if (overlapMm >= shortSide - 2 * marginMm)
        return fail(QStringLiteral("an overlap of %1 mm is as large as what a page prints (%2 mm)")
                        .arg(overlapMm).arg(shortSide - 2 * marginMm));
    if (!(contentMm.width() > 0 && contentMm.height() > 0))
        return fail(QStringLiteral("the map is empty"));

    const PageTiling portrait = tileOneWay(contentMm, pageMm, false, marginMm, overlapMm);
    const PageTiling landscape = tileOneWay(contentMm, pageMm, true, marginMm, overlapMm);
    switch (orientation) {
    case PageOrientation::Portrait:
        return portrait;
    case PageOrientation::Landscape:
        return landscape;
    case PageOrientation::Auto:
        break;
    }
    // Landscape must save at least one page; on a tie the page stays as it was given.
    return landscape.pageCount() < portrait.pageCount() ? landscape : portrait;
}

// row and column must lie within the tiling, or the size can turn negative. With 500 mm of
// content, 190 printable and a step of 180, column 2 starts at 360 and is 140 wide.
QRectF contentOnPage(const PageTiling &tiling, const QSizeF &contentMm, int row, int column)
{
    const QPointF topLeft(column * tiling.stepMm.width(), row * tiling.stepMm.height());
    const QSizeF size(std::min(tiling.printableMm.width(), contentMm.width() - topLeft.x()),
                      std::min(tiling.printableMm.height(), contentMm.height() - topLeft.y()));
    return QRectF(topLeft, size);
}

QRectF placeOnPage(const PageTiling &tiling, const QSizeF &contentMm, int row, int column)
{
    const QRectF piece = contentOnPage(tiling, contentMm, row, column);
    // The same margin is taken from all four sides, so the width alone gives it back: (210 - 190)
    // / 2 = 10.
    const qreal margin = (tiling.pageMm.width() - tiling.printableMm.width()) / 2;
    if (tiling.pageCount() == 1) {
        const QPointF centre(tiling.pageMm.width() / 2, tiling.pageMm.height() / 2);
        return QRectF(centre - QPointF(piece.width() / 2, piece.height() / 2), piece.size());
    }
    // Partly filled pages at the far edges stay at the top left too, so that neighbouring sheets
    // line up.
    return QRectF(QPointF(margin, margin), piece.size());
}

// The parameters come as rows, columns but are printed as columns x rows, so the order of the last
// two arg calls matters.
QString pagePlaceText(int row, int column, int rows, int columns)
{
    return QStringLiteral("row %1, column %2 of %3 x %4")
        .arg(row + 1)
        .arg(column + 1)
        .arg(columns)
        .arg(rows);
}

// Upright sizes, found whatever the case or surrounding spaces. An unknown name gives an invalid
// size, which tilePages refuses as a page with no size.
QSizeF namedPageSizeMm(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("a4"))
        return QSizeF(210, 297);
    if (key == QLatin1String("a3"))
        return QSizeF(297, 420);
    if (key == QLatin1String("letter"))
        return QSizeF(215.9, 279.4);
    if (key == QLatin1String("legal"))
        return QSizeF(215.9, 355.6);
    return QSizeF();
}

} // namespace HexMap
