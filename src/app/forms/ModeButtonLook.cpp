/*
 * Gives the mode buttons their raised edge and glyph, pairing them by position.
 */
#include "app/forms/ModeButtonLook.h"

#include "platform/forms/InstallPictures.h"

#include <iterator>

namespace zobu {

void DressModeButtons(const std::vector<QToolButton*>& buttons, const std::filesystem::path& installDir)
{
    const char* const glyphs[] = {"English32.bmp", "Roots32.bmp", "Chinese32.bmp", "Article32.bmp", "Test32.bmp"};
    // Stops at the shorter list: with three buttons only the first three glyphs are used, and
    // buttons past the fifth stay untouched.
    for (size_t i = 0; i < buttons.size() && i < std::size(glyphs); ++i) {
        QToolButton* b = buttons[i];
        b->setAutoRaise(false);
        b->setIconSize(QSize(32, 32));
        b->setIcon(QIcon(InstallGlyph(installDir, glyphs[i])));
    }
}

} // namespace zobu
