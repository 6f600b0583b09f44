// SPDX-License-Identifier: MIT
#pragma once

// Symbol sets: named pictures a map places by id ("hexmap:trees"). The
// library ships one set, "hexmap", drawn for it; a user's set is a folder of
// SVG or PNG files, with an optional symbolset.json giving the set's licence,
// attribution and each symbol's name and category (docs/symbols.md).

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// One symbol of a set.
struct HEXMAP_EXPORT SymbolInfo
{
    /// "set:name", lower case with dashes: "hexmap:pine-forest".
    QString id;
    /// What people read: "Pine forest".
    QString name;
    /// "terrain", "settlement", "feature", "mark", or a user set's own word.
    QString category;
    /// Drawn in one colour on transparent: it may be drawn in any colour.
    bool oneColor = false;
    /// The file it was read from, or its resource path (":/...") for a
    /// built-in symbol.
    QString fileName;

    bool isValid() const { return !id.isEmpty(); }
};

class SymbolSetData;

/// A set of symbols with its name, licence and attribution. An implicitly
/// shared value; each symbol's picture data is read once, when the set is.
class HEXMAP_EXPORT SymbolSet
{
public:
    /// An empty set without a name.
    SymbolSet();
    SymbolSet(const SymbolSet &other);
    SymbolSet &operator=(const SymbolSet &other);
    SymbolSet(SymbolSet &&other) noexcept;
    SymbolSet &operator=(SymbolSet &&other) noexcept;
    ~SymbolSet();

    /// The set shipped with the library, named "hexmap".
    static SymbolSet builtIn();

    /// The word its ids start with: "hexmap" in "hexmap:trees".
    QString name() const;
    /// The set's title for people (the set file's "title", else the name).
    QString title() const;
    QString licence() const;
    QString attribution() const;

    bool isEmpty() const;
    int count() const;
    /// In the order of their file names.
    QVector<SymbolInfo> symbols() const;
    bool contains(const QString &id) const;
    /// The symbol of that id; an invalid SymbolInfo when the set has none.
    SymbolInfo symbol(const QString &id) const;
    /// Where the symbol of that id was read from; empty when the set has none.
    QString fileName(const QString &id) const;
    /// The file's bytes as read (SVG or PNG); empty when the set has none.
    QByteArray data(const QString &id) const;

    /// The symbol drawn into a transparent square of that size (ARGB32,
    /// premultiplied), its picture scaled to fit and centred. A valid color
    /// recolours a one-colour symbol (its shape, alpha and antialiasing
    /// kept); other symbols keep their colours. A null image when the set
    /// has no such symbol or the size is empty, with the reason in error.
    QImage render(const QString &id, QSize size, const QColor &color = QColor(),
                  QString *error = nullptr) const;

private:
    friend class SymbolSetBuilder;
    explicit SymbolSet(SymbolSetData *data);
    QSharedDataPointer<SymbolSetData> d;
};

/// What reading a folder of symbols gave: the set of every file that could
/// be used, and a line for each one that could not.
struct HEXMAP_EXPORT SymbolSetLoad
{
    SymbolSet set;
    /// "FILE: why", one a file skipped (a broken SVG, a PNG too large, a set
    /// file that is not valid JSON, two files for one id); or one line for a
    /// folder that cannot be read.
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }
};

/// Reads the SVG and PNG files of a folder (not its sub-folders) as a set
/// named name; an empty name takes the folder's name, in lower case with
/// dashes for spaces. Each symbol's id is the set's name, a colon and the
/// file's base name the same way ("Old Oak.svg" -> "forest:old-oak"). Also
/// reads folders inside Qt resources (":/...").
HEXMAP_EXPORT SymbolSetLoad loadSymbolSet(const QString &folder, const QString &name = QString());

/// The set file's name inside a set's folder.
HEXMAP_EXPORT QString symbolSetFileName();

/// The name or word as a symbol id part: lower case, dashes for runs of
/// spaces, underscores and colons ("Pine Forest" -> "pine-forest").
HEXMAP_EXPORT QString symbolIdPart(const QString &text);

} // namespace HexMap
