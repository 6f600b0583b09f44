// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "hexmap/canvas.h"
#include "hexmap/errors.h"
#include "hexmap/hexgeometry.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/types.h"

namespace HexMap {

class Map;
class MapRenderer;
enum class TRenderPath;

/// THexMap's settings as one value: what its properties hold, with the half
/// height that follows the radius. A render depends on these, the picture
/// and the control's font.
struct TMapSettings
{
    bool UseSavedMap = false;
    Integer HexColumns = 8;
    Integer HexRows = 8;
    Integer HexRadius = 30;
    /// Centre to top or bottom edge of a hex for HexRadius.
    Integer HalfHeight = 26;
    bool HexShowLabels = false;
    bool MapGridOn = true;
    bool Hex3d = true;
    TColor HexColor = clGray;
    TColor BackColor = clTeal;
    TColor LineColor = clBlack;
    QString MapImageName = QStringLiteral("Rome.bmp");
    bool NoMapImage = true;
    TColor FontColor = clWindowText;
};

/// A grid of flat-topped hexagons drawn on a plain colour or over a picture.
///
/// Every change of a setting renders the whole map into an off-screen bitmap
/// and repaints at once; painting only copies the exposed part of that
/// bitmap. The control sizes itself to the map. Setting a property to the
/// value it already has does nothing at all.
///
/// Three states: plain background (NoMapImage true), picture (NoMapImage
/// false: HexColumns and HexRows follow the picture's size on every render),
/// and frozen (UseSavedMap true: the bitmap is shown unchanged).
///
/// Labels are written in the control's font() and FontColor.
///
/// The Set... functions raise the control's errors to their caller when
/// called directly from C++. Calls that arrive through Qt cannot raise, as
/// the error would unwind through Qt's own code: property writes
/// (setProperty, uic's generated code, Qt Designer), a Set... slot run by a
/// signal connection of either syntax (direct or queued), any queued call,
/// and a Set... called while the control is the receiver of a running signal
/// connection (a lambda connected with the control as its context). There
/// the error goes to ReportError and the call returns normally.
///
/// A change that would make the map too large (EMapTooLarge) changes
/// nothing: the value, the signal and the picture stay as they were.
class HEXMAP_EXPORT THexMap : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool UseSavedMap READ UseSavedMap WRITE WriteUseSavedMap NOTIFY UseSavedMapChanged)
    Q_PROPERTY(bool MapGridOn READ MapGridOn WRITE WriteMapGridOn NOTIFY MapGridOnChanged)
    Q_PROPERTY(QString MapImageName READ MapImageName WRITE WriteMapImageName NOTIFY MapImageNameChanged)
    Q_PROPERTY(bool NoMapImage READ NoMapImage WRITE WriteNoMapImage NOTIFY NoMapImageChanged)
    Q_PROPERTY(int HexColumns READ HexColumns WRITE WriteHexColumns NOTIFY HexColumnsChanged)
    Q_PROPERTY(int HexRows READ HexRows WRITE WriteHexRows NOTIFY HexRowsChanged)
    Q_PROPERTY(int HexRadius READ HexRadius WRITE WriteHexRadius NOTIFY HexRadiusChanged)
    Q_PROPERTY(bool HexShowLabels READ HexShowLabels WRITE WriteHexShowLabels NOTIFY HexShowLabelsChanged)
    Q_PROPERTY(bool Hex3d READ Hex3d WRITE WriteHex3d NOTIFY Hex3dChanged)
    Q_PROPERTY(int HexColor READ HexColor WRITE WriteHexColor NOTIFY HexColorChanged)
    Q_PROPERTY(int BackColor READ BackColor WRITE WriteBackColor NOTIFY BackColorChanged)
    Q_PROPERTY(int LineColor READ LineColor WRITE WriteLineColor NOTIFY LineColorChanged)
    Q_PROPERTY(int FontColor READ FontColor WRITE WriteFontColor NOTIFY FontColorChanged)

