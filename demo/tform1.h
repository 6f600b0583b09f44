#pragma once

#include <QWidget>

#include <memory>

class QFileDialog;

namespace Ui {
class TForm1;
}

/// The demo's main window: the map in a scrolling area beside the option
/// controls. It only turns the user's actions into calls on the map.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    /// The controls as the layout made them, by their layout names.
    Ui::TForm1 &Controls() const { return *ui; }

private:
    void ConnectHandlers();
    void FormCreate();

    // Map file commands.
    void ConnectFileCommands();
    /// "Save Map": writes the map under the name chosen in SaveDialog1.
    void Button6Click();
    /// "Load Map": shows the map chosen in OpenDialog1 and, once loaded, locks
    /// the option controls, since the map no longer follows them.
    void Button7Click();

    std::unique_ptr<Ui::TForm1> ui;
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
};
