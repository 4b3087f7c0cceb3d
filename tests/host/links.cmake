# These tests run the qmx4 program itself.
add_dependencies(${module}_tests qmx4)
