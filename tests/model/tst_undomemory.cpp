// SPDX-License-Identifier: MIT
// Live heap bytes before 100,000 random edits and after undoing them all
// and clearing the undo stack: back within 10% of the start. The count is
// taken from the allocator itself (support/liveheap.h).

#include <QtTest>

#include <QRandomGenerator>
#include <QUndoStack>

#include "hexmap/mapdocument.h"

#include "liveheap.h"
#include "randomedits.h"

using namespace HexMap;
using HexMapTest::liveHeapBytes;

namespace {

Map startMap()
{
    Map map(40, 40);
    QRandomGenerator random(7);
    for (int i = 0; i < 600; ++i) {
        Cell cell;
        cell.fill = QColor::fromRgb(random.generate() | 0xFF000000u);
        cell.value = i;
        if (i % 5 == 0)
            cell.label = QStringLiteral("Hex %1").arg(i);
        map.setCell(QPoint(1 + random.bounded(40), 1 + random.bounded(40)), cell);
    }
    return map;
}

} // namespace

class TestUndoMemory : public QObject
{
    Q_OBJECT

private slots:
    void heapReturnsAfterUndoAndClear();
};

void TestUndoMemory::heapReturnsAfterUndoAndClear()
{
    const int edits = 100000;
    MapDocument document(startMap());
    QUndoStack *stack = document.undoStack();
    QRandomGenerator random(99);
    // A round of the same length first, so that whatever Qt keeps once it
    // was needed is there at the start too: QUndoStack::clear() keeps the
    // capacity of its list of commands (8 bytes a command of the longest
    // stack it held), as QList::clear() does in Qt 6.
    for (int i = 0; stack->count() < edits; ++i)
        HexMapTest::randomEdit(document, random, i);
    stack->setIndex(0);
    stack->clear();
    const Map first = document.map();

    const qint64 start = liveHeapBytes();
    for (int i = 0; stack->count() < edits; ++i)
        HexMapTest::randomEdit(document, random, i);
    const qint64 peak = liveHeapBytes();
    stack->setIndex(0);
    QVERIFY(document.map() == first);
    stack->clear();
    const qint64 end = liveHeapBytes();
    qInfo("live heap: %lld bytes at the start, %lld with %d commands, %lld after undo and clear",
          start, peak, edits, end);
    // The edits must have cost something, or the measure sees nothing.
    QVERIFY(peak > start + qint64(edits) * 64);
    QVERIFY2(qAbs(end - start) <= start / 10, qPrintable(QString::number(end - start)));
}

QTEST_APPLESS_MAIN(TestUndoMemory)
#include "tst_undomemory.moc"
