// SPDX-License-Identifier: MIT
#include "tmxparser.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "io/platform.h"
#include "tmxtiledata.h"

namespace HexMap {

// Searches in list order for an exact, case-sensitive name, so of two properties with the same
// name the first one read wins. The pointer leads into this list and holds only until the list is
// changed or destroyed.
const TmxProperty *TmxProperties::find(const QString &name) const
{
    for (const TmxProperty &property : *this)
        if (property.name == name)
            return &property;
    return nullptr;
}

// fallback stands in for a missing property, not for an empty one: a property that is present with
// value="" gives the empty string.
QString TmxProperties::value(const QString &name, const QString &fallback) const
{
    const TmxProperty *property = find(name);
    return property ? property->value : fallback;
}

// Goes by the tile's id, not its place in tiles: the list holds just the <tile> elements the
// tileset wrote out, so ids may have gaps and come in any order. Null for an id without such an
// element; of two equal ids the first wins.
const TmxTile *TmxTileset::tile(int id) const
{
    for (const TmxTile &tile : tiles)
        if (tile.id == id)
            return &tile;
    return nullptr;
}

namespace {

// Largest numbers of things in one file: far beyond real maps, small enough
// that their bookkeeping stays small.
constexpr int kMaximumSide = Map::maximumSide;
// Checked in readLayers before the next tileset is read, so reading stops at the first one too
// many.
constexpr int kMaximumTilesets = 4096;
// 1,048,576: bounds the tilecount and columns attributes, the number of <tile> elements, and a
// tile's id, which may be at most 1,048,575.
constexpr int kMaximumTilesInTileset = 1 << 20;
// One limit with three uses: the running total in countObject, the number of groups in readLayers
// and the points of a single object in readPoints.
constexpr int kMaximumObjects = 1 << 20;
// Bounds the recursion of skip, readLayers and readProperties. Without it the nesting of the input
// alone would decide how much stack they use.
constexpr int kMaximumDepth = 64;

// Recursive descent over one XML stream. A read function is entered with the stream on its
// element's start tag, takes the attributes first, because moving on loses them, and on success
// leaves the stream on the matching end tag. Its caller's loop depends on that.
// readNextStartElement gives false at an end tag and on broken XML alike, so the loops are
// followed by xmlOk to tell the two apart. Failure travels up as false, with the message kept in
// m_error. One Parser reads one document: the counters and the error are not reset.
class Parser
{
public:
    // Keeps reading from device through m_xml, so device must be open already and outlive the
    // Parser.
    Parser(QIODevice &device, const QString &folder)
        : m_xml(&device)
        , m_folder(folder)
    {
    }

    bool parseMap(TmxDocument *document);
    bool parseTilesetFile(TmxTileset *tileset);
    QString error() const;
    /// Whether the root element was the one asked for.
    bool sawRoot() const { return m_sawRoot; }

private:
    bool fail(const QString &message);
    bool readRoot(const QString &name);
    bool checkDtd();
    bool integer(const char *attribute, int *value, int minimum, int maximum, int fallback = 0);
    bool number(const char *attribute, double *value, double fallback = 0);
    QString text(const char *attribute) const;
    bool skip(int depth = 0);
    /// False, with the reader's error, when the XML so far is not well formed.
    bool xmlOk();
    /// Reads what follows the root element, which must still be well formed.
    bool readToEnd();

    bool readMapElement(TmxDocument *document);
    bool readLayers(TmxDocument *document, int group, int depth);
    bool readLayerAttributes(TmxLayerAttributes *attributes, int group);
    bool readTileset(TmxTileset *tileset, bool external);
    bool readExternalTileset(TmxTileset *tileset);
    bool readImage(TmxImage *image);
    bool readTile(TmxTileset *tileset);
    bool readProperties(TmxProperties *properties, int depth = 0);
    bool readTileLayer(TmxDocument *document, int group);
    bool readData(TmxTileLayer *layer);
    bool readChunkData(const QString &encoding, const QString &compression, const QRect &area,
                       QVector<quint32> *gids);
    bool readObjectGroup(TmxObjectGroup *group);
    bool readObject(TmxObject *object);
    bool readPoints(TmxObject *object);
    bool readText(TmxText *text);
    bool readImageLayer(TmxImageLayer *layer);
    bool countObject();

