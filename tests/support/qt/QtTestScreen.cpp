#include "support/qt/QtTestScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<qmx::QtUserInterface> screen;

// Made before the first test and ended after the last, while the embedded machine still stands.
class QtScreenEnvironment : public testing::Environment {
public:
    void SetUp() override { screen = std::make_unique<qmx::QtUserInterface>(qmx::QtUserInterface::Screen::offscreen); }
    void TearDown() override { screen.reset(); }
};

const auto* registered = testing::AddGlobalTestEnvironment(new QtScreenEnvironment);

}  // namespace

qmx::QtUserInterface& qtScreen() { return *screen; }
