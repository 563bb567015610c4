#pragma once
// The application title: the text of the taskbar entry while no main window is
// shown, and the caption of message boxes that name no caption of their own.
#include <QString>

namespace zobu {

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

} // namespace zobu
