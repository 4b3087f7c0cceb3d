#include "settings/GlobalSettings.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/ports/Numbers.h"
#include "paths/Folders.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Files.h"
#include "platform/ports/Format.h"
#include "platform/ports/LocaleInfo.h"
#include "platform/ports/Registry.h"
#include "xml/XmlFileSource.h"

using namespace xercesc;

namespace {
constexpr const char16_t* settingsRoot = u"ovsettings";
constexpr std::int64_t updateCheckInterval = 172800;  // seconds: 48 hours

std::u16string boolText(bool b) { return b ? u"true" : u"false"; }
}  // namespace

GlobalSettings::GlobalSettings(bool forUpdate) : settingsPath(getFilePath()) {
    // Taken before the file is read, so that a save writes over exactly what was read.
    if (forUpdate && !settingsPath.empty()) lock_ = qmx::FilesPort::current().lockFile(settingsPath);
    const bool readable = validate();
    if (readable) document = parser->parse(settingsPath.c_str());
    // A file that is not well-formed gets no document from the parser: start afresh, so that the
    // next save writes a sound file over the broken one.
    if (!document) {
        unreadable_ = readable;
        document = createEmptyDocument(settingsRoot);
    }
}

bool GlobalSettings::validate() { return readFileBytes(settingsPath).has_value(); }

std::u16string GlobalSettings::installerLanguage() {
    std::u16string id = u"en";
    qmx::Registry& registry = qmx::RegistryPort::current();
    qmx::RegistryKey key;
    if (registry.openKey(qmx::HKEY_CURRENT_USER, u"SOFTWARE\\ZOVAVeze", key) != qmx::ERROR_SUCCESS) return id;
    char16_t buffer[130] = {};  // 260 bytes
    std::uint32_t type = 0;
    std::uint32_t size = sizeof buffer;
    if (registry.queryValue(key, u"Installer Language", &type, reinterpret_cast<std::uint8_t*>(buffer), &size) !=
        qmx::ERROR_SUCCESS)
        return id;

    // A number is read as the number it holds; any other value as text, its leading decimal number
    // (0 when there is none).
    std::int32_t value = 0;
    if (type == qmx::REG_DWORD && size == 4) {
        value = static_cast<std::int32_t>(qmx::registryDwordOf(std::string_view(reinterpret_cast<const char*>(buffer), 4)));
    } else {
        std::u16string_view raw(buffer, std::min<std::size_t>(size / 2, std::size(buffer)));
        try {
            value = qmx::textToInt(std::u16string(raw.substr(0, raw.find(u'\0'))));
        } catch (const std::invalid_argument&) {
            value = 0;
        } catch (const std::out_of_range&) {
            value = 0;
        }
    }
    const std::uint32_t lcid = (static_cast<std::uint32_t>(value) & 0xFFFF) | 0x800;
    char16_t name[9] = {};
    // A language the suite has no table for would leave every text empty: English instead.
    if (qmx::LocalePort::current().isoLanguageName(lcid, name, 9) >= 2 && readFileBytes(folders::driver() + name + u".ovlang.xml"))
        id = name;
    return id;
}

std::u16string GlobalSettings::getLanguage() {
    if (!document) return installerLanguage();
    if (!hasElement(u"language")) setLanguage(installerLanguage());
    return getValue(u"language", 0);
}

void GlobalSettings::setLanguage(const std::u16string& id) { setElementText(u"language", id); }

bool GlobalSettings::getTooltips() {
    if (!hasElement(u"tooltips")) {
        setTooltips(true);
        return true;
    }
    return getValue(u"tooltips", 0) == u"true";
}

void GlobalSettings::setTooltips(bool on) { setElementText(u"tooltips", boolText(on)); }

bool GlobalSettings::getAdvancedOptions() {
    if (!hasElement(u"advanced_options")) {
        setAdvancedOptions(true);
        return true;
    }
    return getValue(u"advanced_options", 0) != u"false";
}

void GlobalSettings::setAdvancedOptions(bool on) { setElementText(u"advanced_options", boolText(on)); }

bool GlobalSettings::isAnalyticsOn() { return false; }

void GlobalSettings::setAnalytics(bool on) { setElementText(u"analytics", boolText(on)); }

bool GlobalSettings::isTimeForUpdateCheck(const std::u16string& productId) {
    const std::int64_t now = qmx::ClockPort::current().currentTime();
    const std::u16string nowText = qmx::wformatN(64, u"%I64d", now);
    if (!document) return true;

    DOMNodeList* checks = document->getElementsByTagName(u"last_update_check");
    const XMLSize_t count = checks ? checks->getLength() : 0;
    for (XMLSize_t i = 0; i < count; ++i) {
        auto* check = static_cast<DOMElement*>(checks->item(i));
        if (productId != check->getAttribute(u"product_id")) continue;
        const XMLCh* stored = check->getTextContent();
        const std::int64_t last = qmx::textToInt64(stored ? stored : u"");
        if (now - updateCheckInterval <= last) return false;  // (no overflow for a stored time near the limit)
        check->setTextContent(nowText.c_str());
        return true;
    }
    if (DOMElement* check = appendElement(u"last_update_check", nowText)) check->setAttribute(u"product_id", productId.c_str());
    return true;
}

bool GlobalSettings::save() {
    if (!document) return false;
    // Every writer of the file holds its lock: held since the read, or taken for the write alone.
    std::unique_ptr<qmx::FileLock> writeLock = lock_ ? nullptr : qmx::FilesPort::current().lockFile(settingsPath);
    if (!lock_ && !writeLock) return false;
    // A write that failed is said so, and whatever stands in the file's place (a folder, say) is
    // not opened to every user.
    if (!OutputXML(settingsPath)) return false;
    grantEveryoneAccess(settingsPath);
    return true;
}
