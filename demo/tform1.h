// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <memory>

class TColorDialog;
class TFileDialog;
class TFontDialog;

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

    // Option controls.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void SpinEdit1Change();
    void SpinEdit2Change();

    // Mouse read-out and hex clicks.
    void HexMap1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void HexMap1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Map file commands.
    /// "Save Map": writes the map under the name chosen in SaveDialog1.
    void Button6Click();
    /// "Load Map": shows the map chosen in OpenDialog1 and, once loaded, locks
    /// the option controls, since the map no longer follows them.
    void Button7Click();

    std::unique_ptr<Ui::TForm1> ui;
    // The dialogs keep their last choice for the window's life.
    TColorDialog *ColorDialog1;
    TFontDialog *FontDialog1;
    /// Chooses background pictures and maps to load alike.
    TFileDialog *OpenDialog1;
    TFileDialog *SaveDialog1;
};
