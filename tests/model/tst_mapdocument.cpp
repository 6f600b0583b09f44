// SPDX-License-Identifier: MIT
// MapDocument: what each edit changes and says it changed, that undo and
// redo give back exactly the map before and after, modified and file name
// tracking, loading and saving, and the background picture.

#include <QtTest>

#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>

#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"

#include "randomedits.h"

using namespace HexMap;

namespace {

// Spreads a region out into single hexes, so that two regions compare equal however they are cut
// into rectangles. QRect's right() and bottom() are the last column and row inside, hence <=: a 2
// x 1 rectangle at (3, 4) gives (3, 4) and (4, 4). An empty region gives an empty set.
QSet<QPoint> hexesOf(const QRegion &region)
{
    QSet<QPoint> hexes;
    for (const QRect &rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                hexes.insert(QPoint(x, y));
    return hexes;
}

// Every change a document reports, in order.
class ChangeLog
{
public:
    explicit ChangeLog(MapDocument &document)
    {
        // The lambda keeps a pointer to this log and is called directly, so an entry is there as
        // soon as the edit returns. No receiver is named that would end the connection: the log
        // must stay where it is, uncopied, for as long as the document reports changes.
        QObject::connect(&document, &MapDocument::changed,
                         [this](const MapChange &change) { changes.append(change); });
    }
    QVector<MapChange> changes;
};

// The common starting point: 12 columns, 9 rows, two terrains and two cells. (2, 2) has just a red
// fill; (5, 5) has the same fill and the label "Rome", since the cell is reused. The rows below
// rely on these values, so changing one here can turn an edit into no change or the other way
// round.
Map startMap()
{
    Map map(12, 9);
    map.setTerrains({{QStringLiteral("Sea"), QColor(0, 0, 200), 1},
                     {QStringLiteral("Hill"), QColor(120, 90, 0), 2}});
    Cell cell;
    cell.fill = QColor(200, 0, 0);
    map.setCell(QPoint(2, 2), cell);
    cell.label = QStringLiteral("Rome");
    map.setCell(QPoint(5, 5), cell);
    return map;
}

using Edit = std::function<void(MapDocument &)>;

} // namespace

// Lets QtTest carry an Edit in a QVariant, as test columns do. The macro has to stand outside any
// namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Edit)

class TestMapDocument : public QObject
{
    Q_OBJECT

private slots:
    // Rows from the two _data slots are functions run on a fresh document from startMap(), so a
    // new case needs a row and no new test.
    void editsSayWhatChanged_data();
    void editsSayWhatChanged();
    void editsThatChangeNothingAddNoCommand_data();
    void editsThatChangeNothingAddNoCommand();
    void sideFeatureChangesBothHexes();
    void resizeUndoBringsBackDroppedCells();
    void strokeInAMacroIsOneStep();
    void modifiedAndFileName();
    void failedLoadChangesNothing();
    void pictureResolvedAgainstDocumentFolder();
    void pictureFoundAfterTheFolderMoved();
    void pictureErrorsAreKept();
    void manyRandomEditsUndoToTheFirstMap();
};

void TestMapDocument::editsSayWhatChanged_data()
{
    // A row holds the edit, the MapChange bits it must report and the hexes it must name. For
    // changes of anything but cells the list of hexes stays empty.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QVector<QPoint>>("hexes");
    // Held as an int because QtTest checks that a value streamed into a row has the type of its
    // column; the other rows cast for the same reason.
    const int cells = MapChange::Cells;
    Cell full;
    full.fill = QColor(1, 2, 3);
    full.value = 7;
    // The cell is captured by value: the edit runs after this function has returned, when a
    // reference would dangle.
    QTest::newRow("setCell") << Edit([full](MapDocument &d) { d.setCell({3, 4}, full); }) << cells
                             << QVector<QPoint>{{3, 4}};
    // An empty Cell wipes fill and label together; (5, 5) has both.
    QTest::newRow("clear a cell") << Edit([](MapDocument &d) { d.setCell({5, 5}, Cell()); })
                                  << cells << QVector<QPoint>{{5, 5}};
    QTest::newRow("setFill") << Edit([](MapDocument &d) { d.setFill({1, 1}, Qt::green); }) << cells
                             << QVector<QPoint>{{1, 1}};
    // An invalid QColor takes the fill away. (2, 2) has nothing else, so it ends up empty.
    QTest::newRow("clear fill") << Edit([](MapDocument &d) { d.setFill({2, 2}, QColor()); })
                                << cells << QVector<QPoint>{{2, 2}};
    // The last hex of the 12 x 9 grid, to check that both upper limits are included.
    QTest::newRow("setTerrain") << Edit([](MapDocument &d) { d.setTerrain({12, 9}, 1); }) << cells
                                << QVector<QPoint>{{12, 9}};
    QTest::newRow("setLabel") << Edit([](MapDocument &d) { d.setLabel({5, 5}, QStringLiteral("Ostia")); })
                              << cells << QVector<QPoint>{{5, 5}};
    QTest::newRow("setValue") << Edit([](MapDocument &d) { d.setValue({7, 1}, -3); }) << cells
                              << QVector<QPoint>{{7, 1}};
    // Nine entries, seven hexes: (0, 0) is off the grid and left out, and (2, 1), given twice, is
    // reported once.
    QTest::newRow("fillHexes")
        << Edit([](MapDocument &d) {
               d.fillHexes({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {9, 9}, {0, 0}, {2, 1}},
                           Qt::blue);
           })
        << cells << QVector<QPoint>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {9, 9}};
    // (2, 2) already has this colour in startMap(), so it does not count as changed.
    QTest::newRow("fillHexes leaves out unchanged")
        << Edit([](MapDocument &d) { d.fillHexes({{2, 2}, {2, 3}}, QColor(200, 0, 0)); }) << cells
        << QVector<QPoint>{{2, 3}};
    // (4, 4) is first given an empty cell, then a full one. Were the first to win, the hex would
    // stay empty and go unreported. (99, 1) is off the grid and is dropped without stopping the
    // others.
    QTest::newRow("setCells, last wins")
        << Edit([full](MapDocument &d) {
               d.setCells({{{4, 4}, Cell()}, {{4, 4}, full}, {{6, 6}, full}, {{99, 1}, full}});
           })
        << cells << QVector<QPoint>{{4, 4}, {6, 6}};
    // Starts from the document's own style, so that a single field differs.
    QTest::newRow("setStyle") << Edit([](MapDocument &d) {
        MapStyle style = d.map().style();
        style.lineColor = Qt::white;
        d.setStyle(style);
    }) << int(MapChange::Style) << QVector<QPoint>();
    QTest::newRow("setTerrains") << Edit([](MapDocument &d) {
        d.setTerrains({{QStringLiteral("Sea"), Qt::cyan, 1}});
    }) << int(MapChange::Terrains) << QVector<QPoint>();
    // The map has no picture yet: its picture layer comes with it.
    QTest::newRow("setPicture") << Edit([](MapDocument &d) {
        // A picture without a file name: moving its corner is enough to count as a change.
        MapPicture picture;
        picture.topLeft = QPointF(3, 4);
        d.setPicture(picture);
    }) << int(MapChange::Picture | MapChange::Layers) << QVector<QPoint>();
    QTest::newRow("setLayout") << Edit([](MapDocument &d) {
        d.setLayout(HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 12));
    }) << int(MapChange::Shape) << QVector<QPoint>();
    QTest::newRow("grow") << Edit([](MapDocument &d) { d.resize(20, 30); }) << int(MapChange::Shape)
                          << QVector<QPoint>();
    // Cuts off (5, 5) with its label, yet reports Shape alone and names no hexes: a listener has
    // to take Shape to mean that cells may have gone.
    QTest::newRow("shrink") << Edit([](MapDocument &d) { d.resize(3, 3); }) << int(MapChange::Shape)
                            << QVector<QPoint>();
}