    QXmlStreamReader m_xml;
    // The folder that external tilesets are looked up from; empty means they are not opened at
    // all.
    QString m_folder;
    QString m_error;
    // Copied from the map element before its layers are read, since readData needs it and is not
    // given the document.
    bool m_infinite = false;
    /// Tiles of every layer so far: the limit is on them all.
    qint64 m_tiles = 0;
    // Running total for countObject, over the whole document and not for each layer.
    qint64 m_objects = 0;
    bool m_sawRoot = false;
};

QString Parser::error() const
{
    return m_error;
}

// Keeps the first message only, so a later failure on the way out can't replace the cause or its
// position. Gives false so that callers can write return fail(...).
bool Parser::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("line %1, column %2: %3")
                      .arg(m_xml.lineNumber())
                      .arg(m_xml.columnNumber())
                      .arg(message);
    return false;
}

bool Parser::checkDtd()
{
    // Entities could make a small file huge; no TMX file needs them.
    if (!m_xml.entityDeclarations().isEmpty())
        return fail(QStringLiteral("entity declarations are not accepted"));
    return true;
}

// Moves to the root element and checks its name.
bool Parser::readRoot(const QString &name)
{
    // A DTD can stand only before the root element, so this loop is the one place that has to look
    // for entity declarations.
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD && !checkDtd())
            return false;
        if (token == QXmlStreamReader::EntityReference)
            return fail(QStringLiteral("entity references are not accepted"));
        if (token == QXmlStreamReader::StartElement) {
            if (m_xml.name() != name)
                return fail(QStringLiteral("the root element is <%1>, not <%2>")
                                .arg(m_xml.name().toString(), name));
            // Set only once the name matches. parseTmxTilesetFile passes it on, so that its caller
            // can tell a faulty tileset from a file of some other kind.
            m_sawRoot = true;
            return true;
        }
    }
    // The loop also ends on malformed XML. That is reported first, since it says more than a
    // missing element would.
    if (!xmlOk())
        return false;
    return fail(QStringLiteral("no <%1> element").arg(name));
}

// A missing attribute and an empty one both give an empty string. Where the difference matters,
// callers ask hasAttribute as well.
QString Parser::text(const char *attribute) const
{
    return m_xml.attributes().value(QLatin1String(attribute)).toString();
}

// Reads a whole number of minimum .. maximum from the current element. A missing or empty
// attribute gives fallback, which is not held against the range: pixelsize has a minimum of 1 and
// a fallback of 16, while firstgid, with the same minimum, becomes 0 when it is left out.
bool Parser::integer(const char *attribute, int *value, int minimum, int maximum, int fallback)
{
    const QStringView view = m_xml.attributes().value(QLatin1String(attribute));
    if (view.isEmpty()) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int, such as 3000000000, is reported as out
    // of range and not as no number. The range is given in int, so the cast after the check loses
    // nothing.
    const qlonglong parsed = view.toLongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("%1=\"%2\" is not a whole number")
                        .arg(QLatin1String(attribute), view.left(40).toString()));
    if (parsed < minimum || parsed > maximum)
        return fail(QStringLiteral("%1=\"%2\" is outside %3 .. %4")
                        .arg(QLatin1String(attribute), view.left(40).toString())
                        .arg(minimum)
                        .arg(maximum));
    *value = int(parsed);
    return true;
}

// The counterpart of integer for fractions. It refuses infinities, NaN and anything beyond 1e12
// either way, so later arithmetic on positions and sizes starts from finite numbers of moderate
// size.
bool Parser::number(const char *attribute, double *value, double fallback)
{
    const QStringView view = m_xml.attributes().value(QLatin1String(attribute));
    if (view.isEmpty()) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    const double parsed = view.toDouble(&ok);
    if (!ok || !qIsFinite(parsed) || qAbs(parsed) > 1e12)
        return fail(QStringLiteral("%1=\"%2\" is not a usable number")
                        .arg(QLatin1String(attribute), view.left(40).toString()));
    *value = parsed;
    return true;
}

// Turns the stream's own error into ours. When fail has already been called its message stays, so
// calling this after another failure does no harm.
bool Parser::xmlOk()
{
    return !m_xml.hasError() || fail(m_xml.errorString());
}

bool Parser::readToEnd()
{
    // The root's end tag has been read by now, but a second root or stray text after it would
    // still make the file malformed, and that shows only on reading on.
    while (!m_xml.atEnd())
        m_xml.readNext();
    return xmlOk();
}

// Reads past the current element and everything in it.
bool Parser::skip(int depth)
{
    // depth counts from the element where the skipping began, not from the root: callers start at
    // 0, and the 65th level of children below that element is refused.
    if (depth > kMaximumDepth)
        return fail(QStringLiteral("elements nest more than %1 deep").arg(kMaximumDepth));
    // A child must be read to its own end before the next call, or its children would be taken for
    // siblings. An element without children ends the loop at once, on its end tag.
    while (m_xml.readNextStartElement())
        if (!skip(depth + 1))
            return false;
    return xmlOk();
}

// Fills document as it goes, so after a failure it holds whatever was read up to that point.
bool Parser::parseMap(TmxDocument *document)
{
    if (!readRoot(QStringLiteral("map")) || !readMapElement(document))
        return false;
    return readToEnd();
}

// The root of a tileset file is read by the same function as a tileset inside a map; true tells it
// to expect no firstgid and no source.
bool Parser::parseTilesetFile(TmxTileset *tileset)
{
    if (!readRoot(QStringLiteral("tileset")) || !readTileset(tileset, true))
        return false;
    return readToEnd();
}

