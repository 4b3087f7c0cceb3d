# The monitors are called directly; the stand-in status library is loaded from the data folder.
target_link_libraries(${module}_tests PRIVATE InkGauge4 BidiStandInDescription)
add_dependencies(${module}_tests BidiStandIn qmx4)