// One command, one changed() naming exactly the hexes or parts; undo says
// the same and gives back the map before, redo the map after.
void TestMapDocument::editsSayWhatChanged()
{
    QFETCH(Edit, edit);
    QFETCH(int, parts);
    QFETCH(QVector<QPoint>, hexes);
    MapDocument document(startMap());
    ChangeLog log(document);
    // Whole maps are kept from before and after the edit, so that undo and redo are compared with
    // the full state and not just with the hexes reported.
    const Map before = document.map();
    edit(document);
    const Map after = document.map();
    QVERIFY(after != before);
    // One command however many hexes the edit covers, so one undo takes the whole edit back.
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(log.changes.size(), 1);
    const MapChange change = log.changes.first();
    QCOMPARE(int(change.parts), parts);
    QCOMPARE(hexesOf(change.hexes), QSet<QPoint>(hexes.cbegin(), hexes.cend()));
    // Anything other than a pure cell change counts as touching the whole map, a changed style or
    // picture included.
    QCOMPARE(change.touchesWholeMap(), parts != MapChange::Cells);
    // Only the hexes named differ.
    if (parts == MapChange::Cells)
        for (int column = 1; column <= before.columns(); ++column)
            for (int row = 1; row <= before.rows(); ++row) {
                // Compared both ways for each of the 108 hexes: one that changed unnamed fails,
                // and so does one named but unchanged.
                const QPoint hex(column, row);
                QCOMPARE(before.cell(hex) != after.cell(hex), hexes.contains(hex));
            }

    document.undoStack()->undo();
    QVERIFY(document.map() == before);
    // The log keeps growing: entry one is the edit, two the undo and three the redo, each reported
    // with a single signal.
    QCOMPARE(log.changes.size(), 2);
    QCOMPARE(int(log.changes.last().parts), parts);
    QCOMPARE(hexesOf(log.changes.last().hexes), hexesOf(change.hexes));
    document.undoStack()->redo();
    QVERIFY(document.map() == after);
    QCOMPARE(log.changes.size(), 3);
}

