#include "platform/forms/InstallPictures.h"

#include "platform/core/Errors.h"
#include "platform/core/Picture.h"

#include <QBitmap>

namespace zobu {

QPixmap InstallPicture(const std::filesystem::path& installDir, const char* name)
{
    if (installDir.empty())
        return {};
    try {
        return QPixmap::fromImage(LoadPicture(installDir / name));
    } catch (const FileError&) {
        return {};
    }
}

QPixmap InstallGlyph(const std::filesystem::path& installDir, const char* name)
{
    QPixmap p = InstallPicture(installDir, name);
    if (!p.isNull())
        p.setMask(p.createMaskFromColor(QColor(255, 0, 255)));
    return p;
}

} // namespace zobu
