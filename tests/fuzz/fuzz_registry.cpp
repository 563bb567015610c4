// A damaged settings store: any bytes as the store file. Reading and saving
// either work or fail with the store's error; settings saved read back the same.
#include "FuzzSupport.h"

#include "admin/core/SysSetting.h"
#include "platform/core/Errors.h"
#include "platform/core/Registry.h"
#include "platform/core/StoreRecovery.h"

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
        TSysSetting back = LoadSettings(store);
        if (settings.PassWord.empty()) // an empty password is not written over the stored one
            back.PassWord.clear();
        FUZZ_CHECK(back == settings);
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
    // The start-up check moves aside every file that holds more than the store's tables.
    fuzz::WriteInput(kStoreFileName, fuzz::Bytes(data, size));
    if (const auto aside = SetAsideDamagedStore(store, std::chrono::system_clock::now())) {
        std::filesystem::remove(*aside);
    } else {
        try {
            Registry reg(store);
        } catch (const RegistryError& e) {
            FUZZ_CHECK(std::string(e.what()).find("that are not the store's") == std::string::npos);
        }
    }
    return 0;
}
