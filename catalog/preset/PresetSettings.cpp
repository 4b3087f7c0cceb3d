// The settings of a preset: one child element of the root per setting, holding its text form.

#include <xercesc/dom/DOMNodeList.hpp>

#include "platform/ports/Numbers.h"
#include "platform/ports/Clock.h"
#include "platform/ports/Format.h"
#include "platform/ports/Text.h"
#include "preset/Preset.h"
#include "preset/PresetList.h"

using namespace xercesc;

// Reads the first child `name` of the first ov_preset. The document check lets every getter built
// on this answer empty before a load.
std::u16string Preset::setting(const char16_t* name) {
    return document ? getChildValue(u"ov_preset", 0, name) : std::u16string();
}

// textToInt raises on an absent or non-number text, so getters built on this throw only when a
// document is loaded.
int Preset::numberSetting(const char16_t* name) { return document ? qmx::textToInt(setting(name)) : 0; }

bool Preset::settingIs(const char16_t* name, const char16_t* text) { return document && setting(name) == text; }

// 20 characters hold any int in base 10, sign included.
void Preset::writeNumber(const char16_t* name, int value) { setElementText(name, qmx::wformatN(20, u"%i", value)); }

void Preset::writeFlag(const char16_t* name, bool on) { setElementText(name, on ? u"true" : u"false"); }

// Under a schema that lets a non-number through, this raises; PresetList::addIfValid catches that
// and skips the file.
std::uint32_t Preset::getID() { return document ? qmx::textToUInt(setting(u"preset_id")) : 0; }
void Preset::setID(std::uint32_t id) { setElementText(u"preset_id", qmx::wformatN(20, u"%lu", id)); }

std::uint32_t Preset::nextFreeID(std::uint32_t from, const std::set<std::uint32_t>& taken) {
    // 0 (the default preset) and 4294967295 are reserved.
    while (from == 0 || from == 4294967295u || taken.count(from)) ++from;
    return from;
}

// Building the PresetList loads and checks every preset file in both folders, so each call costs a
// full scan.
void Preset::setNewID() {
    // The ids of the product's presets (shared and the user's) are taken.
    PresetList list(productID);
    std::set<std::uint32_t> taken;
    for (int i = 0; i < list.getCount(); ++i) taken.insert(list.getID(i));
    // The time is cut to its low 32 bits. An untaken value such as 1700000000 is used as is, and a
    // taken one moves on to the next free id.
    setID(nextFreeID(static_cast<std::uint32_t>(qmx::ClockPort::current().currentTime()), taken));
}

std::u16string Preset::getName() { return setting(u"name"); }
// 32 holds 31 characters plus the terminator, matching PresetList's name entries, so a saved name
// and its listed form agree.
void Preset::setName(const std::u16string& name) { setElementText(u"name", qmx::cutToBuffer(name, 32)); }

std::int16_t Preset::getPaperSource() { return static_cast<std::int16_t>(numberSetting(u"paper_source")); }
// The int16 is promoted to int for %i, and 10 characters fit "-32768".
void Preset::setPaperSource(std::int16_t source) { setElementText(u"paper_source", qmx::wformatN(10, u"%i", source)); }

int Preset::getRedAdj() { return numberSetting(u"red_adjustment"); }
int Preset::getGreenAdj() { return numberSetting(u"green_adjustment"); }
int Preset::getBlueAdj() { return numberSetting(u"blue_adjustment"); }
int Preset::getBrightnessAdj() { return numberSetting(u"brightness_adjustment"); }
int Preset::getContrastAdj() { return numberSetting(u"contrast_adjustment"); }
int Preset::getSaturationAdj() { return numberSetting(u"saturation_adjustment"); }
void Preset::setRedAdj(int value) { writeNumber(u"red_adjustment", value); }
void Preset::setGreenAdj(int value) { writeNumber(u"green_adjustment", value); }
void Preset::setBlueAdj(int value) { writeNumber(u"blue_adjustment", value); }
void Preset::setBrightnessAdj(int value) { writeNumber(u"brightness_adjustment", value); }
void Preset::setContrastAdj(int value) { writeNumber(u"contrast_adjustment", value); }
void Preset::setSaturationAdj(int value) { writeNumber(u"saturation_adjustment", value); }

// The || stops at the first non-zero value, so a later adjustment that is not a number raises only
// when all the ones before it are 0.
bool Preset::isColorAdj() {
    if (!document) return false;
    return getRedAdj() != 0 || getBlueAdj() != 0 || getGreenAdj() != 0 || getBrightnessAdj() != 0 ||
           getContrastAdj() != 0 || getSaturationAdj() != 0;
}

