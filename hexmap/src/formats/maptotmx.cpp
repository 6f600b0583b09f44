// SPDX-License-Identifier: MIT
#include "maptotmx.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QPainter>
#include <QXmlStreamWriter>
#include <QtMath>

#include "tmxcolor.h"
#include "tmxgeometry.h"
#include "tmxnames.h"
#include "tmxtiledata.h"

#include <algorithm>

namespace HexMap {

namespace {

namespace N = TmxNames;

// Terrains fit in a cell's index; fills beyond this would make a tileset
// picture of thousands of pixels a side.
constexpr int kMaximumTiles = 1 << 16;

QString exact(qreal value)
{
    return QString::number(value, 'g', 17);
}

QString pair(qreal x, qreal y)
{
    return exact(x) + QLatin1Char(' ') + exact(y);
}

// Set when a text lost characters XML cannot hold.
thread_local bool t_droppedControlCharacters = false;

QString xmlText(const QString &text);

void property(QXmlStreamWriter &xml, const QString &name, const QString &type, const QString &value)
{
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), xmlText(name));
    if (type != QLatin1String("string"))
        xml.writeAttribute(QStringLiteral("type"), type);
    xml.writeAttribute(QStringLiteral("value"), xmlText(value));
    xml.writeEndElement();
}

// XML 1.0 holds no control characters but tab, line feed and carriage
// return (Qt's writer drops them silently).
bool hasControlCharacters(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            return true;
    return false;
}

QString withoutControlCharacters(const QString &text, bool *dropped)
{
    if (!hasControlCharacters(text))
        return text;
    *dropped = true;
    QString out;
    for (QChar c : text)
        if (!(c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')
              && c != QLatin1Char('\r')))
            out.append(c);
    return out;
}

