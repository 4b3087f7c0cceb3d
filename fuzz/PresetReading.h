#pragma once
// What the preset targets do with a preset that loaded: read every setting and swatch.
class Preset;

namespace qmx::fuzz {

void readPreset(Preset& preset);

}  // namespace qmx::fuzz
