// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

/// A fresh folder for one test: it is also the current folder and the user's
/// configuration folder (its "config" subfolder, not made yet) while it lives.
class ScratchFolder
{
public:
    ScratchFolder()
        : m_previousFolder(QDir::currentPath())
        , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
        , m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
        QDir::setCurrent(m_dir.path());
    }
    ~ScratchFolder()
    {
        QDir::setCurrent(m_previousFolder);
        // Qt's own settings (the file dialog's) are written at exit; they
        // must not recreate the removed folder.
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_previousConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool IsValid() const { return m_dir.isValid() && QDir::currentPath() == QDir(m_dir.path()).canonicalPath(); }
    QString Folder() const { return m_dir.path(); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString SettingsFile() const { return Path(QStringLiteral("config/HexMap.Ini")); }

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
    QByteArray m_previousConfig;
    bool m_hadConfig;
};

/// The whole file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Writes bytes as the whole file; false when that fails.
inline bool WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