QString xmlText(const QString &text)
{
    return withoutControlCharacters(text, &t_droppedControlCharacters);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

struct TileSpec
{
    QColor color;
    enum Kind { Terrain, Fill, Empty } kind;
    int terrain = -1;
};

class Writer
{
public:
    Writer(const Map &map, const TmxWriteOptions &options, const QString &picture)
        : m_map(map)
        , m_options(options)
        , m_pictureName(picture)
        , m_xml(&m_out.xml)
    {
    }
    TmxOutput run();

private:
    bool collectTiles();
    void drawTiles();
    void writeProperties();
    void writeTileset();
    void writePictureLayer();
    void writeTileLayer();
    void writeCellObjects();
    bool needsObject(const Cell &cell, const QVariantMap &properties) const;
    void collectObjects();
    void writeHexProperty(const QString &key, const QVariant &value);

    const Map &m_map;
    TmxWriteOptions m_options;
    QString m_pictureName;
    TmxOutput m_out;
    QXmlStreamWriter m_xml;
    TmxHexMetrics m_metrics;
    HexLayout m_tmxLayout;
    QVector<TileSpec> m_tiles;
    QHash<QRgb, int> m_fillTiles;
    int m_emptyTile = -1;
    int m_columns = 1;
    int m_nextLayerId = 1;
    int m_nextObjectId = 1;
    int m_terrainCount = 0;
    QVector<QPoint> m_objectHexes;
};

bool Writer::collectTiles()
{
    const QVector<Terrain> terrains = m_map.terrains();
    for (int i = 0; i < terrains.size(); ++i)
        m_tiles.append({terrains[i].color, TileSpec::Terrain, i});
    bool tooMany = false;
    m_map.forEachCell([&](QPoint, const Cell &cell) {
        if (!cell.fill.isValid() || m_fillTiles.contains(cell.fill.rgba()))
            return;
        if (m_tiles.size() >= kMaximumTiles) {
            tooMany = true;
            return;
        }
        m_fillTiles.insert(cell.fill.rgba(), int(m_tiles.size()));
        m_tiles.append({cell.fill, TileSpec::Fill, -1});
    });
    if (tooMany) {
        m_out.errorString = QStringLiteral("the map has more than %1 terrains and fill colours: "
                                           "a TMX tileset of one tile each would be too large")
                                .arg(kMaximumTiles);
        return false;
    }
    // Hexes without a fill or terrain show the map's hex colour; a tile of
    // that colour keeps them looking the same.
    if (m_map.style().gridOn) {
        m_emptyTile = int(m_tiles.size());
        m_tiles.append({m_map.style().hexColor, TileSpec::Empty, -1});
    }
    m_columns = qMax(1, int(qCeil(qSqrt(qreal(m_tiles.size())))));
    return true;
}

void Writer::drawTiles()
{
    const int width = m_metrics.tileWidth;
    const int height = m_metrics.tileHeight;
    const int rows = (int(m_tiles.size()) + m_columns - 1) / m_columns;
    QImage image(m_columns * width, qMax(1, rows) * height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Whole pixels in one colour: the tile's average colour is its colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto offsets = m_tmxLayout.cornerOffsets();
    for (int i = 0; i < m_tiles.size(); ++i) {
        const QPointF centre((i % m_columns) * width + width / 2.0,
                             (i / m_columns) * height + height / 2.0);
        QPolygonF hexagon;
        for (const QPointF &offset : offsets)
            hexagon.append(centre + offset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tiles[i].color);
        painter.drawPolygon(hexagon);
    }
    painter.end();
    m_out.tiles = image;
}

void Writer::writeProperties()
{
    const MapStyle style = m_map.style();
    const HexLayout layout = m_map.layout();
    m_xml.writeStartElement(QStringLiteral("properties"));
    property(m_xml, N::hexSize(), QStringLiteral("string"),
             pair(layout.size().width(), layout.size().height()));
    property(m_xml, N::origin(), QStringLiteral("string"), pair(layout.origin().x(), layout.origin().y()));
    property(m_xml, N::hexColor(), QStringLiteral("color"), tmxColorName(style.hexColor));
    property(m_xml, N::lineColor(), QStringLiteral("color"), tmxColorName(style.lineColor));
    property(m_xml, N::labelColor(), QStringLiteral("color"), tmxColorName(style.labelColor));
    property(m_xml, N::bevel(), QStringLiteral("bool"), boolText(style.bevel));
    property(m_xml, N::showLabels(), QStringLiteral("bool"), boolText(style.showLabels));
    property(m_xml, N::gridOn(), QStringLiteral("bool"), boolText(style.gridOn));
    property(m_xml, N::labelFont(), QStringLiteral("string"), style.labelFont.toString());
    property(m_xml, N::labelFormat(), QStringLiteral("string"), style.labelFormat);
    m_xml.writeEndElement();
}

void Writer::writeTileset()
{
    const QVector<Terrain> terrains = m_map.terrains();
    m_xml.writeStartElement(QStringLiteral("tileset"));
    m_xml.writeAttribute(QStringLiteral("firstgid"), QStringLiteral("1"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("hexes"));
    m_xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(m_metrics.tileWidth));
    m_xml.writeAttribute(QStringLiteral("tileheight"), QString::number(m_metrics.tileHeight));
    m_xml.writeAttribute(QStringLiteral("tilecount"), QString::number(m_tiles.size()));
    m_xml.writeAttribute(QStringLiteral("columns"), QString::number(m_columns));
    m_xml.writeStartElement(QStringLiteral("image"));
    m_xml.writeAttribute(QStringLiteral("source"), m_pictureName);
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(m_out.tiles.width()));
    m_xml.writeAttribute(QStringLiteral("height"), QString::number(m_out.tiles.height()));
    m_xml.writeEndElement();
    for (int i = 0; i < m_tiles.size(); ++i) {
        const TileSpec &tile = m_tiles[i];
        m_xml.writeStartElement(QStringLiteral("tile"));
        m_xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        m_xml.writeStartElement(QStringLiteral("properties"));
        property(m_xml, N::tileColor(), QStringLiteral("color"), tmxColorName(tile.color));
        if (tile.kind == TileSpec::Terrain) {
            const Terrain &terrain = terrains[tile.terrain];
            property(m_xml, N::tileName(), QStringLiteral("string"), terrain.name);
            property(m_xml, N::movementCost(), QStringLiteral("float"), exact(terrain.movementCost));
            property(m_xml, N::terrainIndex(), QStringLiteral("int"), QString::number(tile.terrain));
        } else if (tile.kind == TileSpec::Fill) {
            property(m_xml, N::fillTile(), QStringLiteral("bool"), QStringLiteral("true"));
        } else {
            property(m_xml, N::emptyTile(), QStringLiteral("bool"), QStringLiteral("true"));
        }
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void Writer::writePictureLayer()
{
    const MapPicture picture = m_map.picture();
    if (picture.fileName.isEmpty())
        return;
    // TMX places the layer in its own pixels, which differ from ours by
    // the origin.
    const QPointF offset = picture.topLeft - m_map.layout().origin() + m_tmxLayout.origin();
    m_xml.writeStartElement(QStringLiteral("imagelayer"));
    m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextLayerId++));
    m_xml.writeAttribute(QStringLiteral("name"), N::pictureLayer());
    if (!picture.visible)
        m_xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("0"));
    m_xml.writeAttribute(QStringLiteral("offsetx"), exact(offset.x()));
    m_xml.writeAttribute(QStringLiteral("offsety"), exact(offset.y()));
    m_xml.writeStartElement(QStringLiteral("image"));
    m_xml.writeAttribute(QStringLiteral("source"), xmlText(picture.fileName));
    m_xml.writeEndElement();
    m_xml.writeStartElement(QStringLiteral("properties"));
    property(m_xml, N::pictureTopLeft(), QStringLiteral("string"),
             pair(picture.topLeft.x(), picture.topLeft.y()));
    property(m_xml, N::pictureScale(), QStringLiteral("string"),
             pair(picture.scale.width(), picture.scale.height()));
    m_xml.writeEndElement();
    m_xml.writeEndElement();
    if (picture.scale != QSizeF(1, 1))
        m_out.warnings.append(QStringLiteral("the picture's scale is kept as a property: the other "
                                             "editor shows the picture unscaled"));
}

