/*
 * Installs input-method tables for two frameworks by running their command-line tools.
 * UserImeInstallPlaces derives the target paths from the environment, and InstallImeFiles takes
 * such paths, has Compile build each table through RunTool and copies the remaining files. The two
 * frameworks are handled independently: a failure in the first does not stop the second, and the
 * reasons collect in one problem string. The calls block until the tools end or time out.
 */
#include "admin/core/InputMethodInstall.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <system_error>

namespace zobu {
namespace fs = std::filesystem;

namespace {

// An unset, empty or relative value gives the fallback; only an absolute path is taken.
fs::path EnvFolder(const char* name, const fs::path& fallback)
{
    const char* v = std::getenv(name);
    return v && *v == '/' ? fs::path(v) : fallback;
}

// Runs a tool to completion; the reason in problem when it fails.
bool RunTool(const char* tool, const QStringList& args, std::string& problem)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        problem += std::string("找不到 ") + tool + "；";
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // A tool that cannot start also makes waitForFinished return false. After 120 seconds the wait
    // is given up, and the destructor of p kills a tool still running. The exit status is tested
    // as well because the exit code means nothing after a crash.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        problem += std::string(tool) + " 失败：" + p.readAll().left(200).toStdString() + "；";
        return false;
    }
    return true;
}

QString Q(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

// Builds into a new file beside the target and renames it over, so a running engine
// never reads a half-written table.
bool Compile(const char* tool, const QStringList& before, const fs::path& source, const fs::path& target,
             std::string& problem)
{
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const fs::path fresh = target.string() + ".new";
    // A file left by an earlier run would otherwise pass the is_regular_file test below, even if
    // the tool wrote nothing.
    fs::remove(fresh, ec);
    QStringList args = before;
    // The placeholders let each caller set its tool's own argument order: source then target for
    // libime_tabledict, "-n" target "-s" source for ibus-table-createdb.
    args.replaceInStrings("%SOURCE%", Q(source));
    args.replaceInStrings("%TARGET%", Q(fresh));
    if (!RunTool(tool, args, problem) || !fs::is_regular_file(fresh, ec)) {
        fs::remove(fresh, ec);
        return false;
    }
    fs::rename(fresh, target, ec);
    return !ec;
}

} // namespace

ImeInstallPlaces UserImeInstallPlaces()
{
    const fs::path home = EnvFolder("HOME", "/");
    const fs::path data = EnvFolder("XDG_DATA_HOME", home / ".local/share");
    return {data / "fcitx5/table/korin.main.dict",
            data / "fcitx5/inputmethod/korin.conf",
            {data / "ibus-table/byo-tables/korin.db", home / ".ibus/byo-tables/korin.db"}};
}

ImeInstallResult InstallImeFiles(const fs::path& installDir, const ImeInstallPlaces& places)
{
    ImeInstallResult r;
    std::error_code ec;
    // With fcitx5 present but not its table tool, this is still true, so RunTool reports the
    // missing tool instead of the framework being skipped silently.
    const bool hasFcitx = !QStandardPaths::findExecutable("libime_tabledict").isEmpty()
                          || !QStandardPaths::findExecutable("fcitx5").isEmpty();
    // The configuration is copied only once the table is in place; a failed compile leaves the old
    // one untouched.
    if (hasFcitx && Compile("libime_tabledict", {"%SOURCE%", "%TARGET%"}, installDir / "KORIN.MB", places.fcitxTable,
                            r.problem)) {
        fs::create_directories(places.fcitxConfig.parent_path(), ec);
        fs::copy_file(installDir / "KORINNT.IME", places.fcitxConfig, fs::copy_options::overwrite_existing, ec);
        r.fcitx = !ec;
        if (ec)
            r.problem += "无法写入 " + places.fcitxConfig.string() + "；";
    }
    const bool hasIbus = !QStandardPaths::findExecutable("ibus-table-createdb").isEmpty();
    if (hasIbus && !places.ibusTables.empty()
        && Compile("ibus-table-createdb", {"-n", "%TARGET%", "-s", "%SOURCE%"}, installDir / "KORIN9X.IME",
                   places.ibusTables.front(), r.problem)) {
        r.ibus = true;
        // The first path was the compile target; the others are copies of it. One failed copy
        // makes r.ibus false for good, but the loop still tries the rest.
        for (std::size_t i = 1; i < places.ibusTables.size(); ++i) {
            fs::create_directories(places.ibusTables[i].parent_path(), ec);
            fs::copy_file(places.ibusTables.front(), places.ibusTables[i], fs::copy_options::overwrite_existing, ec);
            r.ibus = r.ibus && !ec;
        }
    }
    if (!hasFcitx && !hasIbus)
        r.problem += "没有找到 fcitx5 或 IBus 的输入法工具；";
    return r;
}

} // namespace zobu
