#pragma once
#include <memory>
#include <string>

#include "platform/ports/Files.h"
#include "xml/XmlDOMDocument.h"

// The per-machine settings document shared by every program and user of the machine
// (ovsettings.xml): interface language, tool tips, advanced options, analytics and the time of the
// last update check of each product. Getters that supply a default store it in the document;
// nothing reaches the file before `save`.
class QMX4_EXPORT GlobalSettings : public XmlDOMDocument {
public:
    // Opens the settings file, or starts a new "ovsettings" document when the file is missing,
    // unreadable or not well-formed. A caller that reads, changes and saves passes `forUpdate`: the
    // file's lock is then held from the read until the object ends, so that no other program's
    // change is lost in between (a plain save holds the lock for its write alone).
    explicit GlobalSettings(bool forUpdate = false);

    // The stored language id; when none is stored, the installer's language choice or "en", stored.
    std::u16string getLanguage();
    void setLanguage(const std::u16string& id);
    // True only for "true"; when absent, "true" is stored and the answer is true.
    bool getTooltips();
    void setTooltips(bool on);
    // True for any text but "false"; when absent, "true" is stored and the answer is true.
    bool getAdvancedOptions();
    void setAdvancedOptions(bool on);
    // Always false, whatever the document holds.
    bool isAnalyticsOn();
    void setAnalytics(bool on);
    // Whether more than 172800 seconds (48 hours) have passed since the product's last check; when
    // they have (or the product has no entry yet) the current time is recorded. A stored time that
    // is not a number raises the conversion's exception.
    bool isTimeForUpdateCheck(const std::u16string& productId);
    // Writes the document to the settings file under its lock and lets every user read and write
    // it; false without a document, or when the lock cannot be had or the file cannot be written.
    bool save();
    // Whether the file was there but not well-formed, so that these are the defaults.
    bool unreadable() const { return unreadable_; }

protected:
    // Whether the settings file can be opened for reading.
    bool validate();
    // Shared folder/Orvane/QMX4/ovsettings.xml; creates the two folders above the file.
    static std::u16string getFilePath();

    std::u16string settingsPath;

private:
    std::unique_ptr<qmx::FileLock> lock_;
    bool unreadable_ = false;
    // The installer's language choice from the registry (a number, or text that starts with one)
    // when a language table exists for it, else "en".
    static std::u16string installerLanguage();
};
