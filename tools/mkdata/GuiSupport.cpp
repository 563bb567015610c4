/*
 * Creates one offscreen Qt application on first need and builds fonts, which depend on it.
 */
#include "GuiSupport.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace zobu::mkdata {

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps references to argc and argv, so both are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "mkdata";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

QFont PixelFont(const QString& family, int pixelSize, bool bold)
{
    EnsureGuiApplication();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace zobu::mkdata
