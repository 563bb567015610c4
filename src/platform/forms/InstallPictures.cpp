/*
 * Turns bitmap files of a folder into pixmaps, preferring a double-size copy when the scale is
 * above 1 and falling back to the plain file. Glyphs take the same path at scale 1 and then get a
 * mask. A FileError ends here as a null pixmap, so callers test isNull().
 */
#include "platform/forms/InstallPictures.h"

#include "platform/core/Errors.h"
#include "platform/core/Picture.h"

#include <QBitmap>
#include <QGuiApplication>

namespace zobu {
namespace {

QPixmap Load(const std::filesystem::path& file)
{
    try {
        return QPixmap::fromImage(LoadPicture(file));
    } catch (const FileError&) {
        return {};
    }
}

} // namespace

std::string DoubleSizeName(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name + "@2x" : name.substr(0, dot) + "@2x" + name.substr(dot);
}

QPixmap InstallPicture(const std::filesystem::path& installDir, const char* name, qreal scale)
{
    if (installDir.empty())
        return {};
    if (scale <= 0)
        scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    if (scale > 1) {
        const std::filesystem::path large = installDir / DoubleSizeName(name);
        std::error_code ec;
        if (std::filesystem::exists(large, ec)) {
            // A large copy that exists but does not load falls through to the plain picture.
            QPixmap p = Load(large);
            if (!p.isNull()) {
                p.setDevicePixelRatio(2);
                return p;
            }
        }
    }
    return Load(installDir / name);
}

QPixmap InstallGlyph(const std::filesystem::path& installDir, const char* name)
{
    QPixmap p = InstallPicture(installDir, name, 1);
    if (!p.isNull())
        p.setMask(p.createMaskFromColor(QColor(255, 0, 255)));
    return p;
}

} // namespace zobu
