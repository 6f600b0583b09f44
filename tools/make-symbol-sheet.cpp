// SPDX-License-Identifier: MIT
// The contact sheet of the built-in symbols in docs/symbols.md: each symbol
// at 48 and at 16 pixels with its id, in rows by category.
//   make-symbol-sheet OUT.png [SIDE [NAME...]]
// With SIDE (256, say) each symbol, or each one named, is drawn at that size
// alone, to look at its details.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>

#include "hexmap/symbolset.h"

namespace {

// Renders the built-in symbol set into one image in either of two forms, and main chooses by
// whether a SIDE argument is there. Sheet groups the symbols by category into captioned cells
// drawn by DrawCell, while LargeSheet draws bare symbols in the set's order, optionally filtered
// by name. Both put at most five symbols in a row and size the image from the number of rows.
constexpr int kColumns = 5;
constexpr int kCellWidth = 168;
constexpr int kCellHeight = 84;
constexpr int kMargin = 12;

void DrawCell(QPainter &painter, const HexMap::SymbolSet &set, const HexMap::SymbolInfo &symbol, QPoint at)
{
    // Eight pixels less than the grid step each way, which leaves the gap between cells.
    const QRect cell(at, QSize(kCellWidth - 8, kCellHeight - 8));
    painter.fillRect(cell, QColor(0xf4, 0xf1, 0xe8));
    painter.drawImage(at + QPoint(8, 6), set.render(symbol.id, QSize(48, 48)));
    painter.drawImage(at + QPoint(68, 22), set.render(symbol.id, QSize(16, 16)));
    // A one-colour symbol also in another colour, as a map may draw it.
    if (symbol.oneColor)
        painter.drawImage(at + QPoint(94, 22), set.render(symbol.id, QSize(16, 16), QColor(0x8b, 0x1a, 0x1a)));
    // The caption is the id after its first colon. Without a colon indexOf gives -1, so mid(0)
    // keeps the whole id.
    painter.setPen(Qt::black);
    painter.drawText(QRect(at + QPoint(6, 58), QSize(kCellWidth - 12, 16)), Qt::AlignLeft | Qt::AlignVCenter,
                     symbol.id.mid(symbol.id.indexOf(QLatin1Char(':')) + 1));
}

QImage Sheet(const HexMap::SymbolSet &set)
{
    const QVector<HexMap::SymbolInfo> symbols = set.symbols();
    // These four fix the order of the first groups. Other categories follow in the order they
    // first turn up, so no symbol is left out.
    QStringList categories = {QStringLiteral("terrain"), QStringLiteral("settlement"),
                              QStringLiteral("feature"), QStringLiteral("mark")};
    for (const HexMap::SymbolInfo &symbol : symbols)
        if (!categories.contains(symbol.category))
            categories.append(symbol.category);
    // Rows: each category starts a new row.
    QVector<QVector<HexMap::SymbolInfo>> rows;
    for (const QString &category : categories) {
        QVector<HexMap::SymbolInfo> row;
        for (const HexMap::SymbolInfo &symbol : symbols) {
            if (symbol.category != category)
                continue;
            row.append(symbol);
            // A full row is stored at once and a partly filled one after the loop: seven symbols
            // make rows of five and two. A category without symbols makes no row.
            if (row.size() == kColumns) {
                rows.append(row);
                row.clear();
            }
        }
        if (!row.isEmpty())
            rows.append(row);
    }
    QImage image(2 * kMargin + kColumns * kCellWidth, 2 * kMargin + int(rows.size()) * kCellHeight,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            DrawCell(painter, set, rows[r][c], QPoint(kMargin + c * kCellWidth, kMargin + r * kCellHeight));
    return image;
}

QImage LargeSheet(const HexMap::SymbolSet &set, int side, const QStringList &names)
{
    QVector<HexMap::SymbolInfo> symbols = set.symbols();
    // Names are compared without the part up to the colon, as in the captions. A name that matches
    // nothing is passed over.
    if (!names.isEmpty())
        symbols.removeIf([&](const HexMap::SymbolInfo &symbol) {
            return !names.contains(symbol.id.mid(symbol.id.indexOf(QLatin1Char(':')) + 1));
        });
    // Rounds up, so seven symbols take (7 + 4) / 5 = 2 rows. With no symbols left the image has no
    // height and is null, and saving it in main fails.
    const int rows = (int(symbols.size()) + kColumns - 1) / kColumns;
    QImage image(kColumns * (side + 8), rows * (side + 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < symbols.size(); ++i) {
        // Steps by side + 8 and starts 4 in, giving a margin of 4 pixels around each symbol.
        const QPoint at((i % kColumns) * (side + 8) + 4, (i / kColumns) * (side + 8) + 4);
        painter.fillRect(QRect(at, QSize(side, side)), QColor(0xf4, 0xf1, 0xe8));
        painter.drawImage(at, set.render(symbols[i].id, QSize(side, side)));
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-symbol-sheet OUT.png [SIDE]\n");
        return 2;
    }
    const HexMap::SymbolSet set = HexMap::SymbolSet::builtIn();
    QStringList names;
    for (int i = 3; i < argc; ++i)
        names.append(QString::fromLocal8Bit(argv[i]));
    const QImage image = argc > 2 ? LargeSheet(set, QString::fromLocal8Bit(argv[2]).toInt(), names) : Sheet(set);
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "make-symbol-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
