# The locale tests set ICU's default locale.
target_link_libraries(${module}_tests PRIVATE ICU::uc)
