#pragma once
// The input methods of the desktop. Qt itself routes what the input method commits
// to the focused edit; this service lists the input methods, switches to one for
// the Chinese edits, leaves Chinese mode for the English ones, and gives the
// desktop back the engine it had before the program touched it.
#include "platform/forms/ImeBackend.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zobu {

class ImeService {
public:
    // True when an input-method framework runs.
    static bool Running();
    // The input methods a user chooses from, keyboard layouts left out: those of the
    // desktop's current group (fcitx5) or preload list (IBus) first, in its order, then
    // the others by display name. Empty when none runs.
    static std::vector<InputMethodInfo> Methods();
    // Their display names.
    static QStringList InputMethods();
    // True when a configured input-method name names this one: its display name
    // (which depends on the locale) or its id.
    static bool Matches(const InputMethodInfo& method, const QString& configured);
    // Switches to the input method named (display name or id) and turns it on.
    // False when none runs or none has this name.
    static bool SwitchTo(const QString& name);
    // Turns Chinese input off (fcitx5: deactivate; IBus: the keyboard-layout engine).
    static bool LeaveChineseMode();
    // The engine active now (empty when none runs) and a switch back to it.
    static ImeState Current();
    static bool Restore(const ImeState& state);
    // Asks the framework to read its input methods again and waits (bounded) until one
    // with one of these names is listed. False when none runs or it does not appear.
    static bool ReloadAndFind(const QStringList& names, int timeoutMs);
    // Makes the input method named (display name or id) one the desktop switches to.
    // False when none runs, none has this name or the framework refuses.
    static bool Enable(const QString& name);
    // After an input method's files are gone: takes it (by id) out of what the desktop
    // switches among and has the framework read its input methods again. False when none
    // runs or the framework refuses.
    static bool Withdraw(const QString& id);
    // Gives the desktop back the engine it had before the first switch since the
    // last give-back; nothing when the program switched nothing.
    static void GiveBackDesktopEngine();

    // The framework to talk to; the desktop's by default (tests put their own).
    using BackendFactory = std::function<std::unique_ptr<ImeBackend>()>;
    static void SetBackendFactory(BackendFactory factory);

private:
    static std::unique_ptr<ImeBackend> Backend();
    static void RememberDesktopEngine(ImeBackend& backend);
    static BackendFactory factory_;
    static std::optional<ImeState> desktopState_;
};

} // namespace zobu
