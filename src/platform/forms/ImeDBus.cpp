#include "platform/forms/ImeBackend.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputMethod>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace zobu {

// One input method of an fcitx5 group, (ss): its unique name and its keyboard layout.
struct Fcitx5GroupItem {
    QString name;
    QString layout;
};

QDBusArgument& operator<<(QDBusArgument& arg, const Fcitx5GroupItem& item)
{
    arg.beginStructure();
    arg << item.name << item.layout;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, Fcitx5GroupItem& item)
{
    arg.beginStructure();
    arg >> item.name >> item.layout;
    arg.endStructure();
    return arg;
}

} // namespace zobu

Q_DECLARE_METATYPE(zobu::Fcitx5GroupItem)

namespace zobu {
namespace {


constexpr int kCallTimeoutMs = 1000;
constexpr int kContextWaitMs = 2000;
constexpr int kEngineStartMs = 8000;

// Connecting to a session bus that does not exist may try to start one; only
// connect when one is announced.
bool SessionBusAnnounced()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

std::unique_ptr<QDBusInterface> Interface(const QString& service, const QString& path, const QString& name,
                                          const QDBusConnection& bus)
{
    auto object = std::make_unique<QDBusInterface>(service, path, name, bus);
    object->setTimeout(kCallTimeoutMs);
    return object->isValid() ? std::move(object) : nullptr;
}

// fcitx5: the controller object on the session bus.
std::unique_ptr<QDBusInterface> Fcitx5Controller()
{
    if (!SessionBusAnnounced())
        return nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered("org.fcitx.Fcitx5").value())
        return nullptr;
    return Interface("org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1", bus);
}

// The current group of fcitx5: its name, its keyboard layout and its input methods in
// the order the desktop switches through them.
struct Fcitx5Group {
    QString name;
    QString layout;
    QList<Fcitx5GroupItem> items;
};

std::optional<Fcitx5Group> CurrentGroup(QDBusInterface& controller)
{
    qDBusRegisterMetaType<Fcitx5GroupItem>();
    qDBusRegisterMetaType<QList<Fcitx5GroupItem>>();
    const QDBusReply<QString> group = controller.call("CurrentInputMethodGroup");
    if (!group.isValid())
        return std::nullopt;
    const QDBusMessage info = controller.call("InputMethodGroupInfo", group.value());
    if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() != 2)
        return std::nullopt;
    return Fcitx5Group{group.value(), info.arguments()[0].toString(),
                       qdbus_cast<QList<Fcitx5GroupItem>>(info.arguments()[1])};
}

std::vector<InputMethodInfo> Fcitx5Methods(QDBusInterface& controller)
{
    std::vector<InputMethodInfo> methods;
    const QDBusMessage reply = controller.call("AvailableInputMethods");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return methods;
    QStringList inGroup;
    if (const auto group = CurrentGroup(controller))
        for (const Fcitx5GroupItem& item : group->items)
            inGroup << item.name;
    // a(ssssssb): unique name, name, native name, icon, label, language, configurable.
    const auto arg = reply.arguments().front().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString unique, name, native, icon, label, language;
        bool configurable = false;
        arg.beginStructure();
        arg >> unique >> name >> native >> icon >> label >> language >> configurable;
        arg.endStructure();
        methods.push_back({unique, name, unique.startsWith("keyboard-"), static_cast<int>(inGroup.indexOf(unique))});
    }
    arg.endArray();
    return methods;
}

// The engines IBus preloads, as the desktop's settings name them (empty when unknown).
QStringList IBusPreloadEngines()
{
    const QString gsettings = QStandardPaths::findExecutable("gsettings");
    if (gsettings.isEmpty())
        return {};
    QProcess query;
    query.start(gsettings, {"get", "org.freedesktop.ibus.general", "preload-engines"});
    if (!query.waitForFinished(kCallTimeoutMs) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(kCallTimeoutMs);
        return {};
    }
    // A list of strings in GVariant text: ['xkb:us::eng', 'table:wubi-jidian86']
    QStringList names;
    static const QRegularExpression quoted("'([^']*)'");
    for (const QRegularExpressionMatch& m : quoted.globalMatch(QString::fromUtf8(query.readAllStandardOutput())))
        names << m.captured(1);
    return names;
}

// IBus runs its own bus; its address is in the environment or in the file IBus
// writes for the desktop session.
QString IBusAddress()
{
    const QString fromEnv = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + "/.config";
    const QFileInfoList files = QDir(config + "/ibus/bus").entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        QFile f(file.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith("IBUS_ADDRESS="))
                return line.mid(13);
        }
    }
    return {};
}

