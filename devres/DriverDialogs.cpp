/*
 * Builds both property-page templates from one layout that differs only by name. Each template is
 * made once on its first call, and that same object is handed out by reference afterwards.
 */
#include "devres/DriverDialogs.h"

namespace qmx {

namespace {

DialogTemplate propertyPage(const char16_t* name) {
    DialogTemplate page;
    page.module = u"devres";
    page.name = name;
    page.width = 440;
    page.height = 260;
    page.fontName = u"Tahoma";
    page.fontPointSize = 8;
    page.style = WS_CHILD | DS_SETFONT | DS_CONTROL;
    return page;
}

}  // namespace

const DialogTemplate& devicePropertiesDialog() {
    static const DialogTemplate page = propertyPage(u"DEVICEPROPERTIES");
    return page;
}

const DialogTemplate& documentPropertiesDialog() {
    static const DialogTemplate page = propertyPage(u"DOCUMENTPROPERTIES");
    return page;
}

}  // namespace qmx
