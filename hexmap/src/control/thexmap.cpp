// SPDX-License-Identifier: MIT
#include "hexmap/thexmap.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "hexmap/hexdistance.h"
#include "hexmap/hexgeometry.h"
#include "control/hexdrawing.h"
#include "hexmap/map.h"
#include "hexmap/maprenderer.h"
#include "control/controlmap.h"
#include "control/mapfile.h"
#include "control/maprendering.h"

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
    , FMap(std::make_unique<Map>())
    , FRenderer(std::make_unique<MapRenderer>())
{
    RegisterTypeNames();
    // Move events arrive with no button held, as the mouse read-out expects.
    setMouseTracking(true);
    // The control's size is its map's: layouts may neither stretch nor
    // squeeze it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FSettings.HalfHeight = HalfHeightForRadius(FSettings.HexRadius);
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
    const TMapSettings &s = FSettings;
    switch (Conversion) {
    case hcHexToPixel:
        return HexToPixel(P, s.HexRadius, s.HalfHeight);
    case hcPixelToHex:
        return PixelToHex(P, s.HexRadius, s.HalfHeight, s.HexColumns, s.HexRows);
    case hcPixelToHexExact:
        return PixelToHexExact(P, s.HexRadius, s.HalfHeight, s.HexColumns, s.HexRows);
    }
    return {};
}

Integer THexMap::HexDistance(TPoint A, TPoint B) const
{
    return HexStepDistance(A, B, FSettings.HexColumns, FSettings.HexRows);
}

// ---- drawing one hex -----------------------------------------------------

void THexMap::DrawFilledHex(TCanvas &Canvas, TBrushStyle FillStyle, TColor FillColor,
                            TPenStyle LineStyle, TColor LineColor, Integer X, Integer Y,
                            Integer Radius, bool Bevel) const
{
    FillHex(Canvas, FillStyle, FillColor, LineStyle, LineColor, X, Y, Radius, FSettings.HalfHeight,
            Bevel);
}

void THexMap::DrawOutlineHex(TCanvas &Canvas, TPenStyle LineStyle, TColor LineColor, Integer X,
                             Integer Y, Integer Radius, bool Bevel) const
{
    OutlineHex(Canvas, LineStyle, LineColor, X, Y, Radius, FSettings.HalfHeight, Bevel);
}

// ---- rendering -----------------------------------------------------------

void THexMap::Redraw()
{
    if (!FSettings.NoMapImage)
        DrawImageMap();
    else
        DrawSolidMap();
}

void THexMap::DrawSolidMap()
{
    if (FSettings.UseSavedMap)
        return;
    const QSize size = PlainMapSize(FSettings.HexColumns, FSettings.HexRows, FSettings.HexRadius,
                                    FSettings.HalfHeight);
    // Size the bitmap first: when it cannot be had, the control keeps its
    // size and its last rendering.
    FMapBitmap.SetSize(size.width(), size.height());
    ResizeToMap(size.width(), size.height());
    FMapBitmap.SetSize(width(), height());
    // An empty map (no radius, no rows) shows no hex, however many columns
    // and rows are asked for; do not visit them one by one.
    if (FMapBitmap.Empty())
        return;

    Render(false);
}

void THexMap::DrawImageMap()
{
    if (FSettings.UseSavedMap)
        return;
    const GridSize grid =
        GridForPicture(FImageBitmap.Width(), FImageBitmap.Height(), FSettings.HexRadius,
                       FSettings.HalfHeight);
    FMapBitmap.SetSize(FImageBitmap.Width(), FImageBitmap.Height());
    StoreGrid(grid.Columns, grid.Rows);
    ResizeToMap(FImageBitmap.Width(), FImageBitmap.Height());
    if (FMapBitmap.Empty())
        return;

    Render(true);
}

void THexMap::Render(bool overPicture)
{
    if (FRenderPath == TRenderPath::MapRenderer) {
        if (RenderThroughMap(overPicture))
            return;
        ++FRenderCounts.HexByHexFallbacks;
    }
    if (overPicture)
        RenderImageMapByHex(FMapBitmap, FImageBitmap, FSettings, font());
    else
        RenderSolidMapByHex(FMapBitmap, FSettings, font());
}

