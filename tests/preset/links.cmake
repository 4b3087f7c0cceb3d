# The compression tests measure cabinets through the libgcab adapter of the cabinets port.
target_link_libraries(${module}_tests PRIVATE qmx4gcab)
