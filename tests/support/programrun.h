// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace HexMapTest {

/// What a program run as a separate process left: its exit status and
/// everything it wrote.
struct ProgramRun
{
    int exitCode = -1; // -1: it did not finish, or crashed
    QByteArray out;
    QByteArray err;
};

/// Runs program with arguments in workingDirectory and waits for its end.
inline ProgramRun runProgram(const QString &program, const QStringList &arguments,
                             const QString &workingDirectory, int timeoutMs = 30000)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace HexMapTest