namespace {

// Labels larger than the map, or so large together that they cover it many
// times over, are drawn hex by hex, clipped by the map's bitmap: no more of
// them can show, and the renderer's label masks would be as large as they.
bool LabelsOutgrowMap(const TMapSettings &settings, const QFont &font, QSize map)
{
    constexpr long long kMaxLabelCover = 64;
    constexpr long long kMaxLabelPixels = 1LL << 27;
    const Integer columns = settings.HexColumns;
    const Integer rows = settings.HexRows;
    const QFontMetrics metrics(font);
    // The last hex has the widest label.
    const QSize label = metrics.size(Qt::TextSingleLine,
                                     HexLabelText(std::max(columns, 1), std::max(rows, 1)));
    if (label.width() > map.width() || label.height() > map.height())
        return true;
    const long long labels = (long long)std::max(columns, 0) * std::max(rows, 0);
    const long long area = (long long)label.width() * label.height();
    const long long mapArea = (long long)map.width() * map.height();
    return labels > 0 && area > std::min(kMaxLabelCover * mapArea, kMaxLabelPixels) / labels;
}

// Unlabelled outlines of the same shape cover the same pixels in any colour.
bool SameOutlines(const TMapSettings &a, const TMapSettings &b)
{
    return a.HexColumns == b.HexColumns && a.HexRows == b.HexRows && a.HexRadius == b.HexRadius
        && a.Hex3d == b.Hex3d && a.MapGridOn == b.MapGridOn;
}

} // namespace

