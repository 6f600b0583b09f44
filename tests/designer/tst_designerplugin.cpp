// SPDX-License-Identifier: MIT
// The Designer plugin as Designer sees it: loaded from its file, asked for
// its description, and made to create a map.
//
// The plugin may carry its own copy of the library, so the map it makes is
// driven through the meta-object system, as Designer drives it, and not cast
// to this program's THexMap.

#include <QtTest>

#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void describesTheControl();
    void createsAWorkingMap();
    void failedWritesDoNotThrowIntoDesigner();
    void offersMapViewToo();

private:
    std::unique_ptr<QWidget> CreateMap();

    QPluginLoader m_loader{QStringLiteral(HEXMAP_DESIGNER_PLUGIN_PATH)};
    QDesignerCustomWidgetInterface *m_plugin = nullptr;
};

void TestDesignerPlugin::initTestCase()
{
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<QDesignerCustomWidgetInterface *>(m_loader.instance());
    QVERIFY(m_plugin);
}

std::unique_ptr<QWidget> TestDesignerPlugin::CreateMap()
{
    return std::unique_ptr<QWidget>(m_plugin->createWidget(nullptr));
}

void TestDesignerPlugin::describesTheControl()
{
    QCOMPARE(m_plugin->name(), QStringLiteral("HexMap::THexMap"));
    QCOMPARE(m_plugin->includeFile(), QStringLiteral("hexmap/thexmap.h"));
    QCOMPARE(m_plugin->group(), QStringLiteral("HexMap"));
    QVERIFY(!m_plugin->isContainer());
    QVERIFY(m_plugin->domXml().contains(QStringLiteral("<widget class=\"HexMap::THexMap\"")));
}

void TestDesignerPlugin::createsAWorkingMap()
{
    const std::unique_ptr<QWidget> map = CreateMap();
    QVERIFY(map);
    QVERIFY(map->inherits("HexMap::THexMap"));
    // The default map: 8 x 8 hexes of radius 30 are 45 * 7 + 60 by 52 * 8 + 26.
    QCOMPARE(map->size(), QSize(375, 442));

    // Each setting is there for Designer's property editor, readable and
    // writable, with its default.
    const QList<QPair<const char *, QVariant>> defaults = {
        {"UseSavedMap", false}, {"MapGridOn", true},      {"MapImageName", QStringLiteral("Rome.bmp")},
        {"NoMapImage", true},   {"HexColumns", 8},        {"HexRows", 8},
        {"HexRadius", 30},      {"HexShowLabels", false}, {"Hex3d", true},
        {"HexColor", 0x808080}, {"BackColor", 0x808000},  {"LineColor", 0x000000}};
    for (const auto &[name, value] : defaults) {
        const int index = map->metaObject()->indexOfProperty(name);
        QVERIFY2(index >= 0, name);
        const QMetaProperty property = map->metaObject()->property(index);
        QVERIFY2(property.isWritable() && property.isDesignable(), name);
        QCOMPARE(map->property(name), value);
    }

    // Written the way Designer writes them: 3 x 2 red hexes, 45 * 2 + 60 by
    // 52 * 2 + 26, with hex (2, 1)'s centre at (75, 52).
    QVERIFY(map->setProperty("HexColumns", 3));
    QVERIFY(map->setProperty("HexRows", 2));
    QVERIFY(map->setProperty("HexColor", 0x0000FF));
    QCOMPARE(map->property("HexColumns").toInt(), 3);
    QCOMPARE(map->size(), QSize(150, 130));
    const QImage shown = map->grab().toImage();
    QCOMPARE(shown.pixelColor(75, 52), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(1, 1), QColor(0, 128, 128)); // teal background
}

void TestDesignerPlugin::failedWritesDoNotThrowIntoDesigner()
{
    // Designer writes what the user types; a picture that cannot be read is
    // reported (an exception here would end the test).
    const std::unique_ptr<QWidget> map = CreateMap();
    QVERIFY(map->setProperty("MapImageName", QStringLiteral("/nonexistent/Rome.bmp")));
    QTest::ignoreMessage(QtWarningMsg, "Cannot open file /nonexistent/Rome.bmp");
    QVERIFY(map->setProperty("NoMapImage", false));
    QCOMPARE(map->property("NoMapImage"), QVariant(false));
    QCOMPARE(map->size(), QSize(375, 442));
}

void TestDesignerPlugin::offersMapViewToo()
{
    // Designer asks a plugin for its collection first: the control and the
    // view, both in the group "HexMap".
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
    QVERIFY(collection);
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    QCOMPARE(widgets.size(), 2);
    QCOMPARE(widgets[0]->name(), QStringLiteral("HexMap::THexMap"));
    QDesignerCustomWidgetInterface *view = widgets[1];
    QCOMPARE(view->name(), QStringLiteral("HexMap::MapView"));
    QCOMPARE(view->includeFile(), QStringLiteral("hexmap/mapview.h"));
    QCOMPARE(view->group(), QStringLiteral("HexMap"));
    QVERIFY(view->domXml().contains(QStringLiteral("<extends>QAbstractScrollArea</extends>")));
    const std::unique_ptr<QWidget> made(view->createWidget(nullptr));
    QVERIFY(made && made->inherits("HexMap::MapView"));
    QVERIFY(made->inherits("QAbstractScrollArea"));
    QVERIFY(made->setProperty("zoom", 2.0));
    QCOMPARE(made->property("zoom").toDouble(), 2.0);
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