// Takes the map's own attributes, then hands its children to readLayers. The texts are stored as
// written and not checked here; an attribute that is missing leaves its text empty.
bool Parser::readMapElement(TmxDocument *d)
{
    d->orientation = text("orientation");
    d->staggerAxis = text("staggeraxis");
    d->staggerIndex = text("staggerindex");
    d->backgroundColor = text("backgroundcolor");
    int infinite = 0;
    if (!integer("width", &d->width, 0, kMaximumSide) || !integer("height", &d->height, 0, kMaximumSide)
        || !integer("tilewidth", &d->tileWidth, 0, 1 << 16)
        || !integer("tileheight", &d->tileHeight, 0, 1 << 16)
        || !integer("hexsidelength", &d->hexSideLength, 0, 1 << 16)
        || !integer("infinite", &infinite, 0, 1))
        return false;
    d->infinite = infinite == 1;
    m_infinite = d->infinite;
    // Multiplied in 64 bits, as the product of two sides might not fit an int. An infinite map's
    // width and height don't bound its tiles, so there the count in readData is the only limit.
    if (!d->infinite && qint64(d->width) * d->height > tmxMaximumLayerTiles)
        return fail(QStringLiteral("a map of %1 x %2 tiles is larger than the %3 tiles a map may "
                                   "have")
                        .arg(d->width)
                        .arg(d->height)
                        .arg(tmxMaximumLayerTiles));

    // Group -1 stands for the map itself: layers read at this level have no group.
    return readLayers(d, -1, 0);
}

// Reads the map's children, or a group's: layers in their order, groups
// recursively.
bool Parser::readLayers(TmxDocument *d, int group, int depth)
{
    // The map's own children are at depth 0 and each <group> adds one.
    if (depth > kMaximumDepth)
        return fail(QStringLiteral("groups nest more than %1 deep").arg(kMaximumDepth));
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        if (name == QLatin1String("properties")) {
            // Looked up anew for each element and not kept: reading an inner group appends to
            // d->groups, which may move its elements and leave an older pointer dangling.
            TmxProperties *properties = group < 0 ? &d->properties : &d->groups[group].attributes.properties;
            if (!readProperties(properties))
                return false;
        } else if (name == QLatin1String("tileset") && group < 0) {
            // Tilesets are taken from the map's own children only. A <tileset> inside a group
            // falls through to the last branch and is noted as skipped.
            if (d->tilesets.size() >= kMaximumTilesets)
                return fail(QStringLiteral("more than %1 tilesets").arg(kMaximumTilesets));
            TmxTileset tileset;
            if (!readTileset(&tileset, false))
                return false;
            d->tilesets.append(tileset);
        } else if (name == QLatin1String("layer")) {
            if (!readTileLayer(d, group))
                return false;
        } else if (name == QLatin1String("objectgroup")) {
            TmxObjectGroup layer;
            if (!readLayerAttributes(&layer.attributes, group) || !readObjectGroup(&layer))
                return false;
            // d->layers keeps the drawing order across all kinds, and each entry points into the
            // list of its kind. The index is the size before the append, so the first object group
            // gets 0; swapping these two lines would make every index one too high.
            d->layers.append({TmxLayerEntry::Kind::Objects, int(d->objectGroups.size())});
            d->objectGroups.append(layer);
        } else if (name == QLatin1String("imagelayer")) {
            TmxImageLayer layer;
            if (!readLayerAttributes(&layer.attributes, group) || !readImageLayer(&layer))
                return false;
            d->layers.append({TmxLayerEntry::Kind::Image, int(d->imageLayers.size())});
            d->imageLayers.append(layer);
        } else if (name == QLatin1String("group")) {
            // Groups are held to the size of d->groups here and don't go through countObject.
            if (d->groups.size() >= kMaximumObjects)
                return fail(QStringLiteral("more than %1 groups").arg(kMaximumObjects));
            TmxGroup inner;
            if (!readLayerAttributes(&inner.attributes, group))
                return false;
            // Appended before its children are read, because they refer to it by index. A parent
            // therefore comes before its inner groups: a first group gets 0, and a group inside it
            // gets 1 with attributes.group 0.
            d->groups.append(inner);
            if (!readLayers(d, int(d->groups.size()) - 1, depth + 1))
                return false;
        } else {
            // Noted by element name, once for each occurrence, so the caller can tell what was
            // left out. Reading goes on.
            d->skipped.append(QStringLiteral("<%1>").arg(name.toString()));
            if (!skip())
                return false;
        }
    }
    return xmlOk();
}

// Shared by tile, object and image layers and by groups. It reads attributes only and leaves the
// stream on the start tag, so it has to run before the element's children are read. Missing
// attributes mean visible, unlocked, opaque and not offset.
bool Parser::readLayerAttributes(TmxLayerAttributes *a, int group)
{
    a->group = group;
    a->name = text("name");
    a->className = text("class");
    a->tint = text("tintcolor");
    int visible = 1, locked = 0;
    double x = 0, y = 0, parallaxX = 1, parallaxY = 1;
    if (!integer("id", &a->id, 0, 0x7FFFFFFF) || !integer("visible", &visible, 0, 1, 1)
        || !integer("locked", &locked, 0, 1) || !number("opacity", &a->opacity, 1)
        || !number("offsetx", &x) || !number("offsety", &y)
        || !number("parallaxx", &parallaxX, 1) || !number("parallaxy", &parallaxY, 1))
        return false;
    a->visible = visible == 1;
    a->locked = locked == 1;
    // An opacity outside 0 .. 1 is brought into range and not refused: 1.5 becomes 1.
    a->opacity = qBound(0.0, a->opacity, 1.0);
    a->offset = QPointF(x, y);
    // Only whether the layer has a parallax is kept, not the factors; 1 and 1 mean none.
    a->parallax = parallaxX != 1 || parallaxY != 1;
    return true;
}

