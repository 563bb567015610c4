/*
 * Reports the override while one is set, otherwise the primary screen's size, or 1024 by 768
 * without a screen; passing nullopt ends the override.
 */
#include "platform/forms/ScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace zobu {
namespace {

std::optional<QSize>& Override()
{
    static std::optional<QSize> size;
    return size;
}

} // namespace

QSize ScreenSize()
{
    if (Override())
        return *Override();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->size();
    return QSize(1024, 768);
}

void OverrideScreenSize(std::optional<QSize> size)
{
    Override() = size;
}

} // namespace zobu
