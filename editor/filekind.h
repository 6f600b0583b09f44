// SPDX-License-Identifier: MIT
#pragma once

// What a file that did not open as a map is, told by its first bytes: a
// picture, a PDF, an archive, or a map in another format than its name
// says; so the message can say what it is and what to do with it.

#include <QByteArray>
#include <QString>

namespace HexMap::Editor {

struct FileKind
{
    /// "a PNG picture"; empty when the content says nothing known.
    QString what;
    /// What to do with it, in a few words.
    QString advice;
    /// A picture the editor can put under the grid.
    bool isPicture = false;

    bool isKnown() const { return !what.isEmpty(); }
};

/// From the file's first bytes; extension is the file's (without the dot),
/// so a map in the format its name says is not reported as something else.
FileKind recogniseContent(const QByteArray &head, const QString &extension);
FileKind recogniseFile(const QString &fileName);

} // namespace HexMap::Editor
