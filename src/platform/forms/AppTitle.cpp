/*
 * Keeps the title as a dynamic property of the application object; without that object, setting
 * does nothing and reading gives an empty string.
 */
#include "platform/forms/AppTitle.h"

#include <QCoreApplication>
#include <QVariant>

namespace zobu {

void SetApplicationTitle(const QString& title)
{
    if (auto* app = QCoreApplication::instance())
        app->setProperty("zobuApplicationTitle", title);
}

QString ApplicationTitle()
{
    if (auto* app = QCoreApplication::instance())
        return app->property("zobuApplicationTitle").toString();
    return QString();
}

} // namespace zobu
