/*
 * Builds a throwaway desktop out of child processes. The constructor redirects HOME and the XDG
 * variables into root_, then starts Xvfb and dbus-daemon and turns the line each prints on its
 * pipe into DISPLAY and DBUS_SESSION_BUS_ADDRESS. The environment belongs to the whole process and
 * later children inherit it, so the order is variables, X server, bus, then framework. Start()
 * keeps its children in children_, and the destructor ends them from the back. Failures to start
 * or to type are left as text in problem_, with the tail of the program's log.
 */
#include "e2e/DesktopSession.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zobu::test {
namespace fs = std::filesystem;

// A program started by the session: its output in <root>/<name>.log (or, piped, read
// by the session), ended with the session and killed by the kernel should the test
// process die first.
class ChildProcess {
public:
    // If the pipe cannot be made, nothing is forked: pid_ and out_ stay -1, so Running() is false
    // and ReadLine() fails at once.
    ChildProcess(const std::vector<std::string>& argv, const fs::path& log, bool pipeOut) : name_(argv.front())
    {
        int out[2] = {-1, -1};
        if (pipeOut && pipe2(out, O_CLOEXEC) != 0)
            return;
        const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        // The argument array is built before fork(), because the child of a threaded process
        // should not allocate memory before exec. It points into argv, which outlives the exec.
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The death signal covers only a parent that dies after this call. Had it died between
            // fork() and here, getppid() would differ, and the child leaves by itself.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            // The child leads a process group numbered like its pid, so the destructor can signal
            // it with its helpers without hitting the test process.
            setpgid(0, 0);
            // dup2 clears the close-on-exec flag on the copies, so 1 and 2 survive the exec while
            // the original descriptors close.
            dup2(pipeOut ? out[1] : logFd, 1);
            dup2(logFd, 2);
            execvp(args[0], args.data());
            static const char cannot[] = "cannot run the program: is it installed?\n";
            (void)!write(2, cannot, sizeof cannot - 1);
            _exit(127);
        }
        if (logFd >= 0)
            close(logFd);
        if (pipeOut) {
            // The parent must drop its copy of the writing end, or read() would never report the
            // end of the output after the child exits.
            close(out[1]);
            out_ = out[0];
        }
    }
    ~ChildProcess()
    {
        if (out_ >= 0)
            close(out_);
        // A collected pid may already belong to another process, so nothing is signalled once the
        // child has exited.
        if (!Running())
            return;
        // The process group takes the helpers a framework starts along.
        kill(-pid_, SIGTERM);
        // The direct signal also works before the child has reached setpgid(), when no group pid_
        // exists yet.
        kill(pid_, SIGTERM);
        // Up to 40 waits of 50 ms give the child about two seconds to end before SIGKILL.
        // Running() also collects it, so no zombie stays.
        for (int i = 0; i < 40 && Running(); ++i)
            usleep(50000);
        if (Running()) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    const std::string& Name() const { return name_; }
    bool Running()
    {
        // The exit status can be collected only once. Without exited_, a second waitpid() would
        // return -1 and the child would look alive again.
        if (pid_ <= 0 || exited_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            // A child ended by signal 9 gives 137. 127 is the code of a child that could not
            // execute its program.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return !exited_;
    }
    // Stays -1 until a call of Running() has seen the child end.
    int ExitCode() const { return exitCode_; }

    // One line of the piped output, waiting at most timeoutMs.
    bool ReadLine(int timeoutMs, std::string& line)
    {
        QElapsedTimer clock;
        clock.start();
        line.clear();
        char c = 0;
        // Reads byte by byte so that nothing after the newline is consumed. Only a complete line
        // gives true; at the end of the output or on a time-out, line may hold a fragment.
        while (out_ >= 0 && clock.elapsed() < timeoutMs) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(timeoutMs - clock.elapsed())) <= 0)
                continue;
            if (read(out_, &c, 1) != 1)
                return false;
            if (c == '\n')
                return true;
            line += c;
        }
        return false;
    }

private:
    std::string name_;
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    int exitCode_ = -1;
};

namespace {

void SetEnv(const char* name, const fs::path& value)
{
    setenv(name, value.c_str(), 1);
}

// A session bus that starts nothing by itself: no service activation, so only the
// programs the test starts are on it.
std::string BusConfig(const fs::path& socket)
{
    // The file takes the place of the stock session policy, so it has to allow sending and owning
    // names itself; without own a framework could not claim its bus name.
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        + socket.string()
        + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
          "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
}

// Runs the event loop (when there is one yet) until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    // done() is asked before the clock, so a condition that already holds succeeds even with a
    // timeout of 0.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

} // namespace