// Appends to properties and doesn't clear it, so a second <properties> in the same element adds to
// the first. Names are not checked for duplicates.
bool Parser::readProperties(TmxProperties *properties, int depth)
{
    if (depth > kMaximumDepth)
        return fail(QStringLiteral("properties nest more than %1 deep").arg(kMaximumDepth));
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("property")) {
            if (!skip())
                return false;
            continue;
        }
        // Counted before anything is stored. Members of a class property come through here as
        // well, so nesting doesn't get round the limit.
        if (!countObject())
            return false;
        TmxProperty property;
        property.name = text("name");
        property.type = text("type");
        property.propertyType = text("propertytype");
        if (property.type.isEmpty())
            property.type = QStringLiteral("string");
        // Asked apart from the value because value="" is a real, empty value, whereas no value
        // attribute at all means the text is in the element's body.
        const bool hasValue = m_xml.attributes().hasAttribute(QLatin1String("value"));
        property.value = text("value");
        if (property.type == QLatin1String("class")) {
            // Members in a <properties> of its own.
            TmxProperties members;
            // A class property without a <properties> child just gets no members. Several such
            // children would be gathered into one list.
            while (m_xml.readNextStartElement()) {
                const bool ok = m_xml.name() == QLatin1String("properties")
                    ? readProperties(&members, depth + 1)
                    : skip();
                if (!ok)
                    return false;
            }
            if (!xmlOk())
                return false;
            property.members.assign(members.cbegin(), members.cend());
        } else {
            // A multi-line string is the element's text instead.
            const QString body = m_xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (!xmlOk())
                return false;
            // The attribute wins over the body. The body is read in either case, as that is also
            // what moves the stream past the property's end tag.
            if (!hasValue)
                property.value = body;
        }
        properties->append(property);
    }
    return xmlOk();
}

// Objects, properties and groups together: each costs bookkeeping.
bool Parser::countObject()
{
    if (++m_objects > kMaximumObjects)
        return fail(QStringLiteral("more than %1 objects and properties").arg(kMaximumObjects));
    return true;
}

// Takes the picture's name and stated size; no picture is opened here. A size left out is 0. skip
// then passes over any children and the end tag.
bool Parser::readImage(TmxImage *image)
{
    image->source = text("source");
    if (!integer("width", &image->width, 0, kTmxMaximumPictureSide)
        || !integer("height", &image->height, 0, kTmxMaximumPictureSide))
        return false;
    return skip();
}

// external is true when the element is the root of a file of its own. firstgid and source belong
// to the reference inside a map, so they are read only when it is false.
bool Parser::readTileset(TmxTileset *t, bool external)
{
    if (!external) {
        int firstGid = 0;
        if (!integer("firstgid", &firstGid, 1, int(0x0FFFFFFF)))
            return false;
        t->firstGid = quint32(firstGid);
        t->source = text("source");
        if (!t->source.isEmpty()) {
            // The tileset's other attributes and children are in the other file. skip still has to
            // run here to take the stream past this element in the map.
            const bool ok = readExternalTileset(t);
            return ok && skip();
        }
    }
    t->name = text("name");
    if (!integer("tilewidth", &t->tileWidth, 0, 1 << 16)
        || !integer("tileheight", &t->tileHeight, 0, 1 << 16)
        || !integer("spacing", &t->spacing, 0, 1 << 16) || !integer("margin", &t->margin, 0, 1 << 16)
        || !integer("tilecount", &t->tileCount, 0, kMaximumTilesInTileset)
        || !integer("columns", &t->columns, 0, kMaximumTilesInTileset))
        return false;
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        bool ok = true;
        if (name == QLatin1String("image")) {
            ok = readImage(&t->image);
        } else if (name == QLatin1String("tile")) {
            ok = readTile(t);
        } else if (name == QLatin1String("tileoffset")) {
            double x = 0, y = 0;
            // The numbers come first, since skip moves the stream off the element that holds them.
            // A failure in either leaves skip uncalled.
            ok = number("x", &x) && number("y", &y) && skip();
            t->tileOffset = QPointF(x, y);
        } else {
            ok = skip();
        }
        if (!ok)
            return false;
    }
    return xmlOk();
}

