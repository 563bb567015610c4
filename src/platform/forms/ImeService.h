#pragma once
// The input methods of the desktop: fcitx5 over D-Bus when it runs, otherwise IBus
// when it runs, otherwise none. Qt itself routes what the input method commits to
// the focused edit; this service only lists the input methods and switches the
// focused edit to one of them.
#include <QString>
#include <QStringList>

namespace zobu {

class ImeService {
public:
    // The display names of the installed input methods; empty when none runs.
    static QStringList InputMethods();
    // Switches the focused edit to the input method with this display name and turns
    // it on. False when none runs or none has this name.
    static bool SwitchTo(const QString& displayName);
};

} // namespace zobu
