// SPDX-License-Identifier: MIT
#include "hexmap/symbolset.h"

#include <QRegularExpression>

#include "io/symbolpicture.h"
#include "io/symbolsetdata.h"

// The resource holding the built-in set's files; a static library's linker
// keeps it only when something names it.
static void InitBuiltInSymbols()
{
    // Q_INIT_RESOURCE declares a function by name, so it must be used outside any namespace;
    // inside HexMap it would refer to a HexMap function that does not exist.
    Q_INIT_RESOURCE(hexmapsymbols);
}

namespace HexMap {

SymbolSet::SymbolSet() : d(new SymbolSetData) {}
SymbolSet::SymbolSet(SymbolSetData *data) : d(data) {}
SymbolSet::SymbolSet(const SymbolSet &other) = default;
SymbolSet &SymbolSet::operator=(const SymbolSet &other) = default;
SymbolSet::SymbolSet(SymbolSet &&other) noexcept = default;
SymbolSet &SymbolSet::operator=(SymbolSet &&other) noexcept = default;
SymbolSet::~SymbolSet() = default;

SymbolSet SymbolSet::builtIn()
{
    // A function-local static loads the set once, on the first call, and threads arriving
    // meanwhile wait for it. The resource is registered first because the loader looks up the ":/"
    // path as a folder.
    static const SymbolSet set = [] {
        InitBuiltInSymbols();
        return loadSymbolSet(QStringLiteral(":/hexmap/symbols/hexmap"), QStringLiteral("hexmap")).set;
    }();
    return set;
}

QString SymbolSet::name() const { return d->name; }
QString SymbolSet::title() const { return d->title; }
QString SymbolSet::licence() const { return d->licence; }
QString SymbolSet::attribution() const { return d->attribution; }
bool SymbolSet::isEmpty() const { return d->entries.isEmpty(); }
int SymbolSet::count() const { return int(d->entries.size()); }

QVector<SymbolInfo> SymbolSet::symbols() const
{
    QVector<SymbolInfo> symbols;
    symbols.reserve(d->entries.size());
    for (const SymbolEntry &entry : d->entries)
        symbols.append(entry.info);
    return symbols;
}

bool SymbolSet::contains(const QString &id) const
{
    return d->find(id) != nullptr;
}

SymbolInfo SymbolSet::symbol(const QString &id) const
{
    // find() gives null for an unknown id, and the caller then gets a default SymbolInfo, so
    // fileName() needs no check of its own.
    const SymbolEntry *entry = d->find(id);
    return entry ? entry->info : SymbolInfo();
}

QString SymbolSet::fileName(const QString &id) const
{
    return symbol(id).fileName;
}

QByteArray SymbolSet::data(const QString &id) const
{
    const SymbolEntry *entry = d->find(id);
    return entry ? entry->data : QByteArray();
}

QImage SymbolSet::render(const QString &id, QSize size, const QColor &color, QString *error) const
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    const SymbolEntry *entry = d->find(id);
    if (!entry)
        return failed(QStringLiteral("no symbol %1 in the set %2").arg(id, d->name));
    // QSize::isEmpty() is true when either side is zero or less, so 0 x 32 stops here.
    if (size.isEmpty())
        return failed(QStringLiteral("cannot draw %1 at %2 x %3 pixels")
                          .arg(id).arg(size.width()).arg(size.height()));
    QImage image = drawSymbolPicture(entry->data, symbolPictureKindOf(entry->info.fileName), size);
    if (image.isNull())
        return failed(QStringLiteral("%1: the picture cannot be drawn").arg(entry->info.fileName));
    // A picture of several colours keeps them, and so does a one-colour picture when the caller
    // passes an invalid colour.
    if (entry->info.oneColor && color.isValid())
        recolorSymbol(image, color);
    // Success clears the text, so a message left from an earlier call is not taken for this one's.
    if (error)
        error->clear();
    return image;
}

QString symbolIdPart(const QString &text)
{
    // A colon would split the id in two.
    static const QRegularExpression gaps(QStringLiteral("[\\s_:]+"));
    // A run of gaps becomes one dash: "Old _Oak " gives "old-oak". Trimming comes first, so outer
    // spaces leave no dash, while a leading underscore does: "_Oak" gives "-oak".
    return text.trimmed().toLower().replace(gaps, QStringLiteral("-"));
}

} // namespace HexMap