// Gives true both when the tileset was loaded and when it stays a bare reference, with just
// firstGid and source set. False is kept for a file that is a tileset but could not be read as
// one, which fails the whole map.
bool Parser::readExternalTileset(TmxTileset *t)
{
    if (m_folder.isEmpty())
        return true; // left as a reference; the caller says so
    const QString path = QDir(m_folder).filePath(t->source);
    // Real maps keep shared tilesets in sibling folders, so source may lead
    // anywhere (../../etc/passwd): only a regular file is opened, and only
    // one that turns out to be a tileset is ever quoted in an error. Any
    // other leaves its tiles unnamed, as a missing one does; the caller
    // says so, naming source alone.
    QFile file;
    QString why;
    if (Platform::openForReading(path, file, &why) != Platform::OpenOutcome::Opened
        || file.size() > tmxMaximumFileBytes)
        return true;
    // Read into an object of its own, so that a file which is turned down leaves nothing half read
    // in *t.
    TmxTileset loaded;
    QString error;
    bool isTileset = false;
    // This runs a second Parser with its own counters and an empty folder. error already holds the
    // position within the tileset file; fail puts the position in the map before it.
    if (!parseTmxTilesetFile(file, &loaded, &error, &isTileset))
        return isTileset ? fail(QStringLiteral("external tileset %1: %2").arg(t->source, error)) : true;
    // Its pictures are named relative to the .tsx file.
    const QString tsxFolder = QFileInfo(t->source).path();
    // Makes a picture's name relative to the map's folder, as source is. With source
    // "../sets/a.tsx" a picture "../img/b.png" becomes "../sets/../img/b.png", which is cleaned to
    // "../img/b.png". Absolute and empty names stay as they are; an empty one would otherwise turn
    // into the folder's name.
    auto relocate = [&](TmxImage &image) {
        if (!image.source.isEmpty() && QFileInfo(image.source).isRelative())
            image.source = QDir::cleanPath(QDir(tsxFolder).filePath(image.source));
    };
    relocate(loaded.image);
    for (TmxTile &tile : loaded.tiles)
        relocate(tile.image);
    // The tileset file knows neither its firstgid nor its own name, so both are carried over
    // before *t is overwritten.
    loaded.firstGid = t->firstGid;
    loaded.source = t->source;
    *t = loaded;
    return true;
}

bool Parser::readTile(TmxTileset *t)
{
    if (t->tiles.size() >= kMaximumTilesInTileset)
        return fail(QStringLiteral("more than %1 tiles in a tileset").arg(kMaximumTilesInTileset));
    TmxTile tile;
    if (!integer("id", &tile.id, 0, kMaximumTilesInTileset - 1))
        return false;
    tile.className = text("class");
    // The class may stand in either of two attributes; class wins when both are filled.
    if (tile.className.isEmpty())
        tile.className = text("type");
    int x = 0, y = 0, width = 0, height = 0;
    if (!integer("x", &x, 0, kTmxMaximumPictureSide) || !integer("y", &y, 0, kTmxMaximumPictureSide)
        || !integer("width", &width, 0, kTmxMaximumPictureSide)
        || !integer("height", &height, 0, kTmxMaximumPictureSide))
        return false;
    // Each number was checked alone; this checks the far edges, as two values within range can
    // still add up to more than a picture's side.
    if (x + width > kTmxMaximumPictureSide || y + height > kTmxMaximumPictureSide)
        return fail(QStringLiteral("tile %1's part of its picture reaches past %2 pixels")
                        .arg(tile.id)
                        .arg(kTmxMaximumPictureSide));
    // Without both a width and a height imageRect keeps its default, meaning that no part was
    // given.
    if (width > 0 && height > 0)
        tile.imageRect = QRect(x, y, width, height);
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        bool ok = true;
        if (name == QLatin1String("properties"))
            ok = readProperties(&tile.properties);
        else if (name == QLatin1String("image"))
            ok = readImage(&tile.image);
        else
            ok = skip();
        if (!ok)
            return false;
    }
    if (!xmlOk())
        return false;
    // Appended only when complete. Equal ids are not refused here; TmxTileset::tile then finds the
    // first.
    t->tiles.append(tile);
    return true;
}

bool Parser::readTileLayer(TmxDocument *d, int group)
{
    TmxTileLayer layer;
    if (!readLayerAttributes(&layer.attributes, group))
        return false;
    const QString &name = layer.attributes.name;
    if (!integer("width", &layer.width, 0, kMaximumSide)
        || !integer("height", &layer.height, 0, kMaximumSide))
        return false;
    // A finite map's layers must cover it exactly, since their ids are later read as one rectangle
    // of this size. In an infinite map the chunks carry their own areas, so the layer's size is
    // not compared.
    if (!m_infinite && (layer.width != d->width || layer.height != d->height))
        return fail(QStringLiteral("layer \"%1\" is %2 x %3 tiles; the map is %4 x %5")
                        .arg(name)
                        .arg(layer.width)
                        .arg(layer.height)
                        .arg(d->width)
                        .arg(d->height));
    bool sawData = false;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("data")) {
            // A second <data> would add another chunk over the same area, so it is refused and not
            // merged.
            if (sawData)
                return fail(QStringLiteral("layer \"%1\" has two <data> elements").arg(name));
            sawData = true;
            if (!readData(&layer))
                return false;
        } else if (m_xml.name() == QLatin1String("properties")) {
            if (!readProperties(&layer.attributes.properties))
                return false;
        } else if (!skip()) {
            return false;
        }
    }
    if (!xmlOk())
        return false;
    // A layer of no tiles may leave out <data>, and so may any layer of an infinite map. Elsewhere
    // missing ids are an error and not taken as empty cells.
    if (!sawData && !m_infinite && qint64(layer.width) * layer.height > 0)
        return fail(QStringLiteral("layer \"%1\" has no <data>").arg(name));
    d->layers.append({TmxLayerEntry::Kind::Tiles, int(d->tileLayers.size())});
    d->tileLayers.append(layer);
    return true;
}