public:
    explicit THexMap(QWidget *parent = nullptr);
    ~THexMap() override;

    bool UseSavedMap() const { return FSettings.UseSavedMap; }
    bool MapGridOn() const { return FSettings.MapGridOn; }
    QString MapImageName() const { return FSettings.MapImageName; }
    bool NoMapImage() const { return FSettings.NoMapImage; }
    Integer HexColumns() const { return FSettings.HexColumns; }
    Integer HexRows() const { return FSettings.HexRows; }
    Integer HexRadius() const { return FSettings.HexRadius; }
    bool HexShowLabels() const { return FSettings.HexShowLabels; }
    bool Hex3d() const { return FSettings.Hex3d; }
    TColor HexColor() const { return FSettings.HexColor; }
    TColor BackColor() const { return FSettings.BackColor; }
    TColor LineColor() const { return FSettings.LineColor; }
    /// Colour of the label text; the label font is the control's font().
    TColor FontColor() const { return FSettings.FontColor; }

    /// Centre to top or bottom edge of a hex for the current radius.
    Integer HalfHeight() const { return FSettings.HalfHeight; }

    /// The rendered map as it stands (what Paint copies to the screen).
    const QImage &MapImage() const { return FMapBitmap.Image(); }

    /// hcHexToPixel: the pixel centre of hex P (any column and row).
    /// hcPixelToHex: the hex under pixel P by the band rule, or (0, 0).
    /// hcPixelToHexExact: the hex whose hexagon covers pixel P, or (0, 0)
    /// (see PixelToHexExact for pixels on an edge).
    TPoint ConvertPoint(TPoint P, THexConversion Conversion) const;

    /// Fills one hex of the plain-background map, with the bevel when Hex3d
    /// is on, and repaints. Does nothing with the grid off, in picture mode
    /// or while frozen. The next full render draws the hex in HexColor again.
    void PaintHex(TColor FillColor, TBrushStyle FillStyle, TPoint Hex);

    /// Steps between neighbouring hexes from A to B; never negative.
    Integer HexDistance(TPoint A, TPoint B) const;

    /// Writes the map as it stands to FileName as a Windows bitmap and records
    /// FileName and the grid in the settings file "HexMap.Ini". Raises
    /// EFCreateError when the bitmap cannot be written and EIniFileException
    /// when the settings cannot be; after a failed save an earlier map file
    /// and the settings file are as they were.
    void SaveMap(const QString &FileName);
    /// Shows the bitmap in FileName unchanged and freezes the map. False, with
    /// nothing changed, when there is no such file. A file that cannot be
    /// shown changes nothing and raises EInvalidGraphic when it holds no valid
    /// bitmap, EFOpenError when it cannot be read, EMapTooLarge when it is
    /// larger than a map may be. The grid settings stay as they were.
    bool LoadMap(const QString &FileName);

    /// A filled hexagon centred on (X, Y) with the control's half height.
    void DrawFilledHex(TCanvas &Canvas, TBrushStyle FillStyle, TColor FillColor,
                       TPenStyle LineStyle, TColor LineColor, Integer X, Integer Y,
                       Integer Radius, bool Bevel) const;
    /// The outline of a hexagon centred on (X, Y); the interior is untouched.
    void DrawOutlineHex(TCanvas &Canvas, TPenStyle LineStyle, TColor LineColor, Integer X,
                        Integer Y, Integer Radius, bool Bevel) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // Integer and TColor parameters are spelled int, the type they name, so
    // that string-based connections (SLOT(SetHexRows(int))) find them.
    void SetUseSavedMap(bool Value);
    void SetMapGridOn(bool Value);
    /// In picture mode loads the named picture and renders; raises
    /// EFOpenError or EInvalidGraphic when it cannot be read (the name is
    /// stored all the same).
    void SetMapImageName(const QString &Value);
    /// False loads the picture named by MapImageName and renders over it;
    /// raises like SetMapImageName (the value is stored all the same).
    void SetNoMapImage(bool Value);
    void SetHexColumns(int Value);
    void SetHexRows(int Value);
    /// Odd values go up by one.
    void SetHexRadius(int Value);
    void SetHexShowLabels(bool Value);
    void SetHex3d(bool Value);
    void SetHexColor(int Value);
    void SetBackColor(int Value);
    void SetLineColor(int Value);
    void SetFontColor(int Value);

