// A damaged settings store: any bytes as the store file. Reading and saving
// either work or fail with the store's error; settings saved read back the same.
#include "FuzzSupport.h"

#include "admin/core/SysSetting.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"

using namespace zobu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto store = fuzz::WriteInput(kStoreFileName, fuzz::Bytes(data, size));
    std::filesystem::remove(store.string() + "-journal");
    TSysSetting settings;
    try {
        settings = LoadSettings(store);
    } catch (const ZobuError&) {
    }
    try {
        settings.LxTime = settings.LxTime == 600 ? 900 : 600;
        SaveSettings(store, settings);
        FUZZ_CHECK(LoadSettings(store) == settings);
    } catch (const ZobuError&) {
    }
    try {
        Registry reg(store);
        if (reg.OpenKey(kSettingsKey, false)) {
            (void)reg.QueryDword("AutoHelp");
            (void)reg.ValueType("PassWord");
            reg.DeleteValue("Speed");
        }
    } catch (const ZobuError&) {
    }
    return 0;
}
