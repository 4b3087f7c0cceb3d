target_link_libraries(${module}_tests PRIVATE HueMatch4)
