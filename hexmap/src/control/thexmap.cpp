#include "hexmap/thexmap.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "hexmap/colors.h"
#include "hexmap/hexdistance.h"
#include "hexmap/hexgeometry.h"
#include "control/hexdrawing.h"
#include "hexmap/map.h"
#include "hexmap/maprenderer.h"
#include "control/maprendering.h"
#include "control/mapfile.h"

namespace HexMap {

namespace {

// The part of area that a filled hex centred on centre may touch: its
// corners, the line drawn through them, and a pixel more for the bevel and
// rounding. Corners far off the map are clamped before any QRect is made.
QRect HexBounds(TPoint centre, Integer radius, Integer halfHeight, const QRect &area)
{
    const HexCorners corners = HexCornersAt(centre.X, centre.Y, radius, halfHeight);
    long long left = corners[0].X, right = corners[0].X;
    long long top = corners[0].Y, bottom = corners[0].Y;
    for (const TPoint &corner : corners) {
        left = std::min<long long>(left, corner.X);
        right = std::max<long long>(right, corner.X);
        top = std::min<long long>(top, corner.Y);
        bottom = std::max<long long>(bottom, corner.Y);
    }
    left = std::max<long long>(left - 1, area.left());
    top = std::max<long long>(top - 1, area.top());
    right = std::min<long long>(right + 1, area.right());
    bottom = std::min<long long>(bottom + 1, area.bottom());
    if (left > right || top > bottom)
        return QRect();
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

// The names the public interface gives int, known to the meta-object system
// (SLOT(SetHexRows(Integer)), Q_ARG(Integer, 8)).
void RegisterTypeNames()
{
    static const bool registered = [] {
        qRegisterMetaType<Integer>("Integer");
        qRegisterMetaType<Integer>("HexMap::Integer");
        qRegisterMetaType<TColor>("TColor");
        qRegisterMetaType<TColor>("HexMap::TColor");
        return true;
    }();
    (void)registered;
}

} // namespace

THexMap::THexMap(QWidget *parent)
    : QWidget(parent)
    , FMapImageName(QStringLiteral("Rome.bmp"))
    , FMap(std::make_unique<Map>())
    , FRenderer(std::make_unique<MapRenderer>())
{
    RegisterTypeNames();
    // Move events arrive with no button held, as the mouse read-out expects.
    setMouseTracking(true);
    // The control's size is its map's: layouts may neither stretch nor
    // squeeze it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FHalfHeight = HalfHeightForRadius(FHexRadius);
    Redraw();
}

THexMap::~THexMap() = default;

QSize THexMap::sizeHint() const
{
    return QSize(FMapBitmap.Width(), FMapBitmap.Height());
}

QSize THexMap::minimumSizeHint() const
{
    return sizeHint();
}

void THexMap::ResizeToMap(int Width, int Height)
{
    resize(Width, Height);
    // Layouts learn the new size hint only when told.
    if (sizeHint() != FLastSizeHint) {
        FLastSizeHint = sizeHint();
        updateGeometry();
    }
}

// ---- geometry ------------------------------------------------------------

TPoint THexMap::ConvertPoint(TPoint P, THexConversion Conversion) const
{
    switch (Conversion) {
    case hcHexToPixel:
        return HexToPixel(P, FHexRadius, FHalfHeight);
    case hcPixelToHex:
        return PixelToHex(P, FHexRadius, FHalfHeight, FHexColumns, FHexRows);
    case hcPixelToHexExact:
        return PixelToHexExact(P, FHexRadius, FHalfHeight, FHexColumns, FHexRows);
    }
    return {};
}

Integer THexMap::HexDistance(TPoint A, TPoint B) const
{
    return HexStepDistance(A, B, FHexColumns, FHexRows);
}

// ---- drawing one hex -----------------------------------------------------

void THexMap::DrawFilledHex(TCanvas &Canvas, TBrushStyle FillStyle, TColor FillColor,
                            TPenStyle LineStyle, TColor LineColor, Integer X, Integer Y,
                            Integer Radius, bool Bevel) const
{
    FillHex(Canvas, FillStyle, FillColor, LineStyle, LineColor, X, Y, Radius, FHalfHeight, Bevel);
}

void THexMap::DrawOutlineHex(TCanvas &Canvas, TPenStyle LineStyle, TColor LineColor, Integer X,
                             Integer Y, Integer Radius, bool Bevel) const
{
    OutlineHex(Canvas, LineStyle, LineColor, X, Y, Radius, FHalfHeight, Bevel);
}

// ---- rendering -----------------------------------------------------------

void THexMap::Redraw()
{
    if (!FNoMapImage)
        DrawImageMap();
    else
        DrawSolidMap();
}

void THexMap::DrawSolidMap()
{
    if (FUseSavedMap)
        return;
    const QSize size = PlainMapSize(FHexColumns, FHexRows, FHexRadius, FHalfHeight);
    // Size the bitmap first: when it cannot be had, the control keeps its
    // size and its last rendering.
    FMapBitmap.SetSize(size.width(), size.height());
    ResizeToMap(size.width(), size.height());
    FMapBitmap.SetSize(width(), height());
    // An empty map (no radius, no rows) shows no hex, however many columns
    // and rows are asked for; do not visit them one by one.
    if (FMapBitmap.Empty())
        return;

    const TMapLook look = Look();
    if (FRenderPath == TRenderPath::HexByHex || !RenderThroughMap(look, false))
        RenderSolidMapByHex(FMapBitmap, look);
}

void THexMap::DrawImageMap()
{
    if (FUseSavedMap)
        return;
    const GridSize grid =
        GridForPicture(FImageBitmap.Width(), FImageBitmap.Height(), FHexRadius, FHalfHeight);
    FMapBitmap.SetSize(FImageBitmap.Width(), FImageBitmap.Height());
    StoreGrid(grid.Columns, grid.Rows);
    ResizeToMap(FImageBitmap.Width(), FImageBitmap.Height());
    if (FMapBitmap.Empty())
        return;

    const TMapLook look = Look();
    if (FRenderPath == TRenderPath::HexByHex || !RenderThroughMap(look, true))
        RenderImageMapByHex(FMapBitmap, FImageBitmap, look);
}

TMapLook THexMap::Look() const
{
    TMapLook look;
    look.Columns = FHexColumns;
    look.Rows = FHexRows;
    look.Radius = FHexRadius;
    look.HalfHeight = FHalfHeight;
    look.GridOn = FMapGridOn;
    look.Bevel = FHex3d;
    look.ShowLabels = FHexShowLabels;
    look.HexColor = FHexColor;
    look.BackColor = FBackColor;
    look.LineColor = FLineColor;
    look.Font = font();
    look.FontColor = FFontColor;
    return look;
}

namespace {

// Labels larger than the map, or so large together that they cover it many
// times over, are drawn hex by hex, clipped by the map's bitmap: no more of
// them can show, and the renderer's label masks would be as large as they.
bool LabelsOutgrowMap(const TMapLook &look, QSize map)
{
    constexpr long long kMaxLabelCover = 64;
    constexpr long long kMaxLabelPixels = 1LL << 27;
    const QFontMetrics metrics(look.Font);
    // The last hex has the widest label.
    const QSize label =
        metrics.size(Qt::TextSingleLine, HexLabelText(std::max(look.Columns, 1), std::max(look.Rows, 1)));
    if (label.width() > map.width() || label.height() > map.height())
        return true;
    const long long labels = (long long)std::max(look.Columns, 0) * std::max(look.Rows, 0);
    const long long area = (long long)label.width() * label.height();
    const long long mapArea = (long long)map.width() * map.height();
    return labels > 0 && area > std::min(kMaxLabelCover * mapArea, kMaxLabelPixels) / labels;
}

} // namespace

bool THexMap::RenderThroughMap(const TMapLook &look, bool overPicture)
{
    const QColor hex = ToQColor(look.HexColor);
    const QColor back = ToQColor(look.BackColor);
    const QColor line = ToQColor(look.LineColor);
    const QColor text = ToQColor(look.FontColor);
    // The classic look writes colours opaque, where the canvas would blend.
    for (const QColor &colour : {hex, back, line, text})
        if (colour.alpha() != 255)
            return false;
    const QImage &pixels = FMapBitmap.Image();
    if (pixels.format() != QImage::Format_RGB32)
        return false;
    const QImage &picture = FImageBitmap.Image();
    if (overPicture && (picture.format() != QImage::Format_RGB32 || picture.size() != pixels.size()))
        return false;
    if (look.ShowLabels && LabelsOutgrowMap(look, pixels.size()))
        return false;

    if (FMap->columns() != look.Columns || FMap->rows() != look.Rows)
        FMap->resize(std::max(look.Columns, 0), std::max(look.Rows, 0));
    const HexLayout layout = HexLayout::classic(look.Radius);
    if (FMap->layout() != layout)
        FMap->setLayout(layout);
    MapStyle style;
    style.hexColor = hex;
    style.backgroundColor = back;
    style.lineColor = line;
    style.labelColor = text;
    style.bevel = look.Bevel;
    style.showLabels = look.ShowLabels;
    style.gridOn = look.GridOn;
    style.labelFont = look.Font;
    if (FMap->style() != style)
        FMap->setStyle(style);
    MapPicture shown;
    shown.visible = overPicture;
    if (FMap->picture() != shown)
        FMap->setPicture(shown);

    TCanvas &canvas = FMapBitmap.Canvas();
    StartRender(canvas, look);
    RenderOptions options;
    options.look = RenderLook::Classic;
    // The control's order: a label wider than its hex lies under the hexes
    // drawn after it.
    options.labelsInHexOrder = true;
    TLastPictureRender &last = FLastPictureRender;
    if (overPicture) {
        options.picture = picture;
        // Unlabelled outlines of the same shape cover the same pixels in any
        // colour, and the rest of the map is still the picture.
        options.drawBackground = !(last.Known && !look.ShowLabels
                                   && pixels.cacheKey() == last.MapKey
                                   && picture.cacheKey() == last.PictureKey
                                   && look.Columns == last.Columns && look.Rows == last.Rows
                                   && look.Radius == last.Radius && look.Bevel == last.Bevel
                                   && look.GridOn == last.GridOn);
    }
    last.Known = false;
    QImage &image = FMapBitmap.Pixels();
    {
        QPainter painter(&image);
        FRenderer->render(painter, *FMap, QRectF(image.rect()), options);
    }
    EndRender(canvas, look, !overPicture);
    if (overPicture) {
        canvas.CopyMode = SRCCOPY;
        if (!look.ShowLabels)
            last = {true,        FMapBitmap.Image().cacheKey(), picture.cacheKey(), look.Columns,
                    look.Rows,   look.Radius,                   look.Bevel,         look.GridOn};
    }
    return true;
}

void THexMap::SetRenderPath(TRenderPath Path)
{
    if (Path == FRenderPath)
        return;
    FRenderPath = Path;
    RenderAndRepaint();
}

void THexMap::StoreGrid(Integer Columns, Integer Rows)
{
    // Picture mode takes the grid from the picture without going through the
    // accessors; observers still hear of it.
    if (Columns != FHexColumns) {
        FHexColumns = Columns;
        emit HexColumnsChanged(FHexColumns);
    }
    if (Rows != FHexRows) {
        FHexRows = Rows;
        emit HexRowsChanged(FHexRows);
    }
}

void THexMap::LoadPicture()
{
    FImageBitmap.LoadFromFile(FMapImageName);
}

void THexMap::Repaint()
{
    repaint();
}

void THexMap::RefuseTooLargePlainMap(Integer Columns, Integer Rows, Integer Radius)
{
    if (FUseSavedMap)
        return;
    const QSize size = PlainMapSize(Columns, Rows, Radius, HalfHeightForRadius(Radius));
    // Sized now, before any field changes: a map too large for the limits or
    // for memory raises here and leaves value, signal and picture as they were.
    FMapBitmap.SetSize(size.width(), size.height());
}

void THexMap::Paint(const QRect &exposed)
{
    TCanvas canvas(this);
    canvas.SetClipRect(exposed);
    canvas.CopyMode = SRCCOPY;
    canvas.Draw(0, 0, FMapBitmap);
}

void THexMap::PaintHex(TColor FillColor, TBrushStyle FillStyle, TPoint Hex)
{
    if (!FMapGridOn || !FNoMapImage || FUseSavedMap)
        return;
    const TPoint centre = ConvertPoint(Hex, hcHexToPixel);
    DrawFilledHex(FMapBitmap.Canvas(), FillStyle, FillColor, psSolid, FLineColor, centre.X,
                  centre.Y, FHexRadius, FHex3d);
    // At once, as any repaint, but only where the hex was drawn.
    repaint(HexBounds(centre, FHexRadius, FHalfHeight, rect()));
}

// ---- map files -----------------------------------------------------------

void THexMap::SaveMap(const QString &FileName)
{
    SaveMapFiles(FMapBitmap.Image(), FileName, FHexColumns, FHexRows, FHexRadius);
}

bool THexMap::LoadMap(const QString &FileName)
{
    if (!MapFileExists(FileName))
        return false;
    FMapBitmap.LoadFromFile(FileName);
    ResizeToMap(FMapBitmap.Width(), FMapBitmap.Height());
    // Already frozen, the accessor would not repaint and the old map would stay.
    if (FUseSavedMap)
        Repaint();
    SetUseSavedMap(true);
    return true;
}

// ---- accessors -----------------------------------------------------------

void THexMap::SetUseSavedMap(bool Value)
{
    RunSetter([&] {
        if (Value == FUseSavedMap)
            return;
        FUseSavedMap = Value;
        emit UseSavedMapChanged(Value);
        Repaint();
    });
}

namespace {

// Replaces field by value; false when they were already equal.
template <typename T>
bool Replace(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void THexMap::RenderAndRepaint()
{
    Redraw();
    Repaint();
}

void THexMap::SetMapGridOn(bool Value)
{
    RunSetter([&] {
        if (Replace(FMapGridOn, Value)) {
            emit MapGridOnChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetHexShowLabels(bool Value)
{
    RunSetter([&] {
        if (Replace(FHexShowLabels, Value)) {
            emit HexShowLabelsChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetHex3d(bool Value)
{
    RunSetter([&] {
        if (Replace(FHex3d, Value)) {
            emit Hex3dChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetHexColumns(int Value)
{
    RunSetter([&] {
        if (Value != FHexColumns && FNoMapImage)
            RefuseTooLargePlainMap(Value, FHexRows, FHexRadius);
        if (Replace(FHexColumns, Value)) {
            emit HexColumnsChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetHexRows(int Value)
{
    RunSetter([&] {
        if (Value != FHexRows && FNoMapImage)
            RefuseTooLargePlainMap(FHexColumns, Value, FHexRadius);
        if (Replace(FHexRows, Value)) {
            emit HexRowsChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetHexColor(int Value)
{
    RunSetter([&] {
        if (Replace(FHexColor, Value)) {
            emit HexColorChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetBackColor(int Value)
{
    RunSetter([&] {
        if (Replace(FBackColor, Value)) {
            emit BackColorChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetLineColor(int Value)
{
    RunSetter([&] {
        if (Replace(FLineColor, Value)) {
            emit LineColorChanged(Value);
            RenderAndRepaint();
        }
    });
}

void THexMap::SetHexRadius(int Value)
{
    RunSetter([&] {
        // Compared before rounding up: 29 while 30 is stored renders again.
        if (Value == FHexRadius)
            return;
        if (FNoMapImage)
            RefuseTooLargePlainMap(FHexColumns, FHexRows, EvenRadius(Value));
        FHexRadius = EvenRadius(Value);
        FHalfHeight = HalfHeightForRadius(FHexRadius);
        emit HexRadiusChanged(FHexRadius);
        RenderAndRepaint();
    });
}

void THexMap::SetNoMapImage(bool Value)
{
    RunSetter([&] {
        if (Value == FNoMapImage)
            return;
        if (Value)
            RefuseTooLargePlainMap(FHexColumns, FHexRows, FHexRadius);
        FNoMapImage = Value;
        emit NoMapImageChanged(Value);
        if (!Value) {
            // Loads even while frozen; the render then does nothing.
            LoadPicture();
            DrawImageMap();
        } else {
            DrawSolidMap();
        }
        Repaint();
    });
}

void THexMap::SetMapImageName(const QString &Value)
{
    RunSetter([&] {
        if (Value == FMapImageName)
            return;
        FMapImageName = Value;
        emit MapImageNameChanged(Value);
        if (FNoMapImage || FUseSavedMap)
            return;
        LoadPicture();
        DrawImageMap();
        Repaint();
    });
}

void THexMap::SetFontColor(int Value)
{
    RunSetter([&] {
        if (Value == FFontColor)
            return;
        FFontColor = Value;
        emit FontColorChanged(Value);
        // Only labels use the font; without them the picture would not change.
        if (FHexShowLabels)
            RenderAndRepaint();
    });
}

// ---- events from Qt --------------------------------------------------------

bool THexMap::event(QEvent *event)
{
    // A queued call (a queued connection, QMetaObject::invokeMethod with
    // Qt::QueuedConnection) runs inside the event loop: nobody can catch there.
    if (event->type() == QEvent::MetaCall) {
        bool handled = false;
        Guarded([&] { handled = QWidget::event(event); });
        return handled;
    }
    return QWidget::event(event);
}

void THexMap::paintEvent(QPaintEvent *event)
{
    Guarded([&] { Paint(event->rect()); });
}

void THexMap::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && FHexShowLabels) {
        Guarded([&] { RenderAndRepaint(); });
    }
}

void THexMap::mousePressEvent(QMouseEvent *event)
{
    FPressed = true;
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void THexMap::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->modifiers(), at.x(), at.y());
}

void THexMap::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    if (FPressed && rect().contains(at))
        emit Click();
    FPressed = false;
}

void THexMap::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    emit DblClick();
}

} // namespace HexMap
