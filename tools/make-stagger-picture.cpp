// SPDX-License-Identifier: MIT
// Draws docs/formats-stagger.png: a 4 x 3 grid for each of the four TMX
// stagger combinations and the four HexJSON layouts, as our reader places
// them. Each hex shows the file's coordinates above ours; the lines the file
// pushes half a hex are shaded.
//
//   make-stagger-picture OUTPUT.png

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <hexmap/hexlayout.h>

#include "formats/hexjsonlayout.h"
#include "formats/tmxgeometry.h"

using namespace HexMap;

namespace {

// Describes eight layouts as Panel values and then draws them four across and two down, the TMX
// ones in the upper row and the HexJSON ones in the lower. What differs between the formats is
// settled in main, in the layout and the two functions stored with a panel. drawPanel calls those
// functions for our hexes and needs no knowledge of the format.
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 262;

// Both functions take our column and row, counted from 1. They are called after the loops that
// made them have ended, so they must hold copies of what they use, not references to loop
// variables.
struct Panel
{
    QString title;
    HexLayout layout;
    // The file's coordinates of our hex, and whether the file pushes it.
    std::function<QPoint(QPoint)> fileCoordinates;
    std::function<bool(QPoint)> pushed;
};

// Clip, origin, fonts and pens change in here, so the painter is saved and restored; otherwise the
// next panel's area would be measured from this panel's shifted origin.
void drawPanel(QPainter &painter, const Panel &panel, const QRect &area)
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    QFont title = painter.font();
    title.setPixelSize(13);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::black);
    painter.drawText(area.adjusted(8, 4, -8, 0), Qt::AlignTop | Qt::AlignLeft, panel.title);
    // The grid's box, put under the title.
    const QRectF bounds = panel.layout.boundingRect(kColumns, kRows);
    // Puts the top left of the grid's bounding box 12 pixels right of and 46 below the area's
    // corner, wherever the layout's own origin is. The clip and title come first because they use
    // unshifted coordinates.
    painter.translate(area.topLeft() + QPointF(12, 46) - bounds.topLeft());
    QFont small = painter.font();
    small.setBold(false);
    small.setPixelSize(11);
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
            const QPoint ours(column, row);
            painter.setBrush(panel.pushed(ours) ? QColor(0xF2, 0xC9, 0x8A) : QColor(0xD8, 0xE8, 0xF4));
            painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
            painter.drawPolygon(panel.layout.corners(ours));
            const QPointF centre = panel.layout.toPixel(ours);
            const QPoint theirs = panel.fileCoordinates(ours);
            // Set again for each hex, since the pass before left the bold font on the painter.
            painter.setFont(small);
            painter.setPen(QColor(0x90, 0x30, 0x10));
            // The two text boxes are 14 pixels high and end or start one pixel from the centre, so
            // the file's numbers and ours don't touch.
            painter.drawText(QRectF(centre.x() - 30, centre.y() - 15, 60, 14), Qt::AlignCenter,
                             QStringLiteral("%1,%2").arg(theirs.x()).arg(theirs.y()));
            QFont bold = small;
            bold.setBold(true);
            painter.setFont(bold);
            painter.setPen(QColor(0x10, 0x30, 0x70));
            painter.drawText(QRectF(centre.x() - 30, centre.y() + 1, 60, 14), Qt::AlignCenter,
                             QStringLiteral("%1,%2").arg(column).arg(row));
        }
    painter.restore();
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    // With this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2)
        return 2;

    QVector<Panel> panels;
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven}) {
            // The first two numbers trade places with the orientation, so a pointy-top hex is a
            // flat-top one turned on its side; 28 stays the same.
            const TmxHexMetrics metrics = orientation == Orientation::FlatTop
                ? TmxHexMetrics{56, 48, 28, orientation, stagger}
                : TmxHexMetrics{48, 56, 28, orientation, stagger};
            Panel panel;
            panel.title = QStringLiteral("TMX staggeraxis %1, staggerindex %2\nis %3, %4")
                              .arg(tmxStaggerAxisName(orientation), tmxStaggerIndexName(stagger),
                                   orientation == Orientation::FlatTop ? QStringLiteral("FlatTop") : QStringLiteral("PointyTop"),
                                   stagger == Stagger::StaggerOdd ? QStringLiteral("StaggerOdd") : QStringLiteral("StaggerEven"));
            panel.layout = layoutFromTmx(metrics);
            // The file counts from 0 and we count from 1, so our (1, 1) is its (0, 0).
            panel.fileCoordinates = [](QPoint ours) { return ours - QPoint(1, 1); };
            panel.pushed = [orientation, stagger](QPoint ours) {
                // Whole columns are pushed in a flat-top grid and whole rows in a pointy-top one.
                // The parity test needs the file's index from 0: our column 2 is the file's column
                // 1, an odd one.
                const int index = orientation == Orientation::FlatTop ? ours.x() - 1 : ours.y() - 1;
                return tmxLineIsPushed(index, stagger);
            };
            panels.append(panel);
        }
    for (HexJsonLayout layout : {HexJsonLayout::OddQ, HexJsonLayout::EvenQ, HexJsonLayout::OddR, HexJsonLayout::EvenR}) {
        HexJsonFrame frame;
        frame.layout = layout;
        frame.first = QPoint(0, 0);
        const Orientation orientation = hexJsonOrientation(layout);
        const QSizeF size = orientation == Orientation::FlatTop ? QSizeF(28, 24) : QSizeF(24, 28);
        Panel panel;
        panel.title = QStringLiteral("HexJSON %1 (rows down, from 0, 0)\nis %2, %3")
                          .arg(hexJsonLayoutName(layout),
                               orientation == Orientation::FlatTop ? QStringLiteral("FlatTop") : QStringLiteral("PointyTop"),
                               frame.stagger() == Stagger::StaggerOdd ? QStringLiteral("StaggerOdd") : QStringLiteral("StaggerEven"));
        panel.layout = HexLayout(orientation, frame.stagger(), size);
        // Copies the frame as it stands here, so layout and first must be set before this line.
        panel.fileCoordinates = [frame](QPoint ours) { return frame.toQr(ours); };
        panel.pushed = [frame, layout](QPoint ours) {
            const QPoint qr = frame.toQr(ours);
            const bool odd = layout == HexJsonLayout::OddQ || layout == HexJsonLayout::OddR;
            const int index = hexJsonOrientation(layout) == Orientation::FlatTop ? qr.x() : qr.y();
            // Pushed when the parity of the index matches the one in the layout's name: q = 3 is
            // shaded for OddQ but not for EvenQ. The bit test also works for negative indices,
            // where % 2 could give -1.
            return ((index & 1) != 0) == odd;
        };
        panels.append(panel);
    }

    QImage image(4 * kPanelWidth, 2 * kPanelHeight + 26, QImage::Format_RGB32);
    image.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Panel 5, for example, goes to column 1 of row 1, at (322, 264). Taking 4 off the size and
    // adding 2 to the corner leaves a grey gap between neighbours.
    for (int i = 0; i < panels.size(); ++i)
        drawPanel(painter, panels[i],
                  QRect((i % 4) * kPanelWidth + 2, (i / 4) * kPanelHeight + 2, kPanelWidth - 4, kPanelHeight - 4));
    QFont note = painter.font();
    note.setPixelSize(13);
    painter.setFont(note);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 2 * kPanelHeight, image.width() - 16, 24), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Red: the file's column, row (TMX) or q, r (HexJSON).  Blue: our column, row.  "
                                    "Shaded: the lines the file pushes half a hex away (down or right)."));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
