#include "platform/forms/ImeService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

namespace zobu {
namespace {

// An input method: the name the service switches by and the name users see.
struct InputMethod {
    QString id;
    QString displayName;
};

constexpr int kCallTimeoutMs = 1000;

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

std::vector<InputMethod> Fcitx5Methods(QDBusInterface& controller)
{
    std::vector<InputMethod> methods;
    const QDBusMessage reply = controller.call("AvailableInputMethods");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return methods;
    // a(ssssssb): unique name, name, native name, icon, label, language, configurable.
    const auto arg = reply.arguments().front().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString unique, name, native, icon, label, language;
        bool configurable = false;
        arg.beginStructure();
        arg >> unique >> name >> native >> icon >> label >> language >> configurable;
        arg.endStructure();
        methods.push_back({unique, name});
    }
    arg.endArray();
    return methods;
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

std::vector<InputMethod> IBusMethods(QDBusInterface& daemon)
{
    std::vector<InputMethod> methods;
    QDBusInterface properties(daemon.service(), daemon.path(), "org.freedesktop.DBus.Properties",
                              daemon.connection());
    const QDBusMessage reply = properties.call("Get", "org.freedesktop.IBus", "Engines");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return methods;
    // av of IBusEngineDesc: (s a{sv} name longname ...).
    const auto list = reply.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QDBusVariant item;
        list >> item;
        const auto desc = item.variant().value<QDBusArgument>();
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
        if (!name.isEmpty())
            methods.push_back({name, longName.isEmpty() ? name : longName});
    }
    list.endArray();
    return methods;
}

std::optional<InputMethod> FindByName(const std::vector<InputMethod>& methods, const QString& displayName)
{
    for (const InputMethod& m : methods)
        if (m.displayName == displayName)
            return m;
    return std::nullopt;
}

QStringList DisplayNames(const std::vector<InputMethod>& methods)
{
    QStringList names;
    for (const InputMethod& m : methods)
        names << m.displayName;
    return names;
}

} // namespace

QStringList ImeService::InputMethods()
{
    if (auto fcitx = Fcitx5Controller())
        return DisplayNames(Fcitx5Methods(*fcitx));
    if (auto ibus = IBusDaemon())
        return DisplayNames(IBusMethods(*ibus));
    return {};
}

bool ImeService::SwitchTo(const QString& displayName)
{
    if (displayName.isEmpty())
        return false;
    if (auto fcitx = Fcitx5Controller()) {
        const auto m = FindByName(Fcitx5Methods(*fcitx), displayName);
        if (!m)
            return false;
        fcitx->call("SetCurrentIM", m->id);
        fcitx->call("Activate");
        return true;
    }
    if (auto ibus = IBusDaemon()) {
        const auto m = FindByName(IBusMethods(*ibus), displayName);
        if (!m)
            return false;
        return ibus->call("SetGlobalEngine", m->id).type() == QDBusMessage::ReplyMessage;
    }
    return false;
}

} // namespace zobu