bool THexMap::RenderThroughMap(bool overPicture)
{
    const QFont labelFont = font();
    const MapStyle style = ControlStyle(FSettings, labelFont);
    // The classic look writes colours opaque, where the canvas would blend.
    for (const QColor &colour :
         {style.hexColor, style.backgroundColor, style.lineColor, style.labelColor})
        if (colour.alpha() != 255)
            return false;
    const QImage &pixels = FMapBitmap.Image();
    if (pixels.format() != QImage::Format_RGB32)
        return false;
    const QImage &picture = FImageBitmap.Image();
    if (overPicture
        && (picture.format() != QImage::Format_RGB32 || picture.size() != pixels.size()))
        return false;
    if (FSettings.HexShowLabels && LabelsOutgrowMap(FSettings, labelFont, pixels.size()))
        return false;

    ShowSettings(*FMap, FSettings, style, overPicture);
    TCanvas &canvas = FMapBitmap.Canvas();
    StartRender(canvas, FSettings, labelFont);
    RenderOptions options;
    options.look = RenderLook::Classic;
    // The control's order: a label wider than its hex lies under the hexes
    // drawn after it.
    options.labelsInHexOrder = true;
    TLastPictureRender &last = FLastPictureRender;
    if (overPicture) {
        options.picture = picture;
        // The rest of the map is still the picture.
        options.drawBackground = !(last.Known && !FSettings.HexShowLabels
                                   && pixels.cacheKey() == last.MapKey
                                   && picture.cacheKey() == last.PictureKey
                                   && SameOutlines(FSettings, last.Settings));
        if (!options.drawBackground)
            ++FRenderCounts.OverLastPicture;
    }
    last.Known = false;
    QImage &image = FMapBitmap.Pixels();
    {
        QPainter painter(&image);
        FRenderer->render(painter, *FMap, QRectF(image.rect()), options);
    }
    EndRender(canvas, FSettings, !overPicture);
    if (overPicture) {
        canvas.CopyMode = SRCCOPY;
        if (!FSettings.HexShowLabels)
            last = {true, FMapBitmap.Image().cacheKey(), picture.cacheKey(), FSettings};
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
    if (Columns != FSettings.HexColumns) {
        FSettings.HexColumns = Columns;
        emit HexColumnsChanged(FSettings.HexColumns);
    }
    if (Rows != FSettings.HexRows) {
        FSettings.HexRows = Rows;
        emit HexRowsChanged(FSettings.HexRows);
    }
}

void THexMap::LoadPicture()
{
    FImageBitmap.LoadFromFile(FSettings.MapImageName);
}

void THexMap::Repaint()
{
    repaint();
}

void THexMap::RefuseTooLargePlainMap(Integer Columns, Integer Rows, Integer Radius)
{
    if (FSettings.UseSavedMap)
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
    if (!FSettings.MapGridOn || !FSettings.NoMapImage || FSettings.UseSavedMap)
        return;
    const TPoint centre = ConvertPoint(Hex, hcHexToPixel);
    DrawFilledHex(FMapBitmap.Canvas(), FillStyle, FillColor, psSolid, FSettings.LineColor, centre.X,
                  centre.Y, FSettings.HexRadius, FSettings.Hex3d);
    // At once, as any repaint, but only where the hex was drawn.
    repaint(HexBounds(centre, FSettings.HexRadius, FSettings.HalfHeight, rect()));
}

// ---- map files -----------------------------------------------------------

void THexMap::SaveMap(const QString &FileName)
{
    SaveMapFiles(FMapBitmap.Image(), FileName, FSettings.HexColumns, FSettings.HexRows,
                 FSettings.HexRadius);
}

bool THexMap::LoadMap(const QString &FileName)
{
    if (!MapFileExists(FileName))
        return false;
    FMapBitmap.LoadFromFile(FileName);
    ResizeToMap(FMapBitmap.Width(), FMapBitmap.Height());
    // Already frozen, the accessor would not repaint and the old map would stay.
    if (FSettings.UseSavedMap)
        Repaint();
    SetUseSavedMap(true);
    return true;
}

// ---- accessors -----------------------------------------------------------

template <typename T>
void THexMap::ChangeSetting(T TMapSettings::*Field, T Value, void (THexMap::*Changed)(T),
                            TFollowUp FollowUp)
{
    RunSetter([&] {
        T &field = FSettings.*Field;
        if (field == Value)
            return;
        if (FollowUp == TFollowUp::ResizeAndRender && FSettings.NoMapImage) {
            TMapSettings asked = FSettings;
            asked.*Field = Value;
            RefuseTooLargePlainMap(asked.HexColumns, asked.HexRows, asked.HexRadius);
        }
        field = Value;
        emit (this->*Changed)(Value);
        switch (FollowUp) {
        case TFollowUp::Repaint:
            Repaint();
            break;
        case TFollowUp::RenderLabels:
            // Without labels the picture would not change.
            if (FSettings.HexShowLabels)
                RenderAndRepaint();
            break;
        case TFollowUp::Render:
        case TFollowUp::ResizeAndRender:
            RenderAndRepaint();
            break;
        }
    });
}

void THexMap::RenderAndRepaint()
{
    Redraw();
    Repaint();
}

void THexMap::SetUseSavedMap(bool Value)
{
    ChangeSetting(&TMapSettings::UseSavedMap, Value, &THexMap::UseSavedMapChanged,
                  TFollowUp::Repaint);
}

void THexMap::SetMapGridOn(bool Value)
{
    ChangeSetting(&TMapSettings::MapGridOn, Value, &THexMap::MapGridOnChanged, TFollowUp::Render);
}

void THexMap::SetHexShowLabels(bool Value)
{
    ChangeSetting(&TMapSettings::HexShowLabels, Value, &THexMap::HexShowLabelsChanged,
                  TFollowUp::Render);
}

void THexMap::SetHex3d(bool Value)
{
    ChangeSetting(&TMapSettings::Hex3d, Value, &THexMap::Hex3dChanged, TFollowUp::Render);
}

void THexMap::SetHexColumns(int Value)
{
    ChangeSetting(&TMapSettings::HexColumns, Value, &THexMap::HexColumnsChanged,
                  TFollowUp::ResizeAndRender);
}

void THexMap::SetHexRows(int Value)
{
    ChangeSetting(&TMapSettings::HexRows, Value, &THexMap::HexRowsChanged,
                  TFollowUp::ResizeAndRender);
}

void THexMap::SetHexColor(int Value)
{
    ChangeSetting(&TMapSettings::HexColor, Value, &THexMap::HexColorChanged, TFollowUp::Render);
}

void THexMap::SetBackColor(int Value)
{
    ChangeSetting(&TMapSettings::BackColor, Value, &THexMap::BackColorChanged, TFollowUp::Render);
}

void THexMap::SetLineColor(int Value)
{
    ChangeSetting(&TMapSettings::LineColor, Value, &THexMap::LineColorChanged, TFollowUp::Render);
}

void THexMap::SetFontColor(int Value)
{
    ChangeSetting(&TMapSettings::FontColor, Value, &THexMap::FontColorChanged,
                  TFollowUp::RenderLabels);
}

void THexMap::SetHexRadius(int Value)
{
    RunSetter([&] {
        // Compared before rounding up: 29 while 30 is stored renders again.
        if (Value == FSettings.HexRadius)
            return;
        if (FSettings.NoMapImage)
            RefuseTooLargePlainMap(FSettings.HexColumns, FSettings.HexRows, EvenRadius(Value));
        FSettings.HexRadius = EvenRadius(Value);
        FSettings.HalfHeight = HalfHeightForRadius(FSettings.HexRadius);
        emit HexRadiusChanged(FSettings.HexRadius);
        RenderAndRepaint();
    });
}

void THexMap::SetNoMapImage(bool Value)
{
    RunSetter([&] {
        if (Value == FSettings.NoMapImage)
            return;
        if (Value)
            RefuseTooLargePlainMap(FSettings.HexColumns, FSettings.HexRows, FSettings.HexRadius);
        FSettings.NoMapImage = Value;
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
        if (Value == FSettings.MapImageName)
            return;
        FSettings.MapImageName = Value;
        emit MapImageNameChanged(Value);
        if (FSettings.NoMapImage || FSettings.UseSavedMap)
            return;
        LoadPicture();
        DrawImageMap();
        Repaint();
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
    if (event->type() == QEvent::FontChange && FSettings.HexShowLabels) {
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