void TestMapDocument::editsThatChangeNothingAddNoCommand_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("same fill") << Edit([](MapDocument &d) { d.setFill({2, 2}, QColor(200, 0, 0)); });
    QTest::newRow("clear empty") << Edit([](MapDocument &d) { d.setCell({1, 1}, Cell()); });
    // The grid runs from (1, 1) to (12, 9), so column 0, column 13 and row 10 each lie one step
    // outside. The river starts from a hex off the grid and is refused as well.
    QTest::newRow("off the grid") << Edit([](MapDocument &d) {
        d.setFill({0, 1}, Qt::red);
        d.setFill({13, 1}, Qt::red);
        d.setValue({1, 10}, 5);
        d.setSideFeature({0, 0}, 1, SideFeature::River, true);
    });
    // Directions run from 0 to 5; 6 and -1 are the nearest values outside. The hex itself is on
    // the grid, so the direction alone decides.
    QTest::newRow("bad direction") << Edit([](MapDocument &d) {
        d.setSideFeature({3, 3}, 6, SideFeature::Road, true);
        d.setSideFeature({3, 3}, -1, SideFeature::Road, true);
    });
    // One above the highest index a cell may hold: the edit is turned down and the hex keeps its
    // terrain.
    QTest::newRow("terrain too high") << Edit([](MapDocument &d) {
        d.setTerrain({3, 3}, Map::maximumTerrainIndex + 1);
    });
    QTest::newRow("empty fill list") << Edit([](MapDocument &d) { d.fillHexes({}, Qt::red); });
    // This row and the next three hand the document the values it already has, so equality has to
    // be noticed before a command is pushed.
    QTest::newRow("same style") << Edit([](MapDocument &d) { d.setStyle(d.map().style()); });
    QTest::newRow("same terrains") << Edit([](MapDocument &d) { d.setTerrains(d.map().terrains()); });
    QTest::newRow("same size") << Edit([](MapDocument &d) { d.resize(12, 9); });
    QTest::newRow("same layout") << Edit([](MapDocument &d) { d.setLayout(d.map().layout()); });
}

