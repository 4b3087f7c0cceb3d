# The CUPS adapter is called directly and through JobFeeder4 and qmx4 run as subprocesses; the
# tests ask their own cupsd for queues and states with libcups itself.
find_package(Cups 2.2 REQUIRED)
target_link_libraries(${module}_tests PRIVATE qmx4cups InkGauge4 HueMatch4 Cups::Cups)
add_dependencies(${module}_tests JobFeeder4 qmx4)
