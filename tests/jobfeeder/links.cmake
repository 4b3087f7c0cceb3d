# The spooling code is called directly; the program itself runs as a subprocess.
target_link_libraries(${module}_tests PRIVATE JobFeeder4Core)
add_dependencies(${module}_tests JobFeeder4)
# The scheduled runs are started by qmx4 itself.
add_dependencies(${module}_tests qmx4)
