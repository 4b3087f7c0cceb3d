# HueMatch4, and the Qt drawing adapter on Qt's offscreen platform for what is really drawn.
target_link_libraries(${module}_tests PRIVATE HueMatch4 qmx4qttestsupport)
# LittleCMS: the tile colours are checked against its conversions.
pkg_check_modules(LCMS2_FOR_TESTS REQUIRED IMPORTED_TARGET lcms2)
target_link_libraries(${module}_tests PRIVATE PkgConfig::LCMS2_FOR_TESTS)