std::unique_ptr<QDBusInterface> IBusDaemon()
{
    const QString address = IBusAddress();
    if (address.isEmpty())
        return nullptr;
    QDBusConnection bus = QDBusConnection::connectToBus(address, "zobu-ibus");
    if (!bus.isConnected()) {
        // A failed connection keeps its name; drop it so the next call tries again.
        QDBusConnection::disconnectFromBus("zobu-ibus");
        return nullptr;
    }
    return Interface("org.freedesktop.IBus", "/org/freedesktop/IBus", "org.freedesktop.IBus", bus);
}

// An IBusEngineDesc, (s a{sv} name longname ...): its name and the name users see.
InputMethodInfo ReadEngineDesc(const QDBusArgument& desc)
{
    QString type, name, longName;
    desc.beginStructure();
    desc >> type;
    desc.beginMap();
    while (!desc.atEnd()) {
        QString key;
        QDBusVariant value;
        desc.beginMapEntry();
        desc >> key >> value;
        desc.endMapEntry();
    }
    desc.endMap();
    desc >> name >> longName;
    return {name, longName.isEmpty() ? name : longName};
}

std::vector<InputMethodInfo> IBusMethods(QDBusInterface& daemon, const QStringList& preload)
{
    std::vector<InputMethodInfo> methods;
    QDBusInterface properties(daemon.service(), daemon.path(), "org.freedesktop.DBus.Properties",
                              daemon.connection());
    properties.setTimeout(kCallTimeoutMs);
    const QDBusMessage reply = properties.call("Get", "org.freedesktop.IBus", "Engines");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return methods;
    // av of IBusEngineDesc: (s a{sv} name longname ...).
    const auto list = reply.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QDBusVariant item;
        list >> item;
        InputMethodInfo m = ReadEngineDesc(item.variant().value<QDBusArgument>());
        if (m.id.isEmpty())
            continue;
        m.keyboardLayout = m.id.startsWith("xkb:");
        m.inUse = static_cast<int>(preload.indexOf(m.id));
        methods.push_back(m);
    }
    list.endArray();
    return methods;
}

// fcitx5 acts on the input context focused last. A window's first text input gets its
// context over the bus only after it has the focus, so a switch right then would reach
// an older context, maybe another program's. True when fcitx5 reports a focused
// context of this program (its debug listing names each context's program), or when
// it cannot tell.
bool OwnContextFocused(QDBusInterface& controller)
{
    const QDBusReply<QString> info = controller.call("DebugInfo");
    if (!info.isValid())
        return true;
    const QString program = "program:" + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + " ";
    for (const QString& line : info.value().split('\n'))
        if (line.contains(program) && line.contains("focus:1"))
            return true;
    return false;
}

// ibus-table starts its program on first use and passes keys through until that has
// made an engine object for the input context. True when it has one, or the engine
// is not a table.
bool TableEngineMade(QDBusInterface& daemon, const QString& engine)
{
    if (!engine.startsWith("table:"))
        return true;
    const QDBusMessage nodes = daemon.connection().call(
        QDBusMessage::createMethodCall("org.freedesktop.IBus.Table",
                                       "/com/redhat/IBus/engines/table/" + engine.mid(6) + "/engine",
                                       "org.freedesktop.DBus.Introspectable", "Introspect"),
        QDBus::Block, kCallTimeoutMs);
    return nodes.type() == QDBusMessage::ReplyMessage && !nodes.arguments().isEmpty()
        && nodes.arguments().front().toString().contains("<node name=");
}

