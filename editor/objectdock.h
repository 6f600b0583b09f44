// SPDX-License-Identifier: MIT
#pragma once

// The object panel: the name, kind, symbol and properties of the object
// picked on the map, edited in place (each change one undo step), and the
// number of hexes of its footprint.

#include <QDockWidget>

#include "hexmap/layeritems.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
QT_END_NAMESPACE

namespace HexMap::Editor {

class EditorContext;

class ObjectDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit ObjectDock(EditorContext *context, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *kindEdit() const { return m_kind; }
    QLineEdit *symbolEdit() const { return m_symbol; }
    QTableWidget *properties() const { return m_properties; }
    /// The object shown; 0 for none.
    ItemId object() const { return m_object; }
    /// Puts the name field in the user's hands, its text selected.
    void editName();
    void addProperty();
    void removeProperty();

private:
    void refresh();
    void commit();
    QVariantMap tableProperties() const;

    EditorContext *m_context;
    ItemId m_object = 0;
    QLineEdit *m_name;
    QLineEdit *m_kind;
    QLineEdit *m_symbol;
    QLabel *m_footprint;
    QTableWidget *m_properties;
    QWidget *m_body;
    bool m_refreshing = false;
};

} // namespace HexMap::Editor