// Gives a finite map's layer one chunk that covers it from 0, 0, and an infinite map's layer one
// chunk for each <chunk>, so users of the layer can treat both alike.
bool Parser::readData(TmxTileLayer *layer)
{
    const QString encoding = text("encoding");
    const QString compression = text("compression");
    const QString &name = layer->attributes.name;
    // Adds area to the total over all layers and is asked before the ids are decoded, so a huge
    // stated size is refused before any list is filled for it. A chunk of 16 x 16 adds 256.
    auto count = [&](const QRect &area) {
        m_tiles += qint64(area.width()) * area.height();
        if (m_tiles <= tmxMaximumLayerTiles)
            return true;
        return fail(QStringLiteral("with layer \"%1\" the layers hold more than the %2 tiles a "
                                   "map may have")
                        .arg(name)
                        .arg(tmxMaximumLayerTiles));
    };
    if (!m_infinite) {
        TmxChunk chunk;
        chunk.area = QRect(0, 0, layer->width, layer->height);
        if (!count(chunk.area) || !readChunkData(encoding, compression, chunk.area, &chunk.gids))
            return false;
        layer->chunks.append(chunk);
        return true;
    }
    // An infinite map's data holds <chunk> elements.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("chunk")) {
            if (!skip())
                return false;
            continue;
        }
        int x = 0, y = 0, width = 0, height = 0;
        // Chunks may lie left of or above the origin, so x and y may be negative. The sides start
        // at 1, but a missing width gives the fallback 0 and so an area without tiles.
        if (!integer("x", &x, -kMaximumSide, kMaximumSide) || !integer("y", &y, -kMaximumSide, kMaximumSide)
            || !integer("width", &width, 1, kMaximumSide) || !integer("height", &height, 1, kMaximumSide))
            return false;
        TmxChunk chunk;
        chunk.area = QRect(x, y, width, height);
        if (!count(chunk.area) || !readChunkData(encoding, compression, chunk.area, &chunk.gids))
            return false;
        layer->chunks.append(chunk);
    }
    return xmlOk();
}

// Reads the ids of one rectangle from the current element (<data> or
// <chunk>), which it consumes.
bool Parser::readChunkData(const QString &encodingName, const QString &compressionName,
                           const QRect &area, QVector<quint32> *gids)
{
    TmxEncoding encoding;
    TmxCompression compression;
    if (!tmxEncodingFromName(encodingName, &encoding))
        return fail(QStringLiteral("encoding \"%1\" is not supported (csv, base64 or none)")
                        .arg(encodingName.left(40)));
    if (!tmxCompressionFromName(compressionName, &compression))
        return fail(QStringLiteral("compression \"%1\" is not supported (zlib, gzip or zstd)")
                        .arg(compressionName.left(40)));
    if (!tmxCompressionAvailable(compression))
        return fail(QStringLiteral("compression \"%1\" is not supported by this build")
                        .arg(compressionName));
    // The other encodings carry their ids as plain text or elements, with no bytes to unpack.
    if (compression != TmxCompression::None && encoding != TmxEncoding::Base64)
        return fail(QStringLiteral("compression needs base64 encoding"));
    const qint64 count = qint64(area.width()) * area.height();
    // Kept now because the decoders report only after the whole body has been read, when the
    // stream already stands at the end tag. dataError thus points to the start of the data, where
    // fail would point to its end.
    const qint64 line = m_xml.lineNumber();
    const qint64 column = m_xml.columnNumber();
    auto dataError = [&](const QString &message) {
        m_error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
        return false;
    };

    if (encoding == TmxEncoding::Xml) {
        gids->clear();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("tile")) {
                // Checked before the append, so gids can't grow past count however many elements
                // follow.
                if (gids->size() >= count)
                    return fail(QStringLiteral("more <tile> elements than the layer's %1 tiles")
                                    .arg(count));
                qlonglong gid = 0;
                const QStringView value = m_xml.attributes().value(QLatin1String("gid"));
                bool ok = true;
                // A <tile> without a gid is an empty cell and gives 0. It must still be appended,
                // as an id's cell follows from its place in the list.
                if (!value.isEmpty())
                    gid = value.toLongLong(&ok);
                if (!ok || gid < 0 || gid > 0xFFFFFFFFll)
                    return fail(QStringLiteral("gid=\"%1\" is not a tile id")
                                    .arg(value.left(40).toString()));
                gids->append(quint32(gid));
            }
            if (!skip())
                return false;
        }
        if (!xmlOk())
            return false;
        // Too many were refused in the loop, so this catches too few: a 10 x 10 layer with 99
        // elements fails here.
        if (gids->size() != count)
            return dataError(QStringLiteral("%1 <tile> elements; the layer has %2 tiles")
                                 .arg(gids->size())
                                 .arg(count));
        return true;
    }

    // Text encodings allow no child elements. One inside makes the stream report an error, which
    // xmlOk picks up.
    const QString body = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (!xmlOk())
        return false;
    const QByteArray bytes = body.toLatin1();
    QString error;
    // Both decoders are given count, the number of ids that the area calls for, and put their
    // reason for failing in error.
    const bool ok = encoding == TmxEncoding::Csv
        ? decodeTmxCsv(bytes, count, gids, &error)
        : decodeTmxBase64(bytes, compression, count, gids, &error);
    return ok || dataError(error);
}