void Writer::writeTileLayer()
{
    const int columns = m_map.columns();
    const int rows = m_map.rows();
    const int terrainCount = int(m_map.terrains().size());
    const quint32 empty = m_emptyTile < 0 ? 0 : quint32(m_emptyTile + 1);
    QVector<quint32> gids(qsizetype(columns) * rows, empty);
    m_map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        quint32 gid = empty;
        if (cell.fill.isValid())
            gid = quint32(m_fillTiles.value(cell.fill.rgba()) + 1);
        else if (cell.terrain >= 0 && cell.terrain < terrainCount)
            gid = quint32(cell.terrain + 1);
        gids[qsizetype(columnRow.y() - 1) * columns + (columnRow.x() - 1)] = gid;
    });
    // Flips read from a TMX file go back on their tiles.
    m_map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        bool ok = false;
        const uint flip = properties.value(N::flipProperty()).toUInt(&ok);
        quint32 &gid = gids[qsizetype(columnRow.y() - 1) * columns + (columnRow.x() - 1)];
        if (ok && flip <= 15 && gid != 0)
            gid |= quint32(flip) << 28;
    });

    m_xml.writeStartElement(QStringLiteral("layer"));
    m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextLayerId++));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("hexes"));
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(columns));
    m_xml.writeAttribute(QStringLiteral("height"), QString::number(rows));
    m_xml.writeStartElement(QStringLiteral("data"));
    using E = TmxWriteOptions::Encoding;
    switch (m_options.encoding) {
    case E::Csv:
        m_xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
        m_xml.writeCharacters(QString::fromLatin1(encodeTmxCsv(gids, columns)));
        break;
    case E::Base64:
    case E::Base64Zlib:
    case E::Base64Gzip: {
        m_xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        TmxCompression compression = TmxCompression::None;
        if (m_options.encoding == E::Base64Zlib) {
            compression = TmxCompression::Zlib;
            m_xml.writeAttribute(QStringLiteral("compression"), QStringLiteral("zlib"));
        } else if (m_options.encoding == E::Base64Gzip) {
            compression = TmxCompression::Gzip;
            m_xml.writeAttribute(QStringLiteral("compression"), QStringLiteral("gzip"));
        }
        m_xml.writeCharacters(QStringLiteral("\n") + QString::fromLatin1(encodeTmxBase64(gids, compression))
                              + QStringLiteral("\n"));
        break;
    }
    }
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

