// SPDX-License-Identifier: MIT
#pragma once

// Custom properties of a TMX map, layer, tile or object as Qt values, and
// back. A value TMX has no type for (a list, a map without a class) is
// written as JSON text under the name "json:NAME" and read back as itself.

#include <QVariant>
#include <QVariantMap>
#include <QXmlStreamWriter>

#include "tmxdocument.h"

namespace HexMap {

/// A property's value as its type says: int, float, bool, color (QColor),
/// file (QUrl), object (the object's id as an int), class (a QVariantMap of
/// its members); its text when the text does not read as the type.
QVariant tmxPropertyValue(const TmxProperty &property);
/// JSON text as the value it holds; the text itself when it holds none.
QVariant tmxJsonValue(const QString &text);
/// value as JSON text (a string, number, list, map or null).
QString tmxJsonText(const QVariant &value);

/// Every property, by name, less those whose names start with skipPrefix
/// (when given): what this library wrote for itself.
QVariantMap tmxPropertiesToVariantMap(const TmxProperties &properties,
                                      const QString &skipPrefix = QString());

/// One property: a value of a TMX type under prefix + key, any other (a
/// list, null, text XML cannot hold) as JSON text under "json:" + key.
void writeTmxValue(QXmlStreamWriter &xml, const QString &prefix, const QString &key, const QVariant &value);

/// The properties of values, then the extra ones as they are, in one
/// <properties> element; nothing when both are empty.
void writeTmxProperties(QXmlStreamWriter &xml, const QVariantMap &values,
                        const TmxProperties &extra = TmxProperties());

} // namespace HexMap