// Reads the children only; readLayers has already taken the layer's attributes from the start tag.
bool Parser::readObjectGroup(TmxObjectGroup *group)
{
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        bool ok = true;
        if (name == QLatin1String("object")) {
            TmxObject object;
            ok = countObject() && readObject(&object);
            group->objects.append(object);
        } else if (name == QLatin1String("properties")) {
            ok = readProperties(&group->attributes.properties);
        } else {
            ok = skip();
        }
        if (!ok)
            return false;
    }
    return xmlOk();
}

// Attributes first, then the children, which settle the shape. An object with no shape element
// keeps the default shape, and if there are several the last one decides.
bool Parser::readObject(TmxObject *object)
{
    double x = 0, y = 0;
    int visible = 1;
    if (!integer("id", &object->id, 0, 0x7FFFFFFF) || !number("x", &x) || !number("y", &y)
        || !number("width", &object->width) || !number("height", &object->height)
        || !number("rotation", &object->rotation) || !integer("visible", &visible, 0, 1, 1))
        return false;
    const QStringView gid = m_xml.attributes().value(QLatin1String("gid"));
    if (!gid.isEmpty()) {
        // Read by hand and not through integer, because an id may use all 32 bits: 4294967295 is
        // accepted here but doesn't fit an int. Without a gid the object keeps its default.
        bool ok = false;
        const qlonglong value = gid.toLongLong(&ok);
        if (!ok || value < 0 || value > 0xFFFFFFFFll)
            return fail(QStringLiteral("gid=\"%1\" is not a tile id").arg(gid.left(40).toString()));
        object->gid = quint32(value);
    }
    object->position = QPointF(x, y);
    object->visible = visible == 1;
    object->name = text("name");
    object->className = text("class");
    if (object->className.isEmpty())
        object->className = text("type");
    // Just the template's name is kept; the template itself is not opened or merged in here.
    object->templateFile = text("template");
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        bool ok = true;
        if (name == QLatin1String("properties")) {
            ok = readProperties(&object->properties);
        } else if (name == QLatin1String("point")) {
            object->shape = TmxObject::Shape::Point;
            ok = skip();
        } else if (name == QLatin1String("ellipse")) {
            object->shape = TmxObject::Shape::Ellipse;
            ok = skip();
        } else if (name == QLatin1String("polygon") || name == QLatin1String("polyline")) {
            object->shape = name == QLatin1String("polygon") ? TmxObject::Shape::Polygon
                                                             : TmxObject::Shape::Polyline;
            ok = readPoints(object);
        } else if (name == QLatin1String("text")) {
            object->shape = TmxObject::Shape::Text;
            ok = readText(&object->text);
        } else {
            ok = skip();
        }
        if (!ok)
            return false;
    }
    return xmlOk();
}

// points="x,y x,y ...", relative to the object's position.
bool Parser::readPoints(TmxObject *object)
{
    const QString points = text("points");
    // Parts are split at spaces, and runs of spaces count as one. A missing or empty attribute
    // gives no pairs and so an empty list, which is accepted.
    const QStringList pairs = points.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pairs.size() > kMaximumObjects)
        return fail(QStringLiteral("more than %1 points").arg(kMaximumObjects));
    object->points.clear();
    for (const QString &pair : pairs) {
        const int comma = pair.indexOf(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = pair.left(comma).toDouble(&okX);
        // Everything after the first comma has to be a number: "16,-8" gives 16 and -8, while
        // "1,2,3" fails because "2,3" is none. Without a comma both halves would be the whole
        // part, hence the test of comma below.
        const double y = pair.mid(comma + 1).toDouble(&okY);
        if (comma < 0 || !okX || !okY || !qIsFinite(x) || !qIsFinite(y) || qAbs(x) > 1e12
            || qAbs(y) > 1e12)
            return fail(QStringLiteral("points=\"%1\" is not a list of x,y pairs")
                            .arg(points.left(40)));
        object->points.append(QPointF(x, y));
    }
    return skip();
}

bool Parser::readText(TmxText *t)
{
    // Reads a 0 or 1 attribute into a bool; missing gives fallback, anything else fails.
    const auto flag = [&](const char *attribute, bool *value, bool fallback) {
        int number = 0;
        if (!integer(attribute, &number, 0, 1, fallback ? 1 : 0))
            return false;
        *value = number == 1;
        return true;
    };
    // Set only when the attribute is there, so the defaults in TmxText stand for those left out.
    // Going through text alone would overwrite them with empty strings.
    if (m_xml.attributes().hasAttribute(QLatin1String("fontfamily")))
        t->fontFamily = text("fontfamily");
    if (m_xml.attributes().hasAttribute(QLatin1String("color")))
        t->color = text("color");
    if (m_xml.attributes().hasAttribute(QLatin1String("halign")))
        t->horizontalAlignment = text("halign");
    if (m_xml.attributes().hasAttribute(QLatin1String("valign")))
        t->verticalAlignment = text("valign");
    if (!integer("pixelsize", &t->pixelSize, 1, 1 << 16, 16) || !flag("wrap", &t->wrap, false)
        || !flag("bold", &t->bold, false) || !flag("italic", &t->italic, false)
        || !flag("underline", &t->underline, false) || !flag("strikeout", &t->strikeout, false)
        || !flag("kerning", &t->kerning, true))
        return false;
    // Must come last: it moves the stream to the end tag, after which the attributes read above
    // are gone. Child elements are passed over along with their text.
    t->text = m_xml.readElementText(QXmlStreamReader::SkipChildElements);
    return xmlOk();
}

