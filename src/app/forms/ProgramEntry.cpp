#include "app/forms/ProgramEntry.h"

#include "admin/core/SystemLayer.h"
#include "app/core/MainLayout.h"
#include "app/forms/TMainWForm.h"
#include "app/forms/TStartForm.h"
#include "platform/core/StatePlaces.h"
#include "platform/forms/AppTitle.h"
#include "platform/forms/CaretRest.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/QtTranslations.h"
#include "platform/forms/ScreenInfo.h"
#include "platform/forms/SingleInstance.h"
#include "platform/forms/ZobuApplication.h"

#include <QDir>

#include <exception>
#include <memory>

namespace zobu {
namespace {

// The places of this run, with the login's own folders made; what the machine-wide layer
// could not give is told once.
StatePlaces ProgramPlaces()
{
    const std::filesystem::path programDir =
        QDir(QCoreApplication::applicationDirPath()).filesystemAbsolutePath();
    const StatePlaces places = ResolveStatePlaces(programDir, CurrentPlaceEnvironment());
    MakeStateFolders(places);
    if (places.HasSystemLayer()) {
        const SystemLayer layer = ReadSystemLayer(places.systemDir);
        if (!layer.problems.empty()) {
            QString text = QString::fromUtf8("本机设置文件 %1 中有不能使用的内容，已略过：")
                               .arg(QString::fromStdString((places.systemDir / kSystemLayerFile).string()));
            for (const std::string& p : layer.problems)
                text += "\n" + QString::fromUtf8(p.c_str());
            ShowMessage(nullptr, MsgKind::Warning, text);
        }
    }
    return places;
}

} // namespace

int RunProgram(int argc, char** argv)
{
    // Qt hands repaints to the X server through shared memory (MIT-SHM) where it can:
    // measured in a lesson, a key and an idle second cost the same as over the X
    // connection, and the window's image then lies in memory shared with the server
    // rather than in the program's own heap (about 3 MiB less).
    ZobuApplication app(argc, argv);
    InstallQtTranslations(app);
    InstallFontSubstitutes();
    CaretRest caretRest;
    const QSize screen = ScreenSize();
    const QString caption = QString::fromUtf8(kMainCaption);
    if (ActivateRunningInstance(caption))
        return 0;
    if (NeedsResolutionWarning(screen))
        ShowMessage(nullptr, MsgKind::Warning,
                    QString::fromUtf8("您最好将分辨率设置为800×600,否则程序不能很好的运行！"),
                    QString::fromUtf8(" 警 告"));

    std::unique_ptr<TMainWForm> mainForm;
    std::unique_ptr<InstanceServer> server;
    try {
        SetApplicationTitle(QString::fromUtf8(kLoadingTitle));
        const StatePlaces places = ProgramPlaces();
        auto* splash = new TStartForm(nullptr, places.dataDir);
        splash->show();
        splash->repaint();
        mainForm = std::make_unique<TMainWForm>(places);
        server = std::make_unique<InstanceServer>(caption);
        QObject::connect(server.get(), &InstanceServer::activateRequested, mainForm.get(),
                         &TMainWForm::ActivateFromOtherInstance);
        splash->SetMainWindow(mainForm.get());
    } catch (...) {
        ShowExceptionBox(std::current_exception());
        return 0;
    }
    app.exec();
    return 0;
}

} // namespace zobu
