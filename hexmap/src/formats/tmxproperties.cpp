// SPDX-License-Identifier: MIT
#include "tmxproperties.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <QtMath>

#include <limits>

#include "tmxcolor.h"
#include "tmxxml.h"

namespace HexMap {

namespace {

// Converts between the typed text of TMX properties and QVariants. Reading runs from
// tmxPropertiesToVariantMap through tmxPropertyValue, which calls back into the map conversion for
// the members of a class. Writing runs from writeTmxProperties through writeTmxValue, which
// recurses through writeClass for nested maps. Both directions share the prefix returned here: the
// writer puts it on JSON text and the reader strips it, so the two must change together. An int,
// float or bool whose text does not parse is kept as text instead of being reported.
QString jsonPrefix()
{
    return QStringLiteral("json:");
}

// Text that is no whole number, or one beyond 64 bits, comes back unchanged, so nothing is lost
// when it is written again.
QVariant integerValue(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return text;
    // The narrower type is preferred: 2147483647 gives an int, 2147483648 a qlonglong.
    // writeTmxValue writes both as "int".
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return int(value);
    return value;
}

// Calls writeTmxValue for each member, which calls back here for a map inside the map, so nesting
// may go to any depth.
void writeClass(QXmlStreamWriter &xml, const QString &name, const QVariantMap &members)
{
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), tmxXmlText(name));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("class"));
    if (!members.isEmpty()) {
        xml.writeStartElement(QStringLiteral("properties"));
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            writeTmxValue(xml, QString(), it.key(), it.value());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

void writeTmxValue(QXmlStreamWriter &xml, const QString &prefix, const QString &key, const QVariant &value)
{
    const QString name = prefix + key;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        writeTmxProperty(xml, name, QStringLiteral("bool"), tmxBool(value.toBool()));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        writeTmxProperty(xml, name, QStringLiteral("int"), value.toString());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        writeTmxProperty(xml, name, QStringLiteral("float"), tmxNumber(value.toDouble()));
        return;
    case QMetaType::QColor: {
        const QColor color = value.value<QColor>();
        // An invalid colour is written as empty text, which tmxPropertyValue reads back as an
        // invalid QColor.
        writeTmxProperty(xml, name, QStringLiteral("color"),
                         color.isValid() ? tmxColorName(color) : QString());
        return;
    }
    case QMetaType::QUrl:
        writeTmxProperty(xml, name, QStringLiteral("file"), value.toUrl().toString());
        return;
    case QMetaType::QVariantMap:
        writeClass(xml, name, value.toMap());
        return;
    case QMetaType::QString:
        // Text XML cannot hold goes as JSON, which escapes it.
        if (!tmxHasControlCharacters(value.toString())) {
            writeTmxProperty(xml, name, QStringLiteral("string"), value.toString());
            return;
        }
        // Leaves the switch for the JSON fallback below, as the types without a case do.
        break;
    default:
        break;
    }
    // The caller's prefix is left out here: the name has to start with "json:" for the reader to
    // recognise it.
    writeTmxProperty(xml, jsonPrefix() + key, QStringLiteral("string"), tmxJsonText(value));
}

namespace {

void writeExtra(QXmlStreamWriter &xml, const TmxProperty &property)
{
    writeTmxProperty(xml, property.name, property.type, property.value);
}

} // namespace

QVariant tmxPropertyValue(const TmxProperty &property)
{
    const QString &type = property.type;
    const QString &text = property.value;
    if (type == QLatin1String("int") || type == QLatin1String("object"))
        return integerValue(text);
    if (type == QLatin1String("float")) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && qIsFinite(value) ? QVariant(value) : QVariant(text);
    }
    if (type == QLatin1String("bool")) {
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text == QLatin1String("true");
        return text;
    }
    if (type == QLatin1String("color"))
        return text.isEmpty() ? QVariant(QColor()) : QVariant(tmxColorFromName(text));
    if (type == QLatin1String("file"))
        return QUrl(text);
    if (type == QLatin1String("class")) {
        TmxProperties members;
        for (const TmxProperty &member : property.members)
            members.append(member);
        return tmxPropertiesToVariantMap(members);
    }
    return text;
}

QVariant tmxJsonValue(const QString &text)
{
    // Wrapped in a list so that scalars parse too.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"));
    // Empty text makes an empty list and "1,2" a list of two, so neither counts as one JSON value
    // and the text is returned.
    if (!document.isArray() || document.array().size() != 1)
        return text;
    return document.array().first().toVariant();
}

QString tmxJsonText(const QVariant &value)
{
    // The one item of a list, without the brackets.
    const QByteArray list = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)})
                                .toJson(QJsonDocument::Compact);
    // For the number 5 the list is "[5]"; dropping its first and last byte leaves "5".
    return QString::fromUtf8(list.mid(1, list.size() - 2));
}

QVariantMap tmxPropertiesToVariantMap(const TmxProperties &properties, const QString &skipPrefix)
{
    QVariantMap values;
    for (const TmxProperty &property : properties) {
        // The emptiness test is needed because every name starts with an empty prefix, which would
        // skip them all.
        if (!skipPrefix.isEmpty() && property.name.startsWith(skipPrefix))
            continue;
        // "json:size" is stored under "size". Where two properties end up with the same name, the
        // later one replaces the earlier.
        if (property.name.startsWith(jsonPrefix()) && property.type == QLatin1String("string"))
            values.insert(property.name.mid(jsonPrefix().size()), tmxJsonValue(property.value));
        else
            values.insert(property.name, tmxPropertyValue(property));
    }
    return values;
}

void writeTmxProperties(QXmlStreamWriter &xml, const QVariantMap &values, const TmxProperties &extra)
{
    if (values.isEmpty() && extra.isEmpty())
        return;
    xml.writeStartElement(QStringLiteral("properties"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        writeTmxValue(xml, QString(), it.key(), it.value());
    for (const TmxProperty &property : extra)
        writeExtra(xml, property);
    xml.writeEndElement();
}

} // namespace HexMap
