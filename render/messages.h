// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

namespace HexMapRender {

// The program's own words, in the user's language: Messages::tr("...").
class Messages
{
    Q_DECLARE_TR_FUNCTIONS(Messages)
};

} // namespace HexMapRender
