// SPDX-License-Identifier: MIT
#pragma once

// Icons for the tools, drawn here so the editor needs no picture files.

#include <QIcon>
#include <QString>

namespace HexMap::Editor {

QIcon toolIcon(const QString &toolId);

} // namespace HexMap::Editor
