#include "support/qt/QtTestScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "devres/SuitePictures.h"

namespace {

std::unique_ptr<qmx::QtUserInterface> screen;
qmx::SuitePictures pictures;

// Made before the first test and ended after the last, while the embedded machine still stands;
// the dialogs show the suite's pictures, as in the programs.
class QtScreenEnvironment : public testing::Environment {
public:
    void SetUp() override {
        screen = std::make_unique<qmx::QtUserInterface>(qmx::QtUserInterface::Screen::offscreen);
        qmx::PicturesPort::install(&pictures);
    }
    void TearDown() override {
        qmx::PicturesPort::install(nullptr);
        screen.reset();
    }
};

const auto* registered = testing::AddGlobalTestEnvironment(new QtScreenEnvironment);

}  // namespace

qmx::QtUserInterface& qtScreen() { return *screen; }