void TestMapDocument::editsThatChangeNothingAddNoCommand()
{
    QFETCH(Edit, edit);
    MapDocument document(startMap());
    ChangeLog log(document);
    const Map before = document.map();
    edit(document);
    // A command that did nothing would still show up as an undo step and mark the document
    // modified, so the stack is checked as well as the map.
    QCOMPARE(document.undoStack()->count(), 0);
    QVERIFY(log.changes.isEmpty());
    QVERIFY(document.map() == before);
    QVERIFY(!document.isModified());
}

// Two hexes share a side, so a feature on it is stored in both. Seen from the neighbour the side
// is the opposite one, three directions on: side 0 of (4, 4) is side 3 of the hex beyond it. One
// edit must set the pair, and one undo must clear it.
void TestMapDocument::sideFeatureChangesBothHexes()
{
    MapDocument document(startMap());
    ChangeLog log(document);
    const Map before = document.map();
    document.setSideFeature({4, 4}, 0, SideFeature::Border, true);
    QCOMPARE(log.changes.size(), 1);
    const QSet<QPoint> changed = hexesOf(log.changes.first().hexes);
    QCOMPARE(changed.size(), 2);
    QVERIFY(changed.contains(QPoint(4, 4)));
    for (const QPoint hex : changed) {
        // Neither hex has borders in startMap(), so each must now hold exactly one side. The
        // comparison would also catch an extra one.
        const HexSides borders = document.map().cell(hex).borders;
        QCOMPARE(borders, hex == QPoint(4, 4) ? hexSide(0) : hexSide(3));
    }
    document.undoStack()->undo();
    QVERIFY(document.map() == before);
}

void TestMapDocument::resizeUndoBringsBackDroppedCells()
{
    Map map = startMap();
    // Puts a cell in each column of the bottom row, 12 more beside the two from startMap(), so
    // that shrinking has plenty to drop.
    for (int column = 1; column <= 12; ++column) {
        Cell cell;
        cell.value = column;
        cell.label = QString::number(column);
        map.setCell(QPoint(column, 9), cell);
    }
    MapDocument document(map);
    document.resize(4, 4);
    // Of the 14 cells just (2, 2) lies inside 4 x 4.
    QCOMPARE(document.map().cellCount(), 1);
    document.resize(30, 30);
    // Growing again does not bring the dropped cells back; that is left to undo.
    QCOMPARE(document.map().cellCount(), 1);
    // Two steps back, from 30 x 30 to 4 x 4 and then to 12 x 9, where the 13 dropped cells must
    // return.
    document.undoStack()->undo();
    document.undoStack()->undo();
    QVERIFY(document.map() == map);
    // Redoes the shrinking alone and undoes it once more: the dropped cells must be restorable a
    // second time.
    document.undoStack()->redo();
    QCOMPARE(document.columns(), 4);
    document.undoStack()->undo();
    QVERIFY(document.map() == map);
}

