#pragma once

// The map as Qt Designer holds it. Designer writes properties through Qt's
// meta-object system, and an exception thrown there (a background picture
// that cannot be read, a map too large) would unwind through Designer and
// end it. This subclass declares the settings again with writers that hand
// any error to HexMap::ReportError instead; property lookup by name finds
// these first. Nothing global is installed: the error goes wherever the host
// has routed ReportError (by default a qWarning).
//
// The name starts with "QDesigner" on purpose: Designer treats such classes
// as its own wrappers and lists their properties under the wrapped class.

#include "hexmap/thexmap.h"

class QDesignerHexMap : public HexMap::THexMap
{
    Q_OBJECT
    Q_PROPERTY(bool UseSavedMap READ UseSavedMap WRITE WriteUseSavedMap)
    Q_PROPERTY(bool MapGridOn READ MapGridOn WRITE WriteMapGridOn)
    Q_PROPERTY(QString MapImageName READ MapImageName WRITE WriteMapImageName)
    Q_PROPERTY(bool NoMapImage READ NoMapImage WRITE WriteNoMapImage)
    Q_PROPERTY(int HexColumns READ HexColumns WRITE WriteHexColumns)
    Q_PROPERTY(int HexRows READ HexRows WRITE WriteHexRows)
    Q_PROPERTY(int HexRadius READ HexRadius WRITE WriteHexRadius)
    Q_PROPERTY(bool HexShowLabels READ HexShowLabels WRITE WriteHexShowLabels)
    Q_PROPERTY(bool Hex3d READ Hex3d WRITE WriteHex3d)
    Q_PROPERTY(int HexColor READ HexColor WRITE WriteHexColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE WriteBackColor)
    Q_PROPERTY(int LineColor READ LineColor WRITE WriteLineColor)
    Q_PROPERTY(int FontColor READ FontColor WRITE WriteFontColor)

public:
    explicit QDesignerHexMap(QWidget *parent = nullptr);

    void WriteUseSavedMap(bool value);
    void WriteMapGridOn(bool value);
    void WriteMapImageName(const QString &value);
    void WriteNoMapImage(bool value);
    void WriteHexColumns(int value);
    void WriteHexRows(int value);
    void WriteHexRadius(int value);
    void WriteHexShowLabels(bool value);
    void WriteHex3d(bool value);
    void WriteHexColor(int value);
    void WriteBackColor(int value);
    void WriteLineColor(int value);
    void WriteFontColor(int value);
};
