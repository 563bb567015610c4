#pragma once
// What the settings panel and its pages take from the main window.
#include <QFrame>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace zobu {

struct StatePlaces;
struct TCfgData;
struct TSysSetting;

struct SettingsHost {
    QWidget& window;     // parent of the dialogs and messages; the panel is centred in it
    QFrame& panel;       // Panel5, where the panel is built
    QWidget& modeColumn; // MPanel, disabled while the panel is up
    const std::filesystem::path& installDir; // the shipped data
    const StatePlaces& places;               // where the settings, media and replaced texts live
    TSysSetting& settings;
    TCfgData& cfgData;
    std::function<void()> hideLessonPanel;
    std::function<void(bool)> setBusy;
    std::function<void()> loadBackground;
};

} // namespace zobu
