// SPDX-License-Identifier: MIT
#pragma once

// The set file of a symbol folder (symbolset.json): the set's title, licence
// and attribution, and for any symbol its name, category and whether it is
// one colour. Every key is optional; keys we do not know are left alone.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace HexMap {

struct SymbolSetFileEntry
{
    QString name;
    QString category;
    std::optional<bool> oneColor;
};

struct SymbolSetFile
{
    QString title;
    QString licence;
    QString attribution;
    /// By the symbol's id part ("old-oak" for "Old Oak.svg").
    QHash<QString, SymbolSetFileEntry> symbols;
};

/// The set file's content; on a fault nothing, and why in error.
std::optional<SymbolSetFile> parseSymbolSetFile(const QByteArray &json, QString *error);

} // namespace HexMap
