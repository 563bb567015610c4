/*
 * Passes each input-method request to a backend obtained anew, so a framework that started or
 * restarted in between is picked up by the next call. The first switch stores the desktop's state
 * in desktopState_, later switches leave it alone, and GiveBackDesktopEngine restores and forgets
 * it. That state is shared by the whole process, so one give-back ends it for every caller.
 */
#include "platform/forms/ImeService.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace zobu {

ImeService::BackendFactory ImeService::factory_;
std::optional<ImeState> ImeService::desktopState_;

void ImeService::SetBackendFactory(BackendFactory factory)
{
    // An empty factory selects the desktop's own backend. The remembered state came from the
    // previous backend, so it is dropped.
    factory_ = std::move(factory);
    desktopState_.reset();
}

std::unique_ptr<ImeBackend> ImeService::Backend()
{
    return factory_ ? factory_() : DesktopImeBackend();
}

bool ImeService::Matches(const InputMethodInfo& method, const QString& configured)
{
    return !configured.isEmpty() && (method.displayName == configured || method.id == configured);
}

bool ImeService::Running()
{
    return Backend() != nullptr;
}

std::vector<InputMethodInfo> ImeService::Methods()
{
    auto backend = Backend();
    if (!backend)
        return {};
    std::vector<InputMethodInfo> methods = backend->Methods();
    std::erase_if(methods, [](const InputMethodInfo& m) { return m.keyboardLayout; });
    // Methods in use come first in the desktop's order, the rest by name: inUse values 2, -1, 0
    // end up as 0, 2, -1.
    std::stable_sort(methods.begin(), methods.end(), [](const InputMethodInfo& a, const InputMethodInfo& b) {
        if ((a.inUse >= 0) != (b.inUse >= 0))
            return a.inUse >= 0;
        if (a.inUse >= 0)
            return a.inUse < b.inUse;
        return QString::localeAwareCompare(a.displayName, b.displayName) < 0;
    });
    return methods;
}

QStringList ImeService::InputMethods()
{
    QStringList names;
    for (const InputMethodInfo& m : Methods())
        names << m.displayName;
    return names;
}

void ImeService::RememberDesktopEngine(ImeBackend& backend)
{
    if (!desktopState_)
        desktopState_ = backend.State();
}

bool ImeService::SwitchTo(const QString& name)
{
    if (name.isEmpty())
        return false;
    auto backend = Backend();
    if (!backend)
        return false;
    for (const InputMethodInfo& m : backend->Methods()) {
        if (!Matches(m, name))
            continue;
        // Must come before SetState, or the state remembered would be the one just switched to.
        RememberDesktopEngine(*backend);
        return backend->SetState({m.id, true});
    }
    return false;
}

bool ImeService::LeaveChineseMode()
{
    auto backend = Backend();
    if (!backend)
        return false;
    const ImeState now = backend->State();
    if (!now.active)
        return true;
    RememberDesktopEngine(*backend);
    return backend->SetState({now.engine, false});
}

ImeState ImeService::Current()
{
    auto backend = Backend();
    return backend ? backend->State() : ImeState{};
}

bool ImeService::Restore(const ImeState& state)
{
    auto backend = Backend();
    // False also when the state already holds, so false alone does not mean that a switch failed.
    return backend && backend->State() != state && backend->SetState(state);
}

bool ImeService::ReloadAndFind(const QStringList& names, int timeoutMs)
{
    auto backend = Backend();
    if (!backend || !backend->Reload())
        return false;
    QElapsedTimer clock;
    clock.start();
    // Looks at least once, even with a timeout of zero; one match among the names is enough.
    do {
        // A restarting framework may be gone for a moment: ask anew each time.
        if (auto now = Backend())
            for (const InputMethodInfo& m : now->Methods())
                for (const QString& name : names)
                    if (Matches(m, name))
                        return true;
        QThread::msleep(200);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

bool ImeService::Enable(const QString& name)
{
    auto backend = Backend();
    if (!backend)
        return false;
    for (const InputMethodInfo& m : backend->Methods())
        if (Matches(m, name))
            return backend->Enable(m.id);
    return false;
}

bool ImeService::Withdraw(const QString& id)
{
    auto backend = Backend();
    if (!backend)
        return false;
    // Kept apart from the return so that the reload runs even when disabling failed.
    const bool disabled = backend->Disable(id);
    return backend->Reload() && disabled;
}

void ImeService::GiveBackDesktopEngine()
{
    if (!desktopState_)
        return;
    const ImeState before = *desktopState_;
    // Forgotten even if restoring fails; the next switch records the state afresh.
    desktopState_.reset();
    Restore(before);
}

} // namespace zobu