// Lets the framework catch up with the focused input until ready() (bounded); key
// presses wait meanwhile, so they reach the switched engine. Only an input that takes
// input methods has a context the framework could focus.
void WaitForFramework(const std::function<bool()>& ready, int timeoutMs)
{
    if (!QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool())
        return;
    QElapsedTimer clock;
    clock.start();
    while (!ready() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
}

// fcitx5: the input method of the focused input context and whether it is on.
class Fcitx5Backend : public ImeBackend {
public:
    explicit Fcitx5Backend(std::unique_ptr<QDBusInterface> controller) : controller_(std::move(controller)) {}
    std::vector<InputMethodInfo> Methods() override { return Fcitx5Methods(*controller_); }
    ImeState State() override
    {
        const QDBusReply<QString> im = controller_->call("CurrentInputMethod");
        const QDBusReply<int> state = controller_->call("State");
        return {im.isValid() ? im.value() : QString(), state.isValid() && state.value() == 2};
    }
    bool SetState(const ImeState& state) override
    {
        WaitForFramework([this] { return OwnContextFocused(*controller_); }, kContextWaitMs);
        if (!state.engine.isEmpty())
            controller_->call("SetCurrentIM", state.engine);
        return controller_->call(state.active ? "Activate" : "Deactivate").type() == QDBusMessage::ReplyMessage;
    }
    // Refresh reads the input-method files again; ReloadConfig would not.
    bool Reload() override { return controller_->call("Refresh").type() == QDBusMessage::ReplyMessage; }
    // Adds the input method to the end of the current group, once.
    bool Enable(const QString& id) override
    {
        const QDBusReply<QString> group = controller_->call("CurrentInputMethodGroup");
        if (!group.isValid())
            return false;
        Group g;
        if (!ReadGroup(group.value(), g))
            return false;
        for (const Fcitx5GroupItem& item : g.items)
            if (item.name == id)
                return true;
        g.items.append({id, QString()});
        return WriteGroup(group.value(), g);
    }
    // Removes the input method from every group that holds it.
    bool Disable(const QString& id) override
    {
        const QDBusReply<QStringList> groups = controller_->call("InputMethodGroups");
        if (!groups.isValid())
            return false;
        bool ok = true;
        for (const QString& name : groups.value()) {
            Group g;
            if (!ReadGroup(name, g)) {
                ok = false;
                continue;
            }
            const auto removed = g.items.removeIf([&](const Fcitx5GroupItem& item) { return item.name == id; });
            if (removed > 0)
                ok = WriteGroup(name, g) && ok;
        }
        return ok;
    }

private:
    // A group: its keyboard layout and its input methods in order.
    struct Group {
        QString layout;
        QList<Fcitx5GroupItem> items;
    };
    bool ReadGroup(const QString& name, Group& group)
    {
        qDBusRegisterMetaType<Fcitx5GroupItem>();
        qDBusRegisterMetaType<QList<Fcitx5GroupItem>>();
        const QDBusMessage info = controller_->call("InputMethodGroupInfo", name);
        if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() != 2)
            return false;
        group.layout = info.arguments()[0].toString();
        group.items = qdbus_cast<QList<Fcitx5GroupItem>>(info.arguments()[1]);
        return true;
    }
    bool WriteGroup(const QString& name, const Group& group)
    {
        return controller_->call("SetInputMethodGroupInfo", name, group.layout, QVariant::fromValue(group.items)).type()
            == QDBusMessage::ReplyMessage;
    }
    std::unique_ptr<QDBusInterface> controller_;
};

// IBus: one global engine; "off" is a keyboard-layout engine (xkb:...).
class IBusBackend : public ImeBackend {
public:
    explicit IBusBackend(std::unique_ptr<QDBusInterface> daemon) : daemon_(std::move(daemon)) {}
    std::vector<InputMethodInfo> Methods() override { return IBusMethods(*daemon_, IBusPreloadEngines()); }
    ImeState State() override
    {
        const QDBusMessage reply = daemon_->call("GetGlobalEngine");
        QString name;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            // The reply is a variant holding an IBusEngineDesc.
            name = ReadEngineDesc(reply.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>()).id;
        }
        return {name, !name.isEmpty() && !name.startsWith("xkb:")};
    }
    bool SetState(const ImeState& state) override
    {
        QString engine = state.engine;
        if (!state.active && !engine.startsWith("xkb:"))
            engine = KeyboardLayoutEngine();
        if (engine.isEmpty())
            return false;
        const bool set = daemon_->call("SetGlobalEngine", engine).type() == QDBusMessage::ReplyMessage;
        if (state.active)
            WaitForFramework([&] { return TableEngineMade(*daemon_, engine); }, kEngineStartMs);
        return set;
    }
    // IBus lists table engines from its cache: rebuild it and restart the daemon.
    bool Reload() override
    {
        const QString ibus = QStandardPaths::findExecutable("ibus");
        if (!ibus.isEmpty()) {
            QProcess cache;
            cache.start(ibus, {"write-cache"});
            cache.waitForFinished(30000);
        }
        daemon_->call(QDBus::NoBlock, "Exit", true);
        return true;
    }
    // IBus switches to any engine it lists.
    bool Enable(const QString&) override { return true; }
    bool Disable(const QString&) override { return true; }

private:
    QString KeyboardLayoutEngine()
    {
        for (const InputMethodInfo& m : IBusMethods(*daemon_, {}))
            if (m.keyboardLayout)
                return m.id;
        return QStringLiteral("xkb:us::eng");
    }
    std::unique_ptr<QDBusInterface> daemon_;
};

} // namespace

std::unique_ptr<ImeBackend> DesktopImeBackend()
{
    if (auto fcitx = Fcitx5Controller())
        return std::make_unique<Fcitx5Backend>(std::move(fcitx));
    if (auto ibus = IBusDaemon())
        return std::make_unique<IBusBackend>(std::move(ibus));
    return nullptr;
}

} // namespace zobu
