// SPDX-License-Identifier: MIT
#include "labeltool.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Edits a hex's label in a line edit placed over the canvas. A press opens the editor and
// remembers the hex and layer; committing writes the text to that cell, deactivating discards it.
// Both clear the editor pointer first, and that pointer being null is what tells every path that
// no edit is open.
LabelTool::LabelTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString LabelTool::name() const { return tr("&Label"); }
QString LabelTool::toolTip() const { return tr("Click a hex and type its label (L)"); }
QKeySequence LabelTool::shortcut() const { return QKeySequence(Qt::Key_L); }
QString LabelTool::id() const { return QStringLiteral("label"); }
QString LabelTool::keyAction() const { return tr("Space: type the label of the hex"); }

QLineEdit *LabelTool::editor() const { return m_editor; }

void LabelTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    // An open edit is stored first, because the hex and layer it belongs to are overwritten below.
    commit();
    if (event.hex.isNull())
        return;
    m_layer = context()->layerForEdit(LayerKind::Cells);
    if (m_layer < 0)
        return;
    EditorCanvas *canvas = context()->canvas();
    m_hex = event.hex;
    m_editor = new QLineEdit(canvas->viewport());
    m_editor->setObjectName(QStringLiteral("labelEditor"));
    m_editor->setAccessibleName(tr("Label of the hex"));
    m_editor->setText(context()->document()->map().cell(m_layer, m_hex).label);
    // The hex's own label is the text to edit; the label the map shows appears as a hint while the
    // field is empty.
    m_editor->setPlaceholderText(context()->document()->map().labelText(m_hex));
    const QRect hexRect = canvas->hexRect(m_hex);
    // A hex 50 pixels wide still gets a field of 80, centred on it and so reaching about 15 past
    // each side.
    const int width = std::max(hexRect.width(), 80);
    const QSize size(width, m_editor->sizeHint().height());
    m_editor->setGeometry(QRect(QPoint(hexRect.center().x() - width / 2,
                                       hexRect.center().y() - size.height() / 2), size));
    m_editor->installEventFilter(this);
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
    connect(m_editor, &QLineEdit::editingFinished, this, [this] {
        // Focus leaving keeps the text as Enter does.
        if (m_editor && !m_editor->hasFocus())
            commit();
    });
}

void LabelTool::commit()
{
    if (!m_editor)
        return;
    const QString text = m_editor->text();
    QLineEdit *editor = m_editor;
    // Cleared before hiding: hiding takes the focus away, which can signal editingFinished, and
    // the handler must then find no editor and not commit twice.
    m_editor = nullptr;
    editor->hide();
    // Deletion waits for the event loop, as this may be running inside the editor's own signal or
    // key event.
    editor->deleteLater();
    // A window closing takes the map away before the editor loses focus.
    if (!context()->canvas()->document())
        return;
    MapDocument *document = context()->document();
    // The whole cell is read and written back, so its other contents survive a change of label.
    Cell cell = document->map().cell(m_layer, m_hex);
    // Unchanged text writes nothing and so leaves no undo step.
    if (cell.label != text) {
        cell.label = text;
        document->setCells(m_layer, {{m_hex, cell}}, tr("Set label"));
    }
    context()->canvas()->setFocus();
}

bool LabelTool::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape: deactivate(); return true;
        // Kept here: a line edit passes Enter on, and on the map Enter
        // would open the editor again.
        case Qt::Key_Return:
        case Qt::Key_Enter: commit(); return true;
        default: break;
        }
    }
    return EditTool::eventFilter(watched, event);
}

void LabelTool::deactivate()
{
    // Escape or another tool: what was typed is dropped.
    if (!m_editor)
        return;
    QLineEdit *editor = m_editor;
    // Cleared before hiding, or the loss of focus would commit the very text being dropped.
    m_editor = nullptr;
    editor->hide();
    editor->deleteLater();
    context()->canvas()->setFocus();
}

} // namespace HexMap::Editor
