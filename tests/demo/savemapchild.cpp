// SPDX-License-Identifier: MIT
// Saves a map in a process of its own, so that a test can give that save
// limits the test itself must not run under: a largest file size (a disk
// that fills up part way) or the rights of an ordinary user (root writes
// into read-only folders).
//
//   savemap-child FILE [--grid COLUMNS,ROWS,RADIUS] [--file-size-limit BYTES]
//                      [--as-user UID] [--retry-to FILE]
//
// Prints "first: saved" or "first: " and the error's message; with
// --retry-to it then waits for a line on its standard input (the test looks
// at the files meanwhile), lifts the file size limit and has the same control
// save once more, printed as "retry: ...". Exit code 0 when the saves were
// tried, 2 when the process could not be set up as asked.

#include <QApplication>
#include <QStringList>

#include <hexmap/errors.h>
#include <hexmap/thexmap.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace {

struct Options
{
    QString FileName;
    int Columns = 8;
    int Rows = 8;
    int Radius = 30;
    std::optional<rlim_t> FileSizeLimit;
    std::optional<uid_t> User;
    QString RetryTo;
};

int SetupFailed(const char *what)
{
    std::fprintf(stderr, "savemap-child: %s\n", what);
    return 2;
}

std::optional<Options> ParseArguments(const QStringList &arguments)
{
    Options options;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString &argument = arguments[at];
        const bool hasValue = at + 1 < arguments.size();
        bool ok = true;
        if (!argument.startsWith(QLatin1String("--"))) {
            options.FileName = argument;
        } else if (!hasValue) {
            return std::nullopt;
        } else if (argument == QLatin1String("--grid")) {
            const QStringList grid = arguments[++at].split(QLatin1Char(','));
            if (grid.size() != 3)
                return std::nullopt;
            bool okRows = false, okRadius = false;
            options.Columns = grid[0].toInt(&ok);
            options.Rows = grid[1].toInt(&okRows);
            options.Radius = grid[2].toInt(&okRadius);
            ok = ok && okRows && okRadius;
        } else if (argument == QLatin1String("--file-size-limit")) {
            options.FileSizeLimit = arguments[++at].toULongLong(&ok);
        } else if (argument == QLatin1String("--as-user")) {
            options.User = arguments[++at].toUInt(&ok);
        } else if (argument == QLatin1String("--retry-to")) {
            options.RetryTo = arguments[++at];
        } else {
            return std::nullopt;
        }
        if (!ok)
            return std::nullopt;
    }
    if (options.FileName.isEmpty())
        return std::nullopt;
    return options;
}

bool BecomeUser(uid_t user)
{
    const passwd *entry = getpwuid(user);
    const gid_t group = entry ? entry->pw_gid : gid_t(user);
    return setgroups(0, nullptr) == 0 && setgid(group) == 0 && setuid(user) == 0
        && geteuid() == user;
}

void Save(HexMap::THexMap &map, const QString &fileName, const char *label)
{
    QString outcome = QStringLiteral("saved");
    try {
        map.SaveMap(fileName);
    } catch (const std::exception &error) {
        outcome = QString::fromUtf8(error.what());
    }
    std::printf("%s: %s\n", label, outcome.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const std::optional<Options> options = ParseArguments(application.arguments());
    if (!options)
        return SetupFailed("bad arguments");

    HexMap::THexMap map;
    map.SetHexColumns(options->Columns);
    map.SetHexRows(options->Rows);
    map.SetHexRadius(options->Radius);

    // Everything the process needs is loaded; only the saves run limited.
    if (options->User && !BecomeUser(*options->User))
        return SetupFailed("cannot become the user asked for");
    rlimit original{};
    if (getrlimit(RLIMIT_FSIZE, &original) != 0)
        return SetupFailed("cannot read the file size limit");
    if (options->FileSizeLimit) {
        // A write past the limit then fails with EFBIG, as on a full disk,
        // instead of ending the process.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limited = original;
        limited.rlim_cur = *options->FileSizeLimit;
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
            return SetupFailed("cannot limit the file size");
    }

    Save(map, options->FileName, "first");
    if (!options->RetryTo.isEmpty()) {
        char goOn[8];
        if (!std::fgets(goOn, sizeof goOn, stdin))
            return SetupFailed("no word to go on");
        if (setrlimit(RLIMIT_FSIZE, &original) != 0)
            return SetupFailed("cannot lift the file size limit");
        Save(map, options->RetryTo, "retry");
    }
    return 0;
}