Q_SIGNALS:
    void UseSavedMapChanged(bool value);
    void MapGridOnChanged(bool value);
    void MapImageNameChanged(const QString &value);
    void NoMapImageChanged(bool value);
    void HexColumnsChanged(int value);
    void HexRowsChanged(int value);
    void HexRadiusChanged(int value);
    void HexShowLabelsChanged(bool value);
    void Hex3dChanged(bool value);
    void HexColorChanged(int value);
    void BackColorChanged(int value);
    void LineColorChanged(int value);
    void FontColorChanged(int value);

    /// Mouse events in the control's pixel coordinates.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void MouseMove(Qt::KeyboardModifiers shift, int X, int Y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Click();
    void DblClick();

protected:
    /// Copies the rendered map to the screen; nothing else is drawn.
    virtual void Paint(const QRect &exposed);

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Through MapRenderer (the default) or hex by hex through the canvas;
    // both give the same pixels, which the tests check through
    // TRenderPathSwitch (a private header).
    friend class TRenderPathSwitch;
    TRenderPath RenderPath() const { return FRenderPath; }
    void SetRenderPath(TRenderPath Path);

    // The properties' writers: the Set... above, with errors reported.
    void WriteUseSavedMap(bool Value);
    void WriteMapGridOn(bool Value);
    void WriteMapImageName(const QString &Value);
    void WriteNoMapImage(bool Value);
    void WriteHexColumns(int Value);
    void WriteHexRows(int Value);
    void WriteHexRadius(int Value);
    void WriteHexShowLabels(bool Value);
    void WriteHex3d(bool Value);
    void WriteHexColor(int Value);
    void WriteBackColor(int Value);
    void WriteLineColor(int Value);
    void WriteFontColor(int Value);

    // What a setting's change brings about once it is stored and announced.
    enum class TFollowUp {
        Repaint,
        Render,
        // Only labels use it: renders when they are shown.
        RenderLabels,
        // The plain map's size follows it: refused first when too large.
        ResizeAndRender,
    };
    /// Stores Value in Field and announces it through Changed, then follows
    /// up; nothing at all when Field holds Value already.
    template <typename T>
    void ChangeSetting(T TMapSettings::*Field, T Value, void (THexMap::*Changed)(T),
                       TFollowUp FollowUp);

    void Redraw();
    void RenderAndRepaint();
    void DrawSolidMap();
    void DrawImageMap();
    /// Renders the map at its size, through the path chosen.
    void Render(bool overPicture);
    /// Renders the settings through MapRenderer's classic look into the
    /// bitmap, over the picture or on the plain background; false, with
    /// nothing drawn, where its pixels could not be the canvas's (colours
    /// that blend, a bitmap or picture in another pixel format, labels that
    /// outgrow the map).
    bool RenderThroughMap(bool overPicture);
    void LoadPicture();
    void StoreGrid(Integer Columns, Integer Rows);
    void Repaint();
    void ResizeToMap(int Width, int Height);
    /// Raises EMapTooLarge, changing nothing, when the plain map of that grid
    /// could not be drawn; reserves its bitmap otherwise.
    void RefuseTooLargePlainMap(Integer Columns, Integer Rows, Integer Radius);
    /// Runs a setter's change; where the call came through a signal
    /// connection its error is reported instead of raised.
    template <typename Change>
    void RunSetter(Change &&change)
    {
        if (sender())
            Guarded(change);
        else
            change();
    }

    TMapSettings FSettings;
    TBitmap FMapBitmap;
    TBitmap FImageBitmap;
    bool FPressed = false;
    TRenderPath FRenderPath{}; // TRenderPath::MapRenderer
    // The control's settings as a map's shape and style, kept between
    // renders with the renderer's caches.
    std::unique_ptr<Map> FMap;
    std::unique_ptr<MapRenderer> FRenderer;
    // The last render over the picture, unlabelled: while neither bitmap
    // has changed since, a render that leaves the outlines on the same
    // pixels writes over it instead of copying the picture again.
    struct TLastPictureRender
    {
        bool Known = false;
        qint64 MapKey = 0;
        qint64 PictureKey = 0;
        TMapSettings Settings;
    } FLastPictureRender;
    // What the renders did, so that the tests comparing the two paths know
    // that each path was taken.
    struct TRenderCounts
    {
        quint64 OverLastPicture = 0;
        // MapRenderer was chosen and the canvas drew all the same.
        quint64 HexByHexFallbacks = 0;
    } FRenderCounts;
    QSize FLastSizeHint;
};

} // namespace HexMap
