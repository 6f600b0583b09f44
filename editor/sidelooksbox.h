// SPDX-License-Identifier: MIT
#pragma once

// The colour and width of each style of river, border and road, as the
// map's style draws them: one row a style, each change one undo step.

#include <QGroupBox>
#include <QVector>

#include "hexmap/cell.h"

QT_BEGIN_NAMESPACE
class QSpinBox;
QT_END_NAMESPACE

namespace HexMap::Editor {

class ColorButton;
class EditorContext;

class SideLooksBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit SideLooksBox(EditorContext *context, QWidget *parent = nullptr);

private:
    struct Row
    {
        SideFeature feature;
        int style;
        ColorButton *color;
        QSpinBox *width;
    };

    void refresh();
    void setLook(const Row &row, const QColor &color, int widthPercent);

    EditorContext *m_context;
    QVector<Row> m_rows;
};

} // namespace HexMap::Editor
