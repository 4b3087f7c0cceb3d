#include "devres/SuiteResources.h"

#include <QtCore/qglobal.h>

// The resource initializer is declared at global scope, where Q_INIT_RESOURCE must run.
static void initialisePictures() { Q_INIT_RESOURCE(devres); }

namespace qmx {

void openSuiteResources() {
    static const bool opened = (initialisePictures(), true);
    (void)opened;
}

}  // namespace qmx