DesktopSession::DesktopSession()
{
    const fs::path home = root_ / "home";
    const fs::path runtime = root_ / "run";
    for (const fs::path& dir : {home, runtime, root_ / "etc-xdg"})
        fs::create_directories(dir);
    // XDG_RUNTIME_DIR is expected to be open to its owner alone.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    SetEnv("HOME", home);
    SetEnv("XDG_CONFIG_HOME", home / ".config");
    SetEnv("XDG_DATA_HOME", home / ".local/share");
    SetEnv("XDG_CACHE_HOME", home / ".cache");
    SetEnv("XDG_STATE_HOME", home / ".local/state");
    SetEnv("XDG_RUNTIME_DIR", runtime);
    SetEnv("XDG_CONFIG_DIRS", root_ / "etc-xdg");
    // Inherited values could lead a toolkit to the desktop the tests were started from.
    for (const char* name : {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "IBUS_ADDRESS", "GTK_IM_MODULE", "XMODIFIERS"})
        unsetenv(name);

    // The X server picks a free display and writes its number when it takes clients.
    ChildProcess* x = Start({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, true);
    std::string display;
    if (!x->ReadLine(15000, display) || display.empty()) {
        problem_ = "Xvfb did not start within 15 s: " + LogTail("Xvfb");
        return;
    }
    // Xvfb prints the bare number: 7 becomes ":7".
    setenv("DISPLAY", (":" + display).c_str(), 1);

    const fs::path config = root_ / "session-bus.conf";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // dbus-daemon reads it.
    std::ofstream(config) << BusConfig(runtime / "bus");
    ChildProcess* bus = Start({"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--nopidfile",
                               "--print-address=1"},
                              true);
    std::string address;
    if (!bus->ReadLine(15000, address) || address.empty()) {
        problem_ = "dbus-daemon did not start within 15 s: " + LogTail("dbus-daemon");
        return;
    }
    // QDBusConnection::sessionBus() connects on first use and keeps that connection, so the
    // address must be set before then.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

DesktopSession::~DesktopSession()
{
    // The frameworks first, the bus and the X server last.
    while (!children_.empty())
        children_.pop_back();
}

ChildProcess* DesktopSession::Start(const std::vector<std::string>& argv, bool pipeOut)
{
    // argv must not be empty and starts with a bare program name, which also names the log. A
    // program started again appends to the same log. The returned pointer stays valid when the
    // vector grows, since the vector holds only owning pointers.
    children_.push_back(std::make_unique<ChildProcess>(argv, root_ / (argv.front() + ".log"), pipeOut));
    return children_.back().get();
}

std::string DesktopSession::LogTail(const std::string& program) const
{
    std::ifstream in(root_ / (program + ".log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::ostringstream tail;
    // With 40 lines the loop starts at 25. The comparison comes first because the unsigned
    // subtraction would wrap for a shorter log.
    for (std::size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
        tail << "\n  " << lines[i];
    return lines.empty() ? "(no output)" : tail.str();
}

// The wait also ends when the child exits, so ready() is asked once more to tell success from an
// early exit.
bool DesktopSession::Started(ChildProcess& child, const std::function<bool()>& ready, int timeoutMs)
{
    // A program that has exited will not answer: no need to wait the time out.
    if (PumpUntil([&] { return ready() || !child.Running(); }, timeoutMs) && ready())
        return true;
    problem_ = child.Name() + " did not answer on its bus within " + std::to_string(timeoutMs) + " ms"
        + (child.Running() ? "" : " (it exited)") + ": " + LogTail(child.Name());
    return false;
}

bool DesktopSession::StartFcitx5(int timeoutMs)
{
    // The table engine and what it depends on; nothing that would look for a desktop.
    ChildProcess* fcitx
        = Start({"fcitx5", "--disable=all", "--enable=dbus,dbusfrontend,keyboard,table,punctuation,pinyinhelper"});
    QDBusConnection bus = QDBusConnection::sessionBus();
    // isConnected() is tested first because interface() gives null without a connection.
    return Started(
        *fcitx, [&] { return bus.isConnected() && bus.interface()->isServiceRegistered("org.fcitx.Fcitx5").value(); },
        timeoutMs);
}

// The folder lies in the session's own HOME, so no address of the user's daemon can turn up. A
// missing folder or an unreadable file just gives no address, and the caller's wait asks again.
QString DesktopSession::IBusAddress() const
{
    const QDir folder(QString::fromStdString((root_ / "home/.config/ibus/bus").string()));
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("IBUS_ADDRESS="))
                return QString::fromUtf8(line.mid(13));
    }
    return {};
}

bool DesktopSession::StartIBus(int timeoutMs)
{
    ChildProcess* ibus = Start({"ibus-daemon", "--panel=disable", "--emoji-extension=disable", "--config=disable",
                                "--verbose"});
    // Once it takes clients it writes its address into XDG_CONFIG_HOME/ibus/bus, where
    // the Qt input context and the program look for it.
    return Started(*ibus, [this] { return !IBusAddress().isEmpty(); }, timeoutMs);
}

bool DesktopSession::TypeKeys(const QStringList& keys, int timeoutMs)
{
    std::vector<std::string> argv{"xdotool", "key", "--delay", "60"};
    for (const QString& k : keys)
        argv.push_back(k.toStdString());
    ChildProcess* xdotool = Start(argv);
    // The focused window belongs to this process, so its events must be handled while xdotool
    // types. Success means the keys were sent; their effect may come later, and callers wait for
    // it. The 60 ms delay between keys counts toward timeoutMs.
    const bool finished = PumpUntil([&] { return !xdotool->Running(); }, timeoutMs);
    if (!finished || xdotool->ExitCode() != 0) {
        problem_ = "xdotool did not send the keys: " + LogTail("xdotool");
        return false;
    }
    return true;
}

} // namespace zobu::test
