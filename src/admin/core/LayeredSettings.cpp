/*
 * Merges a login's own settings with the machine-wide layer. LoadLayeredSettings reads the store
 * first and then lays the layer over it; HeldByLayer reads the same layer to tell which values it
 * decides.
 */
#include "admin/core/LayeredSettings.h"

#include "admin/core/PasswordHash.h"

namespace zobu {

SettingsPlace LoginSettingsPlace(const StatePlaces& places)
{
    const std::filesystem::path data = places.dataDir;
    // The lambda holds its own copy of the path, so it may outlive places.
    return {places.SettingsStore(), [data] { return DefaultAdminPassword(data); }};
}

void OverlaySystemLayer(TSysSetting& s, const SystemLayer& layer, const std::function<std::string()>& defaultPassword)
{
    if (layer.LxTime)
        s.LxTime = *layer.LxTime;
    if (layer.TestTime)
        s.TestTime = *layer.TestTime;
    // The store's password is replaced in either case, which is why HeldByLayer reports the
    // password as held whenever a layer exists.
    s.PassWord = layer.PassWord ? *layer.PassWord : HashPassword(defaultPassword());
}

TSysSetting LoadLayeredSettings(const StatePlaces& places)
{
    TSysSetting s = LoadSettings(places.SettingsStore());
    if (places.HasSystemLayer())
        OverlaySystemLayer(s, ReadSystemLayer(places.systemDir), LoginSettingsPlace(places).defaultPassword);
    return s;
}

LayerHolds HeldByLayer(const StatePlaces& places)
{
    if (!places.HasSystemLayer())
        return {};
    const SystemLayer layer = ReadSystemLayer(places.systemDir);
    return {layer.LxTime.has_value(), layer.TestTime.has_value(), true};
}

} // namespace zobu
