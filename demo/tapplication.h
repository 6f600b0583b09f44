// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <exception>

/// The demo's application object: it carries the title and the one error
/// report that every failure of an action ends in.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    static QString Title();

    /// Shows the error's message in an error box captioned with the title;
    /// the event loop then carries on.
    static void HandleException(const std::exception &error);
};