// A hex gets an object when it holds what the tile cannot show.
bool Writer::needsObject(const Cell &cell, const QVariantMap &properties) const
{
    const bool hiddenTerrain = cell.terrain >= 0 && (cell.fill.isValid() || cell.terrain >= m_terrainCount);
    const bool onlyFlip = properties.size() == 1 && properties.contains(N::flipProperty());
    return !cell.label.isEmpty() || cell.value != 0 || cell.rivers != 0 || cell.borders != 0
        || cell.roads != 0 || hiddenTerrain || (!properties.isEmpty() && !onlyFlip);
}

void Writer::collectObjects()
{
    QSet<quint64> seen;
    auto consider = [&](QPoint columnRow) {
        const quint64 key = (quint64(quint32(columnRow.y())) << 32) | quint32(columnRow.x());
        if (seen.contains(key))
            return;
        seen.insert(key);
        if (needsObject(m_map.cell(columnRow), m_map.hexProperties(columnRow)))
            m_objectHexes.append(columnRow);
    };
    m_map.forEachCell([&](QPoint columnRow, const Cell &) { consider(columnRow); });
    m_map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &) { consider(columnRow); });
    std::sort(m_objectHexes.begin(), m_objectHexes.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
}

void Writer::writeHexProperty(const QString &key, const QVariant &value)
{
    // Plain values as TMX types; lists, maps and null as JSON text.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        property(m_xml, N::dataPrefix() + key, QStringLiteral("bool"), boolText(value.toBool()));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        property(m_xml, N::dataPrefix() + key, QStringLiteral("int"), value.toString());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        property(m_xml, N::dataPrefix() + key, QStringLiteral("float"), exact(value.toDouble()));
        return;
    case QMetaType::QString:
        // Text XML cannot hold goes as JSON, which escapes it.
        if (!hasControlCharacters(value.toString())) {
            property(m_xml, N::dataPrefix() + key, QStringLiteral("string"), value.toString());
            return;
        }
        break;
    default:
        break;
    }
    // The value as JSON text: the one item of a list, without the brackets.
    const QByteArray list = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)})
                                .toJson(QJsonDocument::Compact);
    const QString text = QString::fromUtf8(list.mid(1, list.size() - 2));
    property(m_xml, N::jsonPrefix() + key, QStringLiteral("string"), text);
}

void Writer::writeCellObjects()
{
    if (m_objectHexes.isEmpty())
        return;
    m_xml.writeStartElement(QStringLiteral("objectgroup"));
    m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextLayerId++));
    m_xml.writeAttribute(QStringLiteral("name"), N::cellLayer());
    for (QPoint columnRow : m_objectHexes) {
        const Cell cell = m_map.cell(columnRow);
        const QVariantMap properties = m_map.hexProperties(columnRow);
        const bool hiddenTerrain = cell.terrain >= 0 && (cell.fill.isValid() || cell.terrain >= m_terrainCount);
        const QPointF centre = m_tmxLayout.toPixel(columnRow);
        m_xml.writeStartElement(QStringLiteral("object"));
        m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextObjectId++));
        if (!cell.label.isEmpty())
            m_xml.writeAttribute(QStringLiteral("name"), xmlText(cell.label));
        m_xml.writeAttribute(QStringLiteral("x"), exact(centre.x()));
        m_xml.writeAttribute(QStringLiteral("y"), exact(centre.y()));
        m_xml.writeStartElement(QStringLiteral("properties"));
        const QString integer = QStringLiteral("int");
        property(m_xml, N::column(), integer, QString::number(columnRow.x()));
        property(m_xml, N::row(), integer, QString::number(columnRow.y()));
        if (cell.value != 0)
            property(m_xml, N::value(), integer, QString::number(cell.value));
        if (cell.rivers != 0)
            property(m_xml, N::rivers(), integer, QString::number(cell.rivers));
        if (cell.borders != 0)
            property(m_xml, N::borders(), integer, QString::number(cell.borders));
        if (cell.roads != 0)
            property(m_xml, N::roads(), integer, QString::number(cell.roads));
        if (hiddenTerrain)
            property(m_xml, N::terrain(), integer, QString::number(cell.terrain));
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            if (it.key() != N::flipProperty())
                writeHexProperty(it.key(), it.value());
        m_xml.writeEndElement();
        m_xml.writeEmptyElement(QStringLiteral("point"));
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

