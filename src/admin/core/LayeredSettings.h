#pragma once
// The settings a login works with: its own store, with what the machine-wide layer of a
// shared installation sets laid over it. Where the layer exists it also keeps the
// administrator password, which a login cannot write (deleting a login's store then does
// not bring the default password back); elsewhere the password stays in the store.
#include "admin/core/SysSetting.h"
#include "admin/core/SystemLayer.h"
#include "platform/core/StatePlaces.h"

namespace zobu {

// The login's store, with the default password from the shipped data.
SettingsPlace LoginSettingsPlace(const StatePlaces& places);

// Lays the layer over s: the times it sets, and its password; a layer that sets no
// password gives the installation's default (defaultPassword asked only then).
void OverlaySystemLayer(TSysSetting& s, const SystemLayer& layer, const std::function<std::string()>& defaultPassword);

// LoadSettings of the login's store with the machine-wide layer over it, when it exists.
TSysSetting LoadLayeredSettings(const StatePlaces& places);

// What the layer fixes for this login: the practice time, the test time, the password.
struct LayerHolds {
    bool lxTime = false;
    bool testTime = false;
    bool password = false;
};
LayerHolds HeldByLayer(const StatePlaces& places);

} // namespace zobu
