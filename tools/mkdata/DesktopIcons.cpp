// The program's icon in the sizes of the hicolor theme, drawn from the emblem.
#include "Pictures.h"

#include <QImage>

#include <stdexcept>
#include <string>

namespace zobu::mkdata {

void WriteDesktopIcons(const std::filesystem::path& themeDir)
{
    // Drawn once large and scaled down, so every size gets the same smooth picture.
    const QImage large = DrawEmblem(6);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path dir = themeDir / (edge + "x" + edge) / "apps";
        std::filesystem::create_directories(dir);
        const QImage icon = large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const std::filesystem::path file = dir / "zobu2005.png";
        if (!icon.save(QString::fromStdString(file.string()), "PNG"))
            throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace zobu::mkdata