TmxOutput Writer::run()
{
    const HexLayout layout = m_map.layout();
    if (!layout.isValid()) {
        m_out.errorString = QStringLiteral("the map's hex size places no hex");
        return m_out;
    }
    // TMX tiles are whole pixels of at most 2^16 a side.
    constexpr qreal kLargestHalf = 16384;
    if (layout.size().width() > kLargestHalf || layout.size().height() > kLargestHalf) {
        m_out.errorString = QStringLiteral("hexes of %1 x %2 are too large for TMX tiles")
                                .arg(2 * layout.size().width())
                                .arg(2 * layout.size().height());
        return m_out;
    }
    if (qint64(m_map.columns()) * m_map.rows() > (qint64(1) << 26)) {
        m_out.errorString = QStringLiteral("a map of %1 x %2 hexes is larger than the %3 tiles a "
                                           "TMX layer written here may have")
                                .arg(m_map.columns())
                                .arg(m_map.rows())
                                .arg(qint64(1) << 26);
        return m_out;
    }
    t_droppedControlCharacters = false;
    bool exactSize = false;
    m_metrics = tmxFromLayout(layout, &exactSize);
    m_tmxLayout = layoutFromTmx(m_metrics);
    if (!exactSize)
        m_out.warnings.append(QStringLiteral("the hex size %1 x %2 is written as tiles of %3 x %4 "
                                             "pixels (the other editor places whole pixels); the "
                                             "exact size is kept as a property")
                                  .arg(layout.size().width())
                                  .arg(layout.size().height())
                                  .arg(m_metrics.tileWidth)
                                  .arg(m_metrics.tileHeight));
    m_terrainCount = int(m_map.terrains().size());
    if (!collectTiles())
        return m_out;
    collectObjects();
    drawTiles();

    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(1);
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("map"));
    m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.10"));
    m_xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("hexagonal"));
    m_xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(m_map.columns()));
    m_xml.writeAttribute(QStringLiteral("height"), QString::number(m_map.rows()));
    m_xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(m_metrics.tileWidth));
    m_xml.writeAttribute(QStringLiteral("tileheight"), QString::number(m_metrics.tileHeight));
    m_xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    m_xml.writeAttribute(QStringLiteral("hexsidelength"), QString::number(m_metrics.hexSideLength));
    m_xml.writeAttribute(QStringLiteral("staggeraxis"), tmxStaggerAxisName(m_metrics.orientation));
    m_xml.writeAttribute(QStringLiteral("staggerindex"), tmxStaggerIndexName(m_metrics.stagger));
    m_xml.writeAttribute(QStringLiteral("backgroundcolor"), tmxColorName(m_map.style().backgroundColor));
    // The two counters come before the layers they count; layers and
    // objects are numbered as they are written below, so count them first.
    int layers = 2 + (m_map.picture().fileName.isEmpty() ? 0 : 1);
    const int objects = int(m_objectHexes.size());
    if (objects > 0)
        ++layers;
    m_xml.writeAttribute(QStringLiteral("nextlayerid"), QString::number(layers));
    m_xml.writeAttribute(QStringLiteral("nextobjectid"), QString::number(objects + 1));
    writeProperties();
    writeTileset();
    writePictureLayer();
    writeTileLayer();
    writeCellObjects();
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    if (t_droppedControlCharacters)
        m_out.warnings.append(QStringLiteral("control characters in names, labels or properties "
                                             "dropped: XML cannot hold them"));
    return m_out;
}

} // namespace

TmxOutput mapToTmx(const Map &map, const TmxWriteOptions &options, const QString &tilesPictureName)
{
    return Writer(map, options, tilesPictureName).run();
}

} // namespace HexMap
