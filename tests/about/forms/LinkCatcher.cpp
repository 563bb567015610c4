/*
 * Registers the object as Qt's URL handler for the given schemes and unregisters it before it
 * dies.
 */
#include "LinkCatcher.h"

#include <QDesktopServices>

LinkCatcher::LinkCatcher(const QStringList& schemes) : schemes_(schemes)
{
    for (const QString& s : schemes_)
        QDesktopServices::setUrlHandler(s, this, "Open");
}

LinkCatcher::~LinkCatcher()
{
    for (const QString& s : schemes_)
        QDesktopServices::unsetUrlHandler(s);
}
