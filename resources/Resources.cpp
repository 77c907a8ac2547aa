#include "resources/Resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitResourcesFile() {
    Q_INIT_RESOURCE(resources);
}

void InitPlayerResources() {
    static const bool done = (InitResourcesFile(), true);
    (void)done;
}
