# The monitors are called directly; the stand-in status library is loaded from the data folder.
# The monitor dialogs run through the Qt adapter on Qt's offscreen platform.
target_link_libraries(${module}_tests PRIVATE InkGauge4 BidiStandInDescription qmx4qttestsupport)
add_dependencies(${module}_tests BidiStandIn qmx4)
