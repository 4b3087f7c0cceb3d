# The locale tests set ICU's default locale and ask the ICU plugin's adapter directly.
target_link_libraries(${module}_tests PRIVATE ICU::uc qmx4icu)
# The POSIX helpers are tested directly where a port cannot reach a case (a write that fails).
target_link_libraries(${module}_tests PRIVATE qmx4posix)
target_link_libraries(${module}_tests PRIVATE HueMatch4)  # what the print set-up reads in the settings the spooler makes