// As with object groups, the shared layer attributes have been read by the caller. Of several
// <image> children the last one read is kept.
bool Parser::readImageLayer(TmxImageLayer *layer)
{
    int repeatX = 0, repeatY = 0;
    if (!integer("repeatx", &repeatX, 0, 1) || !integer("repeaty", &repeatY, 0, 1))
        return false;
    layer->repeatX = repeatX == 1;
    layer->repeatY = repeatY == 1;
    while (m_xml.readNextStartElement()) {
        const QStringView name = m_xml.name();
        bool ok = true;
        if (name == QLatin1String("image"))
            ok = readImage(&layer->image);
        else if (name == QLatin1String("properties"))
            ok = readProperties(&layer->attributes.properties);
        else
            ok = skip();
        if (!ok)
            return false;
    }
    return xmlOk();
}

} // namespace

namespace {

// XML allows no control characters but tab, line feed and carriage return;
// Qt's reader lets some through in attribute values, so they are refused
// here, before parsing. UTF-16 files (which hold zero bytes) are not read.
bool checkCharacters(const QByteArray &bytes, QString *error)
{
    // These are the two byte order marks of UTF-16. Tested first, because otherwise the zero bytes
    // would be reported as control characters, which explains less.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *error = QStringLiteral("line 1, column 1: the file is UTF-16; only UTF-8 TMX files are read");
        return false;
    }
    qint64 line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c < 0x20 && c != '\t' && c != '\r') {
            *error = QStringLiteral("line %1, column %2: control character 0x%3 is not allowed in XML")
                         .arg(line)
                         .arg(i - lineStart + 1)
                         .arg(int(c), 2, 16, QLatin1Char('0'));
            return false;
        }
    }
    return true;
}

// Brings the whole input into memory, from the device's current position on, and checks it before
// any XML is parsed. bytes is of use only when this gives true.
bool readChecked(QIODevice &device, QByteArray *bytes, QString *error)
{
    // Read in parts: read(maximum) would reserve the whole maximum at once.
    bytes->clear();
    // Only a device that can tell its size is read in one go. The others, and those that state too
    // much, are read part by part up to the limit.
    if (!device.isSequential() && device.size() - device.pos() <= tmxMaximumFileBytes) {
        *bytes = device.readAll();
    } else {
        // Runs on while the size is at the limit or below, so it may end up to one part beyond it.
        // That excess is how the check after the loop knows that there was more.
        while (bytes->size() <= tmxMaximumFileBytes) {
            const QByteArray part = device.read(1 << 20);
            if (part.isEmpty())
                break;
            bytes->append(part);
        }
    }
    if (bytes->size() > tmxMaximumFileBytes) {
        *error = QStringLiteral("more than the %1 bytes a TMX file may have").arg(tmxMaximumFileBytes);
        return false;
    }
    return checkCharacters(*bytes, error);
}

} // namespace

// document is replaced by a fresh one only after the input has been read and checked: if that
// fails it keeps its old contents, while a parse error leaves it partly filled. error is written
// on failure only.
bool parseTmxMap(QIODevice &device, const QString &folder, TmxDocument *document, QString *error)
{
    QByteArray bytes;
    if (!readChecked(device, &bytes, error))
        return false;
    // The buffer reads from bytes without owning it, and the parser reads from the buffer, so they
    // are declared in this order and destroyed in reverse.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Parser parser(buffer, folder);
    *document = TmxDocument();
    if (parser.parseMap(document))
        return true;
    *error = parser.error();
    return false;
}

// isTileset may be null. Otherwise it is set on every path, and is true once the root was found to
// be <tileset>, even if the rest then fails. readExternalTileset uses it to choose between failing
// the map and leaving the reference as it is.
bool parseTmxTilesetFile(QIODevice &device, TmxTileset *tileset, QString *error, bool *isTileset)
{
    if (isTileset)
        *isTileset = false;
    QByteArray bytes;
    if (!readChecked(device, &bytes, error))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The empty folder means that nothing is looked up from here: a tileset file doesn't lead on
    // to further files.
    Parser parser(buffer, QString());
    *tileset = TmxTileset();
    const bool parsed = parser.parseTilesetFile(tileset);
    // Set before the result is looked at, since it matters most when parsing failed.
    if (isTileset)
        *isTileset = parser.sawRoot();
    if (parsed)
        return true;
    *error = parser.error();
    return false;
}

} // namespace HexMap