// A paint stroke is a macro of single edits: one undo step, and every hex
// reported as it changes both ways.
void TestMapDocument::strokeInAMacroIsOneStep()
{
    MapDocument document(startMap());
    const Map before = document.map();
    ChangeLog log(document);
    const QVector<QPoint> stroke{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
    // Between beginMacro and endMacro the stack collects commands as children of one entry. Each
    // still takes effect at once, which is why the log has five changes while the stack counts
    // one.
    document.undoStack()->beginMacro(QStringLiteral("Paint"));
    for (const QPoint hex : stroke)
        document.setFill(hex, Qt::yellow);
    document.undoStack()->endMacro();
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(log.changes.size(), stroke.size());
    document.undoStack()->undo();
    QVERIFY(document.map() == before);
    // Undoing the macro undoes its five children one by one, each with its own report, which makes
    // ten in the log.
    QCOMPARE(log.changes.size(), 2 * stroke.size());
    // Entries 5 to 9 come from the undo. They are gathered into a set because the children are
    // undone in reverse order.
    QSet<QPoint> undone;
    for (qsizetype i = stroke.size(); i < log.changes.size(); ++i)
        undone += hexesOf(log.changes.at(i).hexes);
    QCOMPARE(undone, QSet<QPoint>(stroke.cbegin(), stroke.cend()));
}

void TestMapDocument::modifiedAndFileName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MapDocument document(startMap());
    // Both spies are in place before the first edit, so the counts below cover the document's
    // whole history.
    QSignalSpy modified(&document, &MapDocument::modifiedChanged);
    QSignalSpy renamed(&document, &MapDocument::fileNameChanged);
    QVERIFY(!document.isModified());
    document.setFill({1, 1}, Qt::red);
    QVERIFY(document.isModified());
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.last().first().toBool(), true);
    document.undoStack()->undo();
    QVERIFY(!document.isModified());
    QCOMPARE(modified.last().first().toBool(), false);
    // Puts the red fill back before saving; the loaded document is checked for it further down.
    document.undoStack()->redo();

    const QString path = folder.filePath(QStringLiteral("rome.hexmap"));
    QString error;
    QVERIFY2(document.save(path, &error), qPrintable(error));
    // Saving marks the present place in the undo history as unmodified but keeps the history, so
    // undo still works afterwards.
    QVERIFY(!document.isModified());
    // The name is kept as an absolute path, so it does not depend on the working directory.
    QCOMPARE(document.fileName(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(renamed.size(), 1);
    // Undoing past the save point modifies the document again.
    document.undoStack()->undo();
    QVERIFY(document.isModified());

    MapDocument loaded;
    ChangeLog log(loaded);
    QVERIFY2(loaded.load(path, &error), qPrintable(error));
    QVERIFY(!loaded.isModified());
    // Loading is not an undo step: the document starts with an empty history.
    QCOMPARE(loaded.undoStack()->count(), 0);
    QCOMPARE(loaded.fileName(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(loaded.map().cell(QPoint(1, 1)).fill, QColor(Qt::red));
    // One report for the whole load, with Cells among its parts, tells listeners to read
    // everything again.
    QCOMPARE(log.changes.size(), 1);
    QVERIFY(log.changes.first().touchesWholeMap());
    QVERIFY(log.changes.first().parts & MapChange::Cells);

    // A failed save keeps the document as it was.
    QVERIFY(!document.save(folder.filePath(QStringLiteral("no/such/folder/x.hexmap")), &error));
    QVERIFY(!error.isEmpty());
    // Name and modified state change after a successful save and not before. Otherwise the
    // document would point to a file that was not written.
    QCOMPARE(document.fileName(), QFileInfo(path).absoluteFilePath());
    QVERIFY(document.isModified());
    // The ending of the name selects the format, so an unknown one fails, and the message names
    // it.
    QVERIFY(!document.save(folder.filePath(QStringLiteral("x.unknown")), &error));
    QVERIFY2(error.contains(QLatin1String(".unknown")), qPrintable(error));
}

void TestMapDocument::failedLoadChangesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.hexmap"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists and can be read, but its content is no map, so the failure comes from
    // parsing. The missing file at the end covers failure on opening.
    file.write("not a map at all");
    file.close();

    MapDocument document(startMap());
    // Gives the document something to lose: a changed cell and one undo step must both outlive the
    // failed load. The log is attached after this edit and so has to stay empty.
    document.setFill({1, 1}, Qt::red);
    ChangeLog log(document);
    const Map before = document.map();
    QString error;
    QVERIFY(!document.load(path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(document.map() == before);
    QCOMPARE(document.undoStack()->count(), 1);
    QVERIFY(document.fileName().isEmpty());
    QVERIFY(log.changes.isEmpty());
    QVERIFY(!document.load(folder.filePath(QStringLiteral("missing.hexmap")), &error));
    QVERIFY(document.map() == before);
}

void TestMapDocument::pictureResolvedAgainstDocumentFolder()
{
    QTemporaryDir folder;
    // Map and picture go into a subfolder, so that a name relative to the map's folder differs
    // from one relative to the top folder used later.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("maps")));
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    QVERIFY(image.save(folder.filePath(QStringLiteral("maps/rome.png"))));

    Map map = startMap();
    MapPicture picture;
    // Just the bare name, which can be found solely by looking in the folder of the map file.
    picture.fileName = QStringLiteral("rome.png");
    picture.visible = true;
    map.setPicture(picture);
    const QString path = folder.filePath(QStringLiteral("maps/rome.hexmap"));
    QVERIFY(writeMapFile(map, path));

    MapDocument document;
    QVERIFY(document.load(path));
    // The map keeps the name as stored, while document.picture() is the image read from it; the
    // two are checked separately.
    QCOMPARE(document.map().picture().fileName, QStringLiteral("rome.png"));
    QVERIFY2(document.pictureError().isEmpty(), qPrintable(document.pictureError()));
    QCOMPARE(document.picture().size(), QSize(16, 8));
    // PNG keeps colours exactly, so a single pixel shows that the right image was read.
    QCOMPARE(document.picture().pixelColor(3, 3), QColor(10, 20, 30));

    // Saved elsewhere, the document keeps its picture, named from the new
    // file's folder.
    QSignalSpy changed(&document, &MapDocument::changed);
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.hexmap"));
    QVERIFY(document.save(elsewhere));
    QCOMPARE(document.picture().size(), QSize(16, 8));
    // Seen from the top folder the same file is maps/rome.png. The name changes both in the open
    // document and in the file written.
    QCOMPARE(document.map().picture().fileName, QStringLiteral("maps/rome.png"));
    QCOMPARE(readMapFile(elsewhere).map.picture().fileName, QStringLiteral("maps/rome.png"));
    // Renaming the picture on saving reports no change, as the map looks the same as before.
    QCOMPARE(changed.size(), 0);

    // An absolute name is stored relative to the file, and still read.
    picture.fileName = folder.filePath(QStringLiteral("maps/rome.png"));
    document.setPicture(picture);
    QCOMPARE(document.picture().size(), QSize(16, 8));
    QVERIFY(document.save(path));
    QCOMPARE(readMapFile(path).map.picture().fileName, QStringLiteral("rome.png"));
    map.setPicture(picture);
    QVERIFY(writeMapFile(map, elsewhere));
    // writeMapFile turns an absolute name into a relative one by itself, without a document
    // involved.
    QCOMPARE(readMapFile(elsewhere).map.picture().fileName, QStringLiteral("maps/rome.png"));
    document.undoStack()->undo();
    // The undone setting was made while the document lay in the top folder, and the document has
    // since been saved into maps. The picture must still be found.
    QCOMPARE(document.picture().size(), QSize(16, 8));
}

void TestMapDocument::pictureFoundAfterTheFolderMoved()
{
    // A document of an older build names its picture by its full path;
    // then the folder with both files is moved.
    QTemporaryDir root;
    QDir top(root.path());
    QVERIFY(top.mkdir(QStringLiteral("A")));
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(40, 50, 60));
    QVERIFY(image.save(top.filePath(QStringLiteral("A/scan.png"))));
    Map map = startMap();
    MapPicture picture;
    picture.fileName = top.filePath(QStringLiteral("A/scan.png"));
    picture.visible = true;
    map.setPicture(picture);
    // Written through writeHexMapDocument on an open file because writeMapFile would make the name
    // relative; the full path has to end up in the file for this test.
    QFile file(top.filePath(QStringLiteral("A/map.hexmap")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(writeHexMapDocument(map, file));
    // Closing writes out what is buffered and releases the file, which on Windows would otherwise
    // block renaming its folder.
    file.close();
    // From here on the stored path leads to folder A, which no longer exists, while the picture
    // lies next to the map in B.
    QVERIFY(top.rename(QStringLiteral("A"), QStringLiteral("B")));

    MapDocument document;
    QVERIFY(document.load(top.filePath(QStringLiteral("B/map.hexmap"))));
    QVERIFY2(document.pictureError().isEmpty(), qPrintable(document.pictureError()));
    QCOMPARE(document.picture().pixelColor(1, 1), QColor(40, 50, 60));
    // Saved again, it names the picture it found, from its folder.
    QVERIFY(document.save(top.filePath(QStringLiteral("B/map.hexmap"))));
    // After saving, the bare name is stored, so another move of the folder would do no harm.
    QCOMPARE(readMapFile(top.filePath(QStringLiteral("B/map.hexmap"))).map.picture().fileName,
             QStringLiteral("scan.png"));

    // With the picture gone too, the document still opens, without it.
    QVERIFY(QFile::remove(top.filePath(QStringLiteral("B/scan.png"))));
    // A fresh document, so that no image already loaded can hide the missing file. load() still
    // succeeds, and the problem is told through pictureError() instead.
    MapDocument bare;
    QVERIFY(bare.load(top.filePath(QStringLiteral("B/map.hexmap"))));
    QVERIFY(bare.picture().isNull());
    QVERIFY(bare.pictureError().contains(QLatin1String("scan.png")));
}

void TestMapDocument::pictureErrorsAreKept()
{
    QTemporaryDir folder;
    const QString garbage = folder.filePath(QStringLiteral("garbage.bmp"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Starts with the two letters that mark a bitmap, but nothing valid follows: the file opens
    // and then fails to decode, unlike the missing one below.
    file.write("BM this is no bitmap");
    file.close();

    MapDocument document(startMap());
    MapPicture picture;
    // The document has no file name yet, hence no folder to start from, so the picture is named by
    // its full path.
    picture.fileName = garbage;
    document.setPicture(picture);
    QVERIFY(document.picture().isNull());
    QVERIFY(!document.pictureError().isEmpty());
    // A picture that cannot be read is still set: the edit counts as one undo step, and the error
    // is kept beside it.
    QCOMPARE(document.undoStack()->count(), 1);

    picture.fileName = folder.filePath(QStringLiteral("missing.png"));
    document.setPicture(picture);
    QVERIFY2(document.pictureError().contains(QLatin1String("missing.png")),
             qPrintable(document.pictureError()));
    // No name means no picture, which is no error, so the message from the missing file has to go
    // as well.
    picture.fileName.clear();
    document.setPicture(picture);
    QVERIFY(document.picture().isNull());
    QVERIFY(document.pictureError().isEmpty());
}

// 100,000 random edits of every kind, then all undone: the first map exactly; then
// all redone: the last one exactly.
void TestMapDocument::manyRandomEditsUndoToTheFirstMap()
{
    const int edits = 100000;
    MapDocument document(startMap());
    const Map first = document.map();
    // A fixed seed repeats the same edits in each run, so a failure can be reproduced.
    QRandomGenerator random(2024);
    QUndoStack *stack = document.undoStack();
    // Edits that change nothing add no command; go on until there are enough.
    for (int i = 0; stack->count() < edits; ++i)
        HexMapTest::randomEdit(document, random, i);
    // The loop ends once the stack has at least this many commands; an edit that pushed several at
    // the end could overshoot and would fail here.
    QCOMPARE(stack->count(), edits);
    const Map last = document.map();
    QVERIFY(last != first);
    // Moving the index to 0 undoes the commands one after another, from the last to the first.
    stack->setIndex(0);
    QVERIFY(document.map() == first);
    // count() includes commands that are undone, so this is the far end of the stack and redoes
    // each of them.
    stack->setIndex(stack->count());
    QVERIFY(document.map() == last);
}

// Creates an application object before the slots run, unlike the item storage tests, which do
// without one.
QTEST_MAIN(TestMapDocument)
#include "tst_mapdocument.moc"