std::u16string Preset::getSpeed() { return setting(u"speed"); }
bool Preset::isHighSpeed() { return settingIs(u"speed", u"High Speed"); }
bool Preset::isHighQuality() { return settingIs(u"speed", u"High Quality"); }
bool Preset::isAdvPhoto() { return settingIs(u"speed", u"Advanced Photo"); }
void Preset::setHighSpeed() { setElementText(u"speed", u"High Speed"); }
void Preset::setHighQuality() { setElementText(u"speed", u"High Quality"); }
void Preset::setAdvPhoto() { setElementText(u"speed", u"Advanced Photo"); }

// Any other text, including empty and "printer", answers dest_printer.
Preset::destination Preset::getDestination() {
    std::u16string dest = setting(u"dest");
    if (dest == u"prn_file") return dest_prn_file;
    if (dest == u"bmp_file") return dest_bmp_file;
    return dest_printer;
}

void Preset::setDestination(destination dest) {
    // Any value other than the two file destinations, even one outside the enum, writes "printer".
    setElementText(u"dest", dest == dest_prn_file ? u"prn_file" : dest == dest_bmp_file ? u"bmp_file" : u"printer");
}

bool Preset::isCutterAuto() { return settingIs(u"cutter", u"Automatic"); }
bool Preset::isCutterManual() { return settingIs(u"cutter", u"Manual"); }
void Preset::setCutterAuto() { setElementText(u"cutter", u"Automatic"); }
void Preset::setCutterManual() { setElementText(u"cutter", u"Manual"); }

std::u16string Preset::getPaperType() { return setting(u"paper_type"); }
void Preset::setPaperType(const std::u16string& type) { setElementText(u"paper_type", type); }
std::u16string Preset::getSubstrate() { return setting(u"substrate"); }
void Preset::setSubstrate(const std::u16string& substrate) { setElementText(u"substrate", substrate); }
std::u16string Preset::getPageSize() { return setting(u"paper_size"); }
void Preset::setPageSize(const std::u16string& size) { setElementText(u"paper_size", size); }

// This getter writes: a loaded preset without roll_width gains one holding defaultWidth, which a
// later save keeps.
int Preset::getRollWidth(int defaultWidth) {
    if (!document) return defaultWidth;
    if (getElementCount(u"roll_width") > 0) return qmx::textToInt(getValue(u"roll_width", 0));
    setRollWidth(defaultWidth);
    return defaultWidth;
}

void Preset::setRollWidth(int width) { writeNumber(u"roll_width", width); }

// Like getRollWidth, this creates an absent RegMarks, here as "true". Only the exact text "true"
// reads as on.
bool Preset::getRegMarks() {
    if (!document) return true;
    if (getElementCount(u"RegMarks") > 0) return getValue(u"RegMarks", 0) == u"true";
    setRegMarks(true);
    return true;
}

void Preset::setRegMarks(bool on) { writeFlag(u"RegMarks", on); }

// Only the exact text "true" counts; any other text, or an absent element, reads as false.
bool Preset::isMirror() { return settingIs(u"mirror", u"true"); }
void Preset::setMirror(bool on) { writeFlag(u"mirror", on); }
bool Preset::isRepeat() { return settingIs(u"repeat", u"true"); }
void Preset::setRepeat(bool on) { writeFlag(u"repeat", on); }
bool Preset::isLandscape() { return settingIs(u"landscape", u"true"); }
void Preset::setLandscape(bool on) { writeFlag(u"landscape", on); }

std::u16string Preset::getColorMode() { return setting(u"color_mode"); }
bool Preset::isModePhoto() { return settingIs(u"color_mode", u"Photographic"); }
bool Preset::isModeGraphic() { return settingIs(u"color_mode", u"Graphic"); }
bool Preset::isModeGrey() { return settingIs(u"color_mode", u"Greyscale"); }
bool Preset::isModeClassic() { return settingIs(u"color_mode", u"Classic"); }
void Preset::setModePhoto() { setElementText(u"color_mode", u"Photographic"); }
void Preset::setModeGraphic() { setElementText(u"color_mode", u"Graphic"); }
void Preset::setModeGrey() { setElementText(u"color_mode", u"Greyscale"); }
void Preset::setModeClassic() { setElementText(u"color_mode", u"Classic"); }
