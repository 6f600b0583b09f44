#pragma once

#include <QWidget>

#include <memory>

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

    std::unique_ptr<Ui::TForm1> ui;
};
