/*
 * Owes the desktop one give-back after a successful switch, however many switches follow before
 * the release.
 */
#include "platform/forms/ImeHold.h"

#include "platform/forms/ImeService.h"

#include <utility>

namespace zobu {

ImeHold::ImeHold(QString name) : name_(std::move(name)) {}

ImeHold::~ImeHold()
{
    Release();
}

void ImeHold::SwitchOn()
{
    // A later failed switch leaves the give-back owed.
    switched_ = ImeService::SwitchTo(name_) || switched_;
}

void ImeHold::Release()
{
    if (std::exchange(switched_, false))
        ImeService::GiveBackDesktopEngine();
}

} // namespace zobu
