# HueMatch4, and the Qt drawing adapter on Qt's offscreen platform for what is really drawn.
target_link_libraries(${module}_tests PRIVATE HueMatch4 qmx4qttestsupport)
